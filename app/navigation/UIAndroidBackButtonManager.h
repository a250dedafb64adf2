#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class UITransitionManager;

/// Turns the device back key (Escape in the window) into navigation: on the hub screens it asks
/// whether to quit and Yes saves and quits, "SelectTour" goes to "PlayMenu", "MatchPrototype" and
/// the early new-user flow (except "Title") ignore it, and elsewhere it goes back while the UI
/// input is on.
class UIAndroidBackButtonManager : public engine::Behaviour
{
public:
    static constexpr const char* QUIT_TITLE = "QUIT_GAME_TITLE";
    static constexpr const char* QUIT_MESSAGE = "QUIT_GAME_MESSAGE";
    static constexpr const char* QUIT_YES = "QUIT_GAME_YES";
    static constexpr const char* QUIT_NO = "QUIT_GAME_NO";

    void OnBackButtonPressed();
    /// Asks "Quit the game?" in the generic popup: Yes runs PromptToExitTheGame, No (or closing the
    /// popup) stays. Without the popup's dialog it quits at once. A key pressed while that popup
    /// is up asks nothing more.
    void AskToExitTheGame();
    /// Saves the player's state, then quits at once.
    void PromptToExitTheGame();
    engine::Routine BackToScene(std::string scene);
    void HandleBackButtonDuringMatch() {}

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<UITransitionManager> m_transitionManager;
    engine::ListenerId m_keyPressed = 0;
};
