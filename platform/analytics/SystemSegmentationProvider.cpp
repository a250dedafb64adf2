/*
 * Adds two identifiers to an event, the backend user id and the advertising id. They are
 * independent: a missing user skips the first and still lets the second be added.
 */
#include "platform/analytics/SystemSegmentationProvider.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/AnalyticsLinks.h"
#include "platform/device/Parameters.h"

void SystemSegmentationProvider::AttachCommonSegmentationParams(AnalyticEvent& e)
{
    AddOrvaneID(e);
    AddAdvertisingID(e);
}

void SystemSegmentationProvider::AddOrvaneID(AnalyticEvent& e)
{
    const IAnalyticsUserLinks* user = AnalyticsLinks::User();
    if (user == nullptr)
        return;
    const std::optional<std::int64_t> id = user->CurrentOrvaneID();
    // Only absence is tested, so an id of 0 would still be sent, as "0".
    if (!id)
        return;
    e.Add(ParameterIDs::ORVANE_ID, std::to_string(*id));
}

void SystemSegmentationProvider::AddAdvertisingID(AnalyticEvent& e)
{
    e.AddString(ParameterIDs::ADVERTIZING_ID,
                Parameters::IsAdvertisingTrackingEnabled() ? std::string_view(Parameters::AdvertisingID()) : "null");
}
