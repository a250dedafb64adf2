#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/User.h"
#include "backend/testing/BackendTestRig.h"
#include "backend/testing/FakeUserStateEndpoints.h"

namespace Tarnby::Orvane::Testing {

/// A backend test rig whose fake serves the user-state and blob paths, with helpers to make a
/// signed-in current user without the login flow.
class UserStateTestRig
{
public:
    UserStateTestRig();

    BackendTestRig& Rig() { return m_rig; }
    FakeUserStateEndpoints& Endpoints() { return m_endpoints; }

    /// Connects and makes a user with one sign-in method (carrying `token`) current; the fake
    /// accepts its session.
    std::shared_ptr<User> SignIn(std::int64_t userId, const std::string& sessionId,
                                 const std::string& token = "sign-in-token");
    bool PumpUntil(const std::function<bool()>& done) { return m_rig.PumpUntil(done); }
    /// Runs frames until no request is left in flight.
    bool Settle();

    /// The main key-value store file's bytes.
    std::string StoreFileBytes() const;
    /// The names of the files in the persistent-data folder (at any depth) whose bytes hold `text`.
    std::vector<std::string> FilesHolding(std::string_view text) const;

private:
    BackendTestRig m_rig;
    FakeUserStateEndpoints m_endpoints;
};

}  // namespace Tarnby::Orvane::Testing
