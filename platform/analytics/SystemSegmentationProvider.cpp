#include "platform/analytics/SystemSegmentationProvider.h"

#include <memory>
#include <string>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/device/Parameters.h"

void SystemSegmentationProvider::AttachCommonSegmentationParams(AnalyticEvent& e)
{
    AddOrvaneID(e);
    AddAdvertisingID(e);
}

void SystemSegmentationProvider::AddOrvaneID(AnalyticEvent& e)
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    if (services == nullptr)
        return;
    const auto* users = services->GetService<Tarnby::Orvane::Services::UserService>();
    if (users == nullptr || users->CurrentUser() == nullptr)
        return;
    e.Add(ParameterIDs::ORVANE_ID, std::to_string(users->CurrentUser()->OrvaneID()));
}

void SystemSegmentationProvider::AddAdvertisingID(AnalyticEvent& e)
{
    e.AddString(ParameterIDs::ADVERTIZING_ID,
                Parameters::IsAdvertisingTrackingEnabled() ? std::string_view(Parameters::AdvertisingID()) : "null");
}
