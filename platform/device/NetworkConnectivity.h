#pragma once

#include <string>

#include "platform/device/NetworkState.h"

/// The device's connectivity as NetworkState asks for it.
class INetworkConnectivity
{
public:
    virtual ~INetworkConnectivity() = default;
    /// From now on each change is reported to the named object.
    virtual void Start(const std::string& messageReceiverName) = 0;
    virtual void Stop() = 0;
    virtual NetworkState::Status GetNetworkState() = 0;
};

/// Talks to the app's native connectivity receiver through NativeDevice.
class NetworkConnectivity_Android final : public INetworkConnectivity
{
public:
    void Start(const std::string& messageReceiverName) override;
    /// Stops the reports.
    void Stop() override;
    /// Online or Offline; a native failure counts as Offline.
    NetworkState::Status GetNetworkState() override;
};

/// For platforms without native reports: always online.
class NetworkConnectivity_Stub final : public INetworkConnectivity
{
public:
    void Start(const std::string&) override {}
    void Stop() override {}
    NetworkState::Status GetNetworkState() override { return NetworkState::Status::Online; }
};
