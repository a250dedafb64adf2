/*
 * Forces the network status by setting the engine's reachability first and then either reporting a
 * change to NetworkState or replacing its instance.
 */
#include "platform/testing/NetworkStateControl.h"

#include "engine/App.h"

namespace platform::testing {

void SetNetworkState(NetworkState::Status status)
{
    // Unknown counts as not online, so the fresh instance is made while reachability is
    // NotReachable.
    const bool online = status == NetworkState::Status::Online;
    engine::App::SetInternetReachability(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                : engine::NetworkReachability::NotReachable);
    if (status == NetworkState::Status::Unknown) {
        // Destroyed at once, so that Instance() below makes a new object instead of returning the
        // one that already has a status.
        if (NetworkState::Exists())
            engine::Object::DestroyImmediate(NetworkState::Instance()->GetSceneObject());
        NetworkState::Instance();
        return;
    }
    NetworkState::Instance()->OnNetworkConnectivityChanged(online ? "true" : "false");
}

}  // namespace platform::testing
