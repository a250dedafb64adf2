#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "backend/AuthService.h"
#include "backend/UserService.h"
#include "backend/testing/BackendTestRig.h"
#include "backend/testing/FakeUserEndpoints.h"

namespace Tarnby::Orvane::Testing {

/// A connected backend client whose fake backend serves the "user/..." endpoints, with the auth
/// and user services at hand.
class AuthTestRig
{
public:
    AuthTestRig();

    BackendTestRig& Rig() { return m_rig; }
    FakeOrvaneBackend& Backend() { return m_rig.Backend(); }
    FakeUserEndpoints& Endpoints() { return m_endpoints; }
    Services::Auth::AuthService& Auth() { return *m_auth; }
    Services::UserService& Users() { return *m_users; }
    bool Connected() const { return m_connected; }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        return m_rig.PumpUntil(done, timeout);
    }
    /// Pumps until every request the client sent has completed.
    bool Settle();
    /// Logs in through the auth service as a new guest account; true when that worked.
    bool LoginAsNewGuest();

    /// The message of the last accepted call of `path`.
    JsonDictionary LastMessage(std::string_view path) const;

private:
    BackendTestRig m_rig;
    FakeUserEndpoints m_endpoints;
    Services::Auth::AuthService* m_auth = nullptr;
    Services::UserService* m_users = nullptr;
    bool m_connected = false;
};

}  // namespace Tarnby::Orvane::Testing
