#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Tarnby::Advertising {
class Interstitial;
}

/// The default interstitial that a screen offers when it opens after a match: cached, shown as
/// soon as one is ready and adverts may be shown (else the skip is counted), with music and sound
/// effects muted while it plays and restored from the profile when it ends. A component on the
/// screen's object; it stops waiting for a ready advert when disabled. Main thread only.
class PostMatchInterstitial : public engine::Behaviour
{
public:
    /// Caches one, waits for it to be ready and shows it.
    void Offer();
    void ShowInterstitial();
    void ResumeMusic(Tarnby::Advertising::Interstitial* inter);
    /// Music and sound effects as the profile's "mute_music" and "mute_sfx" say.
    static void RestoreSound();
    /// The advert being shown; the ad provider owns it.
    Tarnby::Advertising::Interstitial* CurrentOpened() const { return m_currentOpenedInt; }

protected:
    void OnDisable() override;

private:
    engine::ListenerId m_adReadyListener = 0;
    engine::ListenerId m_adFinishedListener = 0;
    Tarnby::Advertising::Interstitial* m_currentOpenedInt = nullptr;
};
