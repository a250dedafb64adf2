/*
 * Checks that string tables are read faithfully and that malformed ones are refused, and does the
 * same for the manifest that lists a set's languages. Tables are built from inline JSON through
 * FromJson and manifests through ReadJson. The refusal tests look at what is left behind as well
 * as at the exception: the table's name in the message, and a manifest with its former values.
 */
#include "platform/localisation/StringTableData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Exceptions.h"
#include "platform/localisation/LocalisationManifest.h"

namespace {

using Tarnby::Localisation::LocalisationDynamicManifest;
using Tarnby::Localisation::StringTableData;
using Tarnby::Localisation::StringTableEntry;

TEST(StringTableDataTest, ReadsKeysAndTextsInStoredOrderKeepingRepeats)
{
    // The input mixes a byte order mark, tabs, carriage returns and escapes. The JSON escape for é
    // must come out as the two UTF-8 bytes C3 A9, and both TITLE entries must survive in their
    // places.
    const auto table = StringTableData::FromJson(
        "strings_english", "\xEF\xBB\xBF{ \"TITLE\": \"First\",\n\t\"HEIGHT\" : \"Height \\\"cm\\\"\\n\\u00e9\",\r\n"
                           " \"TITLE\": \"Second\", \"EMPTY\": \"\" }\n");
    EXPECT_EQ(table->Name(), "strings_english");
    EXPECT_EQ(table->Strings, (std::vector<StringTableEntry>{{"TITLE", "First"},
                                                             {"HEIGHT", "Height \"cm\"\n\xC3\xA9"},
                                                             {"TITLE", "Second"},
                                                             {"EMPTY", ""}}));
}

TEST(StringTableDataTest, AnEmptyObjectIsAnEmptyTable)
{
    EXPECT_TRUE(StringTableData::FromJson("strings_x", " {} ")->Strings.empty());
}

class MalformedTableTest : public ::testing::TestWithParam<const char*>
{
};

// FromJson is expected to throw; FAIL() ends the test if it returns instead. An exception of
// another type is not caught here and fails the test too.
TEST_P(MalformedTableTest, IsRefusedWithTheTableNamed)
{
    try {
        StringTableData::FromJson("strings_french", GetParam());
        FAIL() << "no error for " << GetParam();
    } catch (const FormatException& error) {
        EXPECT_NE(std::string(error.what()).find("strings_french"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedTableTest,
                         ::testing::Values("", "[]", "{", "{\"A\"}", "{\"A\": 1}", "{\"A\": \"x\" \"B\": \"y\"}",
                                           "{\"A\": \"x\",}", "{\"A\": \"unterminated}", "{\"A\": \"x\"} trailing",
                                           "{\"A\": \"bad \\u12\"}", "{A: \"x\"}", "{\"A\": \"line\nfeed\"}"));

TEST(LocalisationManifestTest, ReadsTheSortingOrderAndLanguages)
{
    LocalisationDynamicManifest manifest;
    manifest.ReadJson(R"({"sortingOrder": 5, "supportedLanguages": ["english", "french"]})");
    EXPECT_EQ(manifest.m_sortingOrder, 5);
    EXPECT_EQ(manifest.m_supportedLanguages, (std::vector<std::string>{"english", "french"}));

    // Without a sortingOrder the manifest stays at 1.
    LocalisationDynamicManifest defaults;
    defaults.ReadJson(R"({"supportedLanguages": ["german"]})");
    EXPECT_EQ(defaults.m_sortingOrder, 1);
}

TEST(LocalisationManifestTest, MalformedFormsAreRefusedAndChangeNothing)
{
    // 5000000000 is a valid JSON number but larger than a 32-bit integer can hold.
    for (const char* json : {"[]", R"({"sortingOrder": "5"})", R"({"sortingOrder": 5000000000})",
                             R"({"supportedLanguages": "english"})", R"({"supportedLanguages": [1]})"}) {
        LocalisationDynamicManifest manifest;
        // A value set beforehand shows that a failed read neither clears nor partly fills the
        // list.
        manifest.m_supportedLanguages = {"kept"};
        EXPECT_THROW(manifest.ReadJson(json), FormatException) << json;
        EXPECT_EQ(manifest.m_sortingOrder, 1) << json;
        EXPECT_EQ(manifest.m_supportedLanguages, std::vector<std::string>{"kept"}) << json;
    }
}

TEST(LocalisationManifestTest, TableNamesFollowTheAssetNameFormat)
{
    EXPECT_EQ(LocalisationDynamicManifest::TableName("french"), "strings_french");
}

}  // namespace
