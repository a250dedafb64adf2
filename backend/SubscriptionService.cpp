#include "backend/SubscriptionService.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Services::Subscription {

void SubscriptionService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<SubscriptionService::SignOperation> SubscriptionService::RequestPaymentDiscountInfo(
    const std::string& productId, const std::string& discountId, const std::string& bundleId, Completed complete)
{
    auto request =
        std::make_shared<Request>(GetServiceURL(SignSubPath), m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("product", productId);
    request->SetArgument("offer", discountId);
    request->SetArgument("bundle_id", bundleId);
    auto operation = std::make_shared<SignOperation>(request);
    std::weak_ptr<SignOperation> weakOperation = operation;
    request->SetCompleteCallback([weakOperation, callback = std::move(complete)](Request& r) {
        if (auto op = weakOperation.lock())
            op->Complete(r.IsSuccessful());
        if (callback)
            callback(r);
    });
    if (m_requestManager != nullptr)
        m_requestManager->SendRequest(request);
    else
        request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
    return operation;
}

}  // namespace Tarnby::Orvane::Services::Subscription
