#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/BindableEvent.h"

class UIAnimationComp;
namespace engine::ui {
class Button;
class EventSystem;
}

/// A screen's window: plays its intro when the screen starts and its outro before it leaves,
/// with the UI input off while either plays, then navigates to TargetScene (a name containing
/// "popup" in any case opens as a popup). Listeners of OnWindowOutroAnimFinished run before the
/// target and CancelSceneChange are read, so they may change either.
class UIChangeSceneAnimated : public engine::Behaviour
{
public:
    bool CancelSceneChange = false;
    std::string IntroAnimationName;
    std::string OutroAnimationName;
    std::string TargetScene;
    bool UnloadResources = false;
    bool HUDTabButton = false;
    engine::Ref<engine::ui::Button> OutroButton;
    std::string OutroOptionalAnim;
    engine::ui::BindableEvent<> OnWindowIntroAnimFinished;
    engine::ui::BindableEvent<> OnWindowOutroAnimFinished;

    void ButtonPressed();
    void DoButtonPressedLogic();
    void SetButtonsInteractable(bool interactable);
    static engine::ui::EventSystem* CurrentEventSystem();
    UIAnimationComp* WindowAnimations() const { return m_windowAnimations.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void IntroFinished();

    engine::Ref<UIAnimationComp> m_windowAnimations;
};

/// Goes to the screen or popup by name: "popup" in any case opens a popup.
void NavigateByName(const std::string& target, bool unloadResources, bool hudTabButton);
/// The HUD trays and the UI input dispatcher on or off together.
void SetUIInteractable(bool interactable);
/// Plays the clip on the component to its end, then calls `then`; at once when no sequence
/// manager runs.
void PlayClipThen(UIAnimationComp* comp, const std::string& clip, std::function<void()> then);
