#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class UITransitionManager;

/// Turns the device back key into navigation: the hub screens save and quit, "SelectTour" goes to
/// "PlayMenu", "MatchPrototype" and the early new-user flow (except "Title") ignore it, and
/// elsewhere it goes back while the UI input is on.
class UIAndroidBackButtonManager : public engine::Behaviour
{
public:
    void OnBackButtonPressed();
    /// Saves the player's state, then quits at once: there is no confirmation.
    void PromptToExitTheGame();
    engine::Routine BackToScene(std::string scene);
    void HandleBackButtonDuringMatch() {}

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<UITransitionManager> m_transitionManager;
};
