#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/FakeClock.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsLinks.h"
#include "platform/analytics/AnalyticsProvider.h"
#include "platform/analytics/ICommonSegmentationProvider.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"

namespace platform::testing {

/// A provider that keeps a copy of everything it is handed, and fails every call while
/// m_failing is set.
class RecordingAnalyticsProvider final : public AnalyticsProvider
{
public:
    struct Monetisation
    {
        std::string m_type;
        float m_price = 0.0f;
        std::string m_currencyCode;
        std::string m_formattedPrice;
        int m_quantity = 0;
        std::optional<JsonDictionary> m_transactionData;
    };

    void ResumeSession() override;
    void PauseSession() override;
    void Send(const AnalyticEvent& analyticEvent) override;
    void MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                           const std::string& formatted_price, int quantity,
                           const JsonDictionary* transactionData) override;
    void SetUserID(const std::string& id) override;

    bool m_failing = false;
    std::vector<AnalyticEvent> m_sent;
    std::vector<Monetisation> m_monetisations;
    std::vector<std::string> m_userIds;
    int m_resumes = 0;
    int m_pauses = 0;

private:
    void FailIfAsked() const;
};

/// A segmentation provider that adds one attribute, or throws while m_failing is set.
class FixedSegmentationProvider final : public ICommonSegmentationProvider
{
public:
    FixedSegmentationProvider(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}
    void AttachCommonSegmentationParams(AnalyticEvent& e) override;

    bool m_failing = false;
    int m_calls = 0;

private:
    std::string m_name;
    std::string m_value;
};

/// The backend's side of analytics with a user id of the test's choosing; installed as the
/// analytics' user while it lives.
class FakeAnalyticsUser final : public IAnalyticsUserLinks
{
public:
    FakeAnalyticsUser() { AnalyticsLinks::SetUser(this); }
    ~FakeAnalyticsUser() override { AnalyticsLinks::SetUser(nullptr); }
    FakeAnalyticsUser(const FakeAnalyticsUser&) = delete;
    FakeAnalyticsUser& operator=(const FakeAnalyticsUser&) = delete;

    std::optional<std::int64_t> CurrentOrvaneID() const override { return m_orvaneId; }
    /// Makes a user with this backend id current.
    void SignIn(std::int64_t orvaneId) { m_orvaneId = orvaneId; }

    std::optional<std::int64_t> m_orvaneId;
};

/// A device of the test's own (storage folder, desktop native side with the advertising id
/// "ad-test" tracked, a stopped clock), a running
/// engine and a hub on one object with a key-value-store storage and two recording providers.
/// Restart ends the run and starts the next over the same folder, as the app does.
class AnalyticsTestRig
{
public:
    AnalyticsTestRig();
    ~AnalyticsTestRig();
    AnalyticsTestRig(const AnalyticsTestRig&) = delete;
    AnalyticsTestRig& operator=(const AnalyticsTestRig&) = delete;

    void Restart();
    /// A new hub object (storage first, then the hub) with the given providers.
    Analytics* MakeHub(std::vector<std::shared_ptr<AnalyticsProvider>> providers, bool withStorage = true);
    /// Destroys the run's hub and puts one without a storage in its place.
    void ReplaceHubWithoutStorage();

    Analytics& Hub() { return *m_hub; }
    AnalyticsSession& Session() { return *m_hub->Session(); }
    /// Every session state the hub passed on since the run started.
    const std::vector<AnalyticsSession::State>& States() const { return m_states; }

    TempDeviceStorage m_storage;
    DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    engine::testing::FakeClock m_clock;
    std::shared_ptr<RecordingAnalyticsProvider> m_first = std::make_shared<RecordingAnalyticsProvider>();
    std::shared_ptr<RecordingAnalyticsProvider> m_second = std::make_shared<RecordingAnalyticsProvider>();

private:
    void StartRun();

    std::unique_ptr<engine::Engine> m_engine;
    Analytics* m_hub = nullptr;
    std::vector<AnalyticsSession::State> m_states;
    engine::ListenerId m_stateListener = 0;
};

/// The attribute's value when it is of kind T.
template <class T>
std::optional<T> AttributeOf(const AnalyticEvent& e, std::string_view name)
{
    const AnalyticAttributeValue* value = e.Attributes().Find(name);
    if (value == nullptr || !std::holds_alternative<T>(*value))
        return std::nullopt;
    return std::get<T>(*value);
}

}  // namespace platform::testing
