/*
 * Loads the game settings from an XML event list into a name-to-text map and serves them as text,
 * int or float. ReadSettings flattens the nested elements, turns each event into a name and value,
 * and keeps the first value for each name. Values stay as text in the map, so the numeric getters
 * parse on each call and fall back to the caller's default.
 */
#include "gamedata/tables/GameSettingsData.h"

#include <vector>

#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "gamedata/tables/DataNumberParser.h"
#include "gamedata/tables/DataTableLoader.h"

namespace {

using Settings = std::map<std::string, std::string, std::less<>>;

// Looks at direct children only, matches the name exactly and keeps document order. The nodes are
// light handles into the document, so they must not outlive it.
std::vector<pugi::xml_node> ChildElements(const pugi::xml_node& parent, std::string_view name)
{
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child : parent.children())
    {
        if (child.type() == pugi::node_element && name == child.name())
            found.push_back(child);
    }
    return found;
}

// Several containers or lists are joined into one sequence, and the row index logged by
// ReadSettings counts across all of them.
std::vector<pugi::xml_node> Events(const pugi::xml_document& document)
{
    std::vector<pugi::xml_node> events;
    for (const pugi::xml_node& container : ChildElements(document, "KelEVDSContainer"))
    {
        for (const pugi::xml_node& list : ChildElements(container, "events"))
        {
            for (const pugi::xml_node& event : ChildElements(list, "KelEVDSEvent"))
                events.push_back(event);
        }
    }
    return events;
}

std::vector<pugi::xml_node> Properties(const pugi::xml_node& event)
{
    std::vector<pugi::xml_node> properties;
    for (const pugi::xml_node& list : ChildElements(event, "properties"))
    {
        for (const pugi::xml_node& property : ChildElements(list, "property"))
            properties.push_back(property);
    }
    return properties;
}

// The inner text of the first child element of that name, or a row error naming what is missing.
std::string ChildText(const pugi::xml_node& node, std::string_view childName, std::string_view owner)
{
    const std::vector<pugi::xml_node> children = ChildElements(node, childName);
    // Only a missing element is an error; one that is present but empty gives its text as it
    // stands.
    if (children.empty())
        throw DataRowError(StringUtils::Format("the {0} has no \"{1}\" element", owner, childName));
    return DataTableLoader::InnerText(children.front());
}

// A setting is either an event named by its own "name" element with one property holding the
// value, or an event whose properties name themselves "name" and "value".
std::pair<std::string, std::string> ReadEvent(const pugi::xml_node& event)
{
    const std::vector<pugi::xml_node> properties = Properties(event);
    // The number of properties decides the form. An event named "cap" whose single property has
    // the "val" 40 gives {"cap", "40"}.
    if (properties.size() == 1)
        return {ChildText(event, "name", "event"), ChildText(properties.front(), "val", "property")};
    std::pair<std::string, std::string> setting;
    for (const pugi::xml_node& property : properties)
    {
        // The two roles may come in either order, and a repeated role overwrites the earlier one.
        // Other roles are ignored, but each property still needs a "name" element or the whole
        // event is rejected.
        const std::string role = ChildText(property, "name", "property");
        if (role == "name")
            setting.first = ChildText(property, "val", "property");
        else if (role == "value")
            setting.second = ChildText(property, "val", "property");
    }
    return setting;
}

bool ReadSettings(const pugi::xml_document& document, Settings& settings)
{
    const std::vector<pugi::xml_node> events = Events(document);
    // A document without events counts as a failed read, not as an empty table.
    if (events.empty())
        return false;
    bool clean = true;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        std::pair<std::string, std::string> setting;
        try
        {
            setting = ReadEvent(events[i]);
        }
        catch (const DataRowError& error)
        {
            DataTableLoader::LogSkippedRow(GameSettingsData::TABLE_NAME, i, error.what());
            // A bad event makes the final result false, but reading goes on so that the remaining
            // settings are still collected.
            clean = false;
            continue;
        }
        // An empty value is logged yet still stored, so a later lookup finds the name.
        if (setting.second.empty())
            engine::Console::Error("Value Null on Game Settings");
        // The first entry wins: "a" = 1 followed by "a" = 2 keeps 1. A duplicate is logged but
        // does not make the result false.
        if (settings.contains(setting.first))
        {
            engine::Console::Error("Reapeated Key on Game Settings");
            continue;
        }
        settings.emplace(std::move(setting.first), std::move(setting.second));
    }
    return clean;
}

}  // namespace

bool GameSettingsData::Allocate()
{
    // Pointers obtained from Find refer into this map and end here.
    m_settingsEvents.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_settingsEvents, ReadSettings);
}

const std::string* GameSettingsData::Find(std::string_view name) const
{
    // Searching by string_view without building a string relies on the map's transparent
    // comparator.
    const auto found = m_settingsEvents.find(name);
    return found == m_settingsEvents.end() ? nullptr : &found->second;
}

std::optional<std::string> GameSettingsData::GetGameSettingsEventValue(std::string_view name) const
{
    // The caller gets a copy. A setting stored with an empty value returns an empty string; only
    // an absent name gives nullopt.
    if (const std::string* value = Find(name))
        return *value;
    engine::Console::Error(StringUtils::Format("Game setting \"{0}\" is not in the table", name));
    return std::nullopt;
}

// Shared by the int and float getters below; parse must return something testable that
// dereferences to the value. A missing name and unreadable text log different warnings but both
// return the default: "abc" read as int with default 5 gives 5. The warning repeats on every such
// call.
template <class T, class Parse>
T GameSettingsData::GetValue(std::string_view name, T defaultValue, std::string_view typeName, Parse parse) const
{
    const std::string* text = Find(name);
    if (text == nullptr)
    {
        // The invariant culture keeps the logged number independent of the device's regional
        // format.
        engine::Console::Warning(StringUtils::Format(CultureInfo::InvariantCulture(), "Game setting \"{0}\" is missing; using {1}", name,
                                                     defaultValue));
        return defaultValue;
    }
    if (const auto value = parse(*text))
        return *value;
    engine::Console::Warning(StringUtils::Format(CultureInfo::InvariantCulture(),
                                                 "Game setting \"{0}\" has the value \"{1}\", which is no {2}; using {3}", name, *text,
                                                 typeName, defaultValue));
    return defaultValue;
}

int GameSettingsData::GetIntValue(std::string_view name, int defaultValue) const
{
    // T is deduced from the default's type, so the default and the parser must agree on it.
    return GetValue(name, defaultValue, "int", DataNumberParser::TryParseInt);
}

float GameSettingsData::GetFloatValue(std::string_view name, float defaultValue) const
{
    return GetValue(name, defaultValue, "float", DataNumberParser::TryParseFloat);
}
