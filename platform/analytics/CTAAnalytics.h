#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"

class IAnalyticsStorage;

enum class CTACategory
{
    IVI = 0,
    IAP = 1,
    RateGame = 2,
    EnableNotifications = 3,
    FeatureConsumption = 4,
    CurrencyConsumption = 5,
    VisitCurrencyStore = 6,
    VisitContentStore = 7,
    Social = 8,
    Ads = 9,
    Brand = 10,
    Tapjoy = 11,
    Notification = 12,
};

enum class CountType
{
    Impression = 0,
    Click = 1,
    Conversion = 2,
};

enum class FlowPlacement
{
    PreGame = 0,
    InGame = 1,
    PostGame = 2,
    Menus = 3,
};

/// The members' names, as the events carry them.
const char* ToString(CTACategory category);
const char* ToString(CountType countType);
const char* ToString(FlowPlacement placement);

/// How often one call to action (an offer, a rating request, a store visit) was shown and taken
/// up. The lifetime counts live in the hub's storage as JSON text under the prompt's own name;
/// the showings of this run are not stored.
class CTAHistory
{
public:
    /// Reads the stored counts from the hub's storage, when there is one.
    explicit CTAHistory(std::string name);

    /// One more showing, this run and lifetime.
    void IncrementViews();
    void IncrementConversions();
    /// Writes the lifetime counts under the name and flushes the storage; nothing without one.
    void UpdateStorage();

    const std::string& Name() const { return m_name; }
    int NumberOfImpressionsThisSession() const { return m_numberOfImpressionsThisSession; }
    int ImpressionCount() const { return m_impressionCount; }
    int ConversionCount() const { return m_conversionCount; }

private:
    std::string m_name;
    engine::Ref<IAnalyticsStorage> m_storage;
    int m_numberOfImpressionsThisSession = 0;
    int m_impressionCount = 0;
    int m_conversionCount = 0;
};

/// Reports each showing, click or take-up of a call to action as a "CTA_Event" with its
/// counts. Histories are kept by name for the engine run.
class CTAAnalytics
{
public:
    static void GenerateCTAEvent(const std::string& name, CTACategory category, const std::string& subcategory,
                                 CountType countType, FlowPlacement flowPlacement, const std::string& recentScreen,
                                 const std::string& recentGameMode);
    /// The kept history of the name, made on first use. Without a hub storage the error is logged
    /// and a fresh history (not stored, replacing any kept one) is returned.
    static std::shared_ptr<CTAHistory> GetHistory(const std::string& name);
};
