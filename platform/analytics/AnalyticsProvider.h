#pragma once

#include <string>

#include "core/json/JsonValue.h"
#include "engine/Asset.h"

class AnalyticEvent;

/// Where the hub's events go: an asset set up with the hub. A provider may throw; the hub logs
/// the error and goes on with the next provider.
class AnalyticsProvider : public engine::Asset
{
public:
    using engine::Asset::Asset;

    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
    virtual void Send(const AnalyticEvent& analyticEvent) = 0;
    /// A real-money purchase. `transactionData` may be none; it is valid during the call only.
    virtual void MonetisationEvent(const std::string& type, float price, const std::string& currency_code,
                                   const std::string& formatted_price, int quantity,
                                   const JsonDictionary* transactionData) = 0;
    virtual void SetUserID(const std::string& id) = 0;
};

/// The provider that sends nothing.
class TarnbyAnalyticsProvider final : public AnalyticsProvider
{
public:
    using AnalyticsProvider::AnalyticsProvider;

    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent&) override {}
    void MonetisationEvent(const std::string&, float, const std::string&, const std::string&, int,
                           const JsonDictionary*) override
    {
    }
    void SetUserID(const std::string&) override {}
};
