#pragma once

#include <functional>
#include <string_view>

#include "engine/LiveCounter.h"

// What the cloud save asks of managers above the storage layer. Each is implemented by a component
// of its owner and found through the singleton registry by interface; while none is live, the step
// that needs it is skipped.

/// The transition manager's popups and screens (UITransitionManager of the app shell).
class ICloudSaveTransitions
{
public:
    virtual ~ICloudSaveTransitions() = default;
    /// Opens the popup scene of that name on top of the current screen.
    virtual void ShowPopup(std::string_view screenName) = 0;
    /// Some popup is open.
    virtual bool IsPopupVisible() const = 0;
    /// Takes the popup off the popup stack and unloads its scene.
    virtual void ClosePopup(std::string_view screenName) = 0;
    virtual void ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton) = 0;
    /// Set while a cloud push waits for its synchronisation.
    virtual void SetWaitingForCloudSync(bool waiting) = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<ICloudSaveTransitions>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<ICloudSaveTransitions> m_liveCounter;
};

/// The game's server manager.
class ICloudSaveServerManager
{
public:
    virtual ~ICloudSaveServerManager() = default;
    /// A linked "facebook" or "google" sign-in, or such a stored sign-in type.
    virtual bool IsUserSociallyAuthenticated() const = 0;
    /// A sign-in has authenticated the user.
    virtual bool LoginAuthenticated() const = 0;
};

/// The cloud synchronisation service.
class ICloudSyncService
{
public:
    virtual ~ICloudSyncService() = default;
    /// Calls `callback` when given; then, unless `localOnly`, synchronises the private user state
    /// with the backend. Clears the transition manager's waiting-for-cloud-sync flag when done.
    virtual void CloudSync(bool localOnly, std::function<void()> callback) = 0;
};

/// The inbox.
class ICloudSaveInbox
{
public:
    virtual ~ICloudSaveInbox() = default;
    /// Reloads the inbox from its save record.
    virtual void LoadSavedData() = 0;
};

/// The data controller.
class ICloudSaveDataController
{
public:
    virtual ~ICloudSaveDataController() = default;
    /// Applies the player's team strip again after the save changed.
    virtual void SetUniformEquipData() = 0;
};

/// The app manager.
class ICloudSaveAppManager
{
public:
    virtual ~ICloudSaveAppManager() = default;
    virtual void HideGenericLoadingScreen() = 0;
};
