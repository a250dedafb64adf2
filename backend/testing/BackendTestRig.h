#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backend/OrvaneManager.h"
#include "backend/Request.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "platform/testing/TempDeviceStorage.h"

namespace engine {
class SceneObject;
}

namespace Tarnby::Orvane::Testing {

/// A running engine with a backend manager on a scene object, wired to a fake backend through an
/// HTTP client of its own. The network reads as online. The manager's object starts inactive, so a
/// test sets the manager up before Enable(). Frames move the engine's clock; pumping runs zero-length frames so
/// that real HTTP can happen while the clock stands still. The app's persistent-data folder (the
/// key-value store's file, the credential key) is a fresh folder of the rig's own.
class BackendTestRig
{
public:
    BackendTestRig();
    ~BackendTestRig();

    FakeOrvaneBackend& Backend() { return m_backend; }
    engine::net::HttpClient& Client() { return m_client; }
    engine::Engine& GetEngine() { return m_engine; }
    OrvaneManager& Manager() { return *m_manager; }
    /// Real seconds since start-up, as the backend client reads them.
    float Now() const;

    /// Runs the manager's enable (building its transport and services).
    void Enable();
    /// Enables the manager and runs frames until the handshake has made it ready.
    bool Connect();
    /// One frame of `seconds`.
    void Frame(float seconds);
    /// Runs zero-length frames until `done` holds.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Polls only the HTTP client (no frame) until no exchange is in flight.
    bool WaitForHttp(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    /// A request whose completions are counted.
    std::shared_ptr<Request> MakeRequest(const std::string& path, std::shared_ptr<User> user = nullptr);
    int Completions() const { return *m_completions; }

    const std::filesystem::path& DataFolder() const { return m_storage.Path(); }

private:
    // First: the device parameters the transport reads keep their session count here.
    platform::testing::TempDeviceStorage m_storage;
    FakeOrvaneBackend m_backend;
    engine::net::HttpClient m_client;
    std::shared_ptr<int> m_completions = std::make_shared<int>(0);
    // Declared last: its shut-down destroys the manager, whose transport uses the client.
    engine::Engine m_engine;
    engine::SceneObject* m_object = nullptr;
    OrvaneManager* m_manager = nullptr;
};

}  // namespace Tarnby::Orvane::Testing
