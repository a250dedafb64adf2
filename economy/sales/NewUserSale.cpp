/*
 * Runs a timed sale from a saved record: AttemptLaunch decides whether the sale starts or its
 * screen comes back, saves the outcome and hands over to LaunchSale. Initialise must have filled
 * the product list before SaleIndexToProduct can find anything for the screen to sell. While the
 * screen is subscribed, a purchase event leads to CloseSale, which returns to the office menu or
 * takes the delayed route to the campaign.
 */
#include "economy/sales/NewUserSale.h"

#include "app/navigation/UITransitionManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/sales/SalePurchase.h"
#include "economy/store/StoreManager.h"
#include "rules/inbox/InboxManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/sales/NewUserSaleSave.h"

namespace {

UITransitionManager* Navigation() { return FindSingleton<UITransitionManager>(); }

}  // namespace

// Fetches the record on first use and keeps it, so one set beforehand wins; null while there is
// neither a record nor a save manager.
NewUserSaleSave* NewUserSale::Record()
{
    if (!m_newUserSaleSave)
        if (SaveManager* saves = FindSingleton<SaveManager>())
            m_newUserSaleSave = saves->GetSaveRecord<NewUserSaleSave>();
    // Every change goes through here, so a hand-out counts as one.
    if (m_newUserSaleSave)
        m_newUserSaleSave->MarkChanged();
    return m_newUserSaleSave.get();
}

void NewUserSale::Initialise()
{
    m_saleProducts.clear();
    if (StoreManager* store = FindSingleton<StoreManager>())
        store->GetProductsByCategory(m_saleProducts, DWKConstants::FLASH_SALE);
}

bool NewUserSale::AttemptLaunch(const std::string& nextScene, bool /*doInAnim*/)
{
    NewUserSaleSave* record = Record();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!record || !user)
        return false;
    const int nextMatch = user->GetSinglePlayerNextMatchIndex();
    // The starting attempt leaves Show at 0 because Init is still false here; the next one makes
    // it 1, so the eighth later attempt sees 8.
    if (record->Init)
        ++record->Show;
    InboxManager* inbox = FindSingleton<InboxManager>();
    // Decided before a message may be added below.
    const bool messageExists = inbox && inbox->GetMessageTypeExistsCount(InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE) != 0;
    bool started = false;
    if (nextMatch >= s_launchMatch && !record->Init) {
        record->Init = true;
        // With server time 1,000,000 the sale ends at 1,604,800, and the inbox message gets the
        // same end time.
        record->Time = PlayerStateServices::ServerTime() + SALE_SECONDS;
        if (!messageExists && inbox)
            inbox->DebugAddItem(1, "[ID_NEW_USER_SALE_TITLE]", "[ID_NEW_USER_SALE_BODY]", "", "", "", "",
                                InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "", record->Time, "",
                                InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE);
        started = true;
    }
    // Saved even when nothing opens, because the attempt may have raised the count.
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    if (started || (messageExists && (record->Show == 8 || record->Show == 16))) {
        LaunchSale(nextScene, false);
        return true;
    }
    return false;
}

void NewUserSale::LaunchSale(const std::string& nextScene, bool /*doInAnim*/)
{
    m_nextScene = nextScene;
    if (UITransitionManager* navigation = Navigation())
        navigation->ChangeToScreen(SCENE_NAME, false, false);
}

std::shared_ptr<const ZunStoreProduct> NewUserSale::SaleIndexToProduct(int index) const
{
    // The index is matched against each product's flash_sale_id; it is not a position in the list.
    return SalePurchase::ProductOfBundle(m_saleProducts, index);
}

void NewUserSale::Buy(const ZunStoreProduct* product)
{
    // Checked before the product, so the error popup appears even when product is null.
    StoreManager* store = SalePurchase::ReadyToBuy(OFFLINE_KEY, STORE_DISABLED_KEY);
    if (store && product)
        store->BuyProduct(*product);
}

void NewUserSale::CloseSale()
{
    UITransitionManager* navigation = Navigation();
    if (navigation && navigation->PreviousScreen() == "OfficeMenu")
        navigation->ChangeToScreen("OfficeMenu", false, false);
    else
        ChangeToCampaignScreen();
}

void NewUserSale::ChangeToCampaignScreen()
{
    m_loading = CAMPAIGN_LOADING;
    if (UITransitionManager* navigation = Navigation())
        navigation->StartLoadingTest();
    StartCoroutine(OpenCampaign());
}

engine::Routine NewUserSale::OpenCampaign()
{
    co_yield engine::WaitForSeconds{CAMPAIGN_DELAY};
    // Looked up again after the wait, since the manager may have gone in the meantime.
    if (UITransitionManager* navigation = Navigation()) {
        navigation->ContinueToCampaign();
        navigation->AddSceneToHistory("SinglePlayerCampaign");
    }
}

void NewUserSale::SubscribePurchaseEvent()
{
    // Id 0 means not subscribed; the test keeps a repeated call from adding a second listener.
    if (m_purchaseListener == 0)
        m_purchaseListener = StoreManager::OnPurchaseEvent.Add(this, &NewUserSale::CloseSale);
}

void NewUserSale::UnsubscribePurchaseEvent()
{
    StoreManager::OnPurchaseEvent.Remove(m_purchaseListener);
    m_purchaseListener = 0;
}

std::int64_t NewUserSale::GetNewUserSaleTime() const
{
    // Reads the held record directly, because Record() would mark a change on each timer update.
    return m_newUserSaleSave ? m_newUserSaleSave->Time : 0;
}
