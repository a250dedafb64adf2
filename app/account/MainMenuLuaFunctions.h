#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class FacebookManager;

namespace engine {
class SceneObject;
}

/// The main menu's account controls: the restore-profile button (shown or hidden every frame),
/// the like-page button, and the cloud-save notice after an upgrade or restore finished while the
/// menu is open (shown once). Main thread only.
class MainMenuLuaFunctions : public engine::Behaviour
{
public:
    void CheckRestoreButton();
    /// Opens "RestoreProfilePopup" unless the player is banned; without `force`, also not for a
    /// social player or while no social upsell is due.
    void FBLaunchRestoreProfilePopup(bool force);
    /// Opens the game's page on the social network (a setting; nothing when it is empty).
    void FBLikePressed();
    /// Shows "noCloudSaveDetectedPopup" and stops listening.
    void ShowNoProfile();

    // Set up with the screen.
    engine::Ref<engine::SceneObject> m_restoreButton;
    engine::Ref<engine::SceneObject> m_likeButton;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::Ref<FacebookManager> m_facebookManager;
    bool m_subscribed = false;
};
