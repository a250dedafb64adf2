/*
 * Runs the client's link to the backend: enabling builds the services and, given connection
 * settings, a transport; each update then connects when needed and polls. Most of it hangs on
 * readiness, which turns true when a handshake succeeds and false when the network drops or a
 * disconnect is forced. SendRequest turns requests away while not ready, so the handshake itself
 * goes straight to the transport. A transport replaced while requests are active is kept and
 * polled until it is idle. Error handlers sit in two maps, and a request's status is looked up in
 * both.
 */
#include "backend/OrvaneManager.h"

#include <algorithm>

#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/ForceUpgradeHandler.h"
#include "backend/LogID.h"
#include "backend/OnlineService.h"
#include "backend/OrvaneSupportInfoProvider.h"
#include "backend/Request.h"
#include "backend/RequestStatus.h"
#include "backend/ServiceFactory.h"
#include "backend/ServiceVersionConfig.h"
#include "backend/TimeService.h"
#include "backend/UserService.h"
#include "backend/WWWDownloader.h"
#include "backend/WWWRequestManager.h"
#include "core/logging/Log.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/Links.h"
#include "platform/device/SystemLanguageHeaderMappings.h"

namespace Tarnby::Orvane {

namespace {

// The iterator stays valid while handlers add or remove others, since std::map keeps its nodes in
// place and RemoveFirst leaves the key even when its list becomes empty.
template <class Key>
void RunHandlers(std::map<Key, std::vector<HandleRequestError>>& handlers, const Key& key, Request& request)
{
    const auto found = handlers.find(key);
    if (found == handlers.end())
        return;
    // By index against the current length: a handler added to this list meanwhile runs too.
    for (std::size_t i = 0; i < found->second.size(); ++i)
    {
        // Copied because a handler that adds another to this list can make the vector reallocate,
        // which would destroy the function while it runs.
        const HandleRequestError handler = found->second[i];
        handler(request);
    }
}

template <class Key>
void RemoveFirst(std::map<Key, std::vector<HandleRequestError>>& handlers, const Key& key,
                 const HandleRequestError& handler)
{
    const auto found = handlers.find(key);
    if (found == handlers.end())
        return;
    auto& list = found->second;
    // Takes out one match at most, so a handler registered twice stays registered once. Matching
    // uses the handler's own equality, so callers keep the handler they registered, as
    // InstallUpgradeHandler does.
    const auto position = std::find(list.begin(), list.end(), handler);
    if (position != list.end())
        list.erase(position);
}

}  // namespace

OrvaneManager::OrvaneManager() = default;

// OnDestroy may already have run by now, so its steps must bear repeating: resetting an empty
// pointer and clearing an empty list do nothing.
OrvaneManager::~OrvaneManager() { OnDestroy(); }

void OrvaneManager::OnDestroy()
{
    // Cleared only while they still point here, so that destroying an old manager does not
    // unregister another that has taken its place.
    if (CoreObjectManager::ServerConnection() == this)
        CoreObjectManager::SetServerConnection(nullptr);
    if (CoreObjectManager::ServiceManager() == this)
        CoreObjectManager::SetServiceManager(nullptr);
    // The transports go before the services and handlers their requests refer to.
    m_requestManager.reset();
    m_retiredTransports.clear();
}

void OrvaneManager::OnEnable() { Initialise(); }

void OrvaneManager::Initialise()
{
    // Registered before anything is built, so code run by the later steps, such as a service's
    // Start, can already reach this manager through CoreObjectManager.
    CoreObjectManager::SetServiceManager(this);
    CoreObjectManager::SetServerConnection(this);

    WWWDownloader* downloader = GetComponent<WWWDownloader>();
    if (downloader == nullptr)
        downloader = GetSceneObject()->AddComponent<WWWDownloader>();
    if (downloader != nullptr && m_httpClient != nullptr)
        downloader->SetHttpClient(*m_httpClient);
    CoreObjectManager::SetDownloader(downloader);

    CreateRequestManager();

    const std::shared_ptr<ServiceVersionConfig> services =
        m_servicesUsed ? m_servicesUsed : ServiceVersionConfig::DefaultConfig();
    // On a first enable with an empty list and three configured services, firstNew is 0 and
    // created is 3, so the loop below starts indexes 0 to 2. On a re-enable the two are equal and
    // it starts none.
    const std::size_t firstNew = m_services.size();
    // A re-enable keeps the services it made the first time; making them again would run each twice.
    if (!m_configuredServicesCreated)
    {
        m_configuredServicesCreated = true;
        // An entry for which the factory returns null is skipped and the rest are still created.
        for (const auto& entry : services->SelectedServices)
            if (std::shared_ptr<OnlineService> service = ServiceFactory::Instance().ConstructService(entry))
                m_services.push_back(std::move(service));
    }
    const std::size_t created = m_services.size();

    InstallUpgradeHandler();

    Initialised.Raise(*this);

    // Only those created here: one a service adds while starting is started by AddService.
    for (std::size_t i = firstNew; i < created && i < m_services.size(); ++i)
    {
        // This copy keeps the service alive and the reference valid while its Start adds further
        // services, which can reallocate m_services.
        const std::shared_ptr<OnlineService> service = m_services[i];
        StartService(*service);
    }

    // Comes last because it looks up the user service, which has to be in the list by then.
    Links::RegisterSupportInfoProvider(
        std::make_shared<OrvaneSupportInfoProvider>(GetServiceShared<Services::UserService>()));
}

// A handler set after enabling takes over only at the next enable, because the registered function
// holds the reference InstallUpgradeHandler captured.
void OrvaneManager::SetUpgradeHandler(AppIntegration::ForceUpgradeHandler* handler) { m_upgradeHandler = handler; }

AppIntegration::ForceUpgradeHandler* OrvaneManager::UpgradeHandler() const { return m_upgradeHandler.Get(); }

void OrvaneManager::InstallUpgradeHandler()
{
    if (!m_upgradeHandler)
    {
        AppIntegration::ForceUpgradeHandler* handler = GetSceneObject()->AddComponent<AppIntegration::ForceUpgradeHandler>();
        if (handler != nullptr)
        {
            handler->SetTitle("GRENMOOR BASKETBALL");
            handler->SetBody("Application Update Required");
            handler->SetButton("Update");
            handler->SetURL(std::string(STORE_LISTING_URL));
        }
        m_upgradeHandler = handler;
    }
    // A second enable must not register the handler twice.
    if (m_upgradeErrorHandler)
        RemoveErrorHandler(Error::OldAppVersion, m_upgradeErrorHandler);
    m_upgradeErrorHandler = HandleRequestError([handler = m_upgradeHandler](Request& request) {
        // The reference is resolved at each error, so one that arrives when the component is gone
        // is passed over.
        if (AppIntegration::ForceUpgradeHandler* live = handler.Get())
            live->HandleUpgradeError(request);
    });
    AddErrorHandler(Error::OldAppVersion, m_upgradeErrorHandler);
}

// Replaces the transport with one for the current settings. An old one with active requests moves
// to the retired list first, so they can finish, and an idle one is let go. Without settings no
// transport exists afterwards, until Connect brings some.
void OrvaneManager::CreateRequestManager()
{
    if (m_requestManager != nullptr && m_requestManager->NoOfActiveRequests() > 0)
        m_retiredTransports.push_back(m_requestManager);
    m_requestManager.reset();
    // Update may have taken the component out of the Update pass, and a new transport needs
    // polling.
    SetNeedsUpdate(true);
    if (m_connectionConfig == nullptr)
        return;
    engine::net::HttpClient& client = m_httpClient ? *m_httpClient : engine::net::HttpClient::Shared();
    m_requestManager = std::make_shared<WWWRequestManager>(m_connectionConfig, GetHasher(*m_connectionConfig), this, client);
    // The manager's own copies of the timeout and language outlive each transport, so the new one
    // is given them again. The log level follows in Update.
    m_requestManager->SetRequestTimeout(m_requestTimeout);
    if (!m_languageAcceptHeader.empty())
        m_requestManager->SetLanguageAcceptHeader(m_languageAcceptHeader);
}

// Secret bytes 3A FF 10 with control bytes 05 F0 combine to 3F 0F 00, so the key text is "3f0f00",
// two characters for each secret byte. Control bytes beyond the secret's length are ignored.
engine::crypto::HmacSha1Stream OrvaneManager::GetHasher(const ConnectionConfig& config)
{
    const std::vector<std::uint8_t>& secret = config.AppSecretBytes.Bytes;
    const std::vector<std::uint8_t>& control = config.ControlBytes;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string keyText;
    keyText.reserve(secret.size() * 2);
    for (std::size_t i = 0; i < secret.size(); ++i)
    {
        // Past the control bytes the key's bytes stay zero.
        const std::uint8_t byte = i < control.size() ? static_cast<std::uint8_t>(secret[i] ^ control[i]) : 0;
        keyText += DIGITS[byte >> 4];
        keyText += DIGITS[byte & 0x0F];
    }
    engine::crypto::HmacSha1Stream hasher(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size()));
    std::fill(keyText.begin(), keyText.end(), '\0');
    return hasher;
}

void OrvaneManager::Update()
{
    const NetworkState::Status current = NetworkState::CurrentState();
    // Compared with the status seen last time, so readiness is dropped on the change to offline
    // and not again on each offline frame.
    if (m_networkReachability != NetworkState::Status::Offline && current == NetworkState::Status::Offline)
        SetIsReady(false);
    m_networkReachability = current;

    // m_nextReConnectTime starts at the lowest float, so the first attempt does not wait. With the
    // default wait of 10 seconds, a handshake that fails at 100 is followed by an automatic one
    // only after 110.
    if (m_connectAutomatically && !m_isReady && current != NetworkState::Status::Offline &&
        (m_handshakeRequest == nullptr || m_handshakeRequest->IsComplete()) &&
        engine::Time::RealtimeSinceStartup() > m_nextReConnectTime)
        Connect();

    // Offline there is no transport to poll. Neither ready nor connecting by itself, it has nothing
    // to do whatever the network does: it leaves the Update pass until told to connect or a
    // transport is made.
    if (m_requestManager == nullptr && m_retiredTransports.empty()) {
        if (!m_connectAutomatically && !m_isReady)
            SetNeedsUpdate(false);
        return;
    }
    // Held for the whole update: a callback that reconnects with new settings replaces them. Only
    // a reconnect leaves retired transports, so the usual frame copies none.
    const std::shared_ptr<WWWRequestManager> active = m_requestManager;
    const auto update = [this](const std::shared_ptr<WWWRequestManager>& transport) {
        // Only the active transport can be null here, when retired ones remain after it was reset.
        if (transport == nullptr)
            return;
        // Passed on in every update, so a changed level or timeout also reaches transports that
        // already exist, retired ones included.
        transport->SetLogLevel(m_logLevel);
        transport->SetRequestTimeout(m_requestTimeout);
        transport->UpdateRequests();
    };
    if (!m_retiredTransports.empty())
    {
        // The loop runs over a copy because a completion callback that reconnects can append to
        // m_retiredTransports.
        const std::vector<std::shared_ptr<WWWRequestManager>> retired = m_retiredTransports;
        for (const std::shared_ptr<WWWRequestManager>& transport : retired)
            update(transport);
    }
    update(active);
    // Done after the polling, so a transport whose last request has just finished is released in
    // the same update.
    std::erase_if(m_retiredTransports, [](const auto& transport) { return transport->NoOfActiveRequests() == 0; });
}

void OrvaneManager::Connect()
{
    std::shared_ptr<ConnectionConfig> registered = ConfigManager::Instance()->GetConfig<ConnectionConfig>();
    // When neither exists, null goes on to the overload, which logs the error and returns.
    Connect(registered != nullptr ? std::move(registered) : m_connectionConfig);
}

void OrvaneManager::Connect(std::shared_ptr<ConnectionConfig> newConfig)
{
    if (newConfig == nullptr)
    {
        Log::Error(LogID::ORVANE, "Attempting to connect with ConnectionConfig of null");
        return;
    }
    Log::Info(LogID::ORVANE, "Connecting with ConnectionConfig:{0}", newConfig->Name());
    // While ready, a call changes nothing, not even the settings. To switch to others, readiness
    // must end first, for example through ForceDisconnect.
    if (m_isReady)
        return;
    m_connectAutomatically = true;
    SetNeedsUpdate(true);
    // Settings are compared by pointer: the same object keeps the present transport, another one
    // replaces it. The null check covers an enable that had no settings to build from.
    if (newConfig != m_connectionConfig || m_requestManager == nullptr)
    {
        m_connectionConfig = std::move(newConfig);
        CreateRequestManager();
    }
    DoHandshake();
}

void OrvaneManager::DoHandshake()
{
    // A handshake still under way is left to finish, so repeated Connect calls do not send a
    // second one.
    if (m_isReady || (m_handshakeRequest != nullptr && !m_handshakeRequest->IsComplete()) || m_requestManager == nullptr)
        return;
    auto request = std::make_shared<Request>("/handshake", [this](Request& r) { OnHandshakeCompleted(r); });
    request->SetRequiresSession(false);
    // Sent once: a failed handshake waits for the reconnect instead.
    request->SetRetryTimer(-1.0f);
    // Stored before sending, so that if the request completes inside SendRequest, the reset in
    // OnHandshakeCompleted is not overwritten afterwards.
    m_handshakeRequest = request;
    // Sent on the transport directly, because this class's own SendRequest rejects requests until
    // the handshake has made it ready.
    m_requestManager->SendRequest(std::move(request));
}

void OrvaneManager::OnHandshakeCompleted(Request& request)
{
    // A completed request without a status counts as successful here, but the response must also
    // hold "address" as a string. Otherwise the next automatic attempt is put off.
    const bool succeeded = request.IsComplete() && (!request.Status() || request.Status()->OrvaneError() == Error::None);
    const JsonValue* address = request.ResponseData() ? request.ResponseData()->Find("address") : nullptr;
    if (succeeded && address != nullptr && address->IsString())
    {
        engine::Console::Info("Orvane: the backend is ready");
        SetIsReady(true);
    }
    else
        m_nextReConnectTime = engine::Time::RealtimeSinceStartup() + m_reconnectRetryWait;
    // Reset last, since this pointer may be what keeps `request` alive while it is read above.
    m_handshakeRequest.reset();
}

void OrvaneManager::SetIsReady(bool ready)
{
    if (m_isReady == ready)
        return;
    // Set before anyone is told, so a ReadyStateChanged listener that sends a request already
    // meets the new state.
    m_isReady = ready;
    // The game's server time comes from another source while the backend is ready.
    Services::TimeService::NoteSourceChanged();
    // A component that had left the Update pass has to return to it to poll or reconnect.
    SetNeedsUpdate(true);
    ReadyStateChanged.Raise(*this, ready);
}

void OrvaneManager::SendRequest(std::shared_ptr<Request> request)
{
    if (request == nullptr)
        return;
    if (m_isReady && m_requestManager != nullptr)
    {
        m_requestManager->SendRequest(std::move(request));
        return;
    }
    request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
}

void OrvaneManager::SetLanguageAcceptHeader(std::string_view content)
{
    // Kept as well as passed on, so CreateRequestManager can give it to later transports. Retired
    // ones keep the header they had.
    m_languageAcceptHeader = std::string(content);
    if (m_requestManager != nullptr)
        m_requestManager->SetLanguageAcceptHeader(content);
}

void OrvaneManager::SetLanguageAcceptHeader(engine::SystemLanguage language)
{
    SetLanguageAcceptHeader(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(language));
}

// The transport stays, so requests already handed to it are still polled until they complete.
void OrvaneManager::ForceDisconnect()
{
    m_networkReachability = NetworkState::Status::Offline;
    SetIsReady(false);
    // Off, not toggled: a second call must not turn reconnection back on.
    m_connectAutomatically = false;
}

std::string OrvaneManager::GetServerURL() const
{
    return m_connectionConfig ? m_connectionConfig->SubURL : std::string();
}

void OrvaneManager::HandleErrors(Request& request)
{
    if (!request.Status())
        return;
    // Both codes are read before a handler runs, so a handler that alters the status cannot change
    // the second lookup. OldAppVersion with HTTP status 400 runs the OldAppVersion handlers, then
    // those for 400.
    const Error error = request.Status()->OrvaneError();
    const std::int64_t httpStatus = request.Status()->HttpStatusCode();
    RunHandlers(m_orvaneErrorHandlers, error, request);
    RunHandlers(m_httpErrorHandlers, httpStatus, request);
}

void OrvaneManager::AddErrorHandler(Error error, HandleRequestError handler)
{
    m_orvaneErrorHandlers[error].push_back(std::move(handler));
}

void OrvaneManager::AddErrorHandler(std::int64_t httpStatusCode, HandleRequestError handler)
{
    m_httpErrorHandlers[httpStatusCode].push_back(std::move(handler));
}

void OrvaneManager::RemoveErrorHandler(Error error, const HandleRequestError& handler)
{
    RemoveFirst(m_orvaneErrorHandlers, error, handler);
}

void OrvaneManager::RemoveErrorHandler(std::int64_t httpStatusCode, const HandleRequestError& handler)
{
    RemoveFirst(m_httpErrorHandlers, httpStatusCode, handler);
}

std::shared_ptr<OnlineService> OrvaneManager::FindFirstService(const ServiceMatch& matches) const
{
    for (const auto& service : m_services)
        if (service != nullptr && matches(*service))
            return service;
    return nullptr;
}

// A remembered answer is returned without calling `matches`, so the same type must always come
// with an equivalent test. A class not found before is searched for again only once the list has
// grown.
std::shared_ptr<OnlineService> OrvaneManager::FindFirstServiceOf(std::type_index type, const ServiceMatch& matches) const
{
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    auto found = std::find_if(m_foundServices.begin(), m_foundServices.end(),
                              [type](const FoundService& f) { return f.m_type == type; });
    if (found != m_foundServices.end()) {
        if (found->m_index != NONE && found->m_index < m_services.size() && m_services[found->m_index])
            return m_services[found->m_index];
        // With five services and no match, {type, NONE, 5} is stored. Once a sixth is added the
        // counts differ, and the search below starts at index 5.
        if (found->m_index == NONE && found->m_searchedCount == m_services.size())
            return nullptr;
    }
    // Only the services added since the last search can hold an unfound class.
    const std::size_t from = found != m_foundServices.end() && found->m_index == NONE ? found->m_searchedCount : 0;
    std::size_t index = NONE;
    for (std::size_t i = from; i < m_services.size(); ++i)
        if (m_services[i] != nullptr && matches(*m_services[i])) {
            index = i;
            break;
        }
    if (found == m_foundServices.end())
        m_foundServices.push_back({type, index, m_services.size()});
    else
        *found = {type, index, m_services.size()};
    return index == NONE ? nullptr : m_services[index];
}

void OrvaneManager::AddServiceObject(std::shared_ptr<OnlineService> service)
{
    if (service == nullptr)
        return;
    const bool startNow = !m_services.empty();
    // Added before it is started, so lookups made from its own Start can already find it.
    m_services.push_back(service);
    if (startNow)
        StartService(*service);
}

void OrvaneManager::StartService(OnlineService& service) { service.Start(*this, *this); }

}  // namespace Tarnby::Orvane
