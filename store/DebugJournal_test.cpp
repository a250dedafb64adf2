#include "store/DebugJournal.h"

#include <gtest/gtest.h>

#include "store/HashedBufferedStream.h"
#include "store/Journal.h"
#include "store/KeyValueStorage.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;
using Type = ACustomExceptionLogging::CustomExceptionType;

class DebugJournalTest : public StoreFixture
{
protected:
    // Each set a batch of its own.
    void WriteMain(const std::vector<std::pair<std::string, Value>>& sets)
    {
        Journal journal(MainPath(), KVS::Settings().m_journalKey);
        auto writer = journal.OpenWrite(true, -1);
        for (const auto& [key, value] : sets) {
            journal.AddCommand(Command::Single::SET, key, {value});
            EXPECT_TRUE(journal.Flush());
        }
    }
};

TEST_F(DebugJournalTest, ANormalStartWithACompactedFileReportsNothing)
{
    KVS::SetValue("a", 1);
    KVS::ApplicationPaused(true);
    Reopen();
    EXPECT_TRUE(m_sink->m_reports.empty());
    EXPECT_EQ(DebugJournal::BytesThatWereReadFromFile, DebugJournal::BytesToReadFromFile);
    EXPECT_EQ(DebugJournal::BytesThatWereReadFromBuffer, DebugJournal::BytesToReadFromBuffer);
    EXPECT_GT(DebugJournal::BytesToReadFromFile, 0);
    EXPECT_TRUE(DebugJournal::ContainsFinishedCompacting);
    EXPECT_TRUE(DebugJournal::SawTotalCompactedData);
    EXPECT_EQ(DebugJournal::PreFailReadCount, 3);  // a marker, the value, a marker
}

TEST_F(DebugJournalTest, AStartWithNoFileReportsNothing)
{
    KVS::Instance();
    EXPECT_TRUE(m_sink->m_reports.empty());
    EXPECT_EQ(DebugJournal::BytesToReadFromFile, -1);
    EXPECT_EQ(DebugJournal::BytesThatWereReadFromFile, -1);
}

TEST_F(DebugJournalTest, AWrongHashWithMoreAfterItReportsAnEarlyAndAbnormalEnd)
{
    WriteMain({{"a", Value(1)}, {"b", Value(2)}, {"c", Value(3)}});
    const auto records = ReadRecords();
    auto bytes = Bytes(MainPath());
    bytes[records[1].m_end - 5] ^= 0x01;
    WriteBytes(MainPath(), bytes);
    KVS::Instance();

    EXPECT_EQ(m_sink->Types(), (std::vector<Type>{Type::ReadCommandsFinishedEarly, Type::ReadCommandsEndStateFailure}));
    const std::string early = m_sink->m_reports[0].m_info;
    EXPECT_EQ(early, "Only Read " + std::to_string(bytes.size()) + "/" + std::to_string(bytes.size()) +
                         " from journalRead " + std::to_string(records[1].m_end) + "/" + std::to_string(bytes.size()) +
                         " from buffer failed to see compaction markers");
    const std::string end = m_sink->m_reports[1].m_info;
    EXPECT_EQ(end, "End state journal: FailedInvalidHashRead " + std::to_string(bytes.size()) + "/" +
                       std::to_string(bytes.size()) + " from journalRead " + std::to_string(records[1].m_end) + "/" +
                       std::to_string(bytes.size()) +
                       " from bufferLast read key: account: 1 Handled: 1 NoHandler: 0 No finished compacting key failed "
                       "to see compaction markers.");
    EXPECT_EQ(KVS::GetKeySpace().Keys(), (std::vector<std::string>{"a"}));
}

TEST_F(DebugJournalTest, ARecordEndingExactlyAtAChunkEndIsAPotentialFailurePoint)
{
    // Header 4 + the writer's opening mark 41 + record 48 + text + its commit mark 41: the first
    // batch ends at the chunk's last byte.
    WriteMain({{"pad", Value(std::string(static_cast<std::uint64_t>(HashedBufferedStream::CHUNK_SIZE) - 4 - 41 - 48 - 41, 'p'))},
               {"b", Value(2)}});
    ASSERT_EQ(ReadRecords()[0].m_end + 41, static_cast<std::uint64_t>(HashedBufferedStream::CHUNK_SIZE));
    KVS::Instance();
    EXPECT_EQ(DebugJournal::AfterPotentialFailurePoint, 1);
    const auto* report = m_sink->Find(Type::WentPastJournalFailurePoint);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->m_info, "Fail count: 1. Number of commands read count pre/post first failure: 1/1");
    EXPECT_EQ(m_sink->Types().size(), 1u);
    EXPECT_EQ(KVS::GetValue("b"), Value(2));
}

TEST_F(DebugJournalTest, AStartingMarkerWithoutTheEndingOneIsReported)
{
    WriteMain({{std::string(KVS::JournalFinishedCompaction), Value(false)}, {"a", Value(1)}});
    KVS::Instance();
    EXPECT_EQ(m_sink->Types(), (std::vector<Type>{Type::LoadCompactedFailed, Type::ReadCommandsEndStateFailure}));
    EXPECT_EQ(m_sink->m_reports[0].m_info, "Profile contains starting compaction marker, but not ending");
    const std::string& info = m_sink->m_reports[1].m_info;
    EXPECT_NE(info.find(" Has finished compacting key failed to see compaction markers."), std::string::npos) << info;
    EXPECT_TRUE(DebugJournal::ContainsFinishedCompacting);
    EXPECT_FALSE(DebugJournal::SawTotalCompactedData);
    EXPECT_EQ(KVS::GetValue("a"), Value(1));
}

TEST_F(DebugJournalTest, ResetStatsKeepsTheChunkCounters)
{
    DebugJournal::AfterPotentialFailurePoint = 2;
    DebugJournal::AddReadKey();
    DebugJournal::BytesToReadFromBuffer = 10;
    DebugJournal::BytesToReadFromFile = 10;
    EXPECT_EQ(DebugJournal::GenerateInfo(), "Fail count: 2. Number of commands read count pre/post first failure: 0/1");
    DebugJournal::ResetStats();
    EXPECT_EQ(DebugJournal::GenerateInfo(), "Fail count: 0. Number of commands read count pre/post first failure: 0/0");
    EXPECT_EQ(DebugJournal::BytesToReadFromFile, -1);
    EXPECT_EQ(DebugJournal::BytesToReadFromBuffer, 10);
}

TEST_F(DebugJournalTest, WithoutASinkReportsAreDropped)
{
    DebugJournal::SetCustomExceptionLogging(nullptr);
    DebugJournal::LogJournalLossWouldHaveOccurred();
    EXPECT_TRUE(m_sink->m_reports.empty());
}

}  // namespace
}  // namespace Tarnby::Core::Storage
