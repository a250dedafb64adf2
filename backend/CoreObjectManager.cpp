#include "backend/CoreObjectManager.h"

#include "backend/BackendAnalyticsUser.h"
#include "platform/analytics/AnalyticsLinks.h"

namespace Tarnby::Orvane {

void CoreObjectManager::SetServiceManager(IOnlineServiceManager* manager)
{
    s_serviceManager = manager;
    AnalyticsLinks::SetUser(manager != nullptr ? &BackendAnalyticsUser::Instance() : nullptr);
}

}  // namespace Tarnby::Orvane
