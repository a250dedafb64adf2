#include <algorithm>
#include <charconv>
#include <exception>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "engine/Console.h"
#include "engine/crypto/CredentialStore.h"
#include "store/Value.h"
#include "storage/profile/CloudSaveManager.h"

using Profile = CloudSaveManager::Profile;
using StoreValue = Tarnby::Core::Storage::Value;

namespace {

bool IsTokenKey(std::string_view key)
{
    return key == Profile::OrvaneAuthTokenKey || key == Profile::OrvaneGuidAuthTokenKey;
}

std::string ChannelText(float channel)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), channel, std::chars_format::fixed, 3);
    return std::string(buffer, result.ptr);
}

// The store's value type carries the conversions the getters share.
StoreValue ToStoreValue(const Profile::Value& value)
{
    return std::visit(
        [](const auto& held) -> StoreValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, engine::Color>)
                return StoreValue(Profile::ValueText(held));
            else
                return StoreValue(held);
        },
        value);
}

// A JSON member as the map keeps it when no key rule applies.
Profile::Value FromJson(const JsonValue& value)
{
    switch (value.Kind()) {
    case EJsonKind::BOOLEAN:
        return value.AsBool();
    case EJsonKind::INTEGER: {
        const std::int64_t number = value.AsInt64();
        if (std::in_range<std::int32_t>(number))
            return static_cast<std::int32_t>(number);
        return number;
    }
    case EJsonKind::DOUBLE:
        return static_cast<float>(value.AsDouble());
    case EJsonKind::STRING:
        return value.AsString();
    case EJsonKind::ABSENT:
        return std::string();
    default:
        return JSON::Serialise(value, false, true);
    }
}

JsonValue ToJsonValue(const Profile::Value& value)
{
    return std::visit(
        [](const auto& held) -> JsonValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, engine::Color>)
                return JsonValue(Profile::ValueText(held));
            else
                return JsonValue(held);
        },
        value);
}

template <class T, class Convert>
T Converted(const Profile::Value* value, std::string_view key, Convert&& convert)
{
    if (!value)
        return T{};
    try {
        return convert(ToStoreValue(*value));
    } catch (const std::exception& error) {
        engine::Console::Warning("Profile value of " + std::string(key) + " does not convert: " + error.what());
        return T{};
    }
}

// Integer text first; a text with a fraction rounds like a number does.
template <class T>
T ToInteger(const StoreValue& value)
{
    try {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return value.ToInt32();
        else
            return value.ToInt64();
    } catch (const std::exception&) {
        if (!value.ToString())
            throw;
        const StoreValue number(value.ToDouble());
        if constexpr (std::is_same_v<T, std::int32_t>)
            return number.ToInt32();
        else
            return number.ToInt64();
    }
}

}  // namespace

void Profile::ProfileMetadata::SetData(const JsonDictionary& data)
{
    auto read = [](const JsonDictionary& from, std::string_view key, std::int32_t& field) {
        const JsonValue* value = from.Find(key);
        if (!value || !value->IsNumber())
            return;
        try {
            field = value->IsInteger() ? StoreValue(value->AsInt64()).ToInt32() : StoreValue(value->AsDouble()).ToInt32();
        } catch (const std::exception&) {
            // Out of range: the field keeps what it had.
        }
    };
    if (const JsonValue* wallet = data.Find("wallet"); wallet && wallet->IsDictionary()) {
        read(wallet->AsDictionary(), "pc", PremiumCurrency);
        read(wallet->AsDictionary(), "sc", SoftCurrency);
        read(wallet->AsDictionary(), "tp", TrainingPoints);
    }
    read(data, "match_count", MatchCount);
}

Profile::Profile(std::int64_t orvaneID) : m_orvaneID(orvaneID) {}

Profile::Profile(std::string_view serialisedProfile, bool fromCloud)
{
    JsonValue parsed;
    try {
        parsed = JSON::Deserialise(serialisedProfile);
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("Stored profile is no JSON: ") + error.what());
    }
    if (!parsed.IsDictionary())
        return;
    engine::crypto::CredentialStore credentials;
    for (const auto& [key, member] : parsed.AsDictionary()) {
        if (IsTokenKey(key) && member.IsString()) {
            // A token made under another install's key cannot be read here: it counts as absent.
            if (std::optional<std::string> token = credentials.Unprotect(member.AsString(), fromCloud))
                m_deserialisedProfile.emplace_back(key, std::move(*token));
            continue;
        }
        m_deserialisedProfile.emplace_back(key, FromJson(member));
    }
    if (const std::optional<std::string> id = GetString(OrvaneIDKey)) {
        std::int64_t number = 0;
        const auto result = std::from_chars(id->data(), id->data() + id->size(), number);
        if (result.ec == std::errc() && result.ptr == id->data() + id->size())
            m_orvaneID = number;
    }
}

std::unique_ptr<Profile> Profile::GetCurrentProfile(std::shared_ptr<Tarnby::Orvane::User> u)
{
    if (!u) {
        auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
        auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
        if (!users || !users->IsCurrentUserAuthenticated())
            return nullptr;
        u = users->CurrentUser();
    }
    auto profile = std::make_unique<Profile>(u->OrvaneID());
    profile->Set(OrvaneIDKey, u->OrvaneID());
    auto add = [&](const Tarnby::Orvane::UserAuthService& service, std::string_view idKey, std::string_view tokenKey,
                   std::string_view typeKey) {
        if (service.ID())
            profile->Set(idKey, *service.ID());
        if (service.Token())
            profile->Set(tokenKey, *service.Token());
        if (service.Type())
            profile->Set(typeKey, *service.Type());
    };
    if (const auto& primary = u->PrimaryAuthService())
        add(*primary, OrvaneAuthIDKey, OrvaneAuthTokenKey, OrvaneAuthTypeKey);
    for (const auto& service : u->AllAuthServices()) {
        if (service && service->Type() == "guid") {
            add(*service, OrvaneGuidAuthIDKey, OrvaneGuidAuthTokenKey, OrvaneGuidAuthTypeKey);
            break;
        }
    }
    return profile;
}

const Profile::Value* Profile::Find(std::string_view key) const
{
    for (const auto& [entryKey, value] : m_deserialisedProfile)
        if (entryKey == key)
            return &value;
    return nullptr;
}

bool Profile::GetBool(std::string_view key) const
{
    return Converted<bool>(Find(key), key, [](const StoreValue& value) {
        if (const auto text = value.ToString()) {
            // A numeric text reads like the number it holds.
            try {
                return value.ToBoolean();
            } catch (const std::exception&) {
                return StoreValue(value.ToDouble()).ToBoolean();
            }
        }
        return value.ToBoolean();
    });
}

std::int32_t Profile::GetInt(std::string_view key) const
{
    return Converted<std::int32_t>(Find(key), key, &ToInteger<std::int32_t>);
}

std::int64_t Profile::GetLong(std::string_view key) const
{
    return Converted<std::int64_t>(Find(key), key, &ToInteger<std::int64_t>);
}

float Profile::GetFloat(std::string_view key) const
{
    return Converted<float>(Find(key), key, [](const StoreValue& value) { return value.ToSingle(); });
}

std::optional<std::string> Profile::GetString(std::string_view key) const
{
    const Value* value = Find(key);
    if (!value)
        return std::nullopt;
    return ValueText(*value);
}

void Profile::Set(std::string_view key, Value value)
{
    m_serialised.reset();
    for (auto& [entryKey, held] : m_deserialisedProfile) {
        if (entryKey == key) {
            held = std::move(value);
            return;
        }
    }
    m_deserialisedProfile.emplace_back(std::string(key), std::move(value));
}

std::int64_t Profile::OrvaneID() const { return m_orvaneID.value_or(0); }

bool Profile::IsValid() const { return m_orvaneID.has_value(); }

JsonDictionary Profile::ToJson(bool maskTokens) const
{
    JsonDictionary json;
    json.Reserve(m_deserialisedProfile.size());
    std::optional<engine::crypto::CredentialStore> credentials;
    for (const auto& [key, value] : m_deserialisedProfile) {
        if (!IsTokenKey(key)) {
            json.Set(key, ToJsonValue(value));
            continue;
        }
        if (maskTokens) {
            json.Set(key, JsonValue(std::string(MASK)));
            continue;
        }
        if (!credentials)
            credentials.emplace();
        // Never written in clear: a token that cannot be protected is left out.
        if (std::optional<std::string> protectedToken = credentials->Protect(ValueText(value)))
            json.Set(key, JsonValue(std::move(*protectedToken)));
        else
            engine::Console::Warning("Profile token not protected; it is left out of the stored copy");
    }
    return json;
}

std::string Profile::SerialisedProfile() const
{
    if (m_serialised)
        return *m_serialised;
    std::string text = JSON::Serialise(JsonValue(ToJson(false)), false, false);
    const bool holdsToken = std::any_of(m_deserialisedProfile.begin(), m_deserialisedProfile.end(),
                                        [](const auto& entry) { return IsTokenKey(entry.first); });
    if (!holdsToken)
        m_serialised = text;
    return text;
}

std::shared_ptr<Tarnby::Orvane::User> Profile::GetUser() const
{
    auto text = [this](std::string_view key) -> std::optional<std::string> {
        const Value* value = Find(key);
        if (!value || !std::holds_alternative<std::string>(*value))
            return std::nullopt;
        return std::get<std::string>(*value);
    };
    const auto type = text(OrvaneAuthTypeKey);
    const auto id = text(OrvaneAuthIDKey);
    const auto token = text(OrvaneAuthTokenKey);
    if (!type || !id || !token)
        return nullptr;
    auto user = std::make_shared<Tarnby::Orvane::User>(*type, *id, *token);
    const auto guidType = text(OrvaneGuidAuthTypeKey);
    const auto guidToken = text(OrvaneGuidAuthTokenKey);
    const auto guidId = text(OrvaneGuidAuthIDKey);
    if (guidType && guidToken && guidId)
        user->AllAuthServices().push_back(std::make_shared<Tarnby::Orvane::UserAuthService>(guidType, guidId, guidToken));
    return user;
}

std::string Profile::ToString() const
{
    return "CloudSaveManager.Profile Orvane ID: " + std::to_string(OrvaneID()) +
           "|Serialised Profile: " + JSON::Serialise(JsonValue(ToJson(true)), false, false);
}

bool Profile::Equals(const Profile* a, const Profile* b)
{
    if (!a || !b)
        return a == b;
    return a->Equals(*b);
}

std::string Profile::ValueText(const Value& value)
{
    if (const auto* colour = std::get_if<engine::Color>(&value))
        return "RGBA(" + ChannelText(colour->r) + ", " + ChannelText(colour->g) + ", " + ChannelText(colour->b) +
               ", " + ChannelText(colour->a) + ")";
    return ToStoreValue(value).ToText();
}
