#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class CardInstance;
class FlashSaleDataResource;
class UICardHolder;
class UILargeCard;
class SaleConfirmPromptSave;
class UIAnimationComp;
class ZunStoreProduct;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

/// The "FlashSale" screen: the card that started the sale large, the bundle's two first prizes as
/// inventory cards with their counts, its gold, the store's price and the VIP points of the
/// product on offer. Filled once when it starts.
class FlashSaleLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view LOOP_ANIM = "flash_sale_loop";

    void UpdateUI();
    void GAOnFlashSaleBuy();
    /// With confirmation on, asks first through "SalesConfirmPopup".
    void GAOnFlashSaleDismiss();
    /// The data controller's flash-sale table unless set.
    void SetFlashSaleTable(const FlashSaleDataResource* table)
    {
        m_table = table;
        m_tableSet = true;
    }

    /// Hidden until it shows the display card.
    engine::Ref<UILargeCard> m_cardLrg;
    engine::Ref<UICardHolder> m_prizeCardHolder01, m_prizeCardHolder02;
    engine::Ref<engine::ui::Text> m_prizeAmountText01, m_prizeAmountText02, m_goldText, m_priceText, m_numVIPpointsText;
    engine::Ref<UIAnimationComp> m_UiAnimComp;
    std::shared_ptr<CardInstance> m_displayCard;
    int m_saleIndex = 4;
    std::string m_currentProductId;
    /// The inventory ids of the two prizes shown, lowest first.
    std::vector<int> m_prizeIds;

protected:
    void Start() override;

private:
    const FlashSaleDataResource* m_table = nullptr;
    bool m_tableSet = false;
};

/// The "TourSale" screen: the tour bundle's packs, VIP points, deck limit and price.
class TourSaleLuaFunctions : public engine::Behaviour
{
public:
    static constexpr int TOUR_SALE_INDEX = 4;
    static constexpr std::string_view OFFLINE_KEY = "PURCHASE_OFFLINE";
    static constexpr std::string_view STORE_DISABLED_KEY = "STORE_IAP_DISABLED_ANDROID";

    void UpdateUI();
    std::shared_ptr<const ZunStoreProduct> SaleIndexToProduct(int index) const;
    void Buy();
    /// With confirmation on, asks first through "SalesConfirmPopup".
    void TRSCloseOnClick();
    /// The data controller's flash-sale table unless set.
    void SetFlashSaleTable(const FlashSaleDataResource* table)
    {
        m_table = table;
        m_tableSet = true;
    }

    int m_saleIndex = TOUR_SALE_INDEX;
    std::vector<std::shared_ptr<ZunStoreProduct>> m_saleProducts;
    std::shared_ptr<const ZunStoreProduct> m_storeProduct;
    engine::Ref<engine::ui::Text> m_packText, m_vipText, m_deckText, m_priceText;

protected:
    void Start() override;

private:
    const FlashSaleDataResource* m_table = nullptr;
    bool m_tableSet = false;
};

class NewUserSale;
class UITransitionManager;

/// The "NewUserSale" screen: the bundle's contents and price, and the sale's countdown, which runs
/// every frame from the screen's start. Closes the sale when a purchase completes or its
/// confirmation popup closes.
class NewUserSaleLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view LOOP_ANIM = "new_use_sale_loop";
    static constexpr std::string_view CONFIRMATION_POPUP = "PurchaseConfirmationPopup";

    void UpdateUI();
    void OnWindowEnter();
    void NUSBuyOnClick();
    void NUSCloseOnClick();
    void ClosePopup(const std::string& popupName);
    /// The data controller's flash-sale table unless set.
    void SetFlashSaleTable(const FlashSaleDataResource* table)
    {
        m_table = table;
        m_tableSet = true;
    }

    engine::Ref<engine::ui::Text> card_text, gold_text, silver_text, vip_text, deck_text, price_text, timer_text;
    engine::Ref<UIAnimationComp> m_UiAnimComp;
    bool m_updateTimer = false;
    std::int64_t m_expiryTime = 0;
    int m_saleIndex = 3;
    std::shared_ptr<const ZunStoreProduct> m_storeProduct;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NewUserSale* Sale();

    engine::Ref<NewUserSale> m_sale;
    engine::Ref<UITransitionManager> m_navigation;
    engine::ListenerId m_popupClosedListener = 0;
    const FlashSaleDataResource* m_table = nullptr;
    bool m_tableSet = false;
};

/// The popup "SalesConfirmPopup" asked when a sale closes: stay (0) or leave (1), with a tick that
/// stops every later confirmation, kept in the save.
class SalesConfirmPopupLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "SalesConfirmPopup";

    void GASalesConfirmPopupToggle();
    void GASalesConfirmPopupClick(int choice);

    engine::Ref<engine::SceneObject> m_tick;
    /// The save manager's record unless set.
    std::shared_ptr<SaleConfirmPromptSave> m_promptClose;

protected:
    void Start() override;
};

/// The layouts of "FlashSale", "TourSale", "NewUserSale" and "SalesConfirmPopup", with the clips of their built-in clip files.
struct SaleScenes
{
    static void Register();
    /// Logs an error for each clip the screens play that their files lack; true when none is missing.
    static bool CheckContent();
};
