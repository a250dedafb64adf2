/*
 * Gathers small lookups and formatters that screens call directly: time texts, team-name
 * filtering, energy cost, league partition, tournament prize, inventory changes and the card skill
 * panel. Nothing is cached between calls, so a manager is looked up again each time it is needed,
 * and a null result ends the call early with a neutral value. Card code works on slot lists in
 * which an empty slot stays in place with a null skill, so a slot's index keeps its meaning from
 * the card data through to the panel's widgets. Arithmetic on table values is saturated or done
 * unsigned, so that extreme data cannot cause undefined behaviour.
 */
#include "app/DWKUtils.h"

#include "app/CardSkillNode.h"
#include "app/ui/LocaliseText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "backend/OrvaneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/Utf16.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "app/content/DWKDataController.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/LocaliseTextBase.h"
#include "platform/localisation/TextCase.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::LocaliseTextBase;

namespace {

// Compared as whole, case-sensitive strings with the localisation manager's current language, so
// an entry must be spelt exactly as that manager reports it.
constexpr std::array<std::string_view, 11> TTF_LANGUAGES = {
    "chinese_simplified", "chinese_traditional", "korean", "japanese", "russian", "turkish",
    "thai", "vietnamese", "greek", "polish", "ukrainian"};

// Rounds half to even and saturates, so a damaged table never makes the cast undefined.
std::int32_t RoundToInt(float value)
{
    // In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const float rounded = std::nearbyint(value);
    // The NaN test has to come first, since std::clamp passes a NaN through and casting it to an
    // integer is undefined.
    if (std::isnan(rounded))
        return 0;
    // 2147483520 is the largest float below 2^31. Writing 2147483647.0f would round up to 2^31
    // itself, which no longer fits the cast.
    return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0f, 2147483520.0f));
}

// Drops the fraction towards zero, so a reduction of -2.9 counts as -2, where RoundToInt would
// give -3.
std::int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

// The total is unsigned so that reductions wrap instead of overflowing: adding -2 to 14 adds
// 4294967294 and leaves 12. The caller casts the sum back to signed at the end.
void AddEnergyCostSkills(const std::vector<SkillsDataResource::Skill>& skills, std::uint32_t& total)
{
    for (const SkillsDataResource::Skill& slot : skills) {
        if (!slot.skill || slot.skill->AffectedStat != SkillAffectedStat::EnergyCost)
            continue;
        // The rank is the index into the skill's amounts. A rank outside the table adds nothing
        // rather than reading past its end.
        if (slot.rank < 0 || static_cast<std::size_t>(slot.rank) >= slot.skill->Amounts.size())
            continue;
        total += static_cast<std::uint32_t>(TruncateToInt(slot.skill->Amounts[static_cast<std::size_t>(slot.rank)]));
    }
}

using SkillSlots = std::vector<SkillsDataResource::Skill>;

// Counts filled slots, not the length of the list: {skill, empty} gives 1.
std::int32_t CountSkills(const SkillSlots& slots)
{
    return static_cast<std::int32_t>(
        std::count_if(slots.begin(), slots.end(), [](const SkillsDataResource::Skill& slot) { return slot.skill != nullptr; }));
}

// A slot beyond the end counts as empty, which lets lists of different lengths be compared slot by
// slot.
bool HoldsSkill(const SkillSlots& slots, std::size_t s) { return s < slots.size() && slots[s].skill != nullptr; }

// One digit gets "00" in front, anything longer "0", as the string tables' keys were made.
std::string SkillIndexText(int index)
{
    // Index 7 becomes "007" and 42 becomes "042", but 100 becomes "0100": the result is not a
    // fixed three-digit width.
    const std::string digits = std::to_string(index);
    return (digits.size() == 1 ? "00" : "0") + digits;
}

LocaliseTextBase* LocalisedTextOf(engine::ui::Text& label) { return label.GetComponent<LocaliseTextBase>(); }

void SetLabelKey(engine::ui::Text& label, const std::string& key, const engine::Color& colour)
{
    // A label without a localised-text component keeps its text but still takes the colour.
    if (LocaliseTextBase* localised = LocalisedTextOf(label))
        localised->SetText(key, std::nullopt);
    label.SetColor(colour);
}

void SetLabelLocalised(engine::ui::Text& label, bool on)
{
    if (LocaliseTextBase* localised = LocalisedTextOf(label))
        localised->SetEnabled(on);
}

// Gathers the widgets of entry s that still exist. Destroyed ones are left out, so a position in
// the result counts live widgets only, and an entry past the end gives an empty list. The raw
// pointers are meant for immediate use, not for keeping.
template <class T>
std::vector<T*> Live(const std::vector<std::vector<engine::Ref<T>>>& lists, std::size_t s)
{
    std::vector<T*> live;
    if (s < lists.size())
        for (const engine::Ref<T>& ref : lists[s])
            if (T* item = ref.Get())
                live.push_back(item);
    return live;
}

}  // namespace

// Each step hands its remainder to the next smaller unit. 90,061 leaves 3,661 after one day, 61
// after one hour and 1 second after one minute. Because the comparisons are strict, exactly 3,600
// skips the hour step and comes out as 60 minutes. A negative time passes through whole as
// seconds.
DWKUtils::TimeComponents DWKUtils::SplitTimeIntoComponents(std::int32_t totalTime)
{
    TimeComponents parts;
    if (totalTime > 86400) {
        parts.m_days = totalTime / 86400;
        totalTime %= 86400;
    }
    if (totalTime > 3600) {
        parts.m_hours = totalTime / 3600;
        totalTime %= 3600;
    }
    if (totalTime > 60) {
        parts.m_minutes = totalTime / 60;
        totalTime %= 60;
    }
    parts.m_seconds = totalTime;
    return parts;
}

std::string DWKUtils::GetExpiryTimeFormattedAlternate(std::int32_t timeRemaining, bool showFullTime)
{
    // Zero is not caught here and formats as "0m 0s".
    if (timeRemaining < 0)
        return {};
    const TimeComponents parts = SplitTimeIntoComponents(timeRemaining);
    const std::string d = std::to_string(parts.m_days) + "d";
    const std::string h = std::to_string(parts.m_hours) + "h";
    const std::string m = std::to_string(parts.m_minutes) + "m";
    const std::string s = std::to_string(parts.m_seconds) + "s";
    // The largest unit that is not zero picks the form. The short form shows that unit and the
    // next one down; below an hour both forms are the same, so the flag has no effect there.
    if (parts.m_days > 0)
        return showFullTime ? d + " " + h + " " + m + " " + s : d + " " + h;
    if (parts.m_hours > 0)
        return showFullTime ? h + " " + m + " " + s : h + " " + m;
    return m + " " + s;
}

bool DWKUtils::IsTTFLanguage(std::string_view languagePrefix)
{
    return std::find(TTF_LANGUAGES.begin(), TTF_LANGUAGES.end(), languagePrefix) != TTF_LANGUAGES.end();
}

std::string DWKUtils::FormatTeamName(std::string_view name)
{
    // Without a localisation manager the language is unknown and the name goes through the filter
    // below.
    if (LocalisationManager::Exists() && IsTTFLanguage(LocalisationManager::Instance()->CurrentLanguage()))
        return std::string(name);
    // Upper-casing comes before the filter because the plain table holds no lower-case letters;
    // filtering first would drop most of a name typed in lower case.
    const std::string upper = Tarnby::Localisation::TextCase::ToUpper(name);
    const auto& accents = s_validAccentCharacterValues;
    const auto& extras = s_validExtraCharacterValues;
    std::string kept;
    kept.reserve(upper.size());
    std::size_t pos = 0;
    while (pos < upper.size()) {
        // Works on whole code points, so a character of several bytes is kept or dropped as one
        // and the result never holds half of it.
        const Utf16::Decoded decoded = Utf16::DecodeAt(upper, pos);
        const char32_t c = decoded.m_codePoint;
        // The c < 0x80 test guards the cast to char. Without it U+0241 would be cut down to 0x41
        // and pass as "A".
        const bool valid = decoded.m_valid &&
                           ((c < 0x80 && s_validCharacters.find(static_cast<char>(c)) != std::string_view::npos) ||
                            std::find(accents.begin(), accents.end(), c) != accents.end() ||
                            std::find(extras.begin(), extras.end(), c) != extras.end());
        if (valid)
            kept.append(upper, pos, decoded.m_bytes);
        // Moves on by the decoded length for kept and dropped characters alike; the loop ends only
        // because this advances.
        pos += decoded.m_bytes;
    }
    return kept;
}

std::vector<std::uint8_t> DWKUtils::GetUtf8Code(std::string_view value)
{
    // Copies the bytes as they stand. Nothing is decoded or checked, so the input must already be
    // UTF-8 for the result to be.
    return std::vector<std::uint8_t>(value.begin(), value.end());
}

bool DWKUtils::IsTeamNameValid(std::string_view name)
{
    if (name.empty())
        return false;
    return name.find_first_not_of(" \t") != std::string_view::npos;
}

std::string DWKUtils::GetCardSizeString(const CardInstance*)
{
    throw std::logic_error(std::string(GET_CARD_SIZE_STRING_ERROR));
}

float DWKUtils::GetFameProgress()
{
    const UserState* user = FindSingleton<UserState>();
    if (user == nullptr)
        return 0.0f;
    const std::int32_t level = user->GetFameLevel();
    // The top level has no next level to measure against, so it returns before the division.
    if (level == MAX_FAME_LEVEL)
        return 1.0f;
    // The curve is asked for the level being worked towards: at level 9 it is the requirement of
    // level 10. The unsigned sum keeps the largest level from overflowing.
    const std::int32_t next = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) + 1u);
    const float progress = static_cast<float>(user->GetFame()) / static_cast<float>(GetRequiredFameForNextLevel(next));
    // A NaN (no fame over no requirement) reads as complete, as the engine's Min does.
    return progress < 1.0f ? progress : 1.0f;
}

std::int32_t DWKUtils::GetPartition()
{
    const UserState* user = FindSingleton<UserState>();
    if (user == nullptr)
        return 0;
    // Any value other than 0 counts as stored, including -1, which GAPopulateMultiplayerFrame uses
    // to hide the info button.
    if (const std::int32_t partition = user->GetPVPEventPartition(); partition != 0)
        return partition;
    // No event partition stored: the league of the player's fame level.
    const DWKDataController* data = FindSingleton<DWKDataController>();
    // A missing controller and a table it has not loaded end the same way, as a null table and
    // partition 0.
    const PartitionDataResource* leagues = data ? data->GetPartitionDataResource() : nullptr;
    return leagues ? leagues->GetPartitionDataForFameLevel(user->GetFameLevel()).partition : 0;
}

std::int32_t DWKUtils::GetPreviousPartition()
{
    const UserState* user = FindSingleton<UserState>();
    // Returns the stored value as it is; there is no fallback to the fame level as in
    // GetPartition.
    return user == nullptr ? 0 : user->GetPreviousPVPEventPartition();
}

bool DWKUtils::DoesTeamBlockCaptainSkills(const CardList& cardInstances)
{
    // Only the front entry is looked at. If it is null or has no card data, the answer is false
    // even when a later card carries the skill.
    if (cardInstances.empty() || !cardInstances.front() || !cardInstances.front()->GetCardDataPtr())
        return false;
    std::vector<SkillsDataResource::Skill> skills;
    // The combined list includes the captain slots, so a blocking skill counts from either kind of
    // slot.
    cardInstances.front()->GetCardData().GetAllSkills(skills);
    return std::any_of(skills.begin(), skills.end(), [](const SkillsDataResource::Skill& slot) {
        return slot.skill && slot.skill->AffectedStat == SkillAffectedStat::NoOpponentCaptainSkill;
    });
}

std::int32_t DWKUtils::GetEnergyCostForTeam(std::int32_t metaDifficultyValue, bool captainSkillsBlocked,
                                            std::int32_t& energyCostBeforeSkillsOut)
{
    // Without a team manager the list stays empty and the cost is that of the difficulty alone.
    CardList team;
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        teams->GetAllCardInstancesInTeam(team, true);
    return GetEnergyCostForTeam(team, metaDifficultyValue, captainSkillsBlocked, energyCostBeforeSkillsOut);
}

std::int32_t DWKUtils::GetEnergyCostForTeam(const CardList& team, std::int32_t metaDifficultyValue,
                                            bool captainSkillsBlocked, std::int32_t& energyCostBeforeSkillsOut)
{
    // A negative difficulty would raise a negative base to a fractional power: it costs as 0.
    const float difficulty = static_cast<float>(std::clamp(metaDifficultyValue, 0, 50));
    // Difficulty 25 gives 0.5^1.25, about 0.42, and so a base of 13.83, rounded to 14. The clamp
    // bounds the curve to 0 to 1 and the base to 5 to 26.
    const float curve = static_cast<float>(std::pow(static_cast<double>(difficulty / 50.0f), 1.25));
    const std::int32_t base = RoundToInt(curve * 21.0f + 5.0f);
    // Set before any skill is applied, so callers can show the cost with and without skills.
    energyCostBeforeSkillsOut = base;

    std::uint32_t total = static_cast<std::uint32_t>(base);
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (!team[i] || !team[i]->GetCardDataPtr())
            continue;
        const CardData& card = team[i]->GetCardData();
        AddEnergyCostSkills(card.m_skills, total);
        // The leader is the entry at index 0, not the first usable card. If that entry is skipped,
        // no captain skills count at all.
        if (i == 0 && !captainSkillsBlocked)
            AddEnergyCostSkills(card.m_captainSkills, total);
    }
    return static_cast<std::int32_t>(total);
}

std::int32_t DWKUtils::GetGrandTournamentCardPrizeFor(std::int32_t bestCardId)
{
    std::int32_t id = bestCardId;
    if (id == -1)
        return -1;
    const CardDatabase* database = FindSingleton<CardDatabase>();
    if (database == nullptr)
        return -1;
    // An id the database knows is returned as it is, even if that card can still evolve.
    if (database->GetCardDataByCardID(id))
        return id;
    // The base card id is eight times the athlete number, so 25 looks up base 200. The unsigned
    // product wraps instead of overflowing.
    const auto athleteBase = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) * 8u);
    // A next evolution of -1 marks a final card. If several cards under the base are final, the
    // last one in the list wins.
    for (const CardDatabase::CardDataPtr& card : database->GetCardDataByBaseCardID(athleteBase))
        if (card && card->GetNextEvoID() == -1)
            id = card->GetID();
    // When the loop found no final card, id is still the unknown input and this second look-up
    // turns it into -1.
    return database->GetCardDataByCardID(id) ? id : -1;
}

bool DWKUtils::AreSubscriptionRewardsClaimableRightNow()
{
    if (FindSingleton<Tarnby::Orvane::OrvaneManager>() == nullptr)
        return false;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server != nullptr && server->LoginAuthenticated() && server->IsOnline();
}

void DWKUtils::GACheckForCloudSync() { (void)CloudSaveManager::CheckForCloudSync(); }

bool DWKUtils::ModifyInventoryItemCount(const std::vector<Pair<int, int>>& increments,
                                        const std::vector<int>* variableXpCardsRemoved,
                                        const std::vector<int>* variableXpCardsAddedValues)
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server == nullptr)
        return false;
    std::vector<int> removed;
    // The copy runs from back to front, so {1, 2} is handed over as {2, 1}; the caller's list is
    // left unchanged.
    if (variableXpCardsRemoved != nullptr)
        removed.assign(variableXpCardsRemoved->rbegin(), variableXpCardsRemoved->rend());
    std::vector<int> added;
    if (variableXpCardsAddedValues != nullptr)
        added.assign(variableXpCardsAddedValues->rbegin(), variableXpCardsAddedValues->rend());
    // Both pointers are always set here, to an empty list where the caller gave none, and they
    // refer to locals that live only until this call returns.
    return server->ModifyInventoryItemCounts(increments, &removed, &added);
}

void DWKUtils::AddVariableXPCards(const std::vector<int>& xpCardValues)
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server == nullptr)
        return;
    // The increment equals the number of values, which keeps the item count and the value list in
    // step. Unlike ModifyInventoryItemCount, the values go in the caller's order, and the outcome
    // is not reported.
    server->ModifyInventoryItemCounts({{VARIABLE_XP_CARD_INV_ID, static_cast<int>(xpCardValues.size())}}, nullptr,
                                      &xpCardValues);
}

void DWKUtils::GAPopulateMultiplayerFrame(engine::ui::Text* leagueText, engine::SceneObject* leagueInfoButton)
{
    const std::int32_t partition = GetPartition();
    if (leagueText != nullptr) {
        // For 0 and below the label keeps its previous key, as it is hidden just after.
        if (partition > 0)
            if (auto* label = leagueText->GetComponent<LocaliseTextBase>())
                label->SetText("LEAGUE" + std::to_string(partition), std::nullopt);
        leagueText->GetSceneObject()->SetActive(partition > 0);
    }
    // Partition 0 hides the label but leaves the button visible; only -1 hides both.
    if (leagueInfoButton != nullptr)
        leagueInfoButton->SetActive(partition != -1);
}

void DWKUtils::PopulateAthleteSkillsUI(CardSkillNode& skillNode, const CardData& cardData, bool isPause)
{
    // Covers the regular slots only; captain skills affect the layout through HasAnyCaptainSkills.
    const std::int32_t count = CountSkills(cardData.m_skills);
    SkillSlots slots;
    cardData.GetAllSkills(slots);

    SkillSlots finalSlots;
    std::int32_t layout = 0;
    // A card with no next evolution is its own final form, so both slot lists are the same and no
    // slot can be waiting for an evolution.
    if (cardData.GetNextEvoID() == -1) {
        finalSlots = slots;
        layout = cardData.HasAnyCaptainSkills() ? 3 : count;
    } else {
        const CardData* last = GetAthleteMaxEvoData(cardData);
        last->GetAllSkills(finalSlots);
        // The layout follows the final evolution, leaving room for skills still to be unlocked. A
        // captain skill on either card forces layout 3, whatever the number of regular skills.
        layout = last->HasAnyCaptainSkills() || cardData.HasAnyCaptainSkills() ? 3 : CountSkills(last->m_skills);
    }

    // At most the first four entries are switched; objects in any later entry keep their state.
    for (std::size_t i = 0; i < skillNode.m_CardFullScreenObjects.size() && i < 4; ++i)
        for (engine::SceneObject* object : Live(skillNode.m_CardFullScreenObjects, i))
            object->SetActive(static_cast<std::int32_t>(i) == layout);
    // Hides every slot first, because the loop below visits only the slots this card has. Widgets
    // beyond them would otherwise still show the previous card.
    for (std::size_t s = 0; s < skillNode.m_skillGeneralObjects.size(); ++s)
        for (engine::SceneObject* object : Live(skillNode.m_skillGeneralObjects, s))
            object->SetActive(false);

    const engine::Color grey{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};
    for (std::size_t s = 0; s < slots.size(); ++s) {
        // The colour goes by position: white for the first two slots, orange from the third on.
        // This fits cards whose two regular slots come before the captain slots.
        const engine::Color highlight =
            s < 2 ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{1.0f, 159.0f / 255.0f, 35.0f / 255.0f, 1.0f};
        const bool has = slots[s].skill != nullptr;
        const bool finalHas = HoldsSkill(finalSlots, s);
        // Only the first slot carries the "no skills" text. It looks at this card's regular skills
        // alone, so it also applies when a later evolution would fill the slot.
        const bool noSkillsAtAll = count == 0 && s == 0;

        // In the pause the first slot shows even when empty, which keeps its "no skills" text
        // visible.
        for (engine::SceneObject* object : Live(skillNode.m_skillGeneralObjects, s))
            object->SetActive(has || finalHas || (s == 0 && isPause));

        const std::vector<engine::ui::Text*> bodies = Live(skillNode.m_skillGeneralTexts, s);
        for (engine::ui::Text* body : bodies) {
            // The order of the cases matters: "no skills" wins over "evolve to unlock" when both
            // hold for the first slot.
            if (noSkillsAtAll)
                SetLabelKey(*body, "NO_SKILLS", grey);
            else if (!has && finalHas)
                SetLabelKey(*body, "EVOLVE_TO_UNLOCK_SKILL", grey);
            else if (!has)
                body->SetText("");
            else
                SetLabelKey(*body,
                            "SKILL_BODY_" + SkillIndexText(slots[s].skill->SkillIndex) + "_0" + std::to_string(slots[s].rank),
                            highlight);
        }

        const std::vector<engine::ui::Text*> titles = Live(skillNode.m_skillGeneralTittleTexts, s);
        for (std::size_t i = 0; i < titles.size(); ++i) {
            engine::ui::Text& title = *titles[i];
            if (noSkillsAtAll) {
                // The localised component is switched off whenever plain text is written, and the
                // branch for a present skill switches it on again, so the panel can be refilled
                // for another card.
                SetLabelLocalised(title, false);
                title.SetText("");
                title.SetColor(grey);
            } else if (has) {
                SetLabelLocalised(title, true);
                // One "+" per rank; a rank-0 skill keeps the suffix it had.
                if (slots[s].rank > 0)
                    if (auto* label = title.GetComponent<LocaliseText>())
                        label->m_additiveText = std::string(static_cast<std::size_t>(slots[s].rank), '+');
                // The title key leaves out the rank, which shows as the plus signs instead; the
                // body key includes it. Skill 42 at rank 2 uses SKILL_TITLE_042 and
                // SKILL_BODY_042_02.
                SetLabelKey(title, "SKILL_TITLE_" + SkillIndexText(slots[s].skill->SkillIndex), highlight);
            } else {
                SetLabelLocalised(title, false);
                title.SetText("???");
                title.SetColor(grey);
                // A slot that is empty in both forms had its body blanked above. The body at the
                // same position as this title now gets the key instead; a title without a matching
                // body changes nothing more.
                if (!finalHas && i < bodies.size())
                    SetLabelKey(*bodies[i], "EVOLVE_TO_UNLOCK_SKILL", grey);
            }
        }
    }

    // The biography is the given card's own, not that of its final evolution.
    if (engine::ui::Text* bio = skillNode.m_cardBio.Get())
        bio->SetText(cardData.GetBio());
}
