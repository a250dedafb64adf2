#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsProvider.h"

class IMobileAnalyticsClient;
class MobileAnalyticsCustomEvent;

/// Forwards the hub's events, purchases and session changes to the cloud mobile-analytics
/// service through its client library (MobileAnalyticsLibrary), which it sets up on first use:
/// numbers become metrics, texts attributes (cut into numbered pieces of 255 characters when
/// longer), everything else an attribute of its text form. Purchases go out as monetisation
/// events, only with a "TransactionId" in their transaction data.
///
/// The account, pool, role and application identifiers are deployment configuration: empty here,
/// supplied through LoadSettings (see CloudAnalyticsSettings.example.json).
class AmazonAnalyticsProvider final : public AnalyticsProvider
{
public:
    static constexpr std::string_view DEFAULT_REGION = "us-east-1";
    static constexpr std::string_view STORE = "Google Play";
    /// Text of this many UTF-16 units or more is cut into pieces one shorter.
    static constexpr std::size_t MAX_ATTRIBUTE_LENGTH = 256;
    static constexpr int SESSION_TIMEOUT_SECONDS = 60;

    std::string AccountIdentifier;
    std::string MobileAnalyticsApplicationIdentifier;
    std::string IdentityPoolIdentifier;
    std::string UnauthenticatedRole;
    std::string AuthenticatedRole;
    std::string CognitoRegion{DEFAULT_REGION};
    std::string MobileAnalyticsRegion{DEFAULT_REGION};

    using AnalyticsProvider::AnalyticsProvider;

    /// Takes the settings from a JSON object whose text members are named like the fields;
    /// members that are absent keep their values. False, with a logged error that names no value,
    /// for text that is no object or a member that is no text (then nothing is taken).
    bool LoadSettings(std::string_view json, std::string_view sourceName);
    bool LoadSettingsFromFile(const std::filesystem::path& path);

    /// Sets up the client when there is none yet.
    void Initialise();

    void ResumeSession() override;
    void PauseSession() override;
    void Send(const AnalyticEvent& analyticEvent) override;
    void MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                           const std::string& formatted_price, int quantity,
                           const JsonDictionary* transactionData) override;
    /// The same; the subscription type and the backend user id are not sent.
    void MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                           const std::string& formatted_price, int quantity, const JsonDictionary* transactionData,
                           const std::string& subscriptionType, const std::string& orvaneId);
    /// Does nothing: the service knows its users by their identities.
    void SetUserID(const std::string& id) override;

    /// An empty name adds nothing; a value shorter than 256 units is one attribute; a longer one
    /// is pieces of 255 units under `name` followed by 0, 1, 2, ...
    static void AddEventString(MobileAnalyticsCustomEvent& customEvent, const std::string& name,
                               const std::string& value);

    /// The client, once set up.
    const std::shared_ptr<IMobileAnalyticsClient>& Manager() const { return m_manager; }

private:
    void CreateIfNeeded();

    std::shared_ptr<IMobileAnalyticsClient> m_manager;
};
