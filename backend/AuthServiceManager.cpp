/*
 * Carries a provider's report of a dead token to the client's session: Start subscribes to each
 * live handler, and a report passes through OnAuthInvalidated, which raises the manager's own
 * event and may log the current user out. The handler list has to be set before Start runs, since
 * later entries are found by GetAuthService but their reports are not forwarded.
 */
#include "backend/AuthServiceManager.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace Tarnby::Orvane::AppIntegration {

AuthServiceManager* AuthServiceManager::Instance()
{
    if (!s_authServiceManager)
    {
        AuthServiceManager* found = engine::Object::FindObjectOfType<AuthServiceManager>();
        if (found == nullptr)
            found = engine::SceneObject::Create("Orvane Auth Service Manager")->AddComponent<AuthServiceManager>();
        s_authServiceManager = found;
    }
    return s_authServiceManager.Get();
}

void AuthServiceManager::Start()
{
    for (const engine::Ref<AuthServiceHandler>& reference : m_authServiceHandlers)
    {
        AuthServiceHandler* handler = reference.Get();
        if (handler == nullptr)
            continue;
        // References instead of raw pointers: a report that arrives after either object is
        // destroyed resolves to null and is dropped.
        engine::Ref<AuthServiceManager> self(this);
        engine::Ref<AuthServiceHandler> source(handler);
        handler->AuthTokenInvalidated.Add(
            [self, source](const std::string& token) {
                AuthServiceManager* manager = self.Get();
                AuthServiceHandler* invalidated = source.Get();
                if (manager != nullptr && invalidated != nullptr)
                    manager->OnAuthInvalidated(invalidated->AuthServiceName(), token);
            },
            this);
    }
}

AuthServiceHandler* AuthServiceManager::GetAuthService(const std::string& serviceName) const
{
    for (const engine::Ref<AuthServiceHandler>& reference : m_authServiceHandlers)
        if (AuthServiceHandler* handler = reference.Get(); handler != nullptr && handler->AuthServiceName() == serviceName)
            return handler;
    return nullptr;
}

void AuthServiceManager::OnAuthInvalidated(const std::string& authServiceName, const std::string& authToken)
{
    // Listeners run before the user is looked up, so they still see the user who may be logged out
    // next.
    AuthTokenInvalidated.Raise(authServiceName, authToken);
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    Services::UserService* users = services ? services->GetService<Services::UserService>() : nullptr;
    if (users == nullptr || users->CurrentUser() == nullptr)
        return;
    // With a primary type of "guid", a "facebook" report ends here and the user stays logged in.
    const auto& primary = users->CurrentUser()->PrimaryAuthService();
    if (primary != nullptr && primary->Type() == authServiceName)
        users->Logout();
}

}  // namespace Tarnby::Orvane::AppIntegration
