#pragma once

#include <cstdint>
#include <string_view>

/// The four challenge slots; the number is also the challenge's place in the save record's list.
enum class ChallengeSlot : std::int32_t
{
    DayOne = 0,
    DayTwo = 1,
    Weekly = 2,
    Monthly = 3,
    NumChallengeSlots = 4,
};

/// What a challenge asks for. The numbers are stored in saves, inbox messages and the table.
enum class ChallengeType : std::int32_t
{
    winXDailyCupMatches = 0,
    levelAthleteXTimes = 1,
    completeXTours = 2,
    completeXYHourTours = 3,
    scoreXPoints = 4,
    winXRivalClashes = 5,
    winXPowerPlays = 6,
    winXTournamentMatchesHigherRankedOpponents = 7,
    playXTournamentMatchesHigherRankedOpponents = 8,
    earnXFriendPoints = 9,
    winXMatchByYOrMorePoints = 10,
    evolveXAthletes = 11,
    winXCampaignMatches = 12,
    playXCampaignMatches = 13,
    collectFreeVarietyPackXTimes = 14,
    earnXSilverCoinsFromSellingCashCards = 15,
    earnXXpCardsFromTours = 16,
    earnXSilverCoinsFromTours = 17,
    earnXGoldCoinsFromTours = 18,
    haveYToursActiveAtOnceXTimes = 19,
    winXMatches = 20,
    sendEnergyToXFriends = 21,
    earnXSilverCoinsFromMatches = 22,
    winMvpAwardWithCaptainInXMatches = 23,
    lockAnOppositionPlayerWithASkillXTimes = 24,
    debuffAnOppositionPlayerXTimes = 25,
    boostYourPlayerXTimes = 26,
    completeXDailyChallenges = 27,
    openXVarietyPacks = 28,
    winAllDailyCupMatchesXTimes = 29,
    tradeUpToGetNewPlayersXTimes = 30,
    completeXWeeklyChallenges = 31,
    finishInTournamentTierYOrAboveXTimes = 32,
    noChallenge = 33,
};

inline constexpr int NUM_CHALLENGE_SLOTS = static_cast<int>(ChallengeSlot::NumChallengeSlots);

/// The enumerator's name; "unknown" for a value outside the enumeration.
std::string_view ChallengeTypeName(ChallengeType type);
std::string_view ChallengeSlotName(ChallengeSlot slot);
