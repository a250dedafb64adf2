#pragma once

#include <map>
#include <string>
#include <vector>

#include "gamedata/StoryManager.h"
#include "gamedata/tables/DataTableLoader.h"

/// One panel of a story: who speaks, how they look and what they say.
struct StoryPanel
{
    int PanelId = 0;
    bool TakesInput = false;
    bool DarkenatorOn = false;
    StoryManager::Character LeftCharacter = StoryManager::Character::CharacterNone;
    StoryManager::Character RightCharacter = StoryManager::Character::CharacterNone;
    StoryManager::Character CenterCharacter = StoryManager::Character::CharacterNone;
    StoryManager::CharacterExpression LeftExpression = StoryManager::CharacterExpression::Good;
    StoryManager::CharacterExpression RightExpression = StoryManager::CharacterExpression::Good;
    StoryManager::CharacterExpression CenterExpression = StoryManager::CharacterExpression::Good;
    std::string LeftSpeech;
    std::string RightSpeech;
    std::string CenterSpeech;
    StoryManager::CenterCharacterPos CenterCharPos = StoryManager::CenterCharacterPos::TopLeft;
};

/// One story: its panels by panel id.
struct StoryData
{
    int StoryId = -1;
    std::vector<StoryPanel> Panels;
};

/// "story_data" of the core data bundle: one row per panel, gathered into stories by id.
/// Stories returned by the getter stay valid until the next Allocate or destruction.
class StoryDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "story_data";
    static constexpr std::string_view PATH = "story_data/story_data";
    /// Panel ids from 0 below this; a larger one would only make empty panels, so its row is left out.
    static constexpr int MAX_PANELS_PER_STORY = 1000;

    /// Loads the table.
    StoryDataResource();

    /// Reloads the table; false when it is missing or empty, when a row without a readable story
    /// or panel id was left out, or when a panel lacked one of its values (that panel is kept
    /// with what could be read).
    bool Allocate();
    void FreeAllocated() { m_stories.clear(); }

    const StoryData* GetStoryData(int storyId) const;
    int GetNumStories() const { return static_cast<int>(m_stories.size()); }
    /// By story id; valid until the next Allocate or destruction.
    const std::map<int, StoryData>& Stories() const { return m_stories; }

private:
    std::map<int, StoryData> m_stories;
};
