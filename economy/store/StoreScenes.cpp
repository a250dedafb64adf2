/*
 * Builds the widget trees of the store popup, the VIP level-up popup, the two thank-you popups and
 * the restore popup in code. Register gives the scene manager one builder per scene name. A
 * builder makes a canvas root, adds the scene's component, creates the child nodes with the small
 * helpers at the top and stores references to them in the component's public fields. The store and
 * level-up roots stay inactive meanwhile, so that their components are enabled with those fields
 * already set. Node names are part of the contract, because components, clip files and tests look
 * nodes up by name.
 */
#include "economy/store/StoreScenes.h"

#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "economy/store/StorePopup.h"
#include "economy/store/VIPPopup.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;

// Scene "StorePopupVip" and node "Window" give "UIAnim/StorePopupVip/Window". Animated loads from
// this path and CheckContent checks the same one, so both have to go through this function. The
// views are copied into strings first because a string_view can't be appended with + here.
std::string ClipAsset(std::string_view scene, std::string_view node)
{
    return "UIAnim/" + std::string(scene) + "/" + std::string(node);
}

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// Labels only show: a tap goes through them to the button or the panel underneath.
engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    auto* text = Part(parent, name)->AddComponent<engine::ui::Text>();
    text->SetRaycastTarget(false);
    return engine::Ref<engine::ui::Text>(text);
}

// Puts the Text and the LocaliseText that drives it on one node. Leave the key out for labels
// whose content is decided at run time, such as the points texts that
// VIPPopup::SetPointsToNextLevelStr fills; no key is set on those here.
engine::Ref<LocaliseText> Localised(SceneObject& parent, const std::string& name, const std::string& key = {})
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>()->SetRaycastTarget(false);
    auto* label = node->AddComponent<LocaliseText>();
    if (!key.empty())
        label->SetKey(key);
    return engine::Ref<LocaliseText>(label);
}

// A missing clip file leaves the node without clips; the content check names it.
engine::Ref<UIAnimationComp> Animated(SceneObject& node, std::string_view scene, std::string_view file)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    UIAnimClipLoader::LoadBuiltIn(*animations, ClipAsset(scene, file));
    return engine::Ref<UIAnimationComp>(animations);
}

// The handler runs only while its component lives.
template <class Screen>
SceneObject* Button(SceneObject& parent, const std::string& name, Screen* screen, void (Screen::*handler)())
{
    SceneObject* node = Part(parent, name);
    // The listener holds a Ref and looks the component up again at each tap, so a tap after the
    // component is gone does nothing instead of calling through a dangling pointer.
    node->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    });
    return node;
}

// The shared way out of a popup: closing is left to the navigation, which knows the popup stack.
// Without a transition manager the tap has no effect.
void Back()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
}

// The plain close button, for popups that have nothing to settle before they go. The store popup
// builds its own, since it must consult its component first.
SceneObject* CloseButton(SceneObject& parent)
{
    SceneObject* close = Part(parent, "CloseButton");
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener([] { Back(); });
    return close;
}

// Builds the row shape that VIPPopup::PopulatePerksListbox expects: a child "unlocked" with a
// localised label below it and a child "locked". Renaming either child would make the lookup there
// come back empty. PERK_ROWS is 12 because VIPPopup::GetListOfPerks can yield at most 12 perks
// (five flags and seven amounts); a thirteenth perk would need another row to be seen.
std::vector<engine::Ref<SceneObject>> PerkRows(SceneObject& parent, const std::string& name)
{
    std::vector<engine::Ref<SceneObject>> rows;
    SceneObject* list = Part(parent, name);
    for (int i = 0; i < StoreScenes::PERK_ROWS; ++i) {
        SceneObject* row = Part(*list, "Row" + std::to_string(i));
        Localised(*Part(*row, "unlocked"), "Text");
        Part(*row, "locked")->SetActive(false);
        rows.emplace_back(row);
    }
    return rows;
}

// Node 1 sits in the struck-through regular price; node 5's sticker is its parent, node 6's its
// grandparent.
StorePopup::SaleTextContainer BuildSlot(SceneObject& slot)
{
    // The position in TextUI is the meaning of a node, so the order below must not change. The
    // vector is sized first because the assignments index into it, which needs TEXT_NODES to be at
    // least 8.
    StorePopup::SaleTextContainer texts;
    texts.TextUI.resize(StorePopup::TEXT_NODES);
    texts.TextUI[0] = Label(slot, "Price");
    texts.TextUI[1] = Label(*Part(slot, "RegularPrice"), "Text");
    texts.TextUI[2] = Label(slot, "Amount");
    texts.TextUI[3] = Label(slot, "VipPoints");
    texts.TextUI[4] = Label(slot, "RegularAmount");
    // The sticker is found by walking up from the text, so the depth matters: here the text's
    // direct parent carries STICKER_NAME, while node 6 has "Badge" between itself and
    // "OffSticker".
    texts.TextUI[5] = Label(*Part(slot, std::string(StorePopup::STICKER_NAME)), "Text");
    texts.TextUI[6] = Label(*Part(*Part(slot, "OffSticker"), "Badge"), "Text");
    texts.TextUI[7] = Label(slot, "BuyLabel");
    return texts;
}

VIPPopup* BuildVipPanel(SceneObject& parent)
{
    SceneObject* panel = Part(parent, "VipPanel");
    // VIPPopup fills itself in OnEnable from the fields set below, so the panel is kept inactive
    // until they are all in place.
    panel->SetActive(false);
    auto* vip = panel->AddComponent<VIPPopup>();
    // Setting m_uiAnim also chooses the form: with VIP points and an animation component, OnEnable
    // fills the store panel; without the component it fills the level-up popup.
    vip->m_uiAnim = Animated(*panel, StorePopup::SCENE_NAME, "VipPanel");
    vip->m_upsellPointsToNextLevelText = Localised(*panel, "UpsellPoints");
    vip->m_nomalPointsToNextLevelText = Localised(*panel, "PointsToNextLevel");
    vip->m_currentVIPLevelText = Label(*panel, "CurrentLevel");
    // The next level's number and its perk rows both hang under this node, so ToggleUIForMaxVIP
    // hides them together by switching off one object.
    SceneObject* next = Part(*panel, "NextLevel");
    vip->m_NextVIPLevelNode = engine::Ref<SceneObject>(next);
    vip->m_NextVIPLevelText = Label(*next, "Level");
    // Shown only at the top level (ToggleUIForMaxVIP).
    SceneObject* maxLevel = Part(*panel, "MaxLevel");
    Localised(*maxLevel, "Text", "VIP_MAX_LEVEL");
    // Must start hidden: a player with 0 points gets the upsell mode, which never calls
    // ToggleUIForMaxVIP, so nothing else would hide the note.
    maxLevel->SetActive(false);
    vip->m_maxVipLevelNode = engine::Ref<SceneObject>(maxLevel);
    vip->m_currentLevelPerksListBox = PerkRows(*panel, "CurrentPerks");
    vip->m_nextLevelPerksListBox = PerkRows(*next, "NextPerks");
    panel->SetActive(true);
    return vip;
}

// Builds the whole store window, with the VIP panel inside it, under an inactive root. The final
// SetActive(true) enables StorePopup and VIPPopup together, after their references have been
// stored.
void BuildStorePopup(engine::Scene)
{
    constexpr std::string_view SCENE = StorePopup::SCENE_NAME;
    SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE));
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->SetActive(false);
    auto* store = root->AddComponent<StorePopup>();
    SceneObject* window = Part(*root, "Window");
    store->storeVipAnim = Animated(*window, SCENE, "Window");
    Localised(*window, "Title", "STORE_TITLE");

    const char* const TAB_KEYS[StoreScenes::TABS] = {"STORE_TAB_GOLD", "STORE_TAB_OFFERS", "STORE_TAB_VIP"};
    SceneObject* tabs = Part(*window, "Tabs");
    for (int i = 0; i < StoreScenes::TABS; ++i) {
        SceneObject* tab = Part(*tabs, "Tab" + std::to_string(i));
        // The index is captured by value, so each tab keeps its own number after the loop has
        // ended.
        tab->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<StorePopup>(store), i] {
            if (StorePopup* target = live.Get())
                target->TabPressed(i);
        });
        SceneObject* off = Part(*tab, "Off");
        SceneObject* on = Part(*tab, "On");
        // The first tab starts selected. Each tab has an "On" and an "Off" look with the same
        // label, and exactly one of the two is active.
        on->SetActive(i == 0);
        off->SetActive(i != 0);
        Localised(*off, "Label", TAB_KEYS[i]);
        Localised(*on, "Label", TAB_KEYS[i]);
        // Both lists grow once per tab, so index i in either is the tab that TabPressed(i) names.
        store->m_TabsOff.emplace_back(off);
        store->m_TabsOn.emplace_back(on);
    }

    SceneObject* packs = Part(*window, "Packs");
    for (int i = 0; i < StoreScenes::PACK_SLOTS; ++i) {
        SceneObject* slot = Part(*packs, "Slot" + std::to_string(i));
        // The StoreButton sits on the slot, while the tappable button is its child and forwards
        // the press. The component and the slot's texts are appended in the same pass, so
        // m_storeButton[i] and m_SaleText[i] describe the same pack.
        auto* button = slot->AddComponent<StoreButton>();
        Button(*slot, "BuyButton", button, &StoreButton::OnButtonPressed);
        store->m_storeButton.emplace_back(button);
        store->m_SaleText.push_back(BuildSlot(*slot));
    }
    SceneObject* offer = Part(*window, "FirstTimeOffer");
    store->m_firstTimeOfferNode = engine::Ref<SceneObject>(offer);
    Localised(*offer, "Label", "STORE_FIRST_TIME_OFFER");
    store->m_firstTimeOfferTimeLocalise = Localised(*window, "SaleClock");
    store->m_priceNormal = engine::Ref<SceneObject>(Part(*window, "PriceNormal"));
    store->m_priceSale = engine::Ref<SceneObject>(Part(*window, "PriceSale"));

    SceneObject* subscription = Part(*window, "Subscription");
    Localised(*subscription, "Title", "STORE_SUBSCRIPTION_TITLE");
    // The subscription is kept apart from the pack slots: it has its own StoreButton field and
    // text fields and takes no index in m_storeButton or m_SaleText.
    auto* subscribe = subscription->AddComponent<StoreButton>();
    Button(*subscription, "BuyButton", subscribe, &StoreButton::OnButtonPressed);
    store->m_SubsstoreButton = engine::Ref<StoreButton>(subscribe);
    store->m_subscriptionText = Label(*subscription, "Price");
    store->m_textDisclaimer = Localised(*subscription, "Disclaimer");
    store->m_textDisclaimer2 = Localised(*subscription, "Disclaimer2");

    SceneObject* video = Button(*window, "VideoButton", store, &StorePopup::GAWatchVideoAd);
    store->m_rewardedVideo = engine::Ref<engine::ui::CanvasGroup>(video->AddComponent<engine::ui::CanvasGroup>());
    Localised(*video, "Label", "STORE_WATCH_VIDEO");
    store->m_numFriendpoints = Label(*video, "Reward");
    SceneObject* offerwall = Button(*window, "HotDealsButton", store, &StorePopup::GAShowOfferwall);
    store->m_hotDealsBtn = engine::Ref<engine::ui::CanvasGroup>(offerwall->AddComponent<engine::ui::CanvasGroup>());
    Localised(*offerwall, "Label", "STORE_HOT_DEALS");
    store->m_videoOffer = engine::Ref<Tarnby::Advertising::RewardedVideoOffer>(root->AddComponent<Tarnby::Advertising::RewardedVideoOffer>());
    store->m_effectCoins = engine::Ref<SceneObject>(Part(*window, "CoinEffect"));

    Localised(*Button(*window, "TermsButton", store, &StorePopup::TermsAndConditions), "Label", "STORE_TERMS");
    Localised(*Button(*window, "PrivacyButton", store, &StorePopup::Policy), "Label", "STORE_PRIVACY");
    SceneObject* close = Part(*window, "CloseButton");
    // The store's check runs first, then the ordinary back step. Back is outside the condition, so
    // the window can still be closed when the store component no longer exists.
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<StorePopup>(store)] {
        if (StorePopup* target = live.Get())
            target->CheckIfGoingBackToEnergyPopup();
        Back();
    });
    BuildVipPanel(*window);
    // The new-user flow's store path.
    SceneScripts::Attach(SCENE, *root);
    // From here on OnEnable may run, so new widgets and field assignments belong above this line.
    root->SetActive(true);
}

void BuildVipLevelUpPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(VIPPopup::LEVEL_UP_SCENE));
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->SetActive(false);
    // m_uiAnim is deliberately left empty: that is how VIPPopup::OnEnable tells the level-up form
    // from the store panel. The rows go into the current level's list because this form has no
    // next-level list.
    auto* vip = root->AddComponent<VIPPopup>();
    Localised(*root, "Thanks", "VIP_LEVEL_UP_THANKS");
    vip->m_currentVIPLevelText = Label(*root, "Title");
    vip->m_currentLevelPerksListBox = PerkRows(*root, "Perks");
    CloseButton(*root);
    root->SetActive(true);
}

// Serves both thank-you scenes, which differ in scene name and message key. The button calls
// StoreThanksPopup::PopupClosed rather than Back, so that the component takes part in the closing.
void BuildThanksPopup(std::string_view name, const char* messageKey)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(name));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* thanks = root->AddComponent<StoreThanksPopup>();
    Localised(*root, "Title", "STORE_THANKS_TITLE");
    Localised(*root, "Message", messageKey);
    Localised(*Button(*root, "CloseButton", thanks, &StoreThanksPopup::PopupClosed), "Label", "OK");
}

// The restore answer is the shared message the error popup also shows.
void BuildRestorePopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(StoreScenes::RESTORE_POPUP));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* text = Part(*root, "Message")->AddComponent<engine::ui::Text>();
    // Lets markup inside the message text be interpreted instead of being shown literally.
    text->SetRichText(true);
    SceneObject* close = Part(*root, "CloseButton");
    auto* controller = root->AddComponent<ErrorTextSetupManager>();
    controller->m_LocaliseTextObj = engine::Ref<engine::ui::Text>(text);
    controller->m_closeButton = engine::Ref<SceneObject>(close);
    close->AddComponent<engine::ui::Button>()->OnClick().AddListener(controller, &ErrorTextSetupManager::ClosePopup);
}

}  // namespace

// Run this before any of these popups is opened. It only stores the builders under their names;
// the trees are made when a scene is loaded.
void StoreScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(StorePopup::SCENE_NAME), BuildStorePopup);
    engine::SceneManager::RegisterScene(std::string(VIPPopup::LEVEL_UP_SCENE), BuildVipLevelUpPopup);
    // BuildThanksPopup takes a name and a key, so a small lambda adapts it to the builder
    // signature. It needs no capture because the name is a static constant.
    engine::SceneManager::RegisterScene(std::string(PURCHASE_THANKS_POPUP),
                                        [](engine::Scene) { BuildThanksPopup(PURCHASE_THANKS_POPUP, "STORE_THANKS_MESSAGE"); });
    engine::SceneManager::RegisterScene(std::string(SUBSCRIPTION_THANKS_POPUP), [](engine::Scene) {
        BuildThanksPopup(SUBSCRIPTION_THANKS_POPUP, "STORE_THANKS_SUBSCRIPTION_MESSAGE");
    });
    engine::SceneManager::RegisterScene(std::string(RESTORE_POPUP), BuildRestorePopup);
}

void StoreScenes::AddMainMenuStoreButton(engine::SceneObject& menu)
{
    SceneObject* store = Part(menu, "StoreButton");
    store->AddComponent<engine::ui::Button>();
    auto* navigation = store->AddComponent<UIChangeSceneButton>();
    // The button knows its destination by scene name only, so it works once Register has supplied
    // a builder for that name.
    navigation->TargetScene = std::string(StorePopup::SCENE_NAME);
    store->GetComponent<engine::ui::Button>()->OnClick().AddListener(navigation, &UIChangeSceneButton::ButtonPressed);
    Localised(*store, "Text", "MAIN_MENU_STORE");
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each entry must mirror an Animated call in the builders above: "Window" and
// "VipPanel" are the two nodes with clips.
const std::vector<StoreScenes::NodeClips>& StoreScenes::RequiredClips()
{
    static const std::vector<NodeClips> s_clips = {
        {StorePopup::SCENE_NAME, "Window", {StorePopup::ANIM_STANDARD, StorePopup::ANIM_TOKEN_SALE, StorePopup::ANIM_SPECIAL_OFFER}},
        {StorePopup::SCENE_NAME, "VipPanel",
         {VIPPopup::ANIM_LEVEL_0_POSE, VIPPopup::ANIM_LEVEL_0_LOOP, VIPPopup::ANIM_LEVEL_POSE, VIPPopup::ANIM_LEVEL_LOOP}},
    };
    return s_clips;
}

bool StoreScenes::CheckContent()
{
    bool complete = true;
    // HasClips stands left of && so that it runs for each entry even after an earlier one failed.
    // With the operands swapped, the first failure would short-circuit the rest and their errors
    // would not be logged.
    for (const NodeClips& required : RequiredClips())
        complete = UIAnimClipLoader::HasClips(ClipAsset(required.m_scene, required.m_node), required.m_clips, "store popups") && complete;
    return complete;
}
