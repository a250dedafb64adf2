#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CardInstance;

enum class TOUR_STATE : std::int32_t
{
    TOUR_IN_PROGRESS = 0,
    /// Collected.
    TOUR_FINISHED = 1,
    /// The time is up.
    TOUR_WAITING_COLLECTION = 2,
    /// Never started.
    TOUR_NONE = 3,
};

enum class VALIDATION_STATE : std::int32_t
{
    NOT_YET_CHECKED = 0,
    CHECKED_VALID = 1,
    CHECKED_INVALID = 2,
    /// Valid without a check (an inbox message expired the tours); validation leaves it.
    CS_VALID = 3,
};

std::string_view ToString(TOUR_STATE state);
std::string_view ToString(VALIDATION_STATE state);

/// One tour of a slot: five cards away for a fixed time, with the reward fixed at the start.
/// Times are whole seconds of the server clock (TourClock). Held by value in the tours record's
/// list; main thread only.
class Tour
{
public:
    /// An empty tour: never started, no slot.
    Tour() = default;
    Tour(std::int64_t serverEndTime, std::int64_t serverStartTime, std::int64_t inEndingTime, std::int64_t inStartingTime,
         bool inStartReliable, std::vector<std::int32_t> inCardInstanceIdsOnTour, std::int32_t inSilverReward,
         std::vector<std::int32_t> inXpRewards, std::int32_t inBonusGold, std::int32_t inTourSlot, bool inIsSilver);

    /// "end", "start", "send", "sstart", "slot", "silver", "gold", "xpr" and "cards" (texts of
    /// arrays), "state", "bonus", "issilver", "reliable", "tourNull", "valid".
    std::string Save() const;
    /// Throws SaveRecordValueError (or FormatException) for a missing or unreadable key.
    void Read(std::string_view content);
    /// As Read, but the two lists are comma lists and "tourNull" may be missing (false).
    void ReadOld(std::string_view content);

    /// Advances a running tour: re-anchors it when the clock went back past its start, expires
    /// it once its local end has passed.
    TOUR_STATE UpdateState();
    /// Time is up: waits for collection. The bonus roll and the challenge logs happen only at a
    /// tour's first expiry; a later one changes only the state.
    void Expire();
    /// Pays a collectable tour; false (nothing changed) otherwise.
    bool Claim();
    /// Checks the tour's run against the server clock.
    void Validate(std::int64_t serverTime);
    void SetCSValid() { m_validationState = VALIDATION_STATE::CS_VALID; }
    bool IsInstanceOnTour(const CardInstance* cardInstance) const;
    bool IsInstanceOnTour(int instanceId) const;
    bool IsCollectable() const;

    std::int64_t m_endingTime = 0;
    std::int64_t m_startingTime = 0;
    std::int64_t m_serverStartingTime = -1;
    std::int64_t m_serverEndingTime = -1;
    bool m_startReliable = false;
    std::vector<std::int32_t> m_cardInstanceIdsInTours;
    std::int32_t m_silverReward = 0;
    std::vector<std::int32_t> m_xpRewards;
    std::int32_t m_bonusGold = 0;
    std::int32_t m_tourSlot = -1;
    bool m_shouldRewardGold = false;
    bool m_isSilver = false;
    bool m_tourIsNull = true;
    TOUR_STATE m_tourState = TOUR_STATE::TOUR_NONE;
    VALIDATION_STATE m_validationState = VALIDATION_STATE::NOT_YET_CHECKED;
    float m_tourBonusGoldChance = 0.1f;

    /// The fallback when the game setting "tour_bonus_gold_chance" is missing or unreadable.
    static constexpr float DEFAULT_BONUS_GOLD_CHANCE = 0.1f;

private:
    void ReadMembers(std::string_view content, bool oldForm);

    /// Not saved: whether the first expiry (bonus roll, challenges) happened. A record read in a
    /// state that only an expiry reaches counts as expired.
    bool m_expiredOnce = false;
};
