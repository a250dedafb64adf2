#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DateTime.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/AnalyticsSession.h"

class AnalyticsProvider;
class IAnalyticsStorage;
class ICommonSegmentationProvider;
class PurchaseAnalytics;

/// The analytics hub: carries the game's events to every configured provider, after the common
/// segmentation providers (the session, the purchase totals, the backend user id and the
/// advertising id, then any registered later) have added their attributes. A segmentation
/// provider or provider that throws is logged and the next one still runs, so analytics never
/// stops the caller. Follows the app's focus with the session and the providers.
///
/// At most one hub is live: the first one created keeps its object across scene loads; a later
/// one destroys its own object. Its storage is the IAnalyticsStorage component on the same object
/// when it is created (add that component first, or build both in one builder). The static
/// operations do nothing while no hub is live. Main thread only.
class Analytics final : public engine::Behaviour
{
public:
    /// Editor set-up: where events go, in order; empty entries are skipped.
    std::vector<std::shared_ptr<AnalyticsProvider>> m_providers;

    Analytics();
    ~Analytics() override;

    /// The live hub, or none.
    static Analytics* Instance();
    /// Raised with every change of the live hub's session.
    static inline engine::Event<AnalyticsSession::State> SessionStateChanged;

    /// A new event with no attributes; nothing is sent.
    static AnalyticEvent Event(std::string name, bool addCommonSegmentationParams);
    /// Attaches the common segmentation when the event asks for it (replacing caller attributes
    /// of the same names), then hands the event to every provider.
    static void Send(AnalyticEvent& analyticEvent);

    /// Appended after the hub's own; no duplicate check. None is ignored.
    static void RegisterSegmentationProvider(std::shared_ptr<ICommonSegmentationProvider> provider);
    /// Removes the first occurrence.
    static void RemoveSegmentationProvider(const std::shared_ptr<ICommonSegmentationProvider>& provider);

    /// The session's Resume / Pause, then every provider's.
    static void ResumeSession();
    static void PauseSession();
    static void SetUserID(const std::string& id);

    /// The host's start-up flow is complete: the session boots.
    void BootFlowComplete(std::optional<DateTime> overrideCohortDate = std::nullopt);

    /// None when the hub's object carries no storage component.
    IAnalyticsStorage* Storage() const { return m_storage.Get(); }
    /// None until the hub is created (and for a hub that gave way to a live one).
    AnalyticsSession* Session() const { return m_session.get(); }
    const std::vector<std::shared_ptr<AnalyticsProvider>>& Providers() const { return m_providers; }
    const std::vector<std::shared_ptr<ICommonSegmentationProvider>>& SegmentationProviders() const
    {
        return m_commonSegmentationProviders;
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static inline engine::Ref<Analytics> s_instance;

    engine::Ref<IAnalyticsStorage> m_storage;
    std::shared_ptr<AnalyticsSession> m_session;
    std::shared_ptr<PurchaseAnalytics> m_purchaseAnalytics;
    std::vector<std::shared_ptr<ICommonSegmentationProvider>> m_commonSegmentationProviders;
    engine::ListenerId m_sessionListener = 0;
};
