#pragma once

#include <memory>

class CardInstance;

/// One entry of the friend store's card view: an inventory item or an owned card.
struct DECK_UI_CARD
{
    /// Numbers the inventory entries as they are made; starts at 0 for the process.
    static inline int next_card_inventory_instance_id = 0;

    /// An inventory item: no card, the next instance number.
    DECK_UI_CARD(int inventoryId, int variableXpCardId)
        : inventory_id(inventoryId)
        , inventory_instance_id(next_card_inventory_instance_id++)
        , variable_xp_card_id(variableXpCardId)
    {
    }
    /// An owned card: -1 for the three ids.
    explicit DECK_UI_CARD(std::shared_ptr<CardInstance> cardInstance) : card_instance(std::move(cardInstance)) {}

    int inventory_id = -1;
    int inventory_instance_id = -1;
    int variable_xp_card_id = -1;
    std::shared_ptr<CardInstance> card_instance;
};
