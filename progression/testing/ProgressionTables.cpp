/*
 * Makes table data for progression tests, so that each test states only the values it cares about.
 * CampaignMatches and StoryTable generate XML text by simple rules, and InstallCoreTables packs
 * named tables into a bundle on disk, opens it and makes it the source of core data.
 */
#include "progression/testing/ProgressionTables.h"

#include "engine/content/ContentBundle.h"
#include "engine/testing/TestBundle.h"
#include "gamedata/tables/DataTableSource.h"

namespace progression::testing {

bool InstallCoreTables(const std::filesystem::path& folder, const std::map<std::string, std::string>& tables)
{
    engine::testing::BundleFiles files;
    std::vector<engine::content::BundleAssetInfo> assets;
    for (const auto& [name, text] : tables) {
        // The manifest entry below has to give this same path. A table named \"a\" is written to
        // \"tables/a.xml\" and listed under the name \"a\".
        files["tables/" + name + ".xml"] = text;
        assets.push_back({name, std::string(engine::content::ContentBundle::TEXT_TYPE), "tables/" + name + ".xml"});
    }
    // Built after the loop because it lists the assets gathered there.
    files[std::string(engine::content::ContentBundle::MANIFEST_FILE_NAME)] = engine::testing::MakeBundleManifest("core_data", "1", assets);
    engine::testing::WriteBundleFolder(folder, files);
    auto opened = engine::content::ContentBundle::LoadFromFile(folder.string());
    // On failure the bundle installed before stays in use, and the files already written remain in
    // the folder.
    if (!opened.m_bundle)
        return false;
    DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
    return true;
}

std::string CampaignMatches(const std::vector<int>& cupZones)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<single_player_matches>\n";
    for (std::size_t cup = 0; cup < cupZones.size(); ++cup)
        for (int k = 0; k < 4; ++k) {
            // Ids run on across cups. For cup 2 and k 3 the id is 11, the opponent 11 % 3 = 2 and
            // the premium reward 10 * 3 = 30.
            const int i = static_cast<int>(cup) * 4 + k;
            // Zero for the first three matches of a cup; only the last one pays.
            const int gold = k == 3 ? 10 * (static_cast<int>(cup) + 1) : 0;
            // The elite gold reward is 100 plus the cup number, so a test can tell from the value
            // which cup it came from.
            text += "  <single_player_match id=\"" + std::to_string(i) + "\" map_block=\"" + std::to_string(cupZones[cup]) +
                    "\" locator_index=\"" + std::to_string(k) + "\" cup_id=\"" + std::to_string(cup) +
                    "\" checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"-1\" inventory_reward=\"-1\" draft_token_reward=\"-1\" "
                    "premium_currency_reward=\"" + std::to_string(gold) + "\" opponent_id=\"" + std::to_string(i % 3) +
                    "\" clutch_rewards_draft_list=\"\" victory_draft_list=\"\" elite_opponent_id=\"0\" elite_bronze_inventory_reward=\"0\" "
                    "elite_silver_inventory_reward=\"0\" elite_gold_inventory_reward=\"" + std::to_string(100 + static_cast<int>(cup)) + "\"/>\n";
        }
    return text + "</single_player_matches>\n";
}

// Panel numbers restart at 0 for each story: the entry (7, 2) gives the rows (7, 0) and (7, 1),
// and an entry with no panels gives none.
std::string StoryTable(const std::vector<std::pair<int, int>>& stories)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<story_data>\n";
    for (const auto& [story, panels] : stories)
        for (int panel = 0; panel < panels; ++panel)
            text += "  <story_data story_id=\"" + std::to_string(story) + "\" panel_id=\"" + std::to_string(panel) +
                    "\" left_character=\"Coach\" right_character=\"CharacterNone\" center_character=\"CharacterNone\" "
                    "left_expression=\"Good\" right_expression=\"Good\" center_expression=\"Neutral\" left_speech=\"[ID_A]\" "
                    "right_speech=\"\" center_speech=\"\" center_position=\"CenterCenter\" takes_input=\"1\" darkenator_on=\"0\"/>\n";
    return text + "</story_data>\n";
}

}  // namespace progression::testing
