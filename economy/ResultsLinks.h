#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "gamedata/StoryManager.h"

// What the results screen asks of subsystems that land later. Each is implemented by its
// owner's kept manager and found through the singleton registry by interface when it is needed;
// while none is live, the call is skipped and the screen goes on without it.

/// The screenshot share.
class IResultsScreenshot
{
public:
    virtual ~IResultsScreenshot() = default;
    /// Captures the screen area (0..1 coordinates), shares it and calls `finished` once sharing
    /// has ended.
    virtual void GAShareScreenshotOnClick(float x, float y, float width, float height, float constrainAspectRatio,
                                          std::function<void()> finished, bool rotate) = 0;
};

/// The story panel of the new-user flow and the coaching tips.
class IResultsStory
{
public:
    virtual ~IResultsStory() = default;
    virtual void LaunchStoryScreen(StoryManager::Character character, StoryManager::CenterCharacterPos position,
                                   const std::string& text, bool usesDarkenator, bool takesInput) = 0;
    /// The player tapped on.
    virtual engine::Event<>& StoryContinueOnClick() = 0;
    virtual engine::Event<>& StoryWindowClosed() = 0;
};

/// The rate prompt "RateGamePopup"; it raises RateGameClosed when it closes.
class IResultsRateGame
{
public:
    virtual ~IResultsRateGame() = default;
    virtual engine::Event<>& RateGameClosed() = 0;
};

/// The daily cup's service.
class IResultsDailyCup
{
public:
    virtual ~IResultsDailyCup() = default;
    /// Posts the fame level and the default team when authenticated and online.
    virtual void PostPublicUserState() = 0;
};

/// The new-user sale, which may open on the way to the next screen.
class IResultsNewUserSale
{
public:
    virtual ~IResultsNewUserSale() = default;
    /// True when the sale opened; it then leads on to `nextScene` itself.
    virtual bool AttemptLaunch(const std::string& nextScene, bool introAnimation) = 0;
};
