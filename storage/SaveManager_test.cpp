/*
 * Checks how the save manager moves record texts between bound records, its data tree, the
 * key-value store, the save file and the cloud's private user state. Tests bind spy records to
 * save-tree keys, load with ReadUserData, change a spy's text and then look at the spy's call
 * list, the stored text or the event counters. The later tests look at the file itself, because
 * what counts there is when a change is committed and not just set. Most need a load first, since
 * a save before it leaves the records out. The reporting fixture adds spies that announce their
 * changes, so that skipped serialisation can be counted.
 */
#include "storage/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/CoreObjectManager.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "store/KeyValueStorage.h"
#include "storage/ShowSave.h"
#include "storage/testing/KillHarness.h"
#include "storage/testing/SaveManagerFixture.h"

namespace {

using engine::LogSeverity;
using storage::testing::SpyRecord;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// Leaves out "DWK:up" because the profile loads and saves its own text, so a record bound there
// would not be driven like the others.
std::vector<std::string> TreeKeysExceptProfile()
{
    std::vector<std::string> keys;
    for (const std::string_view key : SaveManager::SAVE_TREE_KEYS)
        if (key != "DWK:up")
            keys.emplace_back(key);
    return keys;
}

class SaveManagerTest : public storage::testing::SaveManagerFixture
{
};

// With an empty store each bound record gets Reset and no Read. The load raises the loaded event
// but saves nothing, so the store stays empty until a save is asked for.
TEST_F(SaveManagerTest, FreshInstallResetsEveryBoundRecordAndStoresNothing)
{
    auto spies = BindSpies(TreeKeysExceptProfile());
    // This key is not in the save tree, so the load must pass over its record, without even a
    // Reset.
    auto outside = BindSpies({"DWK:zzz"}).front();

    m_manager->ReadUserData();

    for (const auto& spy : spies)
        EXPECT_EQ(spy->m_calls, std::vector<std::string>{"Reset"});
    EXPECT_TRUE(outside->m_calls.empty());
    EXPECT_EQ(m_loadedEvents, 1);
    EXPECT_EQ(m_savedEvents, 0);
    EXPECT_EQ(m_profile->m_loads, 1);
    EXPECT_TRUE(Keys().empty());
    ASSERT_TRUE(m_manager->GetDataTree().has_value());
    // The tree is built in full although the store holds no key at this point.
    EXPECT_EQ(m_manager->GetDataTree()->size(), 28u);
    EXPECT_FALSE(m_manager->OldSaveFileFound());
}

// A record that rejects its text is neither reset nor changed, and its failure does not stop the
// load: "DWK:mm" fails on "bad" and keeps "before", while "DWK:er" still receives its text.
TEST_F(SaveManagerTest, FailedReadKeepsWhatTheRecordHadAndTheNextRecordsLoad)
{
    auto spies = BindSpies({"DWK:mm", "DWK:er"});
    spies[0]->m_text = "before";
    KeyValueStorage::SetValue("DWK:mm", Value("bad"));
    KeyValueStorage::SetValue("DWK:er", Value("{\"a\":1}"));

    m_manager->ReadUserData();

    EXPECT_EQ(spies[0]->m_calls, std::vector<std::string>{"Read:bad"});
    EXPECT_EQ(spies[0]->m_text, "before");
    EXPECT_EQ(spies[1]->m_text, "{\"a\":1}");
    EXPECT_TRUE(m_console.Contains("fail to read DWK:mm - bad text - Data: bad"));
}

// No ReadUserData comes first, so the record's text stays out of the store. The profile is still
// saved and the saved event still raised.
TEST_F(SaveManagerTest, SaveBeforeTheFirstLoadStoresOnlyTheProfile)
{
    BindSpies({"DWK:us"});
    m_manager->SaveUserData();
    EXPECT_FALSE(KeyValueStorage::Contains("DWK:us"));
    EXPECT_EQ(m_profile->m_localSaves, 1);
    EXPECT_EQ(m_savedEvents, 1);
}

TEST_F(SaveManagerTest, BindingOutsideTheTreeIsNeitherSavedNorMirrored)
{
    auto outside = BindSpies({"DWK:zzz"}).front();
    m_manager->ReadUserData();
    m_manager->SaveDataServer();
    EXPECT_FALSE(KeyValueStorage::Contains("DWK:zzz"));
    EXPECT_FALSE(Cloud().GetUserStateData("DWK:zzz").has_value());
    // Even with a copy in the cloud under the same key, the restore leaves the record alone,
    // because the key is outside the tree.
    Cloud().SetUserStateData("DWK:zzz", JsonValue("x"));
    m_manager->ReadDataServer();
    EXPECT_TRUE(outside->m_calls.empty());
}

// Covers the ways a record can go through a restore: text without the format marker goes to
// ReadOld, an empty text means Reset, and a key absent from the cloud leaves the record as it was
// ("DWK:bm" keeps "kept"). A restored text also reaches the local store, as "DWK:fst" shows.
TEST_F(SaveManagerTest, CloudRestoreRoutesEachRecordByMarkerAndText)
{
    auto spies = BindSpies({"DWK:mm", "DWK:er", "DWK:sg", "DWK:bm", "DWK:fst"});
    m_manager->ReadUserData();
    // The load has already called Reset on the spies; clearing the lists leaves just the calls
    // made by the restore.
    for (const auto& spy : spies)
        spy->m_calls.clear();
    spies[3]->m_text = "kept";
    Cloud().SetUserStateData("DWK:mm", JsonValue("{\"m\":1}"));
    Cloud().SetUserStateData("DWK:er", JsonValue(""));
    Cloud().SetUserStateData("DWK:sg", JsonValue("{\"s\":3}"));
    Cloud().SetUserStateData("DWK:fst", JsonValue("{\"f\":2}"));

    ASSERT_TRUE(m_manager->ReadDataServer());

    // No marker: the copy predates the current format.
    EXPECT_EQ(spies[0]->m_calls, std::vector<std::string>{"ReadOld:{\"m\":1}"});
    EXPECT_EQ(spies[1]->m_calls, std::vector<std::string>{"Reset"});
    EXPECT_EQ(spies[2]->m_calls, std::vector<std::string>{"ReadOld:{\"s\":3}"});
    EXPECT_TRUE(spies[3]->m_calls.empty());
    EXPECT_EQ(spies[3]->m_text, "kept");
    EXPECT_EQ(spies[4]->m_text, "{\"f\":2}");
    EXPECT_EQ(StoredText("DWK:fst"), "{\"f\":2}");

    // "DWK:new" is the marker: once it holds NEW_FORMAT_TEXT, the same "DWK:mm" text that went to
    // ReadOld above goes to Read.
    Cloud().SetUserStateData("DWK:new", JsonValue(std::string(SaveManager::NEW_FORMAT_TEXT)));
    spies[0]->m_calls.clear();
    m_manager->ReadDataServer();
    EXPECT_EQ(spies[0]->m_calls, std::vector<std::string>{"Read:{\"m\":1}"});
}

// A restore takes effect as a whole or not at all. Here "DWK:mm" is readable, "DWK:fst" is empty
// and would be reset, and "DWK:sg" is bad, so both others must return to the device's texts.
TEST_F(SaveManagerTest, CloudRestoreWithAnUnreadableRecordFailsAndKeepsTheDeviceSave)
{
    auto spies = BindSpies({"DWK:mm", "DWK:sg", "DWK:fst"});
    m_manager->ReadUserData();
    spies[0]->m_text = "device-m";
    spies[2]->m_text = "device-f";
    m_manager->SaveUserData();
    // Drops the event of the save just made, so the zero expected at the end speaks for the
    // restore alone.
    m_savedEvents = 0;
    Cloud().SetUserStateData("DWK:mm", JsonValue("{\"m\":1}"));
    Cloud().SetUserStateData("DWK:sg", JsonValue("bad"));
    Cloud().SetUserStateData("DWK:fst", JsonValue(""));

    EXPECT_FALSE(m_manager->ReadDataServer());

    // The readable and the reset records are back to the device's state, and nothing is saved.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "fail to read DWK:sg - bad old text - Data: bad"));
    EXPECT_EQ(spies[0]->m_text, "device-m");
    EXPECT_EQ(spies[2]->m_text, "device-f");
    EXPECT_EQ(StoredText("DWK:mm"), "device-m");
    EXPECT_EQ(StoredText("DWK:fst"), "device-f");
    EXPECT_EQ(m_savedEvents, 0);
}

TEST_F(SaveManagerTest, CloudCopyWithoutTheServiceIsRefusedAndLogged)
{
    BindSpies({"DWK:mm"});
    m_manager->ReadUserData();
    // Without a service manager there is no user state to copy to or from; both directions return
    // false and log an error.
    Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
    EXPECT_FALSE(m_manager->SaveDataServer());
    EXPECT_FALSE(m_manager->ReadDataServer());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "no private user state service"));
}

// The load passes the profile's flags to the audio switches: "mute_music" is set and gives true,
// while the missing "mute_sfx" reads as false, and the switch is still called with it.
TEST_F(SaveManagerTest, ProfileMuteFlagsAreAppliedAfterTheLoad)
{
    m_profile->m_bools["mute_music"] = true;
    m_manager->ReadUserData();
    EXPECT_EQ(m_game->m_music, std::vector<bool>{true});
    EXPECT_EQ(m_game->m_sfx, std::vector<bool>{false});

    // Without a local profile the second load must not call the switches, so the music list stays
    // at one entry.
    m_profile->m_hasLocalProfile = false;
    m_manager->ReadUserData();
    EXPECT_EQ(m_game->m_music.size(), 1u);
}

// ResetSaveDataRecords resets the record in memory and leaves the stored text as it was;
// ResetSaveDataFile also writes the reset text. Both raise the loaded event, hence two, but just
// the file form raises the saved one.
TEST_F(SaveManagerTest, ResetOperationsResetInsteadOfReadingAndTheFileFormWritesAtOnce)
{
    auto spy = BindSpies({"DWK:mm"}).front();
    KeyValueStorage::SetValue("DWK:mm", Value("{\"m\":1}"));

    m_manager->ResetSaveDataRecords();
    EXPECT_EQ(spy->m_calls, std::vector<std::string>{"Reset"});
    EXPECT_EQ(StoredText("DWK:mm"), "{\"m\":1}");

    m_manager->ResetSaveDataFile();
    EXPECT_EQ(StoredText("DWK:mm"), "reset");
    EXPECT_EQ(m_savedEvents, 1);
    EXPECT_EQ(m_loadedEvents, 2);
}

TEST_F(SaveManagerTest, DebugOperationsReachTheirOwnersAndPrintTheRecordsData)
{
    BindSpies({"DWK:mm"});
    KeyValueStorage::SetValue("DWK:mm", Value("{\"m\":1}"));
    m_manager->ReadUserData();
    m_manager->FixTeam();
    EXPECT_EQ(m_game->m_repairedDecks, std::vector<std::string>{"default"});
    EXPECT_EQ(SaveManager::GetOldSaveDataPathTest(), "brvt/qhvk/3/weddqui/isogg/kmpilz.mntllbh");

    m_manager->PrintObjects();
    const auto written = engine::io::ReadAllText(engine::App::PersistentDataPath() / "SaveRecordsData.csv");
    ASSERT_TRUE(written.has_value());
    // The dump holds the record's current data as name=text; with a line break at the end, here
    // for the one bound spy.
    EXPECT_EQ(*written, "spy={\"m\":1};\n");
}

TEST_F(SaveManagerTest, CloudSaveFinishedCarriesTheChoice)
{
    std::vector<bool> seen;
    // The event is static and outlives this test, while the handler captures the local vector by
    // reference. It must be removed before the vector goes out of scope.
    const auto id = SaveManager::CloudSaveFinished.Add([&](bool local) { seen.push_back(local); });
    SaveManager::OnCloudSaveFinishedInvoke(true);
    SaveManager::OnCloudSaveFinishedInvoke(false);
    SaveManager::CloudSaveFinished.Remove(id);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class ShowSaveTest : public storage::testing::SaveManagerFixture
{
};

// A credential is masked both as a whole value under its own key and as a field inside the
// profile's JSON. The rest of that JSON stays readable, so "mute_sfx" is still found while the
// token is not.
TEST_F(ShowSaveTest, DumpMasksCredentialsAndAppendsOnEveryPress)
{
    KeyValueStorage::SetValue("auth_service_token", Value("secret-sign-in-token"));
    KeyValueStorage::SetValue("DWK:up", Value(R"({"orvane_auth_token":"profile-token","mute_sfx":true})"));
    KeyValueStorage::SetValue("plain", Value("visible"));
    auto* object = engine::SceneObject::Create("Dump");
    auto* label = object->AddComponent<engine::ui::Text>();
    auto* show = object->AddComponent<ShowSave>();
    m_engine->Step(1 / 60.0f);

    show->UpdateText();
    EXPECT_NE(show->result.find("plain\nvisible\n"), std::string::npos);
    EXPECT_NE(show->result.find("auth_service_token\n****\n"), std::string::npos);
    EXPECT_NE(show->result.find("\"mute_sfx\":true"), std::string::npos);
    EXPECT_EQ(show->result.find("secret-sign-in-token"), std::string::npos);
    EXPECT_EQ(show->result.find("profile-token"), std::string::npos);
    EXPECT_EQ(label->GetText(), show->result);

    const std::size_t once = show->result.size();
    show->UpdateText();
    // The second press appends to the result instead of replacing it; as the store did not change,
    // the length exactly doubles.
    EXPECT_EQ(show->result.size(), 2 * once);
}

// An operation's inner saves and flushes, as the transactions inside it make them: none reaches
// the file until the outermost scope ends, which writes the tree and flushes once.
TEST_F(SaveManagerTest, ASaveScopesInnerSavesBecomeOneSaveAtItsEnd)
{
    const auto spies = BindSpies({"DWK:us", "DWK:cc"});
    m_manager->ReadUserData();
    // Puts "reset" for both records into the file, the baseline that must stay visible while the
    // scope is open.
    m_manager->SaveUserData();
    const int profileSaves = m_profile->m_localSaves;
    const int savedEvents = m_savedEvents;
    // Reads the committed content of the save file, not the store's values in memory, which may
    // already hold more.
    const auto committed = [this] { return storage::testing::CommittedContent(MainPath()); };
    {
        SaveManager::SaveScope outer;
        spies[0]->m_text = R"({"cash":1})";
        m_manager->SaveUserData();
        KeyValueStorage::SetValue("DWK:IAPG", Value("id"));
        // An explicit flush inside the scope is held back too: the purchase key set just above is
        // not in the file until the outer scope ends.
        KeyValueStorage::Flush();
        {
            SaveManager::SaveScope inner;
            spies[1]->m_text = R"({"cards":[7]})";
            m_manager->SaveDataTree();
        }
        // Scopes nest: the end of the inner one neither closes the outer one nor writes its
        // "DWK:cc" change.
        EXPECT_TRUE(SaveManager::SaveScope::IsOpen());
        EXPECT_FALSE(committed().contains("DWK:IAPG"));
        EXPECT_EQ(committed().at("DWK:us"), "reset");
        EXPECT_EQ(m_profile->m_localSaves, profileSaves);
        EXPECT_EQ(m_savedEvents, savedEvents);
    }
    EXPECT_FALSE(SaveManager::SaveScope::IsOpen());
    const auto content = committed();
    EXPECT_EQ(content.at("DWK:us"), R"({"cash":1})");
    EXPECT_EQ(content.at("DWK:cc"), R"({"cards":[7]})");
    EXPECT_EQ(content.at("DWK:IAPG"), "id");
    // The two save calls made in the scopes come out as one profile save and one saved event.
    EXPECT_EQ(m_profile->m_localSaves, profileSaves + 1);
    EXPECT_EQ(m_savedEvents, savedEvents + 1);

    // A scope in which nothing saved writes nothing.
    const auto length = std::filesystem::file_size(MainPath());
    { SaveManager::SaveScope idle; }
    EXPECT_EQ(std::filesystem::file_size(MainPath()), length);
    EXPECT_EQ(m_savedEvents, savedEvents + 1);
}

// The report check as a test sets it, put back afterwards.
class ReportCheckScope
{
public:
    // The current mode is read in the initialiser, before the body replaces it, so the destructor
    // can put it back.
    explicit ReportCheckScope(SaveManager::ReportCheck check) : m_was(SaveManager::GetReportCheck())
    {
        SaveManager::SetReportCheck(check);
    }
    ~ReportCheckScope() { SaveManager::SetReportCheck(m_was); }
    // A copy would restore the old mode a second time, possibly after another scope had set its
    // own.
    ReportCheckScope(const ReportCheckScope&) = delete;
    ReportCheckScope& operator=(const ReportCheckScope&) = delete;

private:
    SaveManager::ReportCheck m_was;
};

// Starts each test with three reporting records already loaded and saved, and their serialisation
// counts at zero. A test can then read m_saves as the number of times its own saves asked a record
// for its text.
class ReportingSaveManagerTest : public SaveManagerTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first; the binding and the load below depend on the manager it
        // prepares.
        SaveManagerTest::SetUp();
        m_spies = BindSpies({"DWK:us", "DWK:cc", "DWK:dm"});
        for (const auto& spy : m_spies)
            spy->m_reports = true;
        m_manager->ReadUserData();
        // The first save after a load serialises every record: its text may not be the stored one.
        m_manager->SaveUserData();
        for (const auto& spy : m_spies)
            spy->m_saves = 0;
    }

    // The text committed to the file for a key. A missing key gives an empty string, so the two
    // cases look the same to the caller.
    std::string Committed(const std::string& key) const
    {
        const auto content = storage::testing::CommittedContent(MainPath());
        const auto found = content.find(key);
        return found == content.end() ? std::string() : found->second;
    }

    std::vector<std::shared_ptr<SpyRecord>> m_spies;
    // The check is off unless a test opens its own scope, since it would detect and store
    // unreported changes and so hide the plain behaviour. As a member it is set before SetUp and
    // restored when the fixture is destroyed.
    ReportCheckScope m_check{SaveManager::ReportCheck::Off};
};

TEST_F(ReportingSaveManagerTest, ASaveSerialisesOnlyTheRecordsThatReportedAChange)
{
    // Set changes the text and reports it, unlike a direct write to m_text, which the tests below
    // use for a change without a report.
    m_spies[1]->Set(R"({"cards":[7]})");
    m_manager->SaveUserData();

    EXPECT_EQ(m_spies[0]->m_saves, 0);
    EXPECT_EQ(m_spies[1]->m_saves, 1);
    EXPECT_EQ(m_spies[2]->m_saves, 0);
    EXPECT_EQ(Committed("DWK:cc"), R"({"cards":[7]})");
    EXPECT_EQ(Committed("DWK:us"), "reset");

    // Written once, the record is not serialised again until its next report.
    m_manager->SaveUserData();
    EXPECT_EQ(m_spies[1]->m_saves, 1);
}

TEST_F(ReportingSaveManagerTest, AnUnchangedRecordTheStoreLostIsStoredAgainFromTheTree)
{
    m_spies[0]->Set(R"({"cash":8})");
    m_manager->SaveUserData();
    // The record has nothing new to report, but its key is gone from the store. The next save puts
    // the text back without asking the record again, so m_saves stays at 1.
    KeyValueStorage::Remove("DWK:us");
    m_manager->SaveUserData();

    EXPECT_EQ(m_spies[0]->m_saves, 1);
    EXPECT_EQ(Committed("DWK:us"), R"({"cash":8})");
}

// A load counts as a change for every record, including the two whose stored text was not touched:
// each is serialised once at the next save.
TEST_F(ReportingSaveManagerTest, ARecordReadAgainIsSerialisedAtTheNextSave)
{
    KeyValueStorage::SetValue("DWK:us", Value(R"({"cash":5})"));
    m_manager->LoadDataTree();
    m_manager->SaveUserData();

    for (const auto& spy : m_spies)
        EXPECT_EQ(spy->m_saves, 1);
    EXPECT_EQ(Committed("DWK:us"), R"({"cash":5})");
}

// A change made behind the record's back: the check finds it at the save that follows and stores
// it anyway; without the check the next pause stores it.
TEST_F(ReportingSaveManagerTest, AChangeWithoutAReportIsLoggedByTheCheckAndStoredByThePause)
{
    {
        // In Log mode the save finds that the text differs although nothing was reported. It logs
        // the error and stores cash 1 in that same save.
        ReportCheckScope check(SaveManager::ReportCheck::Log);
        engine::testing::ConsoleCapture console;
        m_spies[0]->m_text = R"({"cash":1})";
        m_manager->SaveUserData();
        EXPECT_TRUE(console.Contains(LogSeverity::Error, "Save record DWK:us changed without reporting it"));
        EXPECT_EQ(Committed("DWK:us"), R"({"cash":1})");
    }

    // The inner scope has ended, so the check is off again, and this new capture holds none of the
    // earlier messages. The save therefore misses cash 2 and the file keeps cash 1.
    engine::testing::ConsoleCapture console;
    m_spies[0]->m_text = R"({"cash":2})";
    m_manager->SaveUserData();
    EXPECT_EQ(Committed("DWK:us"), R"({"cash":1})");

    // Pausing saves with a full comparison, which finds the unreported cash 2, logs it and stores
    // it. The pause is lifted at once so the app does not stay paused.
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_EQ(Committed("DWK:us"), R"({"cash":2})");
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Save record DWK:us changed without reporting it"));
}

TEST_F(ReportingSaveManagerTest, UnderTheFailingCheckAMissedReportEndsTheRun)
{
    // This style starts the test program afresh for the death test instead of carrying on from a
    // bare fork, which is unreliable when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ReportCheckScope check(SaveManager::ReportCheck::Fail);
    m_spies[2]->m_text = R"({"decks":[]})";
    // The statement runs in a child process, so the run that ends is the child's, and this process
    // goes on to match the error text.
    EXPECT_DEATH(m_manager->SaveUserData(), "Save record DWK:dm changed without reporting it");
}

// The report alone is enough for the outermost scope to write the change when it ends, even when
// it was made in an inner scope. An idle scope leaves the file's length as it was.
TEST_F(ReportingSaveManagerTest, AChangeInsideASaveScopeIsStoredAtItsEndWithoutASaveCall)
{
    const int savedEvents = m_savedEvents;
    const auto length = std::filesystem::file_size(MainPath());
    { SaveManager::SaveScope idle; }
    EXPECT_EQ(std::filesystem::file_size(MainPath()), length);

    {
        SaveManager::SaveScope operation;
        {
            SaveManager::SaveScope inner;
            m_spies[0]->Set(R"({"cash":3})");
        }
        EXPECT_EQ(Committed("DWK:us"), "reset");
    }
    EXPECT_EQ(Committed("DWK:us"), R"({"cash":3})");
    // A save nobody asked for raises no saved event.
    EXPECT_EQ(m_savedEvents, savedEvents);
}

// A record that does not report cannot announce its change, so the end of the scope has to compare
// texts to find cash 4. "DWK:cc" is written as well: the load reset it but stored nothing.
TEST_F(SaveManagerTest, ARecordThatDoesNotReportIsComparedWithTheTreeAtTheEndOfAScope)
{
    const auto spies = BindSpies({"DWK:us", "DWK:cc"});
    m_manager->ReadUserData();
    {
        SaveManager::SaveScope operation;
        spies[0]->m_text = R"({"cash":4})";
    }
    const auto content = storage::testing::CommittedContent(MainPath());
    EXPECT_EQ(content.at("DWK:us"), R"({"cash":4})");
    EXPECT_EQ(content.at("DWK:cc"), "reset");
}

// A hold is stronger than a scope: a save under it is dropped and not postponed, and a scope that
// opens and ends inside it writes nothing either.
TEST_F(SaveManagerTest, WhileASaveHoldIsHeldNoSaveReachesTheStoreOrTheProfile)
{
    const auto spies = BindSpies({"DWK:us", "DWK:cc"});
    m_manager->ReadUserData();
    spies[0]->m_text = R"({"cash":1})";
    m_manager->SaveUserData();
    const auto committed = [this] { return storage::testing::CommittedContent(MainPath()); };
    const auto length = std::filesystem::file_size(MainPath());
    const int profileSaves = m_profile->m_localSaves;
    {
        SaveManager::SaveHold hold;
        EXPECT_TRUE(SaveManager::SaveHold::IsHeld());
        spies[0]->m_text = R"({"cash":2})";
        m_manager->SaveUserData();
        {
            SaveManager::SaveScope scope;
            spies[1]->m_text = R"({"cards":[7]})";
            m_manager->SaveDataTree();
        }
        EXPECT_EQ(std::filesystem::file_size(MainPath()), length);
        EXPECT_EQ(committed().at("DWK:us"), R"({"cash":1})");
        EXPECT_EQ(m_profile->m_localSaves, profileSaves);
        ASSERT_TRUE(m_manager->GetDataTree());
        // The tree still holds what the store holds.
        for (const auto& [key, text] : *m_manager->GetDataTree())
            if (key == "DWK:us")
                EXPECT_EQ(text, R"({"cash":1})");
    }
    EXPECT_FALSE(SaveManager::SaveHold::IsHeld());
    // The changes are still in the records, so an ordinary save after the hold stores them. The
    // profile count rises by one in total, which shows that the held saves are not replayed.
    m_manager->SaveUserData();
    EXPECT_EQ(committed().at("DWK:us"), R"({"cash":2})");
    EXPECT_EQ(committed().at("DWK:cc"), R"({"cards":[7]})");
    EXPECT_EQ(m_profile->m_localSaves, profileSaves + 1);
}

// The file's length shows whether anything was written: a save with unchanged records leaves it as
// it was, yet still raises the saved event.
TEST_F(SaveManagerTest, ASaveStoresOnlyTheRecordsWhoseTextTheStoreDoesNotHold)
{
    const auto spies = BindSpies({"DWK:us", "DWK:cc"});
    m_manager->ReadUserData();
    spies[0]->m_text = R"({"cash":1})";
    spies[1]->m_text = R"({"cards":[7]})";
    m_manager->SaveUserData();
    const auto committed = [this] { return storage::testing::CommittedContent(MainPath()); };
    const auto length = std::filesystem::file_size(MainPath());
    const int savedEvents = m_savedEvents;

    m_manager->SaveUserData();
    EXPECT_EQ(std::filesystem::file_size(MainPath()), length);
    EXPECT_EQ(m_savedEvents, savedEvents + 1);

    spies[0]->m_text = R"({"cash":2})";
    m_manager->SaveUserData();
    EXPECT_EQ(committed().at("DWK:us"), R"({"cash":2})");
    EXPECT_EQ(committed().at("DWK:cc"), R"({"cards":[7]})");

    // A text the store no longer holds is stored again, though the record did not change.
    KeyValueStorage::Remove("DWK:cc");
    // Commits the removal, so that the file has really lost the key before the save that must
    // bring it back.
    KeyValueStorage::Flush();
    ASSERT_FALSE(committed().contains("DWK:cc"));
    m_manager->SaveUserData();
    EXPECT_EQ(committed().at("DWK:cc"), R"({"cards":[7]})");
}

// Adds nothing to its base; it exists so that a lookup can be made for a derived class and for its
// base separately.
class SpeedSpy : public SpyRecord
{
};

// The answers are remembered per class; a binding that changes is seen at the next lookup.
TEST_F(SaveManagerTest, ARecordLookupFollowsTheBindingsAsTheyChange)
{
    const auto spies = BindSpies({"DWK:us"});
    // A record of the base class does not answer a lookup for the derived one. This empty answer
    // must not stick once a SpeedSpy is bound below.
    EXPECT_EQ(m_manager->GetSaveRecord<SpeedSpy>(), nullptr);
    EXPECT_EQ(m_manager->GetSaveRecord<SpyRecord>(), spies[0]);

    const auto speed = std::make_shared<SpeedSpy>();
    m_manager->ObjectsToSave.push_back({"DWK:spd", speed});
    EXPECT_EQ(m_manager->GetSaveRecord<SpeedSpy>(), speed);
    // The new record is a SpyRecord too, but the first matching binding wins, and that is still
    // the one under "DWK:us".
    EXPECT_EQ(m_manager->GetSaveRecord<SpyRecord>(), spies[0]);

    // Replaced in place: same count of bindings, another record.
    const auto replacement = std::make_shared<SpeedSpy>();
    // Watching just the number of bindings would miss this change, as there are two before and
    // after it; the lookup must notice that the record itself is another one.
    m_manager->ObjectsToSave.back().recordToSave = replacement;
    EXPECT_EQ(m_manager->GetSaveRecord<SpeedSpy>(), replacement);

    // A derived record bound first is the first of its base class too.
    m_manager->ObjectsToSave.front().recordToSave = speed;
    EXPECT_EQ(m_manager->GetSaveRecord<SpyRecord>(), speed);

    // With the bindings gone, the remembered answers must go as well, for the derived class and
    // for the base.
    m_manager->ObjectsToSave.clear();
    EXPECT_EQ(m_manager->GetSaveRecord<SpeedSpy>(), nullptr);
    EXPECT_EQ(m_manager->GetSaveRecord<SpyRecord>(), nullptr);
}

}  // namespace
