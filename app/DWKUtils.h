#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CardData;
struct VIPPerksData;

/// Helpers that many screens and managers share. Stateless; main thread.
class DWKUtils
{
public:
    /// Fame needed to go from level `nextLevel` - 1 to `nextLevel`: 0 for level 0, otherwise the
    /// difference of the cumulative curve trunc(1,700,000 x (level / 149)^2.5) at the two levels,
    /// each truncated first, in single precision (levels 1, 2, 3 need 6, 29, 62).
    static std::int32_t GetRequiredFameForNextLevel(std::int32_t nextLevel);

    /// 0 for n = 0; otherwise 1.618034^(n + 1) x 0.4472136 in single precision, rounded half to
    /// even: the Fibonacci number F(n + 1), so 1, 2, 3, 5, 8, 13, ... for n = 1, 2, 3, ...
    static std::int32_t ComputeFibonacciForNthTerm(std::int32_t n);

    /// The athlete's final evolution: the next-evolution ids followed through the registry's
    /// card database until one has none (-1). The walk stops, with an error logged, at an id the
    /// database lacks or at a card already visited, and returns the last card reached. Valid
    /// while `cardData` and the database's definitions live.
    static const CardData* GetAthleteMaxEvoData(const CardData& cardData);

    /// The perks of the player's VIP level (the user state's VIP points, the VIP perks table of
    /// CardModelServices); none without a user state or a table, or for a level without a row.
    static const VIPPerksData* GetCurrentVIPPerks();

    /// The owned cards plus the held count of every inventory item kind of the inventory items
    /// table (CardModelServices); 0 for a part whose manager or table is missing.
    static std::int32_t GetDeckSize();
    /// False without a user state; otherwise whether the maximum deck size is below GetDeckSize.
    static bool CardLimitExceeded();
    /// Whether the colour set's excluded strips hold the strip; false for none or an empty list.
    static bool IsStripCombinationBanned(int selected_strip_id, const std::optional<std::vector<int>>& excludePatterns);
};
