/*
 * Runs the rewarded-video button from availability to payment and brings the sound back
 * afterwards. Watch starts the default video, listens for a reward and mutes through the effects
 * object. Then either OnRewarded pays, restores and stops listening, or Update sees that the video
 * has ended and only restores. The two listeners live differently: the availability one goes on
 * disable, the reward one stays until a reward or OnDestroy.
 */
#include "economy/advertising/RewardedVideoOffer.h"

#include "app/audio/AudioManager.h"
#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/Advertising.h"
#include "services/DWKServerManager.h"
#include "storage/profile/CloudSaveManager.h"

namespace Tarnby::Advertising {

namespace {

const std::string& DefaultVideo()
{
    static const std::string s_placement(Advertising::DEFAULT_REWARDED_VIDEO);
    return s_placement;
}

}  // namespace

void RegistryRewardedVideoEffects::Mute()
{
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->MuteSfxNoUpdate(true);
        audio->MuteMusicNoUpdate(true);
    }
}

void RegistryRewardedVideoEffects::RestoreMuting()
{
    AudioManager* audio = FindSingleton<AudioManager>();
    CloudSaveManager* saves = FindSingleton<CloudSaveManager>();
    const CloudSaveManager::Profile* profile = saves ? saves->LocalProfile() : nullptr;
    if (!audio)
        return;
    // Without a profile nothing was muted by choice.
    audio->MuteMusic(profile && profile->GetBool("mute_music"));
    audio->MuteSfx(profile && profile->GetBool("mute_sfx"));
}

void RegistryRewardedVideoEffects::Pay(int amount)
{
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->ModifyPremiumCurrency(amount, false, 0, 0.0);
}

IRewardedVideoEffects& RewardedVideoOffer::Effects()
{
    // Created on first use, and again after SetEffects was given null, so there is an object to
    // return.
    if (!m_effects)
        m_effects = std::make_shared<RegistryRewardedVideoEffects>();
    return *m_effects;
}

void RewardedVideoOffer::OnEnable()
{
    m_readyListener = Advertising::VideoReady.Add([this] { Refresh(); });
    AppManager* app = FindSingleton<AppManager>();
    if (app && app->GetDeviceCategory() == AppManager::DeviceCategory::High)
        Advertising::CacheVideo({});
    // VideoReady tells only of later changes, so the state at enable is reported here.
    Refresh();
}

void RewardedVideoOffer::OnDisable()
{
    Advertising::VideoReady.Remove(m_readyListener);
    m_readyListener = 0;
}

// The reward listener captures this and outlives a disable, so it must go before the object does.
void RewardedVideoOffer::OnDestroy() { StopListeningForReward(); }

bool RewardedVideoOffer::IsAvailable() const
{
    return Advertising::IsVideoAvailable(DefaultVideo()) && (!m_requireCanShowVideo || Advertising::CanShowVideo());
}

void RewardedVideoOffer::Refresh()
{
    if (AvailabilityChanged)
        AvailabilityChanged(IsAvailable());
}

bool RewardedVideoOffer::Watch()
{
    if (!Advertising::IsVideoAvailable(DefaultVideo())) {
        Advertising::CacheVideo({});
        return false;
    }
    Video* video = Advertising::GetVideo(DefaultVideo());
    if (!video || !video->Show())
        return false;
    // A video that closed unpaid leaves its listener in place; adding a second one would pay a
    // single reward twice.
    if (m_rewardListener == 0)
        m_rewardListener = Advertising::RewardedVideoRewarded.Add(
            [this](std::string placement, std::string reward, int amount) { OnRewarded(placement, reward, amount); });
    m_watching = video;
    Effects().Mute();
    return true;
}

void RewardedVideoOffer::OnRewarded(const std::string&, const std::string&, int)
{
    // The screen's reward, not the network's amount.
    const Advertising* advertising = FindSingleton<Advertising>();
    // Without the Advertising singleton the payment falls back to 5.
    Effects().Pay(advertising ? advertising->VideoAdRewardValue() : 5);
    Effects().RestoreMuting();
    // Clearing this keeps Update from restoring a second time, and dropping the listener makes a
    // repeated reward pay nothing.
    m_watching = nullptr;
    StopListeningForReward();
}

void RewardedVideoOffer::Update()
{
    // Closed or failed without paying: the sound comes back, and a late reward still pays.
    if (!m_watching)
        return;
    const Video::AdState state = m_watching->State();
    if (state == Video::AdState::Ready || state == Video::AdState::Showing)
        return;
    m_watching = nullptr;
    Effects().RestoreMuting();
}

void RewardedVideoOffer::StopListeningForReward()
{
    if (m_rewardListener != 0)
        Advertising::RewardedVideoRewarded.Remove(m_rewardListener);
    m_rewardListener = 0;
}

}  // namespace Tarnby::Advertising
