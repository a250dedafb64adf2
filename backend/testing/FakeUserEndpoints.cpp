#include "backend/testing/FakeUserEndpoints.h"

#include <map>
#include <mutex>

namespace Tarnby::Orvane::Testing {

struct FakeUserEndpoints::State
{
    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    std::map<std::string, std::vector<std::int32_t>> m_failures;
    JsonList m_friends;
    std::int32_t m_nextId = 1000;
    int m_nextSession = 1;

    // All below run with the mutex held.
    Account& Add(const std::string& type, const std::string& serviceId, const std::string& token)
    {
        Account account;
        account.m_id = m_nextId++;
        account.m_name = "Player " + std::to_string(account.m_id);
        account.m_alias = "alias" + std::to_string(account.m_id);
        account.m_services.push_back({type, serviceId, token, true});
        m_accounts.push_back(std::move(account));
        return m_accounts.back();
    }
    Account* BySession(const std::optional<std::string>& session)
    {
        for (Account& account : m_accounts)
            if (session && !account.m_sessionId.empty() && account.m_sessionId == *session)
                return &account;
        return nullptr;
    }
    Account* ByService(const std::string& type, const std::string& token)
    {
        for (Account& account : m_accounts)
            for (const Service& service : account.m_services)
                if (service.m_type == type && service.m_token == token)
                    return &account;
        return nullptr;
    }
    std::optional<std::int32_t> TakeFailure(const std::string& path)
    {
        auto found = m_failures.find(path);
        if (found == m_failures.end() || found->second.empty())
            return std::nullopt;
        const std::int32_t code = found->second.front();
        found->second.erase(found->second.begin());
        return code;
    }
    std::string NewSession() { return "session-" + std::to_string(m_nextSession++); }
};

namespace {

std::string Text(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

const JsonDictionary* Object(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsDictionary() ? &value->AsDictionary() : nullptr;
}

/// The sign-in type and token of a call: {"type", "payload": {"token"}} for the auth service,
/// {"login": {"type", "token"}} for the user service.
std::pair<std::string, std::string> SignIn(const JsonDictionary& message)
{
    if (const JsonDictionary* login = Object(message, "login"))
        return {Text(*login, "type"), Text(*login, "token")};
    const JsonDictionary* payload = Object(message, "payload");
    return {Text(message, "type"), payload ? Text(*payload, "token") : std::string()};
}

std::int32_t RefusalCode(const std::string& type)
{
    if (type == "facebook")
        return 1201;
    if (type == "google")
        return 1210;
    return 50001;
}

}  // namespace

FakeUserEndpoints::FakeUserEndpoints(FakeOrvaneBackend& backend) : m_state(std::make_shared<State>())
{
    Install(backend);
}

JsonDictionary FakeUserEndpoints::AccountJson(const Account& account)
{
    JsonList services;
    for (const Service& service : account.m_services)
    {
        JsonDictionary entry;
        entry.Set("type", service.m_type);
        entry.Set("id", service.m_id);
        entry.Set("token", service.m_token);
        // Users take any "primary" member as the mark, so only the primary service carries one.
        if (service.m_primary)
            entry.Set("primary", true);
        services.push_back(std::move(entry));
    }
    JsonDictionary user;
    user.Set("id", account.m_id);
    user.Set("name", account.m_name);
    user.Set("alias", account.m_alias);
    user.Set("hasapp", true);
    user.Set("services", std::move(services));
    return user;
}

std::int32_t FakeUserEndpoints::AddAccount(const std::string& type, const std::string& serviceId,
                                           const std::string& token)
{
    std::lock_guard lock(m_state->m_mutex);
    return m_state->Add(type, serviceId, token).m_id;
}

std::vector<FakeUserEndpoints::Account> FakeUserEndpoints::Accounts() const
{
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_accounts;
}

void FakeUserEndpoints::FailNext(const std::string& path, std::int32_t code, int count)
{
    std::lock_guard lock(m_state->m_mutex);
    for (int i = 0; i < count; ++i)
        m_state->m_failures[path].push_back(code);
}

void FakeUserEndpoints::SetFriends(JsonList friends)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_friends = std::move(friends);
}

void FakeUserEndpoints::Install(FakeOrvaneBackend& backend)
{
    const std::shared_ptr<State> state = m_state;
    FakeOrvaneBackend* fake = &backend;
    FakeEndpointOptions open;
    FakeEndpointOptions withSession;
    withSession.m_requiresSession = true;

    // Runs the path's queued failure first; the handler runs with the state locked.
    auto handle = [state, fake](const std::string& path, FakeEndpointOptions options, auto handler) {
        fake->Handle(
            path,
            [state, path, handler](const FakeBackendCall& call) {
                std::lock_guard lock(state->m_mutex);
                if (const std::optional<std::int32_t> code = state->TakeFailure(path))
                    return FakeBackendReply::Error(*code, "Queued failure");
                return handler(call);
            },
            options);
    };

    auto create = [state](const FakeBackendCall& call) {
        auto [type, token] = SignIn(call.m_message);
        if (type.empty() || (type != "guid" && token.empty()))
            return FakeBackendReply::Error(50003, "Cannot create that account");
        if (token.empty())
            token = "guest-token-" + std::to_string(state->m_nextId);
        Account& account = state->Add(type, type + "-" + std::to_string(state->m_nextId), token);
        JsonDictionary reply;
        reply.Set("user", AccountJson(account));
        return FakeBackendReply::Json(reply);
    };

    auto login = [state, fake](const FakeBackendCall& call) {
        const auto [type, token] = SignIn(call.m_message);
        Account* account = state->ByService(type, token);
        if (account == nullptr)
            return FakeBackendReply::Error(RefusalCode(type), "Login refused");
        account->m_sessionId = state->NewSession();
        fake->AddSession(account->m_sessionId);
        JsonDictionary body;
        body.Set("user", AccountJson(*account));
        body.Set("session_id", account->m_sessionId);
        JsonDictionary reply;
        reply.Set("login", std::move(body));
        return FakeBackendReply::Json(reply);
    };

    auto upgrade = [state, fake](const FakeBackendCall& call) {
        const auto [type, token] = SignIn(call.m_message);
        Account* account = state->BySession(call.m_sessionId);
        if (account == nullptr || token.empty())
            return FakeBackendReply::Error(50004, "Cannot upgrade");
        for (Service& service : account->m_services)
            service.m_primary = false;
        account->m_services.push_back({type, type + "-" + std::to_string(account->m_id), token, true});
        account->m_sessionId = state->NewSession();
        fake->AddSession(account->m_sessionId);
        JsonDictionary body;
        body.Set("user", AccountJson(*account));
        body.Set("session_id", account->m_sessionId);
        JsonDictionary reply;
        reply.Set("login", std::move(body));
        return FakeBackendReply::Json(reply);
    };

    auto attach = [state, fake](const FakeBackendCall& call) {
        const auto [type, token] = SignIn(call.m_message);
        Account* account = state->BySession(call.m_sessionId);
        if (account == nullptr || token.empty())
            return FakeBackendReply::Error(50002, "Cannot attach");
        const std::string serviceId = type + "-" + std::to_string(account->m_id);
        account->m_services.push_back({type, serviceId, token, false});
        account->m_sessionId = state->NewSession();
        fake->AddSession(account->m_sessionId);
        JsonDictionary body;
        body.Set("user", AccountJson(*account));
        body.Set("service_type", type);
        body.Set("service_id", serviceId);
        body.Set("session_id", account->m_sessionId);
        JsonDictionary reply;
        reply.Set("bind", std::move(body));
        return FakeBackendReply::Json(reply);
    };

    auto friends = [state](const FakeBackendCall&) {
        JsonDictionary reply;
        reply.Set("friends", state->m_friends);
        return FakeBackendReply::Json(reply);
    };

    auto find = [state](const FakeBackendCall& call) {
        const JsonDictionary* device = Object(call.m_message, "device");
        JsonList users;
        if (device != nullptr)
            for (const Account& account : state->m_accounts)
                for (const Service& service : account.m_services)
                    if (service.m_type == Text(*device, "type") && service.m_id == Text(*device, "id"))
                        users.push_back(AccountJson(account));
        JsonDictionary reply;
        reply.Set("users", std::move(users));
        return FakeBackendReply::Json(reply);
    };

    auto alias = [state](const FakeBackendCall& call) {
        Account* account = state->BySession(call.m_sessionId);
        if (account == nullptr)
            return FakeBackendReply::Error(1000, "No such user");
        account->m_alias = Text(call.m_message, "alias");
        JsonDictionary reply;
        reply.Set("alias", account->m_alias);
        return FakeBackendReply::Json(reply);
    };

    handle("/user/v1/create", open, create);
    handle("/user/v1/login", open, login);
    handle("/user/v1/upgrade", withSession, upgrade);
    handle("/user/v1/attach", withSession, attach);
    handle("/user/v1/device/find", open, find);
    handle("/user/v1/friends", withSession, friends);
    handle("/user/login/create", open, create);
    handle("/user/login/login", open, login);
    handle("/user/login/upgrade", withSession, upgrade);
    handle("/user/login/attach", withSession, attach);
    handle("/user/login/friendslist", withSession, friends);
    handle("/user/alias", withSession, alias);
}

}  // namespace Tarnby::Orvane::Testing
