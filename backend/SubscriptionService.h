#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"

namespace Tarnby::Orvane::Services {
class UserService;
}

namespace Tarnby::Orvane::Services::Subscription {

/// Asks the backend to sign a subscription discount offer; the caller reads the reply from the
/// finished request.
class SubscriptionService : public OnlineService
{
public:
    using SignOperation = AsyncOrvaneOperation<bool>;
    using Completed = std::function<void(Request& request)>;

    static constexpr const char* SignSubPath = "sign";

    std::optional<std::string> ServiceURLName() const override { return "subscription"; }
    std::optional<std::string> ServiceVersionString() const override { return "v1"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// Sent for the current user, logged in or not (without one it goes out without a session and
    /// fails). The operation's data is whether the request succeeded. The callback may be empty.
    std::shared_ptr<SignOperation> RequestPaymentDiscountInfo(const std::string& productId,
                                                              const std::string& discountId,
                                                              const std::string& bundleId, Completed complete = {});

private:
    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services::Subscription
