/*
 * Works out which skills of a line-up took part in a match and answers questions about the
 * resulting list. Counting builds the list; Any and SumAmounts then read it. Those two use each
 * entry's skill pointer without a null check, relying on Counting to have dropped the entries that
 * have no skill.
 */
#include "match/ResultsSkills.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"

namespace {

// Clamps the rank into the indices of Amounts, so with three amounts rank 5 reads index 2 and rank
// -1 reads index 0. Expects at least one amount.
std::size_t RankIndex(const SkillData& skill, int rank)
{
    return static_cast<std::size_t>(std::clamp(rank, 0, static_cast<int>(skill.Amounts.size()) - 1));
}

}  // namespace

std::vector<SkillsDataResource::Skill> ResultsSkills::Counting(const CardList& lineUp, const std::array<int, 5>& points,
                                                               bool opponentBlocksCaptainSkills)
{
    std::vector<SkillsDataResource::Skill> counting;
    for (std::size_t slot = 0; slot < lineUp.size(); ++slot) {
        if (!lineUp[slot])
            continue;
        const CardData& data = lineUp[slot]->GetCardData();
        std::vector<SkillsDataResource::Skill> skills;
        if (slot == 0 && !opponentBlocksCaptainSkills)
            data.GetAllSkills(skills);
        else
            skills = data.GetSkills();
        // The points cover five slots; a card in a later slot counts as having scored 0.
        const int scored = slot < points.size() ? points[slot] : 0;
        for (const SkillsDataResource::Skill& entry : skills) {
            const SkillData* skill = entry.skill.get();
            if (!skill)
                continue;
            if (skill->ActivatedBy == SkillActivation::AthletePoints &&
                static_cast<float>(scored) < skill->Data[RankIndex(*skill, entry.rank)])
                continue;
            counting.push_back(entry);
        }
    }
    return counting;
}

bool ResultsSkills::Any(const std::vector<SkillsDataResource::Skill>& skills, SkillAffectedStat stat)
{
    return std::any_of(skills.begin(), skills.end(),
                       [stat](const SkillsDataResource::Skill& entry) { return entry.skill->AffectedStat == stat; });
}

int ResultsSkills::SumAmounts(const std::vector<SkillsDataResource::Skill>& skills, SkillAffectedStat stat)
{
    long long total = 0;
    for (const SkillsDataResource::Skill& entry : skills) {
        if (entry.skill->AffectedStat != stat)
            continue;
        const double amount = entry.skill->Amounts[RankIndex(*entry.skill, entry.rank)];
        // A NaN or infinite amount adds nothing. Finite ones are clamped before the cast, because
        // converting an out-of-range double is undefined. Amounts 2.9 and 1.9 add 2 + 1 = 3.
        if (std::isfinite(amount))
            total += static_cast<long long>(std::clamp(amount, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    }
    return static_cast<int>(std::clamp(total, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
