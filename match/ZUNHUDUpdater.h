#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "match/UIGameWindow.h"

class UICardGameWindow;
class UICardGameWindowPause;
struct UICardGameLineUpNodes;

/// The match HUD: switches between the card-game window and the power-play window, shows the
/// quarter and its clock, and pauses and resumes the card game from its pause button. Which
/// window is current is kept even when the windows' objects are absent.
class ZUNHUDUpdater : public engine::Behaviour
{
public:
    enum class CurrentMatchWindow
    {
        CardGameWindow = 0,
        GameWindow = 1,
    };

    void Initialise();
    void UpdateManager() {}
    void SetCurrentWindow(CurrentMatchWindow matchWindow);
    bool IsCardGameWindowShown() const;
    bool IsGameWindowShown() const;
    void UpdateMatchTime(float matchTime, float maxMatchTime);
    void SetQuarter(int quarter);
    float GetShownClockFill() const { return m_clockFill; }
    int GetShownQuarter() const { return m_quarter; }

    /// False while the game is paused or a pause change is pending; otherwise pauses the card
    /// game and the UI animations and sets the pending pause.
    bool GAPauseGame();
    void GACardGamePauseOnClick();
    void GAResumeGame();

    UICardGameWindow* CardGameWindowUI() const { return m_cardGameWindowUI.Get(); }
    UICardGameWindowPause* CardGameWindowPauseUI() const { return m_cardGameWindowPauseUI.Get(); }
    UIGameWindow& GameWindowUI() { return m_gameWindowUI; }
    const UIGameWindow& GameWindowUI() const { return m_gameWindowUI; }

    engine::Ref<engine::SceneObject> m_gameWindowCanvas;
    UIGameWindow m_gameWindowUI;
    engine::Ref<engine::SceneObject> m_cardGameWindowCanvas;
    engine::Ref<UICardGameWindow> m_cardGameWindowUI;
    engine::Ref<UICardGameWindowPause> m_cardGameWindowPauseUI;

private:
    std::vector<const UICardGameLineUpNodes*> LineUpViews() const;

    CurrentMatchWindow m_currentWindow = CurrentMatchWindow::CardGameWindow;
    float m_prevSpeed = 0.0f;
    float m_clockFill = 1.0f;
    int m_quarter = 1;
};
