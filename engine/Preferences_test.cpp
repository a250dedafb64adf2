/*
 * Runs the store against real files in a temporary folder: round trips, type mismatches, damaged
 * files, failing saves and several processes writing at once. A restart is imitated by setting the
 * same path again, which drops memory and reads the file. The store is static and shared by all
 * tests, so the fixture attaches it to a fresh path before a test and detaches it afterwards.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Creates no folders, so the parent must exist. The stream closes on return, so the bytes are
// there for the next load.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "dwk-prefs-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        // Names of parameterised tests contain slashes, as in "Damage/PreferencesDamageTest",
        // which would otherwise split the name into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = fs::temp_directory_path() / name;
        // Process ids are reused, so a folder from an earlier run could still be here; it must go
        // before SetFilePath reads from it.
        fs::remove_all(m_folder);
        // The "data" folder does not exist yet, so the first Save has to create it.
        m_path = m_folder / "data" / "preferences";
        Preferences::SetFilePath(m_path);
    }

    void TearDown() override
    {
        // Drops the values and lets go of the file, so nothing carries over into a later test.
        Preferences::SetFilePath({});
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Restart() { Preferences::SetFilePath(m_path); }

    fs::path m_folder;
    fs::path m_path;
};

TEST_F(PreferencesTest, UnsavedChangesAreTrackedUntilSavedOrReloaded)
{
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    // Neither deletion finds anything to remove, so the flag must stay down.
    Preferences::DeleteKey("absent");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasUnsavedChanges()) << "deleting nothing changes nothing";
    Preferences::SetInt("count", 1);
    EXPECT_TRUE(Preferences::HasUnsavedChanges());
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    Preferences::DeleteKey("count");
    EXPECT_TRUE(Preferences::HasUnsavedChanges());
    // Reloading discards the unsaved deletion, so "count" is back with its saved value 1.
    Restart();
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    EXPECT_EQ(Preferences::GetInt("count"), 1);
}

TEST_F(PreferencesTest, ValuesSurviveARestart)
{
    Preferences::SetInt("count", 42);
    Preferences::SetInt("lowest", INT_MIN);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("Tarnby.Localisation.CurrentLanguage", "spanish_mexican");
    // Key and value contain the format's own separators, a newline and digits with a colon, plus a
    // zero byte. The length 15 is given because the plain constructor would stop at that zero
    // byte.
    Preferences::SetString("odd key\nwith 12:colons", std::string("line\nbreak\0zero", 15));
    Preferences::SetString("", "empty key");
    ASSERT_TRUE(Preferences::Save());
    // The same name Save builds for its temporary; a successful save has renamed it away.
    EXPECT_FALSE(fs::exists(m_path.string() + ".tmp." + std::to_string(::getpid())));

    Preferences::SetInt("unsaved", 1);
    Restart();
    EXPECT_EQ(Preferences::GetInt("count"), 42);
    EXPECT_EQ(Preferences::GetInt("lowest"), INT_MIN);
    // Exact equality is intended: the stored digits must give back the identical float.
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("Tarnby.Localisation.CurrentLanguage"), "spanish_mexican");
    EXPECT_EQ(Preferences::GetString("odd key\nwith 12:colons"), std::string("line\nbreak\0zero", 15));
    EXPECT_EQ(Preferences::GetString(""), "empty key");
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(PreferencesTest, MissingKeyOrOtherTypeGivesTheDefault)
{
    Preferences::SetFloat("speed", 2.5f);
    EXPECT_EQ(Preferences::GetInt("speed", 7), 7);
    EXPECT_EQ(Preferences::GetString("speed", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("speed"), 2.5f);
    EXPECT_EQ(Preferences::GetInt("absent"), 0);
    EXPECT_EQ(Preferences::GetFloat("absent", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("absent"), "");

    // Storing an int under the same key replaces the float, so the float getter falls back to its
    // default 0.
    Preferences::SetInt("speed", 3);
    EXPECT_EQ(Preferences::GetInt("speed"), 3);
    EXPECT_EQ(Preferences::GetFloat("speed"), 0.0f);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterSave)
{
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("a");
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    // An empty store is saved as well, as a header and an end line with count 0, and must load as
    // empty.
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, MissingFileStartsEmptyWithoutComplaint)
{
    // Started after the fixture's own load, so it judges only the reload.
    testing::ConsoleCapture capture;
    Restart();
    EXPECT_FALSE(Preferences::HasKey("anything"));
    EXPECT_TRUE(capture.Lines().empty());
}

struct DamageCase
{
    const char* m_name;
    // Takes the bytes of a good file and returns what is written in its place.
    std::function<std::string(const std::string&)> m_damage;
};

// GoogleTest finds this by its name and uses it to show a parameter; the case name says more than
// a dump of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.m_name; }

class PreferencesDamageTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(PreferencesDamageTest, DamagedFileIsLoggedStartsEmptyAndIsKeptUntilTheNextSave)
{
    Preferences::SetInt("coins", 500);
    Preferences::SetString("name", "Rookie");
    ASSERT_TRUE(Preferences::Save());
    // Starts from a really saved file, so the damage is the only thing wrong with it.
    const std::string damaged = GetParam().m_damage(ReadBytes(m_path));
    WriteBytes(m_path, damaged);

    testing::ConsoleCapture capture;
    Restart();
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "corrupt"));
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_FALSE(Preferences::HasKey("name"));

    Preferences::SetInt("level", 3);
    // Changing a value in memory must not touch the file; the damaged bytes stay until Save.
    EXPECT_EQ(ReadBytes(m_path), damaged);
    ASSERT_TRUE(Preferences::Save());
    // Forgets the first load's error, so the check after the restart concerns only the newly saved
    // file.
    capture.Clear();
    Restart();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_FALSE(Preferences::HasKey("coins"));
}

// The cases stop at different checks in Parse: an empty or foreign file at the header, a missing
// end line at the record type, a cut end line at its newline, an extra byte at the end-of-text
// test.
INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesDamageTest,
    ::testing::Values(DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"TruncatedInARecord", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
                      DamageCase{"EndLineCut", [](const std::string& s) { return s.substr(0, s.size() - 3); }},
                      DamageCase{"EndLineMissing",
                                 [](const std::string& s) { return s.substr(0, s.rfind("end ")); }},
                      DamageCase{"FlippedByte",
                                 [](const std::string& s) {
                                     std::string copy = s;
                                     // Turns 500 into 900, which is still a well-formed record
                                     // with the right count, so only the checksum can reveal it.
                                     copy[copy.find("500")] = '9';
                                     return copy;
                                 }},
                      DamageCase{"TrailingGarbage", [](const std::string& s) { return s + "x"; }},
                      DamageCase{"NotOurs", [](const std::string&) { return std::string("<xml/>"); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.m_name); });

TEST_F(PreferencesTest, FailedSaveIsLoggedAndReportsFalse)
{
    fs::create_directories(m_folder);
    // A regular file stands where Save needs a folder, so creating the directories fails before
    // any temporary is opened.
    WriteBytes(m_folder / "blocker", "a file where a folder should be");
    Preferences::SetFilePath(m_folder / "blocker" / "preferences");
    Preferences::SetInt("x", 1);
    testing::ConsoleCapture capture;
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "could not be saved"));
}

TEST_F(PreferencesTest, ProcessesSavingToOneFileAtOnceAllSucceedAndLeaveAReadableFile)
{
    constexpr int WRITERS = 6;
    std::vector<pid_t> children;
    for (int writer = 0; writer < WRITERS; ++writer) {
        // Each child inherits the store and its path but has its own process id, and with it its
        // own temporary file.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it runs neither the rest of the test nor TearDown,
        // which would delete the shared folder under the others.
        if (child == 0) {
            bool saved = true;
            for (int round = 0; round < 60; ++round) {
                Preferences::SetInt("writer", writer);
                // Save stands on the left so that it runs in every round, even after an earlier
                // failure.
                saved = Preferences::Save() && saved;
            }
            ::_exit(saved ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        // All writers must have finished before the file and its folder are examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
    }
    Restart();
    // Whichever rename came last wins, so any writer's number from 0 to 5 is right.
    EXPECT_GE(Preferences::GetInt("writer", -1), 0);
    // A leftover temporary would show up here as a second name.
    for (const auto& entry : fs::directory_iterator(m_path.parent_path()))
        EXPECT_EQ(entry.path().filename(), "preferences") << "left behind: " << entry.path();
}

// Uses no fixture, because the store must have no path at all.
TEST(PreferencesNoFileTest, WithoutAFileValuesStayInMemory)
{
    Preferences::SetFilePath({});
    Preferences::SetInt("x", 5);
    EXPECT_EQ(Preferences::GetInt("x"), 5);
    EXPECT_FALSE(Preferences::Save());
    // Setting the same empty path again still drops the values.
    Preferences::SetFilePath({});
    EXPECT_FALSE(Preferences::HasKey("x"));
}

}  // namespace
}  // namespace engine
