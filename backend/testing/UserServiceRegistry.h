#pragma once

#include <cstdint>
#include <memory>

#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Testing {

/// The backend's service registry holding only a user service; installed as the backend's
/// service manager while it lives.
class UserServiceRegistry final : public IOnlineServiceManager
{
public:
    UserServiceRegistry();
    ~UserServiceRegistry() override;
    UserServiceRegistry(const UserServiceRegistry&) = delete;
    UserServiceRegistry& operator=(const UserServiceRegistry&) = delete;

    std::shared_ptr<OnlineService> FindFirstService(const ServiceMatch& matches) const override;
    void AddServiceObject(std::shared_ptr<OnlineService>) override {}

    /// Makes a user with this backend id current.
    void SignIn(std::int64_t orvaneId);

    std::shared_ptr<Services::UserService> m_users = std::make_shared<Services::UserService>();
};

}  // namespace Tarnby::Orvane::Testing
