/*
 * Assembles a server manager with sign-in handlers, a recording shell and a fake backend, and
 * drives it by pumping until a condition holds. Construction only wires the parts; ConnectBackend
 * starts the connection and Settle waits for the work that follows. The service and the ping
 * verdict are shared static state, so both are reset on the way in and out to keep one rig from
 * affecting the next.
 */
#include "services/testing/ServerManagerRig.h"

#include <filesystem>
#include <fstream>

#include "backend/AuthServiceHandler.h"
#include "backend/AuthServiceManager.h"
#include "backend/WWWRequestManager.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/net/Ping.h"
#include "services/DWKServerService.h"
#include "services/FacebookAuthHandler.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

namespace services::testing {

ServerManagerRig::ServerManagerRig() : m_users(m_backend.Backend()), m_connectionLost(std::make_shared<StringVar>())
{
    DWKServerService::ResetService();
    engine::net::Ping::SetStandInVerdict(std::nullopt);
    // Has to come before Enable, so that the client does not connect until ConnectBackend asks for
    // it.
    m_backend.Manager().SetConnectAutomatically(false);
    m_backend.Enable();

    engine::SceneObject* signIn = engine::SceneObject::Create("Sign-in");
    auto* guest = signIn->AddComponent<Tarnby::Orvane::AppIntegration::GUIDAuthHandler>();
    auto* facebook = signIn->AddComponent<FacebookAuthHandler>();
    signIn->AddComponent<Tarnby::Orvane::AppIntegration::AuthServiceManager>()->SetAuthServiceHandlers({guest, facebook});

    m_shell = engine::SceneObject::Create("App shell")->AddComponent<RecordingAppShell>();
    m_manager = engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
    m_manager->SetConnectionLost(m_connectionLost);
    // Each callback owns a share of its counter rather than pointing at the rig, so the counter
    // stays valid for as long as the callback exists.
    m_manager->onLogin.Add([count = m_logins] { ++*count; });
    m_manager->onOffline.Add([count = m_offlines] { ++*count; });
    m_manager->onReconnect.Add([count = m_reconnects] { ++*count; });
    m_manager->onDisconnect.Add([count = m_disconnects] { ++*count; });
}

ServerManagerRig::~ServerManagerRig()
{
    engine::net::Ping::SetStandInVerdict(std::nullopt);
    DWKServerService::ResetService();
}

bool ServerManagerRig::ConnectBackend()
{
    m_backend.Manager().Connect();
    return PumpUntil([this] { return m_backend.Manager().IsReady(); });
}

bool ServerManagerRig::Settle()
{
    return PumpUntil([this] {
        auto* transport = m_backend.Manager().Transport();
        // A missing transport counts as idle, and below a missing task machine counts as finished,
        // so a rig that has started nothing settles at once. With a machine present, both
        // conditions must hold in the same check, as a finished request can still leave its task
        // undecided.
        const bool idle = transport == nullptr || transport->NoOfActiveRequests() == 0;
        const auto& machine = m_manager->ServerTaskMachine();
        return idle && (!machine || machine->TaskResult() != DWKServerManager::TaskMachine::Result::Undetermined);
    });
}

void ServerManagerRig::StoreAccount(const std::string& type, const std::string& id, const std::string& token,
                                    const std::string& orvaneId)
{
    engine::crypto::CredentialStore credentials;
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_NAME_KEY, Value(type));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_ID_KEY, Value(id));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_TOKEN_KEY, Value(credentials.Protect(token).value_or("")));
    // An empty id leaves the stored user id as it was; it does not clear an earlier one.
    if (!orvaneId.empty())
        KeyValueStorage::SetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(orvaneId));
}

void ServerManagerRig::LoseCredentialKey(KeyLoss loss)
{
    const std::filesystem::path key = engine::crypto::CredentialStore().KeyFilePath();
    std::error_code error;
    // The error_code form does not throw when the file is absent, so losing a key that was never
    // created is allowed. Both kinds of loss start with this removal; Damaged then puts a file
    // with other content in its place.
    std::filesystem::remove(key, error);
    if (loss == KeyLoss::Damaged)
        std::ofstream(key, std::ios::binary | std::ios::trunc) << "not a key";
}

std::vector<std::string> ServerManagerRig::LoginTypes()
{
    std::vector<std::string> types;
    for (const auto& call : m_backend.Backend().Calls())
        if (call.m_path == "/user/v1/login")
            types.push_back(call.m_message.Find("type")->AsString());
    // In call order, with repeats kept: two guest logins give two entries. Each login message must
    // carry a "type", as the result of Find is used unchecked.
    return types;
}

}  // namespace services::testing
