/*
 * Gathers the rows of the story table, one per panel, into stories by id. ReadStories finds or
 * creates the row's story, grows its panel list to reach the panel id, and lets FillPanel write
 * the values in place. Rows of one story may therefore come in any order and need not be adjacent.
 * A bad row makes the load report failure, but reading goes on with the next.
 */
#include "gamedata/tables/StoryDataResource.h"

#include "core/util/StringUtils.h"
#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

using H = RapidXmlHelpers;

// Reads one text attribute for a mapping; a missing one maps as an unknown text does.
bool ReadText(const pugi::xml_node& row, std::string_view name, std::string& text)
{
    return H::GetStringValueFromAttributes(name, row, text);
}

// The field is written even when the attribute is missing, so its earlier value does not survive.
// The result speaks only of reading the attribute; a text that the mapping does not know still
// counts as read.
template <class Map>
bool ReadMapped(const pugi::xml_node& row, std::string_view name, Map map, decltype(map(std::string_view())) & field)
{
    std::string text;
    const bool read = ReadText(row, name, text);
    field = map(text);
    return read;
}

// Fills the panel from every one of its values; false when any was missing or unreadable.
bool FillPanel(const pugi::xml_node& row, StoryPanel& panel)
{
    // Combined with &= and not &&, so that every later value is still read after one has failed.
    bool read = true;
    read &= ReadMapped(row, "left_character", StoryManager::MapStringToCharacter, panel.LeftCharacter);
    read &= ReadMapped(row, "right_character", StoryManager::MapStringToCharacter, panel.RightCharacter);
    read &= ReadMapped(row, "center_character", StoryManager::MapStringToCharacter, panel.CenterCharacter);
    read &= ReadMapped(row, "left_expression", StoryManager::MapStringToCharacterExpression, panel.LeftExpression);
    read &= ReadMapped(row, "right_expression", StoryManager::MapStringToCharacterExpression, panel.RightExpression);
    read &= ReadMapped(row, "center_expression", StoryManager::MapStringToCharacterExpression, panel.CenterExpression);
    read &= ReadText(row, "left_speech", panel.LeftSpeech);
    read &= ReadText(row, "right_speech", panel.RightSpeech);
    read &= ReadText(row, "center_speech", panel.CenterSpeech);
    read &= ReadMapped(row, "center_position", StoryManager::MapStringToCenterCharacterPos, panel.CenterCharPos);
    read &= H::GetBoolValueFromAttributes("takes_input", row, panel.TakesInput);
    read &= H::GetBoolValueFromAttributes("darkenator_on", row, panel.DarkenatorOn);
    return read;
}

bool ReadStories(const pugi::xml_document& document, std::map<int, StoryData>& stories)
{
    const auto nodes = DataTableLoader::SelectRows(document, StoryDataResource::PATH);
    if (nodes.empty())
        return false;
    bool clean = true;
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const pugi::xml_node& row = nodes[i];
        int storyId = 0;
        if (!H::GetIntValueFromAttributes("story_id", row, storyId))
        {
            DataTableLoader::LogSkippedRow(StoryDataResource::TABLE_NAME, i, "no readable story id");
            clean = false;
            continue;
        }
        // Creates the story on first sight, before the panel id is checked, so a story whose rows
        // all have bad panel ids still exists, with no panels.
        StoryData& story = stories[storyId];
        story.StoryId = storyId;

        int panelId = 0;
        if (!H::GetIntValueFromAttributes("panel_id", row, panelId))
        {
            DataTableLoader::LogSkippedRow(StoryDataResource::TABLE_NAME, i, "no readable panel id");
            clean = false;
            continue;
        }
        // Must come before the loop below, which would otherwise index with a negative id or
        // create panels up to any number in the table.
        if (panelId < 0 || panelId >= StoryDataResource::MAX_PANELS_PER_STORY)
        {
            DataTableLoader::LogSkippedRow(StoryDataResource::TABLE_NAME, i,
                                           StringUtils::Format("panel id {0} is outside 0 to {1}", panelId,
                                                               StoryDataResource::MAX_PANELS_PER_STORY - 1));
            clean = false;
            continue;
        }
        // Keeps each panel at the index equal to its id. If the first row of a story has panel id
        // 2, blanks 0, 1 and 2 are made and 2 is filled; a later row for panel 0 fills its blank,
        // and ids without a row stay blank.
        while (static_cast<int>(story.Panels.size()) <= panelId)
        {
            StoryPanel blank;
            blank.PanelId = static_cast<int>(story.Panels.size());
            story.Panels.push_back(std::move(blank));
        }
        // A repeated panel id writes over the same panel, so the last row wins.
        if (!FillPanel(row, story.Panels[static_cast<std::size_t>(panelId)]))
        {
            DataTableLoader::LogPartialRow(StoryDataResource::TABLE_NAME, i, "a panel value is missing or unreadable");
            clean = false;
        }
    }
    return clean;
}

}  // namespace

StoryDataResource::StoryDataResource()
{
    Allocate();
}

bool StoryDataResource::Allocate()
{
    // ReadStories adds to whatever stories it finds, so old panels would otherwise mix with the
    // new ones.
    m_stories.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_stories, ReadStories);
}

// Null for an unknown id; the pointer leads into the map itself, not to a copy.
const StoryData* StoryDataResource::GetStoryData(int storyId) const
{
    const auto found = m_stories.find(storyId);
    return found == m_stories.end() ? nullptr : &found->second;
}
