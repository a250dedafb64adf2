#pragma once

#include "economy/ResultsLinks.h"
#include "engine/Behaviour.h"

/// The story panel the results screens ask for (the coach's tip after a lost match, the fame
/// popup's wait for a lesson's story): the story popup itself. Kept with the app's managers.
/// Main thread only.
class NUFResultsStory : public engine::Behaviour, public IResultsStory
{
public:
    void LaunchStoryScreen(StoryManager::Character character, StoryManager::CenterCharacterPos position, const std::string& text,
                           bool usesDarkenator, bool takesInput) override;
    engine::Event<>& StoryContinueOnClick() override;
    engine::Event<>& StoryWindowClosed() override;
};
