#include "backend/OnlineService.h"

namespace Tarnby::Orvane {

void OnlineService::Start(IRequestManager& requestManager, IOnlineServiceManager& /*serviceManager*/)
{
    m_requestManager = &requestManager;
}

std::string OnlineService::GetServiceURL(std::string_view subPart) const
{
    const std::optional<std::string> name = ServiceURLName();
    if (!name)
        return std::string(subPart);
    const std::optional<std::string> version = ServiceVersionString();
    std::string url = "/" + *name + "/";
    if (version)
        url += *version + "/";
    url += subPart;
    return url;
}

}  // namespace Tarnby::Orvane
