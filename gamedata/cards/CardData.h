#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"

struct CardItem;

/// A card record that cannot become a definition: a number or flag that does not parse, a
/// skill the skills table lacks, an evolution level without a meta data row, or a missing
/// table. The message names the key.
class CardDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The static description of one card: one evolution of one athlete. Immutable once loaded;
/// owned cards share it.
class CardData
{
public:
    /// The card presentation kinds of the legacy card manager.
    enum class ECardType : int
    {
        CARD_TYPE_NORMAL = 0,
        CARD_TYPE_LARGE = 1,
        CARD_TYPE_ANIMATED = 2,
        CARD_TYPE_ANIMATED_LARGE = 3,
        CARD_TYPE_EDITOR = 4,
        CARD_TYPE_UI3D = 5,
        CARD_TYPE_FULLSCREEN = 6,
        CARD_TYPE_COUNT = 7,
    };

    using Skill = SkillsDataResource::Skill;
    using EvoItem = std::pair<int, int>;  // (item id, count)

    /// The stat tier of each evolution level; not monotonic.
    static constexpr std::array<int, 21> EVO_LEVEL_TO_STAT_TIER = {0, 1, 3, 2, 4, 6, 5, 7, 8, 9, 5, 7, 8, 9, 10, 5, 7, 8, 9, 10, 11};

    /// Fills the definition from the record with the meta data and skills tables of
    /// CardModelServices. Throws CardDataError when the record cannot be read; the definition
    /// then holds what was set before the failing key. True otherwise.
    bool Load(const CardItem& item);

    /// Derives the stat bounds given as -1 from the meta data row, then applies the position's
    /// and the card's multipliers, all in single precision.
    void CalculateAttackAndDefenseStats(float minAttackMultiplier, float maxAttackMultiplier, float minDefenseMultiplier,
                                        float maxDefenseMultiplier);

    /// Copies every field of the other definition.
    void Clone(const CardData& other) { *this = other; }
    /// (value / step) x step, truncating toward zero.
    static int RoundDown(int value, int step) { return (value / step) * step; }

    int GetID() const { return m_cardId; }
    int GetBaseCardID() const { return m_baseCardId; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetFirstName() const { return m_firstName; }
    const std::string& GetLastName() const { return m_lastName; }
    const std::string& GetBio() const { return m_bio; }
    PositionData::EAthletePosition GetAthletePosition() const { return position; }
    PositionData::EAthleteSubPosition GetAthleteSubPosition() const { return subPosition; }
    PositionData::EAthletePersonality GetPersonality() const { return personality; }
    int GetEvoLevel() const { return m_evo_level; }
    int GetMinEvoLevel() const { return m_minEvoLevel; }
    int GetMaxEvoLevel() const { return m_maxEvoLevel; }
    int GetNextEvoID() const { return m_nextEvoId; }
    int GetSellValue() const { return m_sellValue; }
    /// Sorted by item id.
    const std::vector<EvoItem>& GetEvoItemsRequired() const { return m_evoItemsRequired; }
    const AthleteDataResource::AthleteBodyData& GetBodyData() const { return m_bodyData; }
    float GetHeight() const { return m_height; }
    const engine::Vector3& GetTranslation() const { return m_translation; }
    const engine::Vector3& GetRotation() const { return m_rotation; }
    const engine::Vector3& GetCamPos() const { return m_camPos; }
    const engine::Vector3& GetCamLookAt() const { return m_camLook; }
    const engine::Color& GetRimLightColour() const { return m_rimLightColour; }
    bool HasBall() const { return m_hasBall; }
    bool IsAnimated() const { return m_isAnimated; }
    bool IsAnimatedLarge() const { return m_isAnimatedLarge; }
    int GetMinAttackStat() const { return m_minAttackStat; }
    int GetMaxAttackStat() const { return m_maxAttackStat; }
    int GetMinDefenseStat() const { return m_minDefenseStat; }
    int GetMaxDefenseStat() const { return m_maxDefenseStat; }
    const std::string& GetTattooSheetResourceName() const { return m_tattooSheetResourceName; }
    int GetRightArmTattoo() const { return m_rightArmTattooIndex; }
    int GetLeftArmTattoo() const { return m_leftArmTattooIndex; }
    int GetRightLegTattoo() const { return m_rightLegTattooIndex; }
    int GetLeftLegTattoo() const { return m_leftLegTattooIndex; }
    int GetStripNumber() const { return m_stripNumber; }
    int GetHairColour() const { return m_hairColour; }
    int GetBeardColour() const { return m_beardColour; }
    int GetHeadAccessoryColour() const { return m_headAccColour; }
    int GetBodyAccessoryColour() const { return m_bodyAccColour; }
    CardMetaDataResource::CardMetaData GetCardMetaData() const { return m_cardMetaData; }
    /// The row itself, for the owned-card formulas.
    const CardMetaDataResource::CardMetaData& MetaData() const { return m_cardMetaData; }

    /// The highest level an owned card of this definition reaches.
    int GetMaxLevel() const { return m_cardMetaData.max_level; }
    /// The row's base team value plus rank + 1 for every slot that holds a skill.
    int GetTeamValue() const;

    /// The lists live as long as this definition.
    const std::vector<Skill>& GetSkills() const { return m_skills; }
    const std::vector<Skill>& GetCaptainSkills() const { return m_captainSkills; }
    /// Clears the list, then appends slot 0, slot 1 and the captain slot, empty ones included.
    void GetAllSkills(std::vector<Skill>& skills) const;
    bool HasAnySkills() const;
    bool HasAnyCaptainSkills() const;

    PositionData::EAthletePosition position = PositionData::EAthletePosition::AthletePositionNotSet;
    PositionData::EAthleteSubPosition subPosition = PositionData::EAthleteSubPosition::AthleteSubPositionNotSet;
    PositionData::EAthletePersonality personality = PositionData::EAthletePersonality::AthletePersonalityAbrasive;
    int m_cardId = 0;
    int m_baseCardId = 0;
    std::string m_name;
    std::string m_firstName;
    std::string m_lastName;
    std::string m_bio;
    std::string m_animClip;
    bool m_hasBall = false;
    bool m_isAnimated = false;
    bool m_isAnimatedLarge = false;
    float m_frameScrubTime = 0.0f;
    AthleteDataResource::AthleteBodyData m_bodyData;
    float m_height = 0.0f;
    engine::Vector3 m_translation;
    engine::Vector3 m_rotation;
    engine::Vector3 m_camPos;
    engine::Vector3 m_camLook;
    float fov = 0.0f;
    engine::Vector3 m_indexLight;
    engine::Vector3 m_rimLight;
    engine::Color m_rimLightColour{0.0f, 0.0f, 0.0f, 1.0f};
    int m_minAttackStat = 0;
    int m_maxAttackStat = 0;
    int m_minDefenseStat = 0;
    int m_maxDefenseStat = 0;
    int m_evo_level = 0;
    int m_minEvoLevel = 0;
    int m_maxEvoLevel = 0;
    int m_nextEvoId = 0;
    int m_stripNumber = 0;
    std::string m_tattooSheetResourceName;
    int m_rightArmTattooIndex = 0;
    int m_leftArmTattooIndex = 0;
    int m_rightLegTattooIndex = 0;
    int m_leftLegTattooIndex = 0;
    int m_hairColour = 0;
    int m_beardColour = 0;
    int m_headAccColour = 0;
    int m_bodyAccColour = 0;
    int m_sellValue = 0;
    std::vector<Skill> m_skills;
    std::vector<Skill> m_captainSkills;
    std::vector<EvoItem> m_evoItemsRequired;
    CardMetaDataResource::CardMetaData m_cardMetaData;
};
