#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/store/StoreLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "storage/playerstate/UserStateTypes.h"

class LocaliseText;
class StoreManager;
class StringVar;
class UIAnimationComp;
class ZunStoreProduct;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui
namespace Tarnby::Advertising {
class RewardedVideoOffer;
}

/// The store popup's pack slots, then the subscription's two.
enum class StoreItemSlot
{
    SlotLimited = 0,
    SlotOne = 1,
    SlotTwo = 2,
    SlotThree = 3,
    SlotSubscription = 4,
    SlotResubscribe = 5,
    SlotTotal = 6,
};

/// The buy button of one pack slot or of the subscription.
class StoreButton : public engine::Behaviour
{
public:
    void SetProduct(std::shared_ptr<const ZunStoreProduct> product) { m_product = std::move(product); }
    const ZunStoreProduct* GetProduct() const { return m_product.get(); }

    /// Offline: "ErrorPopup" with the text its shared variable holds. Otherwise buys the product.
    void OnButtonPressed();

    std::shared_ptr<const ZunStoreProduct> m_product;
};

/// The thank-you popups that follow a purchase.
class StoreThanksPopup : public engine::Behaviour
{
public:
    /// Raised when the player closes a thank-you popup.
    static inline engine::Event<> OnThanksClosed;

    /// Closes the popup, then raises OnThanksClosed.
    void PopupClosed();
};

/// The premium-currency shop "StorePopupVip": four pack slots whose products and prices follow the
/// player's sale, the subscription offer, a rewarded video, the offerwall, the terms and privacy
/// links and the sale countdown. Built once when it starts and again by refreshStore; it does not
/// watch the sale's expiry or the prices while open. Main thread only.
class StorePopup : public engine::Behaviour, public IStorePopup
{
public:
    static constexpr std::string_view SCENE_NAME = "StorePopupVip";
    static constexpr std::string_view ENERGY_UPSELL_SCENE = "EnergyUpsellPopup";
    static constexpr std::string_view OFFLINE_KEY = "PURCHASE_OFFLINE";
    static constexpr std::string_view DISCLAIMER_KEY = "SUBSCRIPTION_CANCEL";
    static constexpr std::string_view VIP_POINTS_KEY = "GAIN_VIP_POINTS_TEMPLATE";
    static constexpr std::string_view EXTRA_KEY = "ENERGY_UPSELL_EXTRA";
    static constexpr std::string_view OFF_KEY = "STORE_OFF";
    static constexpr std::string_view SALE_END_KEY = "txt_eventend";
    static constexpr std::string_view ANIM_STANDARD = "store_popup_standard";
    static constexpr std::string_view ANIM_TOKEN_SALE = "store_popup_tokensale";
    static constexpr std::string_view ANIM_SPECIAL_OFFER = "store_popup_specialoffer";
    static constexpr std::string_view TERMS_PATH = "/dwk/terms";
    static constexpr std::string_view PRIVACY_PATH = "/dwk/privacy";
    static constexpr std::string_view STICKER_NAME = "store_sticker";
    static constexpr float DIMMED_ALPHA = 0.5f;
    static constexpr int SLOT_COUNT = static_cast<int>(StoreItemSlot::SlotTotal);
    static constexpr int TEXT_NODES = 8;

    /// The eight text nodes of one pack slot.
    struct SaleTextContainer
    {
        std::vector<engine::Ref<engine::ui::Text>> TextUI;
    };

    using Product = std::shared_ptr<const ZunStoreProduct>;
    /// By slot, then by sale type.
    using ProductGrid = std::array<std::array<Product, SLOT_COUNT>, SLOT_COUNT>;

    // IStorePopup
    void refreshStore() override;

    void OnEnterStore();
    void UpdateStoreUI();
    void UpdatePriceNodes();
    void UpdateSaleClock();
    void GAEnterStorePopup();
    void TabPressed(int pressedId);
    void EnableVideoButton();
    void GAWatchVideoAd();
    void GAShowOfferwall();
    void OnOfferwallRewardReceived(int credits, int totalCredits);
    void OnOfferwallClosed();
    void TermsAndConditions();
    void Policy();
    void CheckIfGoingBackToEnergyPopup();
    void CreateEffect();
    void SetSaleType(SaleType type) { m_saleType = type; }

    SaleType GetSaleType() const { return m_saleType; }
    const ProductGrid& GetProductItems() const { return m_productItems; }
    /// Whether the creation found every list it needs and filled the grid.
    bool IsFilled() const { return m_filled; }

    /// The sale's percentages: (regular − sale) ÷ regular and (sale − regular) ÷ regular, × 100 in
    /// single precision, truncated; 0 where the base is missing or the quotient is not finite.
    static int OffPercent(float currencyValue, float regularCurrencyValue);
    static int ExtraPercent(int premium, int regularPremium);
    /// A text node's sticker: its parent when named "store_sticker", else its grandparent.
    static engine::SceneObject* StickerOf(engine::SceneObject& node);

    engine::Ref<UIAnimationComp> storeVipAnim;
    std::vector<SaleTextContainer> m_SaleText;
    std::vector<engine::Ref<StoreButton>> m_storeButton;
    engine::Ref<StoreButton> m_SubsstoreButton;
    engine::Ref<engine::ui::Text> m_subscriptionText;
    engine::Ref<engine::SceneObject> m_firstTimeOfferNode;
    engine::Ref<LocaliseText> m_firstTimeOfferTimeLocalise;
    engine::Ref<engine::SceneObject> m_priceNormal, m_priceSale;
    engine::Ref<engine::ui::Text> m_numFriendpoints;
    engine::Ref<engine::ui::CanvasGroup> m_rewardedVideo, m_hotDealsBtn;
    engine::Ref<engine::SceneObject> m_effectCoins;
    engine::Ref<LocaliseText> m_textDisclaimer, m_textDisclaimer2;
    std::vector<engine::Ref<engine::SceneObject>> m_TabsOff, m_TabsOn;
    std::shared_ptr<StringVar> m_errorKey;
    int m_firstTimeSaleLengthHours = 48;
    /// Plays the video with the game silenced and pays its reward; the sound comes back whether
    /// or not it paid.
    engine::Ref<Tarnby::Advertising::RewardedVideoOffer> m_videoOffer;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Create();
    void HandleVipPopupFlag();
    void StopOfferwallListening();
    std::string PriceText(const ZunStoreProduct& product) const;

    ProductGrid m_productItems{};
    SaleType m_saleType = SaleType::SALE_NONE;
    engine::Ref<StoreManager> m_storeManager;
    bool m_filled = false;
    engine::ListenerId m_purchaseListener = 0;
    engine::ListenerId m_videoReadyListener = 0;
    engine::ListenerId m_offerwallCreditListener = 0;
    engine::ListenerId m_offerwallClosedListener = 0;
};
