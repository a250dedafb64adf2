/*
 * Provides recording doubles and a restartable engine with an analytics hub for tests. The rig
 * owns the engine and the two providers, while the hub is a plain pointer to a component that is
 * replaced with each run. Because the same provider objects are handed to every hub, their
 * recordings carry on across a restart.
 */
#include "platform/analytics/testing/AnalyticsTestRig.h"

#include "engine/SceneObject.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/KVSAnalyticsStorage.h"
#include "store/KeyValueStorage.h"

namespace platform::testing {

// Recording methods call this first, so a failed call leaves no trace in the counters or lists.
void RecordingAnalyticsProvider::FailIfAsked() const
{
    if (m_failing)
        throw std::runtime_error("provider down");
}

void RecordingAnalyticsProvider::ResumeSession()
{
    FailIfAsked();
    ++m_resumes;
}

void RecordingAnalyticsProvider::PauseSession()
{
    FailIfAsked();
    ++m_pauses;
}

void RecordingAnalyticsProvider::Send(const AnalyticEvent& analyticEvent)
{
    FailIfAsked();
    m_sent.push_back(analyticEvent);
}

void RecordingAnalyticsProvider::MonetisationEvent(const std::string& type, float price,
                                                   const std::string& currency_code,
                                                   const std::string& formatted_price, int quantity,
                                                   const JsonDictionary* transactionData)
{
    FailIfAsked();
    // The transaction data is copied because the pointer belongs to the caller; a null pointer is
    // kept as none, distinct from an empty dictionary.
    m_monetisations.push_back(Monetisation{type, price, currency_code, formatted_price, quantity,
                                           transactionData ? std::optional<JsonDictionary>(*transactionData)
                                                           : std::nullopt});
}

void RecordingAnalyticsProvider::SetUserID(const std::string& id)
{
    FailIfAsked();
    m_userIds.push_back(id);
}

void FixedSegmentationProvider::AttachCommonSegmentationParams(AnalyticEvent& e)
{
    // Counted before the throw, so failing calls are included.
    ++m_calls;
    if (m_failing)
        throw std::runtime_error("segmentation down");
    e.Add(m_name, m_value);
}

AnalyticsTestRig::AnalyticsTestRig()
{
    m_device->GetFacts().m_advertising = {"ad-test", false};
    // Added before the run starts, so states raised while the hub is being made are caught too.
    m_stateListener = Analytics::SessionStateChanged.Add([this](AnalyticsSession::State state) { m_states.push_back(state); });
    StartRun();
}

AnalyticsTestRig::~AnalyticsTestRig()
{
    // The engine goes first, while the listener and m_states still exist. The listener captures
    // this rig, so it must be removed before the rig is gone.
    m_engine.reset();
    Analytics::SessionStateChanged.Remove(m_stateListener);
}

void AnalyticsTestRig::StartRun()
{
    m_engine = std::make_unique<engine::Engine>();
    m_hub = MakeHub({m_first, m_second});
}

void AnalyticsTestRig::Restart()
{
    // The old run ends before its store is disposed of, and the states are cleared last so that
    // those raised by the shutdown do not count towards the new run.
    m_engine.reset();
    Tarnby::Core::Storage::KeyValueStorage::Dispose();
    m_states.clear();
    StartRun();
}

void AnalyticsTestRig::ReplaceHubWithoutStorage()
{
    // The whole scene object is destroyed, its storage included, before the new hub is made.
    engine::Object::DestroyImmediate(m_hub->GetSceneObject());
    m_hub = MakeHub({m_first, m_second}, false);
}

Analytics* AnalyticsTestRig::MakeHub(std::vector<std::shared_ptr<AnalyticsProvider>> providers, bool withStorage)
{
    engine::SceneObject* host = engine::SceneObject::Create("Analytics");
    if (withStorage)
        host->AddComponent<KVSAnalyticsStorage>();
    Analytics* hub = host->AddComponent<Analytics>();
    // Set after the hub is added, so whatever the hub does while being added happens before these
    // providers are in place.
    hub->m_providers = std::move(providers);
    return hub;
}

}  // namespace platform::testing
