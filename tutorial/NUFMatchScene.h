#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "match/MatchScene.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "gamedata/plays/OpportunityDefines.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFInteractablesInfo.h"

class CardGameManager;
class NUFFinger;
class UIAnimSequence;
class UICardGameWindowOverlayReplica;
class UICardGameWindowPause;
namespace engine {
class Camera;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The new-user flow's script of the match scene; every match scene holds one. In the first
/// match it forces the win, a rival clash and two clutch events of fixed plays, each play held
/// under its story with the finger showing the swipe; in the second it teaches the pause window;
/// in any match while the buzzer-shot side path is open it explains the first buzzer shot. It also
/// answers the play handlers' overrides of the first match's dunk, steal and intercept. Outside
/// those steps it subscribes nothing and changes nothing. Main thread only.
class NUFMatchScene : public NUFController<NUFMatchScene>,
                      public IMatchTutorial,
                      public IOpportunityTutorial,
                      public IAthleteTutorialOverrides
{
public:
    using FirstMatchState = NUFSinglePlayerPathContext::SPPFirstMatchState;
    using SpFlowState = NUFSinglePlayerPathContext::SPPSpFlowState;

    /// The tutorial gives the intercept swipe back to the player (the intercept restarts its window).
    static inline engine::Event<>& InterceptInputReEnabled = OpportunityTutorialEvents::InterceptInputReEnabled;

    static constexpr const char* STORY_NUF_SEQUENCE = "StoryNuf";
    static constexpr const char* SEQUENCE_NAME = "NUFMatchScene";
    static constexpr int BUZZER_SHOT_STORY_STEP = 0;
    static constexpr float FINGER_PADDING = 100.0f;
    static constexpr int STEAL_QUARTER = 3;
    static constexpr float STEAL_ATHLETE_SPEED = 3.0f;

    /// Takes the scene's parts (cards, windows, buttons, the card-game manager) from the builder;
    /// call before the scene wakes.
    void SetUpWithScene(const MatchSceneParts& parts) override;

    /// Fills the slot and subscribes the jobs that the saved progress asks for.
    void Initialise() override;
    int InitialiseCount() const { return m_initialiseCount; }

    // The play handlers' overrides: each changes the value only in its sub-step of the first match.
    void GetDunkAnimIndexOverride(int& animIndex) const override;
    void GetStealAnimSwapHandsOverride(bool& swapHands) const override;
    void GetStealAnimIndexOverride(int& animIndex) const override;
    void GetStealAthleteSpeedOverride(float& athleteSpeed) const override;
    void GetInterceptInputWindowLengthOverride(float& inputWindowLength) const override;

    // Handlers, public for the scene's events and for tools.
    void OnCardGameIntroFinished();
    void OnOneOnOnePreStart();
    void OnOneOnOneStart();
    void OnOneOnOneBeforeScoringStart();
    void OnOneOnOneScoringStarted();
    void ClutchEventSetup();
    void NextOpportunitySelected();
    void OpportunityInputWindowStarted(const std::string& currentOpportunityType);
    void OpportunitySuccess(const std::string& opportunityType, OpportunityDefines::EOpportunitySuccessQuality successQuality,
                            bool goalScored);
    void DunkSuccess();
    void SwipeStarted();
    void SwipeEnded();
    void StartQuarter(int quarterNum);
    void OnPauseButtonClicked();
    void OnPauseMenuLaunched();
    void ShowPauseMenuNUF();
    void OnPauseCaptainCardClicked();
    void OnResumeButtonClicked();
    void OnClutchReady();
    void OnBuzzerStoryClosed();
    void OnBuzzerShotStarted();

    void DoBallPlayerHand();
    void MoveCardsToOverlayCanvas();
    void MoveCardToOriginalCanvas();
    void MovePauseButtonToOverlayCanvas();
    void MovePauseButtonToOriginalCanvas();

    // Readers.
    NUFFinger* Finger() const { return m_finger.Get(); }
    bool FirstMatchStepInitialized() const { return m_firstMatchStepInitialized; }
    bool SpFlowStepInitialized() const { return m_spFlowStepInitialized; }
    bool BuzzerShotStepInitialized() const { return m_buzzerShotStepInitialized; }
    bool BuzzerShotStoryTriggered() const { return m_buzzerShotStoryTriggered; }
    bool BuzzerShotStoryClosed() const { return m_buzzerShotStoryClosed; }

    // Set up with the scene.
    /// The court's camera, through which the first match's finger projects the court.
    engine::Ref<engine::Camera> m_fingerCamera;
    engine::Ref<UICardGameWindowOverlayReplica> m_cardGameCanvasOverlay;
    engine::Ref<engine::SceneObject> m_powerPlayCanvas;
    engine::Ref<engine::Transform> m_playerCardsContainer;
    engine::Ref<engine::Transform> m_playerCardNamesContainer;
    NUFInteractablesInfo m_spFlowAllButCaptainInteractables;
    engine::Ref<engine::ui::Button> m_pauseButton;
    engine::Ref<UICardGameWindowPause> m_pauseWindow;
    engine::Ref<engine::ui::Button> m_resumeButton;
    engine::Ref<engine::ui::RectTransform> m_resumeButtonRect;
    engine::Ref<engine::SceneObject> m_pauseMenuPlayerCaptainCard;
    engine::Ref<engine::ui::Button> m_pauseMenuPlayerCaptainCardButton;
    engine::Ref<CardGameManager> m_cardGameManager;
    engine::Ref<UICardGameWindowPause> m_cardGameWindowsPause;

protected:
    void OnStoryWindowClosed() override;
    void OnStoryPanelAnimsFinished() override;
    void OnStoryContinueOnClick() override;
    void RemoveListeners() override;

private:
    static bool InFirstMatch(FirstMatchState state);
    static bool InSpFlow(SpFlowState state);
    static void AdvanceStepState() { NUFStepState(NUFStepState() + 1); }
    static void PauseMatch();
    static void ResumeMatch();
    static void SetInput(bool enabled);
    static bool StoryOnScreen();
    static void ContinueStory();
    static void BumpSpeechBubble();
    static void SetRetryOpportunity(bool retry);
    static std::shared_ptr<UIAnimSequence> CreateSequence(const std::string& name);
    void HoldCardGame(bool hold) const;
    void SetPauseButtonInteractable(bool interactable) const;
    /// The court camera projects the ball and athletes; the pause lesson's finger stays on
    /// screen-space canvases and converts without one.
    void CreateFinger(engine::Transform* parent, engine::Camera* camera);
    void DestroyFinger();
    void StartFingerBallToHoop() const;
    void StartFingerBallToAthlete() const;
    /// Tells the story popup where the play's ball and its target (the leftmost team-mate, or the
    /// hoop) are on the screen, so its speaker stands clear of them.
    void KeepPlayInSight(bool toTeamMate) const;
    void InputBackOn() const;

    void SubscribeFirstMatch();
    void SubscribeSpFlow();
    void SubscribeBuzzerShot();
    void OnFirstMatchStoryClosed();
    void OnSpFlowPanelAnimsFinished();

    engine::Ref<NUFFinger> m_finger;
    engine::Ref<engine::Transform> m_initialPlayerCardsContainerParent;
    engine::Ref<engine::Transform> m_initialPlayerCardNamesContainerParent;
    engine::Ref<engine::Transform> m_initialPauseButtonParent;
    bool m_shouldCorrectClashIntroToSuccessTransition = false;
    bool m_buzzerShotStoryTriggered = false;
    bool m_buzzerShotStoryClosed = false;
    bool m_firstMatchStepInitialized = false;
    bool m_spFlowStepInitialized = false;
    bool m_buzzerShotStepInitialized = false;
    int m_initialiseCount = 0;
};
