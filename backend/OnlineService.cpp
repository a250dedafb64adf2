/*
 * Links a service to the manager that started it and builds the URL paths its requests use. Until
 * Start has stored that manager, Send has nowhere to pass a request and completes it at once as
 * unavailable.
 */
#include "backend/OnlineService.h"

#include "backend/IRequestManager.h"
#include "backend/Request.h"

namespace Tarnby::Orvane {

void OnlineService::Start(IRequestManager& requestManager, IOnlineServiceManager& /*serviceManager*/)
{
    m_requestManager = &requestManager;
}

void OnlineService::Send(const std::shared_ptr<Request>& request) const
{
    if (m_requestManager != nullptr)
        m_requestManager->SendRequest(request);
    else
        request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
}

std::string OnlineService::GetServiceURL(std::string_view subPart) const
{
    const std::optional<std::string> name = ServiceURLName();
    if (!name)
        return std::string(subPart);
    const std::optional<std::string> version = ServiceVersionString();
    // A name "user", version "v2" and subPart "login" give "/user/v2/login".
    std::string url = "/" + *name + "/";
    if (version)
        url += *version + "/";
    url += subPart;
    return url;
}

}  // namespace Tarnby::Orvane
