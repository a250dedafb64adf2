#pragma once

#include <functional>

#include "backend/PrivateUserStateService.h"
#include "services/DWKOnlineService.h"

/// Reloads the player's private user state from the backend after an account switch: the
/// device's copy is discarded and the server's loaded.
class RestoreProfileService : public DWKOnlineService
{
public:
    /// Calls `callback` once the forced synchronisation has finished, successfully or not; at once
    /// without a private user state service. The callback runs even when the registry has been
    /// rebuilt meanwhile.
    void RestoreProfile(std::function<void()> callback);

private:
    std::function<void()> m_callback;
    Tarnby::Orvane::Services::PrivateUserStateService::SynchroniseFinished m_OnSyncronizeDelegate;
    Tarnby::Orvane::Services::PrivateUserStateService* m_privateUserState = nullptr;
};
