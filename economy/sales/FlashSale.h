#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "economy/sales/FlashSaleLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class CardInstance;
class SaleConfirmPromptSave;
class SinglePlayerMatchesDataResource;
class UITransitionManager;
class ZunStoreProduct;
enum class CardAddedSource : int;

/// A bundle of the flash-sale table: its row, and the catalogue product's flash_sale_id.
enum class FLASH_SALE_BUNDLE : int
{
    FLASH_SALE_BUNDLE_NONE = -1,
    FLASH_SALE_BUNDLE_ONE = 0,
    FLASH_SALE_BUNDLE_TWO = 1,
    FLASH_SALE_BUNDLE_THREE = 2,
    FLASH_SALE_BUNDLE_NEW_USER = 3,
    FLASH_SALE_BUNDLE_TOUR = 4,
    FLASH_SALE_BUNDLE_FOUR = 5,
    FLASH_SALE_BUNDLE_COUNT = 6,
};

/// The one-screen offer of a paid bundle after the player received a new card of gold rarity or
/// better: chooses the bundle by the new cards and whether the player ever paid, holds at most one
/// launch that waits for the flow that added the cards, opens "FlashSale", buys and closes it.
/// One component found through the registry; nothing of it is saved but the confirmation
/// setting. Main thread only.
class FlashSale : public engine::Behaviour, public IContentFlashSale, public ICardFullScreenFlashSale
{
public:
    static constexpr std::string_view SCENE_NAME = "FlashSale";
    static constexpr std::string_view CONFIRM_POPUP = "SalesConfirmPopup";
    static constexpr std::string_view OFFLINE_KEY = "ID_PURCHASE_OFFLINE";
    static constexpr std::string_view STORE_DISABLED_KEY = "ID_STORE_IAP_DISABLED_ANDROID";
    static constexpr int TOUR_SALE_INDEX = 4;
    /// Where a merge's sale returns; the card screen opens that sale itself.
    static constexpr std::string_view FUSE_MENU = "FuseMenu";

    /// The bundle for the new cards' counts: none below gold.
    static FLASH_SALE_BUNDLE ChooseBundle(bool payer, int golds, int platinums, int diamondsOrLegends);

    // IContentFlashSale
    void Initialise() override;

    void OnCardAddedToDeck(const std::vector<int>& athleteCardDataIds, const std::vector<int>& inventoryCardIds,
                           CardAddedSource cardSource);
    /// The highest cup id of the campaign matches of that block; −1 without one.
    int HighestCupIdInMapBlock(int mapBlock) const;
    /// Refused while a launch is stored. An empty return screen is the previous one.
    void LaunchSale(FLASH_SALE_BUNDLE in_sale_index, std::shared_ptr<CardInstance> in_display_card, bool doAnimIn,
                    std::string return_window);
    // ICardFullScreenFlashSale
    /// The card screen's own sale after a merge; a bundle outside the table is refused.
    void LaunchSale(int saleIndex, std::shared_ptr<CardInstance> displayCard, bool doAnimIn,
                    const std::string& returnWindow) override;
    void DelayedLaunchSale();
    /// The first "FLASH_SALE" product of that flash_sale_id; none without one.
    std::shared_ptr<const ZunStoreProduct> SaleIndexToProduct(int index) const;
    void Buy();
    void CloseSale();
    /// Waits for the thank-you popup, or for what shows in its place, before closing.
    void CloseAndThankUser();
    void CloseAfterThanks();

    const std::shared_ptr<CardInstance>& GetDisplayCard() const { return m_displayCard; }
    int GetSaleIndex() const { return m_saleIndex; }
    bool GetPromptForClose() const { return m_promptForClose; }
    void SetPromptForClose(bool prompt) { m_promptForClose = prompt; }
    void SetThankUser(int thank) { m_thankUser = thank; }
    bool HasDelayedLaunch() const { return m_delayedPending; }
    const std::string& GetReturnWindowName() const { return m_returnWindowName; }

    /// The data controller's campaign matches unless set.
    void SetMatches(const SinglePlayerMatchesDataResource* matches)
    {
        m_matches = matches;
        m_matchesSet = true;
    }

    /// The save manager's record unless set.
    std::shared_ptr<SaleConfirmPromptSave> m_promptClose;
    bool m_salesEnabled = true;

protected:
    void OnDestroy() override;

private:
    void StopWaitingForLaunch();
    void StopWaitingForThanks();
    void ChangeToReturnScreen();
    const SinglePlayerMatchesDataResource* Matches() const;

    bool m_delayedPending = false;
    FLASH_SALE_BUNDLE m_delayedBundle = FLASH_SALE_BUNDLE::FLASH_SALE_BUNDLE_NONE;
    std::shared_ptr<CardInstance> m_delayedDisplayCard;
    std::string delayed_return_window;
    CardAddedSource delayedSource = static_cast<CardAddedSource>(6);
    bool m_delayedDoInAnim = false;
    int m_saleIndex = TOUR_SALE_INDEX;
    std::shared_ptr<CardInstance> m_displayCard;
    std::vector<std::shared_ptr<ZunStoreProduct>> m_saleProducts;
    std::string m_returnWindowName;
    bool m_promptForClose = true;
    int m_thankUser = 0;

    const SinglePlayerMatchesDataResource* m_matches = nullptr;
    bool m_matchesSet = false;
    engine::ListenerId m_cardAddedListener = 0;
    engine::ListenerId m_launchListener = 0;
    engine::Event<>* m_launchEvent = nullptr;
    engine::ListenerId m_thanksListener = 0;
    engine::ListenerId m_purchaseFailedListener = 0;
    engine::ListenerId m_popupClosedListener = 0;
    engine::Ref<UITransitionManager> m_popupClosedSource;
};
