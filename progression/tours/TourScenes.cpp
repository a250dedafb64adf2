/*
 * Builds the node trees of the tour slots screen and the reward popup in code, and registers both
 * builders under their scene names. A builder makes an inactive root, adds the screen component,
 * then creates child nodes while storing references to them in the screen and wiring presses to
 * its methods, and activates the root last. The remaining functions list the clips and text keys
 * the two screens depend on.
 */
#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "match/MapSceneParts.h"
#include "progression/tours/TourLuaFunctions.h"

namespace {

using engine::SceneObject;
using MapSceneParts::Part;
using MapSceneParts::PartWith;
using MapSceneParts::RefTo;

// The listener holds a Ref and looks the screen up at press time, so a press that arrives after
// the screen is gone does nothing instead of calling through a dead pointer.
template <class Screen>
engine::ui::Button* Clickable(SceneObject& node, Screen* screen, void (Screen::*action)())
{
    node.AddComponent<engine::ui::Image>();
    auto* button = node.AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([live = engine::Ref<Screen>(screen), action] {
        if (Screen* target = live.Get())
            (target->*action)();
    });
    return button;
}

// A button whose press goes through only while the collection is within its limit.
SceneObject* CheckedButton(SceneObject& parent, const std::string& name, const std::string& key, TourLuaFunctions* screen,
                           void (TourLuaFunctions::*action)())
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Image>();
    auto* checker = node->AddComponent<TourButtonChecker>();
    checker->m_onClickChecked.AddListener([live = engine::Ref<TourLuaFunctions>(screen), action] {
        if (TourLuaFunctions* target = live.Get())
            (target->*action)();
    });
    // Two events in a row: the button calls the checker, and the checker invokes m_onClickChecked,
    // where the action waits. Adding the action to the button itself would let it run over the
    // limit.
    node->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<TourButtonChecker>(checker)] {
        if (TourButtonChecker* target = live.Get())
            target->CheckButtonPressed();
    });
    ScreenParts::Localised(*node, "Label", key);
    return node;
}

SceneObject* StartButton(SceneObject& slot, const std::string& name, const std::string& key, TourLuaFunctions* screen,
                         void (TourLuaFunctions::*action)())
{
    SceneObject* node = Part(slot, name);
    Clickable(*node, screen, action);
    ScreenParts::Localised(*node, "Label", key);
    return node;
}

// A filled image is drawn up to a share of its width, which lets UpdateTourSelectProgress show
// progress by setting only a fill amount between 0 and 1.
engine::ui::Image* Fill(SceneObject& bar, const std::string& name)
{
    auto* image = PartWith<engine::ui::Image>(bar, name);
    image->SetType(engine::ui::Image::Type::Filled);
    image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    return image;
}

// One row per slot. The listeners take no arguments, so the slot and the kind of tour are fixed by
// which member functions are stored here.
struct SlotActions
{
    const char* m_name;
    const char* m_key;
    void (TourLuaFunctions::*m_xp)();
    void (TourLuaFunctions::*m_silver)();
    void (TourLuaFunctions::*m_collect)();
};

// The index i is the slot number: it selects the entry in m_tourNode and in the parallel bar,
// timer and animation arrays, and UpdateTourSelectUI later picks the same entry by a tour's
// m_tourSlot.
void BuildSlot(SceneObject& slots, TourLuaFunctions& screen, std::size_t i, const SlotActions& actions, UIAnimCleaner& cleaner)
{
    SceneObject* slot = Part(slots, actions.m_name);
    ScreenParts::Localised(*slot, "Title", actions.m_key);
    TourNode& node = screen.m_tourNode[i];
    // The order matters to code that indexes m_buttons: the XP button is entry 0 and the silver
    // button entry 1.
    node.m_buttons.emplace_back(StartButton(*slot, "XPButton", "TOUR_START_XP", &screen, actions.m_xp));
    node.m_buttons.emplace_back(StartButton(*slot, "SilverButton", "TOUR_START_SILVER", &screen, actions.m_silver));

    SceneObject* bar = Part(*slot, "Bar");
    node.m_bar = RefTo(bar);
    screen.m_tourProgressBarsWhite[i] = RefTo(Fill(*bar, "White"));
    screen.m_tourProgressBarsFills[i] = RefTo(Fill(*bar, "Fill"));
    screen.m_tourProgressTimers[i] = RefTo(PartWith<engine::ui::Text>(*bar, "Timer"));
    node.m_xpIconInProgress = RefTo(Part(*bar, "XPIcon"));
    node.m_silverIconInProgress = RefTo(Part(*bar, "SilverIcon"));

    SceneObject* complete = Part(*slot, "Complete");
    node.m_complete = RefTo(complete);
    UIAnimationComp* cycling = ScreenParts::AddAnimated(*complete, TourLuaFunctions::COMPLETE_CLIPS);
    screen.m_completedNodeAnimComp[i] = RefTo(cycling);
    cleaner.m_animComponents.emplace_back(cycling);
    // Collecting adds cards, so it waits until the collection is back within its limit.
    CheckedButton(*complete, "CollectButton", "TOUR_COLLECT", &screen, actions.m_collect);
    node.m_xpIconCompleted = RefTo(Part(*complete, "XPIcon"));
    node.m_silverIconCompleted = RefTo(Part(*complete, "SilverIcon"));
}

void BuildSelectTour(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(TourLuaFunctions::SCENE_NAME));
    // The root stays inactive until the last line, so the screen becomes active only with its
    // references and listeners in place.
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<TourLuaFunctions>();
    auto* cleaner = root->AddComponent<UIAnimCleaner>();
    screen->m_animCleaner = RefTo(cleaner);
    SceneObject* window = Part(*root, "Window");
    UIAnimationComp* general = ScreenParts::AddAnimated(*window, TourLuaFunctions::CLIPS);
    screen->m_generalAnimComp = RefTo(general);
    cleaner->m_animComponents.emplace_back(general);
    ScreenParts::Localised(*window, "Title", "TOURS_TITLE");
    screen->m_CoachtxtSpeechLocalise = ScreenParts::Localised(*window, "CoachSpeech", TourLuaFunctions::INSTRUCTIONS_KEY);
    screen->m_notification = RefTo(Part(*window, "Notification"));
    SceneObject* slots = Part(*window, "Slots");
    // Row order is slot order: row 1 is the 4-hour slot, and UpdateTourSelectProgress divides by
    // TOUR_LENGTHS at that same index. Swapping rows would put one slot's title and actions over
    // another slot's bar and timer.
    const SlotActions actions[] = {
        {"Slot2h", "TOUR_SLOT_2H", &TourLuaFunctions::OnXPTwoClick, &TourLuaFunctions::OnSilverTwoClick, &TourLuaFunctions::OnTourCollectTwo},
        {"Slot4h", "TOUR_SLOT_4H", &TourLuaFunctions::OnXPFourClick, &TourLuaFunctions::OnSilverFourClick, &TourLuaFunctions::OnTourCollectFour},
        {"Slot8h", "TOUR_SLOT_8H", &TourLuaFunctions::OnXPEightClick, &TourLuaFunctions::OnSilverEightClick,
         &TourLuaFunctions::OnTourCollectEight},
    };
    for (std::size_t i = 0; i < 3; ++i)
        BuildSlot(*slots, *screen, i, actions[i], *cleaner);
    root->SetActive(true);
}

void BuildTourReward(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(TourRewardLuaFunctions::SCENE_NAME));
    root->SetActive(false);
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<TourRewardLuaFunctions>();
    SceneObject* window = Part(*root, "Window");
    popup->m_animationComponent = RefTo(ScreenParts::AddAnimated(*window, TourRewardLuaFunctions::CLIPS));
    ScreenParts::Localised(*window, "Title", "TOUR_REWARD_TITLE");
    SceneObject* cash = Part(*window, "CashPrize");
    popup->m_cashPrizeObj = RefTo(cash);
    popup->m_numSilverTxt = RefTo(PartWith<engine::ui::Text>(*cash, "Amount"));
    SceneObject* xp = Part(*window, "XPPrize");
    popup->m_xpPrizeObj = RefTo(xp);
    auto* holder = PartWith<UICardHolder>(*xp, "CardHolder");
    holder->SizeOfCardInside(InventoryCardSize::Small);
    popup->m_cardHolder = RefTo(holder);
    popup->m_numberCardsTxt = RefTo(PartWith<engine::ui::Text>(*xp, "Count"));
    popup->m_cardHolderText = RefTo(PartWith<engine::ui::Text>(*xp, "CardText"));
    SceneObject* gold = Part(*window, "Gold");
    popup->m_goldObj = RefTo(gold);
    ScreenParts::Localised(*gold, "Label", "TOUR_REWARD_BONUS_GOLD");
    popup->m_numberGoldTxt = RefTo(PartWith<engine::ui::Text>(*gold, "Amount"));
    popup->m_lineGoldObj = RefTo(Part(*window, "GoldLine"));
    SceneObject* noGold = Part(*window, "NoGold");
    popup->m_noGoldObj = RefTo(noGold);
    popup->m_numberNoGoldTxt = RefTo(PartWith<engine::ui::Text>(*noGold, "Amount"));
    SceneObject* close = Part(*window, "CloseButton");
    // Closing is what collects: this method claims the prize before it starts to unload the popup,
    // hence the collect label on the button.
    Clickable(*close, popup, &TourRewardLuaFunctions::GATourRewardPopupClose);
    ScreenParts::Localised(*close, "Label", "TOUR_REWARD_COLLECT");
    root->SetActive(true);
}

}  // namespace

// Both scenes are registered together because the slots screen opens the popup by name. This has
// to run before the first change to either scene.
void TourLuaFunctions::Register()
{
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildSelectTour);
    engine::SceneManager::RegisterScene(std::string(TourRewardLuaFunctions::SCENE_NAME), BuildTourReward);
}

// Joins the reports on three clip sets into one list, empty when none of them reports a problem.
// The names asked for are the clips the screens start by PlayAnim or PlayClipThen.
std::vector<std::string> TourLuaFunctions::CheckContent()
{
    std::vector<std::string> problems = ScreenParts::MissingClips(CLIPS, {SELECT_OUT_CLIP}, "tour slots screen");
    for (std::string& problem : ScreenParts::MissingClips(COMPLETE_CLIPS, {CYCLING_CLIP}, "tour slots screen"))
        problems.push_back(std::move(problem));
    for (std::string& problem : ScreenParts::MissingClips(TourRewardLuaFunctions::CLIPS,
                                                          {TourRewardLuaFunctions::CASH_CLIP, TourRewardLuaFunctions::XP_CLIP},
                                                          "tour reward popup"))
        problems.push_back(std::move(problem));
    return problems;
}

// The literals repeat the keys used by the builders above, so a label added there needs its key
// here too. ALL_IN_PROGRESS_KEY and TIME_INVALID_KEY appear in no builder, since they are set
// while the screen runs.
std::vector<std::string> TourLuaFunctions::Keys()
{
    return {"TOURS_TITLE", INSTRUCTIONS_KEY, ALL_IN_PROGRESS_KEY, TIME_INVALID_KEY, "TOUR_SLOT_2H", "TOUR_SLOT_4H",
            "TOUR_SLOT_8H", "TOUR_START_XP", "TOUR_START_SILVER", "TOUR_COLLECT", "TOUR_REWARD_TITLE",
            "TOUR_REWARD_BONUS_GOLD", "TOUR_REWARD_COLLECT"};
}
