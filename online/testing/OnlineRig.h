#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "backend/OrvaneManager.h"
#include "backend/User.h"
#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "online/testing/LiveServer.h"
#include "platform/testing/TempDeviceStorage.h"

namespace engine {
class SceneObject;
}

namespace Tarnby::Online::Testing {

/// The game's backend client (its manager and every service) on a running engine, talking to a
/// live server of its own: what a device sees. Several rigs can share one server by passing it in.
class OnlineRig
{
public:
    OnlineRig();
    explicit OnlineRig(LiveServer& server);
    ~OnlineRig();

    LiveServer& Server() { return *m_server; }
    Orvane::OrvaneManager& Manager() { return *m_manager; }
    engine::Engine& GetEngine() { return m_engine; }
    template <class T>
    T* Service()
    {
        return m_manager->GetService<T>();
    }

    /// Enables the manager and runs frames until the handshake has made it ready.
    bool Connect();
    /// Connects, makes a guest account, logs it in and makes it the services' current user.
    bool SignInAsNewGuest();
    const std::shared_ptr<Orvane::User>& CurrentUser() const { return m_user; }

    /// Runs zero-length frames until `done` holds (real HTTP happens meanwhile).
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void Build();

    std::unique_ptr<LiveServer> m_ownServer;
    LiveServer* m_server = nullptr;
    engine::net::LoopbackHttpScope m_loopback;
    platform::testing::TempDeviceStorage m_storage;
    engine::net::HttpClient m_client;
    std::shared_ptr<Orvane::User> m_user;
    engine::Engine m_engine;
    engine::SceneObject* m_object = nullptr;
    Orvane::OrvaneManager* m_manager = nullptr;
};

}  // namespace Tarnby::Online::Testing
