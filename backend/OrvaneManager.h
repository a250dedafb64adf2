#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestErrorHandler.h"
#include "backend/IRequestManager.h"
#include "backend/NetworkLogLevel.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SystemLanguage.h"
#include "engine/crypto/Crypto.h"
#include "platform/device/NetworkState.h"

namespace engine::net {
class HttpClient;
}

namespace Tarnby::Orvane::AppIntegration {
class ForceUpgradeHandler;
}

namespace Tarnby::Orvane {

class ConnectionConfig;
class OnlineService;
class Request;
class ServiceVersionConfig;
class WWWRequestManager;

/// The entry point of the backend client, a component on a persistent object of the start-up
/// scene. When enabled it builds the transport and the services; every frame it watches the
/// network, connects with a handshake while not ready and lets the transport finish its requests.
/// It is every service's request sender, error-handler registry and service registry.
class OrvaneManager : public engine::Behaviour,
                      public IRequestManager,
                      public IRequestErrorHandler,
                      public IOnlineServiceManager
{
public:
    OrvaneManager();
    ~OrvaneManager() override;

    // Settings the scene gives the component.
    void SetConnectionConfig(std::shared_ptr<ConnectionConfig> config) { m_connectionConfig = std::move(config); }
    const std::shared_ptr<ConnectionConfig>& GetConnectionConfig() const { return m_connectionConfig; }
    NetworkLogLevel LogLevel() const { return m_logLevel; }
    void SetLogLevel(NetworkLogLevel level) { m_logLevel = level; }
    bool ConnectAutomatically() const { return m_connectAutomatically; }
    void SetConnectAutomatically(bool connect)
    {
        m_connectAutomatically = connect;
        SetNeedsUpdate(true);
    }
    void SetServicesUsed(std::shared_ptr<ServiceVersionConfig> services) { m_servicesUsed = std::move(services); }
    /// The handler of out-of-date app versions; without one, enabling adds one to this object.
    void SetUpgradeHandler(AppIntegration::ForceUpgradeHandler* handler);
    AppIntegration::ForceUpgradeHandler* UpgradeHandler() const;
    /// The store listing the handler that enabling adds sends the player to.
    static constexpr std::string_view STORE_LISTING_URL = "market://details?id=com.tarnby.dwk";

    /// The HTTP client the transport sends with; the engine's shared one unless set before enabling.
    void SetHttpClient(engine::net::HttpClient& client) { m_httpClient = &client; }

    // IRequestManager
    bool IsReady() const override { return m_isReady; }
    float RequestTimeout() const override { return m_requestTimeout; }
    void SetRequestTimeout(float seconds) override { m_requestTimeout = seconds; }
    /// Ready: hands the request to the transport. Not ready: completes it before returning with
    /// 503 "SERVER NOT READY!", without running the error handlers.
    void SendRequest(std::shared_ptr<Request> request) override;
    /// Does nothing: the per-frame update polls.
    void UpdateRequests() override {}
    void SetLanguageAcceptHeader(std::string_view content) override;
    void SetLanguageAcceptHeader(engine::SystemLanguage language);

    // IRequestErrorHandler: handlers by backend code, then by HTTP status, in registration order.
    void HandleErrors(Request& request) override;
    void AddErrorHandler(Error error, HandleRequestError handler) override;
    void AddErrorHandler(std::int64_t httpStatusCode, HandleRequestError handler) override;
    void RemoveErrorHandler(Error error, const HandleRequestError& handler) override;
    void RemoveErrorHandler(std::int64_t httpStatusCode, const HandleRequestError& handler) override;

    // IOnlineServiceManager
    std::shared_ptr<OnlineService> FindFirstService(const ServiceMatch& matches) const override;
    std::shared_ptr<OnlineService> FindFirstServiceOf(std::type_index type, const ServiceMatch& matches) const override;
    void AddServiceObject(std::shared_ptr<OnlineService> service) override;

    /// Connects with the registered connection settings, or the component's own.
    void Connect();
    void Connect(std::shared_ptr<ConnectionConfig> newConfig);
    /// Not ready, and no automatic reconnection until the next Connect.
    void ForceDisconnect();
    /// The connection's base address.
    std::string GetServerURL() const;

    /// Raised with the new value whenever readiness changes.
    engine::Event<OrvaneManager&, bool> ReadyStateChanged;
    /// Raised once the services are created, before they are started.
    engine::Event<OrvaneManager&> Initialised;

    /// The request-signing key: the secret combined with the control bytes, written as lowercase
    /// hexadecimal text, keys an HMAC-SHA1. The key is never stored whole.
    static engine::crypto::HmacSha1Stream GetHasher(const ConnectionConfig& config);

    /// The transport, once enabled.
    WWWRequestManager* Transport() const { return m_requestManager.get(); }

protected:
    /// Builds the transport and the services and starts them. Does not connect.
    void OnEnable() override;
    /// The per-frame update: readiness, automatic connection, then the transport's check.
    void Update() override;
    void OnDestroy() override;

private:
    void Initialise();
    void CreateRequestManager();
    void DoHandshake();
    void OnHandshakeCompleted(Request& request);
    void SetIsReady(bool ready);
    void StartService(OnlineService& service);
    void InstallUpgradeHandler();

    std::shared_ptr<ConnectionConfig> m_connectionConfig;
    NetworkLogLevel m_logLevel = NetworkLogLevel::Off;
    float m_reconnectRetryWait = 10.0f;
    float m_requestTimeout = 15.0f;
    bool m_connectAutomatically = true;
    engine::Ref<AppIntegration::ForceUpgradeHandler> m_upgradeHandler;
    HandleRequestError m_upgradeErrorHandler;
    std::shared_ptr<ServiceVersionConfig> m_servicesUsed;
    // Shared so that a completion callback that reconnects cannot free the transport mid-update.
    std::shared_ptr<WWWRequestManager> m_requestManager;
    // Transports replaced by a reconnect while requests were in flight: still checked every frame
    // until those requests complete, so none of them is lost.
    std::vector<std::shared_ptr<WWWRequestManager>> m_retiredTransports;
    std::vector<std::shared_ptr<OnlineService>> m_services;
    // Answers of FindFirstServiceOf: services are only ever appended, so the first of a class
    // stays first, and a class found in none stays unfound until the list grows.
    struct FoundService
    {
        std::type_index m_type;
        std::size_t m_index;
        std::size_t m_searchedCount;
    };
    mutable std::vector<FoundService> m_foundServices;
    bool m_configuredServicesCreated = false;
    std::map<Error, std::vector<HandleRequestError>> m_orvaneErrorHandlers;
    std::map<std::int64_t, std::vector<HandleRequestError>> m_httpErrorHandlers;
    bool m_isReady = false;
    NetworkState::Status m_networkReachability = NetworkState::Status::Offline;
    float m_nextReConnectTime = std::numeric_limits<float>::lowest();
    std::shared_ptr<Request> m_handshakeRequest;
    std::string m_languageAcceptHeader;
    engine::net::HttpClient* m_httpClient = nullptr;
};

}  // namespace Tarnby::Orvane
