#pragma once

#include <memory>

class CardInstance;

// What the banners need of managers of the multiplayer subsystem; each is found through the
// singleton registry by interface, and while none is live the banner does without it.

/// The event reward manager's current tournament prize. Its tiers by partition are read through
/// IPlayMenuEventRewards.
class IBannerEventRewards
{
public:
    virtual ~IBannerEventRewards() = default;
    /// The best card of the current tournament's prizes; empty when there is none.
    virtual const std::shared_ptr<CardInstance>& GetCurrentBestCardInstance() const = 0;
};
