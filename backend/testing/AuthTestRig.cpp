/*
 * Connects a backend client to fake user endpoints, then drives logins by sending a call and
 * pumping until its answer has arrived.
 */
#include "backend/testing/AuthTestRig.h"

#include "backend/WWWRequestManager.h"

namespace Tarnby::Orvane::Testing {

AuthTestRig::AuthTestRig() : m_endpoints(m_rig.Backend())
{
    // Connecting enables the manager, which builds its services, so the lookups below must come
    // afterwards.
    m_connected = m_rig.Connect();
    m_auth = m_rig.Manager().GetService<Services::Auth::AuthService>();
    m_users = m_rig.Manager().GetService<Services::UserService>();
}

bool AuthTestRig::Settle()
{
    // A missing transport counts as settled, since it has nothing in flight.
    return PumpUntil([this] {
        WWWRequestManager* transport = m_rig.Manager().Transport();
        return transport == nullptr || transport->NoOfActiveRequests() == 0;
    });
}

// Creating the account yields only its token; a second call logs in with it.
bool AuthTestRig::LoginAsNewGuest()
{
    std::shared_ptr<User> created;
    m_auth->Create("", "guid", [&](bool success, const auto&, const std::shared_ptr<User>& user, const auto&) {
        if (success)
            created = user;
    });
    if (!Settle() || created == nullptr)
        return false;
    const auto& primary = created->PrimaryAuthService();
    bool loggedIn = false;
    m_auth->Login(primary->Token().value_or(""), "guid",
                  [&](bool success, const auto&, const auto&) { loggedIn = success; });
    return Settle() && loggedIn;
}

JsonDictionary AuthTestRig::LastMessage(std::string_view path) const
{
    const auto calls = const_cast<BackendTestRig&>(m_rig).Backend().Calls();
    // Searches from the newest call backwards; an uncalled path gives an empty dictionary.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->m_path == path)
            return it->m_message;
    return {};
}

}  // namespace Tarnby::Orvane::Testing
