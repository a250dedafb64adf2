#pragma once

#include "platform/device/NetworkState.h"

namespace platform::testing {

/// Brings NetworkState to a status through the device's own paths: Online and Offline as reports
/// from the device (and the engine's reachability to match), Unknown by making a fresh instance
/// while the device is offline. Needs a running engine.
void SetNetworkState(NetworkState::Status status);

}  // namespace platform::testing
