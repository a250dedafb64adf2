#pragma once

#include <memory>

#include "backend/OnlineService.h"
#include "backend/User.h"

namespace Tarnby::Orvane::Services {

/// Holds the backend client's current user, on whose behalf session-bound requests are sent.
class UserService : public OnlineService
{
public:
    /// None until a login sets one.
    const std::shared_ptr<User>& CurrentUser() const { return m_currentUser; }
    /// Raises nothing.
    void SetCurrentUser(std::shared_ptr<User> user) { m_currentUser = std::move(user); }
    /// A current user with a session id.
    bool IsCurrentUserAuthenticated() const { return m_currentUser != nullptr && m_currentUser->IsAuthenticated(); }

private:
    std::shared_ptr<User> m_currentUser;
};

}  // namespace Tarnby::Orvane::Services
