/*
 * Builds the user info event from the engine's time zone and the device parameters, leaving the
 * sending to the caller.
 */
#include "platform/analytics/AnalyticsHelper.h"

#include "engine/TimeZone.h"
#include "platform/analytics/Analytics.h"
#include "platform/device/Parameters.h"

AnalyticEvent AnalyticsHelper::UserInfoEvent(const std::string& orvaneId)
{
    AnalyticEvent e = Analytics::Event(std::string(EventIDs::USER_INFO), false);
    e.Add(ParameterIDs::TIMEZONE, engine::TimeZone::LocalStandardName())
        .Add(ParameterIDs::DEVICE, Parameters::DeviceName())
        .Add(ParameterIDs::FORM_FACTOR, Parameters::DeviceType())
        .Add(ParameterIDs::ADVERTIZING_ID, Parameters::AdvertisingID());
    // Tested here because Add would log an error for an empty text.
    if (!orvaneId.empty())
        e.Add(ParameterIDs::ORVANE_ID, orvaneId);
    return e;
}
