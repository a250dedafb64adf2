#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "backend/User.h"
#include "backend/testing/BackendTestRig.h"

namespace Tarnby::Orvane::Testing {

/// A connected backend rig whose current user holds a session the fake accepts, made directly
/// rather than through a login.
class SignedInBackendRig : public BackendTestRig
{
public:
    static constexpr std::string_view SESSION_ID = "inbox-session";
    static constexpr std::int64_t ORVANE_ID = 5'000'000'123;

    /// Connects and signs in; check Ready() before relying on either.
    SignedInBackendRig();

    bool Ready() const { return m_ready; }
    const std::shared_ptr<User>& CurrentUser() const { return m_user; }
    /// Options of a signed endpoint that requires the rig's session.
    static FakeEndpointOptions SessionEndpoint();
    /// The message of the last accepted call to `path`; empty when there was none.
    JsonDictionary LastMessage(std::string_view path);

    template <class T>
    T* Service()
    {
        return Manager().GetService<T>();
    }

private:
    std::shared_ptr<User> m_user;
    bool m_ready = false;
};

}  // namespace Tarnby::Orvane::Testing
