#pragma once

#include <cstdint>

// Shared enumerations of the player state. Their numbers are stored in save data and compared
// across subsystems, so they never change.

enum class DraftType : std::int32_t
{
    DraftTypeNone = -1,
    DraftTypeFriend = 0,
    DraftTypePremium = 1,
    DraftTypeSuper = 2,
    DraftTypeChampion = 3,
    DraftTypeFriend5 = 4,
    DraftTypeAllGold = 5,
    DraftTypeAdCampaign = 6,
    NumDrafTypes = 7,
};

/// A campaign match's medal.
enum class MatchComplete : std::int32_t
{
    MatchNotComplete = 0,
    MatchBronzeComplete = 1,
    MatchSilverComplete = 2,
    MatchGoldComplete = 3,
    NumMatchCompletes = 4,
};

enum class SaleType : std::int32_t
{
    SALE_NONE = 0,
    SALE_STANDARD = 1,
    SALE_BONUS = 2,
    SALE_FIRST_TIME_OFFER = 3,
    SALE_TOTAL = 4,
};
