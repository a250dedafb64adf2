#pragma once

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
};
