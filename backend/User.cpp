/*
 * Fills users and their sign-in identities from backend JSON and answers questions about them.
 * Load reads into locals, lets each identity read itself, and replaces the members only after the
 * required fields and identities have been read. The list and the primary pointer share one
 * identity object, so a change through either shows in both.
 */
#include "backend/User.h"

#include "backend/AuthType.h"
#include "backend/Helpers.h"

namespace Tarnby::Orvane {

namespace {

// The mark is its presence, except where the backend says outright that it is not primary.
bool MarksPrimary(const JsonValue* mark)
{
    if (mark == nullptr || mark->IsNull())
        return false;
    if (mark->IsBool())
        return mark->AsBool();
    // A number marks by being non-zero: 1 is primary, 0 is not. Unsigned values are read apart
    // because they may lie above the signed range.
    if (mark->IsInteger())
        return mark->IsUnsigned() ? mark->AsUInt64() != 0 : mark->AsInt64() != 0;
    return true;
}

}  // namespace

namespace {

std::optional<std::string> StringOrNone(const JsonDictionary& dataTree, std::string_view key)
{
    const JsonValue* value = dataTree.Find(key);
    if (value == nullptr || !value->IsString())
        return std::nullopt;
    return value->AsString();
}

}  // namespace

bool UserAuthService::LoadFromDictionary(const JsonDictionary& dataTree)
{
    if (!dataTree.ContainsKey("type") || !dataTree.ContainsKey("id"))
        return false;
    m_type = StringOrNone(dataTree, "type");
    m_id = StringOrNone(dataTree, "id");
    m_token = StringOrNone(dataTree, "token");
    return true;
}

User::User(std::string authService, std::string authId, std::string authToken)
{
    auto identity = std::make_shared<UserAuthService>(std::move(authService), std::move(authId), std::move(authToken));
    m_authServices.push_back(identity);
    m_primaryAuthService = std::move(identity);
}

bool User::IsAnonymous() const
{
    return m_primaryAuthService != nullptr && m_primaryAuthService->Type() == AuthType::Guid;
}

bool User::HasAuthService(std::string_view serviceTypeName) const
{
    // An identity without a type matches no name, as an empty optional never equals a string.
    for (const auto& service : m_authServices)
        if (service != nullptr && service->Type() == serviceTypeName)
            return true;
    return false;
}

bool User::Load(const JsonDictionary& dataTree)
{
    std::int64_t id = 0;
    std::string name;
    std::string alias;
    if (!Helpers::TryGetTypedValue<std::int64_t>(dataTree, "id", id) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "name", name) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "alias", alias))
        return false;
    bool hasApp = false;
    Helpers::TryGetTypedValue<bool>(dataTree, "hasapp", hasApp);

    AuthServiceList services;
    std::shared_ptr<UserAuthService> primary;
    if (const JsonValue* list = dataTree.Find("services"); list != nullptr && list->IsList())
    {
        for (const JsonValue& element : list->AsList())
        {
            // An element that is no object is skipped, but an object without "type" or "id"
            // refuses the whole user.
            if (!element.IsDictionary())
                continue;
            auto service = std::make_shared<UserAuthService>();
            if (!service->LoadFromDictionary(element.AsDictionary()))
                return false;
            // When several identities are marked, the last one wins.
            if (MarksPrimary(element.AsDictionary().Find("primary")))
                primary = service;
            services.push_back(std::move(service));
        }
    }

    m_name = std::move(name);
    m_alias = std::move(alias);
    m_authServices = std::move(services);
    m_orvaneId = id;
    m_hasApp = hasApp;
    m_primaryAuthService = primary;
    // Without a primary this returns false although the members have already been replaced.
    return primary != nullptr;
}

}  // namespace Tarnby::Orvane
