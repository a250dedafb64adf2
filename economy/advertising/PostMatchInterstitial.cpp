/*
 * Shows the default interstitial after a match and keeps the game silent while it plays. Offer
 * requests an advert, listens for one becoming ready and tries at once; ShowInterstitial either
 * counts a skip or shows the advert and mutes. The advert's Finished event then leads to
 * ResumeMusic, or straight to RestoreSound if the component is gone.
 */
#include "economy/advertising/PostMatchInterstitial.h"

#include <string>

#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/AdUnits.h"
#include "economy/advertising/Advertising.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"

using Tarnby::Advertising::Advertising;

void PostMatchInterstitial::Offer()
{
    Advertising::CacheInterstitial(std::string(Advertising::DEFAULT_INTERSTITIAL));
    // Zero means not listening, so repeated offers share one listener.
    if (m_adReadyListener == 0)
        m_adReadyListener = Advertising::InterstitialReady.Add([this] { ShowInterstitial(); }, this);
    // An advert cached earlier raises no new ready event, hence the immediate try. If none is
    // ready, this try counts as a skip and the listener tries again later.
    ShowInterstitial();
}

void PostMatchInterstitial::ShowInterstitial()
{
    const std::string placement(Advertising::DEFAULT_INTERSTITIAL);
    if (!Advertising::IsInterstitialReady(placement))
        Advertising::CacheInterstitial(placement);
    if (!Advertising::IsInterstitialReady(placement) || !Advertising::CanShowInterstitial()) {
        Advertising::SkippedInterstitial();
        return;
    }
    Tarnby::Advertising::Interstitial* inter = Advertising::GetInterstitial(placement);
    if (!inter) {
        Advertising::SkippedInterstitial();
        return;
    }
    m_currentOpenedInt = inter;
    // The advert may outlive the screen; the sound comes back either way.
    m_adFinishedListener = inter->Finished.Add(
        [live = engine::Ref<PostMatchInterstitial>(this)](Tarnby::Advertising::Interstitial* shown) {
            if (PostMatchInterstitial* offer = live.Get())
                offer->ResumeMusic(shown);
            else
                RestoreSound();
        },
        this);
    inter->Show();
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->MuteSfxNoUpdate(true);
        audio->MuteMusicNoUpdate(true);
    }
    Advertising::SetSkipInterstitial(true);
}

void PostMatchInterstitial::ResumeMusic(Tarnby::Advertising::Interstitial* inter)
{
    // The id is needed for the removal, so it is zeroed only afterwards.
    if (inter)
        inter->Finished.Remove(m_adFinishedListener);
    m_adFinishedListener = 0;
    m_currentOpenedInt = nullptr;
    RestoreSound();
}

void PostMatchInterstitial::RestoreSound()
{
    const CloudSaveManager* cloud = FindSingleton<CloudSaveManager>();
    const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->MuteMusicNoUpdate(profile && profile->GetBool(ZUNPlayerProfileConstants::PLAYER_PROFILE_MUSIC_MUTE));
        audio->MuteSfxNoUpdate(profile && profile->GetBool(ZUNPlayerProfileConstants::PLAYER_PROFILE_SOUNDFX_MUTE));
    }
}

void PostMatchInterstitial::OnDisable()
{
    // Only the wait for a ready advert ends here. The Finished listener stays, so an advert still
    // playing can bring the sound back.
    Advertising::InterstitialReady.Remove(m_adReadyListener);
    m_adReadyListener = 0;
}
