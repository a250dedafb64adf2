/*
 * Installs itself as the backend's service manager on construction and sets null on destruction,
 * rather than restoring an earlier one, so lifetimes must not overlap. A lookup offers the one
 * user service to the predicate and yields null on a mismatch.
 */
#include "backend/testing/UserServiceRegistry.h"

#include "backend/CoreObjectManager.h"
#include "backend/User.h"

namespace Tarnby::Orvane::Testing {

UserServiceRegistry::UserServiceRegistry() { CoreObjectManager::SetServiceManager(this); }

UserServiceRegistry::~UserServiceRegistry() { CoreObjectManager::SetServiceManager(nullptr); }

std::shared_ptr<OnlineService> UserServiceRegistry::FindFirstService(const ServiceMatch& matches) const
{
    return matches(*m_users) ? m_users : nullptr;
}

void UserServiceRegistry::SignIn(std::int64_t orvaneId)
{
    auto user = std::make_shared<User>("guid", "device-id", "token");
    user->SetOrvaneID(orvaneId);
    m_users->SetCurrentUser(std::move(user));
}

}  // namespace Tarnby::Orvane::Testing
