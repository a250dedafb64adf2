/*
 * Applies changes to the player's inventory counts, currencies, draft tokens, IAP points, fame
 * level and purchase marks. Several entry points store their arguments in members and hand over to
 * a process method that reads them, so calling that method directly works on the last stored
 * values. Premium currency and draft tokens go through Wallet::Apply, while the others write to
 * the user state themselves. Currency, token, bought-gold, added-point and first-purchase changes
 * call Save; inventory, set-point, super-draft and fame changes do not.
 */
#include "services/transactions/CurrencyTransactions.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "services/DWKAnalytics.h"
#include "services/transactions/Wallet.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/playerstate/UserState.h"

namespace {

// Callers add in long long, so a sum beyond int is still exact when it gets here. The limit itself
// is allowed: 2147483647 gives false, 2147483648 gives true.
bool PassesLargestInt(long long sum) { return sum > std::numeric_limits<std::int32_t>::max(); }

}  // namespace

bool ModifyInventoryItemCountsService::ModifyInventoryItemCounts(const std::vector<std::pair<int, int>>& increments,
                                                                 const std::vector<int>& variableXpCardsRemoved,
                                                                 const std::vector<int>& variableXpCardsAddedValues)
{
    m_increments = increments;
    m_variableXpCardsRemoved = variableXpCardsRemoved;
    m_variableXpCardsAddedValues = variableXpCardsAddedValues;
    return ProccessRequest();
}

// Plays the pairs through on a scratch map without touching the user, so a refusal at a late pair
// costs nothing.
bool ModifyInventoryItemCountsService::Validate() const
{
    const UserState* user = User();
    if (!user)
        return false;
    // Pairs of one id add up, so the check runs on the summed change.
    std::map<int, long long> counts;
    for (const auto& [itemId, change] : m_increments) {
        if (itemId == -1)
            return false;
        // An id already in the map keeps its running count; only its first pair starts from the
        // held count.
        auto [it, added] = counts.try_emplace(itemId, user->GetNumInventoryItem(itemId));
        // The floor applies after each pair, not at the end: 3 held with changes -10 and +4 goes
        // to 0 and then to 4.
        it->second = std::max(0LL, it->second + change);
        if (PassesLargestInt(it->second))
            return false;
    }
    return true;
}

bool ModifyInventoryItemCountsService::ProccessRequest()
{
    // The check covers all pairs before the first write, because the loop below applies them one
    // at a time and does not undo any.
    if (!Validate())
        return false;
    UserState* user = User();
    for (const auto& [itemId, change] : m_increments)
        user->AddInventoryItem(itemId, change);
    // Highest position first, so an earlier removal does not move a later one.
    std::vector<int> removed = m_variableXpCardsRemoved;
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (const int position : removed)
        user->RemoveVariableXPCard(position);
    // Added after the removals, so the removed positions still refer to the list as it stood
    // before the call.
    for (const int value : m_variableXpCardsAddedValues)
        user->AddVariableXPCard(value);
    OnRequestComplete();
    return true;
}

void ModifyInventoryItemCountsService::OnRequestComplete()
{
    std::vector<int> itemIds;
    // Goes by the sign of the requested change, not by the resulting count. If no pair is
    // positive, the announcement still goes out with an empty list.
    for (const auto& [itemId, change] : m_increments)
        if (change > 0)
            itemIds.push_back(itemId);
    if (CardCollection* collection = Collection())
        collection->OnCardsAddedToDeckInvoke({}, itemIds, CardAddedSource::SourceUnknown);
    UpdateHud();
}

bool ModifyPremiumCurrencyTask::ModifyPremiumCurrency(int amount, bool fromIapPurchase, double realCurrency)
{
    m_premiumAmount = amount;
    m_fromIapPurchase = fromIapPurchase;
    m_purchaseRealCurrency = realCurrency;
    return OnTaskProcess();
}

bool ModifyPremiumCurrencyTask::OnTaskProcess()
{
    // The wallet decides whether the change fits. Any answer but NONE ends the task before the
    // HUD, the save and the cloud check.
    if (Wallet::Apply(User(), WalletChange().By("PREMIUM_CURRENCY", m_premiumAmount), "ModifyPremiumCurrency") !=
        EWalletRefusal::NONE)
        return false;
    UpdateHud();
    Save();
    engine::Console::Info("PreServer Save Store");
    // Only a gain can lead to the cloud check, and it comes after the save; spending ends with the
    // save.
    if (m_premiumAmount > 0 && Server())
        CheckCloudSync();
    return true;
}

bool ModifyDraftTokenCountsService::ModifyDraftTokenCounts(const std::vector<std::pair<int, int>>& increments)
{
    m_increments = increments;
    return ProccessRequest();
}

bool ModifyDraftTokenCountsService::ProccessRequest()
{
    // All or nothing: a pair that would pass the int range refuses the whole change.
    WalletChange tokens;
    // Gathering the pairs in one WalletChange lets the wallet judge repeated ids by their sum.
    for (const auto& [tokenId, change] : m_increments)
        tokens.Tokens(tokenId, change);
    if (Wallet::Apply(User(), tokens, "ModifyDraftTokenCounts") != EWalletRefusal::NONE)
        return false;
    Save();
    // Raised after the save, so listeners run once the new counts have been handed to it.
    DraftTokenAdded.Raise();
    return true;
}

bool AddBoughtGoldService::AddBoughtGold(int goldAmount)
{
    m_goldBought = goldAmount;
    return OnTaskProcess();
}

bool AddBoughtGoldService::OnTaskProcess()
{
    UserState* user = User();
    // Widened before adding, since the int sum itself could overflow: 2147483600 booked plus 100
    // bought is refused, and the purchase is not counted either.
    if (!user || PassesLargestInt(static_cast<long long>(user->GetStat("PREMIUM_CURRENCY_BOUGHT")) + m_goldBought))
        return false;
    user->AddStat("PREMIUM_CURRENCY_BOUGHT", m_goldBought);
    user->IncrementPurchases();
    Save();
    return true;
}

bool AddIAPPointsService::AddIAPPoints(int iapPointsValue)
{
    m_premiumAmount = iapPointsValue;
    return OnTaskProcess();
}

bool AddIAPPointsService::OnTaskProcess()
{
    UserState* user = User();
    if (!user)
        return false;
    if (PassesLargestInt(static_cast<long long>(user->GetStat("IAP_POINTS")) + m_premiumAmount))
        return false;
    user->AddStat("IAP_POINTS", m_premiumAmount);
    Save();
    return true;
}

bool SetIAPPointsService::SetIAPPoints(int iapPointsValue)
{
    UserState* user = User();
    if (user)
        user->SetIAPPoints(iapPointsValue);
    return user != nullptr;
}

bool BoughtSuperDraftService::BoughtSuperDraft(Action callback)
{
    m_callback = std::move(callback);
    return OnTaskProcess();
}

bool BoughtSuperDraftService::OnTaskProcess()
{
    UserState* user = User();
    if (user)
        user->OnBoughtSuperDraft();
    // Runs even when there is no user, so a caller waiting on the callback goes on; only the
    // return value tells the two cases apart.
    Invoke(m_callback);
    return user != nullptr;
}

bool FirstPurchaseService::FirstIapPurchase()
{
    return OnTaskProcess();
}

bool FirstPurchaseService::OnTaskProcess()
{
    UserState* user = User();
    if (!user)
        return false;
    user->OnFirstIAPPurchase();
    // The banners are optional and are told before the save; without them the purchase is still
    // marked and saved.
    if (auto* banners = FindManager<ITransactionBanners>())
        banners->OnFirstIAPPurchased();
    Save();
    return true;
}

bool FameLevelUpService::FameLevelUp(bool openPopup)
{
    m_openPopup = openPopup;
    const bool raised = ProccessRequest();
    // Back to the default, so a later direct call of ProccessRequest opens the popup again.
    m_openPopup = true;
    return raised;
}

bool FameLevelUpService::ProccessRequest()
{
    UserState* user = User();
    if (!user)
        return false;
    const int level = user->GetFameLevel();
    // At the largest int, level + 1 would overflow, so the level stays and nothing is announced.
    if (level == std::numeric_limits<std::int32_t>::max())
        return false;
    user->SetFameLevel(level + 1);
    // Comes after the level is set and before the popup, so listeners read the new level while the
    // popup is still closed.
    FameLevelModified.Raise();
    if (auto* analytics = FindManager<DWKAnalytics>())
        analytics->NUFFameAnalyticsStep(level + 1);
    if (auto* navigation = FindManager<ICloudSaveTransitions>(); navigation && m_openPopup)
        navigation->ShowPopup(POPUP);
    if (auto* achievements = FindManager<ITransactionAchievements>())
        achievements->ReportFameLevelScore(level + 1);
    return true;
}

bool SetFameLevelService::SetFameLevel(int fameLevel)
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetFameLevel(fameLevel);
    // Both values are written before the event, so a listener never sees the new level with the
    // old fame points.
    user->SetFame(0);
    FameLevelModified.Raise();
    UpdateHud();
    return true;
}
