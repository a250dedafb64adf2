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
