/*
 * Converts a CardItem, whose columns are all text, into a typed CardData and answers questions
 * about the card's skills and team value. Load does the work in one pass: small parsers turn each
 * column into a number, flag or enum, and a bad number or flag ends the load with a CardDataError.
 * The meta data and skills tables reached through CardModelServices must be in place before Load
 * runs. The evolution level picks the meta data row, which then supplies the stats and sell value
 * that the item leaves at -1. The getters read only what Load stored.
 */
#include "gamedata/cards/CardData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>

#include "core/util/CollectionErrors.h"
#include "engine/math/Mathf.h"
#include "gamedata/cards/CardItem.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataNumberParser.h"

namespace {

using EAthletePosition = PositionData::EAthletePosition;
using EAthleteSubPosition = PositionData::EAthleteSubPosition;
using EAthletePersonality = PositionData::EAthletePersonality;
using SkinColour = SkinColourData::ESkinColour;

// Reports the column, its text and the expected form, for example: card value "head" = "abc" is
// not an integer. Being noreturn, it lets the parsers end without a return value.
[[noreturn]] void Fail(std::string_view key, std::string_view value, std::string_view wanted)
{
    throw CardDataError("card value \"" + std::string(key) + "\" = \"" + std::string(value) + "\" is not " + std::string(wanted));
}

// Has no fallback value: text that does not parse throws, so a column meant to be unset must still
// hold a number such as -1.
int Int(std::string_view key, const std::string& value)
{
    if (const auto parsed = DataNumberParser::TryParseInt(value))
        return *parsed;
    Fail(key, value, "an integer");
}

float Float(std::string_view key, const std::string& value)
{
    if (const auto parsed = DataNumberParser::TryParseFloat(value))
        return *parsed;
    Fail(key, value, "a number");
}

// Accepts true or false in any letter case with surrounding whitespace, so " True " is true, while
// "1" or "yes" throws.
bool Flag(std::string_view key, const std::string& value)
{
    std::string_view text = value;
    // The cast to unsigned char is required, as std::isspace is undefined for negative char
    // values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Only the card's text is lowered, so the word passed in must already be lower case.
    const auto equalsIgnoringCase = [text](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equalsIgnoringCase("true"))
        return true;
    if (equalsIgnoringCase("false"))
        return false;
    Fail(key, value, "true or false");
}

// Matches exactly, including case. Unlike the number parsers it does not throw: unrecognised text
// gives NotSet.
EAthleteSubPosition SubPosition(std::string_view text)
{
    if (text == "CENTER")
        return EAthleteSubPosition::AthleteSubPositionCenter;
    if (text == "POINT_GUARD")
        return EAthleteSubPosition::AthleteSubPositionPointGuard;
    if (text == "SHOOTING_GUARD")
        return EAthleteSubPosition::AthleteSubPositionShootingGuard;
    if (text == "SMALL_FORWARD")
        return EAthleteSubPosition::AthleteSubPositionSmallForward;
    if (text == "POWER_FORWARD")
        return EAthleteSubPosition::AthleteSubPositionPowerForward;
    return EAthleteSubPosition::AthleteSubPositionNotSet;
}

// Unrecognised text falls through to Abrasive, so a misspelt personality loads without an error.
EAthletePersonality Personality(std::string_view text)
{
    if (text == "CHARISMATIC")
        return EAthletePersonality::AthletePersonalityCharismatic;
    if (text == "EGOCENTRIC")
        return EAthletePersonality::AthletePersonalityEgocentric;
    if (text == "INTROVERTED")
        return EAthletePersonality::AthletePersonalityIntroverted;
    if (text == "EXTROVERTED")
        return EAthletePersonality::AthletePersonalityExtroverted;
    return EAthletePersonality::AthletePersonalityAbrasive;
}

// Anything but the four names tested here, including misspelt text, gives the regular skin colour.
SkinColour Skin(std::string_view text)
{
    if (text == "LIGHTER")
        return SkinColour::SKIN_COLOUR_LIGHTER;
    if (text == "LIGHT")
        return SkinColour::SKIN_COLOUR_LIGHT;
    if (text == "DARK")
        return SkinColour::SKIN_COLOUR_DARK;
    if (text == "DARKER")
        return SkinColour::SKIN_COLOUR_DARKER;
    return SkinColour::SKIN_COLOUR_REGULAR;
}

// Fills one slot from its id and rank columns. A slot whose skill is null counts as empty in the
// rest of this class.
CardData::Skill SkillSlot(const SkillsDataResource& skills, std::string_view idKey, const std::string& id, std::string_view rankKey,
                          const std::string& rank)
{
    CardData::Skill slot;
    try
    {
        slot.skill = skills.GetSkillData(id);
    }
    catch (const Tarnby::Core::Collections::KeyNotFoundException&)
    {
        // Translated so that callers of Load see the same error type as for other bad columns,
        // with the column named.
        throw CardDataError("card value \"" + std::string(idKey) + "\" names the unknown skill \"" + id + "\"");
    }
    // Parsed even when the slot has no skill, so the rank column must hold an integer on every
    // card.
    slot.rank = Int(rankKey, rank);
    return slot;
}

// Each held skill counts its rank plus one, so rank 0 still adds 1. Ranks 0 and 2 give 1 + 3 = 4;
// empty slots add nothing.
int HeldSkillValue(const std::vector<CardData::Skill>& slots)
{
    int value = 0;
    for (const CardData::Skill& slot : slots)
        if (slot.skill)
            value += slot.rank + 1;
    return value;
}

}  // namespace

// Returns true whenever it returns at all; failures are thrown. Fields are assigned as they are
// read, so after an exception the object holds a mix of new and earlier values.
bool CardData::Load(const CardItem& item)
{
    const CardModelServices& services = CardModelServices::Current();

    m_cardId = Int("card_id", item.card_id);
    // Rounds the id down to a multiple of 8: 2659 % 8 is 3, giving base id 2656, and 2656 is its
    // own base.
    m_baseCardId = m_cardId - (m_cardId % 8);

    m_firstName = item.first_name;
    m_lastName = item.last_name;
    m_name = m_firstName + " " + m_lastName;
    m_bio = item.bio;

    personality = Personality(item.personality);
    // Must be set before the stats are calculated, because the position chooses their multipliers.
    position = static_cast<EAthletePosition>(PositionData::MapStringToAthletePosition(item.position));
    subPosition = SubPosition(item.sub_position);

    m_animClip = item.anim_clip;
    m_hasBall = Flag("has_ball", item.has_ball);
    m_isAnimated = Flag("is_animated", item.is_animated);
    m_isAnimatedLarge = Flag("is_animated_large", item.is_animated_large);
    m_frameScrubTime = Float("frame_scrub_time", item.frame_scrub_time);
    m_bodyData.BodyVariant = Int("body", item.body);
    m_bodyData.HeadVariant = Int("head", item.head);
    m_bodyData.HairVariant = Int("hair", item.hair);
    m_bodyData.BeardVariant = Int("beard", item.beard);
    m_bodyData.HeadAcc = Int("head_acc", item.head_acc);
    m_bodyData.BodyAcc = Int("body_acc", item.body_acc);
    m_height = Float("height", item.height);
    m_bodyData.SkinColour = Skin(item.skin_colour);
    m_hairColour = Int("hair_colour", item.hair_colour);
    m_beardColour = Int("beard_colour", item.beard_colour);
    m_headAccColour = Int("head_acc_colour", item.head_acc_colour);
    m_bodyAccColour = Int("body_acc_colour", item.body_acc_colour);
    m_translation = {Float("trans_x", item.trans_x), Float("trans_y", item.trans_y), Float("trans_z", item.trans_z)};
    // Only the turn about y comes from the item; the other two axes stay at zero.
    m_rotation = {0.0f, Float("rot_y", item.rot_y), 0.0f};
    m_camPos = {Float("cam_x", item.cam_x), Float("cam_y", item.cam_y), Float("cam_z", item.cam_z)};
    m_camLook = {Float("cam_look_x", item.cam_look_x), Float("cam_look_y", item.cam_look_y), Float("cam_look_z", item.cam_look_z)};
    fov = Float("cam_fov", item.cam_fov);
    m_indexLight = {Float("index_light_x", item.index_light_x), Float("index_light_y", item.index_light_y),
                    Float("index_light_z", item.index_light_z)};
    m_rimLight = {Float("rim_light_x", item.rim_light_x), Float("rim_light_y", item.rim_light_y), Float("rim_light_z", item.rim_light_z)};
    m_rimLightColour = {Float("rim_light_r", item.rim_light_r), Float("rim_light_g", item.rim_light_g),
                        Float("rim_light_b", item.rim_light_b), 1.0f};
    m_tattooSheetResourceName = item.tattoo_sheet;
    m_rightArmTattooIndex = Int("right_arm_tat", item.right_arm_tat);
    m_leftArmTattooIndex = Int("left_arm_tat", item.left_arm_tat);
    m_rightLegTattooIndex = Int("right_leg_tat", item.right_leg_tat);
    m_leftLegTattooIndex = Int("left_leg_tat", item.left_leg_tat);

    // The evolution columns are offsets from the starting level. With start 4, evolution 2 and
    // max_evolution 5, the level is 6, the minimum 4 and the maximum 9.
    const int start = Int("starting_evo_level", item.starting_evo_level);
    m_evo_level = start + Int("evolution", item.evolution);
    m_minEvoLevel = start;
    m_maxEvoLevel = start + Int("max_evolution", item.max_evolution);
    m_nextEvoId = Int("next_evo_id", item.next_evo_id);
    m_stripNumber = Int("strip_number", item.strip_number);

    // The tier table's size sets the limit. Checking here turns a bad level into a CardDataError
    // before it reaches the table lookups below.
    if (m_evo_level < 0 || m_evo_level >= static_cast<int>(EVO_LEVEL_TO_STAT_TIER.size()))
        throw CardDataError("card evolution level " + std::to_string(m_evo_level) + " is outside 0 to 20");
    if (services.m_cardMetaDataResource == nullptr)
        throw CardDataError("the card meta data table is not loaded");
    const CardMetaDataResource::CardMetaData* row = services.m_cardMetaDataResource->GetCardMetaData(m_evo_level);
    if (row == nullptr)
        throw CardDataError("the card meta data table has no row for evolution level " + std::to_string(m_evo_level));
    // Copied into the card, so the stat calculation and GetTeamValue need no further table access.
    m_cardMetaData = *row;

    // A -1 in any of these four asks for a value derived from the meta data; other values are kept
    // as the starting point for scaling.
    m_minAttackStat = Int("min_attack_stat", item.min_attack_stat);
    m_maxAttackStat = Int("max_attack_stat", item.max_attack_stat);
    m_minDefenseStat = Int("min_defense_stat", item.min_defense_stat);
    m_maxDefenseStat = Int("max_defense_stat", item.max_defense_stat);
    CalculateAttackAndDefenseStats(Float("min_attack_multiplier", item.min_attack_multiplier),
                                   Float("max_attack_multiplier", item.max_attack_multiplier),
                                   Float("min_defense_multiplier", item.min_defense_multiplier),
                                   Float("max_defense_multiplier", item.max_defense_multiplier));

    m_sellValue = Int("sell_value", item.sell_value);
    // Only -1 takes the table's price; an explicit 0 stays 0.
    if (m_sellValue == -1)
        m_sellValue = m_cardMetaData.sell_value;

    if (services.m_skillDataResource == nullptr)
        throw CardDataError("the skills table is not loaded");
    const SkillsDataResource& skills = *services.m_skillDataResource;
    // Cleared first so that loading the same object again does not pile up slots. Both skill slots
    // are then added, empty or not.
    m_skills.clear();
    m_skills.push_back(SkillSlot(skills, "skill_00", item.skill_00, "skill_00_rank", item.skill_00_rank));
    m_skills.push_back(SkillSlot(skills, "skill_01", item.skill_01, "skill_01_rank", item.skill_01_rank));
    // A single skill always sits in slot 0.
    if (!m_skills[0].skill && m_skills[1].skill)
        std::reverse(m_skills.begin(), m_skills.end());
    m_captainSkills.clear();
    m_captainSkills.push_back(
        SkillSlot(skills, "captain_skill_00", item.captain_skill_00, "captain_skill_00_rank", item.captain_skill_00_rank));

    // Each text is paired with its column name so that a parse error can say which of the six was
    // wrong.
    const std::array<std::pair<std::string_view, const std::string*>, 6> evoItems = {{
        {"evo_item_00", &item.evo_item_00},
        {"evo_item_01", &item.evo_item_01},
        {"evo_item_02", &item.evo_item_02},
        {"evo_item_03", &item.evo_item_03},
        {"evo_item_04", &item.evo_item_04},
        {"evo_item_05", &item.evo_item_05},
    }};
    // Folds repeated items into counts, ordered by item id. Columns 7, 3, 7, -1, -1, -1 end as (3,
    // 1), (7, 2), since -1 marks an unused column.
    std::map<int, int> counts;
    for (const auto& [key, text] : evoItems)
    {
        const int itemId = Int(key, *text);
        if (itemId != -1)
            ++counts[itemId];
    }
    m_evoItemsRequired.assign(counts.begin(), counts.end());
    return true;
}

// Derives the stats left at -1, then scales all four by the item's and the position's multipliers.
// It scales the members in place, so a second call without re-reading them would apply the
// multipliers twice.
void CardData::CalculateAttackAndDefenseStats(float minAttackMultiplier, float maxAttackMultiplier, float minDefenseMultiplier,
                                              float maxDefenseMultiplier)
{
    const CardMetaDataResource::CardMetaData& r = m_cardMetaData;
    const int tier = EVO_LEVEL_TO_STAT_TIER.at(static_cast<std::size_t>(m_evo_level));
    // Adding 1 keeps the lowest tier above zero, and the casts keep the fraction: tier 9 with a
    // global maximum of 20 gives 0.5.
    const float ratio = static_cast<float>(tier + 1) / static_cast<float>(r.global_max_evo_level);
    // With ratio 0.5, curve exponent 2 and a top stat of 1000, hi is 250; a divider of 2.5 then
    // makes lo 100.
    const float hi = engine::Mathf::Pow(ratio, r.attack_defense_curve_tweak) * static_cast<float>(r.global_max_card_stat_value);
    const float lo = hi / r.attack_defense_min_divider;

    // Derived stats round up, so 100.2 becomes 101. Each stat is tested separately, so an item may
    // fix its maximum and leave its minimum to the table.
    if (m_minAttackStat == -1)
        m_minAttackStat = engine::Mathf::CeilToInt(lo * r.attack_tweak_value);
    if (m_maxAttackStat == -1)
        m_maxAttackStat = engine::Mathf::CeilToInt(hi * r.attack_tweak_value);
    if (m_minDefenseStat == -1)
        m_minDefenseStat = engine::Mathf::CeilToInt(lo * r.defense_tweak_value);
    if (m_maxDefenseStat == -1)
        m_maxDefenseStat = engine::Mathf::CeilToInt(hi * r.defense_tweak_value);

    float pa = 0.0f;
    float pd = 0.0f;
    switch (position)
    {
    case EAthletePosition::AthletePositionForward:
        pa = r.forward_attack_multiplier;
        pd = r.forward_defense_multiplier;
        break;
    case EAthletePosition::AthletePositionGuard:
        pa = r.guard_attack_multiplier;
        pd = r.guard_defense_multiplier;
        break;
    case EAthletePosition::AthletePositionCenter:
        pa = r.center_attack_multiplier;
        pd = r.center_defense_multiplier;
        break;
    default:
        // Without one of the three positions the stats stay as they are: the item's own
        // multipliers are skipped as well.
        return;
    }
    // Applies to explicit and derived stats alike: a stat of 100 with an item multiplier of 1.5
    // and a position multiplier of 2 becomes 300.
    m_minAttackStat = engine::Mathf::ToInt(minAttackMultiplier * static_cast<float>(m_minAttackStat) * pa);
    m_maxAttackStat = engine::Mathf::ToInt(maxAttackMultiplier * static_cast<float>(m_maxAttackStat) * pa);
    m_minDefenseStat = engine::Mathf::ToInt(minDefenseMultiplier * static_cast<float>(m_minDefenseStat) * pd);
    m_maxDefenseStat = engine::Mathf::ToInt(maxDefenseMultiplier * static_cast<float>(m_maxDefenseStat) * pd);
}

// A base of 10, skills of ranks 0 and 2 and a captain skill of rank 1 give 10 + 4 + 2 = 16.
int CardData::GetTeamValue() const { return m_cardMetaData.base_team_value + HeldSkillValue(m_skills) + HeldSkillValue(m_captainSkills); }

// Replaces the caller's list, with the captain slot last. Empty slots are included, so a loaded
// card gives three entries and callers must check each skill for null.
void CardData::GetAllSkills(std::vector<Skill>& skills) const
{
    skills.clear();
    skills.insert(skills.end(), m_skills.begin(), m_skills.end());
    skills.insert(skills.end(), m_captainSkills.begin(), m_captainSkills.end());
}

// Looks inside the slots because the list's size says nothing: after Load it holds two slots even
// for a card without skills.
bool CardData::HasAnySkills() const
{
    return std::any_of(m_skills.begin(), m_skills.end(), [](const Skill& slot) { return slot.skill != nullptr; });
}

// The same test for the captain slot; a card not yet loaded, with no slots, gives false.
bool CardData::HasAnyCaptainSkills() const
{
    return std::any_of(m_captainSkills.begin(), m_captainSkills.end(), [](const Skill& slot) { return slot.skill != nullptr; });
}
