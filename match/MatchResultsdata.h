#pragma once

#include <string>
#include <vector>

/// The results of the last match, filled by match setup at the match end and when the results
/// screen opens, and read by that screen. Cleared when the card game starts and when the results
/// are left.
struct MatchResultsdata
{
    int PlayerScore = 0;
    int OpponentScore = 0;
    std::string OpponentTeamName;
    std::string PlayerTeamName;
    /// Card instance id of the MVP.
    int mvpId = 0;
    /// Card ids and inventory item ids drafted from clutch wins.
    std::vector<int> AthleteCardsWon;
    std::vector<int> InventoryCardsWon;
    int CashAwarded = 0;
    int FpAwarded = 0;
    int GoldAwarded = 0;
    int FameToAward = 0;
    /// 0..1.
    float PreviousFameProgress = 0.0f;
    int MatchXPValue = 5;
};
