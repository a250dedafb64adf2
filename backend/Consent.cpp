#include "backend/Consent.h"

#include "backend/Helpers.h"
#include "core/json/Json.h"
#include "core/util/Exceptions.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"

namespace Tarnby::Orvane::Services {

namespace {

constexpr const char* MALFORMED_MESSAGES =
    "[ORVANE CONSENT SERVICE] Response from server has malformed messages payload - message entries aren't "
    "dictionaries.";
constexpr const char* UNRECOGNISED_STATUS =
    "[ORVANE CONSENT SERVICE] Response from the server has an unrecognised status - client/server API mismatch";

std::string Malformed(std::string_view key)
{
    return "[ORVANE CONSENT SERVICE] Response from server is missing \"" + std::string(key) +
           "\" or it has the wrong type";
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

const JsonDictionary* ObjectMember(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsDictionary() ? &value->AsDictionary() : nullptr;
}

const std::string* TextMember(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsString() ? &value->AsString() : nullptr;
}

template <class Enum, std::size_t N>
bool Parse(std::string_view text, const std::pair<std::string_view, Enum> (&table)[N], Enum fallback, Enum& out)
{
    for (const auto& [wire, member] : table)
        if (wire == text)
        {
            out = member;
            return true;
        }
    out = fallback;
    return false;
}

constexpr std::pair<std::string_view, ConsentAction> ACTIONS[] = {
    {"rejected", ConsentAction::Rejected},
    {"opt_in", ConsentAction::OptIn},
    {"opt_out", ConsentAction::OptOut},
    {"none", ConsentAction::None},
};
constexpr std::pair<std::string_view, ConsentStatus> STATUSES[] = {
    {"needed", ConsentStatus::NoneProvided},
    {"pending", ConsentStatus::Pending},
    {"completed", ConsentStatus::Provided},
};
constexpr std::pair<std::string_view, UserConsentActionType> ACTION_TYPES[] = {
    {"opt_in", UserConsentActionType::UserMustOptIn},
    {"opt_out", UserConsentActionType::UserCanOptOut},
};
constexpr std::pair<std::string_view, ConsentAdsInteraction> ADS_INTERACTIONS[] = {
    {"none", ConsentAdsInteraction::None},
    {"set_consent", ConsentAdsInteraction::SetConsent},
    {"set_do_not_sell", ConsentAdsInteraction::SetDoNotSell},
};

}  // namespace

std::string ConsentHelpers::ToOrvaneString(ConsentAction action)
{
    for (const auto& [wire, member] : ACTIONS)
        if (member == action)
            return std::string(wire);
    throw FormatException(StringUtils::Format(
        "[ORVANE CONSENT SERVICE] Action to string {0} not supported. Update service code.", static_cast<int>(action)));
}

bool ConsentHelpers::TryParseConsentAction(std::string_view text, ConsentAction& action)
{
    return Parse(text, ACTIONS, ConsentAction::None, action);
}

bool ConsentHelpers::TryParseConsentStatus(std::string_view text, ConsentStatus& status)
{
    return Parse(text, STATUSES, ConsentStatus::NoneProvided, status);
}

bool ConsentHelpers::TryParseUserConsentRequirement(std::string_view text, UserConsentActionType& type)
{
    return Parse(text, ACTION_TYPES, UserConsentActionType::UserMustOptIn, type);
}

bool ConsentHelpers::TryParseConsentAdsInteraction(std::string_view text, ConsentAdsInteraction& interaction)
{
    return Parse(text, ADS_INTERACTIONS, ConsentAdsInteraction::None, interaction);
}

const char* ToString(ConsentStatus status)
{
    switch (status)
    {
    case ConsentStatus::NoneProvided: return "NoneProvided";
    case ConsentStatus::Pending: return "Pending";
    case ConsentStatus::Provided: return "Provided";
    }
    return "Unknown";
}

const char* ToString(ConsentAction action)
{
    switch (action)
    {
    case ConsentAction::Rejected: return "Rejected";
    case ConsentAction::OptIn: return "OptIn";
    case ConsentAction::OptOut: return "OptOut";
    case ConsentAction::None: return "None";
    }
    return "Unknown";
}

const char* ToString(UserConsentActionType type)
{
    switch (type)
    {
    case UserConsentActionType::UserMustOptIn: return "UserMustOptIn";
    case UserConsentActionType::UserCanOptOut: return "UserCanOptOut";
    }
    return "Unknown";
}

const char* ToString(ConsentAdsInteraction interaction)
{
    switch (interaction)
    {
    case ConsentAdsInteraction::None: return "None";
    case ConsentAdsInteraction::SetConsent: return "SetConsent";
    case ConsentAdsInteraction::SetDoNotSell: return "SetDoNotSell";
    case ConsentAdsInteraction::ShowIAPDisclosure: return "ShowIAPDisclosure";
    }
    return "Unknown";
}

std::optional<Consent> Consent::FromCheckReply(const JsonDictionary& reply)
{
    const JsonValue* consent = reply.Find("consent");
    if (consent != nullptr && consent->IsNull())
        return std::nullopt;
    Consent read;
    if (const std::optional<std::string> rejection = read.Read(reply))
    {
        engine::Console::Error(*rejection);
        return std::nullopt;
    }
    return read;
}

std::optional<std::string> Consent::Read(const JsonDictionary& reply)
{
    const JsonDictionary* consent = ObjectMember(reply, "consent");
    if (consent == nullptr)
        return Malformed("consent");

    const JsonValue* messages = reply.Find("messages");
    if (messages == nullptr || !messages->IsList())
        return Malformed("messages");
    for (const JsonValue& entry : messages->AsList())
    {
        if (!entry.IsDictionary())
            return std::string(MALFORMED_MESSAGES);
        const std::string* type = TextMember(entry.AsDictionary(), MESSAGE_TYPE_KEY);
        const std::string* message = TextMember(entry.AsDictionary(), MESSAGE_VALUE_KEY);
        if (type != nullptr && message != nullptr)
            SetKeyedMessage(*type, *message);
    }

    const JsonValue* name = consent->Find("name");
    if (name == nullptr)
        return Malformed("name");
    m_name = name->IsString() ? name->AsString() : JSON::Serialise(*name, false, false);
    if (!Helpers::TryGetNumericValue<std::int32_t>(*consent, "priority", 0, m_priority))
        return Malformed("priority");

    const std::string* status = TextMember(reply, "status");
    if (status == nullptr || !ConsentHelpers::TryParseConsentStatus(*status, m_status))
        return std::string(UNRECOGNISED_STATUS);

    if (const std::string* action = TextMember(reply, "action"))
    {
        ConsentAction parsed = ConsentAction::None;
        if (ConsentHelpers::TryParseConsentAction(*action, parsed))
            m_userAction = parsed;
    }

    const JsonDictionary* scheme = ObjectMember(*consent, "consent_scheme");
    if (scheme == nullptr)
        return Malformed("consent_scheme");
    const JsonValue* opt = scheme->Find("opt");
    if (opt == nullptr)
        return Malformed("opt");
    if (!opt->IsDictionary())
        return std::nullopt;
    const JsonDictionary& options = opt->AsDictionary();
    Helpers::TryGetTypedValue(options, "incenvitised", false, m_isIncentivised);
    if (const std::string* schemeId = TextMember(options, "scheme_id"))
        m_regulatorySchemeId = *schemeId;
    if (const std::string* ads = TextMember(options, "ads_interaction"))
    {
        ConsentAdsInteraction parsed = ConsentAdsInteraction::None;
        if (ConsentHelpers::TryParseConsentAdsInteraction(*ads, parsed))
            m_adsInteraction = parsed;
    }
    if (const std::string* actionType = TextMember(options, "user_action_type"))
    {
        UserConsentActionType parsed = UserConsentActionType::UserMustOptIn;
        if (ConsentHelpers::TryParseUserConsentRequirement(*actionType, parsed))
            m_userActionType = parsed;
    }
    if (const JsonValue* extra = options.Find("extra_options"); extra != nullptr && extra->IsList())
        for (const JsonValue& option : extra->AsList())
        {
            ConsentAdsInteraction parsed = ConsentAdsInteraction::None;
            if (option.IsString() && ConsentHelpers::TryParseConsentAdsInteraction(option.AsString(), parsed) &&
                parsed != ConsentAdsInteraction::None)
                m_extraOptions.push_back(parsed);
        }
    return std::nullopt;
}

std::string Consent::GetKeyedMessage(std::string_view key) const
{
    for (const auto& [type, message] : m_keyedLocalisedStrings)
        if (EqualsIgnoreCase(type, key))
            return message;
    return {};
}

void Consent::SetKeyedMessage(std::string key, std::string message)
{
    for (auto& entry : m_keyedLocalisedStrings)
        if (EqualsIgnoreCase(entry.first, key))
        {
            entry.second = std::move(message);
            return;
        }
    m_keyedLocalisedStrings.emplace_back(std::move(key), std::move(message));
}

std::string Consent::ToString() const
{
    std::string extra;
    for (std::size_t i = 0; i < m_extraOptions.size(); ++i)
    {
        if (i > 0)
            extra += ",";
        extra += Services::ToString(m_extraOptions[i]);
    }
    return StringUtils::Format(
        "Consent entity: [Name]: {0}, [Priority]: {1}, [Scheme ID]: {2}, [User Action Type]: {3}, [Status]: {4}, "
        "[User Action]: {5}, [Is Incentivised]: {6}, [Default String]: {7}, [Extra options]: {8}",
        m_name, m_priority, m_regulatorySchemeId, Services::ToString(m_userActionType), Services::ToString(m_status),
        Services::ToString(m_userAction), m_isIncentivised, DefaultMessage(), extra);
}

}  // namespace Tarnby::Orvane::Services
