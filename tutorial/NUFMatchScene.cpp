/*
 * Runs the tutorial inside a match as a step machine driven by match, story and input events.
 * Initialise picks the jobs from the player's progress and subscribes their handlers, and
 * RemoveListeners takes them off again by the same flags. Each handler checks the current step
 * before it launches a story, pauses the match, forces a play or shows the finger. In the first
 * match, closing a story undoes what its step had set up and advances the step, which changes what
 * the next event does. Timed work is queued through Steps, and steps that need the script hold it
 * through a reference that may have gone empty.
 */
#include "tutorial/NUFMatchScene.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"
#include "tutorial/NUFFinger.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using Progress = NUFControllerBase::SinglePlayerProgress;
using FirstMatch = NUFMatchScene::FirstMatchState;

// Delays in seconds, passed to Steps::Wait.
constexpr float INTERCEPT_PAUSE_DELAY = 0.2f;
constexpr float FINGER_AFTER_INPUT_DELAY = 0.08f;
constexpr float STORY_FINGER_DELAY = 1.2f;
constexpr float DUNK_PAUSE_DELAY = 0.33f;
constexpr float FINGER_AFTER_STORY_DELAY = 0.3f;
constexpr float SCORING_STORY_DELAY = 0.001f;
constexpr float STORY_CONTINUE_DELAY = 0.3f;

// Analytics steps of the first and second match.
constexpr int ANALYTICS_INTRO = 4;
constexpr int ANALYTICS_ONE_ON_ONE = 5;
constexpr int ANALYTICS_ONE_ON_ONE_SCORING = 6;
constexpr int ANALYTICS_INTERCEPT = 7;
constexpr int ANALYTICS_PASS = 8;
constexpr int ANALYTICS_DUNK = 9;
constexpr int ANALYTICS_STEAL = 10;
constexpr int ANALYTICS_SHOT = 11;
constexpr int ANALYTICS_FIRST_MATCH_DONE = 12;
constexpr int ANALYTICS_SP_FLOW_INTRO = 30;

// A play fixed in advance. The layout name repeats the type and difficulty, as in dunk_01_001 for
// a dunk of difficulty 1, so change them together.
struct ForcedPlay
{
    const char* m_type;
    int m_difficulty;
    const char* m_layout;
};
constexpr ForcedPlay INTERCEPT_PLAY{"intercept", 0, "intercept_00_000"};
constexpr ForcedPlay PASS_PLAY{"pass", 0, "pass_00_000"};
constexpr ForcedPlay DUNK_PLAY{"dunk", 1, "dunk_01_001"};
constexpr ForcedPlay STEAL_PLAY{"steal", 0, "steal_00_000"};
constexpr ForcedPlay SHOT_PLAY{"shot", 0, "shot_00_000"};

// Overwrites the opportunity held by the match, and does nothing when there is no game flow or no
// match. Mirroring is cleared as well, so the layout is played the same way round each time.
void ForcePlay(const ForcedPlay& play)
{
    if (!GameFlowNode::Exists())
        return;
    MatchManager* match = GameFlowNode::Instance()->Match();
    if (!match)
        return;
    match->SetCurrentOpportunityType(play.m_type);
    match->SetCurrentOpportunityDifficulty(play.m_difficulty);
    match->SetCurrentOpportunityLayoutFileName(play.m_layout);
    match->SetCurrentOpportunityMirrored(false);
}

// The state's number doubles as the story's step number, so renumbering FirstMatchState also
// changes which stories are shown. As a free function it can be queued without a reference to the
// script.
void LaunchFirstMatchStory(FirstMatch state)
{
    NUFControllerBase::LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, static_cast<int>(state));
}

/// Timed steps run through one UI sequence (game time at the match's play speed); without a
/// sequence manager the steps run at once, in order, when started.
class Steps
{
public:
    // Whether a sequence exists is settled here once, and decides for this object's whole life
    // where Then puts its steps.
    explicit Steps(const std::string& name)
    {
        if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
            m_sequence = sequences->CreateSequence(false, name);
    }
    // Without a sequence the delay is dropped: Wait(0.3f).Then(a) runs a as soon as Start is
    // called.
    Steps& Wait(float seconds)
    {
        if (m_sequence)
            m_sequence->AddDelayEvent(seconds);
        return *this;
    }
    Steps& Then(std::function<void()> step)
    {
        if (m_sequence)
            m_sequence->AddCallbackEvent(std::move(step));
        else
            m_now.push_back(std::move(step));
        return *this;
    }
    // With no sequence the steps run inside this call, so whatever they must come after has to be
    // done before Start. None of the queued callbacks refers to the Steps object itself, which is
    // often a temporary gone at the end of the statement.
    void Start()
    {
        if (m_sequence)
            m_sequence->StartSequence();
        for (const auto& step : m_now)
            step();
    }

private:
    std::shared_ptr<UIAnimSequence> m_sequence;
    std::vector<std::function<void()>> m_now;
};

// A step of the script that does nothing once the script is gone.
std::function<void()> Bound(NUFMatchScene* script, void (*step)(NUFMatchScene&))
{
    // The reference is resolved when the step runs, not when it is queued, since a delay may
    // outlast the script. As step is a plain function pointer, only lambdas without captures fit,
    // and they reach everything through the script they are handed.
    return [self = engine::Ref<NUFMatchScene>(script), step] {
        if (NUFMatchScene* live = self.Get())
            step(*live);
    };
}

// Re-parents keeping the local x and y, with local z 0.
void Reparent(engine::Transform* object, engine::Transform* parent)
{
    if (!object || !parent)
        return;
    // Read before the parent changes and written back after it: an object at local (10, 20, 5)
    // ends at (10, 20, 0) under the new parent. With either side null the object stays where it
    // is, which callers rely on when no parent was noted.
    const engine::Vector3 local = object->LocalPosition();
    object->SetParent(parent, false);
    object->SetLocalPosition({local.x, local.y, 0.0f});
}

engine::Transform* TransformOf(engine::SceneObject* object) { return object ? object->GetTransform() : nullptr; }

engine::SceneObject* ObjectOf(engine::Transform* transform) { return transform ? transform->GetSceneObject() : nullptr; }

}  // namespace

// ---- Set-up and clean-up ----

void NUFMatchScene::Initialise()
{
    NUFController<NUFMatchScene>::Initialise();
    // Counts each call, including those that return just below.
    ++m_initialiseCount;
    // Jobs are fixed when the match starts; a second call must not subscribe twice.
    if (Initialized())
        return;

    // The first match and the pause-menu flow exclude each other, while the buzzer-shot path is
    // tested on its own and can run beside either of them.
    const Progress progress = CurrentSinglePlayerProgress();
    if (progress == Progress::FirstMatch) {
        CreateFinger(TransformOf(m_powerPlayCanvas.Get()), m_fingerCamera.Get());
        ResetNextMatchCosts();
        // RemoveListeners goes by this flag, so it has to be set wherever SubscribeFirstMatch is
        // called; the other two flags work the same way.
        m_firstMatchStepInitialized = true;
        SetPauseButtonInteractable(false);
        SubscribeFirstMatch();
    } else if (progress == Progress::SpFlow) {
        if (UICardGameWindowPause* pause = m_cardGameWindowsPause.Get())
            pause->SetDoingPauseNuff(true);
        const UICardGameWindowOverlayReplica* overlay = m_cardGameCanvasOverlay.Get();
        // This finger lives on the overlay canvas and gets no camera. Without an overlay no finger
        // is made, and the calls that would start or stop it do nothing.
        CreateFinger(overlay ? TransformOf(overlay->Canvas.Get()) : nullptr, nullptr);
        m_spFlowStepInitialized = true;
        SubscribeSpFlow();
    }
    if (TakesPart(NUFPathIndex::PathBuzzerShot)) {
        SubscribeBuzzerShot();
        m_buzzerShotStepInitialized = true;
    }
    // When no job applies the script stays uninitialised, so a later call can still pick one up.
    Initialized(m_firstMatchStepInitialized || m_spFlowStepInitialized || m_buzzerShotStepInitialized);
}

// The events here are static members that outlive the script, so each Add needs its matching
// Remove in RemoveListeners.
void NUFMatchScene::SubscribeFirstMatch()
{
    CardGameManager::CardGameIntroFinished.Add(this, &NUFMatchScene::OnCardGameIntroFinished);
    CardGameManager::OnStartQuarter.Add(this, &NUFMatchScene::StartQuarter);
    StoryManager::StoryContinueOnClick.Add(this, &NUFMatchScene::OnStoryContinueOnClick);
    StoryManager::StoryWindowClosed.Add(this, &NUFMatchScene::OnStoryWindowClosed);
    StoryManager::StoryPanelAnimsFinished.Add(this, &NUFMatchScene::OnStoryPanelAnimsFinished);
    CardGameOneOnOneEvent::OneOnOnePreStart.Add(this, &NUFMatchScene::OnOneOnOnePreStart);
    CardGameOneOnOneEvent::OneOnOneStart.Add(this, &NUFMatchScene::OnOneOnOneStart);
    CardGameOneOnOneEvent::OneOnOneBeforeScoringStart.Add(this, &NUFMatchScene::OnOneOnOneBeforeScoringStart);
    CardGameOneOnOneEvent::OneOnOneScoringStarted.Add(this, &NUFMatchScene::OnOneOnOneScoringStarted);
    MatchManager::ClutchEventSetup.Add(this, &NUFMatchScene::ClutchEventSetup);
    MatchManager::NextOpportunitySelected.Add(this, &NUFMatchScene::NextOpportunitySelected);
    OpportunityHandlerBase::OpportunityInputWindowStarted.Add(this, &NUFMatchScene::OpportunityInputWindowStarted);
    OpportunityHandlerBase::OpportunitySuccess.Add(this, &NUFMatchScene::OpportunitySuccess);
    OpportunityHandlerBase::DunkSuccess.Add(this, &NUFMatchScene::DunkSuccess);
    GameInputManager::SwipeStarted.Add(this, &NUFMatchScene::SwipeStarted);
    GameInputManager::SwipeEnded.Add(this, &NUFMatchScene::SwipeEnded);
}

// The buttons and the pause window belong to the screen and may be absent, so each is hooked up
// only when it is there.
void NUFMatchScene::SubscribeSpFlow()
{
    CardGameManager::CardGameIntroFinished.Add(this, &NUFMatchScene::OnCardGameIntroFinished);
    StoryManager::StoryPanelAnimsFinished.Add(this, &NUFMatchScene::OnStoryPanelAnimsFinished);
    if (engine::ui::Button* pauseButton = m_pauseButton.Get())
        pauseButton->OnClick().AddListener(this, &NUFMatchScene::OnPauseButtonClicked);
    if (UICardGameWindowPause* pause = m_pauseWindow.Get())
        pause->PauseMenuLaunched.Add(this, &NUFMatchScene::OnPauseMenuLaunched);
    if (engine::ui::Button* captain = m_pauseMenuPlayerCaptainCardButton.Get())
        captain->OnClick().AddListener(this, &NUFMatchScene::OnPauseCaptainCardClicked);
    if (engine::ui::Button* resume = m_resumeButton.Get())
        resume->OnClick().AddListener(this, &NUFMatchScene::OnResumeButtonClicked);
}

// StoryWindowClosed and ClutchEventSetup may already carry first-match handlers of this same
// script. The handlers here are separate methods, so both jobs can listen at once and each is
// removed on its own.
void NUFMatchScene::SubscribeBuzzerShot()
{
    CardGameManager::ClutchPending.Add(this, &NUFMatchScene::OnClutchReady);
    StoryManager::StoryWindowClosed.Add(this, &NUFMatchScene::OnBuzzerStoryClosed);
    MatchManager::ClutchEventSetup.Add(this, &NUFMatchScene::OnBuzzerShotStarted);
}

void NUFMatchScene::RemoveListeners()
{
    // The flags decide, not the current progress: the player may have moved to another step since
    // Initialise, and testing the progress now would leave handlers behind.
    if (m_firstMatchStepInitialized) {
        CardGameManager::CardGameIntroFinished.Remove(this, &NUFMatchScene::OnCardGameIntroFinished);
        CardGameManager::OnStartQuarter.Remove(this, &NUFMatchScene::StartQuarter);
        StoryManager::StoryContinueOnClick.Remove(this, &NUFMatchScene::OnStoryContinueOnClick);
        StoryManager::StoryWindowClosed.Remove(this, &NUFMatchScene::OnStoryWindowClosed);
        StoryManager::StoryPanelAnimsFinished.Remove(this, &NUFMatchScene::OnStoryPanelAnimsFinished);
        CardGameOneOnOneEvent::OneOnOnePreStart.Remove(this, &NUFMatchScene::OnOneOnOnePreStart);
        CardGameOneOnOneEvent::OneOnOneStart.Remove(this, &NUFMatchScene::OnOneOnOneStart);
        CardGameOneOnOneEvent::OneOnOneBeforeScoringStart.Remove(this, &NUFMatchScene::OnOneOnOneBeforeScoringStart);
        CardGameOneOnOneEvent::OneOnOneScoringStarted.Remove(this, &NUFMatchScene::OnOneOnOneScoringStarted);
        MatchManager::ClutchEventSetup.Remove(this, &NUFMatchScene::ClutchEventSetup);
        MatchManager::NextOpportunitySelected.Remove(this, &NUFMatchScene::NextOpportunitySelected);
        OpportunityHandlerBase::OpportunityInputWindowStarted.Remove(this, &NUFMatchScene::OpportunityInputWindowStarted);
        OpportunityHandlerBase::OpportunitySuccess.Remove(this, &NUFMatchScene::OpportunitySuccess);
        OpportunityHandlerBase::DunkSuccess.Remove(this, &NUFMatchScene::DunkSuccess);
        GameInputManager::SwipeStarted.Remove(this, &NUFMatchScene::SwipeStarted);
        GameInputManager::SwipeEnded.Remove(this, &NUFMatchScene::SwipeEnded);
    }
    if (m_spFlowStepInitialized) {
        CardGameManager::CardGameIntroFinished.Remove(this, &NUFMatchScene::OnCardGameIntroFinished);
        StoryManager::StoryPanelAnimsFinished.Remove(this, &NUFMatchScene::OnStoryPanelAnimsFinished);
        if (engine::ui::Button* pauseButton = m_pauseButton.Get())
            pauseButton->OnClick().RemoveListener(this, &NUFMatchScene::OnPauseButtonClicked);
        if (UICardGameWindowPause* pause = m_pauseWindow.Get())
            pause->PauseMenuLaunched.Remove(this, &NUFMatchScene::OnPauseMenuLaunched);
        if (engine::ui::Button* captain = m_pauseMenuPlayerCaptainCardButton.Get())
            captain->OnClick().RemoveListener(this, &NUFMatchScene::OnPauseCaptainCardClicked);
        if (engine::ui::Button* resume = m_resumeButton.Get())
            resume->OnClick().RemoveListener(this, &NUFMatchScene::OnResumeButtonClicked);
    }
    if (m_buzzerShotStepInitialized) {
        CardGameManager::ClutchPending.Remove(this, &NUFMatchScene::OnClutchReady);
        StoryManager::StoryWindowClosed.Remove(this, &NUFMatchScene::OnBuzzerStoryClosed);
        MatchManager::ClutchEventSetup.Remove(this, &NUFMatchScene::OnBuzzerShotStarted);
    }
}

// ---- Shared steps ----

bool NUFMatchScene::InFirstMatch(FirstMatchState state)
{
    // Both tests are needed, since the first match and the pause-menu flow keep their states in
    // the same step number. A bare number could belong to either.
    return CurrentSinglePlayerProgress() == Progress::FirstMatch && NUFStepState() == static_cast<int>(state);
}

bool NUFMatchScene::InSpFlow(SpFlowState state)
{
    return CurrentSinglePlayerProgress() == Progress::SpFlow && NUFStepState() == static_cast<int>(state);
}

// Static, like ResumeMatch, ContinueStory and BumpSpeechBubble, so that it can be queued as a step
// by its address alone.
void NUFMatchScene::PauseMatch()
{
    if (GameFlowNode::Exists())
        GameFlowNode::Instance()->PauseGame(true, GameFlowNode::PauseState::PauseGame);
}

void NUFMatchScene::ResumeMatch()
{
    if (GameFlowNode::Exists())
        GameFlowNode::Instance()->PauseGame(false, GameFlowNode::PauseState::NoPause);
}

void NUFMatchScene::SetInput(bool enabled)
{
    if (!GameFlowNode::Exists())
        return;
    if (IMatchSwipeInput* input = GameFlowNode::Instance()->InputManager())
        input->SetEnabled(enabled);
}

// Without a navigation manager this answers no, which sends OpportunityInputWindowStarted down the
// branch that launches a story.
bool NUFMatchScene::StoryOnScreen()
{
    const UITransitionManager* navigation = FindSingleton<UITransitionManager>();
    return navigation && navigation->CurrentPopUpName() == StoryManager::SCENE_NAME;
}

void NUFMatchScene::ContinueStory()
{
    if (StoryManager* story = StoryManager::Current())
        story->ContinueOnClick();
}

void NUFMatchScene::BumpSpeechBubble()
{
    if (StoryManager* story = StoryManager::Current())
        story->BumpSpeechBubble();
}

void NUFMatchScene::SetRetryOpportunity(bool retry)
{
    if (GameFlowNode::Exists())
        GameFlowNode::Instance()->RetryOpportunity(retry);
}

// This hold is separate from PauseMatch, which goes through the game flow, and a step that uses
// both must release both. After the one-on-one scoring, for example, the continue press calls
// ResumeMatch but the card game is held until the story closes.
void NUFMatchScene::HoldCardGame(bool hold) const
{
    if (CardGameManager* cardGame = m_cardGameManager.Get())
        cardGame->PauseGame(hold);
}

void NUFMatchScene::SetPauseButtonInteractable(bool interactable) const
{
    if (engine::ui::Button* button = m_pauseButton.Get())
        button->SetInteractable(interactable);
}

void NUFMatchScene::CreateFinger(engine::Transform* parent, engine::Camera* camera)
{
    if (!parent)
        return;
    m_finger = engine::Ref<NUFFinger>(NUFFinger::Create(parent, camera));
}

// Destroys the finger's whole object, not just the component, and clears the reference at once so
// that later finger calls find nothing.
void NUFMatchScene::DestroyFinger()
{
    if (NUFFinger* finger = m_finger.Get())
        engine::Object::Destroy(finger->GetSceneObject());
    m_finger.Reset();
}

void NUFMatchScene::StartFingerBallToHoop() const
{
    if (NUFFinger* finger = m_finger.Get()) {
        finger->SetupBallToHoop({FINGER_PADDING, FINGER_PADDING});
        finger->StartFinger();
    }
}

void NUFMatchScene::StartFingerBallToAthlete() const
{
    if (NUFFinger* finger = m_finger.Get()) {
        finger->SetupBallToAthlete({FINGER_PADDING, FINGER_PADDING}, true);
        finger->StartFinger();
    }
}

void NUFMatchScene::DoBallPlayerHand() { StartFingerBallToAthlete(); }

// Collects the screen points the swipe runs between, the ball and either the rim or a team-mate,
// and hands them to the story manager so that the story stands clear of them. Without a camera or
// a game world it returns early and the points kept before stay in force; with both present even
// an empty list is handed over.
void NUFMatchScene::KeepPlayInSight(bool toTeamMate) const
{
    const engine::Camera* camera = m_fingerCamera.Get();
    const DWKGameWorld* world = GameFlowNode::Exists() ? dynamic_cast<DWKGameWorld*>(GameFlowNode::Instance()->World()) : nullptr;
    if (!camera || !world)
        return;
    std::vector<engine::Vector2> points;
    const auto keep = [&](const engine::Vector3& position) {
        // A z of 0 or less means the point is not in front of the camera, where its projected x
        // and y would be misleading, so it is left out.
        const engine::Vector3 screen = camera->WorldToScreenPoint(position);
        if (screen.z > 0.0f)
            points.push_back({screen.x, screen.y});
    };
    if (const engine::SceneObject* ball = world->m_ball.Get())
        keep(ball->GetTransform()->Position());
    if (!toTeamMate) {
        if (const engine::Transform* rim = world->m_opponentRimCenter.Get())
            keep(rim->Position());
    } else if (ICourtAthleteFactory* factory = world->GetAthleteFactory()) {
        // The team-mate the finger leads to: the leftmost on the screen, head and body.
        const engine::SceneObject* leftmost = nullptr;
        float leftmostX = 0.0f;
        for (engine::SceneObject* athlete : factory->GetActiveAthletes(false, true, false)) {
            if (!athlete)
                continue;
            const engine::Vector3 screen = camera->WorldToScreenPoint(athlete->GetTransform()->Position());
            // The first athlete in front of the camera is taken whatever its x, and later ones
            // only when strictly further left. With x values of 400, 250 and 250 the second is
            // chosen.
            if (screen.z > 0.0f && (!leftmost || screen.x < leftmostX)) {
                leftmost = athlete;
                leftmostX = screen.x;
            }
        }
        // The athlete is picked by its base position alone; these heights above it then keep the
        // body and head clear as well.
        if (leftmost)
            for (const float height : {0.3f, 0.9f, NUFFinger::ATHLETE_HEAD_HEIGHT})
                keep(leftmost->GetTransform()->Position() + engine::Vector3{0.0f, height, 0.0f});
    }
    StoryManager::KeepInSight(std::move(points));
}

void NUFMatchScene::InputBackOn() const
{
    // Input is on before the event is raised, so listeners already find it working.
    SetInput(true);
    InterceptInputReEnabled.Raise();
}

void NUFMatchScene::MoveCardsToOverlayCanvas()
{
    const UICardGameWindowOverlayReplica* overlay = m_cardGameCanvasOverlay.Get();
    if (!overlay)
        return;
    if (engine::Transform* cards = m_playerCardsContainer.Get()) {
        // The parent is noted before the move. Call this once for each move back: a second call in
        // a row would note the overlay node as the original parent.
        m_initialPlayerCardsContainerParent = engine::Ref<engine::Transform>(cards->Parent());
        Reparent(cards, TransformOf(overlay->ScreenNode.Get()));
    }
    if (engine::Transform* names = m_playerCardNamesContainer.Get()) {
        m_initialPlayerCardNamesContainerParent = engine::Ref<engine::Transform>(names->Parent());
        Reparent(names, TransformOf(overlay->PlayersInfoNode.Get()));
    }
}

// Sends both containers back to the parents noted by MoveCardsToOverlayCanvas. A container whose
// parent was not noted, or is gone, stays where it is.
void NUFMatchScene::MoveCardToOriginalCanvas()
{
    Reparent(m_playerCardsContainer.Get(), m_initialPlayerCardsContainerParent.Get());
    Reparent(m_playerCardNamesContainer.Get(), m_initialPlayerCardNamesContainerParent.Get());
}

void NUFMatchScene::MovePauseButtonToOverlayCanvas()
{
    const UICardGameWindowOverlayReplica* overlay = m_cardGameCanvasOverlay.Get();
    engine::ui::Button* button = m_pauseButton.Get();
    if (!overlay || !button)
        return;
    m_initialPauseButtonParent = engine::Ref<engine::Transform>(button->GetTransform()->Parent());
    Reparent(button->GetTransform(), TransformOf(overlay->CardGameWindowNode.Get()));
}

void NUFMatchScene::MovePauseButtonToOriginalCanvas()
{
    if (engine::ui::Button* button = m_pauseButton.Get())
        Reparent(button->GetTransform(), m_initialPauseButtonParent.Get());
}

// ---- Override queries ----

void NUFMatchScene::GetDunkAnimIndexOverride(int& animIndex) const
{
    // The value is written only in the dunk step, so the caller must fill it beforehand and its
    // own choice stands otherwise. The other override queries follow the same rule.
    if (InFirstMatch(FirstMatchState::Dunk))
        animIndex = 0;
}

void NUFMatchScene::GetStealAnimSwapHandsOverride(bool& swapHands) const
{
    if (InFirstMatch(FirstMatchState::Steal))
        swapHands = false;
}

void NUFMatchScene::GetStealAnimIndexOverride(int& animIndex) const
{
    if (InFirstMatch(FirstMatchState::Steal))
        animIndex = 0;
}

void NUFMatchScene::GetStealAthleteSpeedOverride(float& athleteSpeed) const
{
    if (InFirstMatch(FirstMatchState::Steal))
        athleteSpeed = STEAL_ATHLETE_SPEED;
}

void NUFMatchScene::GetInterceptInputWindowLengthOverride(float& inputWindowLength) const
{
    if (InFirstMatch(FirstMatchState::Intercept))
        inputWindowLength = -1.0f;
}

// ---- The first match ----

void NUFMatchScene::OnCardGameIntroFinished()
{
    // Serves two jobs, but only one of them can be subscribed in a match, so the handler is added
    // once.
    CardGameManager* cardGame = m_cardGameManager.Get();
    if (InFirstMatch(FirstMatchState::Intro)) {
        // The card game stays held while the intro story is up, until OnFirstMatchStoryClosed lets
        // it go.
        HoldCardGame(true);
        if (cardGame) {
            cardGame->SetForcePlayerWin(true);
            cardGame->ForceNextOneOnOneToBeOneOnOne();
        }
        if (GameFlowNode::Exists())
            GameFlowNode::Instance()->RetryCost(-1);
        LogAnalyticsStep(ANALYTICS_INTRO);
        LaunchFirstMatchStory(FirstMatchState::Intro);
        // The cards go to the overlay canvas and get a raised sorting order while the story talks
        // about them. OnFirstMatchStoryClosed undoes both, so a change to one place needs the same
        // change in the other.
        MoveCardsToOverlayCanvas();
        ChangeDrawOrder(ObjectOf(m_playerCardsContainer.Get()), HIGHLIGHT_SORTING_ORDER, false);
        ChangeDrawOrder(ObjectOf(m_playerCardNamesContainer.Get()), HIGHLIGHT_SORTING_ORDER, false);
    } else if (InSpFlow(SpFlowState::PlayMatch)) {
        LogAnalyticsStep(ANALYTICS_SP_FLOW_INTRO);
        HoldCardGame(true);
        if (cardGame)
            cardGame->SetForcePlayerWin(true);
        // Here the step is written before the story opens, and the story shown is that of the new
        // step. Leaving PlayMatch at once also means that a repeated intro event no longer matches
        // this branch.
        NUFStepState(static_cast<int>(SpFlowState::PlayingMatchIntro));
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, static_cast<int>(SpFlowState::PlayingMatchIntro));
    }
}

// The pause button goes off before the story is launched, and closing that story turns it on
// again.
void NUFMatchScene::OnOneOnOnePreStart()
{
    if (InFirstMatch(FirstMatchState::OneOnOneIntro))
        SetPauseButtonInteractable(false);
}

void NUFMatchScene::OnOneOnOneStart()
{
    if (!InFirstMatch(FirstMatchState::OneOnOneIntro))
        return;
    LogAnalyticsStep(ANALYTICS_ONE_ON_ONE);
    LaunchFirstMatchStory(FirstMatchState::OneOnOneIntro);
}

void NUFMatchScene::OnOneOnOneBeforeScoringStart()
{
    if (InFirstMatch(FirstMatchState::OneOnOneSuccess))
        SetPauseButtonInteractable(false);
}

// Can run twice for one score: first from the event and, if the intro story was still open then,
// again from OnFirstMatchStoryClosed once the step has moved on.
void NUFMatchScene::OnOneOnOneScoringStarted()
{
    if (InFirstMatch(FirstMatchState::OneOnOneIntro)) {
        // The intro story is still up; its close runs this again.
        m_shouldCorrectClashIntroToSuccessTransition = true;
        return;
    }
    if (!InFirstMatch(FirstMatchState::OneOnOneSuccess))
        return;
    LogAnalyticsStep(ANALYTICS_ONE_ON_ONE_SCORING);
    // Makes the one-on-one wait after the score; OnStoryContinueOnClick later tells the card game
    // to carry on.
    CardGameOneOnOneEvent::StopAfterScoringForNUF = true;
    Steps(SEQUENCE_NAME).Wait(SCORING_STORY_DELAY).Then([] { LaunchFirstMatchStory(FirstMatchState::OneOnOneSuccess); }).Start();
}

void NUFMatchScene::OnStoryPanelAnimsFinished()
{
    if (CurrentSinglePlayerProgress() == Progress::SpFlow) {
        OnSpFlowPanelAnimsFinished();
        return;
    }
    // Animations, match and card game are frozen only once the story's panel has finished moving,
    // as stopping all animations earlier could catch the panel half way.
    if (!InFirstMatch(FirstMatchState::OneOnOneSuccess))
        return;
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->PauseAllAnimations(true);
    PauseMatch();
    HoldCardGame(true);
}

void NUFMatchScene::OnStoryContinueOnClick()
{
    // Lifts the animation and match pauses set in OnStoryPanelAnimsFinished before the scoring is
    // told to continue, as it needs both running. The card game's own hold remains until the story
    // window closes.
    if (InFirstMatch(FirstMatchState::OneOnOneSuccess)) {
        if (UIAnimationManager* animations = FindUIAnimationManager())
            animations->PauseAllAnimations(false);
        ResumeMatch();
        if (CardGameManager* cardGame = m_cardGameManager.Get())
            cardGame->ForceOneOnOneScoringToContinue();
        return;
    }
    if (!InFirstMatch(FirstMatchState::Intercept))
        return;
    const GameInputManager* input =
        GameFlowNode::Exists() ? dynamic_cast<GameInputManager*>(GameFlowNode::Instance()->InputManager()) : nullptr;
    // Input already on means the finger step has been done, so a further continue press starts no
    // second sequence. A null result does not stop the step.
    if (input && input->IsEnabled())
        return;
    Steps(SEQUENCE_NAME)
        .Wait(0.0f)
        .Then(Bound(this, [](NUFMatchScene& self) {
            self.DoBallPlayerHand();
            self.InputBackOn();
        }))
        .Start();
}

void NUFMatchScene::OnStoryWindowClosed()
{
    if (CurrentSinglePlayerProgress() != Progress::FirstMatch)
        return;
    OnFirstMatchStoryClosed();
}

// Undoes what the closed story's step had set up, then advances. The intercept, pass and steal
// steps have nothing to undo and fall through to the shared advance at the end.
void NUFMatchScene::OnFirstMatchStoryClosed()
{
    const auto state = static_cast<FirstMatchState>(NUFStepState());
    switch (state) {
    case FirstMatchState::Intro:
        SetPauseButtonInteractable(true);
        MoveCardToOriginalCanvas();
        ResetDrawOrder(ObjectOf(m_playerCardsContainer.Get()));
        ResetDrawOrder(ObjectOf(m_playerCardNamesContainer.Get()));
        HoldCardGame(false);
        break;
    case FirstMatchState::OneOnOneIntro:
        SetPauseButtonInteractable(true);
        AdvanceStepState();
        // Scoring began while the intro story was still open, so it is replayed here. The step
        // must advance first, because OnOneOnOneScoringStarted would otherwise find OneOnOneIntro
        // again and merely set the flag once more. The return then skips the shared advance below,
        // which would go one step too far.
        if (m_shouldCorrectClashIntroToSuccessTransition) {
            OnOneOnOneScoringStarted();
            m_shouldCorrectClashIntroToSuccessTransition = false;
        }
        return;
    case FirstMatchState::OneOnOneSuccess:
        SetPauseButtonInteractable(true);
        // The next one-on-one becomes a clutch, whose set-up event lets ClutchEventSetup force the
        // intercept play.
        if (CardGameManager* cardGame = m_cardGameManager.Get())
            cardGame->ForceNextOneOnOneToBeClutch();
        HoldCardGame(false);
        break;
    case FirstMatchState::Dunk:
        // Lifts the pause that DunkSuccess set just before it continued the story.
        ResumeMatch();
        break;
    case FirstMatchState::Shoot:
        LogAnalyticsStep(ANALYTICS_FIRST_MATCH_DONE);
        ResumeMatch();
        break;
    default:
        break;
    }
    AdvanceStepState();
}

// Intercept and steal are forced when a clutch is set up, while pass, dunk and shot are forced in
// NextOpportunitySelected, when a following opportunity has been picked. A play forced in the
// wrong one of the two would miss its moment.
void NUFMatchScene::ClutchEventSetup()
{
    if (InFirstMatch(FirstMatchState::Intercept))
        ForcePlay(INTERCEPT_PLAY);
    else if (InFirstMatch(FirstMatchState::Steal))
        ForcePlay(STEAL_PLAY);
}

void NUFMatchScene::NextOpportunitySelected()
{
    if (InFirstMatch(FirstMatchState::Pass))
        ForcePlay(PASS_PLAY);
    else if (InFirstMatch(FirstMatchState::Dunk))
        ForcePlay(DUNK_PLAY);
    else if (InFirstMatch(FirstMatchState::Shoot))
        ForcePlay(SHOT_PLAY);
}

void NUFMatchScene::OpportunityInputWindowStarted(const std::string& /*currentOpportunityType*/)
{
    if (CurrentSinglePlayerProgress() != Progress::FirstMatch)
        return;
    // Taken once, before any step below can launch a story. Without a story the branches launch
    // one and then show the finger; with one still open, as on a retry, they show the finger and
    // bump the speech bubble instead.
    const bool storyOnScreen = StoryOnScreen();
    const auto state = static_cast<FirstMatchState>(NUFStepState());
    // Relies on Intercept to Shoot being consecutive in the enum. Dunk and shot keep the rim in
    // sight, the other plays the team-mate.
    if (state >= FirstMatchState::Intercept && state <= FirstMatchState::Shoot)
        KeepPlayInSight(state != FirstMatchState::Dunk && state != FirstMatchState::Shoot);
    switch (state) {
    case FirstMatchState::Intercept: {
        Steps steps(SEQUENCE_NAME);
        steps.Wait(INTERCEPT_PAUSE_DELAY).Then(&PauseMatch);
        // Input goes off before Start, because without a sequence the queued steps run inside
        // Start and the one that turns input on must come last.
        SetInput(false);
        // With a new story, input stays off until the player's continue press reaches
        // OnStoryContinueOnClick. With the story already open, input returns after 0.2 s and the
        // finger follows at 0.28 s. In both cases the match remains paused until SwipeStarted.
        if (!storyOnScreen)
            steps.Then([] { LaunchFirstMatchStory(FirstMatchState::Intercept); });
        else
            steps.Then(Bound(this, [](NUFMatchScene& self) { self.InputBackOn(); }))
                .Wait(FINGER_AFTER_INPUT_DELAY)
                .Then(Bound(this, [](NUFMatchScene& self) { self.DoBallPlayerHand(); }))
                .Then(&BumpSpeechBubble);
        steps.Start();
        break;
    }
    case FirstMatchState::Pass:
    case FirstMatchState::Shoot: {
        auto finger = state == FirstMatchState::Pass ? Bound(this, [](NUFMatchScene& self) { self.StartFingerBallToAthlete(); })
                                                     : Bound(this, [](NUFMatchScene& self) { self.StartFingerBallToHoop(); });
        // Pass and shot pause at once and resume by themselves: the story opens, the finger starts
        // 1.2 s later, then input and match come back. That is why SwipeStarted does not list
        // these two steps.
        if (!storyOnScreen) {
            PauseMatch();
            SetInput(false);
            Steps(SEQUENCE_NAME)
                .Then([state] { LaunchFirstMatchStory(state); })
                .Wait(STORY_FINGER_DELAY)
                .Then(std::move(finger))
                .Then([] { SetInput(true); })
                .Then(&ResumeMatch)
                .Start();
        } else {
            Steps(SEQUENCE_NAME).Then(std::move(finger)).Then(&BumpSpeechBubble).Start();
        }
        break;
    }
    case FirstMatchState::Dunk:
    case FirstMatchState::Steal: {
        const bool dunk = state == FirstMatchState::Dunk;
        Steps steps(SEQUENCE_NAME);
        // The dunk runs on for 0.33 s before the pause, while the steal pauses at once. With a new
        // story the finger therefore starts at 0.63 s for the dunk and 0.3 s for the steal; with
        // the story already open, at 0.41 s and 0.08 s.
        if (dunk)
            steps.Wait(DUNK_PAUSE_DELAY);
        steps.Then(&PauseMatch);
        SetInput(false);
        auto finger = dunk ? Bound(this, [](NUFMatchScene& self) { self.StartFingerBallToHoop(); })
                           : Bound(this, [](NUFMatchScene& self) { self.StartFingerBallToAthlete(); });
        if (!storyOnScreen)
            steps.Then([state] { LaunchFirstMatchStory(state); })
                .Wait(FINGER_AFTER_STORY_DELAY)
                .Then(std::move(finger))
                .Then([] { SetInput(true); });
        else
            steps.Then([] { SetInput(true); }).Wait(FINGER_AFTER_INPUT_DELAY).Then(std::move(finger)).Then(&BumpSpeechBubble);
        steps.Start();
        break;
    }
    // Returns rather than breaks, so steps without a play of their own do not switch retrying on.
    default:
        return;
    }
    // Set at each window and cleared only on success, so a failed play is played again.
    SetRetryOpportunity(true);
}

// Ends the pause in the steps where the match waits for the player's swipe.
void NUFMatchScene::SwipeStarted()
{
    if (InFirstMatch(FirstMatchState::Intercept) || InFirstMatch(FirstMatchState::Dunk) || InFirstMatch(FirstMatchState::Steal))
        ResumeMatch();
}

// The finger stops whether or not the swipe succeeded; if the play is repeated, its next input
// window starts it again.
void NUFMatchScene::SwipeEnded()
{
    if (CurrentSinglePlayerProgress() != Progress::FirstMatch)
        return;
    const int state = NUFStepState();
    if (state >= static_cast<int>(FirstMatchState::Intercept) && state <= static_cast<int>(FirstMatchState::Shoot))
        if (NUFFinger* finger = m_finger.Get())
            finger->Stop();
}

// Goes by the tutorial step alone and ignores what kind of play succeeded and how well. Clearing
// the retry lets the match go on, and continuing the story leads to its close, where the step
// advances.
void NUFMatchScene::OpportunitySuccess(const std::string& /*opportunityType*/,
                                       OpportunityDefines::EOpportunitySuccessQuality /*successQuality*/, bool /*goalScored*/)
{
    if (CurrentSinglePlayerProgress() != Progress::FirstMatch)
        return;
    switch (static_cast<FirstMatchState>(NUFStepState())) {
    case FirstMatchState::Intercept:
        LogAnalyticsStep(ANALYTICS_INTERCEPT);
        SetRetryOpportunity(false);
        ContinueStory();
        break;
    case FirstMatchState::Pass:
        LogAnalyticsStep(ANALYTICS_PASS);
        SetRetryOpportunity(false);
        ContinueStory();
        break;
    // The dunk's story is not continued here; DunkSuccess does that, so adding it here would press
    // continue twice.
    case FirstMatchState::Dunk:
        LogAnalyticsStep(ANALYTICS_DUNK);
        SetRetryOpportunity(false);
        break;
    case FirstMatchState::Steal:
        LogAnalyticsStep(ANALYTICS_STEAL);
        SetRetryOpportunity(false);
        ContinueStory();
        break;
    case FirstMatchState::Shoot:
        LogAnalyticsStep(ANALYTICS_SHOT);
        SetRetryOpportunity(false);
        // The shot is given 0.3 s before the match pauses and the story moves on.
        // OnFirstMatchStoryClosed resumes the match.
        Steps(SEQUENCE_NAME).Wait(STORY_CONTINUE_DELAY).Then(&PauseMatch).Then(&ContinueStory).Start();
        break;
    default:
        break;
    }
}

void NUFMatchScene::DunkSuccess()
{
    if (InFirstMatch(FirstMatchState::Dunk))
        Steps(SEQUENCE_NAME).Wait(STORY_CONTINUE_DELAY).Then(&PauseMatch).Then(&ContinueStory).Start();
}

// Makes the quarter's next one-on-one a clutch, so that ClutchEventSetup can force the steal.
// Nothing happens if the player is not at the steal step when that quarter starts.
void NUFMatchScene::StartQuarter(int quarterNum)
{
    if (quarterNum == STEAL_QUARTER && InFirstMatch(FirstMatchState::Steal))
        if (CardGameManager* cardGame = m_cardGameManager.Get())
            cardGame->ForceNextOneOnOneToBeClutch();
}

// ---- The buzzer-shot side path ----

void NUFMatchScene::OnClutchReady()
{
    const CardGameManager* cardGame = m_cardGameManager.Get();
    // The event may come more than once, so the flag limits the story to one launch for each
    // script.
    if (m_buzzerShotStoryTriggered || !cardGame || !cardGame->GetBuzzerShotPending() || cardGame->GetHasHadBuzzerShot())
        return;
    // The id is formed before the slot is written, so it is always the slot-0 story.
    StoryManager::LaunchStoryScreen(StoryId(NUFPathIndex::PathBuzzerShot, BUZZER_SHOT_STORY_STEP));
    // The progress is written and saved straight after the launch, not when the story closes.
    // Without a live user state the story is still shown but no progress is recorded.
    if (UserState* user = PlayerStateServices::FindLiveUserState())
        user->SetNUFPathProgress(static_cast<std::int32_t>(NUFPathIndex::PathBuzzerShot), 1);
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    m_buzzerShotStoryTriggered = true;
}

// The close event carries no story name, so closes that come before the buzzer story was launched
// are ignored.
void NUFMatchScene::OnBuzzerStoryClosed()
{
    if (m_buzzerShotStoryTriggered)
        m_buzzerShotStoryClosed = true;
}

// If the shot starts while its story is still open, the story is moved on. Once it has closed
// nothing is pressed, since a story open by then would be a different one.
void NUFMatchScene::OnBuzzerShotStarted()
{
    if (m_buzzerShotStoryTriggered && !m_buzzerShotStoryClosed)
        ContinueStory();
}
