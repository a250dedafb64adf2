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
/// a window component the move waits for the window's outro.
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

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DoButtonPressedLogic();

    engine::Ref<engine::ui::Button> m_button;
};
