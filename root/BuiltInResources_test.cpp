/*
 * Checks the app's built-in resources against the real content folder and against a small broken
 * one written to a temporary folder. The first two tests load a resource folder and compare the
 * count returned with what can then be found by name. The last runs the content check over all the
 * content, then reads by hand the draft lists, a setting and the starter colours. The console is
 * part of the result: good content must log no warning or error, and bad content must log the
 * expected error. The content path, the bundle manager and the card services are set through
 * static calls, so the last test puts them back itself.
 */
#include "app/content/BuiltInResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "root/ContentCheck.h"
#include "app/content/DWKAssetBundleManager.h"
#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TempPersistentData.h"
#include "engine/testing/TestBundle.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/teams/LoadStripColors.h"
#include "gamedata/teams/StripColors.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/CrossPromoConfig.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/ProjectConfig.h"
#include "platform/localisation/LocalisationManifest.h"
#include "platform/localisation/StringTableData.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

namespace fs = std::filesystem;
using engine::LogSeverity;

const fs::path CONTENT = fs::path(DWK_SOURCE_DIR) / "content";

// Members are built in this order and destroyed in reverse, so the console capture and the
// temporary data folder are in place before the engine starts and outlast it.
class BuiltInResourcesTest : public ::testing::Test
{
protected:
    engine::testing::ConsoleCapture m_console;
    engine::testing::TempPersistentData m_data;
    engine::Engine m_engine;
};

TEST_F(BuiltInResourcesTest, TheAppsResourcesAreAddedAssetByAsset)
{
    // The five below, the UI clips of the screens and the play layouts: every asset the manifest lists.
    std::ifstream manifest(CONTENT / BuiltInResources::FOLDER / "bundle.xml");
    // Without the extra parentheses this line would declare a function. A manifest that does not
    // open gives an empty text.
    const std::string text((std::istreambuf_iterator<char>(manifest)), std::istreambuf_iterator<char>());
    int listed = 0;
    // The space in the tag keeps a longer name such as "<assets>" out of the count, and starting
    // again at `at + 1` steps past the match just found.
    for (std::size_t at = text.find("<asset "); at != std::string::npos; at = text.find("<asset ", at + 1))
        ++listed;
    // This floor gives the next check its meaning: an unreadable manifest would count 0, and a
    // folder that does not open also loads 0, so the two would agree.
    EXPECT_GE(listed, 24);
    EXPECT_EQ(BuiltInResources::Load(CONTENT / BuiltInResources::FOLDER), listed);
    EXPECT_NE(engine::Resources::Load<engine::TextAsset>("OpportunityLayouts/pass"), nullptr);
    const auto project = engine::Resources::Load<ProjectConfig>(ProjectConfig::ASSET_NAME);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->AppShortName(), "dwk");
    const auto registry = engine::Resources::Load<ConfigManager>(ConfigManager::ASSET_NAME);
    ASSERT_NE(registry, nullptr);
    EXPECT_NE(registry->GetConfig<LinksConfig>(), nullptr);
    EXPECT_NE(registry->GetConfig<CrossPromoConfig>(), nullptr);
    EXPECT_NE(Tarnby::Localisation::LocalisationBaseManifest::LoadResource(), nullptr);
    EXPECT_NE(engine::Resources::Load<Tarnby::Localisation::StringTableData>("BaseLocalisation/strings_english"), nullptr);
    EXPECT_NE(DataTableSource::GetResourceText("PayloadData/achievements_data"), nullptr);
    // Comes last so that the lookups above are covered as well as the load.
    EXPECT_EQ(m_console.Count(LogSeverity::Warning) + m_console.Count(LogSeverity::Error), 0);
}

TEST_F(BuiltInResourcesTest, AConfigThatDoesNotReadIsLeftOutAndTheRestIsAdded)
{
    engine::testing::TempFolder folder;
    // Three assets are listed and two are refused: a name given as a number, and a registry whose
    // one config does not read. That leaves a count of 1.
    engine::testing::WriteBundleFolder(
        folder.Path(), {{"bundle.xml", engine::testing::MakeBundleManifest("Resources", "1",
                                                                           {{"ProjectConfig", "ProjectConfig", "project.json"},
                                                                            {"ConfigManagerData", "ConfigManagerData", "configs.json"},
                                                                            {"PayloadData/x", "text", "x.xml"}})},
                        {"project.json", R"({"appShortName": 7})"},
                        {"configs.json", R"({"configs": [{"type": "ConnectionConfig", "AppKey": "k"}]})"},
                        {"x.xml", "<x/>"}});
    EXPECT_EQ(BuiltInResources::Load(folder.Path()), 1);
    EXPECT_EQ(engine::Resources::Load(ProjectConfig::ASSET_NAME), nullptr);
    // One unreadable config costs the whole registry, not just its own entry.
    EXPECT_EQ(engine::Resources::Load(ConfigManager::ASSET_NAME), nullptr);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Built-in resource \"ConfigManagerData\" could not be made"));
    EXPECT_NE(engine::Resources::Load("PayloadData/x"), nullptr);

    EXPECT_EQ(BuiltInResources::Load(folder.Path() / "missing"), 0);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Built-in resources did not open"));
}

TEST_F(BuiltInResourcesTest, TheBuiltInContentLoadsWithoutAWarning)
{
    engine::App::SetContentPath(CONTENT);
    DWKAssetBundleManager::ResetForNewRun();
    const ContentCheckResult result = RunContentCheck(m_engine);
    // These failures don't stop the test, so one run reports every problem.
    for (const std::string& problem : result.m_problems)
        ADD_FAILURE() << problem;
    EXPECT_TRUE(result.Clean());
    for (const LoadStepReport& step : result.m_steps)
        EXPECT_NE(step.m_outcome, LoadStepOutcome::Failed) << step.m_name;

    // The draft lists are read by the server manager, which this check does not have: every list
    // must read, and the settings they depend on must be integers.
    const auto text = DataTableSource::GetDataTextAsset("draft_lists");
    ASSERT_NE(text, nullptr);
    InventoryItemsDataResource items;
    CardModelServices services;
    // The services keep the address of a local, so they are of use only until the reset below.
    services.m_inventoryItemsDataResource = &items;
    CardModelServices::Install(services);
    const JsonValue root = JSON::Deserialise(text->Text());
    const JsonValue* lists = root.AsDictionary().Find("DWKDraftLists");
    ASSERT_NE(lists, nullptr);
    // An empty list would let the loop below pass without reading anything.
    ASSERT_FALSE(lists->AsList().empty());
    for (const JsonValue& entry : lists->AsList())
    {
        DraftList list;
        EXPECT_TRUE(list.Load(entry.AsDictionary()));
    }
    CardModelServices::Reset();
    GameSettingsData settings;
    ASSERT_TRUE(settings.Allocate());
    // The fallback of -1 can't be mistaken for 14, so a setting that falls back to it fails here.
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::MAX_DRAFTED_CARDS_WITHOUT_GOLD, -1), 14);

    // A new team draws its colour set at random from the starter ids: each one must be a row of
    // the table, or some launches start with no uniform colours.
    const std::shared_ptr<StripColors> colours = LoadStripColors().Allocate();
    for (const int id : DeckManagerSave::STARTER_COLOURS_IDS)
    {
        // The id is used as an index next, so the test must stop here if it is out of range: with
        // 10 rows, id 10 fails. A negative id becomes a huge value in the cast and fails too.
        ASSERT_LT(static_cast<std::size_t>(id), colours->m_stripColors.size()) << "starter colour set " << id;
        // A row's position must equal its id, so inserting or reordering rows in the table breaks
        // this.
        EXPECT_EQ(colours->m_stripColors[static_cast<std::size_t>(id)].id, id);
    }
    EXPECT_EQ(m_console.Count(LogSeverity::Warning) + m_console.Count(LogSeverity::Error), 0);

    // This state is not owned by the fixture, so it would carry over into later tests in the same
    // process.
    DWKAssetBundleManager::ResetForNewRun();
    DataTableSource::SetCoreDataBundle(nullptr);
    engine::App::SetContentPath({});
}

}  // namespace
