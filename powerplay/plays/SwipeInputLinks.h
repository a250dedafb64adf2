#pragma once

#include <string>

#include "engine/Event.h"

// What swipe input asks of the match scene controller, which lands in the match folder. The
// controller implements ISwipeInputMatchScene and is found through the singleton registry by
// that interface; while none is live, swipe input listens to nothing.

/// The match scene controller as swipe input sees it.
class ISwipeInputMatchScene
{
public:
    /// opportunityType, layoutName, layoutMirrored, layoutDifficulty.
    using OpportunitySetupEvent = engine::Event<const std::string&, const std::string&, bool, int>;

    virtual ~ISwipeInputMatchScene() = default;
    /// The class-level event raised before each play; it lives as long as the program.
    virtual OpportunitySetupEvent& GetOpportunitySetupEvent() = 0;
};
