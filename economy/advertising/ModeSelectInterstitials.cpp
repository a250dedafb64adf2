/*
 * Passes the mode select screen's interstitial calls on to the static Advertising functions,
 * holding no state of its own. Only ShowInterstitial adds logic: it turns the advert's lasting
 * Finished event into a callback that runs once.
 */
#include "economy/advertising/ModeSelectInterstitials.h"

#include <memory>

#include "economy/advertising/AdUnits.h"
#include "economy/advertising/Advertising.h"

namespace Tarnby::Advertising {

void ModeSelectInterstitials::CacheInterstitial() { Advertising::CacheInterstitial(std::string()); }

bool ModeSelectInterstitials::IsInterstitialReady(const std::string& placement) const
{
    return Advertising::IsInterstitialReady(placement);
}

bool ModeSelectInterstitials::CanShowInterstitial() const { return Advertising::CanShowInterstitial(); }

void ModeSelectInterstitials::SkippedInterstitial() { Advertising::SkippedInterstitial(); }

bool ModeSelectInterstitials::ShowInterstitial(const std::string& placement, std::function<void()> finished)
{
    Interstitial* ad = Advertising::GetInterstitial(placement);
    if (!ad)
        return false;
    // The listener takes itself off the advert's event when it closes.
    auto id = std::make_shared<engine::ListenerId>(0);
    *id = ad->Finished.Add([id, finished = std::move(finished)](Interstitial* closed) {
        // Add returns the id only after this listener has been built, so the listener reads it
        // through shared storage. Removing itself first keeps a later close of the same unit from
        // calling the old callback again.
        if (closed)
            closed->Finished.Remove(*id);
        if (finished)
            finished();
    });
    ad->Show();
    return true;
}

void ModeSelectInterstitials::SetSkipInterstitial(bool skip) { Advertising::SetSkipInterstitial(skip); }

engine::Event<>& ModeSelectInterstitials::InterstitialReady() { return Advertising::InterstitialReady; }

}  // namespace Tarnby::Advertising
