#pragma once

#include "engine/Event.h"

/// Whether the device is online, and every change of it. Until a platform reports connectivity the
/// stand-in reports the device as online.
class NetworkState
{
public:
    enum class Status
    {
        Offline = 0,
        Online = 1,
        Unknown = 2,
    };

    static Status CurrentState();
    /// Raised with the new status, only when it changes.
    static engine::Event<Status>& NetworkStateChanged();

    /// What the platform's connectivity reports (tests set it too). The same status again does
    /// nothing; a change is logged, stored and then announced.
    static void SetState(Status status);
};

const char* ToString(NetworkState::Status status);
