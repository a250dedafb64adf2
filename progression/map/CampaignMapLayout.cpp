/*
 * Reads the campaign map's layout from JSON text and checks it against the table of single-player
 * matches. Load fetches the text asset and hands it to FromText, which returns either a complete
 * layout or nothing together with an error text that Load writes to the console. Check takes a
 * parsed layout and gathers its findings in a list, so one run reports every bad row.
 */
#include "progression/map/CampaignMapLayout.h"

#include <cmath>

#include "core/json/Json.h"
#include "core/json/JsonFields.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"

namespace {

using JsonFields::Field;

std::optional<float> Number(const JsonValue* value) { return JsonFields::Float(value, 1.0e6); }

std::optional<engine::Vector3> Point(const JsonValue* value)
{
    // Callers pass a field's result straight in, so null is expected here. The size must be
    // exactly three, which keeps the indexing below in range; [1, 2] and [1, 2, 3, 4] both give
    // nothing.
    if (!value || !value->IsList() || value->AsList().size() != 3)
        return std::nullopt;
    const auto& parts = value->AsList();
    const auto x = Number(&parts[0]), y = Number(&parts[1]), z = Number(&parts[2]);
    if (!x || !y || !z)
        return std::nullopt;
    return engine::Vector3(*x, *y, *z);
}

}  // namespace

std::optional<CampaignMapLayout> CampaignMapLayout::FromText(std::string_view text, std::string& error)
{
    JsonValue root;
    try {
        root = JSON::Deserialise(text);
    } catch (const std::exception&) {
        // Text that does not parse is treated as an empty value, so it is reported through the
        // missing-fields error below instead of as an exception.
        root = JsonValue();
    }
    CampaignMapLayout layout;
    const auto yMin = Number(Field(root, "yMin"));
    const auto yMax = Number(Field(root, "yMax"));
    const JsonValue* zones = Field(root, "zones");
    // An empty "zones" list is accepted and gives a layout without zones; Check then reports every
    // match row it reads.
    if (!yMin || !yMax || !zones || !zones->IsList()) {
        error = "needs the numbers \"yMin\" and \"yMax\" and a \"zones\" list";
        return std::nullopt;
    }
    layout.m_yMin = *yMin;
    layout.m_yMax = *yMax;
    for (std::size_t z = 0; z < zones->AsList().size(); ++z) {
        const JsonValue& data = zones->AsList()[z];
        Zone zone;
        const auto position = Point(Field(data, "position"));
        const auto blockEnd = Point(Field(data, "blockEnd"));
        const auto icon = Point(Field(data, "iconLocator"));
        const JsonValue* locators = Field(data, "locators");
        // The first bad zone ends the reading, so no partial layout gets out. The zone number in
        // the message counts from 0, as map_block does.
        if (!position || !blockEnd || !icon || !locators || !locators->IsList()) {
            error = "zone " + std::to_string(z) + " needs \"position\", \"blockEnd\", \"iconLocator\" ([x, y, z]) and \"locators\"";
            return std::nullopt;
        }
        zone.m_position = *position;
        zone.m_blockEnd = *blockEnd;
        zone.m_iconLocator = *icon;
        for (std::size_t k = 0; k < locators->AsList().size(); ++k) {
            const auto locator = Point(&locators->AsList()[k]);
            if (!locator) {
                error = "zone " + std::to_string(z) + " locator " + std::to_string(k) + " is not [x, y, z]";
                return std::nullopt;
            }
            zone.m_locators.push_back(*locator);
        }
        // Zones keep the order of the file, because a match's MapBlock is an index into this list.
        layout.m_zones.push_back(std::move(zone));
    }
    return layout;
}

std::optional<CampaignMapLayout> CampaignMapLayout::Load()
{
    const auto text = engine::Resources::Load<engine::TextAsset>(std::string(ASSET_NAME));
    if (!text) {
        engine::Console::Error("Campaign map: no layout \"" + std::string(ASSET_NAME) + "\"");
        return std::nullopt;
    }
    std::string error;
    auto layout = FromText(text->Text(), error);
    // The error text continues this sentence, for example "the layout zone 2 locator 0 is not [x,
    // y, z]".
    if (!layout)
        engine::Console::Error("Campaign map: the layout " + error);
    return layout;
}

std::vector<std::string> CampaignMapLayout::Check(const CampaignMapLayout& layout, const SinglePlayerMatchesDataResource& matches)
{
    std::vector<std::string> problems;
    for (int i = 0; i < matches.GetNumSinglePlayerMatches(); ++i) {
        const SinglePlayerMatch* match = matches.GetSinglePlayerMatchData(i);
        if (!match)
            continue;
        const std::string row = "single_player_matches_data row " + std::to_string(i) + ": ";
        // The negative test comes first because the value is later cast to an unsigned index. With
        // three zones, blocks 0 to 2 pass and 3 is reported.
        if (match->MapBlock < 0 || match->MapBlock >= static_cast<int>(layout.m_zones.size())) {
            problems.push_back(row + "map_block " + std::to_string(match->MapBlock) + " has no zone in the campaign map layout");
            // Without a zone there is no locator list to test, and the lookup below would run out
            // of range.
            continue;
        }
        const auto& locators = layout.m_zones[static_cast<std::size_t>(match->MapBlock)].m_locators;
        if (match->LocatorIndex < 0 || match->LocatorIndex >= static_cast<int>(locators.size()))
            problems.push_back(row + "locator_index " + std::to_string(match->LocatorIndex) + " has no locator in zone " +
                               std::to_string(match->MapBlock));
    }
    return problems;
}
