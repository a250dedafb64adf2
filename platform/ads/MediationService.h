#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// The advertising mediation service as the ad provider calls it: on a phone the platform's
// mediation bridge, which loads and shows ads from many networks. Without a phone the desktop
// sandbox plays it.

/// A failure the service reports.
struct MediationError
{
    int Code = 0;
    std::string Description;
};

enum class MediationBannerSize { Banner, Large, RectangleMedium };
enum class MediationBannerPosition { Top, Bottom };

/// What the service calls back. Delivered on the main thread only, by DispatchPending.
struct MediationCallbacks
{
    engine::Event<> RewardedVideoAvailable;
    engine::Event<> RewardedVideoUnavailable;
    engine::Event<MediationError> RewardedVideoShowFailed;
    /// Placement name, reward name, reward amount.
    engine::Event<std::string, std::string, int> RewardedVideoRewarded;
    engine::Event<> RewardedVideoClosed;

    engine::Event<> InterstitialClicked;
    engine::Event<MediationError> InterstitialLoadFailed;
    engine::Event<> InterstitialReady;
    engine::Event<> InterstitialOpened;
    engine::Event<> InterstitialClosed;
    engine::Event<MediationError> InterstitialShowFailed;
    engine::Event<> InterstitialShowSucceeded;

    engine::Event<> BannerLoaded;
    engine::Event<MediationError> BannerLoadFailed;
    engine::Event<> BannerClicked;
};

class IMediationService
{
public:
    virtual ~IMediationService() = default;

    /// `adUnits` are the service's format identifiers.
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    /// Only logs what it finds.
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual std::string PluginVersion() const = 0;

    /// An empty placement loads for no placement in particular.
    virtual void LoadBanner(MediationBannerSize size, MediationBannerPosition position, const std::string& placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerPlacementCapped(const std::string& placement) const = 0;

    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;

    /// Rewarded videos are fetched by the service on its own.
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetDynamicUserId(const std::string& userId) = 0;
    virtual void SetConsent(bool consented) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;

    virtual MediationCallbacks& Callbacks() = 0;
    /// Delivers what the service has to report; its event-dispatch component calls it every frame.
    virtual void DispatchPending() = 0;
};

/// Which mediation service the provider talks to. Main thread only.
class MediationServices
{
public:
    /// The installed service; a desktop sandbox until another is installed.
    static std::shared_ptr<IMediationService> Service();
    /// None installs a fresh desktop sandbox.
    static void SetService(std::shared_ptr<IMediationService> service);
};

/// The service's event-dispatch component: hands the service's reports to the main thread, once
/// a frame.
class MediationEventDispatcher final : public engine::Behaviour
{
protected:
    void Update() override { MediationServices::Service()->DispatchPending(); }
};
