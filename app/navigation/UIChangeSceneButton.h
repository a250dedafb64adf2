#pragma once

#include <string>

#include "app/navigation/UIChangeSceneAnimated.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine::ui {
class Button;
}

/// Opens TargetScene as a screen or a popup, or goes back, through the navigation manager. With
/// a window component the move waits for the window's outro. Without one, the VIP store stays shut
/// during the early new-user flow, and such a button shows itself not interactable then.
class UIChangeSceneButton : public engine::Behaviour
{
public:
    std::string TargetScene;
    bool UnloadResources = false;
    bool HUDTabButton = false;
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;
    std::string m_outroOptionalAnim;

    void ButtonPressed();
    void DoBack();
    void BackPressed();
    void PlayButtonSound();
    void SetButtonsInteractable(bool interactable);
    /// Pressed now, the button would open nothing: its target is kept shut at this point of the
    /// new-user flow.
    bool TargetLocked() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DoButtonPressedLogic();

    engine::Ref<engine::ui::Button> m_button;
};
