#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/BaseSingleton.h"
#include "engine/Event.h"
#include "engine/NativeMessages.h"

class INetworkConnectivity;

/// Whether the device is online, and every change of it. Created on first use on an object of its
/// own (kept for the run); it asks the device at creation and registers its object's name with
/// the device, which then reports each change to OnNetworkConnectivityChanged.
class NetworkState final : public Tarnby::Core::SingletonBehaviour<NetworkState>, public engine::IMessageReceiver
{
public:
    enum class Status
    {
        Offline = 0,
        Online = 1,
        Unknown = 2,
    };

    static constexpr std::string_view NetworkConnectivityChangedMessage = "OnNetworkConnectivityChanged";

    NetworkState();
    ~NetworkState() override;

    /// Unknown until the device first reports (or is found connected at creation); it never goes
    /// back to Unknown. Unknown while no engine is running.
    static Status CurrentState();
    /// The instance's change event, raised with the new status. Throws std::logic_error while no
    /// engine is running.
    static engine::Event<Status>& NetworkStateChanged();

    /// The device's report: "true" in any letter case is Online, anything else Offline.
    void OnNetworkConnectivityChanged(const std::string& message);

    bool ReceiveMessage(std::string_view handler, const std::string& argument) override;

    /// The "NetworkState" log category.
    static int NetworkStateCategory();

protected:
    void Awake() override;

private:
    void SetState(Status status);

    Status m_currentState = Status::Unknown;
    engine::Event<Status> m_networkStateChanged;
    std::unique_ptr<INetworkConnectivity> m_networkConnectivity;
};

/// "Offline", "Online" or "Unknown".
const char* ToString(NetworkState::Status status);
