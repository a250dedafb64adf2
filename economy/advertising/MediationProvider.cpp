/*
 * Turns ad requests from the game into calls on the mediation service, and the service's callbacks
 * into unit states and events. The first StartSession initialises the service and hooks up the
 * callbacks; later ones only report the resume. Units go out as raw pointers while the provider
 * owns them, so a unit that is replaced, closed or failed moves to a released list and is not
 * deleted. Interstitials follow a request state that callbacks move on, and videos depend on the
 * availability the service last reported.
 */
#include "economy/advertising/MediationProvider.h"

#include <algorithm>
#include <cctype>

#include "economy/advertising/Advertising.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"

namespace Tarnby::Advertising {

namespace {

// Size_320x50 leaves the switch and shares the final return with any value not listed, so an
// unknown size becomes a plain banner.
MediationBannerSize MediationSize(Banner::AdSize size)
{
    switch (size) {
    case Banner::AdSize::Size_320x90:
        return MediationBannerSize::Large;
    case Banner::AdSize::Size_300x250:
        return MediationBannerSize::RectangleMedium;
    case Banner::AdSize::Size_320x50:
        break;
    }
    return MediationBannerSize::Banner;
}

MediationBannerPosition MediationPosition(Banner::AdPosition position)
{
    return position == Banner::AdPosition::Bottom ? MediationBannerPosition::Bottom : MediationBannerPosition::Top;
}

}  // namespace

// --- units ---

MediationBanner::MediationBanner(AdPosition position, AdSize size, MediationProvider* owner)
    : Banner(position, size), m_owner(owner)
{
    // The provider sends the load request right after construction, so a new banner is already
    // waiting for its answer.
    State = AdState::Loading;
}

// m_owner is a raw pointer; it stays valid because the provider owns its banners, released ones
// included, for its whole life.
void MediationBanner::Show() { m_owner->Service().DisplayBanner(); }
void MediationBanner::Hide() { m_owner->Service().HideBanner(); }

void MediationBanner::SetLoaded()
{
    State = AdState::Showing;
    InvokeShown();
    if (DestroyPending)
        Destroy();
}

// State and error text are set before the event, so a listener can read both.
void MediationBanner::SetLoadFailed(const MediationError& error)
{
    State = AdState::Invalid;
    Error = error.Description;
    InvokeFailedToShow();
}

void MediationBanner::SetDestroyed()
{
    State = AdState::Invalid;
    InvokeDestroyed();
}

void MediationBanner::SetDestroyOnShow() { DestroyPending = true; }

MediationInterstitial::MediationInterstitial(std::string placementId)
{
    PlacementId = std::move(placementId);
    SetState(AdState::Ready);
}

// Returns false without touching the service unless the unit is Ready, so a second call on the
// same unit does nothing.
bool MediationInterstitial::Show()
{
    if (State() != AdState::Ready)
        return false;
    MediationServices::Service()->ShowInterstitial(PlacementId);
    SetState(AdState::Showing);
    return true;
}

// Finished is worked out here and not stored by the close: the close stores Shown, and the outcome
// may become known before or after it. Either order ends in Finished.
Video::AdState MediationVideo::State() const
{
    if (m_state == AdState::Shown && RewardUserState != RewardState::Undetermined)
        return AdState::Finished;
    return m_state;
}

void MediationVideo::SetState(AdState state)
{
    m_state = state;
    // Relies on the order of the AdState values: any state up to Showing clears the outcome, so a
    // unit can't start a run with the result of an earlier one.
    if (State() <= AdState::Showing)
        RewardUserState = RewardState::Undetermined;
}

bool MediationVideo::Show()
{
    if (State() != AdState::Ready)
        return false;
    // Set before the service is called: a failure reported during that call looks for units in
    // Showing and would otherwise miss this one.
    SetState(AdState::Showing);
    MediationServices::Service()->ShowRewardedVideo(PlacementId);
    return true;
}

// --- provider ---

bool MediationProvider::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    // The bytes are taken as unsigned char because std::toupper is undefined for negative values.
    // "Gold" and "GOLD" come out as neither less than the other, so the map treats them as one
    // key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) < std::toupper(y);
    });
}

PlatformSpecificCollection_Providers MediationProvider::GameProviders()
{
    SinglePlatformCollection_Providers android;
    android.TargetPlatform = engine::RuntimePlatform::Android;
    android.CollectionElements.push_back(std::make_shared<MediationProvider>());
    PlatformSpecificCollection_Providers collection;
    collection.AllPlatformCollections.push_back(std::move(android));
    return collection;
}

MediationProvider::MediationProvider(std::string name)
    : AdvertisingProvider(std::move(name)), m_service(MediationServices::Service())
{
}

// The handlers capture this and the service is shared, so it may outlive the provider. Listeners
// left behind would then call into a destroyed object.
MediationProvider::~MediationProvider()
{
    MediationCallbacks& callbacks = m_service->Callbacks();
    for (auto& [event, id] : m_plainListeners)
        event->Remove(id);
    for (auto& [event, id] : m_errorListeners)
        event->Remove(id);
    // 0 means that no session was ever started and the listener was never added.
    if (m_rewardedListener != 0)
        callbacks.RewardedVideoRewarded.Remove(m_rewardedListener);
}

void MediationProvider::StartSession()
{
    // Must come before the resume call, so that the service is initialised when it hears of the
    // first session.
    InitialiseIfNecessary();
    m_service->OnApplicationPause(false);
}

void MediationProvider::EndSession() { m_service->OnApplicationPause(true); }

std::string MediationProvider::GetVersion() { return m_service->PluginVersion(); }

// Looks at the configured list only, not at whether the service has been initialised yet.
bool MediationProvider::FormatInitialised(AdUnit unit) const
{
    return std::find(m_adFormatsToInitialise.begin(), m_adFormatsToInitialise.end(), unit) != m_adFormatsToInitialise.end();
}

void MediationProvider::InitialiseIfNecessary()
{
    if (m_initialised)
        return;
    // Set before any work, so a call that comes back here during the set-up returns at once.
    m_initialised = true;
    m_service->SetAdaptersDebug(true);
    // A dispatcher already in the scene is reused, so a further provider doesn't add a second one.
    if (!engine::Object::FindObjectOfType<MediationEventDispatcher>(true)) {
        engine::Transform* parent = Advertising::Exists() ? Advertising::Instance()->GetTransform() : nullptr;
        engine::SceneObject::Create("MediationEvents", parent)->AddComponent<MediationEventDispatcher>();
    }
    std::vector<std::string> adUnits;
    // Formats without a mapping are left out and a name is passed once even if two formats share
    // it. The default list gives just "REWARDED_VIDEO".
    for (const AdUnit unit : m_adFormatsToInitialise) {
        const auto mapped = m_adUnitMappings.find(unit);
        if (mapped != m_adUnitMappings.end() &&
            std::find(adUnits.begin(), adUnits.end(), mapped->second) == adUnits.end())
            adUnits.push_back(mapped->second);
    }
    m_service->Init(m_appKey, adUnits);
    m_service->ShouldTrackNetworkState(true);

    MediationCallbacks& callbacks = m_service->Callbacks();
    // Both helpers store the event together with the listener id, which is what the destructor
    // needs to remove it again.
    const auto plain = [this](engine::Event<>& event, std::function<void()> handler) {
        m_plainListeners.emplace_back(&event, event.Add(std::move(handler)));
    };
    const auto withError = [this](engine::Event<MediationError>& event, std::function<void(MediationError)> handler) {
        m_errorListeners.emplace_back(&event, event.Add(std::move(handler)));
    };
    plain(callbacks.RewardedVideoUnavailable, [this] { OnVideoAvailabilityChanged(false); });
    plain(callbacks.RewardedVideoAvailable, [this] { OnVideoAvailabilityChanged(true); });
    withError(callbacks.RewardedVideoShowFailed, [this](const MediationError& error) { OnVideoShowFailed(error); });
    // Kept in a field of its own because its signature fits neither of the two lists.
    m_rewardedListener = callbacks.RewardedVideoRewarded.Add(
        [this](std::string placement, std::string reward, int amount) { OnVideoRewarded(placement, reward, amount); });
    plain(callbacks.RewardedVideoClosed, [this] { OnVideoClosed(); });
    plain(callbacks.InterstitialClicked, [this] { OnInterstitialClicked(); });
    // Back to NoAdRequested, or CacheInterstitial would answer RequestStillInProgress for good
    // after one failed load.
    withError(callbacks.InterstitialLoadFailed,
              [this](const MediationError&) { m_interstitialstate = InterstitialRequestState::NoAdRequested; });
    plain(callbacks.InterstitialReady, [this] { OnInterstitialReady(); });
    plain(callbacks.InterstitialOpened, [this] { m_interstitialstate = InterstitialRequestState::Showing; });
    plain(callbacks.InterstitialClosed, [this] { OnInterstitialClosed(); });
    withError(callbacks.InterstitialShowFailed, [this](const MediationError&) { OnInterstitialShowFailed(); });
    plain(callbacks.InterstitialShowSucceeded, [this] { m_interstitialstate = InterstitialRequestState::Showing; });
    plain(callbacks.BannerLoaded, [this] { OnBannerLoaded(); });
    withError(callbacks.BannerLoadFailed, [this](const MediationError& error) { OnBannerLoadFailed(error); });
    plain(callbacks.BannerClicked, [this] { OnBannerClicked(); });

    m_service->ValidateIntegration();
}

// Banners.

Banner* MediationProvider::LoadBanner(Banner::AdPosition position, Banner::AdSize size, const std::string& placementId)
{
    // An existing banner is returned as it is, even if another position, size or placement is
    // asked for. With no banner and a capped placement the result is null. An empty placement
    // skips the cap check.
    if (!m_currentBanner && (placementId.empty() || !m_service->IsBannerPlacementCapped(placementId))) {
        // Created before the request goes out, so a load callback raised during the call already
        // finds it.
        m_currentBanner = std::make_unique<MediationBanner>(position, size, this);
        m_service->LoadBanner(MediationSize(size), MediationPosition(position), placementId);
    }
    return m_currentBanner.get();
}

void MediationProvider::DestroyBanner()
{
    if (!m_currentBanner)
        return;
    if (m_currentBanner->State == Banner::AdState::Loading) {
        m_currentBanner->DestroyPending = true;
        return;
    }
    m_service->DestroyBanner();
    m_currentBanner->SetDestroyed();
    // The move leaves m_currentBanner null, which lets the next LoadBanner create a new one.
    m_releasedBanners.push_back(std::move(m_currentBanner));
}

void MediationProvider::OnBannerLoaded()
{
    if (m_currentBanner)
        m_currentBanner->SetLoaded();
}

void MediationProvider::OnBannerLoadFailed(const MediationError& error)
{
    if (!m_currentBanner)
        return;
    m_currentBanner->SetLoadFailed(error);
    // A failed banner must not stay current, or LoadBanner would keep returning it instead of
    // trying again.
    m_releasedBanners.push_back(std::move(m_currentBanner));
}

void MediationProvider::OnBannerClicked()
{
    if (m_currentBanner)
        m_currentBanner->OnClicked();
}

// Interstitials.

bool MediationProvider::IsInterstitialReady(const std::string& placementId)
{
    // The request state covers the one loaded ad, while the cap is checked per placement. The same
    // ad can be ready for one placement and not for another.
    return m_interstitialstate == InterstitialRequestState::Ready && !m_service->IsInterstitialPlacementCapped(placementId);
}

CacheAdResponse MediationProvider::CacheInterstitial(const std::string& placementId)
{
    // The order of the checks decides the answer. A loaded ad whose placement is capped fails this
    // test and, if the format is set up, ends at RequestStillInProgress, because the state is
    // Ready and not NoAdRequested.
    if (IsInterstitialReady(placementId) || m_interstitialstate == InterstitialRequestState::Showing)
        return CacheAdResponse::AdAlreadyCached;
    if (!FormatInitialised(AdUnit::Interstitial))
        return CacheAdResponse::NotSupported;
    if (m_interstitialstate != InterstitialRequestState::NoAdRequested)
        return CacheAdResponse::RequestStillInProgress;
    m_service->LoadInterstitial();
    m_interstitialstate = InterstitialRequestState::Requesting;
    return CacheAdResponse::SendingRequest;
}

Interstitial* MediationProvider::GetInterstitial(const std::string& placementId)
{
    if (!IsInterstitialReady(placementId))
        return nullptr;
    // After Show the unit is no longer Ready while the request state may still be, until the
    // service reports the opening. Null is returned then, so a unit in use isn't handed out again.
    if (m_cachedInterstitial)
        return m_cachedInterstitial->State() == Interstitial::AdState::Ready ? m_cachedInterstitial.get() : nullptr;
    m_cachedInterstitial = std::make_unique<MediationInterstitial>(placementId);
    return m_cachedInterstitial.get();
}

void MediationProvider::OnInterstitialReady()
{
    m_interstitialstate = InterstitialRequestState::Ready;
    m_interstitialReady.Raise();
}

void MediationProvider::OnInterstitialShowFailed()
{
    m_interstitialstate = InterstitialRequestState::NoAdRequested;
    if (!m_cachedInterstitial)
        return;
    // The pointer is moved away on the next line, so the state has to be set first.
    m_cachedInterstitial->SetState(Interstitial::AdState::Invalid);
    m_releasedInterstitials.push_back(std::move(m_cachedInterstitial));
}

void MediationProvider::OnInterstitialClosed()
{
    // Reset first, so a listener that reacts to the finished unit can send a new request through
    // CacheInterstitial.
    m_interstitialstate = InterstitialRequestState::NoAdRequested;
    if (!m_cachedInterstitial)
        return;
    // Released before the event: a listener may ask for the next one at once.
    Interstitial* closed = m_cachedInterstitial.get();
    m_releasedInterstitials.push_back(std::move(m_cachedInterstitial));
    closed->SetState(Interstitial::AdState::Finished);
}

void MediationProvider::OnInterstitialClicked()
{
    if (m_cachedInterstitial)
        m_cachedInterstitial->OnClicked();
}

// Rewarded videos.

bool MediationProvider::IsVideoAvailable(const std::string& placementId)
{
    // Empty until the service first reports, and that counts as not available.
    if (!m_videoAvailable.value_or(false))
        return false;
    return !m_service->IsRewardedVideoPlacementCapped(placementId);
}

// Sends nothing to the service; it only reports whether a video is there for this placement.
CacheAdResponse MediationProvider::CacheVideo(const std::string& placementId)
{
    return IsVideoAvailable(placementId) ? CacheAdResponse::AdAlreadyCached : CacheAdResponse::RequestStillInProgress;
}

MediationVideo* MediationProvider::ActiveVideo(const std::string& placementId) const
{
    const auto it = m_activeVideos.find(placementId);
    return it == m_activeVideos.end() ? nullptr : it->second.get();
}

Video* MediationProvider::GetVideo(const std::string& placementId)
{
    // Comes before the availability check, so repeated calls give the same unit and don't create a
    // new one each time.
    if (MediationVideo* active = ActiveVideo(placementId); active && active->State() == Video::AdState::Ready)
        return active;
    if (!IsVideoAvailable(placementId))
        return nullptr;
    auto video = std::make_unique<MediationVideo>();
    video->SetState(Video::AdState::Ready);
    video->PlacementId = placementId;
    MediationVideo* handedOut = video.get();
    auto& slot = m_activeVideos[placementId];
    // The old unit of this placement may still be held by the game, for example after it was
    // shown, so it is kept and not overwritten.
    if (slot)
        m_releasedVideos.push_back(std::move(slot));
    slot = std::move(video);
    return handedOut;
}

void MediationProvider::OnVideoAvailabilityChanged(bool available)
{
    m_videoAvailable = available;
    if (available) {
        m_videoReady.Raise();
        return;
    }
    // Only units still waiting to be played lose their video. One that is showing or shown stays,
    // so that its close or reward can still find it.
    for (auto it = m_activeVideos.begin(); it != m_activeVideos.end();) {
        if (it->second->State() == Video::AdState::Ready) {
            it->second->SetState(Video::AdState::Invalid);
            m_releasedVideos.push_back(std::move(it->second));
            // erase returns the next element; the old iterator is invalid after it, which is why
            // the loop has no increment of its own.
            it = m_activeVideos.erase(it);
        } else {
            ++it;
        }
    }
}

void MediationProvider::OnVideoClosed()
{
    // The callback names no placement, so the unit is found by its state. It stays in the map as
    // Shown, and a reward that comes after the close still reaches it.
    for (auto& [placement, video] : m_activeVideos)
        if (video->State() == Video::AdState::Showing)
            video->SetState(Video::AdState::Shown);
}

void MediationProvider::OnVideoRewarded(const std::string& placement, const std::string& reward, int amount)
{
    // The map already compares ignoring case; a copy of the list survives listeners that ask
    // for a new video.
    std::vector<MediationVideo*> paid;
    for (auto& [id, video] : m_activeVideos)
        if (!CaseInsensitiveLess{}(id, placement) && !CaseInsensitiveLess{}(placement, id))
            paid.push_back(video.get());
    for (MediationVideo* video : paid)
        video->Skipped(false);
    // Raised even if no active unit matches, and after the units are updated, so listeners to this
    // event see the new state.
    m_rewardedVideoRewarded.Raise(placement, reward, amount);
}

void MediationProvider::OnVideoShowFailed(const MediationError& error)
{
    // With the default codes, 509 or 520 drops every active video, waiting ones included. Any
    // other code drops only those in Showing.
    const bool invalidateAll = std::find(m_errorCodesForVideoInvalidation.begin(), m_errorCodesForVideoInvalidation.end(),
                                         error.Code) != m_errorCodesForVideoInvalidation.end();
    engine::Console::Info("MediationProvider: a rewarded video failed to show (" + std::to_string(error.Code) + ")");
    for (auto it = m_activeVideos.begin(); it != m_activeVideos.end();) {
        if (invalidateAll || it->second->State() == Video::AdState::Showing) {
            it->second->SetState(Video::AdState::Invalid);
            m_releasedVideos.push_back(std::move(it->second));
            it = m_activeVideos.erase(it);
        } else {
            ++it;
        }
    }
}

// Identity and privacy.

void MediationProvider::SetUserId(const std::string& userId)
{
    m_service->SetDynamicUserId(userId);
    m_service->SetUserId(userId);
}

// Needs no session. Advertising::Initialise passes the choice on before it starts the session, so
// it reaches the service ahead of Init.
void MediationProvider::SetConsentedToPersonalisedAds(bool consented) { m_service->SetConsent(consented); }

void MediationProvider::SetDoNotSell(bool doNotSell) { m_service->SetMetaData("do_not_sell", doNotSell ? "true" : "false"); }

}  // namespace Tarnby::Advertising
