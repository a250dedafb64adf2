/*
 * Checks which source supplies a table's text for each source kind, and in what order. The fixture
 * starts with no bundle, resource or file for the table, and each test adds sources one at a time,
 * so a changed answer can be traced to the source just added. Texts are short words such as
 * "bundle" or "resource" that name their origin; they are never parsed as XML here.
 */
#include "gamedata/tables/DataTableSource.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/TextAsset.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/TestBundle.h"
#include "gamedata/testing/DataTableFixture.h"

namespace {

using Kind = DataTableSourceKind;

class DataTableSourceTest : public ::testing::Test
{
protected:
    DataTableFixture m_tables;
};

TEST_F(DataTableSourceTest, BundleTextNeedsALoadedBundleHoldingTheAsset)
{
    // With no bundle installed the lookup gives none; the same call succeeds once one holds the
    // asset.
    EXPECT_EQ(DataTableSource::GetText("skills_data", Kind::Bundle), std::nullopt);
    m_tables.InstallBundle({{"skills_data", "<skills/>"}});
    EXPECT_EQ(DataTableSource::GetText("skills_data", Kind::Bundle), "<skills/>");
    EXPECT_EQ(DataTableSource::GetText("team_odds_data", Kind::Bundle), std::nullopt);
    EXPECT_EQ(DataTableSource::GetDataTextAsset("team_odds_data"), nullptr);
}

TEST_F(DataTableSourceTest, AnUnloadedBundleGivesNoText)
{
    const std::filesystem::path root = m_tables.Folder() / "unloaded";
    // The manifest maps the asset name "skills_data" to the file skills.xml, so lookups go by the
    // asset name and not by the file name.
    engine::testing::WriteBundleFolder(
        root, {{"bundle.xml", engine::testing::MakeBundleManifest("core_data", "1", {{"skills_data", "text", "skills.xml"}})},
               {"skills.xml", "<skills/>"}});
    std::shared_ptr<engine::content::ContentBundle> bundle = engine::content::ContentBundle::LoadFromFile(root.string()).m_bundle;
    ASSERT_NE(bundle, nullptr);
    DataTableSource::SetCoreDataBundle(bundle);
    // Finding the asset first shows that the miss below comes from unloading and not from a badly
    // built bundle.
    ASSERT_NE(DataTableSource::GetDataTextAsset("skills_data"), nullptr);
    // The source shares this same bundle object, so unloading it here also affects the lookups,
    // although the source still holds it.
    bundle->Unload();
    EXPECT_EQ(DataTableSource::GetDataTextAsset("skills_data"), nullptr);
}

TEST_F(DataTableSourceTest, ResourceFirstPrefersTheBuiltInResource)
{
    m_tables.InstallBundle({{"vip_perks_data", "bundle"}});
    EXPECT_EQ(DataTableSource::GetText("vip_perks_data", Kind::ResourceFirst), "bundle");
    m_tables.AddResource("vip_perks_data", "resource");
    EXPECT_EQ(DataTableSource::GetText("vip_perks_data", Kind::ResourceFirst), "resource");

    const auto texts = DataTableSource::GetTexts("vip_perks_data", Kind::ResourceFirst);
    // GetText shows just the winner; the list shows that the bundle copy stays available behind it
    // for a fallback.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].m_text, "bundle");
    EXPECT_EQ(DataTableSource::GetText("vip_perks_data", Kind::Bundle), "bundle");
}

TEST_F(DataTableSourceTest, ResourceOnlyNeverFallsBackToTheBundle)
{
    m_tables.InstallBundle({{"achievements_data", "bundle"}});
    // The bundle does hold this table, so finding nothing shows that it was not consulted.
    EXPECT_EQ(DataTableSource::GetText("achievements_data", Kind::ResourceOnly), std::nullopt);
    m_tables.AddResource("achievements_data", "resource");
    EXPECT_EQ(DataTableSource::GetText("achievements_data", Kind::ResourceOnly), "resource");
}

TEST_F(DataTableSourceTest, DownloadedPathJoinsTheFolderAndNameWithoutASeparator)
{
    // The expected text is built by joining strings, since the path operator "/" would insert the
    // separator that must be absent.
    const std::string folder = engine::App::PersistentDataPath().string();
    EXPECT_EQ(DataTableSource::GetPath("flash_sale_items_data"), folder + "PayloadData/flash_sale_items_data");
}

TEST_F(DataTableSourceTest, FileFirstReadsOnlyTheFileAtTheJoinedPath)
{
    m_tables.InstallBundle({{"flash_sale_items_data", "bundle"}});
    // A copy inside the folder, where a separator would have put it, is not the downloaded copy.
    const std::filesystem::path inside = engine::App::PersistentDataPath() / "PayloadData" / "flash_sale_items_data";
    // The folder must exist first, because opening a stream for writing does not create missing
    // folders.
    std::filesystem::create_directories(inside.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the lookup below.
    std::ofstream(inside) << "inside";
    EXPECT_EQ(DataTableSource::GetText("flash_sale_items_data", Kind::FileFirst), "bundle");

    m_tables.WriteDownloadedFile("flash_sale_items_data", "downloaded");
    EXPECT_EQ(DataTableSource::GetText("flash_sale_items_data", Kind::FileFirst), "downloaded");
    // The downloaded text and the bundle text are both listed, in that order.
    EXPECT_EQ(DataTableSource::GetTexts("flash_sale_items_data", Kind::FileFirst).size(), 2u);
}

TEST_F(DataTableSourceTest, NothingFoundGivesNoTexts)
{
    for (Kind kind : {Kind::Bundle, Kind::ResourceFirst, Kind::FileFirst, Kind::ResourceOnly})
        EXPECT_TRUE(DataTableSource::GetTexts("missing_data", kind).empty());
}

}  // namespace
