/*
 * Runs the rotating friend sale and guards the friend drafts. An inbox message enters through
 * NewSaleStart, which writes the sale into the save record and raises OnUpdateUI; SlotItem and
 * SecondsLeft then answer from that record. The two draft sequences reread the prices, check the
 * ways to pay and either show the friendship-point error or log the challenge and hand over to the
 * draft manager. Tables, save record and online checks come from members when set, otherwise from
 * the singletons.
 */
#include "economy/drafts/FriendStore.h"

#include <algorithm>

#include "app/content/DWKDataController.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/OrvaneManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "engine/Resources.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/tables/FriendSaleDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/drafts/FriendStoreSave.h"

namespace {

// When no asset is loaded under the name, a new variable is registered there, so later loads by
// that name share the same object instead of each making its own.
std::shared_ptr<StringVar> SharedErrorKey()
{
    const std::string name(UITransitionManager::ERROR_KEY_ASSET);
    std::shared_ptr<StringVar> key = engine::Resources::Load<StringVar>(name);
    if (!key) {
        key = std::make_shared<StringVar>(name);
        engine::Resources::Add(name, key);
    }
    return key;
}

void LogChallenge(int type, int numTimes)
{
    if (auto* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(type, 1, numTimes, false);
}

}  // namespace

// The record is fetched on first use and then kept. Callers may write to the result without
// marking it themselves, as NewSaleStart does, but must handle null when there is no save manager.
FriendStoreSave* FriendStore::Save()
{
    if (!m_friendStoreSave)
        if (const SaveManager* saves = FindSingleton<SaveManager>())
            m_friendStoreSave = saves->GetSaveRecord<FriendStoreSave>();
    // Every change goes through here, so a hand-out counts as one.
    if (m_friendStoreSave)
        m_friendStoreSave->MarkChanged();
    return m_friendStoreSave.get();
}

const FriendSaleDataResource* FriendStore::Sales() const
{
    if (m_sales)
        return m_sales;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetFriendSaleDataResource() : nullptr;
}

const FriendSaleItemDataResource* FriendStore::Items() const
{
    if (m_items)
        return m_items;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetFriendSaleItemDataResource() : nullptr;
}

int FriendStore::GetSaleIdForEpochTime(std::int32_t epochTime) const
{
    const FriendSaleDataResource* sales = Sales();
    // The lower bound of 1 keeps the modulo below from dividing by zero when the table is missing
    // or empty; the sale id is then 0.
    const int count = std::clamp(sales ? sales->GetNumFriendSales() : 0, 1, MAX_ROTATING_SALES);
    // With 4 sales, time 1,000,000 falls on day 11, and 11 mod 4 gives sale 3.
    return static_cast<int>((static_cast<std::int64_t>(epochTime) / SECONDS_PER_DAY) % count);
}

void FriendStore::NewSaleStart(const std::string& inGuid, std::int32_t inExpiryTime, std::int32_t saleToStart)
{
    FriendStoreSave* save = Save();
    // A repeated message stops here, so its sale keeps the claims already made. The comparison is
    // with the last started message.
    if (!save || save->SaleMessageGuid == inGuid)
        return;
    if (saleToStart < 0)
        saleToStart = GetSaleIdForEpochTime(inExpiryTime);
    const FriendSaleDataResource* sales = Sales();
    const FriendSaleDataResource::FriendSaleData* sale = sales ? sales->GetFriendSaleDataById(saleToStart) : nullptr;
    // An unknown sale leaves before anything is written. Its guid is not stored, so the same
    // message can still start the sale in a later call.
    if (!sale)
        return;
    save->SaleMessageGuid = inGuid;
    save->SaleId = saleToStart;
    save->ShowNewDeals = true;
    save->SaleExpiryTime = inExpiryTime;
    ValidSale = true;
    const std::size_t slots = sale->sale_item_ids.empty() ? FriendStoreSave::DEFAULT_CLAIMED_ENTRIES : sale->sale_item_ids.size();
    // Resets each slot to unclaimed, one entry per sale item, or the default number when the sale
    // lists none. This comes before OnUpdateUI so that listeners find the finished record.
    save->ClaimedList.assign(slots, 0);
    OnUpdateUI.Raise();
}

const FriendSaleItemDataResource::FriendSaleItemData* FriendStore::SlotItem(int index)
{
    const FriendStoreSave* save = Save();
    const FriendSaleDataResource* sales = Sales();
    const FriendSaleItemDataResource* items = Items();
    if (!save || !sales || !items || index < 0)
        return nullptr;
    const FriendSaleDataResource::FriendSaleData* sale = sales->GetFriendSaleDataById(save->SaleId);
    if (!sale || index >= static_cast<int>(sale->sale_item_ids.size()))
        return nullptr;
    return items->GetFriendSaleItemDataById(sale->sale_item_ids[static_cast<std::size_t>(index)]);
}

std::int64_t FriendStore::ServerTime() const
{
    const IServerClock* clock = PlayerStateServices::ServerClock();
    return clock ? clock->GetServerTime() : 0;
}

std::int64_t FriendStore::SecondsLeft()
{
    const FriendStoreSave* save = Save();
    // The result goes negative after the end: expiry 1,000 at server time 1,060 gives -60.
    return save ? save->SaleExpiryTime - ServerTime() : 0;
}

bool FriendStore::IsOnline() const
{
    if (m_onlineCheck)
        return m_onlineCheck();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return FindSingleton<Tarnby::Orvane::OrvaneManager>() && server && server->IsOnline();
}

bool FriendStore::IsAuthenticated() const
{
    if (m_authenticatedCheck)
        return m_authenticatedCheck();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return FindSingleton<Tarnby::Orvane::OrvaneManager>() && server && server->LoginAuthenticated();
}

bool FriendStore::FreeDraftAvailable(bool online) const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The draft is free from the very second the cooldown expires. Without a server clock the time
    // is 0, so a cooldown expiry above 0 still blocks it.
    return online && user && static_cast<std::int64_t>(user->GetDailyDraftCooldownExpiry()) <= ServerTime();
}

int FriendStore::FriendDraftBonus()
{
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    return perks ? perks->FriendDraftCostBonus : 0;
}

int FriendStore::CostAfterBonus(int price, int bonus) { return std::max(price - bonus, 0); }

void FriendStore::ShowFriendPointsError()
{
    if (!m_errorKey)
        m_errorKey = SharedErrorKey();
    // The variable is shared, so the key is set again on each call, before the popup opens.
    m_errorKey->SetValue(std::string(FRIEND_POINTS_KEY));
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(DraftManager::ERROR_POPUP);
}

// Without a draft manager the prices keep their last values, at first 40 and 180.
void FriendStore::ReadDraftCosts()
{
    if (DraftManager* drafts = FindSingleton<DraftManager>()) {
        drafts->GetSettingsValues();
        m_friendDraftCost = drafts->FriendDraftCost();
        m_friendDraftFiveCost = drafts->FriendDraftFiveCost();
    }
}

void FriendStore::DoDraftSequence()
{
    ReadDraftCosts();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    const bool free = FreeDraftAvailable(IsOnline());
    // The ways to pay are tried in order: free, token, points. The wallet is asked when the first
    // two fail; a price of 40 with a bonus of 5 then needs 35 points.
    if (!free && user->GetNumFriendDraftTokens() <= 0 &&
        !Wallet::CanAfford(user, "FRIENDSHIP_POINTS", CostAfterBonus(m_friendDraftCost, FriendDraftBonus()))) {
        ShowFriendPointsError();
        return;
    }
    LogChallenge(OPEN_X_VARIETY_PACKS, 1);
    if (free)
        LogChallenge(COLLECT_FREE_VARIETY_PACK_X_TIMES, 1);
    if (DraftManager* drafts = FindSingleton<DraftManager>())
        drafts->DraftFriend();
}

void FriendStore::DoDraftFiveSequence()
{
    ReadDraftCosts();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    // There is no free way here, and the bonus counts once per draft: 180 with a bonus of 5
    // becomes 180 - 25 = 155.
    if (user->GetNumFriendFiveDraftTokens() <= 0 &&
        !Wallet::CanAfford(user, "FRIENDSHIP_POINTS", CostAfterBonus(m_friendDraftFiveCost, 5 * FriendDraftBonus()))) {
        ShowFriendPointsError();
        return;
    }
    // Five packs are logged as one event with a count of 5.
    LogChallenge(OPEN_X_VARIETY_PACKS, 5);
    if (DraftManager* drafts = FindSingleton<DraftManager>())
        drafts->DraftFiveFriend();
}
