/*
 * Hides a screen while a named popup covers it, driven by two navigation events. Watch subscribes
 * to both, the scene change hides the screen, and the popup's closing shows it again, ends the
 * watch and runs the closing hook. A watch therefore ends with the first close of its popup.
 */
#include "app/navigation/CoveringPopup.h"

#include <utility>

#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"

bool CoveringPopup::Watch(engine::SceneObject& screenRoot, std::string popup, Hooks hooks)
{
    m_root = engine::Ref<engine::SceneObject>(&screenRoot);
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions)
        return false;
    // The old listeners must go before their ids are overwritten; otherwise they could no longer
    // be removed and would also fire for the new popup.
    Release();
    m_popup = std::move(popup);
    m_hooks = std::move(hooks);
    m_hookedOn = engine::Ref<UITransitionManager>(transitions);
    m_shownListener = transitions->SceneChanged.Add([this](const std::string& name) { OnSceneChanged(name); }, this);
    m_closedListener = transitions->PopupClosed.Add([this](const std::string& name) { OnPopupClosed(name); }, this);
    return true;
}

void CoveringPopup::Release()
{
    if (UITransitionManager* transitions = m_hookedOn.Get()) {
        transitions->SceneChanged.Remove(m_shownListener);
        transitions->PopupClosed.Remove(m_closedListener);
    }
    // An empty reference makes a repeated Release do nothing, as when the destructor follows an
    // explicit call.
    m_hookedOn.Reset();
}

void CoveringPopup::ShowScreen(bool shown)
{
    m_root->SetActive(shown);
    if (m_hooks.m_hideHud)
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
            hud->GetSceneObject()->SetActive(shown);
}

void CoveringPopup::OnSceneChanged(const std::string& sceneName)
{
    if (sceneName != m_popup || !m_root)
        return;
    ShowScreen(false);
    if (m_hooks.m_onShown)
        m_hooks.m_onShown();
}

void CoveringPopup::OnPopupClosed(const std::string& sceneName)
{
    if (sceneName != m_popup)
        return;
    if (m_root)
        ShowScreen(true);
    // The hooks may watch again, so they run on a copy after the listeners are gone.
    const std::function<void()> onClosed = m_hooks.m_onClosed;
    Release();
    if (onClosed)
        onClosed();
}
