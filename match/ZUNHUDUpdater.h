#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "match/UIGameWindow.h"
#include "powerplay/handlers/OpportunityLinks.h"

class GamePauseData;
class UICardGameWindow;
class UICardGameWindowOverlayReplica;
class UICardGameWindowPause;
struct UICardGameLineUpNodes;
class UICardGameLineUpViews;

/// The match HUD: switches between the card-game window and the power-play window, writes the
/// score, quarter, clock, team names and rings into every place that shows them, shows the play
/// feedback (banners, point popups that follow their world point, countdown, letterbox), and
/// pauses and resumes the card game from its pause button. Which window is current is kept even
/// when the windows' objects are absent.
class ZUNHUDUpdater : public engine::Behaviour, public IOpportunityHUD
{
public:
    enum class CurrentMatchWindow
    {
        CardGameWindow = 0,
        GameWindow = 1,
    };

    static constexpr const char* ANIM_SHOW_FEEDBACK = "show_feedback";
    static constexpr const char* ANIM_BANNER_SUCCESS = "banner_success";
    static constexpr const char* ANIM_BANNER_FAIL = "banner_fail";
    static constexpr const char* ANIM_BANNER_FAIL_RETRY = "banner_fail_retry";
    static constexpr const char* ANIM_FRAMES_IN = "frames_in";
    static constexpr const char* ANIM_FRAMES_OUT = "frames_out";
    static constexpr const char* ANIM_COUNTDOWN = "hud_countdown";
    static constexpr const char* ANIM_POPUP_2PTS = "popup_2pts";
    static constexpr const char* ANIM_POPUP_3PTS = "popup_3pts";
    static constexpr const char* ANIM_POPUP_PASS = "popup_pass";
    static constexpr const char* ANIM_POPUP_DUNK_OK = "popup_dunk_ok";
    static constexpr const char* ANIM_POPUP_DUNK = "popup_dunk";

    /// Hooks the play set-up event and resets every shown value.
    void Initialise();
    /// Every frame: the point popup follows its world point while its animation plays.
    void UpdateManager();
    void SetCurrentWindow(CurrentMatchWindow matchWindow);
    bool IsCardGameWindowShown() const;
    bool IsGameWindowShown() const;

    /// The clock's fill, max(t, 0) / max, on both windows' two roundels.
    void UpdateMatchTime(float matchTime, float maxMatchTime);
    /// Shows the quarter clamped to 1..4.
    void SetQuarter(int quarter);
    void SetPlayerScore(int score);
    void SetOpponentScore(int score);
    void SetTeamNames(const std::string& playerName, const std::string& opponentName);
    /// Ring object i shows exactly when `ringLevel` is i; -1 shows none.
    static void SetRings(int ringLevel, const std::vector<engine::Ref<engine::SceneObject>>& rings);
    /// The opponent deck's team name; empty without one.
    std::string GetOpponentName() const;
    float GetShownClockFill() const { return m_clockFill; }
    int GetShownQuarter() const { return m_quarter; }

    // The play feedback.
    void ShowInstructionAnim(const std::string& text) override;
    /// Places the popup of `anim` at the world point (hidden while the point is behind the
    /// camera), then plays `anim` on the feedback node.
    void ShowFeedbackAnim(const std::string& anim, const engine::Vector3& objectInWorld, int nodeScoreValue) override;
    void ShowSuccessAnim(const std::string& text) override;
    void ShowFailureAnim(const std::string& key, bool enableRetry, const std::string& replace,
                         const std::string& replaceText) override;
    /// Plays the letterbox in or out on a change only.
    void ShowInputLetterbox(bool show) override;
    void ShowCountdownNumberAnim(int number) override;
    /// Stops the feedback node's animations and hides all its children.
    void HideAllFeedbackChildren();
    bool IsLetterboxShowing() const { return m_letterboxShowing; }

    /// False while the game is paused or a pause change is pending; otherwise pauses the card
    /// game and the UI animations, remembers the play speed and sets the pending pause.
    bool GAPauseGame();
    void GACardGamePauseOnClick();
    void GAResumeGame();
    float PrevSpeed() const { return m_prevSpeed; }

    UICardGameWindow* CardGameWindowUI() const { return m_cardGameWindowUI.Get(); }
    UICardGameWindowPause* CardGameWindowPauseUI() const { return m_cardGameWindowPauseUI.Get(); }
    UIGameWindow& GameWindowUI() { return m_gameWindowUI; }
    const UIGameWindow& GameWindowUI() const { return m_gameWindowUI; }
    GamePauseData& PauseData();

    engine::Ref<engine::SceneObject> m_gameWindowCanvas;
    UIGameWindow m_gameWindowUI;
    engine::Ref<engine::SceneObject> m_cardGameWindowCanvas;
    engine::Ref<UICardGameWindow> m_cardGameWindowUI;
    engine::Ref<UICardGameWindowOverlayReplica> m_cardGameWindowOverlayReplicaUI;
    engine::Ref<UICardGameWindowPause> m_cardGameWindowPauseUI;
    /// The court's camera for the point popups; the main camera while none is set.
    engine::Ref<engine::Camera> m_courtCamera;

protected:
    void OnDestroy() override;

private:
    UICardGameLineUpViews LineUpViews() const;
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty);
    /// Places `node` at the screen point of the world point, hiding it behind the camera.
    void PlaceAtWorldPoint(engine::SceneObject& node, const engine::Vector3& worldPoint);
    void ResetCardWidgets() const;

    engine::Ref<engine::SceneObject> m_nodeToMove;
    engine::Vector3 m_feedbackNodeWorldPosition{};
    std::string m_feedbackNodeCurrentAnim;
    bool m_letterboxShowing = false;
    CurrentMatchWindow m_currentWindow = CurrentMatchWindow::CardGameWindow;
    std::shared_ptr<GamePauseData> m_gamePauseData;
    float m_prevSpeed = -1.0f;
    float m_clockFill = 1.0f;
    int m_quarter = 1;
    engine::ListenerId m_setupListener = 0;
};
