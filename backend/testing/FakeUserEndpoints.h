#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/testing/FakeOrvaneBackend.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Testing {

/// The "user/..." endpoints of the fake backend: accounts with their sign-in services, guest
/// creation, login by type and token, upgrade, attach, device look-up, friends and alias, under
/// both /user/v1/ (the auth service) and /user/login/ (the user service).
///
/// A login whose type and token match no account is refused with 1201 for "facebook", 1210 for
/// "google" and 50001 otherwise. Each login, upgrade and attach issues a new session id that the
/// fake then accepts. Tests may queue failures per path, and replace any path's handler on the
/// backend as usual.
class FakeUserEndpoints
{
public:
    struct Service
    {
        std::string m_type;
        std::string m_id;
        std::string m_token;
        bool m_primary = false;
    };
    struct Account
    {
        std::int32_t m_id = 0;
        std::string m_name;
        std::string m_alias;
        std::vector<Service> m_services;
        std::string m_sessionId;
    };

    explicit FakeUserEndpoints(FakeOrvaneBackend& backend);

    /// An account whose only service, the primary one, is (type, id, token). Returns its id.
    std::int32_t AddAccount(const std::string& type, const std::string& serviceId, const std::string& token);
    std::vector<Account> Accounts() const;
    /// The next `count` calls of `path` answer the backend error `code` (HTTP 200).
    void FailNext(const std::string& path, std::int32_t code, int count = 1);
    /// What the friends paths list, as it stands.
    void SetFriends(JsonList friends);

    /// The reply object of an account, as the backend writes it.
    static JsonDictionary AccountJson(const Account& account);

private:
    struct State;
    void Install(FakeOrvaneBackend& backend);

    std::shared_ptr<State> m_state;
};

}  // namespace Tarnby::Orvane::Testing
