/*
 * Builds the sale scenes in code and runs the components that fill them and answer their buttons.
 * SaleScenes::Register ties each scene name to a builder, which creates the objects, stores
 * references in the screen component and activates the root last. The component then reads the
 * sale table and the store product, writes the labels, and passes buying and closing on to the
 * sale objects. The flash and tour sales may divert a close to the confirm popup, which stores the
 * player's choice and then closes whichever of those two sales is the bottom scene.
 */
#include "economy/sales/SaleScreens.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/game/DWKConstants.h"
#include "core/util/StringUtils.h"
#include "economy/sales/FlashSale.h"
#include "economy/sales/NewUserSale.h"
#include "economy/sales/SalePurchase.h"
#include "economy/sales/TourSale.h"
#include "economy/store/StoreLinks.h"
#include "economy/store/StoreManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/records/SaleConfirmPromptSave.h"

namespace {

using engine::SceneObject;

constexpr std::string_view CLIP_FILE = "UIAnim/FlashSale/Window";
constexpr std::string_view NEW_USER_CLIP_FILE = "UIAnim/NewUserSale/Window";
// Screens share one order, and the popup's is higher so that it draws over the sale beneath it.
constexpr int SCREEN_SORTING_ORDER = 0;
constexpr int POPUP_SORTING_ORDER = 10;

// Does nothing when the label is gone or was never built. Passing show also activates the label's
// object, which labels hidden at build time need in order to appear.
void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value, bool show = false)
{
    if (engine::ui::Text* live = text.Get()) {
        live->SetText(value);
        if (show)
            live->GetSceneObject()->SetActive(true);
    }
}

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    return engine::Ref<engine::ui::Text>(Part(parent, name)->AddComponent<engine::ui::Text>());
}

void Localised(SceneObject& parent, const std::string& name, const std::string& key)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>();
    node->AddComponent<LocaliseText>()->SetKey(key);
}

// The listener keeps an engine reference instead of the raw screen pointer and resolves it at
// click time, so a click after the screen has gone does nothing. The handler therefore receives a
// live screen. The node is returned so that callers can hang a label or a tick under the button.
template <class Screen, class Handler>
SceneObject* Button(SceneObject& parent, const std::string& name, Screen* screen, Handler handler)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            handler(*target);
    });
    return node;
}

// A missing clip file leaves the window without clips; the content check names it.
engine::Ref<UIAnimationComp> Animated(SceneObject& window, std::string_view clipFile)
{
    window.AddComponent<engine::ui::CanvasGroup>();
    auto* clips = window.AddComponent<UIAnimationComp>();
    UIAnimClipLoader::LoadBuiltIn(*clips, std::string(clipFile));
    return engine::Ref<UIAnimationComp>(clips);
}

// Hidden until the screen has a price to show.
engine::Ref<engine::ui::Text> PriceLabel(SceneObject& parent)
{
    engine::Ref<engine::ui::Text> price = Label(parent, "Price");
    price.Get()->GetSceneObject()->SetActive(false);
    return price;
}

// Finds the row for a sale index. With tableSet true the caller's table is used as it stands, even
// if null; otherwise the data controller's table replaces it on each call, and without a
// controller the earlier pointer stays. Null means no table or no row, and callers then leave
// their labels alone.
const FlashSaleDataResource::FlashSaleData* SaleRow(const FlashSaleDataResource*& table, bool tableSet, int index)
{
    if (!tableSet)
        if (const DWKDataController* controller = FindSingleton<DWKDataController>())
            table = controller->GetFlashSaleDataResource();
    return table ? table->GetFlashSaleData(index) : nullptr;
}

void WritePrice(const engine::Ref<engine::ui::Text>& text, const ZunStoreProduct& product)
{
    const StoreManager* store = FindSingleton<StoreManager>();
    // A missing store or an unknown price gives empty text; this call is also what makes the price
    // label visible.
    Write(text, store ? store->GetItemPrice(product.GetExternalProductID()).value_or("") : std::string(), true);
}

// A prize: its inventory card's holder and the count beside it.
void BuildPrize(SceneObject& window, const std::string& name, engine::Ref<UICardHolder>& holder, engine::Ref<engine::ui::Text>& amount)
{
    SceneObject* prize = Part(window, name);
    auto* slot = Part(*prize, "CardHolder")->AddComponent<UICardHolder>();
    slot->SizeOfCardInside(InventoryCardSize::Medium);
    holder = engine::Ref<UICardHolder>(slot);
    amount = Label(*prize, "Amount");
}

// Creates the flash sale screen. The root is inactive while its parts are made, so the component
// does not start work before its references are set; the other builders keep the same order.
void BuildFlashSale(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(FlashSale::SCENE_NAME));
    root->SetActive(false);
    auto* screen = root->AddComponent<FlashSaleLuaFunctions>();
    HUDLayout::MakeScreenCanvas(*root, SCREEN_SORTING_ORDER);
    // The card tools are shared, so a set is made only when none exists; it then lives under this
    // screen's root.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools")->AddComponent<CardUITools>());
    SceneObject* window = Part(*root, "Window");
    screen->m_UiAnimComp = Animated(*window, CLIP_FILE);
    Localised(*window, "Title", "FLASH_SALE_TITLE");
    SceneObject* display = Part(*window, "DisplayCard");
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG))) {
        SceneObject* card = engine::Object::Instantiate(layout, display->GetTransform());
        // Hidden until UpdateUI has a display card to load into it.
        card->SetActive(false);
        screen->m_cardLrg = engine::Ref<UILargeCard>(card->GetComponent<UILargeCard>());
    } else {
        // The screen still opens without the layout: m_cardLrg stays empty and UpdateUI skips the
        // large card.
        engine::Console::Error("FlashSale: the large card layout is not registered");
    }
    BuildPrize(*window, "Prize01", screen->m_prizeCardHolder01, screen->m_prizeAmountText01);
    BuildPrize(*window, "Prize02", screen->m_prizeCardHolder02, screen->m_prizeAmountText02);
    screen->m_goldText = Label(*window, "Gold");
    screen->m_priceText = PriceLabel(*window);
    screen->m_numVIPpointsText = Label(*window, "VipPoints");
    // Shown again by UpdateUI once the store product, and with it the number of points, is known.
    screen->m_numVIPpointsText.Get()->GetSceneObject()->SetActive(false);
    // Button returns its own node, so the localised text becomes a child of the button and not of
    // the window.
    Localised(*Button(*window, "BuyButton", screen, [](FlashSaleLuaFunctions& s) { s.GAOnFlashSaleBuy(); }), "Label", "FLASH_SALE_BUY");
    Button(*window, "CloseButton", screen, [](FlashSaleLuaFunctions& s) { s.GAOnFlashSaleDismiss(); });
    root->SetActive(true);
}

// Puts the tour sale's parts straight on the root: this screen has no animated window, so it needs
// no clip file.
void BuildTourSale(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(TourSale::SCENE_NAME));
    root->SetActive(false);
    auto* screen = root->AddComponent<TourSaleLuaFunctions>();
    HUDLayout::MakeScreenCanvas(*root, SCREEN_SORTING_ORDER);
    Localised(*root, "Title", "TOUR_SALE_TITLE");
    screen->m_packText = Label(*root, "Packs");
    screen->m_vipText = Label(*root, "VipPoints");
    screen->m_deckText = Label(*root, "DeckLimit");
    screen->m_priceText = PriceLabel(*root);
    Localised(*Button(*root, "BuyButton", screen, [](TourSaleLuaFunctions& s) { s.Buy(); }), "Label", "FLASH_SALE_BUY");
    Button(*root, "CloseButton", screen, [](TourSaleLuaFunctions& s) { s.TRSCloseOnClick(); });
    root->SetActive(true);
}

// Creates the new-user sale screen. Its timer label stays without text until OnWindowEnter has
// switched the countdown on and Update has run.
void BuildNewUserSale(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(NewUserSale::SCENE_NAME));
    root->SetActive(false);
    auto* screen = root->AddComponent<NewUserSaleLuaFunctions>();
    HUDLayout::MakeScreenCanvas(*root, SCREEN_SORTING_ORDER);
    SceneObject* window = Part(*root, "Window");
    screen->m_UiAnimComp = Animated(*window, NEW_USER_CLIP_FILE);
    Localised(*window, "Title", "NEW_USER_SALE_TITLE");
    screen->card_text = Label(*window, "Cards");
    screen->gold_text = Label(*window, "Gold");
    screen->silver_text = Label(*window, "Silver");
    screen->vip_text = Label(*window, "VipPoints");
    screen->deck_text = Label(*window, "DeckLimit");
    screen->price_text = PriceLabel(*window);
    screen->timer_text = Label(*window, "Timer");
    Localised(*Button(*window, "BuyButton", screen, [](NewUserSaleLuaFunctions& s) { s.NUSBuyOnClick(); }), "Label", "FLASH_SALE_BUY");
    Button(*window, "CloseButton", screen, [](NewUserSaleLuaFunctions& s) { s.NUSCloseOnClick(); });
    root->SetActive(true);
}

// Creates the confirm popup. The tick sits under the toggle button, and its active state is the
// only place the "don't ask" choice is held until a button is pressed. The two answers share one
// handler, with 0 for staying and 1 for leaving.
void BuildSalesConfirmPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(SalesConfirmPopupLuaFunctions::SCENE_NAME));
    root->SetActive(false);
    auto* popup = root->AddComponent<SalesConfirmPopupLuaFunctions>();
    HUDLayout::MakeScreenCanvas(*root, POPUP_SORTING_ORDER);
    Localised(*root, "Message", "SALES_CONFIRM_MESSAGE");
    SceneObject* toggle = Button(*root, "Toggle", popup, [](SalesConfirmPopupLuaFunctions& p) { p.GASalesConfirmPopupToggle(); });
    popup->m_tick = engine::Ref<SceneObject>(Part(*toggle, "Tick"));
    Localised(*toggle, "Label", "SALES_CONFIRM_DONT_ASK");
    Localised(*Button(*root, "StayButton", popup, [](SalesConfirmPopupLuaFunctions& p) { p.GASalesConfirmPopupClick(0); }), "Label",
              "SALES_CONFIRM_STAY");
    Localised(*Button(*root, "LeaveButton", popup, [](SalesConfirmPopupLuaFunctions& p) { p.GASalesConfirmPopupClick(1); }), "Label",
              "SALES_CONFIRM_LEAVE");
    root->SetActive(true);
}

// Puts an inventory card into a prize slot. Without a live slot or the card tools nothing is
// created.
void ShowPrize(const engine::Ref<UICardHolder>& holder, int inventoryId, CardSort sort)
{
    UICardHolder* slot = holder.Get();
    CardUITools* tools = CardUITools::Instance();
    if (!slot || !tools)
        return;
    engine::SceneObject* widget = tools->CreateAndPopulateInventoryCardReturn(slot->GetSceneObject(), inventoryId, -1, sort);
    // The item's data decides the kind of card. EvoCost is tested before XpValue, so an item with
    // both above zero is held as an evo card, and one with neither as a cash card.
    const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(inventoryId);
    if (!widget || !item)
        return;
    // Held by kind, so a refill reuses the widget instead of stacking another.
    if (item->EvoCost > 0)
        slot->EvoCard(widget);
    else if (item->XpValue > 0)
        slot->XpCard(widget);
    else
        slot->CashCard(widget);
}

// The translation with "%s" as the number.
std::string Prize(std::string_view key, int number)
{
    using Tarnby::Localisation::LocalisationManager;
    // "Win %s coins" with 500 becomes "Win 500 coins". Without a localisation manager the key
    // itself is returned, and the keys used here have no "%s", so the number does not appear.
    std::string text = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(key) : std::string(key);
    StringUtils::ReplaceAll(text, "%s", std::to_string(number));
    return text;
}

}  // namespace

// ---- FlashSaleLuaFunctions ----

void FlashSaleLuaFunctions::Start()
{
    // The card and index are copied once here, and UpdateUI works from the copies; a later change
    // in the sale does not reach an open screen by itself.
    if (const FlashSale* sale = FindSingleton<FlashSale>()) {
        m_displayCard = sale->GetDisplayCard();
        m_saleIndex = sale->GetSaleIndex();
    }
    UpdateUI();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->ShowTopHUD(true);
}

// Fills the screen in stages and stops at the first thing missing. No display card means only the
// animation runs; no row, or fewer than two different prizes, leaves just the large card; no
// product leaves the price, the points and m_currentProductId as they were.
void FlashSaleLuaFunctions::UpdateUI()
{
    if (UIAnimationComp* animation = m_UiAnimComp.Get())
        if (!animation->IsAnimationPlaying(std::string(LOOP_ANIM)))
            animation->PlayAnimByName(std::string(LOOP_ANIM));
    if (!m_displayCard)
        return;
    if (UILargeCard* card = m_cardLrg.Get()) {
        card->GetSceneObject()->SetActive(true);
        card->Load(m_displayCard, true);
    }
    const FlashSaleDataResource::FlashSaleData* row = SaleRow(m_table, m_tableSet, m_saleIndex);
    if (!row)
        return;
    // Groups equal ids into one prize with a count. Ids 7, 7, 4, 7 give 4 once and 7 three times,
    // so the first slot shows item 4 with "1" and the second item 7 with "3". The map sorts by id,
    // so the order in the row does not matter, and a third different id is not shown.
    std::map<int, int> counts;
    for (int id : row->inventory_ids)
        ++counts[id];
    // Both slots need an entry: with a single id, second would be the end iterator and reading it
    // would be undefined.
    if (counts.size() < 2)
        return;
    const auto first = counts.begin();
    const auto second = std::next(first);
    m_prizeIds = {first->first, second->first};
    ShowPrize(m_prizeCardHolder01, first->first, CardSort::SortPrice);
    Write(m_prizeAmountText01, std::to_string(first->second));
    ShowPrize(m_prizeCardHolder02, second->first, CardSort::SortName);
    Write(m_prizeAmountText02, std::to_string(second->second));
    Write(m_goldText, std::to_string(row->gold));
    const FlashSale* sale = FindSingleton<FlashSale>();
    const std::shared_ptr<const ZunStoreProduct> product = sale ? sale->SaleIndexToProduct(m_saleIndex) : nullptr;
    if (!product)
        return;
    WritePrice(m_priceText, *product);
    // 50 points are written as "+50 VIP pts"; this text is built here and does not go through the
    // translations.
    Write(m_numVIPpointsText, "+" + std::to_string(product->iap_points_value) + " VIP pts", true);
    m_currentProductId = product->GetExternalProductID();
}

void FlashSaleLuaFunctions::GAOnFlashSaleBuy()
{
    if (FlashSale* sale = FindSingleton<FlashSale>())
        sale->Buy();
}

// Closes at once when no prompt is wanted. Otherwise it only opens the confirm popup, and the sale
// stays open until GASalesConfirmPopupClick handles the answer.
void FlashSaleLuaFunctions::GAOnFlashSaleDismiss()
{
    FlashSale* sale = FindSingleton<FlashSale>();
    if (!sale)
        return;
    if (!sale->GetPromptForClose()) {
        sale->CloseSale();
        return;
    }
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ShowPopup(SalesConfirmPopupLuaFunctions::SCENE_NAME);
}

// ---- TourSaleLuaFunctions ----

void TourSaleLuaFunctions::Start()
{
    m_saleProducts.clear();
    if (StoreManager* store = FindSingleton<StoreManager>())
        store->GetProductsByCategory(m_saleProducts, DWKConstants::FLASH_SALE);
    // Must follow the product fetch, because UpdateUI picks its product from that list.
    UpdateUI();
}

std::shared_ptr<const ZunStoreProduct> TourSaleLuaFunctions::SaleIndexToProduct(int index) const
{
    return SalePurchase::ProductOfBundle(m_saleProducts, index);
}

// Writes the prizes from the table row and the price from the store product. The product is looked
// up before the row is checked, so Buy can work even when the row is missing. Without a product
// the points are not written and the price label stays hidden.
void TourSaleLuaFunctions::UpdateUI()
{
    m_storeProduct = SaleIndexToProduct(m_saleIndex);
    const FlashSaleDataResource::FlashSaleData* row = SaleRow(m_table, m_tableSet, m_saleIndex);
    if (!row)
        return;
    // The pack count is the number of draft tokens in the row: three tokens are shown as 3.
    Write(m_packText, Prize("SALE_PRIZE_ACE_PACK", static_cast<int>(row->draft_tokens.size())));
    if (m_storeProduct)
        Write(m_vipText, Prize("SALE_PRIZE_VIP_POINTS", m_storeProduct->iap_points_value));
    Write(m_deckText, Prize("SALE_PRIZE_DECK_LIMIT", row->deck_limit));
    if (m_storeProduct)
        WritePrice(m_priceText, *m_storeProduct);
}

void TourSaleLuaFunctions::Buy()
{
    // Asked first, so an offline player sees the error popup whether or not a product was found.
    StoreManager* store = SalePurchase::ReadyToBuy(OFFLINE_KEY, STORE_DISABLED_KEY);
    if (store && m_storeProduct)
        store->BuyProduct(*m_storeProduct);
}

void TourSaleLuaFunctions::TRSCloseOnClick()
{
    // The prompt setting is held by the flash sale and shared with this screen; when no flash sale
    // exists, the tour sale closes without asking.
    const FlashSale* flashSale = FindSingleton<FlashSale>();
    if (flashSale && flashSale->GetPromptForClose()) {
        if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
            navigation->ShowPopup(SalesConfirmPopupLuaFunctions::SCENE_NAME);
        return;
    }
    if (IStoreTourSale* sale = FindSingleton<IStoreTourSale>())
        sale->CloseSale();
}

// ---- NewUserSaleLuaFunctions ----

NewUserSale* NewUserSaleLuaFunctions::Sale()
{
    // Looked up on first need and then kept; while no sale is found the reference stays empty and
    // the next call tries again.
    if (!m_sale)
        m_sale = engine::Ref<NewUserSale>(FindSingleton<NewUserSale>());
    return m_sale.Get();
}

void NewUserSaleLuaFunctions::Start()
{
    // The index has to be set before UpdateUI, which uses it for both the product and the table
    // row.
    if (NewUserSale* sale = Sale())
        m_saleIndex = sale->GetSaleIndex();
    UpdateUI();
    OnWindowEnter();
}

void NewUserSaleLuaFunctions::OnEnable()
{
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>()) {
        // Kept so that OnDisable removes the listener from the same manager that it was added to.
        m_navigation = engine::Ref<UITransitionManager>(navigation);
        m_popupClosedListener = navigation->PopupClosed.Add(this, &NewUserSaleLuaFunctions::ClosePopup);
    }
    // Ties the purchase event to this screen's enabled time, so a purchase made while it is
    // disabled does not make the sale navigate away.
    if (NewUserSale* sale = Sale())
        sale->SubscribePurchaseEvent();
}

// Undoes OnEnable. It uses the stored references and does not search again, so nothing is looked
// up during teardown, and an object that has already gone is skipped.
void NewUserSaleLuaFunctions::OnDisable()
{
    if (UITransitionManager* navigation = m_navigation.Get())
        navigation->PopupClosed.Remove(m_popupClosedListener);
    m_popupClosedListener = 0;
    if (NewUserSale* sale = m_sale.Get())
        sale->UnsubscribePurchaseEvent();
}

void NewUserSaleLuaFunctions::OnWindowEnter()
{
    m_updateTimer = true;
    if (UIAnimationComp* animation = m_UiAnimComp.Get())
        animation->PlayAnimByName(std::string(LOOP_ANIM));
}

// Rewrites the countdown on each update once OnWindowEnter has run. The end time is read afresh,
// so a change in the record shows at the next update.
void NewUserSaleLuaFunctions::Update()
{
    engine::ui::Text* timer = timer_text.Get();
    if (!m_updateTimer || !timer)
        return;
    const NewUserSale* sale = Sale();
    m_expiryTime = sale ? sale->GetNewUserSaleTime() : 0;
    // An end time of 1,604,800 at server time 1,600,000 leaves 4,800 seconds. After the end the
    // value is negative, and it is passed to the formatter that way.
    const std::int64_t remaining = m_expiryTime - PlayerStateServices::ServerTime();
    // The shared formatter counts in 32 bits; only a wait of over 68 years is cut short.
    const auto clamped = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(remaining, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    timer->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(clamped, false));
}

void NewUserSaleLuaFunctions::UpdateUI()
{
    NewUserSale* sale = Sale();
    // Set before the row check, so the buy button has its product even when the table has no row
    // for this sale.
    m_storeProduct = sale ? sale->SaleIndexToProduct(m_saleIndex) : nullptr;
    const FlashSaleDataResource::FlashSaleData* row = SaleRow(m_table, m_tableSet, m_saleIndex);
    if (!row)
        return;
    Write(card_text, Prize("SALE_PRIZE_GOLD_CARD", static_cast<int>(row->draft_tokens.size())));
    Write(gold_text, Prize("SALE_PRIZE_GOLD_COINS", row->gold));
    Write(silver_text, Prize("SALE_PRIZE_SILVER_COINS", row->silver));
    if (m_storeProduct)
        Write(vip_text, Prize("SALE_PRIZE_VIP_POINTS", m_storeProduct->iap_points_value));
    Write(deck_text, Prize("SALE_PRIZE_DECK_LIMIT", row->deck_limit));
    if (m_storeProduct)
        WritePrice(price_text, *m_storeProduct);
}

void NewUserSaleLuaFunctions::NUSBuyOnClick()
{
    // The product may be null here, which NewUserSale::Buy checks; m_storeProduct keeps it alive
    // during the call.
    if (NewUserSale* sale = Sale())
        sale->Buy(m_storeProduct.get());
}

void NewUserSaleLuaFunctions::NUSCloseOnClick()
{
    if (NewUserSale* sale = Sale())
        sale->CloseSale();
}

// Closing the confirmation popup leaves the sale just as the close button does; a popup with any
// other name leaves the screen open.
void NewUserSaleLuaFunctions::ClosePopup(const std::string& popupName)
{
    if (popupName == CONFIRMATION_POPUP)
        NUSCloseOnClick();
}

// ---- SalesConfirmPopupLuaFunctions ----

void SalesConfirmPopupLuaFunctions::Start()
{
    // The popup starts unticked, which means that it will go on asking unless the player toggles
    // it.
    if (SceneObject* tick = m_tick.Get())
        tick->SetActive(false);
}

void SalesConfirmPopupLuaFunctions::GASalesConfirmPopupToggle()
{
    if (SceneObject* tick = m_tick.Get())
        tick->SetActive(!tick->ActiveSelf());
}

// Stores the "don't ask" choice first and then acts on the answer, so the choice is kept when the
// player stays as well as when they leave.
void SalesConfirmPopupLuaFunctions::GASalesConfirmPopupClick(int choice)
{
    // The stored flag is the opposite of the tick: ticked gives false, so later closes skip the
    // popup. A missing tick counts as unticked.
    const bool confirm = !(m_tick && m_tick.Get()->ActiveSelf());
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!m_promptClose && saves)
        m_promptClose = saves->GetSaveRecord<SaleConfirmPromptSave>();
    if (m_promptClose) {
        m_promptClose->Confirm = confirm;
        m_promptClose->MarkChanged();
    }
    FlashSale* sale = FindSingleton<FlashSale>();
    // The running sale holds its own copy of the flag, which the close buttons read, so changing
    // the record alone would not affect this session.
    if (sale)
        sale->SetPromptForClose(confirm);
    // Has to come after MarkChanged and before any navigation, so that the new choice is part of
    // what is saved.
    if (saves)
        saves->SaveUserData();
    // Staying closes only the popup; any other value is treated as leaving.
    if (choice == 0) {
        if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
            navigation->ClosePopup(SCENE_NAME);
        return;
    }
    // Scene 0 is taken as the screen beneath the popup, and its name selects the sale to close.
    // With no scenes loaded the name is empty and neither branch runs.
    const std::string screen = engine::SceneManager::SceneCount() > 0 ? engine::SceneManager::GetSceneAt(0).Name() : std::string();
    if (screen == FlashSale::SCENE_NAME && sale)
        sale->CloseSale();
    else if (screen == "TourSale")
        if (IStoreTourSale* tour = FindSingleton<IStoreTourSale>())
            tour->CloseSale();
}

// ---- SaleScenes ----

void SaleScenes::Register()
{
    // The names are the same constants that the sales and screens pass to navigation, so a scene
    // has to be registered before it can be opened by name.
    engine::SceneManager::RegisterScene(std::string(FlashSale::SCENE_NAME), BuildFlashSale);
    engine::SceneManager::RegisterScene(std::string(TourSale::SCENE_NAME), BuildTourSale);
    engine::SceneManager::RegisterScene(std::string(NewUserSale::SCENE_NAME), BuildNewUserSale);
    engine::SceneManager::RegisterScene(std::string(SalesConfirmPopupLuaFunctions::SCENE_NAME), BuildSalesConfirmPopup);
}

bool SaleScenes::CheckContent()
{
    // Kept in a variable, with the second check placed before the "&&", so that both clip files
    // are examined even when the first fails. The result is true only if both have their loop
    // clip; the tour sale and the popup use no clips.
    const bool flash = UIAnimClipLoader::HasClips(std::string(CLIP_FILE), {FlashSaleLuaFunctions::LOOP_ANIM}, "sale screens");
    return UIAnimClipLoader::HasClips(std::string(NEW_USER_CLIP_FILE), {NewUserSaleLuaFunctions::LOOP_ANIM}, "sale screens") && flash;
}
