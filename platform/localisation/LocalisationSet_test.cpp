/*
 * Checks how a LocalisationSet loads from each kind of manifest and what it keeps when a load
 * fails. The fixture sets up built-in sets and bundles and records the console, so many tests
 * compare log lines as well as results. Routine loads go through the LoadAsync helper, which runs
 * an operation to its end and returns its result.
 */
#include "platform/localisation/LocalisationSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using engine::LogSeverity;
using namespace Tarnby::Localisation;
using Tarnby::Localisation::testing::LocalisationFixture;

// Wraps an operation in a routine, because its work advances only while something waits on it and
// Run needs a routine to drive.
engine::Routine Await(std::shared_ptr<AsyncOperation<bool>> operation) { co_yield operation; }

class LocalisationSetTest : public LocalisationFixture
{
protected:
    /// Loads through the routine and gives the result.
    bool LoadAsync(LocalisationSet& set, const std::string& language)
    {
        const auto operation = set.LoadAsync(language);
        EXPECT_TRUE(Run(Await(operation)));
        EXPECT_TRUE(operation->IsComplete());
        // Read only after the run, when LoadRoutine has completed the operation with its result.
        return operation->Data();
    }
};

TEST_F(LocalisationSetTest, ABaseSetLoadsAtOnceAndReleasesTheLoadedTable)
{
    const auto manifest = InstallBaseSet({"english"}, {{"english", {{"HELLO", "Hello"}}}});
    const auto set = std::make_shared<LocalisationSet>(manifest);
    EXPECT_FALSE(set->StringsLoaded());
    EXPECT_EQ(set->TryTranslate("HELLO"), std::nullopt);

    EXPECT_TRUE(set->Load("english"));
    EXPECT_TRUE(set->StringsLoaded());
    EXPECT_EQ(set->TryTranslate("HELLO"), "Hello");
    // The set has copied the table and unloaded the manifest, so "Hello" above came from the set's
    // own map.
    EXPECT_EQ(manifest->LoadedData, nullptr);
    EXPECT_EQ(set->SortingOrder(), 1);
}

TEST_F(LocalisationSetTest, BlockingLoadsThatCannotBeDoneSayWhy)
{
    // French is listed but has no table, which separates a missing table from a language that is
    // not listed at all.
    InstallBaseSet({"english", "french"}, {{"english", {{"HELLO", "Hello"}}}});
    const auto base = LocalisationBaseManifest::LoadResource();
    ASSERT_TRUE(base);
    const auto dynamic = std::make_shared<LocalisationDynamicManifest>();
    // English is listed, so the refusal below is due to the kind of manifest and not to the
    // language.
    dynamic->m_supportedLanguages = {"english"};

    EXPECT_FALSE(std::make_shared<LocalisationSet>(nullptr)->Load("english"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Manifest is null, cannot load localisation"));
    EXPECT_FALSE(std::make_shared<LocalisationSet>(dynamic)->Load("english"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Cannot load streaming resource with blocking call : english "
                                                         "for DynamicLocalisationManifest"));
    // Earlier lines have to go, or the check for an empty console would say nothing about the
    // German load.
    m_console.Clear();
    EXPECT_FALSE(std::make_shared<LocalisationSet>(base)->Load("german"));
    EXPECT_TRUE(m_console.Lines().empty()) << "an unlisted language fails quietly";
    EXPECT_FALSE(std::make_shared<LocalisationSet>(base)->Load("french"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning,
                                   "Unable to load language resource : french for BaseLocalisationManifest"));
}

TEST_F(LocalisationSetTest, RoutineLoadsThatCannotBeDoneSayWhyAndKeepThePreviousTable)
{
    const auto manifest = InstallBaseSet({"english", "french"}, {{"english", {{"HELLO", "Hello"}}}});
    const auto set = std::make_shared<LocalisationSet>(manifest);
    // Gives the set a table that the failing loads below must leave alone; without it the test has
    // no meaning, hence ASSERT.
    ASSERT_TRUE(LoadAsync(*set, "english"));

    struct Case
    {
        const char* m_language;
        const char* m_warning;
    };
    // The cases leave LoadRoutine at three different points: no language, an unlisted one, and a
    // listed one whose table is missing after the wait. The last two share their wording.
    for (const Case& c : {Case{"", "No language specified for manifest : BaseLocalisationManifest"},
                          Case{"german", "Unable to load language resource : german for BaseLocalisationManifest"},
                          Case{"french", "Unable to load language resource : french for BaseLocalisationManifest"}}) {
        // Cleared in each round so that a warning can only come from the load under test.
        m_console.Clear();
        EXPECT_FALSE(LoadAsync(*set, c.m_language)) << c.m_language;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, c.m_warning)) << c.m_language;
        EXPECT_EQ(set->TryTranslate("HELLO"), "Hello") << c.m_language;
    }

    m_console.Clear();
    EXPECT_FALSE(LoadAsync(*std::make_shared<LocalisationSet>(nullptr), "english"));
    // The routine warns about a null manifest, while the blocking Load logs an error for the same
    // case.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Manifest is null"));
}

TEST_F(LocalisationSetTest, ABundleSetLoadsFromItsBundleUntilTheBundleIsLetGo)
{
    const auto manifest = MakeBundleSet("bundle", 3, {"english"}, {{"english", {{"KEY", "Text"}}}});
    ASSERT_TRUE(manifest);
    const auto set = std::make_shared<LocalisationSet>(manifest);
    EXPECT_EQ(set->SortingOrder(), 3);
    ASSERT_TRUE(LoadAsync(*set, "english"));
    EXPECT_EQ(set->TryTranslate("KEY"), "Text");

    // Drops the fixture's hold on the bundle. The manifest has only a weak reference, so its next
    // load finds no bundle and empties LoadedData.
    m_bundles.clear();
    EXPECT_FALSE(LoadAsync(*set, "english"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning,
                                   "Unable to load language resource : english for DynamicLocalisationManifest"));
    // The failed load returned before TakeTable, so the text of the first load still answers.
    EXPECT_EQ(set->TryTranslate("KEY"), "Text");
}

TEST_F(LocalisationSetTest, AMalformedBundleTableLoadsNothing)
{
    const auto manifest = MakeBundleSet("bundle", 3, {"english"}, {{"english", {{"KEY", "Text"}}}});
    ASSERT_TRUE(manifest);
    // Damage the stored table behind the bundle's back.
    {
        // The file is overwritten after the manifest was made, so the bad table is met only by the
        // load below. A number stands where the table needs a text.
        std::ofstream file(m_temp / "bundle" / "strings" / "english.json", std::ios::trunc);
        file << "{\"KEY\": 5}";
    }
    const auto set = std::make_shared<LocalisationSet>(manifest);
    EXPECT_FALSE(LoadAsync(*set, "english"));
    // Any line that names the asset will do; neither its severity nor its wording is fixed here.
    EXPECT_TRUE(m_console.Contains("strings_english"));
    EXPECT_FALSE(set->StringsLoaded());
}

TEST_F(LocalisationSetTest, ACoreManifestLoadsFromItsOwnResourceFolder)
{
    auto table = std::make_shared<StringTableData>("strings_english");
    table->Strings = {{"CORE", "Core text"}};
    // The path is what LOC_DATA_PATH and TableName give for English; with another path the
    // manifest would not find the table.
    engine::Resources::Add("CoreLocalisation/strings_english", table);
    auto manifest = std::make_shared<LocalisationCoreManifest>();
    manifest->m_supportedLanguages = {"english"};
    // Compares pointers: the manifest returns the very table that was added, not a copy.
    EXPECT_EQ(manifest->Load("english"), table);

    const auto set = std::make_shared<LocalisationSet>(manifest);
    // Goes through the routine because the set's blocking Load refuses a core manifest.
    ASSERT_TRUE(LoadAsync(*set, "english"));
    EXPECT_EQ(set->TryTranslate("CORE"), "Core text");
}

TEST_F(LocalisationSetTest, TheAssetManifestPlaceholderOnlyLogs)
{
    auto manifest = std::make_shared<LocalisationAssetManifest>("assets");
    // The language must be listed, or LoadRoutine would stop before it ever calls the manifest.
    manifest->m_supportedLanguages = {"english"};
    const auto set = std::make_shared<LocalisationSet>(manifest);
    EXPECT_FALSE(LoadAsync(*set, "english"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error,
                                   "Load called on a LocalisationAssetManifest, but required package is not found"));
    // Called directly, since a failed load in the set returns before it unloads the manifest.
    manifest->Unload();
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error,
                                   "Unload called on a LocalisationAssetManifest, but required package is not found"));
}

TEST_F(LocalisationSetTest, SupportedLanguagesAreAppendedOnceInManifestOrder)
{
    auto manifest = std::make_shared<LocalisationDynamicManifest>();
    manifest->m_supportedLanguages = {"german", "english", "french"};
    // English is already present, so it keeps its first place and is not added again; German and
    // French follow in the manifest's order.
    std::vector<std::string> languages{"english"};
    LocalisationSet(manifest).GetSupportedLanguages(languages);
    EXPECT_EQ(languages, (std::vector<std::string>{"english", "german", "french"}));
    // Without a manifest the list is left as it was, with its three languages.
    LocalisationSet(nullptr).GetSupportedLanguages(languages);
    EXPECT_EQ(languages.size(), 3u);
}

}  // namespace
