/*
 * Registers a fixed session with the fake, builds a user carrying that session and then connects,
 * making the user current through the manager's user service. Readiness needs both a successful
 * connection and that service.
 */
#include "backend/testing/SignedInBackendRig.h"

#include "backend/UserService.h"

namespace Tarnby::Orvane::Testing {

SignedInBackendRig::SignedInBackendRig()
{
    Backend().AddSession(std::string(SESSION_ID));
    m_user = std::make_shared<User>();
    m_user->SetOrvaneID(ORVANE_ID);
    m_user->SetSessionID(std::string(SESSION_ID));
    m_ready = Connect();
    if (auto* users = Manager().GetService<Services::UserService>())
        users->SetCurrentUser(m_user);
    else
        m_ready = false;
}

FakeEndpointOptions SignedInBackendRig::SessionEndpoint()
{
    FakeEndpointOptions options;
    options.m_signed = true;
    options.m_requiresSession = true;
    return options;
}

JsonDictionary SignedInBackendRig::LastMessage(std::string_view path)
{
    const std::vector<FakeBackendCall> calls = Backend().Calls();
    // Searches from the newest call back, so repeated calls give the latest one.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->m_path == path)
            return call->m_message;
    return {};
}

}  // namespace Tarnby::Orvane::Testing
