#pragma once

#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {
class UserService;
}

/// The base of every game service, server calls and local transactions alike. The server
/// manager's registry owns them; they live until the registry is rebuilt.
class DWKOnlineService : public Tarnby::Orvane::OnlineService
{
public:
    using Tarnby::Orvane::OnlineService::Start;

    /// Binds the backend client's user service and request sender; leaves both none while the
    /// backend client is absent.
    virtual void Start();

protected:
    /// Valid while the backend client that started the service lives.
    Tarnby::Orvane::Services::UserService* m_userService = nullptr;
};
