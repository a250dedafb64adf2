#pragma once

#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Tarnby::Advertising {

class Video;

/// What watching a rewarded video does to the rest of the game. The default reaches the audio
/// manager, the profile and the server manager through the registry; tests install their own.
class IRewardedVideoEffects
{
public:
    virtual ~IRewardedVideoEffects() = default;
    /// Silences music and sound effects without touching the stored choices.
    virtual void Mute() = 0;
    /// Music and sound effects as the profile's "mute_music" and "mute_sfx" say.
    virtual void RestoreMuting() = 0;
    /// Premium currency, not from a purchase.
    virtual void Pay(int amount) = 0;
};

class RegistryRewardedVideoEffects final : public IRewardedVideoEffects
{
public:
    void Mute() override;
    void RestoreMuting() override;
    void Pay(int amount) override;
};

/// The rewarded-video button shared by the store popup, the energy upsell and the results
/// screen, added to the screen's object. While enabled it follows video availability (asking for
/// one on a High device) and tells the screen through AvailabilityChanged. Watch plays a video
/// with the game silenced; a reward pays Advertising's VideoAdRewardValue. The sound comes back
/// when the video pays, and also when it closes or fails without paying.
class RewardedVideoOffer final : public engine::Behaviour
{
public:
    /// The results screen also asks for CanShowVideo.
    bool m_requireCanShowVideo = false;
    /// Whether the button can be used; called on enable and whenever a video becomes ready.
    std::function<void(bool)> AvailabilityChanged;

    /// None puts back the registry's effects.
    void SetEffects(std::shared_ptr<IRewardedVideoEffects> effects) { m_effects = std::move(effects); }

    bool IsAvailable() const;
    /// The button: without an available video asks for one and answers false; else plays it.
    bool Watch();
    bool Watching() const { return m_watching != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    IRewardedVideoEffects& Effects();
    void Refresh();
    void OnRewarded(const std::string& placement, const std::string& reward, int amount);
    void StopListeningForReward();

    std::shared_ptr<IRewardedVideoEffects> m_effects;
    engine::ListenerId m_readyListener = 0;
    engine::ListenerId m_rewardListener = 0;
    // Units stay alive with their provider.
    Video* m_watching = nullptr;
};

}  // namespace Tarnby::Advertising
