#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "platform/device/NetworkState.h"

/// Asks the backend for the latest remote config on request. Nothing in the game calls it; its
/// operations can be bound to buttons.
class PayloadUpdater : public engine::Behaviour
{
public:
    void ForcePayloadUpdate();
    /// Sends one forced config request while online with a backend client and its remote config
    /// service, and only after a retry was asked for or both an update and a save happened.
    void RequestLatestConfig();
    void CancelUpdate();
    void OnConfigResourcesUpdated(bool did_update);
    void OnNetworkStateChanged(NetworkState::Status state);

    bool download_in_progress = false;
    bool do_update = false;
    float timeout_timer = 0.0f;
    bool save_occured = false;
    bool retry = false;

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::ListenerId m_networkListener = 0;
};
