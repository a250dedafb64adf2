#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/CognitoAuthDetails.h"
#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// Exchanges the logged-in user's session for temporary credentials of a cloud identity pool, for
/// a caller that talks to that provider directly.
class AWSServicesService : public OnlineService
{
public:
    using CognitoAuthDetails = Services::CognitoAuthDetails;
    using LoginOperation = AsyncOrvaneOperation<std::optional<CognitoAuthDetails>>;
    /// Details are none when the login failed or the reply lacked them; the status tells why.
    using LoggedIn =
        std::function<void(const std::optional<CognitoAuthDetails>& details, const std::optional<RequestStatus>& status)>;

    static constexpr const char* LoginURL = "/aws/login";

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// None, sending nothing and never calling back, without an authenticated current user.
    std::shared_ptr<LoginOperation> LoginToCognito(LoggedIn onLoggedIn = {});

private:
    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
