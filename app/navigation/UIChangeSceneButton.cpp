/*
 * Carries a press to navigation by one of two routes. With a window, the button copies its target
 * and flags into it and the window navigates after its outro; without one, the button calls
 * NavigateByName itself. Both routes start one frame after the press. Going back borrows the
 * window's outro too, with the window's own scene change cancelled and BackPressed listening for
 * the end.
 */
#include "app/navigation/UIChangeSceneButton.h"

#include "app/audio/AudioManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "storage/playerstate/UserState.h"

void UIChangeSceneButton::Awake()
{
    m_button = engine::Ref<engine::ui::Button>(GetSceneObject()->GetComponent<engine::ui::Button>());
}

void UIChangeSceneButton::Start()
{
    // A button that would do nothing must not look as if it would.
    if (engine::ui::Button* button = m_button.Get(); button && TargetLocked())
        button->SetInteractable(false);
}

// With a window the answer is false whatever the target. Otherwise only "StorePopupVip" can be
// locked: at progress 5 it is, at 6 it is not, and a missing user or save counts as locked.
bool UIChangeSceneButton::TargetLocked() const
{
    if (m_windowTransitions || TargetScene != "StorePopupVip")
        return false;
    const UserState* user = FindSingleton<UserState>();
    return !user || !user->GetUserStateSave() || user->GetNUFPathProgress(0) <= 5;
}

void UIChangeSceneButton::ButtonPressed()
{
    // The window switches the input off only when the coroutine reaches it in the next frame, so
    // the button and the HUD go off here to cover the gap.
    if (m_button && m_windowTransitions) {
        m_button.Get()->SetInteractable(false);
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
            hud->Interactable(false);
    }
    StartCoroutine(DoButtonPressedLogic());
    PlayButtonSound();
}

engine::Routine UIChangeSceneButton::DoButtonPressedLogic()
{
    co_yield engine::NextFrame;
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get()) {
        // Overwrites whatever the window was set up with. An empty m_outroOptionalAnim makes the
        // window fall back to its OutroAnimationName.
        window->TargetScene = TargetScene;
        window->UnloadResources = UnloadResources;
        window->HUDTabButton = HUDTabButton;
        window->OutroOptionalAnim = m_outroOptionalAnim;
        window->ButtonPressed();
        co_return;
    }
    // The VIP store stays shut during the early new-user flow.
    if (TargetLocked())
        co_return;
    NavigateByName(TargetScene, UnloadResources, HUDTabButton);
}

void UIChangeSceneButton::PlayButtonSound()
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->UIButtonClick();
}

void UIChangeSceneButton::DoBack()
{
    UIChangeSceneAnimated* window = m_windowTransitions.Get();
    if (!m_button || !window) {
        if (UITransitionManager* manager = FindSingleton<UITransitionManager>())
            manager->BackPressed();
        return;
    }
    // The listener and the flag must be in place before ButtonPressed, because without a sequence
    // manager the outro finishes inside that call.
    window->OnWindowOutroAnimFinished.AddListener(this, &UIChangeSceneButton::BackPressed);
    window->CancelSceneChange = true;
    window->ButtonPressed();
}

void UIChangeSceneButton::BackPressed()
{
    UITransitionManager* manager = FindSingleton<UITransitionManager>();
    if (!manager)
        return;
    if (manager->PopupStackContains("TournamentEndPopup"))
        manager->ResetToPlayMenu();
    else
        manager->BackPressed();
}

void UIChangeSceneButton::SetButtonsInteractable(bool interactable)
{
    SetUIInteractable(interactable);
}

void UIChangeSceneButton::OnDestroy()
{
    // The window may outlive this button, and its event must not call a destroyed listener.
    if (UIChangeSceneAnimated* window = m_windowTransitions.Get())
        window->OnWindowOutroAnimFinished.RemoveListener(this, &UIChangeSceneButton::BackPressed);
}
