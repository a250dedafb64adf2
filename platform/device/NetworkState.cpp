/*
 * Keeps one connectivity status in a singleton component and raises an event when it changes.
 * Awake asks the device once and then registers the scene object's name; later reports arrive
 * through ReceiveMessage, are parsed to a Status and end in SetState, which alone changes the
 * status and raises the event. The static readers go through Instance() and handle a null result
 * each in their own way.
 */
#include "platform/device/NetworkState.h"

#include <stdexcept>

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "platform/device/InvariantText.h"
#include "platform/device/NativeDevice.h"
#include "platform/device/NetworkConnectivity.h"

void NetworkConnectivity_Android::Start(const std::string& messageReceiverName)
{
    NativeDevice::Get().SetReceiverName(messageReceiverName);
}

void NetworkConnectivity_Android::Stop() { NativeDevice::Get().SetReceiverName({}); }

NetworkState::Status NetworkConnectivity_Android::GetNetworkState()
{
    try {
        return NativeDevice::Get().IsConnected() ? NetworkState::Status::Online : NetworkState::Status::Offline;
    } catch (const NativeException& e) {
        Log::Warning(NetworkState::NetworkStateCategory(), "IsConnected failed: {0}", e.what());
        return NetworkState::Status::Offline;
    }
}

// Defined here, where INetworkConnectivity is complete: the unique_ptr member cannot destroy a
// type that is only forward-declared.
NetworkState::NetworkState() = default;
NetworkState::~NetworkState() = default;

int NetworkState::NetworkStateCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("NetworkState");
    return s_category;
}

NetworkState::Status NetworkState::CurrentState()
{
    NetworkState* instance = Instance();
    return instance ? instance->m_currentState : Status::Unknown;
}

engine::Event<NetworkState::Status>& NetworkState::NetworkStateChanged()
{
    NetworkState* instance = Instance();
    if (!instance)
        throw std::logic_error("NetworkState needs a running engine");
    return instance->m_networkStateChanged;
}

void NetworkState::Awake()
{
    SingletonBehaviour<NetworkState>::Awake();
    m_networkConnectivity = std::make_unique<NetworkConnectivity_Android>();
    // Only a connected answer is taken here. Offline, or a failed call that counts as Offline,
    // leaves the status Unknown, so a first "false" report is still a change and raises the event.
    if (m_networkConnectivity->GetNetworkState() == Status::Online)
        SetState(Status::Online);
    m_networkConnectivity->Start(GetSceneObject()->Name());
}

void NetworkState::OnNetworkConnectivityChanged(const std::string& message)
{
    // Text that does not parse gives no value and falls to false, so "yes" ends as Offline.
    SetState(InvariantText::ParseBoolean(message).value_or(false) ? Status::Online : Status::Offline);
}

bool NetworkState::ReceiveMessage(std::string_view handler, const std::string& argument)
{
    if (handler != NetworkConnectivityChangedMessage)
        return false;
    OnNetworkConnectivityChanged(argument);
    return true;
}

void NetworkState::SetState(Status status)
{
    if (status == m_currentState)
        return;
    Log::Info(NetworkStateCategory(), "Core: Network State Changed - {0}", ToString(status));
    // Stored before the event is raised, so a handler that calls CurrentState already reads the
    // new status.
    m_currentState = status;
    m_networkStateChanged.Raise(status);
}

const char* ToString(NetworkState::Status status)
{
    switch (status) {
    case NetworkState::Status::Offline: return "Offline";
    case NetworkState::Status::Online: return "Online";
    case NetworkState::Status::Unknown: return "Unknown";
    }
    return "Unknown";
}
