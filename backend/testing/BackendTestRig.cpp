/*
 * Sets up a backend manager against a fake backend and advances it by hand, either by engine
 * frames or by polling HTTP alone. Global state is reset on both construction and destruction, so
 * one test does not leak into the next.
 */
#include "backend/testing/BackendTestRig.h"

#include <thread>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "platform/device/ConfigManager.h"
#include "platform/testing/NetworkStateControl.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Testing {

BackendTestRig::BackendTestRig()
{
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    ConfigManager::Instance()->Clear();
    m_object = engine::SceneObject::Create("Orvane");
    // Deactivated before the component is added, so that enabling waits until the connection and
    // client are set.
    m_object->SetActive(false);
    m_manager = m_object->AddComponent<OrvaneManager>();
    m_manager->SetConnectionConfig(m_backend.MakeConnectionConfig());
    m_manager->SetHttpClient(m_client);
}

BackendTestRig::~BackendTestRig()
{
    // The engine goes first, while the client and the storage folder its manager relies on still
    // exist.
    m_engine.Shutdown();
    Core::Storage::KeyValueStorage::Dispose();
    ConfigManager::Instance()->Clear();
}

float BackendTestRig::Now() const { return engine::Time::RealtimeSinceStartup(); }

void BackendTestRig::Enable() { m_object->SetActive(true); }

bool BackendTestRig::Connect()
{
    Enable();
    Frame(0.5f);
    return PumpUntil([this] { return m_manager->IsReady(); });
}

void BackendTestRig::Frame(float seconds) { m_engine.Step(seconds); }

bool BackendTestRig::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds without
    // running a frame.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_engine.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool BackendTestRig::WaitForHttp(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_client.ActiveCount() > 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::shared_ptr<Request> BackendTestRig::MakeRequest(const std::string& path, std::shared_ptr<User> user)
{
    // The callback shares ownership of the counter, so a request may complete even after the rig
    // is gone.
    return std::make_shared<Request>(path, std::move(user), [count = m_completions](Request&) { ++*count; });
}

}  // namespace Tarnby::Orvane::Testing
