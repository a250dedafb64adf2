#pragma once

#include <functional>
#include <string>

#include "economy/advertising/AdUnits.h"
#include "engine/Asset.h"
#include "engine/Event.h"

namespace Tarnby::Advertising {

/// One ad network as the facade sees it: an asset listed per platform in the facade's provider
/// collection. Its events are raised on the main thread. The asset's name is what logs show.
class AdvertisingProvider : public engine::Asset
{
public:
    using Handler = std::function<void()>;
    /// Placement id, reward id, reward amount.
    using RewardedHandler = std::function<void(std::string, std::string, int)>;
    /// Credits, total credits.
    using CreditedHandler = std::function<void(int, int)>;

    using engine::Asset::Asset;

    virtual engine::ListenerId AddInterstitialReady(Handler handler) = 0;
    virtual void RemoveInterstitialReady(engine::ListenerId id) = 0;
    virtual engine::ListenerId AddVideoReady(Handler handler) = 0;
    virtual void RemoveVideoReady(engine::ListenerId id) = 0;
    /// Raised once per completed rewarded video.
    virtual engine::ListenerId AddRewardedVideoRewarded(RewardedHandler handler) = 0;
    virtual void RemoveRewardedVideoRewarded(engine::ListenerId id) = 0;
    virtual engine::ListenerId AddOfferwallOpened(Handler handler) = 0;
    virtual void RemoveOfferwallOpened(engine::ListenerId id) = 0;
    virtual engine::ListenerId AddOfferwallClosed(Handler handler) = 0;
    virtual void RemoveOfferwallClosed(engine::ListenerId id) = 0;
    virtual engine::ListenerId AddOfferwallAdCredited(CreditedHandler handler) = 0;
    virtual void RemoveOfferwallAdCredited(engine::ListenerId id) = 0;

    /// Called once by the facade after it has subscribed to the events.
    virtual void Initialise() = 0;
    /// App active; may initialise the network on the first call.
    virtual void StartSession() = 0;
    /// App paused.
    virtual void EndSession() = 0;
    virtual std::string GetVersion() = 0;

    /// Starts loading a banner; null when this provider gives none.
    virtual Banner* LoadBanner(Banner::AdPosition position, Banner::AdSize size, const std::string& placementId) = 0;
    virtual Banner* GetExistingBanner() = 0;
    virtual CacheAdResponse CacheInterstitial(const std::string& placementId) = 0;
    virtual bool IsInterstitialReady(const std::string& placementId) = 0;
    virtual Interstitial* GetInterstitial(const std::string& placementId) = 0;
    virtual bool CanRequestVideos() = 0;
    virtual CacheAdResponse CacheVideo(const std::string& placementId) = 0;
    virtual Video* GetVideo(const std::string& placementId) = 0;
    virtual bool IsVideoAvailable(const std::string& placementId) = 0;
    /// True when an offerwall was shown.
    virtual bool ShowOfferwall(const std::string& placementId) = 0;
    virtual void LoadOfferCredits() = 0;
    virtual bool IsOfferwallAvailable() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetConsentedToPersonalisedAds(bool consented) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
};

}  // namespace Tarnby::Advertising
