#pragma once

#include <string>

#include "gamedata/tables/DataTableLoader.h"

/// One campaign match with its rewards and opponents.
struct SinglePlayerMatch
{
    int Id = 0;
    int MapBlock = 0;
    int LocatorIndex = 0;
    int CupId = 0;
    bool CheckpointIcon = false;
    int FameRequired = 0;
    /// The athlete's first card id (the table's value times 8); -1 for none.
    int CardReward = 0;
    int InventoryReward = 0;
    int DraftTokenReward = 0;
    int PremiumCurrencyReward = 0;
    /// An index into the built-in opponents.
    int OpponentId = 0;
    std::string ClutchRewardsDraftList;
    std::string VictoryDraftList;
    int EliteOpponentId = 0;
    int EliteBronzeInventoryReward = 0;
    int EliteSilverInventoryReward = 0;
    int EliteGoldInventoryReward = 0;
};

/// The campaign's matches, "single_player_matches_data" of the core data bundle, in file order.
/// Rows returned by the getters stay valid until the next Allocate or destruction.
class SinglePlayerMatchesDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "single_player_matches_data";
    static constexpr std::string_view PATH = "single_player_matches/single_player_match";

    /// Loads the table.
    SinglePlayerMatchesDataResource();

    /// Reloads the table; false when it is missing, empty or a row was left out.
    bool Allocate();
    void FreeAllocated() { m_singlePlayerMatches.clear(); }

    int NumSinglePlayerMatches() const { return static_cast<int>(m_singlePlayerMatches.size()); }
    int GetNumSinglePlayerMatches() const { return NumSinglePlayerMatches(); }
    /// By position, not by "id": the row at itemId; the last row when itemId equals the count;
    /// none past that, for a negative itemId or for a row that could not be read.
    const SinglePlayerMatch* GetSinglePlayerMatchData(int itemId) const;

private:
    PositionalRows<SinglePlayerMatch> m_singlePlayerMatches;
};
