#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gamedata/tables/SkillsDataResource.h"

class CardInstance;

/// The line-up skills that took effect in the last match: every skill of each card in slot
/// order (all skills of the captain, slot 0, unless the opponent blocks them); a skill that
/// needs athlete points counts only when the athlete's points in the match reach its value at
/// its rank.
struct ResultsSkills
{
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    static std::vector<SkillsDataResource::Skill> Counting(const CardList& lineUp, const std::array<int, 5>& points,
                                                          bool opponentBlocksCaptainSkills);
    static bool Any(const std::vector<SkillsDataResource::Skill>& skills, SkillAffectedStat stat);
    /// The sum of the skills' amounts at their ranks for that stat, each truncated.
    static int SumAmounts(const std::vector<SkillsDataResource::Skill>& skills, SkillAffectedStat stat);
};
