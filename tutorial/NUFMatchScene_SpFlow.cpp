/*
 * Gathers the scene objects the pause lesson needs and runs that lesson as a chain of saved steps.
 * In PlayingMatchIntro the pause button is lifted above the story with a tapping finger; clicking
 * it stores PlayingMatchPause. The pause window's launch then locks everything but the captain's
 * card and opens a story over it. Tapping the captain stores PlayingMatch and moves the finger to
 * the resume button, whose click ends the lesson. The click and launch handlers compare the stored
 * step before doing lesson work, so the order in which steps are written matters.
 */
#include <string>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "engine/Camera.h"
#include "match/CardGameManager.h"
#include "match/MatchScene.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "powerplay/court/CameraManager.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/NUFMatchScene.h"

namespace {

const engine::Vector3 PAUSE_BUTTON_ANCHOR{0.75f, 0.5f, 0.0f};
const engine::Vector3 RESUME_BUTTON_ANCHOR{0.5f, 0.5f, 0.0f};
constexpr float PAUSE_STORY_DELAY = 0.3f;
constexpr int ANALYTICS_SP_FLOW_PAUSE = 31;

// Gives null both for a null object and for one whose transform is not a RectTransform.
engine::ui::RectTransform* RectOf(engine::SceneObject* object)
{
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

// Switching an object off and on again makes its widgets rebuild.
void Refresh(engine::SceneObject* object)
{
    if (!object)
        return;
    object->SetActive(false);
    object->SetActive(true);
}

}  // namespace

// Any part may be null: its references then stay empty, and the lesson's handlers test each one
// before using it.
void NUFMatchScene::SetUpWithScene(const MatchSceneParts& parts)
{
    m_cardGameManager = engine::Ref<CardGameManager>(parts.m_cardGame);
    if (const CameraManager* cameras = parts.m_cameras)
        m_fingerCamera = engine::Ref<engine::Camera>(cameras->GetCamera());
    m_pauseWindow = engine::Ref<UICardGameWindowPause>(parts.m_cardGameWindowPause);
    // Both references name the same window: the captain's click reads the first, the resume click
    // the second.
    m_cardGameWindowsPause = m_pauseWindow;
    if (const ZUNHUDUpdater* hud = parts.m_hud) {
        m_cardGameCanvasOverlay = hud->m_cardGameWindowOverlayReplicaUI;
        m_powerPlayCanvas = hud->m_gameWindowCanvas;
    }
    if (UICardGameWindow* window = parts.m_cardGameWindow) {
        if (engine::SceneObject* cards = window->TeamContainer.Get())
            m_playerCardsContainer = engine::Ref<engine::Transform>(cards->GetTransform());
        if (engine::ui::Text* names = window->PlayerTeamName.Get())
            m_playerCardNamesContainer = engine::Ref<engine::Transform>(names->GetTransform());
        // The button is looked up by object name under the window, so renaming it in the layout
        // leaves m_pauseButton empty.
        if (engine::Transform* button = window->GetTransform()->Find(UICardGameWindowPause::PAUSE_BUTTON_OBJECT))
            m_pauseButton = engine::Ref<engine::ui::Button>(button->GetSceneObject()->GetComponent<engine::ui::Button>());
    }
    if (UICardGameWindowPause* pause = parts.m_cardGameWindowPause) {
        m_resumeButton = pause->m_resumeButton;
        if (engine::ui::Button* resume = pause->m_resumeButton.Get())
            m_resumeButtonRect = engine::Ref<engine::ui::RectTransform>(RectOf(resume->GetSceneObject()));
        auto& parents = m_spFlowAllButCaptainInteractables.NonInteractableParents;
        // Cleared first so that a repeated set-up does not list the same objects twice.
        parents.clear();
        // Empty nodes are skipped but still use up their index. With five nodes and node 2 empty,
        // node 0 is the captain and nodes 1, 3 and 4 join the list; if node 0 is empty, no other
        // card takes the captain's place.
        for (std::size_t slot = 0; slot < pause->PlayerCardNodes.size(); ++slot) {
            UICard* card = pause->PlayerCardNodes[slot].Get();
            if (!card)
                continue;
            if (slot == 0) {
                // The captain's slot.
                m_pauseMenuPlayerCaptainCard = engine::Ref<engine::SceneObject>(card->GetSceneObject());
                m_pauseMenuPlayerCaptainCardButton = card->Button;
            } else {
                parents.emplace_back(card->GetSceneObject());
            }
        }
        for (const auto& card : pause->OpponentCardNodes)
            if (UICard* live = card.Get())
                parents.emplace_back(live->GetSceneObject());
        // The resume button is locked with the other cards, so the player cannot leave the window
        // before tapping the captain.
        if (engine::ui::Button* resume = pause->m_resumeButton.Get())
            parents.emplace_back(resume->GetSceneObject());
    }
}

void NUFMatchScene::OnSpFlowPanelAnimsFinished()
{
    if (InSpFlow(SpFlowState::PlayingMatchIntro)) {
        MovePauseButtonToOverlayCanvas();
        engine::ui::Button* button = m_pauseButton.Get();
        ChangeDrawOrder(button ? button->GetSceneObject() : nullptr, HIGHLIGHT_SORTING_ORDER, true);
        if (NUFFinger* finger = m_finger.Get()) {
            ChangeDrawOrder(finger->GetSceneObject(), FINGER_SORTING_ORDER, false);
            // The flag is on only around Setup and StartFingerTap, so the button's position is
            // converted without a camera, and it is dropped again straight after.
            finger->UseNullCamera = true;
            finger->Setup(button ? RectOf(button->GetSceneObject()) : nullptr, PAUSE_BUTTON_ANCHOR);
            finger->StartFingerTap();
            finger->UseNullCamera = false;
        }
    } else if (InSpFlow(SpFlowState::PlayingMatchPause)) {
        // Undoes the lock set in OnPauseButtonClicked; until the story panel has finished
        // animating, the captain's card does not respond.
        if (engine::ui::Button* captain = m_pauseMenuPlayerCaptainCardButton.Get())
            captain->SetInteractable(true);
    }
}

void NUFMatchScene::OnPauseButtonClicked()
{
    if (!InSpFlow(SpFlowState::PlayingMatchIntro))
        return;
    if (engine::ui::Button* captain = m_pauseMenuPlayerCaptainCardButton.Get())
        captain->SetInteractable(false);
    // Reverses the lift from OnSpFlowPanelAnimsFinished, returning the button to its own canvas
    // and draw order.
    MovePauseButtonToOriginalCanvas();
    if (engine::ui::Button* button = m_pauseButton.Get())
        ResetDrawOrder(button->GetSceneObject());
    // The intro story is still on screen; the pause window opens over the match instead.
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->BackPressed();
    // OnPauseMenuLaunched ignores the launch unless this step is stored, so it must be written
    // before the window reports that it is open.
    NUFStepState(static_cast<int>(SpFlowState::PlayingMatchPause));
    if (NUFFinger* finger = m_finger.Get())
        finger->Stop();
}

void NUFMatchScene::OnPauseMenuLaunched()
{
    if (!InSpFlow(SpFlowState::PlayingMatchPause))
        return;
    // Stays in force until OnPauseCaptainCardClicked switches the same list back on.
    m_spFlowAllButCaptainInteractables.Interactable(false);
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    // Without a sequence manager the story opens at once; otherwise it waits PAUSE_STORY_DELAY,
    // 0.3 seconds.
    if (!sequences) {
        ShowPauseMenuNUF();
        return;
    }
    const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, STORY_NUF_SEQUENCE);
    sequence->AddDelayEvent(PAUSE_STORY_DELAY);
    // The script may be gone by the time the delay ends, so the callback holds a Ref and checks it
    // instead of capturing a bare pointer.
    sequence->AddCallbackEvent([self = engine::Ref<NUFMatchScene>(this)] {
        if (NUFMatchScene* live = self.Get())
            live->ShowPauseMenuNUF();
    });
    sequence->StartSequence();
}

// Relies on OnPauseMenuLaunched having checked the step, whether it is called directly or from the
// delayed sequence.
void NUFMatchScene::ShowPauseMenuNUF()
{
    engine::Console::Info("error pause: StoryNuff sequence callback");
    LogAnalyticsStep(ANALYTICS_SP_FLOW_PAUSE);
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, static_cast<int>(SpFlowState::PlayingMatchPause));
    engine::Console::Info("error pause: story screen launched");
    HoldCardGame(false);
    engine::Console::Info("error pause: card game manager pause set to false");
    engine::SceneObject* captain = m_pauseMenuPlayerCaptainCard.Get();
    engine::Console::Info("error pause: captain card was null?  " + (captain ? captain->Name() : std::string("null")));
    ChangeDrawOrder(captain, HIGHLIGHT_SORTING_ORDER, true);
    engine::Console::Info("error pause: captain changed draw order");
    // Comes after the draw order change so that the card's widgets rebuild with the new order in
    // place.
    Refresh(captain);
    engine::Console::Info("error pause: captain card refreshed");
}

void NUFMatchScene::OnPauseCaptainCardClicked()
{
    if (!InSpFlow(SpFlowState::PlayingMatchPause))
        return;
    // The finger is replaced, not moved: the new one hangs from the pause window's parent, beside
    // the window. Without a window the parent passed is null.
    DestroyFinger();
    engine::Transform* fingerParent = nullptr;
    if (UICardGameWindowPause* pause = m_pauseWindow.Get())
        fingerParent = pause->GetTransform()->Parent();
    CreateFinger(fingerParent, nullptr);
    ResetDrawOrder(m_pauseMenuPlayerCaptainCard.Get());
    m_spFlowAllButCaptainInteractables.Interactable(true);
    ContinueStory();
    // OnResumeButtonClicked acts on the lesson only in this step, so it is stored before the
    // finger points at the resume button.
    NUFStepState(static_cast<int>(SpFlowState::PlayingMatch));
    if (NUFFinger* finger = m_finger.Get()) {
        finger->UseNullCamera = true;
        finger->Setup(m_resumeButtonRect.Get(), RESUME_BUTTON_ANCHOR);
        finger->StartFingerTap();
        finger->UseNullCamera = false;
    }
    engine::ui::Button* resume = m_resumeButton.Get();
    NUFFinger* finger = m_finger.Get();
    LiftTarget(resume ? resume->GetSceneObject() : nullptr, finger ? finger->GetSceneObject() : nullptr);
    Refresh(resume ? resume->GetSceneObject() : nullptr);
}

void NUFMatchScene::OnResumeButtonClicked()
{
    // Runs on every resume click, ahead of the step check, so the window's flag is cleared even
    // when no lesson is under way.
    if (UICardGameWindowPause* pause = m_cardGameWindowsPause.Get())
        pause->SetDoingPauseNuff(false);
    if (!InSpFlow(SpFlowState::PlayingMatch))
        return;
    // Moves one past PlayingMatch, so a second resume click fails the check above and the lesson
    // closes only once.
    NUFStepState(static_cast<int>(SpFlowState::PlayingMatch) + 1);
    if (engine::ui::Button* resume = m_resumeButton.Get())
        ResetDrawOrder(resume->GetSceneObject());
    ContinueStory();
    if (NUFFinger* finger = m_finger.Get())
        finger->Stop();
    DestroyFinger();
}
