#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pools/PlatformSpecificCollection.h"
#include "core/singletons/BaseSingleton.h"
#include "economy/advertising/AdUnits.h"
#include "economy/advertising/AdvertisingLinks.h"
#include "economy/advertising/AdvertisingProvider.h"
#include "engine/Event.h"

namespace Tarnby::Advertising {

using ProviderRef = std::shared_ptr<AdvertisingProvider>;

class SinglePlatformCollection_Providers : public SinglePlatformCollection<ProviderRef>
{
};

class PlatformSpecificCollection_Providers
    : public PlatformSpecificCollection<SinglePlatformCollection_Providers, ProviderRef>
{
};

/// The game's one way to ads: decides whether a banner, an interstitial or a rewarded video may
/// be asked for or shown for this player, picks the running platform's providers (none on a Low
/// device), counts rewarded-video views per day in the profile, follows pause and resume with ad
/// sessions once initialised, passes on the privacy choices and re-raises the providers' events.
/// Operations are static and reach the live instance; main thread only.
class Advertising final : public Tarnby::Core::Singleton<Advertising>
{
public:
    static constexpr std::string_view DEFAULT_REWARDED_VIDEO = "DefaultRewardedVideo";
    static constexpr std::string_view DEFAULT_INTERSTITIAL = "DefaultInterstitial";
    static constexpr std::string_view DEFAULT_BANNER = "DefaultBanner";
    static constexpr std::string_view DEFAULT_OFFER_WALL = "DefaultOfferWall";
    static constexpr std::string_view VIDEO_AD_VIEWS_KEY = "video_ad_views";
    static constexpr std::string_view VIDEO_AD_LAST_RESET_KEY = "video_ad_last_reset_date";

    static constexpr int m_videoAdMaxViews = 5;
    static constexpr int m_videoAdResetPeriod = 86400;
    static constexpr int m_videoAdDelayInMatches = 2;
    static constexpr int m_interstitialAdDelayInMatches = 2;
    static constexpr int m_bannerAdDelayInMatches = 3;
    static constexpr int m_skipInterstitialInMatches = 2;

    static inline engine::Event<> InterstitialReady;
    static inline engine::Event<> VideoReady;
    /// Placement id, reward id, reward amount.
    static inline engine::Event<std::string, std::string, int> RewardedVideoRewarded;
    static inline engine::Event<> OfferwallOpened;
    static inline engine::Event<> OfferwallClosed;
    /// Credits, total credits.
    static inline engine::Event<int, int> OfferwallAdCredited;

    // Set up with the object.
    PlatformSpecificCollection_Providers ProviderCollection;
    bool m_initOnStart = false;

    /// Stored privacy choices first, then sessions, then each provider's events and Initialise.
    /// Running it again subscribes again.
    void Initialise();
    bool IsInitialised() const { return m_isInitialised; }
    const std::vector<ProviderRef>& Providers() const { return m_providers; }
    int VideoAdRewardValue() const { return m_videoAdRewardValue; }

    static void StartSession();
    static void EndSession();

    static Banner* LoadBanner(Banner::AdPosition position, Banner::AdSize size, const std::string& placementId);
    static Banner* GetExistingBanner();
    static bool CanShowBanner();

    static CacheAdResponse CacheInterstitial(const std::string& placementId);
    static bool IsInterstitialReady(const std::string& placementId);
    static Interstitial* GetInterstitial(const std::string& placementId);
    static bool CanShowInterstitial();
    static void SetSkipInterstitial(bool b) { s_skipInterstitial = b; }
    /// A screen had an opportunity and showed no interstitial.
    static void SkippedInterstitial();

    static bool CanRequestVideos();
    /// An empty placement asks for "DefaultRewardedVideo".
    static CacheAdResponse CacheVideo(const std::string& placementId);
    static bool IsVideoAvailable(const std::string& placementId);
    static bool CanShowVideo();
    /// Counts a view whether or not a video is found (none on a Low device).
    static Video* GetVideo(const std::string& placementId);

    static bool ShowOfferwall(const std::string& placementId);
    static bool IsOfferwallAvailable();
    static void LoadOfferCredits();
    static void SetUserId(const std::string& userId);
    static void SetConsentedToPersonalisedAds(bool consented);
    static void SetDoNotSell(bool doNotSell);

    template <class T>
    static T* GetProvider()
    {
        for (const ProviderRef& provider : LiveProviders())
            if (auto* found = dynamic_cast<T*>(provider.get()))
                return found;
        return nullptr;
    }

    /// Equal answers stay; else the first of SendingRequest, AdAlreadyCached,
    /// RequestStillInProgress that either is; else NotSupported.
    static CacheAdResponse Merge(CacheAdResponse a, CacheAdResponse b);

    /// None puts back the registry's managers.
    static void SetGame(std::shared_ptr<IAdvertisingGame> game);
    /// Clears what lives only for the run (skip run, just-watched flag, privacy choices), as a
    /// restart does.
    static void ResetRunState();

    static bool SkipInterstitial() { return s_skipInterstitial; }
    static int InterstitialsSkipped() { return s_interstitialsSkipped; }
    static bool VideoJustWatched() { return s_videoJustWatched; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static const IAdvertisingGame& Game();
    static const std::vector<ProviderRef>& LiveProviders();
    /// Paid players, VIP players and players still in the tutorial see no banner or interstitial.
    static bool AdsOffForPlayer();
    static int TeamMatchesPlayed();
    /// Starts a new view period when the count is damaged, the clock went back or a period ended.
    static void UpdateVideoReset();
    /// Every provider's answer, merged in order; SendingRequest without a provider.
    static CacheAdResponse MergedAnswers(const std::function<CacheAdResponse(AdvertisingProvider&)>& ask);
    /// Only once the live instance is initialised: before, Initialise passes the stored choices.
    static void PassToInitialisedProviders(const std::function<void(AdvertisingProvider&)>& pass);

    std::vector<ProviderRef> m_providers;
    bool m_isInitialised = false;
    int m_videoAdRewardValue = 5;

    static inline int s_interstitialsSkipped = 0;
    static inline bool s_skipInterstitial = false;
    static inline bool s_videoJustWatched = false;
    static inline std::optional<bool> s_userConsentedToPersonalisedAds;
    static inline std::optional<bool> s_userSetDoNotSell;
};

}  // namespace Tarnby::Advertising
