#include "backend/DeviceService.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "platform/device/Parameters.h"

namespace Tarnby::Orvane::Services {

DeviceService::~DeviceService()
{
    if (m_userService)
        m_userService->LoginChanged.RemoveAllOf(this);
}

void DeviceService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    if (m_userService)
        m_userService->LoginChanged.RemoveAllOf(this);
    m_userService = serviceManager.GetServiceShared<UserService>();
    if (m_userService)
        m_userService->LoginChanged.Add([this](const std::shared_ptr<User>& user) { OnLoginChanged(user); }, this);
}

void DeviceService::OnLoginChanged(const std::shared_ptr<User>& user)
{
    if (user != nullptr && !user->SessionID().empty())
        RegisterDeviceInformation();
}

void DeviceService::RegisterDeviceInformation()
{
    const std::string& udid = Parameters::UDID();
    if (udid.empty() || m_requestManager == nullptr)
        return;
    auto request = std::make_shared<Request>(SetURL, m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("device_id_type", DeviceIDType());
    request->SetArgument("device_identifier", udid);
    request->SetArgument("device_type", Parameters::DeviceType());
    request->SetArgument("device", Parameters::DeviceName());
    request->SetArgument("os_version", Parameters::OsVersion());
    request->SetArgument("locale", Parameters::Locale());
    request->SetArgument("carrier", Parameters::Carrier());
    m_requestManager->SendRequest(request);
}

}  // namespace Tarnby::Orvane::Services
