#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class CardData;
class UserState;
struct VIPPerksData;

/// Look-ups over the card, deck and table models that the models themselves and the screens
/// share. Stateless; main thread.
class GameDataUtils
{
public:
    /// The athlete's final evolution: the next-evolution ids followed through the registry's
    /// card database until one has none (-1). The walk stops, with an error logged, at an id the
    /// database lacks or at a card already visited, and returns the last card reached. Valid
    /// while `cardData` and the database's definitions live.
    static const CardData* GetAthleteMaxEvoData(const CardData& cardData);

    /// The perks of the player's VIP level (the user state's VIP points, the VIP perks table of
    /// CardModelServices); none without a user state or a table, or for a level without a row.
    static const VIPPerksData* GetCurrentVIPPerks();
    /// The VIP perks of `user`'s points; none without a user or a perks table.
    static const VIPPerksData* GetVIPPerksFor(const UserState* user);

    /// The owned cards plus the held count of every inventory item kind of the inventory items
    /// table (CardModelServices); 0 for a part whose manager or table is missing.
    static std::int32_t GetDeckSize();
    /// False without a user state; otherwise whether the maximum deck size is below GetDeckSize.
    static bool CardLimitExceeded();
    /// Whether the colour set's excluded strips hold the strip; false for none or an empty list.
    static bool IsStripCombinationBanned(int selected_strip_id, const std::optional<std::vector<int>>& excludePatterns);
};
