// Accounts, sign-in, devices, friends and alias, under the auth service's /user/v1/ and the user
// service's /user/login/ forms.
//
// Rows (besides those of server/Accounts.h):
//   "device"  "<id type>/<device id>/" + AccountKey(account)  -> the device's details as registered
// Friends are the members of the social network of server/Accounts.h.

#include <algorithm>

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Router.h"
#include "server/Routes.h"

namespace Tarnby::Server {

namespace {

namespace Code {
inline constexpr std::int32_t INVALID_FACEBOOK_TOKEN = 1201;
inline constexpr std::int32_t INVALID_GOOGLE_TOKEN = 1210;
inline constexpr std::int32_t LOGIN_FAILED = 50001;
inline constexpr std::int32_t BIND_FAILED = 50002;
inline constexpr std::int32_t CREATE_ACCOUNT_FAILED = 50003;
inline constexpr std::int32_t UPGRADE_ACCOUNT_FAILED = 50004;
}  // namespace Code

// The game allows 20 characters; four bytes each at most in UTF-8, with room to spare.
constexpr std::size_t MAX_ALIAS_BYTES = 128;
constexpr std::size_t MAX_DEVICE_TEXT_BYTES = 128;
constexpr std::size_t MAX_LISTED_ACCOUNTS = 100;

/// The sign-in type and token of a call: {"type", "payload": {"token"}} for the auth service,
/// {"login": {"type", "token"}} for the user service.
std::pair<std::string, std::string> SignIn(const JsonDictionary& message)
{
    if (const JsonDictionary* login = Field::Object(message, "login"))
        return {Field::Text(*login, "type"), Field::Text(*login, "token")};
    const JsonDictionary* payload = Field::Object(message, "payload");
    return {Field::Text(message, "type"), payload ? Field::Text(*payload, "token") : std::string()};
}

bool IsSocial(const std::string& type) { return type == Accounts::FACEBOOK || type == Accounts::GOOGLE; }

bool UsableToken(const std::string& token) { return !token.empty() && token.size() <= Accounts::MAX_TOKEN_BYTES; }

std::int32_t RefusalCode(const std::string& type)
{
    if (type == Accounts::FACEBOOK)
        return Code::INVALID_FACEBOOK_TOKEN;
    if (type == Accounts::GOOGLE)
        return Code::INVALID_GOOGLE_TOKEN;
    return Code::LOGIN_FAILED;
}

JsonDictionary LoginBody(StoreTransaction& store, std::int64_t account)
{
    JsonDictionary body;
    body.Set("user", *Accounts::Load(store, account));
    body.Set("session_id", Accounts::OpenSession(store, account));
    return body;
}

Reply Wrapped(const char* key, JsonDictionary body)
{
    JsonDictionary reply;
    reply.Set(key, std::move(body));
    return Reply::Ok(std::move(reply));
}

Reply Create(const Call& call, StoreTransaction& store)
{
    auto [type, token] = SignIn(call.m_message);
    // A guest's token is its only key to the account, so the server always makes it.
    if (type == Accounts::GUEST)
        token = Accounts::NewSecret();
    else if (!IsSocial(type) || !UsableToken(token))
        return Reply::Error(Code::CREATE_ACCOUNT_FAILED, "Cannot create that account");
    if (Accounts::FindByService(store, type, token))
        return Reply::Error(Code::CREATE_ACCOUNT_FAILED, "That sign-in has an account");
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
    // An account made before the server kept its social network joins at its next sign-in.
    if (type == Accounts::FACEBOOK)
        Accounts::JoinSocial(store, *account);
    return Wrapped("login", LoginBody(store, *account));
}

/// Whether the session's account may take (type, token) as a further service: refused when
/// another account holds it or the account has a service of that type already. A service the
/// account holds already is fine, so a call sent again after a lost reply succeeds.
bool CanLink(StoreTransaction& store, std::int64_t account, const std::string& type, const std::string& token,
             bool& alreadyLinked)
{
    alreadyLinked = false;
    if (!IsSocial(type) || !UsableToken(token))
        return false;
    if (const std::optional<std::int64_t> holder = Accounts::FindByService(store, type, token))
    {
        alreadyLinked = *holder == account;
        return alreadyLinked;
    }
    const std::optional<JsonDictionary> user = Accounts::Load(store, account);
    return user && !Accounts::ServiceOfType(*user, type);
}

Reply Upgrade(const Call& call, StoreTransaction& store)
{
    const auto [type, token] = SignIn(call.m_message);
    bool alreadyLinked = false;
    if (!CanLink(store, *call.m_account, type, token, alreadyLinked))
        return Reply::Error(Code::UPGRADE_ACCOUNT_FAILED, "Cannot upgrade to that sign-in");
    if (alreadyLinked)
        Accounts::MakePrimary(store, *call.m_account, type);
    else
        Accounts::AddService(store, *call.m_account, type, token, true);
    return Wrapped("login", LoginBody(store, *call.m_account));
}

Reply Attach(const Call& call, StoreTransaction& store)
{
    const auto [type, token] = SignIn(call.m_message);
    bool alreadyLinked = false;
    if (!CanLink(store, *call.m_account, type, token, alreadyLinked))
        return Reply::Error(Code::BIND_FAILED, "Cannot attach that sign-in");
    if (!alreadyLinked)
        Accounts::AddService(store, *call.m_account, type, token, false);
    JsonDictionary body = LoginBody(store, *call.m_account);
    const std::optional<JsonDictionary> service =
        Accounts::ServiceOfType(*Field::Object(body, "user"), type);
    body.Set("service_type", type);
    body.Set("service_id", service ? Field::Text(*service, "id") : std::string());
    return Wrapped("bind", std::move(body));
}

/// A device id or id type: non-empty, short, and without the key's separator.
bool UsableDeviceText(const std::string& text)
{
    return !text.empty() && text.size() <= MAX_DEVICE_TEXT_BYTES && text.find('/') == std::string::npos;
}

std::string DevicePrefix(const std::string& type, const std::string& id) { return type + "/" + id + "/"; }

Reply SetDevice(const Call& call, StoreTransaction& store)
{
    const std::string type = Field::Text(call.m_message, "device_id_type");
    const std::string id = Field::Text(call.m_message, "device_identifier");
    if (!UsableDeviceText(type) || !UsableDeviceText(id))
        return Reply::Error(ErrorCode::UNKNOWN, "Bad device");
    JsonDictionary device;
    for (const char* key : {"device_type", "device", "os_version", "locale", "carrier"})
    {
        std::string text = Field::Text(call.m_message, key);
        text.resize(std::min(text.size(), MAX_DEVICE_TEXT_BYTES));
        device.Set(key, std::move(text));
    }
    device.Set("updated", call.m_now);
    store.Put("device", DevicePrefix(type, id) + AccountKey(*call.m_account),
              JSON::Serialise(JsonValue(device), false, true));
    return Reply::Ok();
}

Reply FindDevice(const Call& call, StoreTransaction& store)
{
    const JsonDictionary* device = Field::Object(call.m_message, "device");
    const std::string type = device ? Field::Text(*device, "type") : std::string();
    const std::string id = device ? Field::Text(*device, "id") : std::string();
    if (!UsableDeviceText(type) || !UsableDeviceText(id))
        return Reply::Error(ErrorCode::UNKNOWN, "Bad device");
    const std::string prefix = DevicePrefix(type, id);
    JsonList users;
    // Anyone may ask without a session, so the accounts come without their sign-in tokens.
    for (const auto& [key, value] : store.List("device", prefix, MAX_LISTED_ACCOUNTS))
        if (const std::optional<JsonDictionary> user = Accounts::Load(store, std::stoll(key.substr(prefix.size()))))
            users.push_back(Accounts::PublicView(*user));
    JsonDictionary reply;
    reply.Set("users", std::move(users));
    return Reply::Ok(std::move(reply));
}

/// Everyone on this server whose primary sign-in is the social service is the friend of everyone
/// else who has one (the desktop sign-in stands in for the social network), the latest first.
Reply Friends(const Call& call, StoreTransaction& store)
{
    JsonList friends;
    const std::optional<JsonDictionary> caller = Accounts::Load(store, *call.m_account);
    if (caller && Accounts::PrimaryType(*caller) == Accounts::FACEBOOK)
        // One more than shown, as the caller is among them.
        for (const std::int64_t member : Accounts::SocialMembers(store, MAX_LISTED_ACCOUNTS + 1))
        {
            if (friends.size() == MAX_LISTED_ACCOUNTS)
                break;
            if (member == *call.m_account)
                continue;
            if (const std::optional<JsonDictionary> user = Accounts::Load(store, member);
                user && Accounts::PrimaryType(*user) == Accounts::FACEBOOK)
                friends.push_back(Accounts::PublicView(*user));
        }
    JsonDictionary reply;
    reply.Set("friends", std::move(friends));
    return Reply::Ok(std::move(reply));
}

Reply Alias(const Call& call, StoreTransaction& store)
{
    const JsonValue* alias = call.m_message.Find("alias");
    if (alias == nullptr || !alias->IsString() || alias->AsString().size() > MAX_ALIAS_BYTES)
        return Reply::Error(ErrorCode::UNKNOWN, "Bad alias");
    std::optional<JsonDictionary> user = Accounts::Load(store, *call.m_account);
    if (!user)
        return Reply::Error(ErrorCode::UNKNOWN, "No such user");
    user->Set("alias", alias->AsString());
    Accounts::Save(store, *call.m_account, *user);
    JsonDictionary reply;
    reply.Set("alias", alias->AsString());
    return Reply::Ok(std::move(reply));
}

}  // namespace

void AddAccountRoutes(Router& router)
{
    const RouteOptions open{true, false};
    const RouteOptions session{true, true};
    for (const char* prefix : {"/user/v1/", "/user/login/"})
    {
        router.Add(std::string(prefix) + "create", open, Create);
        router.Add(std::string(prefix) + "login", open, Login);
        router.Add(std::string(prefix) + "upgrade", session, Upgrade);
        router.Add(std::string(prefix) + "attach", session, Attach);
    }
    router.Add("/user/v1/device/find", open, FindDevice);
    router.Add("/device/set", session, SetDevice);
    router.Add("/user/v1/friends", session, Friends);
    router.Add("/user/login/friendslist", session, Friends);
    router.Add("/user/alias", session, Alias);
}

}  // namespace Tarnby::Server
