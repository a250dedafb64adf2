/*
 * Reads the store catalogue, starts the purchasing service with it, and takes a purchase from
 * selection to grant and save. The catalogue has to be read before purchasing is initialised,
 * because the service is given the products in the list at that moment. BuyProduct stores the
 * selection and opens a popup; the start animation's finished event then runs
 * ContinuePurchaseProcess, which asks the service. Answers come back while Update polls, and
 * ProcessPurchase checks the receipt before anything is granted. What is granted follows from the
 * confirmed product id, not from the selection.
 */
#include "economy/store/StoreManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/audio/AudioManager.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "core/game/SharedVariables.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/store/GrantedPurchasesSave.h"
#include "economy/store/ReceiptValidator.h"
#include "economy/store/StoreLinks.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "rules/inbox/InboxManager.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Without a perks table every level is 0, so the levels before and after a purchase compare equal
// and no level popup is chosen.
int VipLevel(int points)
{
    const VIPPerksDataResource* perks = CardModelServices::Current().m_vipPerksDataResource;
    return perks ? perks->GetVIPLevelForPoints(points) : 0;
}

// (id, count) in order of first occurrence.
std::vector<std::pair<int, int>> CountInOrder(const std::vector<int>& ids)
{
    // For {12, 5, 12} the result is (12, 2), (5, 1). The search is linear to keep the order, which
    // suits the short lists of a bundle.
    std::vector<std::pair<int, int>> pairs;
    for (int id : ids) {
        const auto found = std::find_if(pairs.begin(), pairs.end(), [id](const auto& pair) { return pair.first == id; });
        if (found != pairs.end())
            ++found->second;
        else
            pairs.emplace_back(id, 1);
    }
    return pairs;
}

}  // namespace

StoreManager::StoreManager() = default;
StoreManager::~StoreManager() = default;

void StoreManager::Awake()
{
    // The shared variable the popups read, registered when this is first to ask for it.
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
    // A record set before Awake is kept; otherwise the stored one is loaded here, before any
    // purchase can be validated against it.
    if (!m_granted) {
        auto granted = std::make_shared<GrantedPurchasesSave>();
        granted->Load();
        SetGrantedPurchases(std::move(granted));
    }
}

// The validator shares this record, so an id added by ProcessPurchase is seen by the next check.
// It is built anew with each record, since it would otherwise go on consulting the previous one.
void StoreManager::SetGrantedPurchases(std::shared_ptr<GrantedPurchasesSave> granted)
{
    m_granted = std::move(granted);
    m_validator = std::make_unique<ReceiptValidator>(m_granted, SandboxReceipts());
}

void StoreManager::Start()
{
    // The id returned is kept so that OnDestroy can take the handler off again; the event is not
    // owned by this component and the handler captures this.
    m_introFinished = ErrorTextSetupManager::StartAnimationFinished().Add([this] { ContinuePurchaseProcess(); }, this);
}

void StoreManager::Update()
{
    // Service() creates the native service when there is none, so it is called here only once
    // purchasing is already in use.
    if (m_service || m_storeController)
        Service()->Poll();
    // Off the Update pass while no answer waits: the service's next answer puts it back.
    SetNeedsUpdate(m_service && m_service->HasQueuedAnswers());
}

// The service is shared and can outlive this component. Its listener and its callback both point
// back here, so they are cleared, or a later answer would call into a destroyed object.
void StoreManager::OnDestroy()
{
    ErrorTextSetupManager::StartAnimationFinished().Remove(m_introFinished);
    if (m_service) {
        m_service->SetListener(nullptr);
        m_service->SetAnswerQueued(nullptr);
    }
}

// The callback is taken off the old service first, so that one can no longer wake this component.
// Passing null leaves the choice to Service(), which then fetches the native service on the next
// request.
void StoreManager::SetPurchasingService(std::shared_ptr<IPurchasingService> service)
{
    if (m_service)
        m_service->SetAnswerQueued(nullptr);
    m_service = std::move(service);
    WatchService();
}

// Update is also switched on at once, because answers queued before the callback was attached
// would otherwise wait until another one arrived.
void StoreManager::WatchService()
{
    if (m_service)
        m_service->SetAnswerQueued([this] { SetNeedsUpdate(true); });
    SetNeedsUpdate(true);
}

// Fetches the native service on first use, unless one has been set, and attaches the wake-up
// callback in the same step.
IPurchasingService* StoreManager::Service()
{
    if (!m_service) {
        m_service = NativePurchasing::Service();
        WatchService();
    }
    return m_service.get();
}

// ---- Catalogue ----

std::optional<std::string> StoreManager::ReadCatalogueText() const
{
    // A source that has been set decides alone: if it returns nothing, the asset bundle is not
    // tried.
    if (m_catalogueSource)
        return m_catalogueSource();
    DWKDataController* controller = FindSingleton<DWKDataController>();
    DWKAssetBundleManager* bundles = controller ? controller->GetDWKAssetBundleManager() : nullptr;
    const std::shared_ptr<engine::TextAsset> asset = bundles ? bundles->GetDataTextAsset(CATALOGUE_ASSET) : nullptr;
    if (!asset)
        return std::nullopt;
    return std::string(asset->Text());
}

// Each early return leaves the list and the state as they were. After a failed first read the
// state is therefore still Uninitialised, and GetProductsByCategory will try again; after a later
// failure the old products stay on offer.
void StoreManager::UpdateProductCatalogueFromServer()
{
    const std::optional<std::string> text = ReadCatalogueText();
    if (!text)
        return;
    JsonValue document;
    try {
        document = JSON::Deserialise(*text);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("[StoreManager] the product catalogue is not JSON: ") + error.what());
        return;
    }
    const JsonValue* products = document.IsDictionary() ? document.AsDictionary().Find("products") : nullptr;
    if (!products)
        return;
    if (!products->IsList()) {
        engine::Console::Error("[StoreManager] the product catalogue's \"products\" is no list");
        return;
    }
    // Read whole before it replaces the list, so a reader never sees half a catalogue.
    std::vector<std::shared_ptr<ZunStoreProduct>> read;
    // Counts skipped products too, so the number in the log is the zero-based position in the
    // catalogue.
    int index = 0;
    for (const JsonValue& element : products->AsList()) {
        auto product = std::make_shared<ZunStoreProduct>();
        try {
            product->InternalReadFrom(element);
            read.push_back(std::move(product));
        } catch (const std::exception& error) {
            engine::Console::Error("[StoreManager] catalogue product " + std::to_string(index) + " skipped: " + error.what());
        }
        ++index;
    }
    // Products handed out earlier stay alive through their shared pointers, but they no longer
    // belong to the list, so changes to them do not show there.
    m_storeProducts = std::move(read);
    m_catalogueState = StoreCatalogueState::FinishedUpdateFromBrumeServer;
}

// The read comes first, since InitializePurchasing builds its definitions from the list.
void StoreManager::initCatalog()
{
    UpdateProductCatalogueFromServer();
    InitializePurchasing();
}

void StoreManager::EnterStore()
{
    UpdateProductCatalogueFromServer();
    // Has to follow the read: that builds new products, which take their is_new mark from the text
    // again.
    for (const auto& product : m_storeProducts)
        product->SetIsNew(false);
    m_catalogueState = StoreCatalogueState::FinishedUpdateFromBrumeServer;
}

// Appends to the list without clearing it, so a caller that reuses a vector must empty it first.
// The products are the manager's own, shared, and a change made through them is seen by everyone,
// unlike with GetProduct.
void StoreManager::GetProductsByCategory(std::vector<std::shared_ptr<ZunStoreProduct>>& list, std::string_view category)
{
    if (m_catalogueState == StoreCatalogueState::Uninitialised) {
        UpdateProductCatalogueFromServer();
        if (m_catalogueState == StoreCatalogueState::Uninitialised)
            return;
    }
    for (const auto& product : m_storeProducts)
        if (product->category == category)
            list.push_back(product);
}

// Reads a new product from the stored source node, so the copy has the catalogue's values and none
// of the changes made in memory since, such as a cleared new mark. With a repeated external id the
// first product wins; null means that the id is not in the list.
std::unique_ptr<ZunStoreProduct> StoreManager::GetProduct(std::string_view externalId) const
{
    for (const auto& product : m_storeProducts) {
        if (product->GetExternalProductID() != externalId)
            continue;
        auto copy = std::make_unique<ZunStoreProduct>();
        copy->InternalReadFrom(product->SourceNode);
        return copy;
    }
    return nullptr;
}

// ---- Purchasing ----

void StoreManager::InitializePurchasing()
{
    // A repeated call does nothing once purchasing is initialised, so products from a later
    // catalogue read are not passed on to the service.
    if (IsInitialized())
        return;
    std::vector<PurchaseProductDefinition> definitions;
    for (const auto& product : m_storeProducts) {
        PurchaseProductType type = product->m_isConsumable ? PurchaseProductType::Consumable : PurchaseProductType::NonConsumable;
        // The category overrides the consumable flag: a subscription stays one whatever its
        // is_consumable says.
        if (product->category == CATEGORY_SUBSCRIPTION)
            type = PurchaseProductType::Subscription;
        definitions.push_back({product->GetExternalProductID(), type, product->GetLocalisedPriceString(),
                               static_cast<double>(product->GetCurrencyValue()), product->GetCurrencyCode()});
    }
    Service()->Initialize(definitions, this);
}

// Price lookups and purchases go through m_storeController, so they become possible only with this
// answer. It is the same object as m_service.
void StoreManager::OnInitialized() { m_storeController = m_service; }

void StoreManager::OnInitializeFailed(InitializationFailureReason reason, const std::string& message)
{
    engine::Console::Error("[StoreManager] err. OnInitializeFailed: message: [" + message + " error:[" + std::string(ToString(reason)));
}

// The price is the one the service reports, not the catalogue's. Before initialisation and for an
// id the service does not know there is none, so callers need a fallback.
std::optional<std::string> StoreManager::GetItemPrice(std::string_view externalId) const
{
    if (!IsInitialized())
        return std::nullopt;
    const PurchasableProduct* product = m_storeController->WithID(externalId);
    if (!product)
        return std::nullopt;
    return product->m_localizedPriceString;
}

// Does not contact the service; the purchase is initiated by ContinuePurchaseProcess. The text key
// is set before the popup opens, so the popup finds the processing text rather than a message left
// from earlier.
void StoreManager::BuyProduct(const StoreProduct& product)
{
    m_errorKey->SetValue(std::string(PROCESSING_KEY));
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(ERROR_POPUP);
    auto selected = std::make_unique<ZunStoreProduct>();
    // The selection is a copy, so the caller's product need not outlive the call. A plain
    // StoreProduct fills only the base part and leaves the other fields at their defaults.
    if (const auto* zun = dynamic_cast<const ZunStoreProduct*>(&product))
        *selected = *zun;
    else
        static_cast<StoreProduct&>(*selected) = product;
    m_selectedProduct = std::move(selected);
}

void StoreManager::ContinuePurchaseProcess()
{
    if (!IsInitialized()) {
        engine::Console::Error("Store ios error: store manager not initilized");
        // Nothing will answer, so the player must be able to close the processing popup.
        RaiseShowCloseButton();
        return;
    }
    // No selection, an id unknown to the service and a product not on sale all end the same way:
    // logged, and the popup can be closed.
    const PurchasableProduct* product = m_selectedProduct ? m_storeController->WithID(m_selectedProduct->m_externalProductId) : nullptr;
    if (!product || !product->m_availableToPurchase) {
        engine::Console::Error("Store ios error: product not available to purchase");
        RaiseShowCloseButton();
        return;
    }
    // The outcome arrives later through the listener, as ProcessPurchase, OnPurchaseFailed or
    // OnDeferred.
    m_storeController->InitiatePurchase(product->m_id);
}

// Every path answers Complete, whether the purchase was granted, rejected or of an unknown
// product; the difference shows only in the log and in what was granted.
PurchaseProcessingResult StoreManager::ProcessPurchase(const PurchasableProduct& purchase)
{
    // Granted by what the service confirms: a redelivered purchase may have no selection in this
    // run, or another one.
    std::unique_ptr<ZunStoreProduct> product = GetProduct(purchase.m_id);
    if (!product) {
        engine::Console::Error("[StoreManager] a confirmed purchase of an unknown product is not granted: " + purchase.m_id);
        return PurchaseProcessingResult::Complete;
    }
    // A missing validator counts as an unreadable receipt, so nothing is granted without a check.
    const ReceiptCheck check = m_validator ? m_validator->Validate(purchase) : ReceiptCheck::Unreadable;
    if (check != ReceiptCheck::Valid) {
        engine::Console::Error("[StoreManager] purchase " + purchase.m_transactionId + " of " + purchase.m_id +
                               " rejected: receipt " + std::string(ToString(check)));
        // The close button is raised only when the rejected purchase is the one selected. A
        // redelivery of some other product must not touch a popup that is waiting for its own
        // answer.
        if (m_selectedProduct && m_selectedProduct->m_externalProductId == purchase.m_id)
            RaiseShowCloseButton();
        return PurchaseProcessingResult::Complete;
    }
    m_purchasedProduct = purchase;
    // Reporting has its own try block, so an exception from analytics is logged and the player
    // still gets the purchase.
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>()) {
        try {
            DWKAnalytics::PurchasedProductInfo info{purchase.m_receipt,          purchase.m_transactionId, purchase.m_id,
                                                    purchase.m_localizedPrice,   purchase.m_localizedPriceString,
                                                    purchase.m_isoCurrencyCode};
            analytics->RealPurchaseSuccess({product->GetExternalProductID(), product->category}, info, true, true);
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("Error sending pusrchase Analytics: ") + error.what());
        }
    }
    // The grant and its transaction id reach the journal as one batch: a purchase delivered again
    // after a kill finds its id exactly when it finds the grant.
    SaveManager::SaveScope saveScope;
    // Recorded before the grant runs. The validator reads this same record, so another delivery of
    // the transaction is turned away as already granted.
    m_granted->Add(purchase.m_transactionId);
    m_granted->Store();
    OnProductPurchased(*product);
    return PurchaseProcessingResult::Complete;
}

void StoreManager::OnPurchaseFailed(const PurchasableProduct& /*product*/, PurchaseFailureReason reason)
{
    engine::Console::Error("Store ios error: purchased failed " + std::string(ToString(reason)));
    RaiseShowCloseButton();
}

void StoreManager::OnDeferred(const PurchasableProduct& /*product*/)
{
    // A deferred purchase is granted when the service confirms it; until then the popup may close.
    RaiseShowCloseButton();
}

// Reaches two receivers: whoever listens to the event, and the popup component itself if one is in
// the scene.
void StoreManager::RaiseShowCloseButton()
{
    ShowCloseButton.Raise();
    // The open processing popup shows its close button.
    if (auto* popup = engine::Object::FindObjectOfType<ErrorTextSetupManager>())
        popup->OnShowCloseButton();
}

void StoreManager::RestorePurchases()
{
    m_errorKey->SetValue(std::string(RESTORE_FAIL_KEY));
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(RESTORE_POPUP);
}

// ---- Granting ----

void StoreManager::OnProductPurchased(const StoreProduct& purchased)
{
    // The parameter is only the base type, so the full product with its category, sale id and
    // points is read again from its source node.
    ZunStoreProduct product;
    product.InternalReadFrom(purchased.SourceNode);
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (user)
        user->OnFirstIAPPurchase();

    if (product.category == CATEGORY_FIRST_TIME) {
        m_onFirstTimeOfferBought.Raise(true);
        if (IStorePopup* popup = FindSingleton<IStorePopup>())
            popup->refreshStore();
    }

    const bool subscription = product.category == CATEGORY_SUBSCRIPTION;
    const int premium = product.value_premium;
    // A subscription brings no VIP points even if its catalogue entry lists some. The level then
    // cannot change, so ShowPurchasePopup gets as far as the subscription's own popup.
    const int points = subscription ? 0 : product.iap_points_value;
    const int currentPoints = user ? user->GetNumVIPPoints() : 0;
    // Both levels are worked out before the points are added: with 90 held and 20 bought, the
    // levels at 90 and at 110 are compared. Reading the player's points after the grant would
    // count the 20 twice.
    const int levelBefore = VipLevel(currentPoints);
    const int levelAfter = VipLevel(currentPoints + points);
    if (premium > 0 || points > 0) {
        if (auto* task = FindGameService<ModifyPremiumCurrencyTask>())
            task->ModifyPremiumCurrency(premium, true, points);
        if (auto* bought = FindGameService<AddBoughtGoldService>())
            bought->AddBoughtGold(premium);
        if (points > 0) {
            if (auto* iapPoints = FindGameService<AddIAPPointsService>())
                iapPoints->AddIAPPoints(points);
            OnIAPointsChange.Raise();
        }
    }

    // A product without a sale id has -1, and bundle 0 is valid, hence the test for at least 0.
    // The category must match as well, so a sale id on an ordinary product grants no bundle.
    const bool salePurchase = product.flash_sale_id >= 0 && product.category == CATEGORY_FLASH_SALE;
    if (salePurchase)
        GrantFlashSaleBundle(product);

    if (subscription) {
        if (IStoreSubscription* manager = FindSingleton<IStoreSubscription>())
            manager->StartSubscription(0, 0, DaysInThisMonth);
        OnSubscriptionPurchased.Raise();
    }

    if (salePurchase && product.flash_sale_id == NEW_USER_SALE_BUNDLE) {
        if (InboxManager* inbox = FindSingleton<InboxManager>()) {
            // The new-user sale's inbox messages are gathered first and then marked as read one by
            // one, since the offer they announce has been bought.
            std::vector<std::string> guids;
            inbox->GetGUIDsOfType(InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE, guids);
            for (const std::string& guid : guids)
                inbox->SetMessageRead(guid, false);
        }
    } else if (salePurchase && product.flash_sale_id == TOUR_SALE_BUNDLE) {
        // TourSale changes to the screen it stored at launch. This happens before the purchase
        // popup is requested below, so the popup is asked for after the screen change.
        if (IStoreTourSale* sale = FindSingleton<IStoreTourSale>())
            sale->CloseSale();
    }

    CloseProcessingPopup();
    OnPurchaseEvent.Raise();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(PURCHASE_SOUND);
    ShowPurchasePopup(levelAfter != levelBefore, subscription);
    CloseProcessingPopup();
    // Comes after all the grants, so the saved state holds the whole purchase; the HUD is
    // refreshed last, from the final amounts.
    Save();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
}

void StoreManager::GrantFlashSaleBundle(const ZunStoreProduct& product)
{
    // A table that has been set is used even when it is null; otherwise the controller is asked at
    // each purchase.
    if (!m_flashSaleTableSet)
        if (DWKDataController* controller = FindSingleton<DWKDataController>())
            m_flashSaleTable = controller->GetFlashSaleDataResource();
    const FlashSaleDataResource::FlashSaleData* row = m_flashSaleTable ? m_flashSaleTable->GetFlashSaleData(product.flash_sale_id) : nullptr;
    // Only the bundle is lost when its row is missing. The product's own premium currency and
    // points were credited by OnProductPurchased before this call.
    if (!row) {
        engine::Console::Warning("[StoreManager] no flash sale row " + std::to_string(product.flash_sale_id) + " for " +
                                 product.GetExternalProductID());
        return;
    }
    // Negative ids in the row are dropped, so they never reach the card service.
    std::vector<int> cards;
    for (int id : row->card_data_ids)
        if (id >= 0)
            cards.push_back(id);
    const std::vector<std::pair<int, int>> items = CountInOrder(row->inventory_ids);
    // The purchase's save scope saves it with the rest of the bundle.
    (void)Wallet::Apply(PlayerStateServices::FindLiveUserState(),
                        WalletChange()
                            .By(DWKConstants::CASH_HANDLE, row->silver)
                            .By(DWKConstants::FP_HANDLE, row->friend_points)
                            .By(DWKConstants::ENERGY_HANDLE, row->energy),
                        "GrantFlashSaleBundle");
    if (auto* inventory = FindGameService<ModifyInventoryItemCountsService>())
        inventory->ModifyInventoryItemCounts(items, {}, {});
    if (auto* addCards = FindGameService<AddCardService>())
        addCards->AddCards(cards, CardAddedSource::SourceFlashSale);
    // This is the row's gold. The product's value_premium is a separate amount that
    // OnProductPurchased passes on itself, so a bundle that has both goes through both calls.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->ModifyPremiumCurrency(row->gold, true, 0, 0);
    // The row holds an increase, not a new limit: a player at 30 with a row value of 5 ends at 35.
    if (row->deck_limit > 0)
        if (auto* deck = FindGameService<SetMaxDeckSizeService>())
            if (UserState* user = PlayerStateServices::FindLiveUserState())
                deck->SetMaxDeckSize(user->GetMaxDeckSize() + row->deck_limit);
    // Sorted in a copy, because the row belongs to the table and is read-only here. Tokens {3, 1,
    // 3} become (1, 1), (3, 2), in ascending order of id.
    if (!row->draft_tokens.empty()) {
        std::vector<int> tokens = row->draft_tokens;
        std::sort(tokens.begin(), tokens.end());
        if (auto* draftTokens = FindGameService<ModifyDraftTokenCountsService>())
            draftTokens->ModifyDraftTokenCounts(CountInOrder(tokens));
    }
}

// Shows one popup at most, and a changed VIP level takes precedence over the other two.
void StoreManager::ShowPurchasePopup(bool vipLevelChanged, bool subscription)
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions)
        return;
    if (vipLevelChanged)
        transitions->ShowPopup(VIP_LEVEL_POPUP);
    else if (subscription) {
        // The thanks popup is not opened again while it is already on the stack.
        if (!transitions->PopupStackContains(SUBSCRIPTION_THANKS_POPUP))
            transitions->ShowPopup(SUBSCRIPTION_THANKS_POPUP);
    } else
        transitions->ShowPopup(CONFIRMATION_POPUP);
}

void StoreManager::CloseProcessingPopup()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->CloseErrorPopUp();
}

void StoreManager::Save()
{
    // Put into the key-value store before the save or the flush, so the granted ids are written
    // along with it. Without a save manager the store is flushed directly, and the ids still reach
    // the disk.
    m_granted->Store();
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    else
        Tarnby::Core::Storage::KeyValueStorage::Flush();
}
