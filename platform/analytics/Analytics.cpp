/*
 * Passes events, session changes and user ids from static calls to the live hub's providers, one
 * after another, with each call guarded on its own. Awake publishes the hub first and builds its
 * session afterwards, so operations that use the session check for it as well as for the hub. An
 * event goes first through the segmentation providers, which write their attributes into the
 * caller's own object, and then to the providers, which thus see the complete set.
 */
#include "platform/analytics/Analytics.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "platform/analytics/AnalyticsProvider.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "platform/analytics/PurchaseAnalytics.h"
#include "platform/analytics/SystemSegmentationProvider.h"

namespace {

// Runs one provider's call; whatever it throws is logged with `failure` and goes no further.
template <class Call>
void Guarded(const char* failure, Call&& call)
{
    try {
        std::forward<Call>(call)();
    } catch (const std::exception& e) {
        Log::Error(LogID::ANALYTICS, "{0}{1}", failure, e.what());
    } catch (...) {
        Log::Error(LogID::ANALYTICS, "{0}{1}", failure, "unknown error");
    }
}

template <class Call>
void ForEachProvider(const char* failure, Call&& call)
{
    Analytics* hub = Analytics::Instance();
    if (hub == nullptr)
        return;
    // A copy: a provider that changes the list cannot disturb the walk.
    const auto providers = hub->Providers();
    // The copied pointers also keep a provider alive if its own call takes it off the hub's list.
    for (const auto& provider : providers)
        if (provider)
            Guarded(failure, [&] { call(*provider); });
}

}  // namespace

Analytics::Analytics() = default;
Analytics::~Analytics() = default;

Analytics* Analytics::Instance() { return s_instance.Get(); }

void Analytics::Awake()
{
    // With a hub already live, this one stops before making a session, so its m_session stays
    // null, which OnDestroy and BootFlowComplete test for.
    if (s_instance) {
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    s_instance = this;
    engine::Object::DontDestroyOnLoad(GetSceneObject());

    m_storage = engine::Ref<IAnalyticsStorage>(GetComponent<IAnalyticsStorage>());
    m_session = std::make_shared<AnalyticsSession>(m_storage);
    m_purchaseAnalytics = std::make_shared<PurchaseAnalytics>();
    // The order matters: where two providers set the same name, the later one's value replaces the
    // earlier one's.
    m_commonSegmentationProviders = {m_session, m_purchaseAnalytics, std::make_shared<SystemSegmentationProvider>()};
    // The id is kept so that OnDestroy can take this listener off the session, which its other
    // owners may keep alive.
    m_sessionListener =
        m_session->OnSessionStateChange.Add([](AnalyticsSession::State state) { SessionStateChanged.Raise(state); });
}

void Analytics::OnDestroy()
{
    if (m_session)
        m_session->OnSessionStateChange.Remove(m_sessionListener);
}

void Analytics::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        ResumeSession();
    else
        PauseSession();
}

AnalyticEvent Analytics::Event(std::string name, bool addCommonSegmentationParams)
{
    return AnalyticEvent(std::move(name), addCommonSegmentationParams);
}

void Analytics::Send(AnalyticEvent& analyticEvent)
{
    Analytics* hub = Instance();
    if (hub == nullptr)
        return;
    if (analyticEvent.IncludeCommonSegmentation()) {
        // Walked as a copy, so a provider may register or remove others while attaching; the
        // change counts from the next event.
        const auto segmentation = hub->m_commonSegmentationProviders;
        for (const auto& provider : segmentation) {
            if (provider)
                Guarded("[Analytics] Could not attach segmentation provider parameters to AnalyticEvent ",
                        [&] { provider->AttachCommonSegmentationParams(analyticEvent); });
        }
    }
    ForEachProvider("[Analytics] Could not send AnalyticEvent with provider ",
                    [&](AnalyticsProvider& provider) { provider.Send(analyticEvent); });
}

void Analytics::RegisterSegmentationProvider(std::shared_ptr<ICommonSegmentationProvider> provider)
{
    Analytics* hub = Instance();
    if (hub != nullptr && provider)
        hub->m_commonSegmentationProviders.push_back(std::move(provider));
}

void Analytics::RemoveSegmentationProvider(const std::shared_ptr<ICommonSegmentationProvider>& provider)
{
    Analytics* hub = Instance();
    if (hub == nullptr || !provider)
        return;
    auto& list = hub->m_commonSegmentationProviders;
    // Compares pointers, so only the very object that was registered is found.
    const auto found = std::find(list.begin(), list.end(), provider);
    if (found != list.end())
        list.erase(found);
}

void Analytics::ResumeSession()
{
    Analytics* hub = Instance();
    if (hub == nullptr || !hub->m_session)
        return;
    // The session goes first, so a provider that looks at it during its own call finds it already
    // resumed.
    hub->m_session->Resume();
    ForEachProvider("[Analytics] Could not resume the session with provider ",
                    [](AnalyticsProvider& provider) { provider.ResumeSession(); });
}

void Analytics::PauseSession()
{
    Analytics* hub = Instance();
    if (hub == nullptr || !hub->m_session)
        return;
    hub->m_session->Pause();
    ForEachProvider("[Analytics] Could not pause the session with provider ",
                    [](AnalyticsProvider& provider) { provider.PauseSession(); });
}

void Analytics::SetUserID(const std::string& id)
{
    ForEachProvider("[Analytics] Could not set the user id with provider ",
                    [&](AnalyticsProvider& provider) { provider.SetUserID(id); });
}

void Analytics::BootFlowComplete(std::optional<DateTime> overrideCohortDate)
{
    if (m_session)
        m_session->Boot(overrideCohortDate);
}
