#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/singletons/BaseSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "powerplay/MatchLinks.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "gamedata/plays/OpportunityDefines.h"
#include "powerplay/plays/SwipeInputLinks.h"

class CardGameManager;
class MatchManager;
class OpportunityLayout;
class OpportunityPopulator;
class UIAnimCleaner;
class ZUNHUDUpdater;

/// The root controller of the match scene: it wires the match's parts when it is created, drives
/// them every frame, and owns the game state, the pause state, the play speed, the active play
/// handler, the retry offer after a failed play and the court geometry. One per match scene,
/// reached through `GameFlowNode::Instance()`.
///
/// Pause requests only change the pending pause bits; they are applied, and `PauseStateChanged`
/// raised, once at the end of each frame's dispatch. The scene's other parts are set in the scene
/// (the match's own components) or found through the registry (the power-play links); whatever
/// is missing is skipped.
class GameFlowNode : public Tarnby::Core::SceneSingleton<GameFlowNode>,
                     public IOpportunityMatchScene,
                     public ICourtMatchController,
                     public ICourtGeometry,
                     public ISwipeInputMatchScene
{
public:
    /// Set up after the scene's other components, which the builder creates first.
    static constexpr int EXECUTION_ORDER = 0;
    static constexpr float PLAY_SPEED_NORMAL = 1.0f;
    static constexpr float RETRY_COUNTDOWN_LENGTH = 2.0f;
    static constexpr int NUM_OPPORTUNITY_HANDLERS = 10;
    static constexpr const char* PAUSE_GAME_POPUP = "PauseGamePopup";

    enum class EGameState
    {
        GameStateNotSet = -1,
        GameStateMatch = 0,
        GameStateEditor = 1,
        GameStateEditorTest = 2,
        GameStateCardGame = 3,
        NumGameStates = 4,
    };

    enum class PauseState : int
    {
        PauseGame = 1,
        PauseMissingController = 2,
        PauseDebug = 8,
        StartEndGame = 32,
        NoPause = 33,
    };

    /// opportunityType, layoutName, layoutMirrored, layoutDifficulty.
    using OnOpportunitySetupEventHandler = ISwipeInputMatchScene::OpportunitySetupEvent;
    static inline OnOpportunitySetupEventHandler OpportunitySetup;
    static inline engine::Event<> PauseStateChanged;

    // Game flow.
    void StartGame();
    void StartClutchEvent(bool buzzerShot);
    void ClutchEventFinished(bool succeeded);
    void StartNextOpportunity(bool activateOpportunityHandler);
    /// The handler of the play's base type; null for a base type outside the table.
    IMatchPlayHandler* GetOpportunityHandler(const std::string& opportunityId) const;
    void ActivateOpportunityHandler(const std::string& opportunityType);
    /// Stages the match flow manager's layout of that name; a name the play has no layout of is
    /// logged and stages nothing.
    void LoadOpportunity(const std::string& opportunityType, const std::string& fileName, bool layoutMirrored,
                         bool correctOffset);
    /// Hands the layout to the scene's populator with the ball's start position and the next
    /// ball holder; without a populator nothing is staged.
    void PopulateLayout(const OpportunityLayout& layout, const std::string& opportunityType, bool layoutMirrored,
                        bool correctOffset);
    void PostLayoutSetup(bool generateEvents);
    std::string GetCurrentOpportunityType() const override;
    bool IsCurrentOpportunityOffensive() const override;
    std::string GetCurrentOpportunityLayoutFilename() const;
    bool GetCurrentOpportunityMirrored() const;
    std::string GetPreviousOpportunityType() const;
    IMatchPlayHandler* GetActiveOpportunityHandler() const { return m_activeOpportunityHandler.Get(); }
    EGameState GetGameState() const { return m_gameState; }

    // Pause and speed.
    void PauseGame(bool pause, PauseState state);
    bool IsGamePaused() const override { return m_currentPauseState != 0; }
    bool IsGamePauseChangePending() const { return m_nextPauseState != m_currentPauseState; }
    int GetCurrentPauseState() const { return m_currentPauseState; }
    float PlaySpeed() const { return m_playSpeed; }
    float GetPlaySpeed() const override { return m_playSpeed; }
    void SetPlaySpeed(float speed) override { m_playSpeed = speed; }
    /// Back to the normal speed, unless the speed is exactly 0.
    void ResetPlaySpeed() override;
    /// Pauses the match from outside (back key, focus loss), unless the match can no longer pause.
    void DeactivateGame();
    void GAResumeGame();
    void SetIsOutOfFocus(bool isOutFocus);

    // Retry.
    void RetryOnClick();
    bool IsRetryCountdownActive() const;
    float GetRetryTimer() const { return m_retryTimer; }
    int RetryCost() const { return m_retryCost; }
    int GetRetryCost() const override { return m_retryCost; }
    void RetryCost(int cost) { m_retryCost = cost; }
    bool RetryOpportunity() const { return m_retryOpportunity; }
    void RetryOpportunity(bool retry) { m_retryOpportunity = retry; }
    bool HasFreeRetry() const { return m_hasFreeRetry; }
    /// The listener of the play failure event: offers a retry when one is left and affordable.
    void OnOpportunityFailure(const std::string& opportunityType, int opportunityParam);
    void StartRetryCountdown() { m_retryTimer = RETRY_COUNTDOWN_LENGTH; }

    // Banner.
    void ShowBanner(bool enable);

    // Court geometry.
    engine::Vector3 GetSwishTargetVector() const override;
    engine::Vector3 GetBankShotTargetVector() const override;
    engine::Vector3 GetThrowDirection() const;
    engine::Matrix4x4 GetThrowDirectionRotationMatrix() const override;
    /// Against the attacked rim at `rim` (the court world's when present).
    OpportunityDefines::ECourtZone GetCourtZone(const engine::Vector3& position) const override;
    static bool IsInOffensivePaint(const engine::Vector3& pos, bool isPlayer);
    int GetGoalValue(const engine::Vector3& shotPos, bool isPlayer) const override;
    static int GetGoalValue(const engine::Vector3& shotPos, bool isPlayer, const engine::Vector3& rim);

    // Readers.
    IMatchCourtWorld* World() const { return m_world.Get(); }
    IMatchSwipeInput* InputManager() const { return m_inputManager.Get(); }
    ZUNHUDUpdater* HUDUpdater() const { return m_hudUpdater.Get(); }
    UIAnimCleaner* UiAnimCleaner() const { return m_uiAnimCleaner.Get(); }
    MatchManager* Match() const { return m_matchManager.Get(); }
    CardGameManager* CardGame() const { return m_cardGameManager.Get(); }

    // The power plays' view of the controller; each member is null while it is absent.
    IOpportunityHUD* GetHUD() override;
    IOpportunityInput* GetInputManager() override;
    IOpportunityMatchFlow* GetMatchManager() override;
    IOpportunityCardGame* GetCardGameManager() override;
    void AddPauseStateChangedListener(std::function<void()> listener, const void* owner) override;
    void RemovePauseStateChangedListener(const void* owner) override;
    void AddOpportunitySetupListener(std::function<void(const std::string&, const std::string&, bool, int)> listener,
                                     const void* owner) override;
    void RemoveOpportunitySetupListener(const void* owner) override;
    OpportunitySetupEvent& GetOpportunitySetupEvent() override { return OpportunitySetup; }

    // Scene settings: the match's own components, set by the scene builder.
    engine::Ref<ZUNHUDUpdater> m_hudUpdater;
    engine::Ref<MatchManager> m_matchManager;
    engine::Ref<CardGameManager> m_cardGameManager;
    engine::Ref<UIAnimCleaner> m_uiAnimCleaner;
    bool m_blendInCurrentOpportunity = true;
    // The layout staging of the power plays; found in the scene when unset.
    engine::Ref<OpportunityPopulator> m_opportunityPopulator;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

private:
    /// The card-game manager's cards as the play handlers read them.
    class CardGameLink final : public IOpportunityCardGame
    {
    public:
        explicit CardGameLink(const GameFlowNode& flow) : m_flow(flow) {}
        std::vector<const CardInstance*> GetCardInstances(bool player) const override;

    private:
        const GameFlowNode& m_flow;
    };

    void UpdateRetryCountdown(float deltaTime);
    void ApplyPauseState();
    bool IsGameWindowShown() const;
    bool IsCardGameWindowShown() const;
    bool IsCardGamePauseWindowActive() const;
    void CountMatchInStatistics();
    static std::string OpenPopupName();

    engine::Ref<IMatchCourtWorld> m_world;
    engine::Ref<IMatchSwipeInput> m_inputManager;
    engine::Ref<IMatchPlayHandler> m_activeOpportunityHandler;
    std::array<engine::Ref<IMatchPlayHandler>, NUM_OPPORTUNITY_HANDLERS> m_opportunityHandlers;
    EGameState m_gameState = EGameState::GameStateNotSet;
    int m_currentPauseState = 0;
    int m_nextPauseState = 0;
    float m_playSpeed = PLAY_SPEED_NORMAL;
    float m_normalPlaySpeed = PLAY_SPEED_NORMAL;
    bool m_retryOpportunity = false;
    int m_retryCost = 1;
    bool m_hasFreeRetry = false;
    float m_retryTimer = -1.0f;
    engine::Vector3 m_opportunityStartBallPosition{};
    bool m_hasBanner = false;
    engine::ListenerId m_failureListener = 0;
    CardGameLink m_cardGameLink{*this};
};
