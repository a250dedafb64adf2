/*
 * Sends the signing request for a discount on behalf of the user service's current user, and hands
 * the finished request to the caller's callback.
 */
#include "backend/SubscriptionService.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Services::Subscription {

void SubscriptionService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    // Fetched once and shared, so the user service lives at least as long as this reference.
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<SubscriptionService::SignOperation> SubscriptionService::RequestPaymentDiscountInfo(
    const std::string& productId, const std::string& discountId, const std::string& bundleId, Completed complete)
{
    // Without a user service the request is built with a null user.
    auto request =
        std::make_shared<Request>(GetServiceURL(SignSubPath), m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("product", productId);
    request->SetArgument("offer", discountId);
    request->SetArgument("bundle_id", bundleId);
    // The first lambda yields the operation's result; the second drops it, as the callback takes
    // only the request.
    return SendOperation<SignOperation>(
        request, [](Request& r) { return r.IsSuccessful(); }, std::move(complete),
        [](const auto& callback, bool, Request& r) { callback(r); });
}

}  // namespace Tarnby::Orvane::Services::Subscription
