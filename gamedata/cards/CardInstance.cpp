/*
 * Keeps one owned card: a shared card definition plus the level, experience and statistics that
 * get saved, and the state that changes during a match. Save and Load move the saved part through
 * JSON text, while GetSavedValues and RestoreSavedValues move it as plain values. Both ways in end
 * with ClampLevel, because the level may not pass the definition's maximum. During a match
 * ApplySkillEffect adds to or takes from the bonus fields, and GetStat combines them with the
 * level's place on the stat curve. Two counters shared by all cards tell readers that a saved
 * value changed or a lock was taken.
 */
#include "gamedata/cards/CardInstance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/util/CollectionErrors.h"
#include "core/util/Exceptions.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "store/SaveRecord.h"

namespace {

// Tells a missing key apart from a bad value: a missing one throws here, while a value that is no
// integer fails inside ParseInt.
int RequiredInt(const JsonDictionary& members, std::string_view key)
{
    const JsonValue* member = members.Find(key);
    if (member == nullptr)
        throw Tarnby::Core::Collections::KeyNotFoundException();
    return SaveRecord::ParseInt(*member);
}

// An absent key leaves the field as it was, so the caller's current value acts as the default. A
// key that is present with a bad value still fails as it does in RequiredInt.
void OptionalInt(const JsonDictionary& members, std::string_view key, int& field)
{
    if (const JsonValue* member = members.Find(key))
        field = SaveRecord::ParseInt(*member);
}

}  // namespace

CardInstance::CardInstance(int instanceId, std::shared_ptr<const CardData> cardData, int level)
    : Level(level)
    , m_instanceId(instanceId)
    , m_cardData(std::move(cardData))
{
    // Tests the member, since the parameter was moved from and is empty by now. ClampLevel below
    // reads the definition, so this check has to come before it.
    if (!m_cardData)
        throw ArgumentException("an owned card needs a card definition");
    CardId = m_cardData->GetID();
    ClampLevel();
}

// The saved text and the curve value are left out of the list. Both start empty in the copy and
// are built again on first use.
CardInstance::CardInstance(const CardInstance& other)
    : Level(other.Level)
    , CardId(other.CardId)
    , m_instanceId(other.m_instanceId)
    , m_cardData(other.m_cardData)
    , m_experience(other.m_experience)
    , m_playStats(other.m_playStats)
    , m_pointsScored(other.m_pointsScored)
    , m_hasHadOneOnOne(other.m_hasHadOneOnOne)
    , m_skillsActive(other.m_skillsActive)
    , m_skillSelectedRandomQuarter(other.m_skillSelectedRandomQuarter)
    , m_attackBonusFromSkills(other.m_attackBonusFromSkills)
    , m_defenceBonusFromSkills(other.m_defenceBonusFromSkills)
    , m_numPositiveSkillsBonusesActive(other.m_numPositiveSkillsBonusesActive)
    , m_lockedTimerLength(other.m_lockedTimerLength)
    , m_extra3PointChance(other.m_extra3PointChance)
    , m_teamChemistryBoost(other.m_teamChemistryBoost)
    , m_defensivePowerPlaySpeedBoost(other.m_defensivePowerPlaySpeedBoost)
    , m_freeClutchRetriesRemaining(other.m_freeClutchRetriesRemaining)
    , m_numOneOnOnesToShowAiSelection(other.m_numOneOnOnesToShowAiSelection)
    , m_reflectDebuffsRemaining(other.m_reflectDebuffsRemaining)
    , m_positionBonusFeedPercent(other.m_positionBonusFeedPercent)
    , m_lockedTimer(other.m_lockedTimer)
{
    // Copying a locked card makes one more locked card, so the counter has to rise or a reader
    // relying on LocksTaken would miss it.
    NoteLockTaken();
    ClampLevel();
}

std::string CardInstance::Save()
{
    // Must run before the values are gathered, so that the text and the comparison below both see
    // the lowered level.
    ClampLevel();
    // The order here is the order of the indices used below. Comparing the values themselves,
    // rather than a change flag, also catches direct writes to CardId or Level and statistics
    // changed through a copy that shares them.
    const std::array<int, 8> values{m_instanceId,
                                    CardId,
                                    m_experience,
                                    Level,
                                    m_playStats->MatchesPlayed,
                                    m_playStats->TotalPointsScored,
                                    m_playStats->OneOnOneWon,
                                    m_playStats->OneOnOneLost};
    // A written text is never empty, so an empty one means none was written yet.
    if (!m_savedText.m_text.empty() && m_savedText.m_values == values)
        return m_savedText.m_text;
    JsonObjectWriter members;
    members.Member(s_versionKey, s_version);
    members.Member(s_inventoryIdKey, values[0]);
    members.Member(s_cardIdKey, values[1]);
    members.Member(s_experienceKey, values[2]);
    members.Member(s_levelKey, values[3]);
    members.Member(s_nunMatchesPlayedKey, values[4]);
    members.Member(s_totalPointsScoredKey, values[5]);
    members.Member(s_oneOnOneWinsKey, values[6]);
    members.Member(s_oneOnOneLostKey, values[7]);
    m_savedText = {values, members.Text()};
    return m_savedText.m_text;
}

// The required members come first and in a fixed order, which decides what is kept when one of
// them fails. The version member is not read, so a text without it loads too.
bool CardInstance::Load(std::string_view json)
{
    const JsonValue root = JSON::Deserialise(json);
    if (!root.IsDictionary())
        throw SaveRecordValueError("an owned card's text is not a JSON object");
    const JsonDictionary& members = root.AsDictionary();
    // Reported first: a member that fails leaves those before it read.
    NoteSavedValueChange();
    m_instanceId = RequiredInt(members, s_inventoryIdKey);
    CardId = RequiredInt(members, s_cardIdKey);
    m_experience = RequiredInt(members, s_experienceKey);
    Level = RequiredInt(members, s_levelKey);
    // These write into the statistics object the card already has, so copies sharing it see the
    // loaded numbers as well.
    OptionalInt(members, s_nunMatchesPlayedKey, m_playStats->MatchesPlayed);
    OptionalInt(members, s_totalPointsScoredKey, m_playStats->TotalPointsScored);
    OptionalInt(members, s_oneOnOneWinsKey, m_playStats->OneOnOneWon);
    OptionalInt(members, s_oneOnOneLostKey, m_playStats->OneOnOneLost);
    ClampLevel();
    return true;
}

CardInstance::SavedValues CardInstance::GetSavedValues() const
{
    return {m_instanceId, CardId, m_experience, Level, *m_playStats};
}

void CardInstance::RestoreSavedValues(const SavedValues& values)
{
    NoteSavedValueChange();
    m_instanceId = values.m_instanceId;
    CardId = values.m_cardId;
    m_experience = values.m_experience;
    Level = values.m_level;
    // A loaded card shares its statistics with nothing yet.
    m_playStats = std::make_shared<PlayStats>(values.m_playStats);
    // The match state as the constructor leaves it.
    ClearMatchState();
    // ClearMatchState leaves this array alone. 0 lies outside the 1 to 4 that ResetMatchValues
    // draws, and is what a newly built card holds.
    m_skillSelectedRandomQuarter.fill(0);
    m_positionBonusFeedPercent = 1.1f;
    ClampLevel();
}

// Limits the level upwards only: a level of 0 stays 0. A change is reported just when the level
// was really lowered, so repeated calls do not raise the counter.
bool CardInstance::ClampLevel()
{
    const int maxLevel = m_cardData->GetMaxLevel();
    if (Level <= maxLevel)
        return false;
    Level = maxLevel;
    NoteSavedValueChange();
    return true;
}

int CardInstance::GetBaseStat(CardStat stat) const
{
    const CardMetaDataResource::CardMetaData& row = m_cardData->MetaData();
    int min = 0;
    int max = 0;
    int base = 0;
    switch (stat)
    {
    case CardStat::StatAttack:
        min = m_cardData->GetMinAttackStat();
        max = m_cardData->GetMaxAttackStat();
        base = row.base_attack_value;
        break;
    case CardStat::StatDefense:
        min = m_cardData->GetMinDefenseStat();
        max = m_cardData->GetMaxDefenseStat();
        base = row.base_defense_value;
        break;
    default:
        return 0;
    }
    // The curve value is kept with its three inputs and worked out again when one differs. Level
    // is public and can be written directly, so the inputs are compared here instead of relying on
    // setters to clear the value.
    LevelCurve& known = m_levelCurve;
    if (!known.m_known || known.m_level != Level || known.m_maxLevel != row.max_level ||
        known.m_curve != row.stat_lerp_curve) {
        // Level 1 maps to 0 and the top level to 1. Clamp01 holds lower levels at the minimum:
        // with a top level of 10 and a curve of 1, level 0 gives -1/9, which becomes 0.
        const float x = static_cast<float>(Level - 1) / static_cast<float>(row.max_level - 1);
        known = {Level, row.max_level, row.stat_lerp_curve,
                 engine::Mathf::Clamp01(engine::Mathf::Pow(x, row.stat_lerp_curve)), true};
    }
    const float x = known.m_value;
    // The fraction is cut off before the base is added. With a range of 100 to 500, base 20, level
    // 5 of 10 and curve 2, x is (4/9)^2 = 0.1975, giving 179.01, then 179 + 20 = 199.
    return base + engine::Mathf::ToInt(x * static_cast<float>(max - min) + static_cast<float>(min));
}

int CardInstance::GetStatBonus(CardStat stat) const
{
    return stat == CardStat::StatAttack ? m_attackBonusFromSkills : m_defenceBonusFromSkills;
}

int CardInstance::GetStat(CardStat stat) const
{
    // Comes before the floor below, which would otherwise lift a locked card to 100.
    if (IsLocked())
        return 0;
    const int sum = GetBaseStat(stat) + GetStatBonus(stat);
    return sum > 100 ? sum : 100;
}

int CardInstance::GetSellValue() const
{
    return m_cardData->GetSellValue() + m_cardData->MetaData().sell_increase_per_lvl * Level;
}

// bonusPercent is a whole percentage taken off the cost. nearbyint sends ties to the even number
// in the default rounding mode: 25 percent off 10 is 7.5 and gives 8, while 25 percent off 14 is
// 10.5 and gives 10.
int CardInstance::ReducedCost(int cost, int bonusPercent)
{
    const float factor = 1.0f - static_cast<float>(bonusPercent) / 100.0f;
    const float product = factor * static_cast<float>(cost);
    return engine::Mathf::ToInt(static_cast<float>(std::nearbyint(static_cast<double>(product))));
}

int CardInstance::GetEvoCost() const
{
    int items = 0;
    if (const InventoryItemsDataResource* table = CardModelServices::Current().m_inventoryItemsDataResource)
    {
        // An item id the table does not know adds nothing to the sum. Without a table the sum
        // stays 0, and so does the cost.
        for (const auto& [itemId, count] : m_cardData->GetEvoItemsRequired())
            if (const InventoryItemsDataResource::InventoryItem* item = table->GetInventoryItemData(itemId))
                items += count * item->EvoCost;
    }
    // The multiplied sum is cut to a whole number first, and the VIP reduction then works on that
    // number.
    int cost = engine::Mathf::ToInt(m_cardData->MetaData().evo_cost_multiplier * static_cast<float>(items));
    if (const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks())
        cost = ReducedCost(cost, perks->EvolveCostBonus);
    return cost;
}

int CardInstance::GetCostToFeedIntoThisCard() const
{
    const CardMetaDataResource::CardMetaData& row = m_cardData->MetaData();
    // The first level adds nothing: 500 plus 100 per level costs 500 at level 1 and 700 at level
    // 3.
    const int base = row.feed_cost + row.feed_cost_per_level * (Level - 1);
    if (const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks())
        return ReducedCost(base, perks->LevelUpCostBonus);
    return base;
}

int CardInstance::GetExpForFeedingThisCard(const CardInstance& target) const
{
    const CardMetaDataResource::CardMetaData& row = m_cardData->MetaData();
    // Counts the full level, unlike the feeding cost, which counts from level 1. With 7 plus 3 per
    // level, a level 4 card gives 19.
    int xp = row.feed_xp + row.feed_xp_per_level * Level;
    const CardData& mine = *m_cardData;
    const CardData& theirs = target.GetCardData();
    // Both position and sub-position must match for the bonus. Each multiplication cuts the
    // fraction before the next one starts, so the order matters: 19 x 1.1 = 20.9 becomes 20 before
    // a boost is applied.
    if (mine.GetAthleteSubPosition() == theirs.GetAthleteSubPosition() && mine.GetAthletePosition() == theirs.GetAthletePosition())
        xp = engine::Mathf::ToInt(m_positionBonusFeedPercent * static_cast<float>(xp));
    // There are two separate ways to have no boost: no function is set, or the function returns no
    // value.
    if (const auto& boost = CardModelServices::Current().m_getActiveXPBoost)
        if (const std::optional<float> value = boost())
            xp = engine::Mathf::ToInt(*value * static_cast<float>(xp));
    return xp;
}

void CardInstance::ClearMatchState()
{
    m_hasHadOneOnOne = false;
    m_pointsScored = 0;
    // Exactly -1 means unlocked to IsLocked; a timer of 0 would count as locked. The length also
    // starts at -1, so that the first lock's amount wins the max in ApplySkillEffect.
    m_lockedTimer = -1.0f;
    m_attackBonusFromSkills = 0;
    m_defenceBonusFromSkills = 0;
    m_numPositiveSkillsBonusesActive = 0;
    m_lockedTimerLength = -1.0f;
    m_extra3PointChance = 0.0f;
    m_teamChemistryBoost = 0.0f;
    m_defensivePowerPlaySpeedBoost = 0.0f;
    m_freeClutchRetriesRemaining = 0;
    m_numOneOnOnesToShowAiSelection = 0;
    m_reflectDebuffsRemaining = 0;
    m_skillsActive.fill(SkillStatus::SkillStatusInactive);
}

void CardInstance::ResetMatchValues()
{
    ClearMatchState();
    for (int& quarter : m_skillSelectedRandomQuarter)
        quarter = engine::Random::Range(1, 5);
}

// sign is 1 to add and -1 to remove. A rank outside Amounts throws before any field is touched.
void CardInstance::ApplySkillEffect(const SkillData& skill, int rank, int sign)
{
    const float amount = skill.Amounts.at(static_cast<std::size_t>(rank));
    const float s = static_cast<float>(sign);
    // A percentage is taken from the base stat, not from the stat with its bonuses, so effects do
    // not compound. Removing takes off exactly what was added as long as the level is the same
    // both times.
    const auto statChange = [&](CardStat stat) {
        if (skill.IsPercentage)
            return engine::Mathf::ToInt(s * (amount * static_cast<float>(GetBaseStat(stat))));
        return engine::Mathf::ToInt(s * amount);
    };
    // Stops at 0, so removing more than is left does not go negative: 2 left minus 3 gives 0.
    const auto counterChange = [&](int count) { return std::max(0, count + engine::Mathf::ToInt(s * amount)); };

    switch (skill.AffectedStat)
    {
    case SkillAffectedStat::Attack:
        m_attackBonusFromSkills += statChange(CardStat::StatAttack);
        m_numPositiveSkillsBonusesActive += sign;
        break;
    case SkillAffectedStat::Defense:
        m_defenceBonusFromSkills += statChange(CardStat::StatDefense);
        m_numPositiveSkillsBonusesActive += sign;
        break;
    // Changes two stats but counts as one effect, so a single removal balances it.
    case SkillAffectedStat::Both:
        m_attackBonusFromSkills += statChange(CardStat::StatAttack);
        m_defenceBonusFromSkills += statChange(CardStat::StatDefense);
        m_numPositiveSkillsBonusesActive += sign;
        break;
    case SkillAffectedStat::Locked:
        // Removing a lock locks as well: the sign takes no part.
        m_lockedTimerLength = std::max(m_lockedTimerLength, amount);
        // A running lock is extended, but to no less than the longest length so far. With 2 left
        // and a length of 2, adding 1 gives 3; with 0.5 left it would be 1.5, so 2 is used.
        m_lockedTimer = IsLocked() ? std::max(m_lockedTimer + amount, m_lockedTimerLength) : m_lockedTimerLength;
        NoteLockTaken();
        break;
    case SkillAffectedStat::ThreePointChance:
        m_extra3PointChance += s * amount;
        break;
    case SkillAffectedStat::TeamChemistry:
        m_teamChemistryBoost += s * amount;
        break;
    case SkillAffectedStat::DefensivePowerPlaySpeed:
        m_defensivePowerPlaySpeedBoost += s * amount;
        break;
    case SkillAffectedStat::FreeClutchRetry:
        m_freeClutchRetriesRemaining = counterChange(m_freeClutchRetriesRemaining);
        break;
    case SkillAffectedStat::ShowOneOnOneChoice:
        m_numOneOnOnesToShowAiSelection = counterChange(m_numOneOnOnesToShowAiSelection);
        break;
    case SkillAffectedStat::ReflectDebuff:
        m_reflectDebuffsRemaining = counterChange(m_reflectDebuffsRemaining);
        break;
    default:
        break;
    }
}

// Only the timer runs down. The length stays, so a later, shorter lock still lasts for the longest
// length since the last reset.
void CardInstance::UpdateLockedTimer(float elapsed) { ZUNUtilities::UpdateTimer(m_lockedTimer, elapsed); }

void CardInstance::UseShowAIOneOnOneChoice() { m_numOneOnOnesToShowAiSelection = std::max(0, m_numOneOnOnesToShowAiSelection - 1); }

void CardInstance::UseReflectDebuff() { m_reflectDebuffsRemaining = std::max(0, m_reflectDebuffsRemaining - 1); }
