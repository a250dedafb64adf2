#pragma once

#include <string>

#include "engine/Event.h"

// The ad units a provider hands out. The provider that made a unit owns it; callers keep a
// reference and call Show on it.

namespace Tarnby::Advertising {

/// The answer to a cache request.
enum class CacheAdResponse { SendingRequest = 0, RequestStillInProgress = 1, AdAlreadyCached = 2, NotSupported = 3 };

class Banner
{
public:
    enum class AdSize { Size_320x50 = 0, Size_300x250 = 1, Size_320x90 = 2 };
    enum class AdPosition { Top = 0, Bottom = 1 };
    enum class AdState { Invalid = 0, Loading = 1, Ready = 2, Showing = 3, Hidden = 4 };

    Banner(AdPosition position, AdSize size) : Size(size), Position(position) {}
    virtual ~Banner() = default;

    /// Show and Hide put the banner on and off the screen without changing State.
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Refresh() {}
    virtual void OnClicked() { Clicked = true; }
    virtual void Destroy() {}

    /// Loaded; it counts as showing.
    engine::Event<Banner*> OnShown;
    engine::Event<Banner*> OnFailedToShow;
    engine::Event<Banner*> OnDestroyed;

    std::string Provider;
    /// The last load failure.
    std::string Error;
    bool Clicked = false;
    AdState State = AdState::Invalid;
    AdSize Size;
    AdPosition Position;

protected:
    void InvokeShown() { OnShown.Raise(this); }
    void InvokeFailedToShow() { OnFailedToShow.Raise(this); }
    void InvokeDestroyed() { OnDestroyed.Raise(this); }
};

class Interstitial
{
public:
    enum class AdState { Invalid = 0, Loading = 1, Ready = 2, Showing = 3, Shown = 4, Finished = 5 };

    virtual ~Interstitial() = default;

    /// True when the network was asked to show it.
    virtual bool Show() { return false; }
    virtual void OnClicked() { Clicked = true; }
    virtual void Destroy() {}

    AdState State() const { return m_state; }
    /// Every set to Finished raises Finished.
    void SetState(AdState state)
    {
        m_state = state;
        OnStateChanged();
    }

    /// Closed after showing.
    engine::Event<Interstitial*> Finished;

    std::string PlacementId;
    std::string Provider;
    std::string Error;
    bool Clicked = false;
    bool TestAd = false;

protected:
    void OnStateChanged()
    {
        if (m_state == AdState::Finished)
            Finished.Raise(this);
    }

    AdState m_state = AdState::Invalid;
};

class Video
{
public:
    enum class AdState { Invalid = 0, Loading = 1, Ready = 2, Showing = 3, Shown = 4, Finished = 5 };
    enum class RewardState { Undetermined = 0, Skipped = 1, Reward = 2 };

    Video() { SetState(AdState::Invalid); }
    virtual ~Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    virtual AdState State() const { return m_state; }
    /// A state of Showing or below (as read back) clears the outcome: a replayed unit starts afresh.
    virtual void SetState(AdState state)
    {
        m_state = state;
        OnStateChanged();
    }
    /// True when the network was asked to play it.
    virtual bool Show() { return false; }
    /// The outcome is known: skipped, or earned. Rewarded is raised either way.
    virtual void Skipped(bool didSkip)
    {
        RewardUserState = didSkip ? RewardState::Skipped : RewardState::Reward;
        Rewarded.Raise(this);
    }
    virtual void Destroy() { SetState(AdState::Invalid); }

    bool AwardUser() const { return RewardUserState == RewardState::Reward; }

    engine::Event<Video*> Rewarded;

    std::string PlacementId;
    std::string Provider;
    std::string Error;
    bool TestAd = false;
    RewardState RewardUserState = RewardState::Undetermined;

protected:
    void OnStateChanged()
    {
        if (State() <= AdState::Showing)
            RewardUserState = RewardState::Undetermined;
    }

    AdState m_state = AdState::Invalid;
};

}  // namespace Tarnby::Advertising
