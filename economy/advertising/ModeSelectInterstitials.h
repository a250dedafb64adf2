/*
 * Declares the scene component that lets the mode select screen reach interstitials through an
 * interface, without depending on the advertising singleton; being a Behaviour, it lives and dies
 * with the scene object that carries it.
 */
#pragma once

#include "economy/advertising/ModeSelectAdLinks.h"
#include "engine/Behaviour.h"

namespace Tarnby::Advertising {

/// The mode select screen's interstitials, through the advertising singleton.
class ModeSelectInterstitials final : public engine::Behaviour, public IModeSelectInterstitials
{
public:
    void CacheInterstitial() override;
    bool IsInterstitialReady(const std::string& placement) const override;
    bool CanShowInterstitial() const override;
    void SkippedInterstitial() override;
    bool ShowInterstitial(const std::string& placement, std::function<void()> finished) override;
    void SetSkipInterstitial(bool skip) override;
    engine::Event<>& InterstitialReady() override;
};

}  // namespace Tarnby::Advertising
