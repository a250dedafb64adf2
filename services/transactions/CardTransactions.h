#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "services/transactions/LocalTransactionService.h"

enum class CardAddedSource : int;

// The card and team transactions. Each checks what it needs before it changes anything; the
// bool results say whether the change was made.

/// Adds new owned cards of the given card ids.
class AddCardService : public LocalTransactionService
{
public:
    /// An id without a definition adds no card but is still announced.
    bool AddCards(const std::vector<int>& cardIds, CardAddedSource cardSource);
    void OnTaskProcess();

private:
    std::vector<int> m_cardIds;
    CardAddedSource m_cardSource{};
};

/// Takes owned cards out of the collection by inventory id; the team is not touched.
class RemoveCardsService : public LocalTransactionService
{
public:
    bool RemoveCards(const std::vector<int>& cardInstanceIds);
    void OnTaskProcess();
    void OnTaskComplete() { m_onCardsRemovedFromDeck.Raise(); }

    engine::Event<> m_onCardsRemovedFromDeck;

private:
    std::vector<int> m_cardInstanceIds;
};

/// Sets the level and experience of an owned card and of its team copy.
class SetCardLevelService : public LocalTransactionService
{
public:
    /// False, with nothing changed or saved, when no owned card has that inventory id, the level is
    /// outside 1 to the card's maximum or the experience is negative.
    bool SetCardLevel(int cardInstanceId, int newLevel, int newExp);
    bool ProccessRequest();

private:
    int m_cardInstanceId = 0;
    int m_newLevel = 0;
    int m_newExp = 0;
};

/// Adds a match's statistics to a team card (by card id) and shares them with every owned copy.
class ChangeCardStatService : public LocalTransactionService
{
public:
    /// False, with nothing changed, when the player owns no such card or the team lacks it.
    bool ChangeCardStat(int cardInstance, int matchesPlayed, int totalPointsScored, int oneOnOneWon, int oneOnOneLost,
                        Action callback = {});
    bool OnRequestChangeCardStat();

private:
    int m_cardInstance = 0;
    int m_matchesPlayed = 0;
    int m_totalPointsScored = 0;
    int m_oneOnOneWon = 0;
    int m_oneOnOneLost = 0;
    Action m_callback;
};

/// Keeps the team to five distinct owned cards at their owned levels, filling with the starter card.
class RepairDeckService : public LocalTransactionService
{
public:
    /// False when there is no team deck.
    bool RepairDeck();
    bool OnRequestRepairDeck();
};

/// Puts the first owned card of each given card id into the team slots, in order.
class SetTeamLineupService : public LocalTransactionService
{
public:
    bool SetTeamLineup(const std::vector<const CardInstance*>& cards);
    void OnTaskProcess();

    engine::Event<> TeamLineupChanged;

private:
    std::vector<int> m_cardIds;
};

/// Buys a premium team strip with gold.
class UnlockPremiumStripService : public LocalTransactionService
{
public:
    /// False, with nothing taken, when the player has too little gold. A strip already unlocked
    /// is neither charged nor stored again.
    bool UnlockPremiumStrip(int premiumCost, int stripId, Action callback = {});
    bool OnRequestUnlockPremiumStrip();
    void OnTaskComplete();

private:
    Action m_callback;
    int m_premiumCost = 0;
    int m_stripId = 0;
};

/// Evolves an owned card: a new card of the next evolution takes the old one's team slot and the
/// costs are taken.
class EvolveCardService : public LocalTransactionService
{
public:
    /// `cashCost` is added to the cash (the evolve screen passes it negative); each pair is an
    /// inventory item id and the count taken.
    bool EvolveCard(int oldCardInstanceId, int newCardId, int cashCost, const std::vector<std::pair<int, int>>& evoItemCosts);
    bool OfflineSetup();
    void OnTaskComplete();

    engine::Event<> CardRemovedFromDeck;

private:
    int m_oldCardInstanceId = -1;
    int m_newCardId = 0;
    int m_cashCost = 0;
    std::vector<std::pair<int, int>> m_evoItemCosts;
};

/// Trades owned cards of one rarity for a first-evolution card of the next rarity.
class MergeCardService : public LocalTransactionService
{
public:
    using CardMergedHandler = engine::Event<int>;
    /// Raised with the inventory id of the created card.
    static inline CardMergedHandler m_onCardMerged;

    /// A trade-up takes this many distinct owned cards.
    static constexpr int NUM_CARDS_TO_MERGE = 8;

    /// False, with nothing changed and nothing announced, when the cards cannot be traded: not
    /// eight distinct owned cards of one rarity from Silver to Diamond, outside the team and off
    /// tour, or no card of the next rarity to give.
    bool MergeCard(const std::vector<int>& cardIds, const std::string& draftList, Action callback = {});
    /// The same checks, changing nothing, so a caller can refuse before it charges.
    bool CanMergeCards(const std::vector<int>& cardIds, const std::string& draftList) const;
    bool OnRequestMergeCards();
    void OnTaskComplete();
    void OnMergeAnimationEnd(int cards) { m_onCardMerged.Raise(cards); }

    /// The card ids the latest trade-up created.
    const std::vector<int>& AthleteInstanceIdsAdded() const { return m_athleteInstanceIdsAdded; }

private:
    struct MergePlan
    {
        std::vector<std::shared_ptr<CardInstance>> m_cards;
        std::vector<int> m_candidates;
    };
    static std::optional<MergePlan> Plan(const std::vector<int>& cardIds, const std::string& draftList);

    Action m_callback;
    std::vector<int> m_cardIds;
    std::vector<int> m_athleteCardsAdded;
    std::vector<int> m_athleteInstanceIdsAdded;
    std::string m_draftList;
};

/// Saves the team's name, strip and colours.
class SaveCustomisationsService : public LocalTransactionService
{
public:
    /// An empty name, or a strip or colours of -1, keeps what the team has.
    bool SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours, bool isInNuf, Action callback = {});
    bool OnRequestSaveCustomisations();
    void OnTaskComplete();

private:
    std::string m_teamName;
    int m_teamStrip = -1;
    int m_teamcolours = -1;
    bool m_isInNuf = false;
    Action m_callback;
};
