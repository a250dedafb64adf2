/*
 * Looks up the current user's id afresh on each call, going from service manager to user service
 * to user, and gives none as soon as one of them is missing, so no id outlives its user.
 */
#include "backend/BackendAnalyticsUser.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane {

BackendAnalyticsUser& BackendAnalyticsUser::Instance()
{
    static BackendAnalyticsUser instance;
    return instance;
}

std::optional<std::int64_t> BackendAnalyticsUser::CurrentOrvaneID() const
{
    const IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    if (services == nullptr)
        return std::nullopt;
    const auto* users = services->GetService<Services::UserService>();
    if (users == nullptr || users->CurrentUser() == nullptr)
        return std::nullopt;
    return users->CurrentUser()->OrvaneID();
}

}  // namespace Tarnby::Orvane
