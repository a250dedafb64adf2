#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/advertising/Advertising.h"
#include "economy/advertising/AdvertisingProvider.h"
#include "platform/ads/MediationService.h"

namespace Tarnby::Advertising {

class MediationProvider;

class MediationBanner final : public Banner
{
public:
    MediationBanner(AdPosition position, AdSize size, MediationProvider* owner);

    void Show() override;
    void Hide() override;
    void Destroy() override {}

    /// Loaded: it counts as showing; a destroy asked for while loading runs now.
    void SetLoaded();
    void SetLoadFailed(const MediationError& error);
    void SetDestroyed();
    void SetDestroyOnShow();

    MediationProvider* m_owner;
    bool DestroyPending = false;
};

class MediationInterstitial final : public Interstitial
{
public:
    explicit MediationInterstitial(std::string placementId);
    /// Only a Ready unit is shown.
    bool Show() override;
};

class MediationVideo final : public Video
{
public:
    /// A Shown video whose outcome is known reads Finished.
    AdState State() const override;
    void SetState(AdState state) override;
    /// Only a Ready unit is played.
    bool Show() override;
};

/// Ads from the mediation service. The service is initialised at the first session start, for
/// rewarded videos only unless the formats say otherwise. One banner, one interstitial request
/// and one video per placement at a time. The offerwall is not served.
class MediationProvider final : public AdvertisingProvider
{
public:
    enum class AdUnit { Interstitial = 0, RewardedVideo = 1, OfferWall = 2, Banner = 3 };
    enum class InterstitialRequestState { NoAdRequested = 0, Requesting = 1, Ready = 2, Showing = 3 };

    /// What the game ships: this provider on Android, nothing elsewhere.
    static PlatformSpecificCollection_Providers GameProviders();

    explicit MediationProvider(std::string name = "MediationProvider");
    ~MediationProvider() override;
    MediationProvider(const MediationProvider&) = delete;
    MediationProvider& operator=(const MediationProvider&) = delete;

    // Set up with the asset. The key is a per-build setting: none is built in.
    std::string m_appKey;
    std::vector<AdUnit> m_adFormatsToInitialise{AdUnit::RewardedVideo};
    std::vector<int> m_errorCodesForVideoInvalidation{509, 520};
    std::map<AdUnit, std::string> m_adUnitMappings{{AdUnit::Interstitial, "INTERSTITIAL"},
                                                   {AdUnit::RewardedVideo, "REWARDED_VIDEO"},
                                                   {AdUnit::OfferWall, "OFFERWALL"},
                                                   {AdUnit::Banner, "BANNER"}};

    engine::ListenerId AddInterstitialReady(Handler handler) override { return m_interstitialReady.Add(std::move(handler)); }
    void RemoveInterstitialReady(engine::ListenerId id) override { m_interstitialReady.Remove(id); }
    engine::ListenerId AddVideoReady(Handler handler) override { return m_videoReady.Add(std::move(handler)); }
    void RemoveVideoReady(engine::ListenerId id) override { m_videoReady.Remove(id); }
    engine::ListenerId AddRewardedVideoRewarded(RewardedHandler handler) override
    {
        return m_rewardedVideoRewarded.Add(std::move(handler));
    }
    void RemoveRewardedVideoRewarded(engine::ListenerId id) override { m_rewardedVideoRewarded.Remove(id); }
    engine::ListenerId AddOfferwallOpened(Handler handler) override { return m_offerwallOpened.Add(std::move(handler)); }
    void RemoveOfferwallOpened(engine::ListenerId id) override { m_offerwallOpened.Remove(id); }
    engine::ListenerId AddOfferwallClosed(Handler handler) override { return m_offerwallClosed.Add(std::move(handler)); }
    void RemoveOfferwallClosed(engine::ListenerId id) override { m_offerwallClosed.Remove(id); }
    engine::ListenerId AddOfferwallAdCredited(CreditedHandler handler) override
    {
        return m_offerwallAdCredited.Add(std::move(handler));
    }
    void RemoveOfferwallAdCredited(engine::ListenerId id) override { m_offerwallAdCredited.Remove(id); }

    /// The service waits for the first session.
    void Initialise() override {}
    void StartSession() override;
    void EndSession() override;
    std::string GetVersion() override;
    Banner* LoadBanner(Banner::AdPosition position, Banner::AdSize size, const std::string& placementId) override;
    Banner* GetExistingBanner() override { return m_currentBanner.get(); }
    CacheAdResponse CacheInterstitial(const std::string& placementId) override;
    bool IsInterstitialReady(const std::string& placementId) override;
    Interstitial* GetInterstitial(const std::string& placementId) override;
    bool CanRequestVideos() override { return true; }
    /// The service fetches videos itself: a request is always in progress until one is there.
    CacheAdResponse CacheVideo(const std::string& placementId) override;
    Video* GetVideo(const std::string& placementId) override;
    bool IsVideoAvailable(const std::string& placementId) override;
    bool ShowOfferwall(const std::string&) override { return false; }
    void LoadOfferCredits() override {}
    bool IsOfferwallAvailable() override { return m_offerwallAvailable; }
    void SetUserId(const std::string& userId) override;
    void SetConsentedToPersonalisedAds(bool consented) override;
    void SetDoNotSell(bool doNotSell) override;

    void DestroyBanner();

    bool Initialised() const { return m_initialised; }
    InterstitialRequestState GetInterstitialState() const { return m_interstitialstate; }
    /// The active video of a placement (ignoring case), or null.
    MediationVideo* ActiveVideo(const std::string& placementId) const;
    std::size_t ActiveVideoCount() const { return m_activeVideos.size(); }

    IMediationService& Service() const { return *m_service; }

private:
    // Placement ids compare ordinally, ignoring case.
    struct CaseInsensitiveLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    void InitialiseIfNecessary();
    bool FormatInitialised(AdUnit unit) const;

    void OnVideoAvailabilityChanged(bool available);
    void OnVideoClosed();
    void OnVideoRewarded(const std::string& placement, const std::string& reward, int amount);
    void OnVideoShowFailed(const MediationError& error);
    void OnInterstitialReady();
    void OnInterstitialShowFailed();
    void OnInterstitialClosed();
    void OnInterstitialClicked();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const MediationError& error);
    void OnBannerClicked();

    std::shared_ptr<IMediationService> m_service;
    bool m_initialised = false;
    InterstitialRequestState m_interstitialstate = InterstitialRequestState::NoAdRequested;
    std::optional<bool> m_videoAvailable;
    bool m_offerwallAvailable = false;
    std::map<std::string, std::unique_ptr<MediationVideo>, CaseInsensitiveLess> m_activeVideos;
    std::unique_ptr<MediationInterstitial> m_cachedInterstitial;
    std::unique_ptr<MediationBanner> m_currentBanner;
    // Units the game may still hold after the provider let go of them; kept for the provider's life.
    std::vector<std::unique_ptr<Banner>> m_releasedBanners;
    std::vector<std::unique_ptr<Interstitial>> m_releasedInterstitials;
    std::vector<std::unique_ptr<Video>> m_releasedVideos;
    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> m_plainListeners;
    std::vector<std::pair<engine::Event<MediationError>*, engine::ListenerId>> m_errorListeners;
    engine::ListenerId m_rewardedListener = 0;

    engine::Event<> m_interstitialReady;
    engine::Event<> m_videoReady;
    engine::Event<std::string, std::string, int> m_rewardedVideoRewarded;
    engine::Event<> m_offerwallOpened;
    engine::Event<> m_offerwallClosed;
    engine::Event<int, int> m_offerwallAdCredited;
};

}  // namespace Tarnby::Advertising
