/*
 * Holds plain values only: the numbers are signed 32-bit and start at zero, and the two names
 * start empty, so a field left unset reads the same as a genuine zero or a blank name.
 */
#pragma once

#include <cstdint>
#include <string>

/// The record of a finished match, as the match hands it to analytics.
struct EndGameData
{
    std::int32_t PlayersScore = 0;
    std::int32_t OpponentsScore = 0;
    std::int32_t CupIndex = 0;
    std::int32_t MatchIndex = 0;
    std::int32_t HighlightsServed = 0;
    std::int32_t HighlightsWon = 0;
    std::int32_t HighlightsSkipped = 0;
    std::int32_t TotalSinglePlayerWins = 0;
    std::int32_t TotalSinglePlayerLosses = 0;
    std::int32_t TotalMultiPlayerWins = 0;
    std::int32_t TotalMultiPlayerLosses = 0;
    std::int32_t PlayerTeamValue = 0;
    std::int32_t OpponentTeamValue = 0;
    std::string PlayersName;
    std::string OppositionName;
    std::int32_t EnergyLeft = 0;
};
