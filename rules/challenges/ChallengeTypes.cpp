/*
 * Turns challenge types and slots into their enumerator names through two tables indexed by the
 * enum's number, answering "unknown" for a value that has no entry.
 */
#include "rules/challenges/ChallengeTypes.h"

#include <array>

namespace {

// The order must follow the numbers of ChallengeType, as the position is the only link between
// them: winXMatches is 20, so it stands at index 20. An entry put in the middle would shift the
// later names.
constexpr std::array<std::string_view, 34> TYPE_NAMES{
    "winXDailyCupMatches",
    "levelAthleteXTimes",
    "completeXTours",
    "completeXYHourTours",
    "scoreXPoints",
    "winXRivalClashes",
    "winXPowerPlays",
    "winXTournamentMatchesHigherRankedOpponents",
    "playXTournamentMatchesHigherRankedOpponents",
    "earnXFriendPoints",
    "winXMatchByYOrMorePoints",
    "evolveXAthletes",
    "winXCampaignMatches",
    "playXCampaignMatches",
    "collectFreeVarietyPackXTimes",
    "earnXSilverCoinsFromSellingCashCards",
    "earnXXpCardsFromTours",
    "earnXSilverCoinsFromTours",
    "earnXGoldCoinsFromTours",
    "haveYToursActiveAtOnceXTimes",
    "winXMatches",
    "sendEnergyToXFriends",
    "earnXSilverCoinsFromMatches",
    "winMvpAwardWithCaptainInXMatches",
    "lockAnOppositionPlayerWithASkillXTimes",
    "debuffAnOppositionPlayerXTimes",
    "boostYourPlayerXTimes",
    "completeXDailyChallenges",
    "openXVarietyPacks",
    "winAllDailyCupMatchesXTimes",
    "tradeUpToGetNewPlayersXTimes",
    "completeXWeeklyChallenges",
    "finishInTournamentTierYOrAboveXTimes",
    "noChallenge",
};

constexpr std::array<std::string_view, 5> SLOT_NAMES{"DayOne", "DayTwo", "Weekly", "Monthly", "NumChallengeSlots"};

}  // namespace

std::string_view ChallengeTypeName(ChallengeType type)
{
    // A negative value becomes a huge unsigned index, so the single size check below rejects both
    // ends of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < TYPE_NAMES.size() ? TYPE_NAMES[index] : std::string_view("unknown");
}

std::string_view ChallengeSlotName(ChallengeSlot slot)
{
    const auto index = static_cast<std::size_t>(slot);
    return index < SLOT_NAMES.size() ? SLOT_NAMES[index] : std::string_view("unknown");
}
