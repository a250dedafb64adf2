#pragma once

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
    /// False, with nothing changed, when no owned card has that inventory id.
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
