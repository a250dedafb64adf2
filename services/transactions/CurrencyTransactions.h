#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "services/transactions/LocalTransactionService.h"

// Inventory-item, premium-currency, draft-token, IAP-point, super-draft and fame-level transactions.

/// Changes inventory item counts by id and the player's variable-XP cards.
class ModifyInventoryItemCountsService : public LocalTransactionService
{
public:
    /// False, with nothing changed or announced, when an item id is -1 or a count would pass the
    /// largest count. Ids outside the inventory list change nothing; counts stop at 0.
    /// `variableXpCardsRemoved` are positions before the call, in any order.
    bool ModifyInventoryItemCounts(const std::vector<std::pair<int, int>>& increments,
                                   const std::vector<int>& variableXpCardsRemoved,
                                   const std::vector<int>& variableXpCardsAddedValues);
    bool ProccessRequest();
    /// Announces the items whose count grew, then redraws the HUD.
    void OnRequestComplete();

private:
    bool Validate() const;

    std::vector<std::pair<int, int>> m_increments;
    std::vector<int> m_variableXpCardsRemoved;
    std::vector<int> m_variableXpCardsAddedValues;
};

/// Adds to (or takes from) the premium currency, clamped by the user state.
class ModifyPremiumCurrencyTask : public LocalTransactionService
{
public:
    /// False, with nothing changed, when the sum would pass the largest int.
    bool ModifyPremiumCurrency(int amount, bool fromIapPurchase, double realCurrency);
    bool OnTaskProcess();

    int m_premiumAmount = 0;
    /// Only stored: the facade makes a purchase's follow-up calls.
    bool m_fromIapPurchase = false;
    double m_purchaseRealCurrency = 0.0;
};

/// Changes held draft tokens by id; a positive change counts as earned, any other as spent.
class ModifyDraftTokenCountsService : public LocalTransactionService
{
public:
    /// False, with nothing changed or saved, when a count or its earned or spent tally would pass
    /// the largest int. Held counts stop at 0.
    bool ModifyDraftTokenCounts(const std::vector<std::pair<int, int>>& increments);
    bool AddDraftToken(int tokenId, int increment) { return ModifyDraftTokenCounts({{tokenId, increment}}); }
    bool ProccessRequest();

    engine::Event<> DraftTokenAdded;

private:
    std::vector<std::pair<int, int>> m_increments;
};

/// Books bought gold as bought rather than earned in game, and counts the purchase.
class AddBoughtGoldService : public LocalTransactionService
{
public:
    bool AddBoughtGold(int goldAmount);
    bool OnTaskProcess();

    int m_goldBought = 0;
};

class AddIAPPointsService : public LocalTransactionService
{
public:
    /// False, with nothing changed, when the points would pass the largest count.
    bool AddIAPPoints(int iapPointsValue);
    bool OnTaskProcess();

    int m_premiumAmount = 0;
};

class SetIAPPointsService : public LocalTransactionService
{
public:
    bool SetIAPPoints(int iapPointsValue);
};

/// Marks that the player has bought a super draft, which ends the forced first gold card.
class BoughtSuperDraftService : public LocalTransactionService
{
public:
    bool BoughtSuperDraft(Action callback = {});
    bool OnTaskProcess();

    Action m_callback;
};

/// Marks the first in-app purchase, which ends the new-user offers.
class FirstPurchaseService : public LocalTransactionService
{
public:
    bool FirstIapPurchase();
    bool OnTaskProcess();
};

/// Raises the fame level by one and shows the level-up popup.
class FameLevelUpService : public LocalTransactionService
{
public:
    static constexpr std::string_view POPUP = "FameLevelupPopup";
    /// Not the event of `SetFameLevelService`; a listener for every fame change takes both.
    static inline engine::Event<> FameLevelModified;
    /// Without the popup when the level is granted before the screen that shows it opens.
    bool FameLevelUp(bool openPopup = true);
    bool ProccessRequest();

private:
    bool m_openPopup = true;
};

class SetFameLevelService : public LocalTransactionService
{
public:
    static inline engine::Event<> FameLevelModified;
    /// The fame points start from 0 at the new level.
    bool SetFameLevel(int fameLevel);
};
