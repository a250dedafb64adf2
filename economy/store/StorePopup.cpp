/*
 * Fills the store popup's grid of packs and keeps its texts, buttons, stickers and sale clock in
 * step with the player's current sale. Create reads the product lists into a grid of pack slot by
 * sale type, and UpdateStoreUI then picks the sale column that UpdatePriceNodes writes out.
 * Entering the store may start the first-time offer, so that step runs before the drawing. Buying
 * goes from a StoreButton to the StoreManager, whose purchase event comes back here to replay the
 * coin effect. The rest handles tabs, rewarded video and the offerwall, whose listeners are held
 * by id, with zero meaning none.
 */
#include "economy/store/StorePopup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/advertising/Advertising.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "economy/store/StoreManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/device/LinksConfig.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Advertising::Advertising;

namespace {

constexpr int PACK_SLOTS = 4;
constexpr int SALE_COLUMNS = static_cast<int>(SaleType::SALE_TOTAL);

// The placement name is built as a string once, on the first call, so the reference handed out
// stays valid for later callers.
const std::string& DefaultVideo()
{
    static const std::string s_placement(Advertising::DEFAULT_REWARDED_VIDEO);
    return s_placement;
}

// Without a localisation manager the key itself is returned, so a label shows its key rather than
// nothing.
std::string Translate(std::string_view key)
{
    using Tarnby::Localisation::LocalisationManager;
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string(key);
}

// A null node is accepted, which lets callers pass optional scene references and the result of
// StickerOf without a check.
void Show(engine::SceneObject* node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

void Show(const engine::Ref<engine::SceneObject>& node, bool shown) { Show(node.Get(), shown); }

// An unavailable group stays visible but is dimmed and takes no input.
void SetGroup(const engine::Ref<engine::ui::CanvasGroup>& group, bool available)
{
    if (engine::ui::CanvasGroup* live = group.Get()) {
        live->SetInteractable(available);
        live->SetAlpha(available ? 1.0f : StorePopup::DIMMED_ALPHA);
    }
}

// Gives null for an index past the slot's texts, and Write ignores null, so a slot laid out with
// fewer nodes simply skips the missing ones. A negative index turns into a huge unsigned value and
// also gives null.
engine::ui::Text* Node(const StorePopup::SaleTextContainer& slot, int index)
{
    return static_cast<std::size_t>(index) < slot.TextUI.size() ? slot.TextUI[index].Get() : nullptr;
}

void Write(engine::ui::Text* text, std::string value)
{
    if (text)
        text->SetText(std::move(value));
}

std::string Replaced(std::string text, std::string_view tag, std::string_view value)
{
    StringUtils::ReplaceAll(text, tag, value);
    return text;
}

// Offline also when there is no server manager: nothing could be bought.
bool Online()
{
    const IContentServerManager* server = FindSingleton<IContentServerManager>();
    return server && server->IsOnline();
}

// Cuts towards zero, so 30.03 gives 30. Converting a float that does not fit an int is undefined
// behaviour, so infinities, NaN and out-of-range values become 0 before the cast.
int Truncated(float percent)
{
    if (!std::isfinite(percent) || std::abs(percent) >= static_cast<float>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(percent);
}

void ShowPopup(std::string_view name)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(name);
}

}  // namespace

// ---- StoreButton and StoreThanksPopup ----

void StoreButton::OnButtonPressed()
{
    // The online check comes before the click sound and the purchase: offline, the press only
    // opens the error popup.
    if (!Online()) {
        ShowPopup(StoreManager::ERROR_POPUP);
        return;
    }
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();
    StoreManager* store = FindSingleton<StoreManager>();
    if (store && m_product)
        store->BuyProduct(*m_product);
}

void StoreThanksPopup::PopupClosed()
{
    // The popup is told to go back before the event is raised, so listeners run after that
    // navigation request.
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
    OnThanksClosed.Raise();
}

// ---- StorePopup ----

int StorePopup::OffPercent(float currencyValue, float regularCurrencyValue)
{
    if (!(currencyValue > 0.0f))
        return 0;
    return Truncated((regularCurrencyValue - currencyValue) / regularCurrencyValue * 100.0f);
}

// How much more premium currency the sale pack holds, in whole percent: 1500 against 1000 gives
// 50. The subtraction is done in float, so it cannot overflow an int, and a regular amount below 1
// gives 0 instead of a division by zero.
int StorePopup::ExtraPercent(int premium, int regularPremium)
{
    if (regularPremium < 1)
        return 0;
    return Truncated((static_cast<float>(premium) - static_cast<float>(regularPremium)) / static_cast<float>(regularPremium) * 100.0f);
}

// Finds the object to hide together with a percent text. The parent is taken if it bears the
// sticker name; otherwise the grandparent is taken whatever its name, so the text must sit one or
// two levels below its sticker. Null when the hierarchy ends too early.
engine::SceneObject* StorePopup::StickerOf(engine::SceneObject& node)
{
    engine::Transform* parent = node.GetTransform()->Parent();
    if (!parent)
        return nullptr;
    if (parent->GetSceneObject()->Name() == STICKER_NAME)
        return parent->GetSceneObject();
    engine::Transform* grandparent = parent->Parent();
    return grandparent ? grandparent->GetSceneObject() : nullptr;
}

void StorePopup::Start() { Create(); }

void StorePopup::Create()
{
    // The disclaimers and the purchase listener are set up before the early returns below, so they
    // work even when the store has no products to show.
    for (const auto* disclaimer : {&m_textDisclaimer, &m_textDisclaimer2})
        if (LocaliseText* label = disclaimer->Get())
            label->SetKey(std::string(DISCLAIMER_KEY));
    // The id guards against a second registration if Create runs again; two listeners would replay
    // the effect twice per purchase. OnDestroy removes it.
    if (m_purchaseListener == 0)
        m_purchaseListener = StoreManager::OnPurchaseEvent.Add(this, &StorePopup::CreateEffect);
    StoreManager* store = FindSingleton<StoreManager>();
    m_storeManager = engine::Ref<StoreManager>(store);
    if (!store)
        return;

    // One list per store category, in the order standard, sale, bonus, first-time. Reading them
    // also loads the catalogue if none was read yet. An empty list ends the set-up quietly, while
    // a list that is merely too short is logged.
    std::array<std::vector<std::shared_ptr<ZunStoreProduct>>, 4> lists;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        store->GetProductsByCategory(lists[i], DWKConstants::STORE_CATEGORIES[i]);
        if (lists[i].empty())
            return;
    }
    // The grid below reads these positions of each list.
    constexpr std::size_t NEEDED[] = {4, 3, 3, 1};
    // All sizes are checked before any slot is filled, so the grid is never left half filled and
    // the fixed indices below stay in range.
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].size() < NEEDED[i]) {
            engine::Console::Error("[StorePopup] " + std::to_string(lists[i].size()) + " \"" +
                                   std::string(DWKConstants::STORE_CATEGORIES[i]) + "\" products, " + std::to_string(NEEDED[i]) +
                                   " needed: the store stays empty");
            return;
        }
    const auto& [standard, sale, bonus, firstTime] = lists;
    using S = SaleType;
    const auto fill = [this](StoreItemSlot slot, S type, const std::shared_ptr<ZunStoreProduct>& product) {
        m_productItems[static_cast<int>(slot)][static_cast<int>(type)] = product;
    };
    // Rows are pack slots and columns are sale types. The limited slot takes the last needed entry
    // of each list, so during a first-time offer it is the one slot whose product changes.
    fill(StoreItemSlot::SlotLimited, S::SALE_NONE, standard[3]);
    fill(StoreItemSlot::SlotLimited, S::SALE_STANDARD, sale[2]);
    fill(StoreItemSlot::SlotLimited, S::SALE_BONUS, bonus[2]);
    fill(StoreItemSlot::SlotLimited, S::SALE_FIRST_TIME_OFFER, firstTime[0]);
    // The first slot holds the same product in every column, so its percentages come to 0 and its
    // price is never struck through.
    for (S type : {S::SALE_NONE, S::SALE_STANDARD, S::SALE_BONUS, S::SALE_FIRST_TIME_OFFER})
        fill(StoreItemSlot::SlotOne, type, standard[0]);
    fill(StoreItemSlot::SlotTwo, S::SALE_NONE, standard[1]);
    fill(StoreItemSlot::SlotTwo, S::SALE_STANDARD, sale[0]);
    fill(StoreItemSlot::SlotTwo, S::SALE_BONUS, bonus[0]);
    // The first-time offer does not touch this slot, so it keeps the standard product, which
    // compares equal to the regular one.
    fill(StoreItemSlot::SlotTwo, S::SALE_FIRST_TIME_OFFER, standard[1]);
    fill(StoreItemSlot::SlotThree, S::SALE_NONE, standard[2]);
    fill(StoreItemSlot::SlotThree, S::SALE_STANDARD, sale[1]);
    fill(StoreItemSlot::SlotThree, S::SALE_BONUS, bonus[1]);
    fill(StoreItemSlot::SlotThree, S::SALE_FIRST_TIME_OFFER, standard[2]);
    // UpdatePriceNodes does nothing until this is set, so it must follow the last fill and precede
    // UpdateStoreUI.
    m_filled = true;

    if (const UserState* user = PlayerStateServices::FindLiveUserState())
        m_saleType = user->GetSaleType();
    // Prices from the service may not be there yet when the UI is drawn just below; PriceText then
    // falls back to the catalogue's text.
    store->InitializePurchasing();
    // OnEnterStore may start a sale and GAEnterStorePopup shows a tab depending on the user's sale
    // history, so the drawing sits after the former.
    OnEnterStore();
    UpdateStoreUI();
    GAEnterStorePopup();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->BringEnergyToBarDefaultZDepth();
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
}

void StorePopup::refreshStore()
{
    OnEnterStore();
    UpdateStoreUI();
    GAEnterStorePopup();
}

// Starts the first-time offer for a user who has never had it, has bought nothing and is not
// already in it. The waiting VIP popup is then handled whether or not a sale was started.
void StorePopup::OnEnterStore()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (user && !user->HasHadFirstTimeOfferSale() && !user->HasBoughtIAP() &&
        user->GetSaleType() != SaleType::SALE_FIRST_TIME_OFFER) {
        // The hours are widened to 64 bits before the multiplication, so the sum cannot overflow
        // an int: 24 hours add 86,400 seconds. The result is clamped because StartNewSale is given
        // an int.
        const std::int64_t expiry = PlayerStateServices::ServerTime() + std::int64_t{m_firstTimeSaleLengthHours} * 3'600;
        const auto clamped = static_cast<int>(std::clamp<std::int64_t>(expiry, 0, std::numeric_limits<int>::max()));
        if (auto* sales = FindGameService<StartNewSaleService>())
            sales->StartNewSale(SaleType::SALE_FIRST_TIME_OFFER, clamped, false);
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
            hud->UpdateUITexts();
    }
    HandleVipPopupFlag();
}

// The flag is cleared before the popup is shown, so one raised flag leads to one popup even though
// both entering the store and pressing a tab come through here.
void StorePopup::HandleVipPopupFlag()
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions || !transitions->m_shouldShowVipPopup())
        return;
    transitions->m_shouldShowVipPopup(false);
    transitions->ShowPopup(StoreManager::VIP_LEVEL_POPUP);
}

void StorePopup::UpdateStoreUI()
{
    // The sale type is worked out afresh on each refresh, starting from no sale. A sale counts
    // only while its expiry lies strictly in the future, and the first-time offer must also be
    // allowed by the user state. An expired sale therefore falls back to the regular column.
    m_saleType = SaleType::SALE_NONE;
    if (const UserState* user = PlayerStateServices::FindLiveUserState()) {
        const SaleType sale = user->GetSaleType();
        if (sale != SaleType::SALE_NONE && user->GetSaleExpiryTime() - PlayerStateServices::ServerTime() > 0 &&
            (sale != SaleType::SALE_FIRST_TIME_OFFER || user->ShowFirstTimeOffer()))
            m_saleType = sale;
    }
    UpdatePriceNodes();
    if (UIAnimationComp* animation = storeVipAnim.Get()) {
        animation->StopAllAnimations();
        // A standard sale has no clip of its own and plays the same one as no sale.
        const std::string_view clip = m_saleType == SaleType::SALE_BONUS              ? ANIM_TOKEN_SALE
                                      : m_saleType == SaleType::SALE_FIRST_TIME_OFFER ? ANIM_SPECIAL_OFFER
                                                                                      : ANIM_STANDARD;
        animation->PlayAnimByName(std::string(clip));
    }
    const bool firstTimeOffer = m_saleType == SaleType::SALE_FIRST_TIME_OFFER;
    Show(m_firstTimeOfferNode, firstTimeOffer);
    UpdateSaleClock();
    const Advertising* advertising = FindSingleton<Advertising>();
    // Five is shown when no advertising component is found.
    Write(m_numFriendpoints.Get(), std::to_string(advertising ? advertising->VideoAdRewardValue() : 5));
    if (const StoreManager* store = m_storeManager.Get()) {
        // Empty until the purchasing service can give a price; unlike the packs, the subscription
        // has no catalogue fallback here.
        Write(m_subscriptionText.Get(), store->GetItemPrice(StoreProduct::SUBSCRIPTION_EXTERNAL_ID).value_or(""));
        // GetProduct returns a fresh copy, so the button holds its own product, independent of the
        // list in the store.
        if (StoreButton* button = m_SubsstoreButton.Get())
            button->SetProduct(store->GetProduct(StoreProduct::SUBSCRIPTION_EXTERNAL_ID));
    }
    if (firstTimeOffer) {
        Show(m_priceNormal, true);
        Show(m_priceSale, false);
    }
}

std::string StorePopup::PriceText(const ZunStoreProduct& product) const
{
    // Before the purchasing service has its prices, the catalogue's own text; never a made-up one.
    const StoreManager* store = m_storeManager.Get();
    if (std::optional<std::string> price = store ? store->GetItemPrice(product.GetExternalProductID()) : std::nullopt)
        if (!price->empty())
            return *price;
    return product.GetLocalisedPriceString();
}

// Draws each slot by comparing the product of the current sale column with the regular product of
// the same row. Without a sale both are the same product, so the percentages are 0, nothing is
// struck through and the stickers are hidden.
void StorePopup::UpdatePriceNodes()
{
    if (!m_filled)
        return;
    // The clamp keeps an unexpected sale value from indexing outside the grid. The slot count is
    // limited by both the texts wired in the scene and the rows of the grid.
    const int saleColumn = std::clamp(static_cast<int>(m_saleType), 0, SALE_COLUMNS - 1);
    const int slots = std::min(static_cast<int>(m_SaleText.size()), PACK_SLOTS);
    for (int i = 0; i < slots; ++i) {
        const Product& product = m_productItems[i][saleColumn];
        const Product& regular = m_productItems[i][static_cast<int>(SaleType::SALE_NONE)];
        // A slot missing either product is skipped and keeps whatever it showed before.
        if (!product || !regular)
            continue;
        const SaleTextContainer& slot = m_SaleText[i];
        const std::string price = PriceText(*product);
        const std::string normalPrice = PriceText(*regular);
        const int premium = product->value_premium;
        const int regularPremium = regular->value_premium;
        if (static_cast<std::size_t>(i) < m_storeButton.size())
            if (StoreButton* button = m_storeButton[i].Get())
                button->SetProduct(product);

        const int off = OffPercent(product->GetCurrencyValue(), regular->GetCurrencyValue());
        const int extra = ExtraPercent(premium, regularPremium);
        // The node positions are a contract with the scene: 0 and 7 hold the price, 1 the regular
        // price, 2 the premium amount, 3 the VIP points, 4 the regular amount, 5 the extra percent
        // and 6 the percent off. Reordering the texts in a slot would put values in the wrong
        // places.
        Write(Node(slot, 0), price);
        Write(Node(slot, 1), normalPrice);
        Write(Node(slot, 2), premium > 0 ? StringUtils::Format("{0:#,##0}", premium) : std::string());
        // The premium amount is grouped, so 1500 reads 1,500, and is left blank when the pack
        // holds none.
        Write(Node(slot, 3), Replaced(Translate(VIP_POINTS_KEY), "%i", std::to_string(product->iap_points_value)));
        Write(Node(slot, 4), regularPremium > 0 ? std::to_string(regularPremium) : std::string());
        Write(Node(slot, 5), std::to_string(extra) + "% " + Translate(EXTRA_KEY));
        Write(Node(slot, 6), Replaced(Translate(OFF_KEY), "%s", std::to_string(off) + "%"));
        Write(Node(slot, 7), price);
        // Zero or negative percentages are still written to the text, but their sticker is hidden,
        // so they are not seen.
        if (engine::ui::Text* node = Node(slot, 5))
            Show(StickerOf(*node->GetSceneObject()), extra > 0);
        if (engine::ui::Text* node = Node(slot, 6))
            Show(StickerOf(*node->GetSceneObject()), off > 0);

        // The displayed texts are compared, not the numeric values: two prices that read the same
        // are not struck even if their numbers differ.
        const bool struck = price != normalPrice;
        if (engine::ui::Text* node = Node(slot, 0))
            Show(node->GetSceneObject(), !struck);
        // Node 7 carries the price on the button while node 0 gives way to the struck regular
        // price; shown beside node 0 it would print the same price twice.
        if (engine::ui::Text* node = Node(slot, 7))
            Show(node->GetSceneObject(), struck);
        // The regular price is shown or hidden through its parent, so whatever else sits under
        // that parent goes with it.
        if (engine::ui::Text* node = Node(slot, 1))
            if (engine::Transform* parent = node->GetSceneObject()->GetTransform()->Parent())
                Show(parent->GetSceneObject(), struck);
        // The regular amount appears only as a comparison, when the sale pack really holds more.
        if (engine::ui::Text* node = Node(slot, 4))
            Show(node->GetSceneObject(), regularPremium > 0 && premium > regularPremium);
    }
}

void StorePopup::UpdateSaleClock()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const std::int64_t remaining = user ? user->GetSaleExpiryTime() - PlayerStateServices::ServerTime() : 0;
    LocaliseText* label = m_firstTimeOfferTimeLocalise.Get();
    if (!label)
        return;
    // Clamped so that a past expiry formats as zero and a distant one does not wrap in the
    // narrower type.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 0, std::numeric_limits<std::int32_t>::max()));
    // The earlier replacement is removed first because this runs on every refresh with a new
    // remaining time. The colon in the translated text is replaced by a colon, a space and the
    // time.
    label->RemoveReplacement(":");
    label->AddReplacement(":", ": " + DWKUtils::GetExpiryTimeFormattedAlternate(clamped, false), false);
    label->SetKey(std::string(SALE_END_KEY));
    // The unclamped value decides, so the label disappears at exactly zero seconds left or when
    // there is no user.
    label->GetSceneObject()->SetActive(remaining > 0);
}

// Shows the second tab's unselected look only to users who have had the first-time offer sale.
// TabPressed applies the same condition after switching tabs.
void StorePopup::GAEnterStorePopup()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (m_TabsOff.size() > 1)
        Show(m_TabsOff[1], user && user->HasHadFirstTimeOfferSale());
}

void StorePopup::TabPressed(int pressedId)
{
    // Runs to the longer of the two lists, with a bounds check for each, so the lists may differ
    // in length. An id outside them leaves every tab unselected.
    for (std::size_t i = 0; i < std::max(m_TabsOff.size(), m_TabsOn.size()); ++i) {
        const bool pressed = static_cast<int>(i) == pressedId;
        if (i < m_TabsOff.size())
            Show(m_TabsOff[i], !pressed);
        if (i < m_TabsOn.size())
            Show(m_TabsOn[i], pressed);
    }
    UserState* user = PlayerStateServices::FindLiveUserState();
    // Must come after the loop, which would otherwise have just shown one of the two looks of the
    // second tab.
    if (!user || !user->HasHadFirstTimeOfferSale()) {
        if (m_TabsOff.size() > 1)
            Show(m_TabsOff[1], false);
        if (m_TabsOn.size() > 1)
            Show(m_TabsOn[1], false);
    }
    HandleVipPopupFlag();
}

void StorePopup::OnEnable()
{
    // The video offer, enabled with the popup, asks for a video on a High device.
    m_videoReadyListener = Advertising::VideoReady.Add(this, &StorePopup::EnableVideoButton);
    const bool video = Advertising::IsVideoAvailable(DefaultVideo());
    // The hot deals button needs both the offerwall and a ready video that may be shown now;
    // missing any of these dims it.
    SetGroup(m_hotDealsBtn, Advertising::IsOfferwallAvailable() && video && Advertising::CanShowVideo());
    if (!Online()) {
        if (!m_errorKey)
            m_errorKey = AccountSession::ErrorKey();
        // Only the error text is prepared here; the popup itself opens when a store button is
        // pressed offline.
        m_errorKey->SetValue(std::string(OFFLINE_KEY));
    }
    // The event only reports later changes, so the button's first state is set by hand.
    EnableVideoButton();
}

// Pairs with OnEnable, so a hidden popup does not react to videos becoming ready.
void StorePopup::OnDisable()
{
    Advertising::VideoReady.Remove(m_videoReadyListener);
    m_videoReadyListener = 0;
}

// The offerwall listeners are released here rather than in OnDisable, so they survive the popup
// being disabled while the wall is open.
void StorePopup::OnDestroy()
{
    StoreManager::OnPurchaseEvent.Remove(m_purchaseListener);
    m_purchaseListener = 0;
    StopOfferwallListening();
}

void StorePopup::EnableVideoButton() { SetGroup(m_rewardedVideo, Advertising::IsVideoAvailable(DefaultVideo())); }

// With no offer wired, this only requests a video when none is ready; it does not play one.
void StorePopup::GAWatchVideoAd()
{
    if (Tarnby::Advertising::RewardedVideoOffer* offer = m_videoOffer.Get())
        offer->Watch();
    else if (!Advertising::IsVideoAvailable(DefaultVideo()))
        Advertising::CacheVideo(DefaultVideo());
}

void StorePopup::GAShowOfferwall()
{
    Advertising::ShowOfferwall(std::string(Advertising::DEFAULT_OFFER_WALL));
    // Drops listeners left from an earlier opening. Otherwise a single credit of 10 would be
    // handled twice and add 20.
    StopOfferwallListening();
    m_offerwallCreditListener = Advertising::OfferwallAdCredited.Add(this, &StorePopup::OnOfferwallRewardReceived);
    m_offerwallClosedListener = Advertising::OfferwallClosed.Add(this, &StorePopup::OnOfferwallClosed);
}

// Adds the credits to the premium currency when the service exists and the server is online;
// otherwise it logs an error. The listener is then removed whatever the outcome, so one opening of
// the wall handles one credit report.
void StorePopup::OnOfferwallRewardReceived(int credits, int /*totalCredits*/)
{
    if (credits > 0) {
        auto* task = FindGameService<ModifyPremiumCurrencyTask>();
        if (task && Online())
            task->ModifyPremiumCurrency(credits, false, 0.0);
        else
            engine::Console::Error("Advertising: ERROR! modifying currency when server is NULL!");
    }
    Advertising::OfferwallAdCredited.Remove(m_offerwallCreditListener);
    m_offerwallCreditListener = 0;
}

void StorePopup::OnOfferwallClosed() { StopOfferwallListening(); }

void StorePopup::StopOfferwallListening()
{
    Advertising::OfferwallAdCredited.Remove(m_offerwallCreditListener);
    Advertising::OfferwallClosed.Remove(m_offerwallClosedListener);
    m_offerwallCreditListener = 0;
    m_offerwallClosedListener = 0;
}

void StorePopup::TermsAndConditions() { engine::App::OpenURL(LinksConfig::Current()->ShortLinkHost + std::string(TERMS_PATH)); }

void StorePopup::Policy() { engine::App::OpenURL(LinksConfig::Current()->ShortLinkHost + std::string(PRIVACY_PATH)); }

// The energy bar is brought forward only while the energy scene is still loaded underneath, that
// is, when the player is returning to it.
void StorePopup::CheckIfGoingBackToEnergyPopup()
{
    if (!engine::SceneManager::GetSceneByName(ENERGY_UPSELL_SCENE).IsLoaded())
        return;
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringEnergyBarToFront();
}

// Runs after every granted purchase. Switching the object off first forces a real reactivation,
// since an object left active by an earlier purchase would not change when set active again.
void StorePopup::CreateEffect()
{
    if (engine::SceneObject* effect = m_effectCoins.Get()) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}
