#pragma once

#include <string>
#include <vector>

#include "backend/AuthServiceHandler.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Tarnby::Orvane::AppIntegration {

/// Holds the scene's sign-in handlers, finds one by sign-in type for the login task machines, and
/// logs the current user out when the provider of its primary sign-in reports its token invalid.
class AuthServiceManager : public engine::Behaviour
{
public:
    using AuthServiceTokenInvalidated = engine::Event<const std::string& /*serviceName*/, const std::string& /*token*/>;

    /// The one manager: the held one, else one found in the loaded scenes, else a new one on a new
    /// object "Orvane Auth Service Manager" with no handlers (not kept across scene loads).
    /// Needs a running engine. Valid until that object is destroyed.
    static AuthServiceManager* Instance();

    /// The scene's handlers, in order; subscribed once when the manager starts.
    void SetAuthServiceHandlers(std::vector<engine::Ref<AuthServiceHandler>> handlers)
    {
        m_authServiceHandlers = std::move(handlers);
    }
    const std::vector<engine::Ref<AuthServiceHandler>>& AuthServiceHandlers() const { return m_authServiceHandlers; }

    /// The first live handler, in order, whose name equals `serviceName` exactly; none otherwise.
    AuthServiceHandler* GetAuthService(const std::string& serviceName) const;
    /// Raises AuthTokenInvalidated, then logs the current user out when its primary sign-in type
    /// is `authServiceName`.
    void OnAuthInvalidated(const std::string& authServiceName, const std::string& authToken);

    AuthServiceTokenInvalidated AuthTokenInvalidated;

protected:
    void Start() override;

private:
    static inline engine::Ref<AuthServiceManager> s_authServiceManager;

    std::vector<engine::Ref<AuthServiceHandler>> m_authServiceHandlers;
};

}  // namespace Tarnby::Orvane::AppIntegration
