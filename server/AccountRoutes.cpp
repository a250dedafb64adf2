#include "server/Accounts.h"
#include "server/Router.h"
#include "server/Routes.h"

namespace Tarnby::Server {

namespace {

/// The sign-in type and token of a call: {"type", "payload": {"token"}} for the auth service,
/// {"login": {"type", "token"}} for the user service.
std::pair<std::string, std::string> SignIn(const JsonDictionary& message)
{
    if (const JsonDictionary* login = Field::Object(message, "login"))
        return {Field::Text(*login, "type"), Field::Text(*login, "token")};
    const JsonDictionary* payload = Field::Object(message, "payload");
    return {Field::Text(message, "type"), payload ? Field::Text(*payload, "token") : std::string()};
}

std::int32_t RefusalCode(const std::string& type)
{
    if (type == "facebook")
        return 1201;
    if (type == "google")
        return 1210;
    return 50001;
}

Reply Create(const Call& call, StoreTransaction& store)
{
    auto [type, token] = SignIn(call.m_message);
    // A guest brings no token: the server gives it one, its only key to the account.
    if (type == "guid" && token.empty())
        token = Accounts::NewSecret();
    if (type.empty() || token.empty() || token.size() > 512)
        return Reply::Error(50003, "Cannot create that account");
    if (Accounts::FindByService(store, type, token))
        return Reply::Error(50003, "That sign-in has an account");
    const std::int64_t account = Accounts::Create(store, type, token);
    JsonDictionary reply;
    reply.Set("user", *Accounts::Load(store, account));
    return Reply::Ok(std::move(reply));
}

Reply Login(const Call& call, StoreTransaction& store)
{
    const auto [type, token] = SignIn(call.m_message);
    const std::optional<std::int64_t> account = Accounts::FindByService(store, type, token);
    if (!account)
        return Reply::Error(RefusalCode(type), "Login refused");
    JsonDictionary body;
    body.Set("user", *Accounts::Load(store, *account));
    body.Set("session_id", Accounts::OpenSession(store, *account));
    JsonDictionary reply;
    reply.Set("login", std::move(body));
    return Reply::Ok(std::move(reply));
}

}  // namespace

void AddAccountRoutes(Router& router)
{
    const RouteOptions open{true, false};
    for (const char* prefix : {"/user/v1/", "/user/login/"})
    {
        router.Add(std::string(prefix) + "create", open, Create);
        router.Add(std::string(prefix) + "login", open, Login);
    }
}

}  // namespace Tarnby::Server
