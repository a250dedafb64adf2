/*
 * Takes a window from intro to navigation, switching the UI input off before each clip and on
 * again in the clip's callback. Start leads to IntroFinished, and ButtonPressed leads through the
 * outro to DoButtonPressedLogic, which tells the listeners and then navigates. The callbacks hold
 * a Ref, so they do nothing for a window destroyed while its clip was playing. The free functions
 * at the top are shared with the plain scene buttons.
 */
#include "app/navigation/UIChangeSceneAnimated.h"

#include <algorithm>
#include <cctype>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/InputDisabler.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

// Works on its own copy, which it lower-cases: "StorePopupVip" becomes "storepopupvip" and
// matches, "PlayMenu" does not. The unsigned char parameter matters, since tolower is undefined
// for negative char values.
bool IsPopupName(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("popup") != std::string::npos;
}

}  // namespace

// Without a sequence manager `then` runs before this function returns, so callers must finish
// their own preparation first. With a null component the sequence holds the callback alone.
void PlayClipThen(UIAnimationComp* comp, const std::string& clip, std::function<void()> then)
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        then();
        return;
    }
    auto sequence = sequences->CreateSequence(false, "");
    if (comp)
        sequence->AddAnimationEvent(comp, clip, false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(std::move(then));
    sequence->StartSequence();
}

void SetUIInteractable(bool interactable)
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(interactable);
    if (engine::ui::EventSystem* events = UIChangeSceneAnimated::CurrentEventSystem())
        events->SetEnabled(interactable);
}

// The two flags count only for a screen; the popup branch drops them.
void NavigateByName(const std::string& target, bool unloadResources, bool hudTabButton)
{
    UITransitionManager* manager = FindSingleton<UITransitionManager>();
    if (!manager)
        return;
    if (IsPopupName(target))
        manager->ShowPopup(target);
    else
        manager->ChangeToScreen(target, unloadResources, hudTabButton);
}

engine::ui::EventSystem* UIChangeSceneAnimated::CurrentEventSystem()
{
    return InputDisabler::CurrentEventSystem();
}

void UIChangeSceneAnimated::Start()
{
    m_windowAnimations = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>());
    if (m_windowAnimations) {
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
            hud->SceneOutroAnimName = OutroAnimationName;
            hud->TransitionAnimComp = m_windowAnimations;
        }
    }
    if (engine::ui::Button* button = OutroButton.Get())
        button->OnClick().AddListener(this, &UIChangeSceneAnimated::ButtonPressed);
    // Must come before PlayClipThen: when no sequence manager exists, IntroFinished runs inside
    // that call and switches the input on, and switching it off afterwards would leave it off.
    SetButtonsInteractable(false);
    engine::Ref<UIChangeSceneAnimated> self(this);
    PlayClipThen(m_windowAnimations.Get(), IntroAnimationName, [self] {
        if (UIChangeSceneAnimated* window = self.Get())
            window->IntroFinished();
    });
}

void UIChangeSceneAnimated::IntroFinished()
{
    SetButtonsInteractable(true);
    OnWindowIntroAnimFinished.Invoke();
}

void UIChangeSceneAnimated::ButtonPressed()
{
    if (UIAnimationComp* animations = m_windowAnimations.Get())
        animations->StopAllAnimations();
    // Switched off apart from the UI input and not switched on again when the outro ends, so
    // another click on it starts no second outro.
    if (engine::ui::Button* button = OutroButton.Get())
        button->SetInteractable(false);
    SetButtonsInteractable(false);
    engine::Ref<UIChangeSceneAnimated> self(this);
    PlayClipThen(m_windowAnimations.Get(), OutroOptionalAnim.empty() ? OutroAnimationName : OutroOptionalAnim, [self] {
        if (UIChangeSceneAnimated* window = self.Get())
            window->DoButtonPressedLogic();
    });
}

void UIChangeSceneAnimated::DoButtonPressedLogic()
{
    // Done first so that the input also returns when the change is cancelled or no target is set,
    // as both cases leave early below.
    SetButtonsInteractable(true);
    OnWindowOutroAnimFinished.Invoke();
    if (CancelSceneChange || TargetScene.empty())
        return;
    NavigateByName(TargetScene, UnloadResources, HUDTabButton);
}

void UIChangeSceneAnimated::SetButtonsInteractable(bool interactable)
{
    SetUIInteractable(interactable);
}

void UIChangeSceneAnimated::OnDestroy()
{
    if (engine::ui::Button* button = OutroButton.Get())
        button->OnClick().RemoveListener(this, &UIChangeSceneAnimated::ButtonPressed);
}
