#pragma once

namespace engine {
class SceneObject;
}

/// The account popups' scenes ("RestoreProfilePopup", "PopupOrvaneSignIn", "GenericErrorPopup",
/// the cloud save's "ProfileConflictPopup"),
/// placeholder layouts until the menus are drawn, the main menu's account controls and the
/// persistent account managers.
class AccountScenes
{
public:
    /// Registers the popups, and a placeholder "noCloudSaveDetectedPopup" while none is registered.
    static void Register();
    /// Adds the account managers to the persistent managers' object.
    static void AddManagers(engine::SceneObject& managers);
    /// Adds the account controls to the main menu's root object.
    static void AddMainMenuControls(engine::SceneObject& menu);
};
