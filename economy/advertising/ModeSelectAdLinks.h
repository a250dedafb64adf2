#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"

/// The interstitial adverts the mode select screen shows after a match; the advertising layer
/// implements it on a scene object. Without one live no advert is asked for.
class IModeSelectInterstitials
{
public:
    virtual ~IModeSelectInterstitials() = default;
    /// Asks the networks for an interstitial without a placement.
    virtual void CacheInterstitial() = 0;
    virtual bool IsInterstitialReady(const std::string& placement) const = 0;
    virtual bool CanShowInterstitial() const = 0;
    virtual void SkippedInterstitial() = 0;
    /// Shows the placement's interstitial; `finished` follows its close. False when none showed.
    virtual bool ShowInterstitial(const std::string& placement, std::function<void()> finished) = 0;
    virtual void SetSkipInterstitial(bool skip) = 0;
    /// Raised when an interstitial becomes ready.
    virtual engine::Event<>& InterstitialReady() = 0;
};
