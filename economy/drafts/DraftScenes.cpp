/*
 * Builds the draft menu, the friend store, the two odds popups and the card reveal in code, as
 * trees of scene objects with their components. Register hands the scene manager one builder for
 * each scene name. A builder creates an inactive root, adds the screen's component, hangs the
 * children under it while storing references in the component's fields, and activates the root
 * last. Small helpers make the labels, pictures, buttons and panels that the screens share. Keys
 * and CheckContent list the string keys and animation clips the screens depend on, so that both
 * can be checked against the content.
 */
#include "economy/drafts/DraftScenes.h"

#include <utility>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UILargeCard.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "economy/drafts/DraftOddsPopups.h"
#include "economy/drafts/DraftScreenTemporary.h"
#include "economy/drafts/FriendStore.h"
#include "economy/drafts/UIDraftMenu.h"
#include "economy/drafts/UIFriendStorePopup.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "economy/drafts/FriendStoreSave.h"

namespace {

using engine::SceneObject;
using Node = engine::Ref<SceneObject>;

// The fixed labels of the screens.
constexpr const char* MENU_TITLE_KEY = "DRAFT_MENU_TITLE";
constexpr const char* FRIEND_DRAFT_KEY = "DRAFT_FRIEND_TITLE";
constexpr const char* PREMIUM_DRAFT_KEY = "DRAFT_PREMIUM_TITLE";
constexpr const char* SUPER_DRAFT_KEY = "DRAFT_SUPER_TITLE";
constexpr const char* FRIEND_BUTTON_KEY = "DRAFT_FRIEND_BUTTON_TEXT";
constexpr const char* OPEN_BUTTON_KEY = "DRAFT_OPEN_BUTTON_TEXT";
constexpr const char* FRIEND_STORE_BUTTON_KEY = "DRAFT_FRIEND_STORE_BUTTON";
constexpr const char* NEW_DEALS_KEY = "DRAFT_NEW_DEALS";
constexpr const char* ODDS_BUTTON_KEY = "DRAFT_ODDS_BUTTON";
constexpr const char* NEXT_FREE_PACK_KEY = "DRAFT_NEXT_FREE_PACK";
constexpr const char* FRIEND_STORE_TITLE_KEY = "FRIEND_STORE_TITLE";
constexpr const char* FRIEND_DRAFT_FIVE_KEY = "FRIEND_STORE_DRAFT_FIVE";
constexpr const char* SPECIAL_DEALS_KEY = "FRIEND_STORE_SPECIAL_DEALS";
constexpr const char* BUY_KEY = "FRIEND_STORE_BUY";
constexpr const char* ODDS_TITLE_KEY = "ODDS_POPUP_TITLE";
constexpr const char* DRAFT_TEMPORARY_TITLE_KEY = "DRAFT_TEMPORARY_TITLE";
// The odds popups' row titles.
constexpr const char* ODDS_KEYS[] = {"ODDS_BRONZE", "ODDS_SILVER",  "ODDS_GOLD", "ODDS_PLATINUM", "ODDS_DIAMOND",
                                     "ODDS_LEGENDS", "ODDS_SELECT_FROM", "ODDS_ATHLETE", "ODDS_CASH", "ODDS_EVO", "ODDS_XP"};
// Keys the components set on their labels.
constexpr const char* SET_KEYS[] = {"DRAFT_FREE_BUTTON_TEXT",   "DRAFT_TOKEN_BUTTON_TEXT",     "LEGENDARY_RARE",
                                    "DRAFT_BANNER_BODY",        "PLATINUM_SHOWCASE_TITLE",     "PLATINUM_SHOWCASE_SUBHEADER",
                                    "HOW_TO_EARN_FRIEND_POINTS", "FRIEND_STORE_OFFLINE",     "FRIEND_STORE_COMING_SOON"};

// Makes a plain text that has no string key, for values the components write themselves, such as
// timers, the single draft's price and the odds rows.
engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    return engine::Ref<engine::ui::Text>(ScreenParts::Part(parent, name)->AddComponent<engine::ui::Text>());
}

// A label that shows the string key written into it, as the skills panel's are.
engine::Ref<engine::ui::Text> KeyLabel(SceneObject& parent, const std::string& name)
{
    // The returned reference is to the text component behind the localised label, because the
    // skill lists hold texts and not LocaliseText components.
    return engine::Ref<engine::ui::Text>(ScreenParts::Localised(parent, name)->TextComponent());
}

// The handler runs only while its component lives.
template <class Screen>
SceneObject* Button(SceneObject& parent, const std::string& name, Screen* screen, void (Screen::*handler)(), bool active = true)
{
    // The node is returned so that the caller can hang labels on it or keep it in a field. Buttons
    // that start hidden are passed false for active, and their listener is wired all the same.
    SceneObject* node = ScreenParts::Part(parent, name, active);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    });
    return node;
}

// Makes an image node and returns it as a reference. Whether it starts visible is the caller's
// choice, and most of the marks and packs start hidden until their component shows them.
Node Picture(SceneObject& parent, const std::string& name, bool active)
{
    SceneObject* node = ScreenParts::Part(parent, name, active);
    node->AddComponent<engine::ui::Image>();
    return Node(node);
}

// Fills the lists of a skill node and is shared by the menu's featured card and the reveal screen.
// Each entry pushed is itself a group, here with a single object or text in it, so readers have to
// index twice.
void BuildSkillsPanel(CardSkillNode& node, SceneObject& parent)
{
    SceneObject* skills = ScreenParts::Part(parent, "Skills");
    // The position in the list is the layout number: Layout0 is entry 0 and Layout3 is entry 3.
    for (int layout = 0; layout < 4; ++layout)
        node.m_CardFullScreenObjects.push_back({Node(ScreenParts::Part(*skills, "Layout" + std::to_string(layout)))});
    // The three lists grow by one entry each per slot, so one index gives the object, title and
    // body of the same skill. Skipping a push for one slot would shift all later ones.
    for (int slot = 0; slot < DraftScenes::SKILL_SLOTS; ++slot) {
        SceneObject* skill = ScreenParts::Part(*skills, "Skill" + std::to_string(slot));
        node.m_skillGeneralObjects.push_back({Node(skill)});
        node.m_skillGeneralTittleTexts.push_back({KeyLabel(*skill, "Title")});
        node.m_skillGeneralTexts.push_back({KeyLabel(*skill, "Body")});
    }
}

// Builds the showcase part of the menu: two headings, an instance of the large card layout and the
// skills panel.
void BuildFeaturedCard(UIDraftMenu& menu, SceneObject& parent)
{
    SceneObject* featured = ScreenParts::Part(parent, "FeaturedCard");
    // No key is given for these two headings, so the menu component has to set one before they
    // show a text.
    menu.m_featuredPlayerTitle = ScreenParts::Localised(*featured, "Title");
    menu.m_featuredPlayerSubHeader = ScreenParts::Localised(*featured, "SubHeader");
    // A missing template is reported in the console and the build goes on. The menu then opens
    // without the card, and the three card references stay at their defaults.
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG))) {
        SceneObject* card = engine::Object::Instantiate(layout, featured->GetTransform());
        if (auto* large = card->GetComponent<UILargeCard>()) {
            // The menu takes the card's own id and level references over, so it can reach them
            // without going through the card component. They point into this instance and are of
            // use only as long as it exists.
            menu.m_largeCard = engine::Ref<UILargeCard>(large);
            menu.m_largeCardId = large->m_largeCardId;
            menu.m_largeCardlvl = large->m_largeCardlvl;
        }
    } else {
        engine::Console::Error("DraftMenu: the large card layout is not registered");
    }
    // The skills panel hangs under the featured node and not under the card, so it is built even
    // when the card layout could not be loaded.
    BuildSkillsPanel(menu.m_cardSkillNode, *featured);
}

// Each look of a draft's button says what it does over a price label that turns into the token
// count; the looks that take gold show the gold coin beside the price.
void BuildDraftButtons(UIDraftMenu& menu, SceneObject& parent, const std::vector<std::pair<const char*, UIDraftMenu::Node*>>& looks,
                       void (UIDraftMenu::*handler)(), std::vector<engine::Ref<LocaliseText>>& prices, std::size_t pricedLooks)
{
    // One button is built per look, all with the same handler. Only look 0 starts active, and the
    // menu component switches between them through the node pointers, which point at its own
    // fields.
    for (std::size_t look = 0; look < looks.size(); ++look) {
        const auto& [name, node] = looks[look];
        SceneObject* button = Button(parent, name, &menu, handler, look == 0);
        *node = Node(button);
        ScreenParts::Localised(*button, "Text", OPEN_BUTTON_KEY);
        // Prices are appended in the order of the looks, so the index of a price equals the index
        // of its button. Reordering the looks at the call reorders the prices with them.
        prices.push_back(ScreenParts::Localised(*button, "Price"));
        // The looks that take gold must come first in the list, because the coin goes to the first
        // pricedLooks entries. The coin takes no raycasts, so it does not catch clicks meant for
        // the button under it.
        if (look < pricedLooks)
            ScreenParts::Part(*button, "Coin")->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    }
}

// Builds the main draft screen: friend, premium and super draft areas, then the featured card.
// Unlike the popups it is given sorting order 0.
void BuildDraftMenu(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(UIDraftMenu::SCENE_NAME));
    // The root stays inactive until all references below are in place. Component code that ran at
    // activation before that would meet empty fields.
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* menu = root->AddComponent<UIDraftMenu>();
    auto* cleaner = root->AddComponent<UIAnimCleaner>();
    menu->m_animCleaner = engine::Ref<UIAnimCleaner>(cleaner);
    SceneObject* window = ScreenParts::Part(*root, "Menu");
    menu->m_MenuAnimation = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*window, DraftScenes::MENU_CLIPS));
    // The cleaner gets the same animation reference as the menu, so this has to follow the
    // assignment above; pushed earlier, the entry would be empty.
    cleaner->m_animComponents.push_back(menu->m_MenuAnimation);
    ScreenParts::Localised(*window, "Title", MENU_TITLE_KEY);
    menu->m_fameBonusDaily = Picture(*window, "BoostMarker", false);

    SceneObject* friendDraft = ScreenParts::Part(*window, "FriendDraft");
    ScreenParts::Localised(*friendDraft, "Title", FRIEND_DRAFT_KEY);
    // The free and the paid friend button call the same handler, so the handler cannot tell which
    // one was clicked and has to go by the draft state. The free one starts hidden.
    SceneObject* dailyFree = Button(*friendDraft, "DailyFreeButton", menu, &UIDraftMenu::DraftFriendOnClick, false);
    menu->m_btnDailyFree = Node(dailyFree);
    menu->m_txtDailydraft = ScreenParts::Localised(*dailyFree, "Text", "DRAFT_FREE_BUTTON_TEXT");
    SceneObject* paidFriend = Button(*friendDraft, "FriendButton", menu, &UIDraftMenu::DraftFriendOnClick);
    menu->m_btnfriend = Node(paidFriend);
    ScreenParts::Localised(*paidFriend, "Text", FRIEND_BUTTON_KEY);
    SceneObject* store = Button(*friendDraft, "FriendStoreButton", menu, &UIDraftMenu::OnShowFriendStorePopup);
    ScreenParts::Localised(*store, "Text", FRIEND_STORE_BUTTON_KEY);
    // The new-deals marker is a child of the store button and starts hidden. Its timer is a plain
    // label, since a running time has no string key.
    SceneObject* deals = ScreenParts::Part(*store, "NewDeals", false);
    ScreenParts::Localised(*deals, "Label", NEW_DEALS_KEY);
    menu->m_newDealsTimer = Label(*deals, "Timer");

    SceneObject* premium = ScreenParts::Part(*window, "PremiumDraft");
    ScreenParts::Localised(*premium, "Title", PREMIUM_DRAFT_KEY);
    // Three pack pictures share this area, with the premium one visible at first and the gold and
    // champion ones hidden.
    menu->m_draftCardPremium = Picture(*premium, "PackPremium", true);
    menu->m_draftGold = Picture(*premium, "PackGold", false);
    menu->m_draftTorney = Picture(*premium, "PackChampion", false);
    // The premium draft has three looks and one priced look: DraftButton starts visible and has a
    // coin, while the two free looks start hidden and have none.
    BuildDraftButtons(*menu, *premium,
                      {{"DraftButton", &menu->m_btnDraft}, {"DraftFreeButton", &menu->m_btnDraftFree},
                       {"DraftFreeGoldButton", &menu->m_btnDraftFreeGold}},
                      &UIDraftMenu::DraftPremiumOnClick, menu->m_premiumCostTexts, 1);
    ScreenParts::Localised(*Button(*premium, "OddsButton", menu, &UIDraftMenu::ShowAthletesOddsPopup), "Text", ODDS_BUTTON_KEY);
    SceneObject* timed = ScreenParts::Part(*premium, "TimedPack", false);
    ScreenParts::Localised(*timed, "Label", NEXT_FREE_PACK_KEY);
    // The timer field is a list, so the component can drive several timers; this screen gives it
    // one, inside a panel that starts hidden.
    menu->m_timedPackTimer.push_back(Label(*timed, "Timer"));

    SceneObject* super = ScreenParts::Part(*window, "SuperDraft");
    ScreenParts::Localised(*super, "Title", SUPER_DRAFT_KEY);
    // Here the first two of the four looks get a coin, the plain and the blue one, and the two
    // free looks go without. Moving a free look ahead of them would put a coin on it.
    BuildDraftButtons(*menu, *super,
                      {{"SuperDraftButton", &menu->m_btnSuperdraft}, {"SuperDraftBlueButton", &menu->m_btnSuperdraftBlue},
                       {"SuperDraftFreeButton", &menu->m_btnSuperdraftFree},
                       {"SuperDraftBlueFreeButton", &menu->m_btnSuperdraftBlueFree}},
                      &UIDraftMenu::DraftSuperOnClick, menu->m_superCostTexts, 2);

    BuildFeaturedCard(*menu, *window);
    // The new-user flow's script of the menu.
    SceneScripts::Attach(UIDraftMenu::SCENE_NAME, *root, *menu, *window, *premium);
    // Activation comes last, after the new-user script has been attached to the finished tree.
    root->SetActive(true);
}

// Each sale slot: the item's holder, its price on the buy button, the claimed marks and confetti.
void BuildSaleSlot(UIFriendStorePopup& popup, SceneObject& parent, int index)
{
    // The slot number ties everything together: it names the node, is handed to Buy on a click,
    // and equals the position of this slot's entries in the animation, confetti and card lists.
    // Slots must therefore be built in rising order from 0.
    SceneObject* slot = ScreenParts::Part(parent, "Slot" + std::to_string(index));
    popup.m_holdersAnimComp.emplace_back(ScreenParts::AddAnimated(*slot, DraftScenes::FRIEND_STORE_SLOT_CLIPS));
    FriendStoreNode node;
    auto* holder = ScreenParts::Part(*slot, "CardHolder")->AddComponent<UICardHolder>();
    holder->SizeOfCardInside(InventoryCardSize::Small);
    node.CardHolder = engine::Ref<UICardHolder>(holder);
    SceneObject* buy = ScreenParts::Part(*slot, "BuyButton");
    buy->AddComponent<engine::ui::Image>();
    // The shared button helper takes handlers without arguments, so this listener is written out
    // to pass the slot number. The number is captured by value, as the parameter is gone by the
    // time of a click.
    buy->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<UIFriendStorePopup>(&popup), index] {
        if (UIFriendStorePopup* target = live.Get())
            target->Buy(index);
    });
    node.BuyButton = Node(buy);
    node.TxtValue = Label(*buy, "Price");
    ScreenParts::Localised(*buy, "Text", BUY_KEY);
    // The three claimed marks and the confetti start hidden, so a new slot looks unclaimed until
    // the popup says otherwise.
    node.ClaimedTick = Picture(*slot, "ClaimedTick", false);
    node.ClaimedTex = Picture(*slot, "ClaimedTex", false);
    node.ClaimedDark = Picture(*slot, "ClaimedDark", false);
    popup.m_effectConfetti.push_back(Picture(*slot, "Confetti", false));
    // The node is moved into the list once all its fields are set; nothing may be written to the
    // local one after this.
    popup.m_cardNodes.push_back(std::move(node));
}

// Builds the friend store popup: single, free and five-card friend drafts, the odds button, the
// sale slots, a message line and a close button.
void BuildFriendStorePopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(FriendStore::SCENE_NAME));
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, DraftScenes::POPUP_SORTING_ORDER);
    auto* popup = root->AddComponent<UIFriendStorePopup>();
    // The card tools are looked up as a shared object, so one is created only if none exists yet.
    // The one made here hangs under this popup's root, and the reveal screen makes the same check.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*ScreenParts::Part(*root, "CardUITools")->AddComponent<CardUITools>());
    popup->m_cardSmallTemplate = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));
    SceneObject* window = ScreenParts::Part(*root, "Window");
    popup->m_menuAnimation = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*window, DraftScenes::FRIEND_STORE_CLIPS));
    ScreenParts::Localised(*window, "Title", FRIEND_STORE_TITLE_KEY);
    popup->m_timerTextNode = Label(*window, "Timer");
    // The message line starts hidden and without a key. It is hidden through its scene object, and
    // the popup keeps the label component so it can set the text later.
    SceneObject* message = ScreenParts::Localised(*window, "Message").Get()->GetSceneObject();
    message->SetActive(false);
    popup->m_messageLocaliseTxt = engine::Ref<LocaliseText>(message->GetComponent<LocaliseText>());

    SceneObject* drafts = ScreenParts::Part(*window, "FriendDrafts");
    // The free and the single draft share a handler here too, and the free button waits hidden.
    SceneObject* daily = Button(*drafts, "DailyFreeButton", popup, &UIFriendStorePopup::GAFriendStoreDraftFriendOnClick, false);
    popup->m_btnDailyFree = Node(daily);
    popup->m_txtValueDailyfree = ScreenParts::Localised(*daily, "Text", "DRAFT_FREE_BUTTON_TEXT");
    SceneObject* single = Button(*drafts, "FriendButton", popup, &UIFriendStorePopup::GAFriendStoreDraftFriendOnClick);
    popup->m_btnFriend = Node(single);
    ScreenParts::Localised(*single, "Text", FRIEND_DRAFT_KEY);
    // The single draft's price is a plain label, while the five-card price below is a localised
    // one, so the popup fills the two in different ways.
    popup->m_txtValueFriend = Label(*single, "Price");
    SceneObject* five = Button(*drafts, "FiveFriendButton", popup, &UIFriendStorePopup::GAFriendStoreDraftFiveFriendOnClick);
    ScreenParts::Localised(*five, "Text", FRIEND_DRAFT_FIVE_KEY);
    popup->m_txtValueFiveFriend = ScreenParts::Localised(*five, "Price");
    popup->m_icon = Picture(*five, "Icon", true);
    ScreenParts::Localised(*Button(*window, "OddsButton", popup, &UIFriendStorePopup::ShowFriendOddsPopup), "Text", ODDS_BUTTON_KEY);

    SceneObject* deals = ScreenParts::Part(*window, "SpecialDeals");
    ScreenParts::Localised(*deals, "Title", SPECIAL_DEALS_KEY);
    // The number of slots comes from the save's default claimed entries, so the slots grow or
    // shrink with that constant and the indices run from 0 to one below it.
    for (int index = 0; index < static_cast<int>(FriendStoreSave::DEFAULT_CLAIMED_ENTRIES); ++index)
        BuildSaleSlot(*popup, *deals, index);

    // This node sits under the root beside the window, not inside it, so switching it on or off
    // leaves the window's own children alone.
    SceneObject* blocker = ScreenParts::Part(*root, "DisableStore", false);
    blocker->AddComponent<engine::ui::Image>();
    popup->m_DisableStore = Node(blocker);
    SceneObject* close = ScreenParts::Part(*window, "CloseButton");
    close->AddComponent<engine::ui::Image>();
    // The close button makes two calls on the popup, so it has its own listener. The reference is
    // tested once for both, and the cycle is resumed before the popup goes back to the menu.
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<UIFriendStorePopup>(popup)] {
        if (UIFriendStorePopup* target = live.Get()) {
            target->UnPauseCycleSeq();
            target->GoBackDraftMenu();
        }
    });
    root->SetActive(true);
}

// Builds one titled group of odds labels. The row count given here becomes the size of the label
// list, which is the bound SetProbability checks, so a count that is too small silently hides
// values.
ProbabilityLayout Rows(SceneObject& parent, const std::string& name, const char* key, int rows)
{
    ProbabilityLayout layout;
    SceneObject* group = ScreenParts::Part(parent, name);
    layout.m_probability = Node(group);
    ScreenParts::Localised(*group, "Title", key);
    // Labels are added in row order, which makes the row number the index that Fill uses.
    for (int row = 0; row < rows; ++row)
        layout.m_probabiltyTexts.push_back(Label(*group, "Row" + std::to_string(row)));
    return layout;
}

// Makes the part both odds popups have in common. The root comes back inactive, so the caller has
// to add its component and rows and then activate it.
SceneObject* PopupRoot(std::string_view name)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(name));
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, DraftScenes::POPUP_SORTING_ORDER);
    ScreenParts::Localised(*root, "Title", ODDS_TITLE_KEY);
    SceneObject* close = ScreenParts::Part(*root, "CloseButton");
    close->AddComponent<engine::ui::Image>();
    // The listener keeps its own string copy of the name, because a view could outlast the text it
    // points to. It closes the popup by name, and a click does nothing when there is no transition
    // manager.
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener([popup = std::string(name)] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(popup);
    });
    return root;
}

// The row counts 1 to 6 match the triangle that AthletesOddsPopup::Fill walks, 21 labels in all.
// Changing a count here without changing Fill would leave labels empty or drop weights.
void BuildAthletesOddsPopup(engine::Scene)
{
    SceneObject* root = PopupRoot(AthletesOddsPopup::SCENE_NAME);
    auto* popup = root->AddComponent<AthletesOddsPopup>();
    popup->m_bronceProbability = Rows(*root, "Bronze", "ODDS_BRONZE", 1);
    popup->m_silverProbability = Rows(*root, "Silver", "ODDS_SILVER", 2);
    popup->m_goldProbability = Rows(*root, "Gold", "ODDS_GOLD", 3);
    popup->m_platinumProbability = Rows(*root, "Platinum", "ODDS_PLATINUM", 4);
    popup->m_diamondProbability = Rows(*root, "Diamond", "ODDS_DIAMOND", 5);
    popup->m_legendsProbability = Rows(*root, "Legends", "ODDS_LEGENDS", 6);
    SceneObject* selectFrom = ScreenParts::Part(*root, "SelectFrom");
    ScreenParts::Localised(*selectFrom, "Title", "ODDS_SELECT_FROM");
    popup->m_selectFromChanceText = Label(*selectFrom, "Chance");
    // The popup's Start writes into the rows, so they have to exist before the root becomes
    // active.
    root->SetActive(true);
}

// Each kind of card gets a single row, since FriendOddsPopup::Fill writes row 0 of each group and
// no other.
void BuildFriendOddsPopup(engine::Scene)
{
    SceneObject* root = PopupRoot(FriendOddsPopup::SCENE_NAME);
    auto* popup = root->AddComponent<FriendOddsPopup>();
    popup->m_athleteProbability = Rows(*root, "Athlete", "ODDS_ATHLETE", 1);
    popup->m_cashProbability = Rows(*root, "Cash", "ODDS_CASH", 1);
    popup->m_evoProbaility = Rows(*root, "Evo", "ODDS_EVO", 1);
    popup->m_expoProbabilty = Rows(*root, "Xp", "ODDS_XP", 1);
    root->SetActive(true);
}

// The slots' animators take the two start flags; the cards' own look comes from their layout.
std::shared_ptr<engine::AnimatorController> SlotController()
{
    // The controller declares the two flags as bool parameters and nothing more. Both names come
    // from the screen's own constants, so the flags it sets and the ones declared here stay the
    // same.
    auto controller = std::make_shared<engine::AnimatorController>("DraftTemporarySlot");
    for (std::string_view name : {DraftScreenTemporary::START_ANIM, DraftScreenTemporary::START_ANIM_CENTER})
        controller->Parameters().push_back({std::string(name), engine::AnimatorParameterType::Bool});
    return controller;
}

// Builds the reveal screen: the pack pictures, a row of card slots and a hidden skills panel.
void BuildDraftTemporary(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(DraftScreenTemporary::SCENE_NAME));
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, DraftScenes::POPUP_SORTING_ORDER);
    auto* reveal = root->AddComponent<DraftScreenTemporary>();
    // Like the store, this screen can be the first to need the card tools, for instance when a
    // draft starts without the store having been opened.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*ScreenParts::Part(*root, "CardUITools")->AddComponent<CardUITools>());
    ScreenParts::Localised(*root, "Title", DRAFT_TEMPORARY_TITLE_KEY);
    SceneObject* packs = ScreenParts::Part(*root, "Packs");
    // The order is the index the screen uses for its packs: entry 0 is the friend pack and entry 4
    // the champion pack. All of them start hidden.
    for (const char* name : {"Friend", "Gold", "Premium", "Super", "Champion"})
        reveal->m_draftObjects.push_back(Picture(*packs, name, false));
    // The template is loaded and the controller made once, then used for all slots. Without the
    // template the slots are still built, but the list of large cards stays empty.
    const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_LRG));
    const std::shared_ptr<engine::AnimatorController> controller = SlotController();
    for (int slot = 0; slot < DraftScenes::REVEAL_SLOTS; ++slot) {
        SceneObject* node = ScreenParts::Part(*root, "Slot" + std::to_string(slot));
        auto* animator = node->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        reveal->m_cardAnimatiors.emplace_back(animator);
        // A card is added to the list only if its instance carries a UILargeCard. The index of a
        // card equals its slot number as long as the layout has that component.
        if (layout)
            if (auto* large = engine::Object::Instantiate(layout, node->GetTransform())->GetComponent<UILargeCard>())
                reveal->m_uiLargeCards.emplace_back(large);
        SceneObject* holder = ScreenParts::Part(*node, "InventoryHolder");
        holder->AddComponent<UICardHolder>()->SizeOfCardInside(InventoryCardSize::Medium);
        // The list keeps the holder's scene object, not its UICardHolder component, so the screen
        // can switch the whole holder on and off.
        reveal->m_uiCardHolderInv.emplace_back(holder);
    }
    // The panel that is shown and hidden is kept apart from the skill node, whose lists are filled
    // by the same helper as in the menu.
    SceneObject* skills = ScreenParts::Part(*root, "SkillsPanel", false);
    reveal->m_cardSkillRoot = Node(skills);
    BuildSkillsPanel(reveal->m_cardSkillNode, *skills);
    root->SetActive(true);
}

}  // namespace

// Has to run before the first of these scenes is requested. The names are the constants the
// screens are opened and closed with, so a scene is renamed in one place.
void DraftScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(UIDraftMenu::SCENE_NAME), BuildDraftMenu);
    engine::SceneManager::RegisterScene(std::string(FriendStore::SCENE_NAME), BuildFriendStorePopup);
    engine::SceneManager::RegisterScene(std::string(AthletesOddsPopup::SCENE_NAME), BuildAthletesOddsPopup);
    engine::SceneManager::RegisterScene(std::string(FriendOddsPopup::SCENE_NAME), BuildFriendOddsPopup);
    engine::SceneManager::RegisterScene(std::string(DraftScreenTemporary::SCENE_NAME), BuildDraftTemporary);
}

// Returns the 16 fixed label keys, then the 11 odds titles, then the 9 keys that components set at
// run time, 36 in all. The list is kept by hand: a key used in a builder above but not added here
// is missing from the result. Duplicates are not filtered out.
std::vector<std::string> DraftScenes::Keys()
{
    std::vector<std::string> keys = {MENU_TITLE_KEY,          FRIEND_DRAFT_KEY, PREMIUM_DRAFT_KEY, SUPER_DRAFT_KEY,
                                     FRIEND_BUTTON_KEY,       OPEN_BUTTON_KEY, FRIEND_STORE_BUTTON_KEY, NEW_DEALS_KEY, ODDS_BUTTON_KEY,
                                     NEXT_FREE_PACK_KEY,      FRIEND_STORE_TITLE_KEY, FRIEND_DRAFT_FIVE_KEY,
                                     SPECIAL_DEALS_KEY,       BUY_KEY, ODDS_TITLE_KEY, DRAFT_TEMPORARY_TITLE_KEY};
    keys.insert(keys.end(), std::begin(ODDS_KEYS), std::end(ODDS_KEYS));
    keys.insert(keys.end(), std::begin(SET_KEYS), std::end(SET_KEYS));
    return keys;
}

// Collects a message for each clip that the animation files lack; an empty result means that none
// was reported.
std::vector<std::string> DraftScenes::CheckContent()
{
    using M = UIDraftMenu;
    // The clip names come from the menu's own constants, so a renamed clip is looked for under its
    // new name. A clip newly played by the menu has to be added here by hand.
    const std::vector<std::string> menuClips = {std::string(M::ANIM_MENU),
                                                std::string(M::ANIM_CYCLE_INTRO),
                                                std::string(M::ANIM_CYCLE_COTW_OUTRO),
                                                std::string(M::ANIM_CYCLE_PLAT_OUTRO),
                                                std::string(M::ANIM_3_SKILLS),
                                                std::string(M::ANIM_2_SKILLS),
                                                std::string(M::ANIM_FRIEND_STORE_PING)};
    std::vector<std::string> problems = ScreenParts::MissingClips(MENU_CLIPS, menuClips, "draft menu");
    // The store window and its slots use separate files with one clip each, so each file is paired
    // with its own clip. Both report under the same label.
    for (auto [file, clip] : {std::pair{FRIEND_STORE_CLIPS, UIFriendStorePopup::ANIM_LOOP},
                              std::pair{FRIEND_STORE_SLOT_CLIPS, UIFriendStorePopup::ANIM_CLAIMING}})
        for (std::string& problem : ScreenParts::MissingClips(file, {std::string(clip)}, "friend store"))
            problems.push_back(std::move(problem));
    return problems;
}
