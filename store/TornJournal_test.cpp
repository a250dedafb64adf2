#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "store/HashedBufferedStream.h"
#include "store/KeyValueStorage.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::JournalRecord;
using testing::StoreFixture;
using KVS = KeyValueStorage;

// Texts that make a cut record's bytes look like the start of another record when the replay
// hunts for the next "&": a record with no items, one with items and no trailer, a "%" with no kind.
const std::string AMPERSANDS = std::string("x&") + '\0' + "y&\x02$\x01" "a$\x01" "b@z&\x01%";
const std::string MULTI_BYTE = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x80";

struct LastRecord
{
    const char* m_name;
    std::function<void()> m_write;
};

void PrintTo(const LastRecord& record, std::ostream* out) { *out << record.m_name; }

class TornJournalTest : public StoreFixture, public ::testing::WithParamInterface<LastRecord>
{
protected:
    static std::vector<std::string> Plus(std::vector<std::string> keys, std::initializer_list<std::string> more)
    {
        keys.insert(keys.end(), more);
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// The last record of a session cut at each of its bytes, as a kill in the middle of an append
// leaves it: the next session starts clean from the records before it, and what that session
// flushes is there at the start after it.
TEST_P(TornJournalTest, EachCutOfTheLastRecordIsATornTailAndTheNextSessionKeepsItsWrites)
{
    KVS::SetValue("base", Value(MULTI_BYTE));
    KVS::ApplicationPaused(true);  // so that a "previous" copy exists too
    KVS::SetList("list", {Value(1), Value("&")});
    KVS::Flush();
    GetParam().m_write();
    KVS::Dispose();
    const auto main = Bytes(MainPath());
    const auto previous = Bytes(Sibling(KVS::Previous));
    const auto records = ReadRecords();
    ASSERT_EQ(records.back().m_command.Key(), "last");
    const std::vector<std::string> before = {"base", "list"};

    for (std::uint64_t cut = records.back().m_begin; cut < records.back().m_end; ++cut) {
        ClearFolder();
        WriteBytes(Sibling(KVS::Previous), previous);
        WriteBytes(MainPath(), std::vector<std::uint8_t>(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(cut)));
        m_console.Clear();
        Reopen();
        ASSERT_EQ(Keys(), before) << "cut at " << cut;
        KVS::SetValue("next", Value(MULTI_BYTE));
        KVS::SetDictionary("next2", {{"k", Value(2)}});
        KVS::Flush();
        KVS::Dispose();  // the session ends without a pause

        for (const std::string& file : Files())
            ASSERT_EQ(file.find(std::string(KVS::Damaged)), std::string::npos) << "cut at " << cut << ": " << file;
        ASSERT_FALSE(m_console.Contains(engine::LogSeverity::Warning, "damaged")) << "cut at " << cut;
        Reopen();
        ASSERT_EQ(Keys(), Plus(before, {"next", "next2"})) << "cut at " << cut;
        ASSERT_EQ(KVS::GetValue("next"), Value(MULTI_BYTE));
        KVS::Dispose();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, TornJournalTest,
    ::testing::Values(
        LastRecord{"TypedItems",
                   [] {
                       KVS::SetList("last", {Value(7), Value(*Decimal::Parse("-12.5")), Value(DateTime(2021, 3, 4)),
                                             Value(2.25), Value(true), Value(u'&'), Value(std::uint16_t{0x2625})});
                   }},
        LastRecord{"OneTypedValue", [] { KVS::SetValue("last", Value(std::int64_t{0x2526252625262526})); }},
        LastRecord{"TextWithMarkers", [] { KVS::SetValue("last", Value(AMPERSANDS + MULTI_BYTE + AMPERSANDS)); }},
        LastRecord{"Dictionary",
                   [] {
                       KVS::SetDictionary("last", {{AMPERSANDS, Value(MULTI_BYTE)}, {"%", Value(std::int16_t{38})},
                                                   {MULTI_BYTE, Value(AMPERSANDS)}});
                   }}),
    [](const ::testing::TestParamInfo<LastRecord>& info) { return std::string(info.param.m_name); });

class ChunkBoundaryTest : public StoreFixture {};

// A complete last record whose hash bytes straddle the replay's chunk boundary.
TEST_F(ChunkBoundaryTest, ALastHashAcrossAChunkBoundaryLeavesTheNextSessionsRecordsVerifiable)
{
    constexpr std::uint64_t CHUNK = HashedBufferedStream::CHUNK_SIZE;
    // Padding of the first record, corrected once the last record's place is known.
    std::int64_t padding = CHUNK - 4096;
    std::vector<JournalRecord> records;
    for (int attempt = 0; attempt < 2; ++attempt) {
        KVS::Dispose();
        ClearFolder();
        KVS::SetValue("padding", Value(std::string(static_cast<std::size_t>(padding), 'p')));
        KVS::SetValue("last", Value(AMPERSANDS));
        KVS::Dispose();
        records = ReadRecords();
        const auto hashBegin = static_cast<std::int64_t>(records.back().m_end) - 21;
        padding += static_cast<std::int64_t>(CHUNK) - 10 - hashBegin;  // the boundary ten bytes into the hash
    }
    ASSERT_LT(records.back().m_end - 21, CHUNK);
    ASSERT_GT(records.back().m_end - 1, CHUNK);

    Reopen();
    ASSERT_EQ(Keys(), (std::vector<std::string>{"last", "padding"}));
    KVS::SetValue("next", 1);
    KVS::Flush();
    KVS::Dispose();
    // The start-up compaction rewrote the file, so it is the session's append that is checked.
    Reopen();
    EXPECT_EQ(KVS::GetValue("next"), Value(1));

}

}  // namespace
}  // namespace Tarnby::Core::Storage
