/*
 * Leads a new player through feeding a card: drag a base card into its slot, drag in two fodder
 * cards, then press the feed button. The step state carries the lesson forward; it goes up by one
 * when the intro ends and again on each selected card, and the handlers choose the next forced
 * move from it. A forced move locks the cards, opens one control and aims the finger at it. When a
 * needed card cannot be found, SkipLesson moves the path on and unlocks the screen. Closing the
 * full-screen card ends the lesson, with a last story and a gift.
 */
#include "tutorial/NUFFeedMenuScene.h"

#include <functional>
#include <memory>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "cards/feed/FeedMenu.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "tutorial/NUFCardScreenTools.h"
#include "tutorial/NUFFinger.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;
namespace tools = NUFCardScreenTools;

namespace {

constexpr int ANALYTICS_GO_TO_FEED = 33;
constexpr int ANALYTICS_SELECT_BASE_CARD = 34;
constexpr int ANALYTICS_FED = 35;
constexpr int ANALYTICS_FEED_DONE = 36;
constexpr int MULTIPLAYER_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Multiplayer);
constexpr int GIFT_MESSAGE_TYPE = 1;
// The inbox's INBOX_ITEM_EFFECT_PREMIUM_CURRENCY and INBOX_ITEM_TYPE_LOCAL, as its service takes them.
constexpr int GIFT_EFFECT_PREMIUM_CURRENCY = 2;
constexpr int GIFT_ITEM_TYPE_LOCAL = 2;

// Tries the card's own button first, then one on the widget itself, then one further down. A
// missing widget gives none.
engine::ui::Button* ButtonOf(SceneObject* widget)
{
    if (!widget)
        return nullptr;
    if (const UICard* card = widget->GetComponent<UICard>(); card && card->Button)
        return card->Button.Get();
    if (auto* button = widget->GetComponent<engine::ui::Button>())
        return button;
    return widget->GetComponentInChildren<engine::ui::Button>(true);
}

// Pressing and dragging are switched separately: the lesson's chosen card gets false and true, so
// it can be dragged but not opened by a press.
void SetWidget(SceneObject* widget, bool button, bool drag)
{
    tools::SetButtonInteractable(ButtonOf(widget), button);
    if (ItemDragHandler* handler = widget ? widget->GetComponent<ItemDragHandler>() : nullptr)
        handler->ActiveDrag(drag);
}

void SetHudInteractable(bool value)
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(value);
}

int StepState() { return NUFControllerBase::NUFStepState(); }

}  // namespace

NUFFeedMenuScene* NUFFeedMenuScene::AddToFeedMenu(SceneObject& root, FeedMenu& screen)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFFeedMenuScene>();
    script->m_fingerCanvasParent = engine::Ref<SceneObject>(&root);
    script->m_feedMenu = engine::Ref<FeedMenu>(&screen);
    script->m_baseCard = screen.m_levelUpCardNode;
    // Stops at the shorter of the two lists, so slots without a counterpart on the screen stay
    // empty.
    for (std::size_t i = 0; i < script->m_feedNodes.size() && i < screen.m_feedCardNodes.size(); ++i)
        script->m_feedNodes[i] = screen.m_feedCardNodes[i];
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(tools::FindWindow(&root));
    script->m_feedButton = screen.m_ConfirmButton;
    script->m_ConfirmButtonAnimation = screen.m_ConfirmButtonAnimation;
    // The paging buttons are what the lesson locks, since a player turning the page would lose the
    // card the finger points at. FindOnPages turns pages through the menu itself.
    for (const auto* page : {&screen.m_firstPageBtn, &screen.m_previousPageBtn, &screen.m_nextPageBtn, &screen.m_lastPageBtn})
        if (engine::ui::Button* button = page->Get())
            script->m_feedMenuInteractables.NonInteractableParents.emplace_back(button->GetSceneObject());
    return script;
}

void NUFFeedMenuScene::Awake()
{
    NUFController<NUFFeedMenuScene>::Awake();
    // The full-screen card looks for it while the feed screen is switched off behind it.
    IFeedMenuTutorial::SetCurrent(this);
}

// Prepares the lesson for an opened screen. Outside the feed step it only records the menu and its
// grid: nothing is locked and no listener is added.
void NUFFeedMenuScene::Initialise(FeedMenu& screen)
{
    Initialise();
    m_feedMenu = engine::Ref<FeedMenu>(&screen);
    if (!m_gridLayout)
        m_gridLayout = engine::Ref<GridLayoutPages>(screen.Grid());
    if (!ShouldPerformFeedStep())
        return;
    SceneObject* parent = m_fingerCanvasParent.Get();
    m_finger = engine::Ref<NUFFinger>(tools::InitFinger(parent ? parent->GetTransform() : nullptr, m_fingerCamera.Get()));
    // Class-wide flag that holds the full-screen card back; it is released when the closing story
    // has been dismissed, or by SkipLesson.
    CardFullScreenPopulator::WaitForFeedNUFStory = true;
    screen.SetDoingNUF(true);
    DisableAll();

    ListenToStoryEvents();
    FeedMenu::FeedCardSelected.Add(this, &NUFFeedMenuScene::OnFeedCardSelected);
    CardFullScreenPopulator::CLoseFullScreen.Add(this, &NUFFeedMenuScene::OnFeedFinished);
    Initialized(true);
    // Without a window there is no intro event to wait for, so the step begins at once. This comes
    // last because the story launched there needs the listeners above.
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowIntroAnimFinished.AddListener(this, &NUFFeedMenuScene::OnWindowIntroAnimFinished);
    else
        OnWindowIntroAnimFinished();
}

void NUFFeedMenuScene::RemoveListeners()
{
    NUFControllerBase::RemoveListeners();
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowIntroAnimFinished.RemoveListener(this, &NUFFeedMenuScene::OnWindowIntroAnimFinished);
    FeedMenu::FeedCardSelected.Remove(this, &NUFFeedMenuScene::OnFeedCardSelected);
    CardFullScreenPopulator::CLoseFullScreen.Remove(this, &NUFFeedMenuScene::OnFeedFinished);
    // The click listener exists only between ForceFeed and the press, and the flag tracks that
    // span.
    if (m_listeningToFeedButton)
        if (engine::ui::Button* button = m_feedButton.Get())
            button->OnClick().RemoveListener(this, &NUFFeedMenuScene::OnFeedButtonClicked);
}

// Covers just the page on show, and gives an empty list when there is no grid.
std::vector<SceneObject*> NUFFeedMenuScene::ActiveChildren() const
{
    std::vector<SceneObject*> children;
    if (const GridLayoutPages* grid = m_gridLayout.Get())
        for (const auto& node : grid->ChildrenInPage())
            if (SceneObject* child = node.Get(); child && child->ActiveSelf())
                children.push_back(child);
    return children;
}

// Returns the first card that passes the test and leaves the grid on its page, so the finger has
// something visible to point at. With the card on page 2 of 3 and page 1 showing, it misses, goes
// back to the first page, misses again, turns once and finds it.
SceneObject* NUFFeedMenuScene::FindOnPages(const std::function<bool(SceneObject&)>& accept)
{
    auto onPage = [&]() -> SceneObject* {
        for (SceneObject* child : ActiveChildren())
            if (accept(*child))
                return child;
        return nullptr;
    };
    if (SceneObject* found = onPage())
        return found;
    FeedMenu* menu = m_feedMenu.Get();
    const GridLayoutPages* grid = m_gridLayout.Get();
    // A single page has just been searched in full, so turning would add nothing.
    if (!menu || !grid || grid->TotalPages() <= 1)
        return nullptr;
    // The screen shows a few cards a page: the lesson turns to the one that holds its card.
    menu->FirstPage();
    for (int page = 1; page <= grid->TotalPages(); ++page) {
        if (SceneObject* found = onPage())
            return found;
        menu->NextPageOnClick();
    }
    return nullptr;
}

void NUFFeedMenuScene::SetAllDragInteractable(bool value)
{
    for (SceneObject* child : ActiveChildren())
        SetWidget(child, value, value);
    // Cards already placed as fodder are handled apart from those on the grid page. Cards on other
    // pages are not touched, so the call has to be repeated after a page turn.
    if (const FeedMenu* menu = m_feedMenu.Get())
        for (const auto& fodder : menu->GetFeedCards())
            SetWidget(fodder.Get(), value, value);
}

void NUFFeedMenuScene::LockScreen()
{
    SetScreenInteractable(&m_feedMenuInteractables, false);
}

void NUFFeedMenuScene::DisableAll()
{
    LockScreen();
    tools::SetButtonInteractable(m_feedButton.Get(), false);
    SetAllDragInteractable(false);
}

void NUFFeedMenuScene::SkipLesson()
{
    // With the path moved on, the handlers that check for the feed step ignore whatever events
    // still arrive.
    SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MULTIPLAYER_STEP);
    // Nothing of the lesson may stay behind: not the locks, not the held full-screen card.
    if (NUFFinger* finger = m_finger.Get())
        finger->Stop();
    CardFullScreenPopulator::WaitForFeedNUFStory = false;
    SetScreenInteractable(&m_feedMenuInteractables, true);
    if (FeedMenu* menu = m_feedMenu.Get()) {
        // Guided mode ends before the refresh, so that UpdateFeedUI draws the screen for ordinary
        // use.
        menu->SetDoingNUF(false);
        SetAllDragInteractable(true);
        menu->UpdateFeedUI();
    }
    tools::SetButtonInteractable(m_feedButton.Get(), true);
}

void NUFFeedMenuScene::OnWindowIntroAnimFinished()
{
    if (!ShouldPerformFeedStep())
        return;
    LogAnalyticsStep(ANALYTICS_GO_TO_FEED);
    // Raised before the story starts, because OnStoryWindowClosed acts only once the state is
    // SelectBaseCard.
    NUFStepState(NUFStepState() + 1);
    SetHudInteractable(false);
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
}

void NUFFeedMenuScene::OnStoryWindowClosed()
{
    if (ShouldPerformFeedStep() && StepState() == static_cast<int>(FeedState::SelectBaseCard)) {
        LogAnalyticsStep(ANALYTICS_SELECT_BASE_CARD);
        ForceSelectBaseCard();
    }
    // The story after feeding closes when the path has already left the feed step, so this flag,
    // not the step, identifies it.
    if (m_athleteWasFed)
        CardFullScreenPopulator::WaitForFeedNUFStory = false;
}

// Chooses the base card from the collection, then looks for the widget showing it. Too few cards
// in the grid, no card at evolution level 1 or no matching widget all end in SkipLesson.
void NUFFeedMenuScene::ForceSelectBaseCard()
{
    SceneObject* found = nullptr;
    // Counted over the whole grid: its page shows fewer cards than the lesson needs in all.
    const GridLayoutPages* grid = m_gridLayout.Get();
    // The comparison is strict: a grid of exactly MIN_GRID_CHILDREN cards still skips the lesson.
    if (grid && static_cast<int>(grid->LazyChildren().size()) > MIN_GRID_CHILDREN) {
        std::vector<std::shared_ptr<CardInstance>> cards;
        if (const CardCollection* collection = FindSingleton<CardCollection>())
            collection->GetAllCards(cards);
        std::shared_ptr<CardInstance> base;
        // Walks backwards and stops at the first hit, so the last suitable card wins: for levels
        // 1, 2, 1, 3 it is the third card.
        for (auto card = cards.rbegin(); card != cards.rend() && !base; ++card)
            if (*card && (*card)->GetCardData().GetEvoLevel() == 1)
                base = *card;
        const int id = base ? base->GetID() : 0;
        found = base ? FindOnPages([id](SceneObject& child) {
            UICard* widget = child.GetComponent<UICard>();
            const std::shared_ptr<CardInstance> shown = widget ? widget->GetCardInstance() : nullptr;
            // Matched by ID rather than by pointer, so a widget holding another instance object of
            // the same card is still recognised.
            return shown && shown->GetID() == id;
        })
                     : nullptr;
        // The suffix check keeps the mark from being added twice to the same object.
        if (found && !found->Name().ends_with(NEWEST_CARD_MARK))
            found->SetName(found->Name() + NEWEST_CARD_MARK);
    }
    if (!found) {
        SkipLesson();
        return;
    }
    SetWidget(found, false, true);
    tools::DragFromTo(m_finger.Get(), found, m_baseCard.Get());
}

void NUFFeedMenuScene::OnFeedCardSelected()
{
    if (!ShouldPerformFeedStep())
        return;
    // Raised before it is read below, so the branches deal with the step being entered and not the
    // one just finished.
    NUFStepState(NUFStepState() + 1);
    if (NUFFinger* finger = m_finger.Get())
        finger->Stop();
    SetAllDragInteractable(false);
    // The base card needs its own call, as SetAllDragInteractable reaches only the grid page and
    // the fodder cards.
    if (const FeedMenu* menu = m_feedMenu.Get())
        SetWidget(menu->GetBaseCard(), false, false);
    const int step = StepState();
    if (step == static_cast<int>(FeedState::SelectFirstFeed) || step == static_cast<int>(FeedState::SelectSecondFeed))
        ForceSelectFeedCard();
    else if (step == static_cast<int>(FeedState::Feed))
        ForceFeed();
}

void NUFFeedMenuScene::ForceSelectFeedCard()
{
    // Accepts a variable XP card whose darkenator status is off; with none on any page the lesson
    // is skipped instead of leaving the player stuck.
    SceneObject* chosen = FindOnPages([](SceneObject& child) {
        const UIInventoryCard* item = child.GetComponent<UIInventoryCard>();
        return item && item->InventoryID == DWKConstants::VARIABLE_XP_CARD_INV_ID && !item->GetDarkenatorStatus();
    });
    if (!chosen) {
        SkipLesson();
        return;
    }
    LockScreen();
    if (StepState() == static_cast<int>(FeedState::SelectSecondFeed)) {
        // The screen keeps its feed button hidden while guided: it comes in with the second card.
        if (engine::ui::Button* button = m_feedButton.Get())
            button->GetSceneObject()->SetActive(true);
        if (UIAnimationComp* animations = m_ConfirmButtonAnimation.Get())
            for (const char* clip : {FeedMenu::BTN_IN, FeedMenu::BTN_PULSE, FeedMenu::BTN_SHEEN})
                animations->PlayAnimByName(clip);
    }
    // The search may have turned to a page whose cards were not locked before, so the lock is
    // applied again before the chosen card is opened.
    SetAllDragInteractable(false);
    SetWidget(chosen, false, true);
    // The first fodder card goes to slot 0 and the next to slot 1. The flag is cleared only after
    // a card was found, so a failed search does not use up the first slot.
    SceneObject* slot = m_feedNodes[m_shouldSelectFirstXpCard ? 0 : 1].Get();
    m_shouldSelectFirstXpCard = false;
    tools::DragFromTo(m_finger.Get(), chosen, slot);
}

void NUFFeedMenuScene::ForceFeed()
{
    const FeedMenu* menu = m_feedMenu.Get();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int cost = menu ? menu->GetCurrentfeedCost() : 0;
    // Gives just the shortfall, so the lesson cannot stall on money: at a cost of 500 with 120 in
    // cash, 380 is added.
    if (user && user->GetCash() < cost)
        if (DWKServerManager* server = FindSingleton<DWKServerManager>())
            server->AddReward(0, cost - user->GetCash(), 0, 0, 0, 0);
    LockScreen();
    SetAllDragInteractable(false);
    engine::ui::Button* button = m_feedButton.Get();
    if (button) {
        button->SetInteractable(true);
        // Guards against a second listener, which would run the click handler twice for one press.
        if (!m_listeningToFeedButton) {
            button->OnClick().AddListener(this, &NUFFeedMenuScene::OnFeedButtonClicked);
            m_listeningToFeedButton = true;
        }
    }
    StartCoroutine(FeedBtnInteractivitySafetyCheck());
    tools::TapOn(m_finger.Get(), button ? button->GetSceneObject() : nullptr);
}

// A delayed second look at the feed button: if it has become non-interactable by then it is
// switched on again, as the lesson has no other way forward. The two fodder steps are excluded,
// because there the button is meant to stay locked.
engine::Routine NUFFeedMenuScene::FeedBtnInteractivitySafetyCheck()
{
    co_yield engine::WaitForSeconds{FEED_BUTTON_SAFETY_SECONDS};
    // Fetched after the wait, since the button may be gone by the time the coroutine resumes.
    engine::ui::Button* button = m_feedButton.Get();
    const int step = StepState();
    if (button && !button->Interactable() && step != static_cast<int>(FeedState::SelectFirstFeed) &&
        step != static_cast<int>(FeedState::SelectSecondFeed))
        button->SetInteractable(true);
}

// Works once per ForceFeed: it removes its own listener and clears the flag, so RemoveListeners
// has nothing left to detach. The finger is destroyed with it, and later uses find an empty
// reference.
void NUFFeedMenuScene::OnFeedButtonClicked()
{
    if (engine::ui::Button* button = m_feedButton.Get())
        button->OnClick().RemoveListener(this, &NUFFeedMenuScene::OnFeedButtonClicked);
    m_listeningToFeedButton = false;
    tools::DestroyFinger(m_finger.Get());
    m_finger.Reset();
}

void NUFFeedMenuScene::OnFeedFinished()
{
    if (!ShouldPerformFeedStep())
        return;
    LogAnalyticsStep(ANALYTICS_FED);
    LogAnalyticsStep(ANALYTICS_FEED_DONE);
    SetScreenInteractable(&m_feedMenuInteractables, true);
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
    // Has to be set before the story just launched is closed, as its closing releases the
    // full-screen card only when this is true.
    m_athleteWasFed = true;
    // Leaving the feed step makes a further close event return at the top, so the gift is added
    // once.
    SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MULTIPLAYER_STEP);
    if (FeedMenu* menu = m_feedMenu.Get()) {
        menu->SetDoingNUF(false);
        SetAllDragInteractable(true);
        menu->UpdateFeedUI();
    }
    if (IServerInbox* inbox = FindSingleton<IServerInbox>()) {
        inbox->DebugAddItem(GIFT_MESSAGE_TYPE, GIFT_TITLE, GIFT_BODY, "", "", "", "",
                            GIFT_EFFECT_PREMIUM_CURRENCY, std::to_string(GIFT_PREMIUM_CURRENCY), "", 0, "",
                            GIFT_ITEM_TYPE_LOCAL);
        // Saved with the progress it goes with, so a quit now cannot lose it.
        if (SaveManager* save = FindSingleton<SaveManager>())
            save->SaveUserData();
    }
}
