#pragma once

#include <algorithm>
#include <vector>

#include "engine/Behaviour.h"

/// The earlier card tracking: lists of card ids and inventory ids that nothing fills any more,
/// so every card reads as untracked. The data controller adds it when missing.
class CardTracker : public engine::Behaviour
{
public:
    bool HasCard(int cardId) const { return std::find(m_cardIds.begin(), m_cardIds.end(), cardId) != m_cardIds.end(); }

    std::vector<int> m_cardIds;
    std::vector<int> m_inventoryIds;
    int m_unseenAthleteCount = 0;
};
