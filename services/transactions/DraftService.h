#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "services/transactions/LocalTransactionService.h"

class DraftList;
enum class CardAddedSource : int;

/// Opens a pack of cards on the device: picks cards from one of the server manager's draft lists,
/// charges friendship points and premium currency, adds the athletes to the collection and the
/// items to the inventory, and announces the result. Every pick is drawn before anything changes,
/// so a refused draft (too few points, too little gold, a pick with no card) changes nothing and
/// reports two empty lists.
class DraftService : public LocalTransactionService
{
public:
    using OnCardDraftFinishedEventHandler = engine::Event<const std::vector<int>&, const std::vector<int>&>;

    /// Raised at the end of every draft, just before OnCardDraftFinished.
    static inline engine::Event<> PreOnCardDraftFinished;
    /// The athlete card ids and the inventory item ids added; both empty after a refusal.
    static inline OnCardDraftFinishedEventHandler OnCardDraftFinished;

    /// Runs one draft; true when it was carried out.
    bool DraftCards(int numCards, int fpCost, int premiumCost, int tokenCost, const std::string& draftList);

    /// The card ids of the athletes and the inventory item ids that the latest draft added.
    const std::vector<int>& AthleteCardsAdded() const { return m_athleteCardsAdded; }
    const std::vector<int>& InventoryCardsAdded() const { return m_inventoryCardsAdded; }

    /// Removes from `removeFrom` every value that occurs in `ids`.
    static void RemoveIDsFromVector(const std::vector<int>& ids, std::vector<int>& removeFrom);
    /// One of the newest `numCardToCheck` ids, stopping at the first -1, is a card of that level or above.
    static bool DoesLastIDsIncludeEvoLevelOrGreater(const std::vector<int>& cardIds, int evoLevel, int numCardToCheck);
    /// A uniformly random id among `cards` whose definition has exactly that level; -1 when none.
    static int GetRandomCardOfEvoLevel(const std::vector<int>& cards, int evoLevel);

    /// Where a draft's cards come from: the first zone's reward pack (the draft list of the
    /// token that campaign match FIRST_ZONE_REWARD_MATCH rewards) or any other draft.
    static CardAddedSource SourceOf(const std::string& draftList);

    static constexpr std::string_view PREMIUM_DRAFT_B = "premium_draft_b";
    static constexpr int DEFAULT_DRAFTS_WITHOUT_GOLD = 14;
    static constexpr int FIRST_ZONE_REWARD_MATCH = 43;

private:
    /// What a draft will change, worked out on copies before anything is applied.
    struct Plan
    {
        std::vector<int> m_athletes;
        std::vector<int> m_items;
        std::vector<int> m_history;
        std::optional<int> m_championCount;
        std::optional<int> m_championThreshold;
    };

    bool Process();
    int PickAthlete(const DraftList& list, std::vector<int>& selectFrom, std::vector<int>& pool, Plan& plan,
                    bool& firstGold, int drawsWithoutGold) const;
    int ChooseChampionDraftAthlete(std::vector<int>& selectFromIds, Plan& plan) const;
    int EvoLevelOf(int cardId) const;
    void Complete(bool success);

    std::vector<int> m_athleteCardsAdded;
    std::vector<int> m_inventoryCardsAdded;
    int m_numCards = 0;
    int m_fpCost = 0;
    int m_premiumCost = 0;
    int m_tokenCost = 0;
    std::string m_draftList;
};
