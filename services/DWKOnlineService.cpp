#include "services/DWKOnlineService.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"

void DWKOnlineService::Start()
{
    auto* connection = Tarnby::Orvane::CoreObjectManager::ServerConnection();
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    if (!connection || !services) {
        m_userService = nullptr;
        return;
    }
    Tarnby::Orvane::OnlineService::Start(*connection, *services);
    m_userService = services->GetService<Tarnby::Orvane::Services::UserService>();
}
