/*
 * Drives the line-up editor through two tutorial steps, chosen by the saved single-player progress
 * and a sub-step number. Initialise locks the screen, launches a story and subscribes to the
 * events; when that story closes, OnStoryWindowClosed either sets up the captain lesson or points
 * at the Play tab. In the lesson a drag start opens the captain slot to drops, the drop closes it,
 * and the drag end puts the locks back after a short delay unless the line-up has changed.
 * OnTeamAthleteChanged ends the lesson by moving the progress on, after which the drag handlers
 * return at once.
 */
#include "tutorial/NUFTeamSelectScene.h"

#include <memory>
#include <vector>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "cards/team/TeamSelect.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "tutorial/NUFCardScreenTools.h"
#include "tutorial/NUFFinger.h"

using engine::SceneObject;
namespace tools = NUFCardScreenTools;

namespace {

constexpr int ANALYTICS_SELECT_PLAYER = 22;
constexpr int ANALYTICS_PLAYER_SELECTED = 23;
constexpr int ANALYTICS_GO_TO_SP_MENU = 24;
// Stored as the path progress both when the lesson is completed and when it is skipped.
constexpr int SP_FLOW_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::SpFlow);

void Append(SceneObject* object, const std::string& suffix)
{
    // A second lock must not stack the suffix: one is enough to leave the drop test.
    if (object && !object->Name().ends_with(suffix))
        object->SetName(object->Name() + suffix);
}

// Drag and button are separate because the newest card keeps its drag while its button goes off. A
// null card is ignored, so empty slot references can be passed straight in, and a widget without a
// drag handler just has its button set.
void Lock(UICard* card, bool drag, bool button)
{
    if (!card)
        return;
    if (auto* handler = card->GetSceneObject()->GetComponent<ItemDragHandler>())
        handler->ActiveDrag(drag);
    tools::SetButtonInteractable(card->Button.Get(), button);
}

// Looked up on each call and possibly null, so callers test the result.
UIHUDManager* Hud() { return FindSingleton<UIHUDManager>(); }

}  // namespace

NUFTeamSelectScene* NUFTeamSelectScene::AddToTeamSelect(SceneObject& root, TeamSelect& screen)
{
    // The script sits on a child object of its own under the root. The grid is not linked here but
    // in Initialise, so nothing that walks the page works before that call.
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFTeamSelectScene>();
    script->m_fingerCanvasParent = engine::Ref<SceneObject>(&root);
    script->m_teamSelect = engine::Ref<TeamSelect>(&screen);
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(tools::FindWindow(&root));
    // Each page button goes into both lists, since the lesson and the Play step both switch paging
    // off. A button the screen lacks is left out.
    for (const auto* page : {&screen.m_firstPageBtn, &screen.m_previousPageBtn, &screen.m_nextPageBtn, &screen.m_lastPageBtn})
        if (engine::ui::Button* button = page->Get()) {
            script->m_teamLineupInteractables.NonInteractableParents.emplace_back(button->GetSceneObject());
            script->m_spFlowInteractables.NonInteractableParents.emplace_back(button->GetSceneObject());
        }
    return script;
}

void NUFTeamSelectScene::Initialise(TeamSelect& screen)
{
    // The base set-up and the two references come before the progress test, so they are in place
    // even when the lesson does not run. Past that test, DisableAllButtons needs the grid
    // reference.
    Initialise();
    m_teamSelect = engine::Ref<TeamSelect>(&screen);
    m_gridLayout = engine::Ref<GridLayoutPages>(screen.Grid());
    // Outside the lesson there is no finger, no lock, no subscription, and Initialized is not set
    // here.
    if (!ShouldPerformTeamLineupStep()) {
        engine::Console::Info("!!! ShouldPerformTeamLineupStep is False <=============", this);
        return;
    }
    SceneObject* parent = m_fingerCanvasParent.Get();
    m_finger = engine::Ref<NUFFinger>(tools::InitFinger(parent ? parent->GetTransform() : nullptr, m_fingerCamera.Get()));
    DisableAllButtons();
    // The story is launched before the sub-step goes up, because the sub-step selects the story:
    // starting at 1 launches story 1003001 and leaves the sub-step at 2, the value
    // OnStoryWindowClosed needs to begin the lesson.
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
    NUFStepState(NUFStepState() + 1);
    engine::Console::Info("!!! Change NUF State Done", this);

    ListenToStoryEvents();
    TeamSelect::TeamAthleteChanged.Add(this, &NUFTeamSelectScene::OnTeamAthleteChanged);
    // The drag and drop events belong to the handler classes, not to one widget, so the handlers
    // below must check the progress themselves. Whatever is added here needs its counterpart in
    // RemoveListeners.
    ItemDragHandler::onDragEnd().Add(this, &NUFTeamSelectScene::OnDragEnd);
    ItemDragHandler::onDragStart().Add(this, &NUFTeamSelectScene::OnDragStart);
    DropHandler::onDrop().Add(this, &NUFTeamSelectScene::OnDrop);
    Initialized(true);
    screen.SetDoingNUF(true);
}

void NUFTeamSelectScene::RemoveListeners()
{
    NUFControllerBase::RemoveListeners();
    TeamSelect::TeamAthleteChanged.Remove(this, &NUFTeamSelectScene::OnTeamAthleteChanged);
    ItemDragHandler::onDragEnd().Remove(this, &NUFTeamSelectScene::OnDragEnd);
    ItemDragHandler::onDragStart().Remove(this, &NUFTeamSelectScene::OnDragStart);
    DropHandler::onDrop().Remove(this, &NUFTeamSelectScene::OnDrop);
    // The Play listener is added only once the Play step is reached, hence the flag. If the HUD is
    // gone by now there is no button to detach from.
    if (m_listeningToPlay)
        if (engine::ui::Button* play = PlayButton())
            play->OnClick().RemoveListener(this, &NUFTeamSelectScene::OnPlayButtonClicked);
}

// Covers the time while the first story is open. It touches buttons only; drags are locked later
// by SetAllDragInteractable.
void NUFTeamSelectScene::DisableAllButtons()
{
    SetScreenInteractable(&m_teamLineupInteractables, false);
    if (GridLayoutPages* grid = m_gridLayout.Get())
        for (const auto& node : grid->ChildrenInPage())
            if (UICard* card = node ? node->GetComponent<UICard>() : nullptr)
                tools::SetButtonInteractable(card->Button.Get(), false);
}

// Captain() looks only in this copy, so it is null until the first read. If the screen is gone,
// the previous copy stays.
void NUFTeamSelectScene::ReadTeamCards()
{
    if (const TeamSelect* screen = m_teamSelect.Get())
        m_teamCards = screen->GetTeamCardObjects();
}

UICard* NUFTeamSelectScene::FindCardInDeckUI(int cardId)
{
    GridLayoutPages* grid = m_gridLayout.Get();
    if (!grid)
        return nullptr;
    for (const auto& node : grid->ChildrenInPage()) {
        SceneObject* widget = node.Get();
        // Widgets that are not active in the hierarchy are passed over, so the hand is not sent to
        // a card the player cannot see.
        UICard* card = widget && widget->ActiveInHierarchy() ? widget->GetComponent<UICard>() : nullptr;
        const std::shared_ptr<CardInstance> shown = card ? card->GetCardInstance() : nullptr;
        // The match is on GetID(), not on the instance id; if several widgets show that id, the
        // first in page order is taken.
        if (shown && shown->GetID() == cardId) {
            Append(widget, NEWEST_CARD_MARK);
            return card;
        }
    }
    return nullptr;
}

void NUFTeamSelectScene::SetAllDragInteractable(bool value, UICard* keep)
{
    if (GridLayoutPages* grid = m_gridLayout.Get())
        for (const auto& node : grid->ChildrenInPage()) {
            UICard* card = node ? node->GetComponent<UICard>() : nullptr;
            if (!card)
                continue;
            // The kept card is renamed too: the name only matters to the drop test on what lies
            // under the pointer, while being draggable is up to the handler set in the next line.
            Append(node.Get(), CARD_DISABLED);
            Lock(card, card == keep || value, value);
        }
    ReadTeamCards();
    // Slots are locked whatever `value` is; OnDragStart opens the captain slot again for the
    // length of a drag.
    for (const auto& slot : m_teamCards)
        Lock(slot.Get(), false, false);
}

// Sets up the lesson around the newest card. With `fromFail` it only puts the locks back after a
// drag that changed nothing, and the hand is stopped instead of shown again.
void NUFTeamSelectScene::ForceSelectNewCaptain(bool fromFail)
{
    std::vector<std::shared_ptr<CardInstance>> cards;
    if (const CardCollection* collection = FindSingleton<CardCollection>())
        collection->GetAllCards(cards);
    // The newest card is the last one in the collection. An empty collection, a null last entry
    // and a card not shown on this page all lead to the skip below.
    UICard* newest = !cards.empty() && cards.back() ? FindCardInDeckUI(cards.back()->GetID()) : nullptr;
    if (!newest) {
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, SP_FLOW_STEP);
        // Skipped: the screen goes back to the player, who carries on from the Play tab.
        SetScreenInteractable(&m_teamLineupInteractables, true);
        if (NUFFinger* finger = m_finger.Get())
            finger->Stop();
        return;
    }
    SetScreenInteractable(&m_teamLineupInteractables, false);
    ReadTeamCards();
    // Starts at 1 because slot 0 is the captain's: with five slots, 1 to 4 are renamed and slot 0
    // stays the one place that can pass the drop test.
    for (std::size_t slot = 1; slot < m_teamCards.size(); ++slot)
        if (UICard* card = m_teamCards[slot].Get())
            Append(card->GetSceneObject(), SLOT_DISABLED);
    SetAllDragInteractable(false, newest);
    NUFFinger* finger = m_finger.Get();
    if (fromFail) {
        if (finger)
            finger->Stop();
        return;
    }
    // Without a captain widget the locks stay in place and no hand movement is shown.
    if (UICard* captain = Captain())
        tools::DragFromTo(finger, newest->GetSceneObject(), captain->GetSceneObject());
    engine::Console::Info("!!! Force Select New Captain Done", this);
}

void NUFTeamSelectScene::OnStoryWindowClosed()
{
    const SinglePlayerProgress progress = CurrentSinglePlayerProgress();
    // After a restart the sub-step begins at 0, short of the lesson: the lesson starts all the same
    // rather than leaving the locked editor with nothing to do.
    if (progress == SinglePlayerProgress::TeamLineup && Initialized() && StepState() < static_cast<int>(LineupState::SelectPlayer))
        NUFStepState(static_cast<int>(LineupState::SelectPlayer));
    // The sub-step is 2 here on both routes: a start at 1 was raised by Initialise, and a restart
    // at 0, which Initialise made 1, was raised just above.
    if (progress == SinglePlayerProgress::TeamLineup && StepState() == static_cast<int>(LineupState::SelectPlayer)) {
        LogAnalyticsStep(ANALYTICS_SELECT_PLAYER);
        ForceSelectNewCaptain(false);
        return;
    }
    if (progress != SinglePlayerProgress::SpFlow)
        return;
    // The HUD, switched off when the line-up changed, is opened as a whole first and then narrowed
    // until Play is the one tab left on.
    if (UIHUDManager* hud = Hud()) {
        hud->Interactable(true);
        hud->TopTrayInteractable(false);
        if (BottomMenuTray* tray = hud->GetBottomMenuTray()) {
            for (auto* tab : {&tray->Office, &tray->Draft, &tray->Team})
                tools::SetButtonInteractable(tab->Button.Get(), false);
            tools::SetButtonInteractable(tray->Play.Button.Get(), true);
        }
    }
    m_spFlowInteractables.Interactable(false);
    // The narrowing above applies to the whole SpFlow step; the hand and the Play listener belong
    // to this sub-step alone.
    if (StepState() != static_cast<int>(NUFSinglePlayerPathContext::SPPSpFlowState::GoToSpMenu))
        return;
    LogAnalyticsStep(ANALYTICS_GO_TO_SP_MENU);
    engine::ui::Button* play = PlayButton();
    if (!play)
        return;
    // Another story closing in the same sub-step would come through here again; the flag keeps the
    // click handler from being added twice.
    if (!m_listeningToPlay) {
        play->OnClick().AddListener(this, &NUFTeamSelectScene::OnPlayButtonClicked);
        m_listeningToPlay = true;
    }
    NUFFinger* finger = m_finger.Get();
    tools::TapOn(finger, play->GetSceneObject());
    // Raises the Play button in the draw order for as long as the hand points at it;
    // OnPlayButtonClicked undoes this with ResetDrawOrder.
    LiftTarget(play->GetSceneObject(), finger ? finger->GetSceneObject() : nullptr);
}

void NUFTeamSelectScene::OnTeamAthleteChanged()
{
    // Once the progress has moved on below, this test fails, so later line-up changes do not end
    // the lesson a second time.
    if (!ShouldPerformTeamLineupStep())
        return;
    // Both flags are set so that a relock still waiting in OnDragEnd's delay sees a successful
    // drag and leaves the screen alone.
    m_draftedCardWasDragged = true;
    m_draftedCardWasDropped = true;
    LogAnalyticsStep(ANALYTICS_PLAYER_SELECTED);
    if (NUFFinger* finger = m_finger.Get())
        finger->Stop();
    if (UIHUDManager* hud = Hud())
        hud->Interactable(false);
    SetAllDragInteractable(false, nullptr);
    // Must precede the progress change, which also returns the sub-step to 0. Launched from the
    // lesson's sub-step 2, this gives story 1003002.
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
    SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, SP_FLOW_STEP);
    engine::Console::Info("!!! Team Athlete Changed Done", this);
}

// Ends the Play step: gives back the top tray and the four tabs, removes the hand, and detaches
// itself so that a later click on Play does not run it again.
void NUFTeamSelectScene::OnPlayButtonClicked()
{
    if (UIHUDManager* hud = Hud()) {
        hud->TopTrayInteractable(true);
        if (BottomMenuTray* tray = hud->GetBottomMenuTray())
            for (auto* tab : {&tray->Office, &tray->Team, &tray->Draft, &tray->Play})
                tools::SetButtonInteractable(tab->Button.Get(), true);
    }
    tools::DestroyFinger(m_finger.Get());
    m_finger.Reset();
    if (engine::ui::Button* play = PlayButton()) {
        ResetDrawOrder(play->GetSceneObject());
        play->OnClick().RemoveListener(this, &NUFTeamSelectScene::OnPlayButtonClicked);
    }
    m_listeningToPlay = false;
}

// Null when the HUD, its bottom tray or the button is missing; looked up afresh so that no pointer
// into the HUD is kept.
engine::ui::Button* NUFTeamSelectScene::PlayButton() const
{
    const UIHUDManager* hud = Hud();
    const BottomMenuTray* tray = hud ? hud->GetBottomMenuTray() : nullptr;
    return tray ? tray->Play.Button.Get() : nullptr;
}

void NUFTeamSelectScene::OnDragStart(SceneObject* /*obj*/)
{
    if (StepState() != static_cast<int>(LineupState::SelectPlayer) || !ShouldPerformTeamLineupStep())
        return;
    // Each drag is judged on its own: only the card entering the line-up ends the lesson.
    m_draftedCardWasDragged = false;
    m_draftedCardWasDropped = false;
    // The drop test only sees a slot whose drag is on.
    ReadTeamCards();
    if (UICard* captain = Captain())
        if (auto* drag = captain->GetSceneObject()->GetComponent<ItemDragHandler>())
            drag->ActiveDrag(true);
}

void NUFTeamSelectScene::OnDrop(SceneObject* /*obj*/)
{
    // Takes the captain slot out of the drop test again. A drag that ends without any drop event
    // is covered by the relock, which locks the slots as well.
    if (!ShouldPerformTeamLineupStep())
        return;
    if (StepState() == static_cast<int>(LineupState::SelectPlayer))
        if (UICard* captain = Captain())
            if (auto* drag = captain->GetSceneObject()->GetComponent<ItemDragHandler>())
                drag->ActiveDrag(false);
}

void NUFTeamSelectScene::OnDragEnd(SceneObject* /*obj*/, SceneObject* /*pointerEnter*/)
{
    if (!ShouldPerformTeamLineupStep())
        return;
    // From here the dropped flag alone decides: it was cleared at the drag start and only
    // OnTeamAthleteChanged sets it. A refused drop leaves it false, and the relock runs.
    m_draftedCardWasDragged = true;
    // The callback may run after the scene has gone, so it holds a Ref and tests it rather than
    // capturing `this`.
    engine::Ref<NUFTeamSelectScene> self(this);
    auto relock = [self] {
        NUFTeamSelectScene* live = self.Get();
        if (live && !(live->m_draftedCardWasDragged && live->m_draftedCardWasDropped) && ShouldPerformTeamLineupStep())
            live->ForceSelectNewCaptain(true);
    };
    // The delay lets a line-up change reported after this handler still count as success. Without
    // a sequence manager the decision is made at once.
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        relock();
        return;
    }
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "");
    sequence->AddDelayEvent(RELOCK_DELAY);
    sequence->AddCallbackEvent(relock);
    sequence->StartSequence();
}
