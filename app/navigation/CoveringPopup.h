#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}
class UITransitionManager;

/// A screen that opens a popup over itself and hides while it shows: the screen's root (and, when
/// asked, the HUD) goes inactive when the popup's scene loads and comes back when it closes, then
/// the screen's own hooks run. Held by the screen's behaviour; `Release` in its OnDestroy.
class CoveringPopup
{
public:
    struct Hooks
    {
        bool m_hideHud = false;
        /// After the screen is hidden; only while the screen's root still exists.
        std::function<void()> m_onShown;
        /// After the screen is shown again and the listeners are gone.
        std::function<void()> m_onClosed;
    };

    CoveringPopup() = default;
    CoveringPopup(const CoveringPopup&) = delete;
    CoveringPopup& operator=(const CoveringPopup&) = delete;
    ~CoveringPopup() { Release(); }

    /// Listens for `popup` over `screenRoot`, replacing an earlier watch; false without navigation.
    bool Watch(engine::SceneObject& screenRoot, std::string popup, Hooks hooks);
    void Release();

private:
    void OnSceneChanged(const std::string& sceneName);
    void OnPopupClosed(const std::string& sceneName);
    void ShowScreen(bool shown);

    engine::Ref<engine::SceneObject> m_root;
    engine::Ref<UITransitionManager> m_hookedOn;
    std::string m_popup;
    Hooks m_hooks;
    engine::ListenerId m_shownListener = 0;
    engine::ListenerId m_closedListener = 0;
};
