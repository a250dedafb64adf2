/*
 * Forwards the results screens' story calls to StoryManager's static members; it holds no state,
 * so a listener added through it sits on StoryManager's own event.
 */
#include "tutorial/NUFResultsStory.h"

void NUFResultsStory::LaunchStoryScreen(StoryManager::Character character, StoryManager::CenterCharacterPos position,
                                        const std::string& text, bool usesDarkenator, bool takesInput)
{
    StoryManager::LaunchStoryScreen(character, position, text, usesDarkenator, takesInput);
}

engine::Event<>& NUFResultsStory::StoryContinueOnClick() { return StoryManager::StoryContinueOnClick; }

engine::Event<>& NUFResultsStory::StoryWindowClosed() { return StoryManager::StoryWindowClosed; }
