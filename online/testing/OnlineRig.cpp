/*
 * Puts the backend client on an engine and drives it frame by frame. Build prepares an inactive
 * manager, Connect enables it and waits for the handshake, and SignInAsNewGuest goes on to create
 * and log in a guest. Waiting goes through PumpUntil, which steps the engine on the calling
 * thread.
 */
#include "online/testing/OnlineRig.h"

#include <thread>

#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "platform/device/ConfigManager.h"
#include "platform/testing/NetworkStateControl.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Online::Testing {

// m_ownServer is declared before m_server, so the server exists when its pointer is taken.
OnlineRig::OnlineRig() : m_ownServer(std::make_unique<LiveServer>()), m_server(m_ownServer.get()) { Build(); }

OnlineRig::OnlineRig(LiveServer& server) : m_server(&server) { Build(); }

void OnlineRig::Build()
{
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    ConfigManager::Instance()->Clear();
    m_object = engine::SceneObject::Create("Orvane");
    // Inactive while the component is added, so the manager has its settings and HTTP client
    // before Connect enables it.
    m_object->SetActive(false);
    m_manager = m_object->AddComponent<Orvane::OrvaneManager>();
    m_manager->SetConnectionConfig(m_server->MakeConnectionConfig());
    m_manager->SetHttpClient(m_client);
}

OnlineRig::~OnlineRig()
{
    // The engine stops while the HTTP client and device storage members still exist. The shared
    // storage and configs are then cleared so that the next rig starts without them.
    m_engine.Shutdown();
    Core::Storage::KeyValueStorage::Dispose();
    ConfigManager::Instance()->Clear();
}

bool OnlineRig::Connect()
{
    m_object->SetActive(true);
    // The only game time that passes while connecting, as PumpUntil's frames have zero length.
    m_engine.Step(0.5f);
    return PumpUntil([this] { return m_manager->IsReady(); });
}

bool OnlineRig::SignInAsNewGuest()
{
    if (!Connect())
        return false;
    auto* users = Service<Orvane::Services::UserService>();
    if (users == nullptr)
        return false;
    std::shared_ptr<Orvane::User> created;
    bool createDone = false;
    users->CreateAnonymousUser([&](bool success, const std::shared_ptr<Orvane::User>& user, const auto&) {
        createDone = true;
        if (success)
            created = user;
    });
    // A refused creation leaves `created` null even though the callback ran, so both are tested.
    if (!PumpUntil([&] { return createDone; }) || created == nullptr || created->PrimaryAuthService() == nullptr)
        return false;
    const auto& service = *created->PrimaryAuthService();
    bool loginDone = false;
    users->Login([&](bool success, const std::shared_ptr<Orvane::User>& user, const auto&) {
        loginDone = true;
        if (success)
            m_user = user;
    }, service.Type().value_or(""), service.Token().value_or(""));
    if (!PumpUntil([&] { return loginDone; }) || m_user == nullptr)
        return false;
    users->SetCurrentUser(m_user);
    return m_user->IsAuthenticated();
}

bool OnlineRig::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    // Real time limits the wait, since zero-length frames don't advance game time. The condition
    // is tested first, so one that already holds returns true without a frame.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_engine.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Tarnby::Online::Testing
