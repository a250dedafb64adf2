#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {

/// The reply's "status": whether the player still has to answer.
enum class ConsentStatus
{
    NoneProvided = 0,
    Pending = 1,
    Provided = 2,
};

/// The player's answer.
enum class ConsentAction
{
    Rejected = 0,
    OptIn = 1,
    OptOut = 2,
    None = 3,
};

/// What the scheme asks of the player.
enum class UserConsentActionType
{
    UserMustOptIn = 0,
    UserCanOptOut = 1,
};

/// How the answer reaches advertising.
enum class ConsentAdsInteraction
{
    None = 0,
    SetConsent = 1,
    SetDoNotSell = 2,
    /// Has no wire text: parsing never gives it.
    ShowIAPDisclosure = 3,
};

/// Platform identifiers of the consent calls.
struct ConsentPlatform
{
    static constexpr std::string_view ANDROID = "android";
    static constexpr std::string_view IOS_OLD = "iosold";
};

/// Known values of Consent::RegulatorySchemeID.
struct ConsentRegulatorySchemeID
{
    static constexpr std::string_view GDPR = "GDPR";
    static constexpr std::string_view CCPA = "CCPA";
    static constexpr std::string_view iOS14 = "iOS14";
};

/// The wire texts of the consent enumerations; letter case counts. An unknown text gives false
/// and the enumeration's first-listed default.
class ConsentHelpers
{
public:
    /// Throws FormatException for a value outside the four members.
    static std::string ToOrvaneString(ConsentAction action);
    static bool TryParseConsentAction(std::string_view text, ConsentAction& action);
    static bool TryParseConsentStatus(std::string_view text, ConsentStatus& status);
    static bool TryParseUserConsentRequirement(std::string_view text, UserConsentActionType& type);
    static bool TryParseConsentAdsInteraction(std::string_view text, ConsentAdsInteraction& interaction);
};

const char* ToString(ConsentStatus status);
const char* ToString(ConsentAction action);
const char* ToString(UserConsentActionType type);
const char* ToString(ConsentAdsInteraction interaction);

/// The privacy consent that applies to the player, as the backend's check reports it.
class Consent
{
public:
    static constexpr std::string_view DEFAULT_MESSAGE_KEY = "CONSENT_MESSAGE_DEFAULT";
    static constexpr std::string_view INCENTIVISED_MESSAGE_KEY = "CONSENT_MESSAGE_INCENTIVISED";
    static constexpr std::string_view MESSAGE_TYPE_KEY = "message_type";
    static constexpr std::string_view MESSAGE_VALUE_KEY = "message";

    /// The consent of a check reply; none for a null "consent" or a rejected reply, whose reason
    /// is logged as an error on the console.
    static std::optional<Consent> FromCheckReply(const JsonDictionary& reply);

    /// The message stored under `key` in any letter case, or empty text.
    std::string GetKeyedMessage(std::string_view key) const;
    std::string DefaultMessage() const { return GetKeyedMessage(DEFAULT_MESSAGE_KEY); }
    std::string IncentivisedMessage() const { return GetKeyedMessage(INCENTIVISED_MESSAGE_KEY); }
    /// Replaces a message of the same type in any letter case.
    void SetKeyedMessage(std::string key, std::string message);

    ConsentStatus Status() const { return m_status; }
    void SetStatus(ConsentStatus status) { m_status = status; }
    ConsentAction UserAction() const { return m_userAction; }
    void SetUserAction(ConsentAction action) { m_userAction = action; }
    UserConsentActionType UserActionType() const { return m_userActionType; }
    void SetUserActionType(UserConsentActionType type) { m_userActionType = type; }
    ConsentAdsInteraction AdsInteraction() const { return m_adsInteraction; }
    void SetAdsInteraction(ConsentAdsInteraction interaction) { m_adsInteraction = interaction; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::int32_t Priority() const { return m_priority; }
    const std::string& RegulatorySchemeID() const { return m_regulatorySchemeId; }
    void SetRegulatorySchemeID(std::string id) { m_regulatorySchemeId = std::move(id); }
    bool IsIncentivised() const { return m_isIncentivised; }
    const std::vector<ConsentAdsInteraction>& ExtraOptions() const { return m_extraOptions; }

    std::string ToString() const;

private:
    /// Fills the consent; the rejection reason on failure.
    std::optional<std::string> Read(const JsonDictionary& reply);

    std::vector<std::pair<std::string, std::string>> m_keyedLocalisedStrings;
    ConsentStatus m_status = ConsentStatus::NoneProvided;
    ConsentAction m_userAction = ConsentAction::None;
    UserConsentActionType m_userActionType = UserConsentActionType::UserMustOptIn;
    ConsentAdsInteraction m_adsInteraction = ConsentAdsInteraction::None;
    std::string m_name;
    std::int32_t m_priority = 0;
    std::string m_regulatorySchemeId;
    bool m_isIncentivised = false;
    std::vector<ConsentAdsInteraction> m_extraOptions;
};

}  // namespace Tarnby::Orvane::Services
