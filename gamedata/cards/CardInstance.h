#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/game/DWKConstants.h"
#include "gamedata/cards/CardData.h"

struct SkillData;

/// An owned card's lifetime statistics; copies of an owned card share one.
class PlayStats
{
public:
    int MatchesPlayed = 0;
    int TotalPointsScored = 0;
    int OneOnOneWon = 0;
    int OneOnOneLost = 0;
};

enum class CardStat : int
{
    StatAttack = 0,
    StatDefense = 1,
    StatTV = 2,
    NumCardStats = 3,
};

/// One card a player (or an opponent team) owns: a shared definition at a level, with its
/// experience, inventory id, play statistics and the per-match state the match changes.
class CardInstance
{
public:
    using SkillStatus = DWKConstants::SkillStatus;

    static constexpr int s_version = 1;
    static constexpr std::string_view s_versionKey = "v";
    static constexpr std::string_view s_inventoryIdKey = "inv";
    static constexpr std::string_view s_cardIdKey = "id";
    static constexpr std::string_view s_experienceKey = "exp";
    static constexpr std::string_view s_levelKey = "lvl";
    static constexpr std::string_view s_nunMatchesPlayedKey = "nmp";
    static constexpr std::string_view s_totalPointsScoredKey = "tps";
    static constexpr std::string_view s_oneOnOneWinsKey = "oow";
    static constexpr std::string_view s_oneOnOneLostKey = "ool";

    /// The level is clamped to the definition's maximum. Throws ArgumentException for no definition.
    CardInstance(int instanceId, std::shared_ptr<const CardData> cardData, int level);
    /// Copies everything but the play statistics, which the copy shares; then clamps the level.
    CardInstance(const CardInstance& other);
    CardInstance& operator=(const CardInstance& other) = delete;
    std::unique_ptr<CardInstance> Clone() const { return std::make_unique<CardInstance>(*this); }

    /// Clamps the level, then writes the compact JSON text.
    std::string Save();
    /// Reads "inv", "id", "exp" and "lvl", then the play statistics that are present, then
    /// clamps the level; the definition stays. Throws SaveRecordValueError for a text that is no
    /// JSON object, KeyNotFoundException for a missing key and FormatException for a value that
    /// is not an integer, keeping the values read before. True otherwise.
    bool Load(std::string_view json);
    /// True when the level was above the maximum and has been lowered to it.
    bool ClampLevel();

    /// What Save writes, held as values.
    struct SavedValues
    {
        int m_instanceId = 0;
        int m_cardId = -1;
        int m_experience = 0;
        int m_level = 0;
        PlayStats m_playStats;
    };
    SavedValues GetSavedValues() const;
    /// Leaves the card as Load of those values' text leaves a new card of its definition: the
    /// values (the level clamped), play statistics of its own and a new card's match state.
    /// Reported as a change.
    void RestoreSavedValues(const SavedValues& values);

    int GetID() const { return CardId; }
    int GetInstanceID() const { return m_instanceId; }
    void SetCardInstance(int instanceId) { NoteSavedValueChange(m_instanceId, instanceId); }
    /// Takes the definition's card id only.
    void LoadBaseCard(const CardData& cardData) { NoteSavedValueChange(CardId, cardData.GetID()); }
    const CardData& GetCardData() const { return *m_cardData; }
    const std::shared_ptr<const CardData>& GetCardDataPtr() const { return m_cardData; }
    int GetLevel() const { return Level; }
    /// Not clamped until the next Save, Load or ClampLevel.
    void SetLevel(int level) { NoteSavedValueChange(Level, level); }
    int GetExp() const { return m_experience; }
    void SetExp(int experience) { NoteSavedValueChange(m_experience, experience); }
    /// Whoever writes the statistics through this pointer calls NoteSavedValueChange.
    const std::shared_ptr<PlayStats>& GetPlayStats() const { return m_playStats; }
    void SetPlayStats(std::shared_ptr<PlayStats> playStats)
    {
        // The same object again: whoever wrote through it has reported that.
        if (m_playStats == playStats)
            return;
        m_playStats = std::move(playStats);
        NoteSavedValueChange();
    }

    /// Rises with every change of any card's saved values (inventory id, card id, experience,
    /// level, play statistics) made through the methods above or reported here, so the records
    /// holding cards know that one of the cards they hand out changed. It never falls.
    static std::uint64_t SavedValueChanges() noexcept { return s_savedValueChanges; }
    static void NoteSavedValueChange() noexcept { ++s_savedValueChanges; }
    bool IsMaxLevel() const { return Level == m_cardData->GetMaxLevel(); }

    int GetBaseStat(CardStat stat) const;
    int GetStatBonus(CardStat stat) const;
    /// 0 while locked; otherwise base plus bonus, at least 100.
    int GetStat(CardStat stat) const;

    int GetSellValue() const;
    /// With the current VIP perks' evolve reduction, rounded half to even.
    int GetEvoCost() const;
    /// The cost of feeding a card into this one, with the VIP level-up reduction.
    int GetCostToFeedIntoThisCard() const;
    /// The experience this card gives when fed into `target`.
    int GetExpForFeedingThisCard(const CardInstance& target) const;

    void ResetMatchValues();
    void AddSkillEffect(const SkillData& skill, int rank) { ApplySkillEffect(skill, rank, 1); }
    void RemoveSkillEffect(const SkillData& skill, int rank) { ApplySkillEffect(skill, rank, -1); }

    /// Slots 0 to 2 (skill 0, skill 1, captain); another slot throws std::out_of_range.
    bool IsSkillActive(int slot) const { return SlotStatus(slot) != SkillStatus::SkillStatusInactive; }
    void SetSkillActive(int slot, SkillStatus status) { SlotStatus(slot) = status; }
    SkillStatus GetSkillStatus(int slot) const { return SlotStatus(slot); }
    int GetSkillRandomQuarter(int slot) const { return m_skillSelectedRandomQuarter.at(static_cast<std::size_t>(slot)); }

    bool DidSkillHelpOneOnOne() const { return m_numPositiveSkillsBonusesActive > 0; }
    int IncrementPointsScoredThisMatch(int points) { return m_pointsScored += points; }
    int GetNumPointsScoredThisMatch() const { return m_pointsScored; }
    void SetHasHadOneOnOne(bool hasHad) { m_hasHadOneOnOne = hasHad; }

    bool IsLocked() const { return m_lockedTimer != -1.0f; }
    void UpdateLockedTimer(float elapsed);
    float GetLockedTimer() const { return m_lockedTimer; }
    void SetLockedTimer(float timer)
    {
        m_lockedTimer = timer;
        NoteLockTaken();
    }
    /// Rises whenever any card becomes (or is copied) locked: a reader that found none of its
    /// cards locked knows they still are not while this stands.
    static std::uint64_t LocksTaken() noexcept { return s_locksTaken; }
    float GetLockedLength() const { return m_lockedTimerLength; }

    int GetNumFreeClutchRetries() const { return m_freeClutchRetriesRemaining; }
    /// Callers use it only while retries remain.
    void UseFreeClutchRetry() { --m_freeClutchRetriesRemaining; }
    int GetNumShowAIOneOnOneChoice() const { return m_numOneOnOnesToShowAiSelection; }
    void UseShowAIOneOnOneChoice();
    int GetNumReflectDebuffs() const { return m_reflectDebuffsRemaining; }
    void UseReflectDebuff();
    float GetExtra3PointChance() const { return m_extra3PointChance; }
    float GetTeamChemistryBoost() const { return m_teamChemistryBoost; }
    float GetDefensivePowerPlaySpeedBoost() const { return m_defensivePowerPlaySpeedBoost; }

    /// Writing these directly goes unreported: use SetLevel and LoadBaseCard.
    int Level = 0;
    int CardId = -1;

private:
    static inline std::uint64_t s_savedValueChanges = 0;
    static inline std::uint64_t s_locksTaken = 0;
    void NoteLockTaken() noexcept
    {
        if (IsLocked())
            ++s_locksTaken;
    }
    // Opponents' cards are set up before every match: only a real change is reported.
    static void NoteSavedValueChange(int& field, int value) noexcept
    {
        if (field == value)
            return;
        field = value;
        NoteSavedValueChange();
    }

    SkillStatus& SlotStatus(int slot) { return m_skillsActive.at(static_cast<std::size_t>(slot)); }
    const SkillStatus& SlotStatus(int slot) const { return m_skillsActive.at(static_cast<std::size_t>(slot)); }
    void ApplySkillEffect(const SkillData& skill, int rank, int sign);
    // The match fields a new match and a restored card both start from; the skills' quarters
    // and the feed bonus are each caller's own.
    void ClearMatchState();
    static int ReducedCost(int cost, int bonusPercent);

    int m_instanceId = 0;
    std::shared_ptr<const CardData> m_cardData;
    int m_experience = 0;
    std::shared_ptr<PlayStats> m_playStats = std::make_shared<PlayStats>();
    int m_pointsScored = 0;
    bool m_hasHadOneOnOne = false;
    std::array<SkillStatus, 3> m_skillsActive{SkillStatus::SkillStatusInactive, SkillStatus::SkillStatusInactive,
                                              SkillStatus::SkillStatusInactive};
    std::array<int, 3> m_skillSelectedRandomQuarter{0, 0, 0};
    int m_attackBonusFromSkills = 0;
    int m_defenceBonusFromSkills = 0;
    int m_numPositiveSkillsBonusesActive = 0;
    float m_lockedTimerLength = -1.0f;
    float m_extra3PointChance = 0.0f;
    float m_teamChemistryBoost = 0.0f;
    float m_defensivePowerPlaySpeedBoost = 0.0f;
    int m_freeClutchRetriesRemaining = 0;
    int m_numOneOnOnesToShowAiSelection = 0;
    int m_reflectDebuffsRemaining = 0;
    float m_positionBonusFeedPercent = 1.1f;
    float m_lockedTimer = -1.0f;
    // The level's place on the stat curve, for the level and curve it was worked out for: the
    // match asks for stats every shot, and the power function is most of their cost.
    struct LevelCurve
    {
        int m_level = 0;
        int m_maxLevel = 0;
        float m_curve = 0.0f;
        float m_value = 0.0f;
        bool m_known = false;
    };
    mutable LevelCurve m_levelCurve;
    // The text of the last save, for the values it was written from: every save writes every
    // owned card, and most of them are as they were at the save before.
    struct SavedText
    {
        std::array<int, 8> m_values{};
        std::string m_text;
    };
    SavedText m_savedText;
};
