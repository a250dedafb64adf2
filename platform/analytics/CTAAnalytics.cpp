/*
 * Turns each showing, click or take-up of a prompt into an analytics event and keeps the counts
 * that the event carries. GenerateCTAEvent gets the history of the name, raises the count that
 * fits, fills and sends the event, and then has the history write itself to the hub's storage.
 * Histories sit in one map shared by all callers, and each reads its lifetime counts from the
 * storage once, on construction. Without a storage the event is still sent, with counts that begin
 * at zero for each report.
 */
#include "platform/analytics/CTAAnalytics.h"

#include <cstdint>
#include <exception>
#include <map>

#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "platform/device/HeldForRun.h"

namespace {

using HistoryMap = std::map<std::string, std::shared_ptr<CTAHistory>, std::less<>>;

HistoryMap& Histories()
{
    // The holder owns the map and the lambda makes it when there is none. Callers fetch the
    // reference anew each time and do not keep it past the engine run.
    static HeldForRun<HistoryMap> s_ctaHistory;
    return *s_ctaHistory.Get([] { return std::make_shared<HistoryMap>(); });
}

IAnalyticsStorage* HubStorage()
{
    Analytics* hub = Analytics::Instance();
    // Null covers both a missing hub and a hub without a storage; callers treat the two alike.
    return hub != nullptr ? hub->Storage() : nullptr;
}

// Adds in unsigned arithmetic, because signed overflow is undefined: 2147483647 wraps to
// -2147483648.
int Incremented(int value) { return static_cast<int>(static_cast<unsigned>(value) + 1u); }

// Takes only an integer that fits an int and otherwise leaves the output untouched. A missing
// member, the text "lots" and 3000000000 all give false.
bool ReadCount(const JsonDictionary& record, std::string_view name, int& out)
{
    const JsonValue* member = record.Find(name);
    if (member == nullptr || !member->IsInteger() || member->IsUnsigned())
        return false;
    const std::int64_t value = member->AsInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

const char* ToString(CTACategory category)
{
    switch (category) {
    case CTACategory::IVI: return "IVI";
    case CTACategory::IAP: return "IAP";
    case CTACategory::RateGame: return "RateGame";
    case CTACategory::EnableNotifications: return "EnableNotifications";
    case CTACategory::FeatureConsumption: return "FeatureConsumption";
    case CTACategory::CurrencyConsumption: return "CurrencyConsumption";
    case CTACategory::VisitCurrencyStore: return "VisitCurrencyStore";
    case CTACategory::VisitContentStore: return "VisitContentStore";
    case CTACategory::Social: return "Social";
    case CTACategory::Ads: return "Ads";
    case CTACategory::Brand: return "Brand";
    case CTACategory::Tapjoy: return "Tapjoy";
    case CTACategory::Notification: return "Notification";
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the type.
    // With no default label, compilers can warn about an enumerator the switch lacks.
    return "";
}

const char* ToString(CountType countType)
{
    switch (countType) {
    case CountType::Impression: return "Impression";
    case CountType::Click: return "Click";
    case CountType::Conversion: return "Conversion";
    }
    return "";
}

const char* ToString(FlowPlacement placement)
{
    switch (placement) {
    case FlowPlacement::PreGame: return "PreGame";
    case FlowPlacement::InGame: return "InGame";
    case FlowPlacement::PostGame: return "PostGame";
    case FlowPlacement::Menus: return "Menus";
    }
    return "";
}

// The storage is looked up once, here; later writes go through this reference and not through
// whatever storage the hub has by then.
CTAHistory::CTAHistory(std::string name) : m_name(std::move(name)), m_storage(HubStorage())
{
    IAnalyticsStorage* storage = m_storage.Get();
    if (storage == nullptr)
        return;
    const std::string text = storage->GetString(m_name, {});
    // Empty text means that nothing is stored yet, so the counts stay at zero and no error is
    // logged.
    if (text.empty())
        return;
    JsonValue parsed;
    // Text that does not parse leaves the value as it was made, which is no dictionary. The check
    // below therefore handles bad syntax and a wrong shape in the same way.
    try {
        parsed = JSON::Deserialise(text);
    } catch (const std::exception&) {
    }
    // A damaged record counts from zero again.
    int impressions = 0;
    int conversions = 0;
    // Both counts must be readable before either is taken, so a record with an ImpressionCount of
    // 4 and no ConversionCount gives 0 and 0.
    if (!parsed.IsDictionary() || !ReadCount(parsed.AsDictionary(), "ImpressionCount", impressions) ||
        !ReadCount(parsed.AsDictionary(), "ConversionCount", conversions)) {
        Log::Error(LogID::ANALYTICS, "The stored history of {0} is unreadable and counts from zero", m_name);
        return;
    }
    m_impressionCount = impressions;
    m_conversionCount = conversions;
}

void CTAHistory::IncrementViews()
{
    m_numberOfImpressionsThisSession = Incremented(m_numberOfImpressionsThisSession);
    m_impressionCount = Incremented(m_impressionCount);
}

void CTAHistory::IncrementConversions() { m_conversionCount = Incremented(m_conversionCount); }

void CTAHistory::UpdateStorage()
{
    IAnalyticsStorage* storage = m_storage.Get();
    if (storage == nullptr)
        return;
    JsonDictionary record;
    // The constructor reads these same names; changing one here alone would make the next run
    // count from zero.
    record.Set("ImpressionCount", m_impressionCount);
    record.Set("ConversionCount", m_conversionCount);
    storage->SetString(m_name, JSON::Serialise(JsonValue(std::move(record)), false, false));
    storage->Flush();
}

std::shared_ptr<CTAHistory> CTAAnalytics::GetHistory(const std::string& name)
{
    HistoryMap& histories = Histories();
    // Tested before the map is searched, so without a storage each call logs the error and starts
    // over, even for a name that is already kept.
    if (HubStorage() == nullptr) {
        Log::Error(LogID::ANALYTICS,
                   "Analytics storage is not ready for event {0}. Event will still fire but lacks impression history.",
                   name);
        auto fresh = std::make_shared<CTAHistory>(name);
        histories[name] = fresh;
        return fresh;
    }
    auto found = histories.find(name);
    if (found != histories.end())
        return found->second;
    auto made = std::make_shared<CTAHistory>(name);
    histories.emplace(name, made);
    return made;
}

void CTAAnalytics::GenerateCTAEvent(const std::string& name, CTACategory category, const std::string& subcategory,
                                    CountType countType, FlowPlacement flowPlacement, const std::string& recentScreen,
                                    const std::string& recentGameMode)
{
    AnalyticEvent e = Analytics::Event(std::string(EventIDs::CTA_EVENT), true);
    const std::shared_ptr<CTAHistory> history = GetHistory(name);
    // Counting comes before the event is filled, so the event includes the showing it reports: the
    // first one carries 1. A click changes neither count.
    if (countType == CountType::Conversion)
        history->IncrementConversions();
    else if (countType == CountType::Impression)
        history->IncrementViews();

    Analytics* hub = Analytics::Instance();
    const std::int64_t secondsIntoSession =
        hub != nullptr && hub->Session() != nullptr ? hub->Session()->SecondsThisSession() : 0;
    using Overall = ParameterIDs::OverallIDs;
    // Attributes keep the order of these calls, with the segmentation after them, and a test
    // compares the names in that order.
    e.Add(ParameterIDs::IMPRESSION_NAME, name)
        .Add(ParameterIDs::COUNT_TYPE, ToString(countType))
        .Add(ParameterIDs::CTA_CATEGORY, ToString(category))
        .Add(ParameterIDs::CTA_SUBCATEGORY, subcategory)
        .Add(ParameterIDs::IMPRESSIONS_THIS_SESSION, history->NumberOfImpressionsThisSession())
        .Add(ParameterIDs::FLOW_PLACEMENT, ToString(flowPlacement))
        .Add(ParameterIDs::SECONDS_INTO_SESSION, secondsIntoSession)
        .Add(ParameterIDs::RECENT_SCREEN, recentScreen)
        .Add(ParameterIDs::RECENT_GAME_MODE, recentGameMode)
        .Add(Overall::OV_IMPRESSION_COUNT, history->ImpressionCount())
        .Add(Overall::OV_CONVERSION_COUNT, history->ConversionCount());

    Analytics::Send(e);
    // Runs for a click too, with unchanged counts. Flushing at each report means that no count
    // waits for the end of the run.
    history->UpdateStorage();
}
