#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/tables/SkillTypes.h"

/// One skill that a card can carry: when it activates, whom it targets, what it changes and by
/// how much at each rank.
struct SkillData
{
    std::string Id;
    int SkillIndex = 0;
    int Quarter = 0;
    int QuarterB = 0;
    bool IsPercentage = false;
    bool Cumulative = false;
    /// "amount_00" to "amount_03"; entries 4 and 5 stay 0.
    std::array<float, 6> Amounts{};
    /// "data_00" to "data_03"; entries 4 and 5 stay 0.
    std::array<float, 6> Data{};
    SkillActivation ActivatedBy = SkillActivation::None;
    SkillTarget Target = SkillTarget::Self;
    SkillAffectedStat AffectedStat = SkillAffectedStat::Attack;
};

/// "skills_data" of the core data bundle: the skills by id. Skills are shared, so a card that
/// holds one keeps it valid after the table is reloaded or freed.
class SkillsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "skills_data";
    static constexpr std::string_view PATH = "skills/skill";
    static constexpr std::string_view NO_SKILL_ID = "NONE";

    /// A card's skill slot: its skill (none for an empty slot) and 0-based rank.
    struct Skill
    {
        std::shared_ptr<const SkillData> skill;
        int rank = 0;
    };

    SkillsDataResource() = default;

    bool Load() { return Allocate(); }
    /// Reloads the table; a row with a missing or malformed value, or an enumeration text that
    /// names no member, is logged and left out. False when the table is missing or a row was left out.
    bool Allocate();
    void FreeAllocated() { m_skills.clear(); }

    /// None for "NONE"; the skill of that id otherwise. An id that the table lacks throws
    /// Tarnby::Core::Collections::KeyNotFoundException, which card definitions report as a bad card.
    std::shared_ptr<const SkillData> GetSkillData(std::string_view skillId) const;
    int GetNumSkills() const { return static_cast<int>(m_skills.size()); }

    /// The member whose name matches the text in Pascal case (ConstantCaseToPascalCase),
    /// ignoring letter case; none when no member has that name.
    static std::optional<SkillActivation> MapStringToSkillActivation(std::string_view skillActivation);
    static std::optional<SkillTarget> MapStringToSkillTarget(std::string_view skillTarget);
    static std::optional<SkillAffectedStat> MapStringToSkillAffectedStat(std::string_view skillEffectedStat);
    /// WIN_ONE_ON_ONE becomes WinOneOnOne: the text in lower case, each "_" with the character
    /// after it (from "A" to "z") turned into that character in upper case, "__" dropped, and the
    /// first character in upper case. Letters outside ASCII are left as they are.
    static std::string ConstantCaseToPascalCase(std::string_view stringInConstantCase);

private:
    std::map<std::string, std::shared_ptr<const SkillData>, std::less<>> m_skills;
};
