/*
 * Decides when to ask the backend for a new remote config and tracks that download through a few
 * flags. A request goes out on a retry, or on an update followed by a save; sending it clears
 * those flags and subscribes to network changes. A cancel or a loss of the network ends the
 * download and sets the retry flag, which lets the next request through.
 */
#include "services/PayloadUpdater.h"

#include "backend/OrvaneManager.h"
#include "backend/RemoteConfigService.h"
#include "core/singletons/SingletonsManager.h"
#include "services/DWKServerManager.h"

using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::RemoteConfigService;

void PayloadUpdater::ForcePayloadUpdate()
{
    // Clears the save flag, so only a save recorded after this call can complete the pair that
    // RequestLatestConfig needs.
    save_occured = false;
    do_update = true;
}

void PayloadUpdater::RequestLatestConfig()
{
    auto* registry = SingletonsManager::p_instance();
    auto* server = registry->GetSingleton<DWKServerManager>().Get();
    auto* backend = registry->GetSingleton<OrvaneManager>().Get();
    auto* config = backend ? backend->GetService<RemoteConfigService>() : nullptr;
    if (!server || !server->IsOnline() || !config || !(retry || (do_update && save_occured)))
        return;
    config->RequestLatestConfig(true);
    // Drops an earlier subscription first, so repeated requests never leave more than one
    // listener.
    Unsubscribe();
    m_networkListener = NetworkState::NetworkStateChanged().Add(this, &PayloadUpdater::OnNetworkStateChanged);
    download_in_progress = true;
    do_update = false;
    save_occured = false;
    retry = false;
    timeout_timer = 0.0f;
}

void PayloadUpdater::CancelUpdate()
{
    retry = true;
    OnConfigResourcesUpdated(false);
}

void PayloadUpdater::OnConfigResourcesUpdated(bool)
{
    download_in_progress = false;
    timeout_timer = 0.0f;
    Unsubscribe();
}

void PayloadUpdater::OnNetworkStateChanged(NetworkState::Status state)
{
    if (state != NetworkState::Status::Offline)
        return;
    retry = true;
    OnConfigResourcesUpdated(false);
}

void PayloadUpdater::OnDestroy() { Unsubscribe(); }

void PayloadUpdater::Unsubscribe()
{
    // An id of 0 means not subscribed, which makes repeated calls harmless.
    if (m_networkListener == 0)
        return;
    // The network state may be gone first at shut-down.
    try {
        NetworkState::NetworkStateChanged().Remove(m_networkListener);
    } catch (const std::logic_error&) {
    }
    m_networkListener = 0;
}
