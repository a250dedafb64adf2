/*
 * Checks how the server manager loads draft lists, the drafted-card history and the card pools.
 * The fixture builds the scene objects, seeds a profile and installs a bundle of tables; a test
 * then installs its own variant where it needs one, calls LoadDraftLists and reads the results
 * back from the manager and from the objects that receive the premium list. Tests of the pools
 * also call PopulateCardLists after the load.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardOfTheWeekManager.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/testing/CardModelFixture.h"
#include "services/DWKServerManager.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

using services::testing::RecordingAppShell;

// The value goes into the XML as raw text, so a test can pass something that is no number, such as
// "lots".
std::string Settings(const std::string& maxDrafted)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<KelEVDSContainer version="2"><events><KelEVDSEvent><name>max_drafted_cards_without_gold</name>
<properties><property><name>value</name><val>)" +
           maxDrafted + R"(</val></property></properties></KelEVDSEvent></events></KelEVDSContainer>)";
}

/// One list like the fixture's first one: bans 16, 40 and 999, never drafts 24, favours 17 and 32.
JsonDictionary List(const std::string& name, const std::string& selectFromChance)
{
    JsonValue document = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
    // Takes a copy of the first list, so the changes below affect only the returned dictionary.
    JsonDictionary list = document.AsDictionary().Find("DWKDraftLists")->AsList().front().AsDictionary();
    list.Set("name", JsonValue(name));
    list.Set("select_from_chance", JsonValue(selectFromChance));
    return list;
}

// Wraps the lists under the key the loader looks for; the malformed-file test uses another key and
// ends up with no lists.
std::string Document(const JsonList& lists)
{
    JsonDictionary document;
    document.Set("DWKDraftLists", JsonValue(lists));
    return JSON::Serialise(JsonValue(document), false, false);
}

// Receives the premium list through the holder interface. It is a component on a scene object of
// its own, and the test checks that the list reaches it there.
class HolderStandIn : public engine::Behaviour, public IPremiumDraftListHolder
{
public:
    void SetPremiumDraftList(std::shared_ptr<const DraftList> list) override { m_list = std::move(list); }
    std::shared_ptr<const DraftList> m_list;
};

// Starts each test with one premium list, a setting of 10 and a profile of 30 history slots
// holding 100 to 129. Thirty slots are more than any test reads, so the length of the history
// comes from the setting and not from the profile.
class DraftListsTest : public ::testing::Test
{
protected:
    DraftListsTest()
    {
        m_shell = engine::SceneObject::Create("App shell")->AddComponent<RecordingAppShell>();
        m_shell->m_settings = &m_settings;
        m_manager = engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
        m_cardOfTheWeek = engine::SceneObject::Create("Card of the week")->AddComponent<CardOfTheWeekManager>();
        m_holder = engine::SceneObject::Create("Banner")->AddComponent<HolderStandIn>();
        m_cloudSave = engine::SceneObject::Create("Cloud save")->AddComponent<CloudSaveManager>();
        auto profile = std::make_unique<CloudSaveManager::Profile>(std::int64_t{77});
        for (int i = 0; i < 30; ++i) {
            char key[32];
            // The slot number is padded to two digits: i = 7 gives "last_drafted_card_07" with the
            // value 107.
            std::snprintf(key, sizeof key, "last_drafted_card_%02d", i);
            profile->Set(key, CloudSaveManager::Profile::Value(100 + i));
        }
        m_cloudSave->SetLocalProfile(std::move(profile));
        Install(Document({JsonValue(List("premium_draft", "0.25"))}), Settings("10"));
        // Loads after Install, because the card tables are part of the installed bundle.
        m_cards.Database().Load();
    }

    void Install(const std::string& draftLists, const std::string& settings)
    {
        std::map<std::string, std::string> tables = {
            {"inventory_items_data", DataTableFixture::ReadFixture("card_inventory_items_data.xml")},
            {"card_data", DataTableFixture::ReadFixture("card_data.json")},
            {"zun_game_settings", settings},
        };
        // An empty text leaves the table out of the bundle altogether, which is how a test gets a
        // missing file instead of an empty one.
        if (!draftLists.empty())
            tables["draft_lists"] = draftLists;
        m_cards.m_tables.InstallBundle(tables);
        // Follows the new bundle so that m_settings reflects the table just installed; the history
        // test relies on this when it changes the setting.
        m_settings.Allocate();
    }

    // Gives consecutive ids: Range(100, 14) is 100 to 113, the values of the first fourteen seeded
    // slots.
    static std::vector<int> Range(int first, int count)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(first + i);
        return ids;
    }

    CardModelFixture m_cards;
    GameSettingsData m_settings;
    RecordingAppShell* m_shell = nullptr;
    DWKServerManager* m_manager = nullptr;
    CardOfTheWeekManager* m_cardOfTheWeek = nullptr;
    HolderStandIn* m_holder = nullptr;
    CloudSaveManager* m_cloudSave = nullptr;
};

TEST_F(DraftListsTest, TheHistoryReadsTheSettingsSlotsButNeverFewerThanFourteen)
{
    struct Case
    {
        std::string m_setting;
        int m_slots;
    };
    // A setting of 10 is raised to 14, 20 is used as it is and gives 100 to 119, and "lots" is
    // logged as no integer and also ends at 14.
    for (const Case& c : {Case{"10", 14}, Case{"20", 20}, Case{"lots", 14}}) {
        SCOPED_TRACE(c.m_setting);
        engine::testing::ConsoleCapture console;
        Install(Document({JsonValue(List("premium_draft", "0.25"))}), Settings(c.m_setting));
        m_manager->LoadDraftLists();
        EXPECT_EQ(m_manager->LastDraftedIds(), Range(100, c.m_slots));
        EXPECT_EQ(console.Contains("\"max_drafted_cards_without_gold\" is not an integer"), c.m_setting == "lots");
    }

    // A profile without any slots still gives a history of full length, filled with zeros, while
    // having no profile at all gives an empty history.
    m_cloudSave->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(std::int64_t{77}));
    m_manager->LoadDraftLists();
    EXPECT_EQ(m_manager->LastDraftedIds(), std::vector<int>(14, 0));
    m_cloudSave->SetLocalProfile(nullptr);
    m_manager->LoadDraftLists();
    EXPECT_TRUE(m_manager->LastDraftedIds().empty());
}

TEST_F(DraftListsTest, TheLaterPremiumListGoesToEveryHolderAndBothAreKept)
{
    Install(Document({JsonValue(List("premium_draft", "0.25")), JsonValue(List("friend_draft", "0")),
                      JsonValue(List("premium_draft", "1.0"))}),
            Settings("10"));
    m_manager->LoadDraftLists();
    ASSERT_EQ(m_manager->DraftLists().size(), 3u);
    // Compares with the list object held at index 2, so an equal copy would not pass. Index 0 has
    // the same name and loses to the later entry.
    EXPECT_EQ(m_manager->PremiumDraftList(), m_manager->DraftLists()[2]);
    EXPECT_EQ(m_cardOfTheWeek->premium_draft_list, m_manager->DraftLists()[2]);
    EXPECT_EQ(m_holder->m_list, m_manager->DraftLists()[2]);
}

TEST_F(DraftListsTest, ARepeatedLoadReplacesTheListsPoolsAndHistory)
{
    // Loads twice in a row; if a load added to the earlier state, there would be two lists and 28
    // history ids, and the pools would hold each card twice.
    for (int load = 0; load < 2; ++load) {
        m_manager->LoadDraftLists();
        m_manager->PopulateCardLists();
    }
    EXPECT_EQ(m_manager->DraftLists().size(), 1u);
    EXPECT_EQ(m_manager->LastDraftedIds().size(), 14u);
    EXPECT_EQ(m_manager->CashCards(), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(m_manager->EvoCards(), (std::vector<int>{3, 5}));
    EXPECT_EQ(m_manager->AthleteCards(), (std::vector<int>{16, 17, 18, 24, 25, 32, 40, 41, 42, 51, 56, 57}));
}

TEST_F(DraftListsTest, AvailableCardsAreTheFavouredOnesWhenAlwaysPickedElseTheDraftableOnes)
{
    JsonDictionary sometimes = List("sometimes", "0.5");
    // Changes the weight inside the list itself. A zero weight for this level is what removes card
    // 57 from the expected result.
    sometimes.Find("evo_weights")->AsDictionary().Set("Platinum_1", JsonValue(std::string("0")));
    Install(Document({JsonValue(List("always", "1.0")), JsonValue(sometimes)}), Settings("10"));
    m_manager->LoadDraftLists();
    m_manager->PopulateCardLists();

    // Card 17 is listed here although its base id 16 is banned, whereas the list with a chance of
    // 0.5 leaves it out.
    EXPECT_EQ(m_manager->GetAvailableCardsInDraftList("always"), (std::vector<int>{17, 32}));
    // Banned by id or base id: 16-18 and 40-42; never drafted: 24, and 25 through its base; 57 is
    // of the level this list never drafts.
    EXPECT_EQ(m_manager->GetAvailableCardsInDraftList("sometimes"), (std::vector<int>{32, 51, 56}));
    EXPECT_TRUE(m_manager->GetAvailableCardsInDraftList("unknown").empty());
}

TEST_F(DraftListsTest, AMissingOrMalformedFileIsLoggedAndLeavesNoLists)
{
    // The three cases are a table that is missing, valid JSON under the wrong key, and text that
    // is no JSON.
    for (const std::string& text : {std::string(), std::string(R"({"draft_lists": []})"), std::string("{not json")}) {
        SCOPED_TRACE(text);
        engine::testing::ConsoleCapture console;
        // On the first pass this loads the good document from the constructor, so the checks below
        // also prove that a failed load clears earlier lists.
        m_manager->LoadDraftLists();
        Install(text, Settings("10"));
        m_manager->LoadDraftLists();
        EXPECT_TRUE(m_manager->DraftLists().empty());
        EXPECT_EQ(m_manager->PremiumDraftList(), nullptr);
        EXPECT_EQ(m_cardOfTheWeek->premium_draft_list, nullptr);
        // The history is still read when the lists fail, since it comes from the profile and the
        // settings.
        EXPECT_EQ(m_manager->LastDraftedIds().size(), 14u);
        EXPECT_TRUE(console.Contains("LoadDraftLists"));
    }
}

}  // namespace
