#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class FeedMenu;

/// The new-user flow's scene controller of the feed screen; the scene holds it.
class IFeedMenuTutorial
{
public:
    virtual ~IFeedMenuTutorial() = default;
    /// Called once the feed screen's grid is set up.
    virtual void Initialise(FeedMenu& screen) = 0;
    /// The fed card's presentation has ended, or the full-screen card closed.
    virtual void OnFeedFinished() = 0;

    /// The live tutorial, also while the feed screen is hidden behind the full-screen card; none
    /// once it is destroyed.
    static IFeedMenuTutorial* Find();
    /// Set by the tutorial when it wakes.
    static void SetCurrent(engine::Behaviour* tutorial) { s_current = engine::Ref<engine::Behaviour>(tutorial); }

private:
    static inline engine::Ref<engine::Behaviour> s_current;
};
