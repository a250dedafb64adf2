/*
 * Turns the rows of the skills table into shared, immutable SkillData objects kept by id. Allocate
 * empties the map and hands ReadSkills to the table loader, which runs ReadRow on each selected
 * row and stores the result. Numbers go through the row reader or RecordFloat, and enumeration
 * texts go through ConstantCaseToPascalCase and a name table. A bad value raises DataRowError,
 * which costs the table that one row and not the others.
 */
#include "gamedata/tables/SkillsDataResource.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/util/CollectionErrors.h"
#include "gamedata/tables/DataTableLoader.h"
#include "store/SaveRecord.h"

namespace {

// Converts the text to Pascal case, trims it and compares it with each member name without regard
// to ASCII case. Only names match: "3" gives none even though a member has that value. Because
// case is ignored, "QUARTERSTART" still finds QuarterStart after it was converted to
// "Quarterstart".
template <class E, std::size_t N>
std::optional<E> MatchName(std::string_view text, const std::array<std::pair<std::string_view, E>, N>& members)
{
    const std::string pascal = SkillsDataResource::ConstantCaseToPascalCase(text);
    std::string_view name = pascal;
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!name.empty() && isSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back()))
        name.remove_suffix(1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [memberName, value] : members)
    {
        // Equal lengths are what keep memberName[i] in range in the loop below, besides ruling out
        // prefixes such as "Win" for "Winning".
        if (memberName.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = lower(memberName[i]) == lower(name[i]);
        if (same)
            return value;
    }
    return std::nullopt;
}

using A = SkillActivation;
// A new enumerator needs an entry here, or rows that use it are left out. The size must equal the
// number of entries: a spare element would have an empty name and value 0, and an empty text would
// then match it instead of being rejected.
constexpr std::array<std::pair<std::string_view, A>, 20> ACTIVATIONS = {{
    {"None", A::None},
    {"Losing", A::Losing},
    {"Winning", A::Winning},
    {"QuarterStart", A::QuarterStart},
    {"QuarterEnd", A::QuarterEnd},
    {"DuringOneOnOne", A::DuringOneOnOne},
    {"AfterOneOnOne", A::AfterOneOnOne},
    {"AthletePoints", A::AthletePoints},
    {"WinOneOnOne", A::WinOneOnOne},
    {"WinOneOnOneTeam", A::WinOneOnOneTeam},
    {"LoseOneOnOne", A::LoseOneOnOne},
    {"LoseOneOnOneTeam", A::LoseOneOnOneTeam},
    {"WinClutch", A::WinClutch},
    {"LoseClutch", A::LoseClutch},
    {"HustlePoint", A::HustlePoint},
    {"LessThanXTeamPoints", A::LessThanXTeamPoints},
    {"XPointsConceded", A::XPointsConceded},
    {"GameStart", A::GameStart},
    {"Custom", A::Custom},
    {"NumSkillActivations", A::NumSkillActivations},
}};

using T = SkillTarget;
constexpr std::array<std::pair<std::string_view, T>, 17> TARGETS = {{
    {"Self", T::Self},
    {"Team", T::Team},
    {"Teammates", T::Teammates},
    {"TeammateRandom", T::TeammateRandom},
    {"TeammateBestAtk", T::TeammateBestAtk},
    {"TeammateBestDef", T::TeammateBestDef},
    {"TeammateGuards", T::TeammateGuards},
    {"TeammateForwards", T::TeammateForwards},
    {"TeammateCenters", T::TeammateCenters},
    {"Opponents", T::Opponents},
    {"OpponentRandom", T::OpponentRandom},
    {"OpponentBestAtk", T::OpponentBestAtk},
    {"OpponentBestDef", T::OpponentBestDef},
    {"OpponentGuards", T::OpponentGuards},
    {"OpponentForwards", T::OpponentForwards},
    {"OpponentCenters", T::OpponentCenters},
    {"NumSkillTargets", T::NumSkillTargets},
}};

using S = SkillAffectedStat;
constexpr std::array<std::pair<std::string_view, S>, 16> STATS = {{
    {"Attack", S::Attack},
    {"Defense", S::Defense},
    {"Both", S::Both},
    {"Silver", S::Silver},
    {"Fame", S::Fame},
    {"Locked", S::Locked},
    {"ThreePointChance", S::ThreePointChance},
    {"MvpXp", S::MvpXp},
    {"TeamChemistry", S::TeamChemistry},
    {"EnergyCost", S::EnergyCost},
    {"DefensivePowerPlaySpeed", S::DefensivePowerPlaySpeed},
    {"FreeClutchRetry", S::FreeClutchRetry},
    {"NoOpponentCaptainSkill", S::NoOpponentCaptainSkill},
    {"ShowOneOnOneChoice", S::ShowOneOnOneChoice},
    {"ReflectDebuff", S::ReflectDebuff},
    {"NumSkillAffectedStats", S::NumSkillAffectedStats},
}};

// Turns a failed name lookup into a row error that quotes the text as the table has it, before any
// conversion.
template <class E>
E Required(std::optional<E> value, std::string_view attributeName, const std::string& text)
{
    if (!value)
        throw DataRowError("Value \"" + text + "\" of attribute \"" + std::string(attributeName) + "\" names no member");
    return *value;
}

// The position in the list is the index in SkillData, so "amount_02" fills Amounts[2].
constexpr std::array<std::string_view, 4> AMOUNT_ATTRIBUTES = {"amount_00", "amount_01", "amount_02", "amount_03"};
constexpr std::array<std::string_view, 4> DATA_ATTRIBUTES = {"data_00", "data_01", "data_02", "data_03"};

// Skill amounts read as the save records read their floats, so both agree on every text.
float RecordFloat(const DirectRowReader& read, std::string_view attributeName)
{
    const std::string text = read.Text(attributeName);
    // The throw for a non-finite value ends in the handler below as well, so "NaN" and "2,5" are
    // reported with the same wording.
    try
    {
        const float value = SaveRecord::ParseFloat(JsonValue(text));
        // The record reader takes "Infinity" and "NaN"; no table holds them as amounts.
        if (!std::isfinite(value))
            throw std::invalid_argument("not a finite float");
        return value;
    }
    catch (const std::exception&)
    {
        // Asked only once parsing has failed, to tell an absent attribute from a malformed one in
        // the log.
        if (!read.Has(attributeName))
            throw DataRowError("Attribute \"" + std::string(attributeName) + "\" does not exists");
        throw DataRowError("Value \"" + text + "\" of attribute \"" + std::string(attributeName) + "\" can't be parsed to float");
    }
}

// Failures leave by exception, so reaching the end means that every value was read. The skill may
// be half filled when that happens, but it is then never stored.
bool ReadRow(const pugi::xml_node& node, SkillData& skill)
{
    const DirectRowReader read(node);
    skill.Id = read.Text("id");
    skill.SkillIndex = read.Int("skill_index");
    skill.Quarter = read.Int("quarter");
    skill.QuarterB = read.Int("quarter_b");
    skill.IsPercentage = read.Flag("is_percentage");
    skill.Cumulative = read.Flag("cumulative");
    // The bound is the number of names, four, and not the six slots; a list of more than six names
    // would write past the array.
    for (std::size_t i = 0; i < AMOUNT_ATTRIBUTES.size(); ++i)
        skill.Amounts[i] = RecordFloat(read, AMOUNT_ATTRIBUTES[i]);
    for (std::size_t i = 0; i < DATA_ATTRIBUTES.size(); ++i)
        skill.Data[i] = RecordFloat(read, DATA_ATTRIBUTES[i]);
    const std::string activatedBy = read.Text("activated_by");
    skill.ActivatedBy = Required(SkillsDataResource::MapStringToSkillActivation(activatedBy), "activated_by", activatedBy);
    const std::string target = read.Text("target");
    skill.Target = Required(SkillsDataResource::MapStringToSkillTarget(target), "target", target);
    const std::string affectedStat = read.Text("affected_stat");
    skill.AffectedStat = Required(SkillsDataResource::MapStringToSkillAffectedStat(affectedStat), "affected_stat", affectedStat);
    return true;
}

using SkillMap = std::map<std::string, std::shared_ptr<const SkillData>, std::less<>>;

bool ReadSkills(const pugi::xml_document& document, SkillMap& skills)
{
    return DataTableLoader::ReadRows<SkillData>(
        SkillsDataResource::TABLE_NAME, DataTableLoader::SelectRows(document, SkillsDataResource::PATH), ReadRow,
        [&skills](SkillData&& skill) {
            // The id is copied out first because the next line moves the whole skill, and the
            // order in which its two arguments are evaluated is not fixed.
            std::string id = skill.Id;
            // A later row with the same id replaces the earlier one without failing the load, so
            // the map can hold fewer skills than the table has rows.
            skills.insert_or_assign(std::move(id), std::make_shared<const SkillData>(std::move(skill)));
        },
        [] {});
}

}  // namespace

bool SkillsDataResource::Allocate()
{
    // ReadSkills only adds or replaces entries, so without this, ids that are gone from the new
    // table would linger.
    m_skills.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_skills, ReadSkills);
}

std::shared_ptr<const SkillData> SkillsDataResource::GetSkillData(std::string_view skillId) const
{
    // Compared exactly, so "none" is looked up like any other id and throws. The check comes
    // before the lookup, so a row with this id could never be returned.
    if (skillId == NO_SKILL_ID)
        return nullptr;
    // The map's transparent comparison lets a string_view be searched for without building a
    // string.
    const auto found = m_skills.find(skillId);
    if (found == m_skills.end())
        throw Tarnby::Core::Collections::KeyNotFoundException();
    return found->second;
}

std::optional<SkillActivation> SkillsDataResource::MapStringToSkillActivation(std::string_view skillActivation)
{
    return MatchName(skillActivation, ACTIVATIONS);
}

std::optional<SkillTarget> SkillsDataResource::MapStringToSkillTarget(std::string_view skillTarget)
{
    return MatchName(skillTarget, TARGETS);
}

std::optional<SkillAffectedStat> SkillsDataResource::MapStringToSkillAffectedStat(std::string_view skillEffectedStat)
{
    return MatchName(skillEffectedStat, STATS);
}

std::string SkillsDataResource::ConstantCaseToPascalCase(std::string_view stringInConstantCase)
{
    // Everything goes to lower case first, so that only the letters after an underscore and the
    // first one end up as capitals: "MVP_XP" becomes "mvp_xp", then "mvpXp", then "MvpXp".
    std::string lower(stringInConstantCase);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    const auto toUpper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    std::string pascal;
    pascal.reserve(lower.size());
    for (std::size_t i = 0; i < lower.size(); ++i)
    {
        // An underscore stays when it is last or when a digit follows, so "END_" gives "End_" and
        // "X_1" stays "X_1". The range up to "z" also takes in "[" and "_" itself.
        const bool joins = lower[i] == '_' && i + 1 < lower.size() && lower[i + 1] >= 'A' && lower[i + 1] <= 'z';
        if (!joins)
        {
            pascal.push_back(lower[i]);
            continue;
        }
        // The second of two underscores is swallowed with the first and capitalises nothing:
        // "A__B" gives "Ab".
        if (lower[i + 1] != '_')
            pascal.push_back(toUpper(lower[i + 1]));
        // Steps over the character that was just joined or dropped, which would otherwise be
        // copied a second time.
        ++i;
    }
    if (!pascal.empty())
        pascal[0] = toUpper(pascal[0]);
    return pascal;
}
