#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

// The cloud mobile-analytics service as its client library offers it: identity-pool credentials,
// a client per application id that batches events and keeps its own session, custom events and
// monetisation events. Without the service the sandbox stand-in plays it.

/// Anonymous identities issued by the cloud's identity service under the configured roles.
struct IdentityPoolCredentials
{
    std::string m_accountId;
    std::string m_identityPoolId;
    std::string m_unauthenticatedRole;
    std::string m_authenticatedRole;
    std::string m_region;
};

struct MobileAnalyticsClientConfiguration
{
    bool m_allowUseDataNetwork = false;
    int m_sessionTimeoutSeconds = 5;
};

/// An event of the host's own type: text attributes and number metrics, each in the order added
/// (a name given again replaces its value).
class MobileAnalyticsCustomEvent
{
public:
    explicit MobileAnalyticsCustomEvent(std::string eventType) : m_eventType(std::move(eventType)) {}

    void AddAttribute(std::string_view name, std::string value);
    void AddMetric(std::string_view name, double value);

    const std::string& EventType() const { return m_eventType; }
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return m_attributes; }
    const std::vector<std::pair<std::string, double>>& Metrics() const { return m_metrics; }
    const std::string* FindAttribute(std::string_view name) const;

private:
    std::string m_eventType;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::vector<std::pair<std::string, double>> m_metrics;
};

/// A real-money purchase.
struct MobileAnalyticsMonetizationEvent
{
    std::string m_productId;
    double m_itemPrice = 0.0;
    std::string m_formattedItemPrice;
    double m_quantity = 0.0;
    std::string m_currency;
    std::optional<std::string> m_transactionId;
    std::string m_store;
};

/// One application's client. Calls may throw.
class IMobileAnalyticsClient
{
public:
    virtual ~IMobileAnalyticsClient() = default;
    virtual void ResumeSessions() = 0;
    virtual void PauseSessions() = 0;
    virtual void RecordEvent(const MobileAnalyticsCustomEvent& customEvent) = 0;
    virtual void RecordEvent(const MobileAnalyticsMonetizationEvent& monetizationEvent) = 0;
};

/// The client library.
class IMobileAnalyticsLibrary
{
public:
    virtual ~IMobileAnalyticsLibrary() = default;
    /// The library sends through the engine's web requests.
    virtual void UseEngineWebRequests() = 0;
    /// The library's client of this application id, made on first use. May throw.
    virtual std::shared_ptr<IMobileAnalyticsClient> GetOrCreateClient(const std::string& applicationId,
                                                                      const IdentityPoolCredentials& credentials,
                                                                      const std::string& region,
                                                                      const MobileAnalyticsClientConfiguration& config) = 0;
};

/// The library's engine-side component, which must exist on some scene object while clients run.
class MobileAnalyticsInitializer final : public engine::Behaviour
{
};

/// Which client library the providers use. Main thread only.
class MobileAnalyticsLibrary
{
public:
    /// The installed library; the sandbox until another is installed.
    static IMobileAnalyticsLibrary& Get();
    /// None installs a fresh sandbox.
    static void Set(std::shared_ptr<IMobileAnalyticsLibrary> library);
};

/// The stand-in for the service: every client call is one JSON line appended to
/// "MobileAnalyticsSandbox.jsonl" in the persistent-data folder (the folder as it is at the call),
/// so a tester can read what would have gone out. Credentials are not written. A line that
/// cannot be written is logged and dropped; nothing throws.
class SandboxMobileAnalyticsLibrary final : public IMobileAnalyticsLibrary
{
public:
    static constexpr std::string_view FILE_NAME = "MobileAnalyticsSandbox.jsonl";

    void UseEngineWebRequests() override { m_usesEngineWebRequests = true; }
    std::shared_ptr<IMobileAnalyticsClient> GetOrCreateClient(const std::string& applicationId,
                                                              const IdentityPoolCredentials& credentials,
                                                              const std::string& region,
                                                              const MobileAnalyticsClientConfiguration& config) override;

private:
    bool m_usesEngineWebRequests = false;
    std::map<std::string, std::shared_ptr<IMobileAnalyticsClient>, std::less<>> m_clients;
};
