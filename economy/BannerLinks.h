#pragma once

#include <memory>
#include <vector>

class CardInstance;
class EventRewardTier;

// What the banners need of managers of the multiplayer subsystem; each is found through the
// singleton registry by interface, and while none is live the banner does without it.

/// The event reward manager's current tournament prize and its tiers by league partition.
class IBannerEventRewards
{
public:
    virtual ~IBannerEventRewards() = default;
    /// The tiers of a league partition; none when absent.
    virtual const std::vector<EventRewardTier>* GetPartitionedRewardTiers(int partition) const = 0;
    /// The best card of the current tournament's prizes; empty when there is none.
    virtual const std::shared_ptr<CardInstance>& GetCurrentBestCardInstance() const = 0;
};
