/*
 * Offers a flash sale when newly added cards include one of gold rarity or better, and takes the
 * player back to a suitable screen afterwards. Initialise subscribes to the card event and loads
 * the products; OnCardAddedToDeck then chooses a bundle and a card to show, and either launches at
 * once or parks the sale until the source screen signals its end. One sale can be parked at a
 * time, and while it is, new card events and launches are ignored. LaunchSale records the bundle,
 * card and return window that the later steps use. After a purchase the return waits for a closing
 * signal from the store or a popup.
 */
#include "economy/sales/FlashSale.h"

#include <algorithm>

#include "app/content/DWKDataController.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/FriendStore.h"
#include "economy/sales/FlashSaleLinks.h"
#include "economy/sales/SalePurchase.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StorePopup.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/SaleConfirmPromptSave.h"

namespace {

using Bundle = FLASH_SALE_BUNDLE;

// These are compared with entries of CARD_EVO_TO_RARITY and rely on higher numbers being rarer.
constexpr int GOLD = 2;
constexpr int PLATINUM = 3;
constexpr int DIAMOND = 4;

int Rarity(const CardData& data)
{
    // Clamping keeps the table lookup in bounds: a negative level uses the first entry, one past
    // the end uses the last.
    const int level = std::clamp(data.GetEvoLevel(), 0, static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()) - 1);
    return DWKConstants::CARD_EVO_TO_RARITY[level];
}

UITransitionManager* Navigation() { return FindSingleton<UITransitionManager>(); }

}  // namespace

// The order of the tests decides. A non-payer with any counted card gets ONE, even with a diamond.
// For a payer, a single diamond gives FOUR whatever else came, exactly one gold alone gives TWO,
// and two golds or any platinum give THREE.
FLASH_SALE_BUNDLE FlashSale::ChooseBundle(bool payer, int golds, int platinums, int diamondsOrLegends)
{
    if (golds + platinums + diamondsOrLegends == 0)
        return Bundle::FLASH_SALE_BUNDLE_NONE;
    if (!payer)
        return Bundle::FLASH_SALE_BUNDLE_ONE;
    if (diamondsOrLegends > 0)
        return Bundle::FLASH_SALE_BUNDLE_FOUR;
    if (platinums == 0 && golds == 1)
        return Bundle::FLASH_SALE_BUNDLE_TWO;
    return Bundle::FLASH_SALE_BUNDLE_THREE;
}

// Can be called again: the save record is kept once found, the listener is added only while its id
// is 0, and the product list is rebuilt.
void FlashSale::Initialise()
{
    if (!m_promptClose)
        if (SaveManager* saves = FindSingleton<SaveManager>())
            m_promptClose = saves->GetSaveRecord<SaleConfirmPromptSave>();
    // Without a save record the confirmation prompt is on.
    m_promptForClose = m_promptClose ? m_promptClose->Confirm : true;
    if (m_salesEnabled && m_cardAddedListener == 0)
        m_cardAddedListener = CardCollection::m_onCardAddedToDeck.Add(this, &FlashSale::OnCardAddedToDeck);
    m_saleProducts.clear();
    if (StoreManager* store = FindSingleton<StoreManager>())
        store->GetProductsByCategory(m_saleProducts, DWKConstants::FLASH_SALE);
}

void FlashSale::OnDestroy()
{
    // The card event is static and outlives this object, so a listener left behind would be called
    // on a destroyed instance. Resetting the id lets a later Initialise subscribe again.
    CardCollection::m_onCardAddedToDeck.Remove(m_cardAddedListener);
    m_cardAddedListener = 0;
    StopWaitingForLaunch();
    StopWaitingForThanks();
}

const SinglePlayerMatchesDataResource* FlashSale::Matches() const
{
    // Once m_matchesSet is true, m_matches is used even if it is null, and the data controller is
    // not asked.
    if (m_matchesSet)
        return m_matches;
    const DWKDataController* controller = FindSingleton<DWKDataController>();
    return controller ? controller->GetSinglePlayerMatchesDataResource() : nullptr;
}

// Returns -1 when there is no match data or no match in the block; the caller's index check
// depends on that.
int FlashSale::HighestCupIdInMapBlock(int mapBlock) const
{
    int highest = -1;
    if (const SinglePlayerMatchesDataResource* matches = Matches())
        for (int i = 0; i < matches->NumSinglePlayerMatches(); ++i)
            if (const SinglePlayerMatch* match = matches->GetSinglePlayerMatchData(i))
                if (match->MapBlock == mapBlock)
                    highest = std::max(highest, match->CupId);
    return highest;
}

void FlashSale::OnCardAddedToDeck(const std::vector<int>& athleteCardDataIds, const std::vector<int>& inventoryCardIds,
                                  CardAddedSource cardSource)
{
    // A merge's sale is opened by the card screen when it closes, so nothing waits for it here.
    if (cardSource == CardAddedSource::SourceEvo || cardSource == CardAddedSource::SourceFlashSale ||
        cardSource == CardAddedSource::SourceFuse || m_delayedPending)
        return;
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const bool payer = user && user->HasBoughtIAP();
    CardCollection* collection = FindSingleton<CardCollection>();
    if (!collection)
        return;
    const int size = collection->GetCollectionSize();

    // A lone athlete card from the inbox that equals the reward of one particular match gets
    // bundle ONE, payer or not. Any other lone card goes on to the rarity count below.
    if (athleteCardDataIds.size() == 1 && inventoryCardIds.empty()) {
        // Cup id 2 gives index 11. The "none found" value -1 gives -1 * 4 + 3 = -1, which the
        // range check below rejects.
        const int index = HighestCupIdInMapBlock(0) * 4 + 3;
        const SinglePlayerMatchesDataResource* matches = Matches();
        const SinglePlayerMatch* match =
            matches && index >= 0 && index < matches->NumSinglePlayerMatches() ? matches->GetSinglePlayerMatchData(index) : nullptr;
        if (match && cardSource == CardAddedSource::SourceInbox && match->CardReward == athleteCardDataIds.front()) {
            LaunchSale(Bundle::FLASH_SALE_BUNDLE_ONE, size > 0 ? collection->GetCard(size - 1) : nullptr, true, "");
            return;
        }
    }

    int golds = 0, platinums = 0, diamonds = 0;
    std::shared_ptr<CardInstance> display;
    int displayRarity = -1;
    // Relies on new cards being appended to the collection. With 50 cards of which 3 are new,
    // indexes 49, 48 and 47 are examined. The minimum stops the loop from running below index 0 if
    // more ids are reported than cards exist.
    const int examined = std::min(static_cast<int>(athleteCardDataIds.size()), size);
    for (int i = size - 1; i >= size - examined; --i) {
        std::shared_ptr<CardInstance> card = collection->GetCard(i);
        if (!card || !card->GetCardDataPtr())
            continue;
        const CardData& data = card->GetCardData();
        const int rarity = Rarity(data);
        // Each comparison adds 1 or 0. Rarities above DIAMOND fall into the same counter as
        // diamonds.
        golds += rarity == GOLD;
        platinums += rarity == PLATINUM;
        diamonds += rarity >= DIAMOND;
        if (rarity < GOLD)
            continue;
        // The rarest card is shown, and among equals the one with the higher maximum attack: gold
        // 80, platinum 60 and platinum 75 show the platinum 75. On a full tie the newer card
        // stays, since the loop runs from the newest back.
        if (!display || rarity > displayRarity ||
            (rarity == displayRarity && data.GetMaxAttackStat() > display->GetCardData().GetMaxAttackStat())) {
            display = std::move(card);
            displayRarity = rarity;
        }
    }
    const Bundle bundle = ChooseBundle(payer, golds, platinums, diamonds);
    if (!display || bundle == Bundle::FLASH_SALE_BUNDLE_NONE)
        return;

    // Stays null when there is nothing to wait for, and the sale then launches immediately.
    engine::Event<>* awaited = nullptr;
    std::string returnWindow;
    switch (cardSource) {
    case CardAddedSource::SourceDraft:
        awaited = &DraftManager::DraftEffectEnd;
        returnWindow = "DraftMenu";
        break;
    case CardAddedSource::SourceFirstZoneReward: {
        // Only a reveal that is under way ends with DraftEffectEnd; otherwise nothing would.
        const DraftManager* drafts = FindSingleton<DraftManager>();
        if (drafts && drafts->GetDraftState() != DraftState::DraftNone) {
            awaited = &DraftManager::DraftEffectEnd;
            returnWindow = "DraftMenu";
        }
        break;
    }
    case CardAddedSource::SourceReward:
        awaited = &FlashSaleSourceEvents::RewardPopupCloseFinished;
        returnWindow = "OfficeMenu";
        break;
    case CardAddedSource::SourceFriendStore:
        // The return window stays empty here, so LaunchSale takes the previous screen at the
        // moment of launch.
        awaited = &FriendStore::m_onFriendStoreClosed;
        break;
    default:
        break;
    }
    if (!awaited) {
        LaunchSale(bundle, std::move(display), true, "");
        return;
    }
    m_delayedDisplayCard = std::move(display);
    m_delayedBundle = bundle;
    delayedSource = cardSource;
    m_delayedDoInAnim = true;
    delayed_return_window = std::move(returnWindow);
    m_delayedPending = true;
    // Which event was chosen is remembered with the listener id, because StopWaitingForLaunch must
    // unsubscribe from that same event.
    m_launchEvent = awaited;
    m_launchListener = awaited->Add(this, &FlashSale::DelayedLaunchSale);
}

void FlashSale::DelayedLaunchSale()
{
    if (!m_delayedPending)
        return;
    // Must be cleared before LaunchSale, which returns without doing anything while a sale is
    // pending.
    m_delayedPending = false;
    LaunchSale(m_delayedBundle, m_delayedDisplayCard, m_delayedDoInAnim, delayed_return_window);
    StopWaitingForLaunch();
    m_delayedDoInAnim = false;
    delayed_return_window.clear();
    m_delayedDisplayCard.reset();
    m_delayedBundle = Bundle::FLASH_SALE_BUNDLE_NONE;
    delayedSource = CardAddedSource::SourceUnknown;
}

// Does nothing harmful when no event is awaited, so OnDestroy can call it unconditionally.
void FlashSale::StopWaitingForLaunch()
{
    if (m_launchEvent)
        m_launchEvent->Remove(m_launchListener);
    m_launchEvent = nullptr;
    m_launchListener = 0;
}

void FlashSale::LaunchSale(FLASH_SALE_BUNDLE in_sale_index, std::shared_ptr<CardInstance> in_display_card, bool /*doAnimIn*/,
                           std::string return_window)
{
    if (m_delayedPending)
        return;
    UITransitionManager* navigation = Navigation();
    // The fallback comes before the renaming below, so a previous screen of MainMenu also becomes
    // OfficeMenu. Without navigation an empty name stays empty.
    if (return_window.empty() && navigation)
        return_window = navigation->PreviousScreen();
    if (return_window == "DraftTemporary")
        return_window = "DraftMenu";
    else if (return_window == "MainMenu")
        return_window = "OfficeMenu";
    // The sale's state is stored before the screen change, so it is already in place when the sale
    // screen opens.
    m_returnWindowName = std::move(return_window);
    m_displayCard = std::move(in_display_card);
    m_saleIndex = static_cast<int>(in_sale_index);
    if (navigation)
        navigation->ChangeToScreen(SCENE_NAME, false, false);
}

void FlashSale::LaunchSale(int saleIndex, std::shared_ptr<CardInstance> displayCard, bool doAnimIn, const std::string& returnWindow)
{
    // The range is checked before the cast, so an index outside the enum's bundles is logged and
    // leaves the current sale untouched.
    if (saleIndex < 0 || saleIndex >= static_cast<int>(Bundle::FLASH_SALE_BUNDLE_COUNT)) {
        engine::Console::Error("[FlashSale] no bundle " + std::to_string(saleIndex));
        return;
    }
    LaunchSale(static_cast<Bundle>(saleIndex), std::move(displayCard), doAnimIn, returnWindow);
}

std::shared_ptr<const ZunStoreProduct> FlashSale::SaleIndexToProduct(int index) const
{
    return SalePurchase::ProductOfBundle(m_saleProducts, index);
}

// If the store is not ready or the bundle has no product, this returns before CloseSale and the
// sale screen stays open.
void FlashSale::Buy()
{
    StoreManager* store = SalePurchase::ReadyToBuy(OFFLINE_KEY, STORE_DISABLED_KEY);
    if (!store)
        return;
    const std::shared_ptr<const ZunStoreProduct> product = SaleIndexToProduct(m_saleIndex);
    if (!product) {
        engine::Console::Error("[FlashSale] no \"FLASH_SALE\" product for bundle " + std::to_string(m_saleIndex));
        return;
    }
    store->BuyProduct(*product);
    // Set before CloseSale, which reads it to choose between waiting for the purchase to finish
    // and returning directly.
    m_thankUser = 1;
    CloseSale();
}

void FlashSale::CloseSale()
{
    if (m_thankUser == 1) {
        // The flag works once: it is reset here so that closing a later sale without buying goes
        // straight to the return screen.
        m_thankUser = 0;
        CloseAndThankUser();
        return;
    }
    ChangeToReturnScreen();
}

void FlashSale::CloseAndThankUser()
{
    // Drops earlier listeners first, so a second call cannot leave two sets behind with just one
    // set of ids to remove them by.
    StopWaitingForThanks();
    m_thanksListener = StoreThanksPopup::OnThanksClosed.Add(this, &FlashSale::CloseAfterThanks);
    // A failed purchase shows no thanks, and a VIP level-up shows its own popup instead.
    m_purchaseFailedListener = StoreManager::ShowCloseButton.Add(this, &FlashSale::CloseAfterThanks);
    if (UITransitionManager* navigation = Navigation()) {
        // Kept so that the listener is later removed from the manager it was added to, even if the
        // registry then holds another.
        m_popupClosedSource = engine::Ref<UITransitionManager>(navigation);
        m_popupClosedListener = navigation->PopupClosed.Add([this](const std::string& popup) {
            if (popup == StoreManager::VIP_LEVEL_POPUP)
                CloseAfterThanks();
        });
    }
}

void FlashSale::StopWaitingForThanks()
{
    StoreThanksPopup::OnThanksClosed.Remove(m_thanksListener);
    StoreManager::ShowCloseButton.Remove(m_purchaseFailedListener);
    if (UITransitionManager* navigation = m_popupClosedSource.Get())
        navigation->PopupClosed.Remove(m_popupClosedListener);
    m_thanksListener = m_purchaseFailedListener = m_popupClosedListener = 0;
    m_popupClosedSource = {};
}

void FlashSale::CloseAfterThanks()
{
    // Whichever signal arrives first removes all three listeners, so a later one cannot change the
    // screen a second time.
    StopWaitingForThanks();
    ChangeToReturnScreen();
}

// Goes to the window name that LaunchSale settled; without navigation no screen change takes
// place.
void FlashSale::ChangeToReturnScreen()
{
    if (UITransitionManager* navigation = Navigation())
        navigation->ChangeToScreen(m_returnWindowName, false, false);
}
