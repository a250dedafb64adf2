/*
 * Holds one connectivity status for the whole process, online at first, and passes changes to the
 * log and to listeners.
 */
#include "platform/NetworkState.h"

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"

namespace {

NetworkState::Status& State()
{
    static NetworkState::Status s_state = NetworkState::Status::Online;
    return s_state;
}

int NetworkStateCategory()
{
    // Created on first use and then reused for each message.
    static const int s_category = ConsoleLog::CreateCategory("NetworkState");
    return s_category;
}

}  // namespace

NetworkState::Status NetworkState::CurrentState() { return State(); }

engine::Event<NetworkState::Status>& NetworkState::NetworkStateChanged()
{
    static engine::Event<Status> s_changed;
    return s_changed;
}

void NetworkState::SetState(Status status)
{
    if (State() == status)
        return;
    Log::Info(NetworkStateCategory(), "Core: Network State Changed - {0}", ToString(status));
    // Stored before the event is raised, so a listener that calls CurrentState reads the new
    // status.
    State() = status;
    NetworkStateChanged().Raise(status);
}

const char* ToString(NetworkState::Status status)
{
    switch (status)
    {
    case NetworkState::Status::Offline: return "Offline";
    case NetworkState::Status::Online: return "Online";
    case NetworkState::Status::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}
