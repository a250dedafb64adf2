#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/ScopedFaultHook.h"
#include "engine/testing/TempFolder.h"
#include "store/DebugJournal.h"
#include "store/KeyValueStorage.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;
using Type = ACustomExceptionLogging::CustomExceptionType;
using engine::testing::ScopedFaultHook;

class CompactionTest : public StoreFixture
{
protected:
    // Fails the given operation on paths whose name ends with `suffix`.
    static ScopedFaultHook FailOn(engine::io::FaultPoint wanted, std::string suffix)
    {
        return ScopedFaultHook([wanted, suffix](engine::io::FaultPoint point, const std::filesystem::path& path) {
            const std::string name = path.filename().string();
            return point == wanted && name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    }

    // A store whose main file is compacted and whose previous file holds the same data.
    void MakeStoreWithPrevious()
    {
        KVS::SetValue("DWK:us", "{\"cash\":100}");
        KVS::SetList("list", {Value(1), Value(2)});
        KVS::SetDictionary("dict", {{"a", Value(1)}});
        KVS::ApplicationPaused(true);
        KVS::Dispose();
        ASSERT_TRUE(engine::io::Exists(Sibling(KVS::Previous)));
    }

    void ExpectTheData()
    {
        EXPECT_EQ(KVS::GetValue("DWK:us"), Value("{\"cash\":100}"));
        ASSERT_TRUE(KVS::TryGetKeyValue<ListValue>("list"));
        EXPECT_EQ(KVS::TryGetKeyValue<ListValue>("list")->Count(), 2);
        ASSERT_TRUE(KVS::TryGetKeyValue<DictionaryValue>("dict"));
    }
};

TEST_F(CompactionTest, ATruncatedJournalReplaysExactlyTheRecordsBeforeTheCut)
{
    // Each change flushed on its own, so each is a batch of its own.
    KVS::Instance();
    for (int i = 0; i < 4; ++i) {
        KVS::SetValue("k" + std::to_string(i), i);
        KVS::Flush();
    }
    KVS::SetValue("text", std::string(300, 't'));
    KVS::Flush();
    KVS::SetList("list", {Value(1.5), Value("x"), Value(u'c')});
    KVS::Flush();
    KVS::SetDictionary("dict", {{"a", Value(DateTime(2020, 1, 1))}, {"b", Value(*Decimal::Parse("2.5"))}});
    KVS::Dispose();
    const auto full = Bytes(MainPath());
    const auto records = ReadRecords();
    ASSERT_EQ(records.size(), 9u);

    for (std::size_t last = records.size() - 3; last < records.size(); ++last) {
        for (std::uint64_t cut = records[last].m_begin; cut < records[last].m_end; ++cut) {
            ClearFolder();
            WriteBytes(MainPath(), std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
            std::vector<std::string> expected;
            for (std::size_t r = 2; r < last; ++r)
                expected.push_back(records[r].m_command.Key());
            std::sort(expected.begin(), expected.end());
            Reopen();
            ASSERT_EQ(Keys(), expected) << "cut at " << cut;
            KVS::Dispose();
        }
    }
}

TEST_F(CompactionTest, AFlippedBitStopsTheReplayThereWithAnInvalidHash)
{
    KVS::Instance();
    for (int i = 0; i < 5; ++i) {
        KVS::SetValue("k" + std::to_string(i), i);
        KVS::Flush();
    }
    KVS::Dispose();
    const auto full = Bytes(MainPath());
    const auto records = ReadRecords();
    const auto& damaged = records[4];  // "k2"
    const std::vector<std::string> before = {"k0", "k1"};

    // The int payload's lowest byte: a plain wrong hash.
    auto bytes = full;
    bytes[damaged.m_end - 31 - 4] ^= 0x10;
    WriteBytes(MainPath(), bytes);
    Reopen();
    EXPECT_EQ(Keys(), before);
    const auto* report = m_sink->Find(Type::ReadCommandsEndStateFailure);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_info.rfind("End state journal: FailedInvalidHash", 0), 0u) << report->m_info;

    // Any bit of the record: the records before it stay, nothing from it or after it applies.
    for (std::uint64_t at = damaged.m_begin; at < damaged.m_end; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            KVS::Dispose();
            ClearFolder();
            bytes = full;
            bytes[at] ^= static_cast<std::uint8_t>(1 << bit);
            WriteBytes(MainPath(), bytes);
            KVS::Instance();
            ASSERT_EQ(Keys(), before) << "byte " << at << " bit " << bit;
        }
    }
}

TEST_F(CompactionTest, ADamagedHeaderWithAGoodPreviousComesBackWithThePreviousData)
{
    MakeStoreWithPrevious();
    const auto previous = Bytes(Sibling(KVS::Previous));
    auto main = Bytes(MainPath());
    main[0] = 'X';
    WriteBytes(MainPath(), main);

    Reopen();
    ExpectTheData();
    EXPECT_NE(m_sink->Find(Type::RestoredFromPrevious), nullptr);
    // Nothing was deleted: the last good copy stays, the damaged file is kept aside.
    EXPECT_EQ(Bytes(Sibling(KVS::Previous)), previous);
    EXPECT_EQ(Bytes(Sibling("damaged1")), main);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "the previous copy holds more and is used instead"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "kept as Shared.storagedamaged1"));

    // Two more compactions and a restart later the data is still there.
    KVS::ApplicationPaused(true);
    KVS::ApplicationPaused(true);
    Reopen();
    ExpectTheData();
}

TEST_F(CompactionTest, AMainFileDamagedAfterItsCompactedContentKeepsItsNewerData)
{
    MakeStoreWithPrevious();
    KVS::SetValue("newer", 1);
    KVS::Flush();
    KVS::SetValue("newest", 2);
    KVS::Dispose();
    const auto previous = Bytes(Sibling(KVS::Previous));
    auto main = Bytes(MainPath());
    main[main.size() - 5] ^= 0x01;  // the hash of the commit mark of "newest"
    WriteBytes(MainPath(), main);

    Reopen();
    ExpectTheData();
    EXPECT_EQ(KVS::GetValue("newer"), Value(1));
    EXPECT_FALSE(KVS::Contains("newest"));
    EXPECT_EQ(Bytes(Sibling(KVS::Previous)), previous);
    EXPECT_EQ(Bytes(Sibling("damaged1")), main);
    EXPECT_EQ(m_sink->Find(Type::RestoredFromPrevious), nullptr);
}

TEST_F(CompactionTest, AMissingMainFileIsRestoredFromPrevious)
{
    MakeStoreWithPrevious();
    ASSERT_TRUE(engine::io::Delete(MainPath()));
    Reopen();
    ExpectTheData();
    const auto* report = m_sink->Find(Type::RestoredFromPrevious);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_info, "Journal file was missing, restoring from previous");
    EXPECT_FALSE(report->m_trace.empty());
}

TEST_F(CompactionTest, ABackupAloneIsNeverUsedAndIsOverwritten)
{
    MakeStoreWithPrevious();
    ASSERT_TRUE(engine::io::Move(MainPath(), Sibling(KVS::Backup)));
    ASSERT_TRUE(engine::io::Delete(Sibling(KVS::Previous)));
    Reopen();
    EXPECT_EQ(KVS::GetKeySpace().Count(), 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Shared.storage"}));
}

TEST_F(CompactionTest, AFailedStartUpCompactionKeepsAppendingRecordsThatVerify)
{
    KVS::SetValue("a", 1);
    KVS::Dispose();
    {
        auto hook = FailOn(engine::io::FaultPoint::Write, "backup");
        engine::testing::ConsoleCapture console;
        KVS::Instance();
        const auto* report = m_sink->Find(Type::CompactionFailed);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->m_info.rfind("During Init Writing to backup failed, compaction did not occur1/1valuesHas exception: ", 0), 0u)
            << report->m_info;
        EXPECT_FALSE(engine::io::Exists(Sibling(KVS::Backup)));
        EXPECT_EQ(console.Count(engine::LogSeverity::Error), 1);
        EXPECT_EQ(KVS::Instance().PreviousCommandNumber(), -1);
        KVS::SetValue("b", 2);
        KVS::Flush();
    }
    Reopen();
    EXPECT_EQ(KVS::GetValue("a"), Value(1));
    EXPECT_EQ(KVS::GetValue("b"), Value(2));
    EXPECT_EQ(m_sink->Find(Type::ReadCommandsEndStateFailure), nullptr);
}

TEST_F(CompactionTest, AFailedSwapIsReportedAndTheWriterGoesOnWithItsFile)
{
    KVS::SetValue("a", 1);
    {
        auto hook = FailOn(engine::io::FaultPoint::Move, "backup");
        KVS::ApplicationPaused(true);
    }
    const auto* report = m_sink->Find(Type::CompactionMovedBackupFailed);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_info.rfind("Not Init Moving backup failed, potential total profile loss. 1/1valuesHas exception: ", 0), 0u)
        << report->m_info;
    ASSERT_TRUE(engine::io::Exists(MainPath()));
    KVS::SetValue("b", 2);
    KVS::Flush();
    Reopen();
    EXPECT_EQ(KVS::GetValue("a"), Value(1));
    EXPECT_EQ(KVS::GetValue("b"), Value(2));
}

TEST_F(CompactionTest, WritesAfterAFailedCompactionOfADamagedFileSurvive)
{
    // The previous copy holds more: the store goes on with that file.
    MakeStoreWithPrevious();
    auto main = Bytes(MainPath());
    main[0] = 'X';
    WriteBytes(MainPath(), main);
    {
        auto hook = FailOn(engine::io::FaultPoint::Write, "backup");
        KVS::Instance();
        ExpectTheData();
        KVS::SetValue("after", 1);
        KVS::Flush();
    }
    EXPECT_EQ(Bytes(Sibling("damaged1")), main);
    Reopen();
    ExpectTheData();
    EXPECT_EQ(KVS::GetValue("after"), Value(1));

    // No previous copy: the damaged tail is kept aside and cut off before appending.
    KVS::Dispose();
    ClearFolder();
    KVS::SetValue("x", 1);
    KVS::Flush();
    KVS::SetValue("y", 2);
    KVS::Dispose();
    main = Bytes(MainPath());
    main[main.size() - 5] ^= 0x01;
    WriteBytes(MainPath(), main);
    {
        auto hook = FailOn(engine::io::FaultPoint::Write, "backup");
        KVS::Instance();
        KVS::SetValue("z", 3);
        KVS::Flush();
    }
    EXPECT_EQ(Bytes(Sibling("damaged1")), main);
    Reopen();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"x", "z"}));
}

TEST_F(CompactionTest, WritesAfterAFailedCompactionOfATornFileSurvive)
{
    KVS::SetValue("x", 1);
    KVS::Flush();
    KVS::SetValue("y", std::string(100, 'y'));
    KVS::Dispose();
    auto main = Bytes(MainPath());
    main.resize(main.size() - 41 - 60);  // inside the last record's text, before its commit mark
    WriteBytes(MainPath(), main);
    {
        auto hook = FailOn(engine::io::FaultPoint::Write, "backup");
        KVS::Instance();
        KVS::SetValue("z", 3);
        KVS::Flush();
    }
    Reopen();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"x", "z"}));
}

// A full disk at a pause: the flush and the compaction fail; once space is back, what was pending
// at the pause and what is written afterwards both reach the file and replay.
TEST_F(CompactionTest, ChangesPendingAtAPauseOnAFullDiskSurviveOnceSpaceIsBack)
{
    struct Case
    {
        const char* m_name;
        bool m_backupFull;  // the compacted copy cannot be written either
        bool m_swapFails;
    };
    for (const Case& c : {Case{"everything full", true, false}, Case{"only the main file refuses bytes", false, false},
                          Case{"the compacted copy cannot be moved in", false, true}}) {
        SCOPED_TRACE(c.m_name);
        KVS::Dispose();
        ClearFolder();
        KVS::SetValue("before", 1);
        KVS::Flush();
        {
            ScopedFaultHook full([&c](engine::io::FaultPoint point, const std::filesystem::path& path) {
                const bool backup = path.filename().string().ends_with(std::string(KVS::Backup));
                if (point == engine::io::FaultPoint::Move)
                    return c.m_swapFails && backup;
                return point != engine::io::FaultPoint::BeforeRename && (!backup || c.m_backupFull);
            });
            KVS::SetValue("pending", 2);
            KVS::ApplicationPaused(true);
            EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Cannot flush the journal"));
            KVS::SetValue("while full", 3);
        }
        KVS::SetValue("after", 4);
        KVS::Flush();
        Reopen();
        EXPECT_EQ(Keys(), (std::vector<std::string>{"after", "before", "pending", "while full"}));
        KVS::ApplicationPaused(true);
        Reopen();
        EXPECT_EQ(KVS::GetKeySpace().Count(), 4);
    }
}

// The start-up compaction of a damaged main file, and of a sound one, killed before each of its
// renames: the next start has every change that was flushed, also when storage then lost the
// compacted copy.
TEST_F(CompactionTest, AKillBetweenTheRenamesOfTheStartUpCompactionLosesNothing)
{
    namespace fs = std::filesystem;
    // With the files' times, which tell the recovery which copy is newer.
    auto copyFiles = [](const fs::path& from, const fs::path& to) {
        for (const auto& entry : fs::directory_iterator(from)) {
            fs::copy_file(entry.path(), to / entry.path().filename());
            fs::last_write_time(to / entry.path().filename(), fs::last_write_time(entry.path()));
        }
    };
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged main file" : "sound main file");
        KVS::Dispose();
        ClearFolder();
        KVS::SetValue("before pause", 1);
        KVS::ApplicationPaused(true);
        KVS::SetValue("after pause", 2);
        KVS::Dispose();
        if (damaged) {
            // A whole record again at the end: a hash that fails, with nothing cut.
            auto main = Bytes(MainPath());
            const auto records = ReadRecords();
            main.insert(main.end(), main.begin() + static_cast<std::ptrdiff_t>(records[1].m_begin),
                        main.begin() + static_cast<std::ptrdiff_t>(records[1].m_end));
            WriteBytes(MainPath(), main);
        }

        engine::testing::TempFolder snapshots;
        int renames = 0;
        {
            ScopedFaultHook snapshot([&](engine::io::FaultPoint point, const fs::path&) {
                if (point == engine::io::FaultPoint::Move) {
                    const fs::path to = snapshots / std::to_string(renames++);
                    fs::create_directory(to);
                    copyFiles(m_folder.Path(), to);
                }
                return false;
            });
            KVS::Instance();
        }
        KVS::Dispose();
        ASSERT_EQ(renames, 2);
        for (int kill = 0; kill < renames; ++kill) {
            for (const bool backupLost : {false, true}) {
                SCOPED_TRACE("killed before rename " + std::to_string(kill) + (backupLost ? ", backup lost" : ""));
                ClearFolder();
                copyFiles(snapshots / std::to_string(kill), m_folder.Path());
                if (backupLost && (engine::io::Exists(MainPath()) || !engine::io::Delete(Sibling(KVS::Backup))))
                    continue;
                Reopen();
                EXPECT_EQ(Keys(), (std::vector<std::string>{"after pause", "before pause"}));
                KVS::Dispose();
            }
        }
    }
}

TEST_F(CompactionTest, RepeatedDamageKeepsOnlyTheTwoNewestDamagedCopies)
{
    KVS::SetValue("a", 1);
    KVS::Flush();
    for (int start = 0; start < 5; ++start) {
        KVS::SetValue("n", start);
        KVS::Dispose();
        auto main = Bytes(MainPath());
        main.back() = 'X';  // the line feed of the last commit mark
        WriteBytes(MainPath(), main);
        Reopen();
        EXPECT_EQ(KVS::GetValue("a"), Value(1));
    }
    std::vector<std::string> damaged;
    for (const std::string& file : Files())
        if (file.find(std::string(KVS::Damaged)) != std::string::npos)
            damaged.push_back(file);
    EXPECT_EQ(damaged, (std::vector<std::string>{"Shared.storagedamaged4", "Shared.storagedamaged5"}));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Shared.storagedamaged3 is removed"));
}

// Storage that lost synced data, or a file cut from outside, can leave a compacted head without its
// end marker: the complete compaction in "previous" is what the store starts from.
TEST_F(CompactionTest, ACutCompactedHeadStartsFromACompletePreviousAndLeavesItAlone)
{
    for (int i = 0; i < 6; ++i)
        KVS::SetValue("k" + std::to_string(i), Value(std::string(40, static_cast<char>('a' + i))));
    KVS::ApplicationPaused(true);
    KVS::ApplicationPaused(true);  // "previous" is now a complete compaction as well
    KVS::Dispose();
    const auto main = Bytes(MainPath());
    const auto previous = Bytes(Sibling(KVS::Previous));
    const auto records = ReadRecords();
    ASSERT_EQ(records.size(), 8u);
    const std::vector<std::string> all = {"k0", "k1", "k2", "k3", "k4", "k5"};

    for (std::size_t last = 0; last < records.size() - 1; ++last) {
        for (const std::uint64_t cut : {records[last].m_end, records[last].m_end - 7}) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            ClearFolder();
            WriteBytes(Sibling(KVS::Previous), previous);
            WriteBytes(MainPath(), std::vector<std::uint8_t>(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(cut)));
            Reopen();
            EXPECT_EQ(Keys(), all);
            EXPECT_TRUE(Bytes(Sibling(KVS::Previous)) == previous) << "previous was changed";
            KVS::SetValue("next", 1);
            Reopen();
            EXPECT_EQ(KVS::GetKeySpace().Count(), 7);
            KVS::Dispose();
        }
    }
}

TEST_F(CompactionTest, TheRecoveryOfADamagedFileSaysWhatWasKeptAndWhereTheDamagedCopyLies)
{
    using Outcome = StoreRecovery::Outcome;
    const std::vector<std::uint8_t> garbage(64, 0x5a);
    KVS::Dispose();
    KVS::TakeRecovery();

    // Damage in the second entry's record, with a good one after it, and no previous copy: the
    // entry before the damage is kept. Each entry is flushed as a batch of its own.
    ClearFolder();
    KVS::SetValue("DWK:us", "{\"cash\":100}");
    KVS::Flush();
    KVS::SetList("list", {Value(1), Value(2)});
    KVS::Flush();
    KVS::SetDictionary("dict", {{"a", Value(1)}});
    KVS::Flush();
    KVS::Dispose();
    ASSERT_FALSE(engine::io::Exists(Sibling(KVS::Previous)));
    const std::vector<testing::JournalRecord> records = ReadRecords();
    const auto list = std::find_if(records.begin(), records.end(),
                                   [](const testing::JournalRecord& record) { return record.m_command.Key() == "list"; });
    ASSERT_NE(list, records.end());
    auto main = Bytes(MainPath());
    main[list->m_begin + 2] ^= 0x10;
    WriteBytes(MainPath(), main);
    Reopen();
    std::optional<StoreRecovery> recovery = KVS::TakeRecovery();
    ASSERT_TRUE(recovery.has_value());
    EXPECT_EQ(recovery->m_outcome, Outcome::KeptWhatWasRead);
    EXPECT_EQ(recovery->m_entries, 1);
    EXPECT_EQ(recovery->m_damagedCopy, Sibling("damaged1"));
    EXPECT_TRUE(engine::io::Exists(recovery->m_damagedCopy));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "the 1 entry read before the damage is kept"));
    EXPECT_FALSE(KVS::TakeRecovery().has_value()) << "told once";

    // Both files garbage: nothing is said to be kept; a new profile starts.
    KVS::Dispose();
    ClearFolder();
    WriteBytes(MainPath(), garbage);
    WriteBytes(Sibling(KVS::Previous), garbage);
    Reopen();
    recovery = KVS::TakeRecovery();
    ASSERT_TRUE(recovery.has_value());
    EXPECT_EQ(recovery->m_outcome, Outcome::NothingReadable);
    EXPECT_EQ(recovery->m_entries, 0);
    EXPECT_EQ(recovery->m_damagedCopy, Sibling("damaged1"));
    EXPECT_EQ(Bytes(recovery->m_damagedCopy), garbage);
    EXPECT_EQ(recovery->Describe(), "The save and its previous copy could not be read; a new profile is started. "
                                    "The damaged file is kept as " + Sibling("damaged1").string() + ".");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "a new profile is started"));
    EXPECT_FALSE(m_console.Contains("what it held before the damage is kept"));

    // A good previous copy is used instead of a damaged main file.
    KVS::Dispose();
    ClearFolder();
    KVS::Instance();
    MakeStoreWithPrevious();
    main = Bytes(MainPath());
    main[0] = 'X';
    WriteBytes(MainPath(), main);
    Reopen();
    ExpectTheData();
    recovery = KVS::TakeRecovery();
    ASSERT_TRUE(recovery.has_value());
    EXPECT_EQ(recovery->m_outcome, Outcome::UsedPrevious);
    EXPECT_EQ(recovery->m_damagedCopy, Sibling("damaged1"));

    // An undamaged start says nothing.
    Reopen();
    EXPECT_FALSE(KVS::TakeRecovery().has_value());
}

// A main file cut anywhere from nothing to the middle of its first record holds no record; the
// previous copy is what the store starts from, and the cut file is kept aside. Without a usable
// previous copy the player is told that a new profile starts.
TEST_F(CompactionTest, AMainFileCutBeforeItsFirstRecordStartsFromThePreviousCopy)
{
    using Outcome = StoreRecovery::Outcome;
    MakeStoreWithPrevious();
    const auto main = Bytes(MainPath());
    const auto previous = Bytes(Sibling(KVS::Previous));
    const auto records = ReadRecords();
    ASSERT_GT(records.size(), 2u);
    // The header, then the writer's opening commit mark, then the first record.
    ASSERT_EQ(records.front().m_begin, 45u);
    const std::vector<std::string> keys = {"DWK:us", "dict", "list"};
    const std::vector<std::uint8_t> garbage(64, 0x5a);

    for (const bool previousUsable : {true, false}) {
        for (const std::uint64_t cut : {0u, 3u, 4u, 5u, 30u, 44u, 45u, 46u, 80u}) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + (previousUsable ? "" : ", previous unreadable"));
            KVS::Dispose();
            KVS::TakeRecovery();
            ClearFolder();
            const std::vector<std::uint8_t> cutMain(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(cut));
            WriteBytes(MainPath(), cutMain);
            WriteBytes(Sibling(KVS::Previous), previousUsable ? previous : garbage);
            Reopen();
            const std::optional<StoreRecovery> recovery = KVS::TakeRecovery();
            ASSERT_TRUE(recovery.has_value()) << "the player is not told";
            EXPECT_EQ(recovery->m_damagedCopy, Sibling("damaged1"));
            EXPECT_TRUE(Bytes(Sibling("damaged1")) == cutMain) << "the cut file is not kept";
            if (previousUsable) {
                EXPECT_EQ(recovery->m_outcome, Outcome::UsedPrevious);
                ExpectTheData();
                EXPECT_TRUE(Bytes(Sibling(KVS::Previous)) == previous) << "previous was changed";
                KVS::SetValue("next", 1);
                Reopen();
                EXPECT_EQ(Keys(), (std::vector<std::string>{"DWK:us", "dict", "list", "next"}));
            } else {
                EXPECT_EQ(recovery->m_outcome, Outcome::NothingReadable);
                EXPECT_EQ(KVS::GetKeySpace().Count(), 0);
                EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "a new profile is started"));
            }
        }
    }
}

}  // namespace
}  // namespace Tarnby::Core::Storage
