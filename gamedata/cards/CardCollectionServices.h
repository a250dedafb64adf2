#pragma once

#include <functional>
#include <vector>

enum class CardAddedSource : int;

/// What the card collection reports to, and changes in, managers above the card model: the
/// achievements and the tours. Their owners install the live hooks at start-up; tests install
/// their own. Any hook may be empty. Main thread only.
struct CardCollectionServices
{
    /// Reports the collection size to the games service under the collection-size entry.
    std::function<void(int collectionSize)> m_reportCollectionSize;
    /// The achievements' handler of cards added to the player's cards.
    std::function<void(const std::vector<int>& cardIds, const std::vector<int>& inventoryIds, CardAddedSource source)>
        m_onCardAddedToDeck;
    /// Calls the function on every inventory id entry of every tour, storing what it returns.
    std::function<void(const std::function<int(int inventoryId)>& remap)> m_remapTourInventoryIds;

    static const CardCollectionServices& Current();
    static void Install(CardCollectionServices services);
    static void Reset() { Install({}); }
};
