#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {

/// One sign-in identity of a user. The token is a credential: never log it unmasked.
class UserAuthService
{
public:
    UserAuthService() = default;
    UserAuthService(std::optional<std::string> type, std::optional<std::string> id, std::optional<std::string> token)
        : m_type(std::move(type)), m_id(std::move(id)), m_token(std::move(token))
    {
    }

    const std::optional<std::string>& Type() const { return m_type; }
    void SetType(std::optional<std::string> type) { m_type = std::move(type); }
    const std::optional<std::string>& ID() const { return m_id; }
    void SetID(std::optional<std::string> id) { m_id = std::move(id); }
    const std::optional<std::string>& Token() const { return m_token; }
    void SetToken(std::optional<std::string> token) { m_token = std::move(token); }

    /// False, changing nothing, when "type" or "id" is missing (a null member counts as present).
    /// Each field takes its member when that is a string, else none.
    bool LoadFromDictionary(const JsonDictionary& dataTree);

private:
    std::optional<std::string> m_type;
    std::optional<std::string> m_id;
    std::optional<std::string> m_token;
};

/// A backend user with its linked identities. Requests and the user service share one User, so it
/// is held by std::shared_ptr. The session id is a credential: never log it unmasked.
class User
{
public:
    using AuthServiceList = std::vector<std::shared_ptr<UserAuthService>>;

    User() = default;
    /// One identity, which is also the primary.
    User(std::string authService, std::string authId, std::string authToken);

    /// The list itself; callers may extend it.
    AuthServiceList& AllAuthServices() { return m_authServices; }
    const AuthServiceList& AllAuthServices() const { return m_authServices; }

    std::int64_t OrvaneID() const { return m_orvaneId; }
    void SetOrvaneID(std::int64_t id) { m_orvaneId = id; }
    const std::string& Alias() const { return m_alias; }
    void SetAlias(std::string alias) { m_alias = std::move(alias); }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& SessionID() const { return m_sessionId; }
    void SetSessionID(std::string sessionId) { m_sessionId = std::move(sessionId); }
    bool HasApp() const { return m_hasApp; }
    const std::shared_ptr<UserAuthService>& PrimaryAuthService() const { return m_primaryAuthService; }

    /// Has a session id.
    bool IsAuthenticated() const { return !m_sessionId.empty(); }
    /// The primary identity is the guest type.
    bool IsAnonymous() const;
    /// Some linked identity has exactly this type (ordinal).
    bool HasAuthService(std::string_view serviceTypeName) const;

    /// Fills the user from a backend user object; true when it was complete and named a primary
    /// identity. A missing or mistyped "id", "name" or "alias", or an identity without "type" or
    /// "id", leaves the user unchanged. The session id is never touched.
    bool Load(const JsonDictionary& dataTree);

private:
    AuthServiceList m_authServices;
    std::int64_t m_orvaneId = 0;
    std::string m_alias;
    std::string m_name;
    std::string m_sessionId;
    bool m_hasApp = false;
    std::shared_ptr<UserAuthService> m_primaryAuthService;
};

}  // namespace Tarnby::Orvane
