#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "core/game/DWKConstants.h"
#include "economy/store/StoreProduct.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "platform/purchasing/NativePurchasing.h"

class FlashSaleDataResource;
class GrantedPurchasesSave;
class ReceiptValidator;
class StringVar;

/// The store: the product catalogue read from the core data bundle, and the real-money purchase
/// path through the purchasing service, from the buy button to the grant, its events and popups.
///
/// One component found through the singleton registry; main thread only. Products handed out by
/// GetProductsByCategory stay valid after a later read replaces the list. A confirmed purchase is
/// granted by the product it confirms, once per transaction (the granted ids are kept in a save
/// record of their own), and answered complete only after the grant is saved.
class StoreManager : public engine::Behaviour, public IPurchasingListener, public IContentStore
{
public:
    enum class StoreCatalogueState
    {
        Uninitialised = 0,
        FinishedUpdateFromDisk = 1,
        FinishedUpdateFromBrumeServer = 2,
        FinishedUpdateFromAppleStore = 3,
        ErrorUpdatingStoreInfo = 4,
    };

    static constexpr std::string_view CATALOGUE_ASSET = "product_catalogue_android";
    static constexpr std::string_view CATEGORY_SUBSCRIPTION = "SUBSCRIPTION";
    static constexpr std::string_view CATEGORY_FIRST_TIME = DWKConstants::STORE_CATEGORIES[3];
    static constexpr std::string_view CATEGORY_FLASH_SALE = DWKConstants::FLASH_SALE;
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view RESTORE_POPUP = "RestorePopUp";
    static constexpr std::string_view VIP_LEVEL_POPUP = "VipNextLevelUnlockedPopup";
    static constexpr std::string_view SUBSCRIPTION_THANKS_POPUP = "StoreThanksPopupSubscription";
    static constexpr std::string_view CONFIRMATION_POPUP = "PurchaseConfirmationPopup";
    static constexpr std::string_view PROCESSING_KEY = "PROCESSING_TRANSACTION";
    static constexpr std::string_view RESTORE_FAIL_KEY = "SETTINGS_RESTORE_FAIL";
    static constexpr std::string_view PURCHASE_SOUND = "event:/master/sfx/ui/store/iap_purchase";
    static constexpr int NEW_USER_SALE_BUNDLE = 3;
    static constexpr int TOUR_SALE_BUNDLE = 4;

    using FirstTimeOfferBought = std::function<void(bool)>;

    /// After every granted purchase.
    static inline engine::Event<> OnPurchaseEvent;
    static inline engine::Event<> OnSubscriptionPurchased;
    /// After a purchase that added VIP points.
    static inline engine::Event<> OnIAPointsChange;
    /// Always with true.
    static inline engine::Event<bool> m_onFirstTimeOfferBought;
    /// The processing popup may show its close button: the purchase failed or cannot start.
    static inline engine::Event<> ShowCloseButton;
    /// Never raised: restore is not offered on this platform.
    static inline engine::Event<> RestoreFinished;

    StoreManager();
    ~StoreManager() override;

    // Set-up; tests give their own.
    /// The installed platform service unless set.
    void SetPurchasingService(std::shared_ptr<IPurchasingService> service);
    /// The data controller's flash-sale table unless set.
    void SetFlashSaleTable(const FlashSaleDataResource* table)
    {
        m_flashSaleTable = table;
        m_flashSaleTableSet = true;
    }
    /// The catalogue text; the core data bundle's asset unless set. None: no catalogue.
    void SetCatalogueSource(std::function<std::optional<std::string>()> source) { m_catalogueSource = std::move(source); }
    void SetErrorKey(std::shared_ptr<StringVar> errorKey) { m_errorKey = std::move(errorKey); }
    /// The purchases granted on this device; the stored record unless set.
    void SetGrantedPurchases(std::shared_ptr<GrantedPurchasesSave> granted);

    // The catalogue.
    /// Replaces the list with the catalogue's products in one step. A product that does not read
    /// is logged and left out. Without a catalogue, or when it is no object with "products",
    /// list and state stay as they were.
    void UpdateProductCatalogueFromServer();
    /// The catalogue, then the purchasing service.
    void initCatalog() override;
    /// The catalogue read again, every product's new mark cleared.
    void EnterStore();
    /// Appends the listed products of the category in catalogue order; reads the catalogue first
    /// while none was read.
    void GetProductsByCategory(std::vector<std::shared_ptr<ZunStoreProduct>>& list, std::string_view category);
    /// A fresh copy of the first product with that external id, read from its catalogue object.
    std::unique_ptr<ZunStoreProduct> GetProduct(std::string_view externalId) const;
    StoreCatalogueState GetCatalogueState() const { return m_catalogueState; }
    const std::vector<std::shared_ptr<ZunStoreProduct>>& GetStoreProducts() const { return m_storeProducts; }

    // Purchases.
    /// Registers the catalogue with the service and starts it; nothing once initialised.
    void InitializePurchasing();
    bool IsInitialized() const { return m_storeController != nullptr; }
    IPurchasingService* GetStoreController() const { return m_storeController.get(); }
    /// The service's price text of the product; none before initialisation or for an unknown id.
    std::optional<std::string> GetItemPrice(std::string_view externalId) const;
    /// Opens the processing popup and selects the product; the purchase goes on when the popup's
    /// intro has finished.
    void BuyProduct(const StoreProduct& product);
    void ContinuePurchaseProcess();
    void RestorePurchases();
    /// Grants a product from a fresh copy of its catalogue object.
    void OnProductPurchased(const StoreProduct& product);

    // IPurchasingListener
    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const PurchasableProduct& purchase) override;
    void OnPurchaseFailed(const PurchasableProduct& product, PurchaseFailureReason reason) override;
    void OnDeferred(const PurchasableProduct& product) override;

    const StoreProduct* GetSelectedProduct() const { return m_selectedProduct.get(); }
    const std::optional<PurchasableProduct>& GetPurchasedProduct() const { return m_purchasedProduct; }

    /// Month length handed to the subscription.
    int DaysInThisMonth = 30;
    int SecondsInMonth() const { return DaysInThisMonth * 86'400; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IPurchasingService* Service();
    // Puts the store back on the Update pass whenever the service queues an answer.
    void WatchService();
    std::optional<std::string> ReadCatalogueText() const;
    void RaiseShowCloseButton();
    void GrantFlashSaleBundle(const ZunStoreProduct& product);
    void ShowPurchasePopup(bool vipLevelChanged, bool subscription);
    void CloseProcessingPopup();
    void Save();

    StoreCatalogueState m_catalogueState = StoreCatalogueState::Uninitialised;
    std::vector<std::shared_ptr<ZunStoreProduct>> m_storeProducts;
    std::unique_ptr<StoreProduct> m_selectedProduct;
    std::optional<PurchasableProduct> m_purchasedProduct;
    std::shared_ptr<IPurchasingService> m_service;
    std::shared_ptr<IPurchasingService> m_storeController;
    std::shared_ptr<StringVar> m_errorKey;
    std::shared_ptr<GrantedPurchasesSave> m_granted;
    std::unique_ptr<ReceiptValidator> m_validator;
    const FlashSaleDataResource* m_flashSaleTable = nullptr;
    bool m_flashSaleTableSet = false;
    std::function<std::optional<std::string>()> m_catalogueSource;
    engine::ListenerId m_introFinished{};
};
