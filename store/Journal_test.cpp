/*
 * Exercises the journal's on-disk format and replay by writing files, altering their bytes and
 * reading them back. Most tests produce a file through a writing accessor, locate records with the
 * fixture's ReadRecords, patch or cut the bytes, then replay with a handler that merely collects
 * keys. Assertions then compare the end state, the surviving keys and the running command number,
 * which commit marks advance as well. One helper builds records by hand to cover files without
 * marks, and the last test goes through KeyValueStorage to check that a torn batch leaves the
 * store usable.
 */
#include "store/Journal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <span>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "store/BinaryReaderExtensions.h"
#include "store/HashedBufferedStream.h"
#include "store/KeyValueStorage.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::StoreFixture;
using KVS = KeyValueStorage;

TEST(BinaryReaderExtensionsTest, VarintsUseSevenBitGroupsLowestFirst)
{
    // For 300 the low seven bits are 0x2C, stored as 0xAC with the continuation bit set, and the
    // remaining 300 >> 7 = 2 follows as 0x02. For -1 all 32 bits are set: four full groups take 28
    // of them and the fifth byte holds the last four, 0x0F.
    struct Case { std::int32_t m_value; std::vector<std::uint8_t> m_bytes; };
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{300, {0xAC, 0x02}},
                          Case{-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}}) {
        std::vector<std::uint8_t> out;
        EXPECT_EQ(BinaryReaderExtensions::WriteCompressedInt32(out, c.m_value), static_cast<int>(c.m_bytes.size()));
        EXPECT_EQ(out, c.m_bytes);
        std::size_t at = 0;
        // The callback hands out one byte per call and -1 once the bytes run out, so its type must
        // be wider than a byte.
        EXPECT_EQ(BinaryReaderExtensions::ReadCompressedInt32([&] { return at < out.size() ? out[at++] : -1; }), c.m_value);
    }
    // Five bytes are the most a 32-bit value needs. All five here still ask for another, so the
    // read has to give up with 0 and leave the sixth byte untouched, which the check of `at`
    // confirms.
    const std::vector<std::uint8_t> endless = {0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    std::size_t at = 0;
    EXPECT_EQ(BinaryReaderExtensions::ReadCompressedInt32([&] { return endless[at++]; }), 0);
    EXPECT_EQ(at, 5u);
    // Input that ends before the first byte reads as 0, the same result as a real zero.
    EXPECT_EQ(BinaryReaderExtensions::ReadCompressedInt32([] { return -1; }), 0);
}

class JournalTest : public StoreFixture
{
protected:
    std::vector<std::uint8_t> Key() const { return KVS::Settings().m_journalKey; }

    // Writes a fresh journal file of "SSET" records, key -> int, each flushed as a batch of its own.
    void WriteSets(const std::filesystem::path& path, const std::vector<std::pair<std::string, int>>& sets)
    {
        // The accessor is declared after the journal and so is destroyed first, while the journal
        // it writes through still exists.
        Journal journal(path, Key());
        auto writer = journal.OpenWrite(true, -1);
        for (const auto& [key, value] : sets) {
            journal.AddCommand(Command::Single::SET, key, {Value(value)});
            // Flushing inside the loop closes a batch per record. With the mark written on
            // opening, the numbers run: mark 0, first record 1, its mark 2, second record 3, its
            // mark 4.
            EXPECT_TRUE(journal.Flush());
        }
    }

    // What one replay yielded. The command number counts commit marks too, so it is usually larger
    // than the number of keys.
    struct Replay
    {
        JournalReadEndState m_state;
        std::vector<std::string> m_keys;
        int m_commandNumber;
    };

    // Reads a file record by record, without applying anything.
    Replay Read(const std::filesystem::path& path)
    {
        Journal journal(path, Key());
        journal.SetReportsDiagnostics(false);
        Replay replay{JournalReadEndState::Unknown, {}, 0};
        // Emptying the table first leaves the key collector as the sole handler, so a replay
        // changes nothing outside `replay`.
        journal.CommandHandlers().clear();
        journal.CommandHandlers()[std::string(Command::Single::SET)] = [&replay](const Command& c) {
            replay.m_keys.push_back(c.Key());
        };
        // The end state and number are read from the journal after the replay, not from the
        // accessor.
        auto reader = journal.OpenRead();
        reader->ExecuteCommands();
        replay.m_state = journal.LastReadEndState();
        replay.m_commandNumber = journal.CommandNumber();
        return replay;
    }

    std::filesystem::path FilePath() const { return m_folder / "journal"; }
};

TEST_F(JournalTest, AHeaderOnlyFileReplaysNothingAndSucceeds)
{
    WriteBytes(FilePath(), {'K', 'V', 1, 0});
    const Replay replay = Read(FilePath());
    EXPECT_EQ(replay.m_state, JournalReadEndState::Success);
    EXPECT_TRUE(replay.m_keys.empty());
}

TEST_F(JournalTest, AMissingFileIsNotFound)
{
    EXPECT_EQ(Read(FilePath()).m_state, JournalReadEndState::FileNotFound);
}

TEST_F(JournalTest, ABadHeaderIsTheWrongVersionAndAppliesNothing)
{
    WriteSets(FilePath(), {{"a", 1}});
    const auto good = Bytes(FilePath());
    // The cases are an empty file, a header of one byte, a wrong first letter (case matters), a
    // wrong second letter and another version byte. Except for the empty file, intact records
    // follow, so an empty key list shows that the header alone stops the replay.
    for (const auto& header : std::vector<std::vector<std::uint8_t>>{{}, {'X'}, {'k', 'V', 1, 0}, {'K', 'W', 1, 0}, {'K', 'V', 2, 0}}) {
        std::vector<std::uint8_t> bytes = header;
        if (!bytes.empty())
            bytes.insert(bytes.end(), good.begin() + 4, good.end());
        WriteBytes(FilePath(), bytes);
        const Replay replay = Read(FilePath());
        EXPECT_EQ(replay.m_state, JournalReadEndState::WrongVersion) << bytes.size();
        EXPECT_TRUE(replay.m_keys.empty());
    }
}

TEST_F(JournalTest, StrayBytesBetweenRecordsAreSkipped)
{
    WriteSets(FilePath(), {{"a", 1}, {"b", 2}});
    const auto records = ReadRecords(FilePath());
    auto bytes = Bytes(FilePath());
    // None of the inserted bytes is '&', which starts a record, so the reader can pass over them;
    // '$' means nothing outside a record. The hash of the next record still matches because it
    // covers that record's own bytes and its number, not its position in the file.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(records[1].m_begin), {'x', 0x00, '$', 0xFF});
    WriteBytes(FilePath(), bytes);
    const Replay replay = Read(FilePath());
    EXPECT_EQ(replay.m_state, JournalReadEndState::Success);
    EXPECT_EQ(replay.m_keys, (std::vector<std::string>{"a", "b"}));
}

// The running number is part of each hash without being stored in the record, so a record that is
// intact byte for byte still fails when it is read at another position in the sequence.
TEST_F(JournalTest, ExchangedRecordsFailTheirHash)
{
    WriteSets(FilePath(), {{"a", 1}, {"b", 2}, {"c", 3}});
    const auto records = ReadRecords(FilePath());
    const auto bytes = Bytes(FilePath());
    auto slice = [&bytes](const testing::JournalRecord& r) {
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(r.m_begin),
                                         bytes.begin() + static_cast<std::ptrdiff_t>(r.m_end));
    };
    // The kept prefix holds the header, the opening mark, a and its mark, using numbers 0 to 2.
    // The next record must then be number 3, but c was hashed as number 5 (b was 3 and its mark
    // 4), so the replay stops there. The slices leave out the marks of b and c.
    std::vector<std::uint8_t> swapped(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(records[1].m_begin));
    for (const auto& part : {slice(records[2]), slice(records[1])})
        swapped.insert(swapped.end(), part.begin(), part.end());
    WriteBytes(FilePath(), swapped);
    const Replay replay = Read(FilePath());
    EXPECT_EQ(replay.m_state, JournalReadEndState::FailedInvalidHash);
    EXPECT_EQ(replay.m_keys, (std::vector<std::string>{"a"}));
    EXPECT_EQ(replay.m_commandNumber, 3) << "the writer's opening mark, a and its mark";
}

TEST_F(JournalTest, ARecordUnderAnotherKeyFailsItsHash)
{
    WriteSets(FilePath(), {{"a", 1}});
    Journal other(FilePath(), std::vector<std::uint8_t>(11, 0x42));
    other.SetReportsDiagnostics(false);
    // The handler fails the test if it is called at all: a record whose hash does not match must
    // never be handed on.
    other.ReadCommands([](const Command&) { FAIL(); });
    EXPECT_EQ(other.LastReadEndState(), JournalReadEndState::FailedInvalidHash);
}

TEST_F(JournalTest, BrokenTrailersEndTheReplayWithTheirOwnState)
{
    WriteSets(FilePath(), {{"a", 1}, {"b", 2}});
    const auto records = ReadRecords(FilePath());
    const auto good = Bytes(FilePath());
    const std::uint64_t end = records[1].m_end;
    // Offsets count back from the record's end: 1 + 8 + 1 + 20 + 1 = 31 reaches '@', 20 + 1 + 1 =
    // 22 reaches '#', 1 is the line feed, and 10 lands inside the hash.
    struct Case { std::uint64_t m_offsetFromEnd; JournalReadEndState m_state; };
    // The second record ends "@", 8 random bytes, "#", 20 hash bytes, line feed.
    for (const Case& c : {Case{31, JournalReadEndState::FailedAtMarker}, Case{22, JournalReadEndState::FailedHashMarker},
                          Case{1, JournalReadEndState::FailedNewLineMarker}, Case{10, JournalReadEndState::FailedInvalidHash}}) {
        auto bytes = good;
        // Flipping one bit keeps the length and every other byte the same, so just the chosen
        // field is wrong. The first record sits in a closed batch of its own and therefore
        // survives each case.
        bytes[end - c.m_offsetFromEnd] ^= 0x01;
        WriteBytes(FilePath(), bytes);
        const Replay replay = Read(FilePath());
        EXPECT_EQ(replay.m_state, c.m_state) << c.m_offsetFromEnd;
        EXPECT_EQ(replay.m_keys, (std::vector<std::string>{"a"}));
    }
}

TEST_F(JournalTest, EveryRecordHasRandomBytesOfItsOwnAcrossManyBatches)
{
    // Each record and commit mark takes eight random bytes: far more records than one draw serves.
    const std::vector<std::pair<std::string, int>> sets(80, {"same", 1});
    WriteSets(FilePath(), sets);
    const auto records = ReadRecords(FilePath());
    // ReadRecords does not list commit marks, so its size matches the number of sets.
    ASSERT_EQ(records.size(), sets.size());
    const auto bytes = Bytes(FilePath());
    std::set<std::vector<std::uint8_t>> seen;
    for (const auto& record : records) {
        // "@", 8 random bytes, "#", 20 hash bytes, line feed.
        const auto random = bytes.begin() + static_cast<std::ptrdiff_t>(record.m_end - 30);
        // Confirms that the offset of 30 from the end really lands just behind '@' before the
        // bytes are compared.
        ASSERT_EQ(*(random - 1), '@');
        seen.emplace(random, random + 8);
    }
    // The set drops duplicates, so equal sizes mean that no two records share their random bytes.
    EXPECT_EQ(seen.size(), records.size());
    const Replay replay = Read(FilePath());
    EXPECT_EQ(replay.m_keys.size(), sets.size());
}

TEST_F(JournalTest, ACommandWithoutHandlerIsCountedAndSkipped)
{
    {
        Journal journal(FilePath(), Key());
        // Nothing is flushed by hand here; letting the accessor go out of scope closes the batch,
        // so all three commands share one closing mark.
        auto writer = journal.OpenWrite(true, -1);
        journal.AddCommand(Command::Single::SET, "a", {Value(1)});
        journal.AddCommand("NOPE", "x", {});
        journal.AddCommand(Command::Single::SET, "b", {Value(2)});
    }
    Journal journal(FilePath(), Key());
    journal.SetReportsDiagnostics(false);
    std::vector<std::string> keys;
    journal.CommandHandlers().clear();
    journal.CommandHandlers()["SSET"] = [&keys](const Command& c) { keys.push_back(c.Key()); };
    // The temporary accessor lives until the end of the statement, long enough for the whole
    // replay. The counters below are kept by the journal and outlast it.
    journal.OpenRead()->ExecuteCommands();
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    // The command counters leave out commit marks, while the command number further down includes
    // them: 3 commands + 2 marks = 5.
    EXPECT_EQ(journal.DebugCommandCount(), 3);
    EXPECT_EQ(journal.DebugHandled(), 2);
    EXPECT_EQ(journal.DebugNoHandler(), 1);
    EXPECT_EQ(journal.DebugLastReadKey(), "b");
    EXPECT_EQ(journal.CommandNumber(), 5) << "the three commands between two commit marks";
}

TEST_F(JournalTest, RecordsSpanningChunksReadCorrectly)
{
    // A text longer than a chunk has to cross a chunk boundary wherever its record starts. The
    // tail and the small record after it check that reading resumes at the right byte once the
    // boundary is passed.
    const std::string big(HashedBufferedStream::CHUNK_SIZE + 1000, 'z');
    {
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(true, -1);
        journal.AddCommand(Command::Single::SET, "a", {Value(1)});
        journal.AddCommand(Command::Single::SET, "big", {Value(big)});
        journal.AddCommand(Command::Single::SET, "tail", {Value(std::string(HashedBufferedStream::CHUNK_SIZE - 500, 'y'))});
        journal.AddCommand(Command::Single::SET, "b", {Value(2)});
    }
    const auto records = ReadRecords(FilePath());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].m_command.Argument(0).ToText(), big);
    EXPECT_EQ(Read(FilePath()).m_state, JournalReadEndState::Success);
}

TEST_F(JournalTest, AppendingToAMissingFileStartsItWithTheHeader)
{
    int next = 0;
    {
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(false, -1);
        ASSERT_TRUE(writer);
        EXPECT_FALSE(journal.OpenWrite(false, -1));  // one accessor at a time
        EXPECT_FALSE(journal.OpenRead());
        journal.AddCommand(Command::Single::SET, "a", {Value(1)});
        // The accessor must be closed before the number is taken, because closing writes a mark
        // that uses up a number. A number read earlier would make the second session's records
        // fail their hashes.
        writer.reset();
        next = journal.CommandNumber();
    }
    {
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(false, next);  // continue the numbering
        journal.AddCommand(Command::Single::SET, "b", {Value(2)});
    }
    const auto bytes = Bytes(FilePath());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{'K', 'V', 1, 0}));
    EXPECT_EQ(Read(FilePath()).m_keys, (std::vector<std::string>{"a", "b"}));
}

TEST_F(JournalTest, WritingWithoutAnAccessorFails)
{
    Journal journal(FilePath(), Key());
    EXPECT_THROW(journal.AddCommand(Command::Single::SET, "a", {Value(1)}), JournalWriteError);
    // Neither constructing a journal nor a refused write creates the file.
    EXPECT_FALSE(engine::io::Exists(FilePath()));
    // A reading accessor drops what the replay's handlers write back.
    WriteSets(FilePath(), {});
    const std::size_t size = Bytes(FilePath()).size();
    auto reader = journal.OpenRead();
    journal.AddCommand(Command::Single::SET, "a", {Value(1)});
    EXPECT_EQ(Bytes(FilePath()).size(), size);
}

TEST_F(JournalTest, ATypedItemTooShortForItsKindEndsTheReplay)
{
    WriteSets(FilePath(), {{"a", 1}, {"b", 2}});
    const auto records = ReadRecords(FilePath());
    auto bytes = Bytes(FilePath());
    // In the second record, the int item's length 5 becomes 2: too short for an Int32.
    const std::size_t lengthAt = records[1].m_begin + 2 + 6 + 3 + 1;
    ASSERT_EQ(bytes[lengthAt], 0x05);
    bytes[lengthAt] = 0x02;
    WriteBytes(FilePath(), bytes);
    Journal journal(FilePath(), Key());
    journal.SetReportsDiagnostics(false);
    journal.CommandHandlers().clear();
    journal.OpenRead()->ExecuteCommands();
    // Unknown rather than FailedInvalidHash: the item is decoded before the record's hash is
    // compared, so the decoding error ends the replay first and is kept in LastReadError.
    EXPECT_EQ(journal.LastReadEndState(), JournalReadEndState::Unknown);
    ASSERT_TRUE(journal.LastReadError().has_value());
    EXPECT_TRUE(journal.LastReadWasDamaged());
    // The opening mark, a and its mark were counted; the record that failed was not.
    EXPECT_EQ(journal.CommandNumber(), 3);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "too short for its kind"));
}

TEST_F(JournalTest, ValidateHashesComparesOverTheFirstLength)
{
    const std::uint8_t a[] = {1, 2, 3};
    const std::uint8_t b[] = {1, 2, 3, 4};
    const std::uint8_t c[] = {1, 2, 4};
    EXPECT_TRUE(Journal::ValidateHashes(a, b));
    // The order of arguments matters: a first hash longer than the second never matches, while
    // extra bytes at the end of the second are ignored.
    EXPECT_FALSE(Journal::ValidateHashes(b, a));
    EXPECT_FALSE(Journal::ValidateHashes(a, c));
}

// A "SSET" record of a 32-bit value as builds before commit marks wrote them, at its running number.
std::vector<std::uint8_t> OldSetRecord(std::span<const std::uint8_t> key, const std::string& entry, std::int32_t value,
                                       std::int32_t number)
{
    // The 3 counts the items that follow: name, key and one value. Lengths are written as a single
    // byte, which equals the varint form only up to 127, so entry names here must stay short.
    std::vector<std::uint8_t> record = {'&', 3, '$', 4, 'S', 'S', 'E', 'T', '$', static_cast<std::uint8_t>(entry.size())};
    record.insert(record.end(), entry.begin(), entry.end());
    // The item length of 5 covers the byte after it and the four value bytes, which are appended
    // lowest first.
    record.insert(record.end(), {'%', 5, 9});
    for (int shift = 0; shift < 32; shift += 8)
        record.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    record.push_back('@');
    record.insert(record.end(), 8, 0x5A);
    engine::crypto::HmacSha1Stream hmac(key);
    // The hash covers everything from '&' through the eight filler bytes, then the number. '#' has
    // to be appended after this point, or it would be hashed as well and the record rejected.
    hmac.Update(record);
    std::uint8_t numberBytes[4];
    std::memcpy(numberBytes, &number, sizeof numberBytes);
    // The number goes into the hash but not into the record; a reader has to supply it from its
    // own count.
    hmac.Update(numberBytes);
    const auto hash = hmac.Finish();
    record.push_back('#');
    record.insert(record.end(), hash.begin(), hash.end());
    record.push_back('\n');
    return record;
}

// Adds to the keys and number how many bytes of the file hold applied data, and whether the replay
// judged the file damaged rather than merely cut short.
struct Replayed
{
    std::vector<std::string> m_keys;
    int m_commandNumber = 0;
    std::uint64_t m_validLength = 0;
    bool m_damaged = false;
};

Replayed ReplayKeys(const std::filesystem::path& path)
{
    Journal journal(path, KVS::Settings().m_journalKey);
    journal.SetReportsDiagnostics(false);
    Replayed replayed;
    journal.CommandHandlers().clear();
    journal.CommandHandlers()[std::string(Command::Single::SET)] = [&replayed](const Command& c) { replayed.m_keys.push_back(c.Key()); };
    auto reader = journal.OpenRead();
    reader->ExecuteCommands();
    replayed.m_commandNumber = journal.CommandNumber();
    replayed.m_validLength = journal.ValidLength();
    replayed.m_damaged = journal.LastReadWasDamaged();
    return replayed;
}

// A file of a build before commit marks: each record applies on its own, a cut last record is a
// torn tail as it always was, and records appended to it by this build apply a batch at a time.
TEST_F(JournalTest, AFileWithoutCommitMarksReadsRecordByRecordAndTakesBatchesAfterIt)
{
    const std::vector<std::uint8_t> key = Key();
    std::vector<std::uint8_t> old = {'K', 'V', 1, 0};
    std::vector<std::uint64_t> ends;
    for (int i = 0; i < 3; ++i) {
        const auto record = OldSetRecord(key, "o" + std::to_string(i), i, i);
        old.insert(old.end(), record.begin(), record.end());
        // Each record is 50 bytes long, so with the four header bytes the ends are 54, 104 and
        // 154.
        ends.push_back(old.size());
    }
    const std::vector<std::string> oldKeys = {"o0", "o1", "o2"};
    WriteBytes(FilePath(), old);
    Replayed whole = ReplayKeys(FilePath());
    EXPECT_EQ(whole.m_keys, oldKeys);
    EXPECT_EQ(whole.m_commandNumber, 3);
    // Cuts run from 104, exactly after the second record, to 153, one byte short of the full file.
    // Each one must keep two records and a valid length of 104.
    for (std::uint64_t cut = ends[1]; cut < ends[2]; ++cut) {
        WriteBytes(FilePath(), std::vector<std::uint8_t>(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(cut)));
        const Replayed replayed = ReplayKeys(FilePath());
        ASSERT_EQ(replayed.m_keys, (std::vector<std::string>{"o0", "o1"})) << "cut at " << cut;
        ASSERT_EQ(replayed.m_commandNumber, 2);
        ASSERT_EQ(replayed.m_validLength, ends[1]);
        ASSERT_FALSE(replayed.m_damaged) << "cut at " << cut;
    }

    WriteBytes(FilePath(), old);
    {
        Journal journal(FilePath(), key);
        // Three old records used numbers 0 to 2, so writing continues at 3. The opening mark takes
        // that number, and what follows it applies only once a closing mark is read.
        auto writer = journal.OpenWrite(false, 3);
        journal.AddCommand(Command::Single::SET, "n0", {Value(10)});
        journal.AddCommand(Command::Single::SET, "n1", {Value(11)});
        ASSERT_TRUE(journal.Flush());
    }
    const auto bytes = Bytes(FilePath());
    whole = ReplayKeys(FilePath());
    EXPECT_EQ(whole.m_keys, (std::vector<std::string>{"o0", "o1", "o2", "n0", "n1"}));
    EXPECT_EQ(whole.m_validLength, bytes.size());
    const auto records = ReadRecords(FilePath());
    ASSERT_EQ(records.back().m_command.Key(), "n1");
    // The first cut removes n1 entirely and leaves n0 complete; later cuts reach into n1 and then
    // into the closing mark. In all of them n0 must be dropped, since its batch was never closed.
    for (std::uint64_t cut = records.back().m_begin; cut < bytes.size(); ++cut) {
        WriteBytes(FilePath(), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        const Replayed replayed = ReplayKeys(FilePath());
        ASSERT_EQ(replayed.m_keys, oldKeys) << "cut at " << cut << ": n0 without n1";
        // ReadRecords omits marks, so index 3 is n0, and its start is the end of the opening mark.
        // The valid length thus includes that mark but nothing of the open batch.
        ASSERT_EQ(replayed.m_validLength, records[3].m_begin) << "the mark the writer opened with";
        ASSERT_FALSE(replayed.m_damaged) << "cut at " << cut;
    }
}

// Damage inside a batch drops the whole batch; the batches before it stay.
TEST_F(JournalTest, ABadHashInsideABatchDropsTheWholeBatch)
{
    {
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(true, -1);
        journal.AddCommand(Command::Single::SET, "a", {Value(1)});
        ASSERT_TRUE(journal.Flush());
        journal.AddCommand(Command::Single::SET, "b", {Value(2)});
        journal.AddCommand(Command::Single::SET, "c", {Value(3)});
    }
    const auto records = ReadRecords(FilePath());
    auto bytes = Bytes(FilePath());
    // The hash occupies the 20 bytes before the final line feed, so five from the end is inside
    // it. The record is complete but wrong, which counts as damage, unlike a cut.
    bytes[records[2].m_end - 5] ^= 0x01;  // inside c's hash
    WriteBytes(FilePath(), bytes);
    const Replayed replayed = ReplayKeys(FilePath());
    EXPECT_EQ(replayed.m_keys, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(replayed.m_damaged);
    // The valid part ends where b begins, just after the mark that closed a's batch, even though b
    // itself is intact.
    EXPECT_EQ(replayed.m_validLength, records[1].m_begin);
}

class JournalBatchTest : public StoreFixture {};

// One flush is one batch: the last batch cut at any byte of its last record or of its commit mark
// is a torn tail, dropped whole and without a damage warning, and the next session's writes apply.
TEST_F(JournalBatchTest, ABatchCutInItsLastRecordOrItsMarkIsDroppedWholeAndTheNextSessionWrites)
{
    KVS::SetValue("a", Value(1));
    KVS::Flush();
    KVS::SetValue("b", Value(std::string(300, 'b')));
    KVS::SetList("c", {Value(1), Value("&")});
    // The value contains the format's own marker bytes, so cuts also fall among bytes that look
    // like the start of a record or item.
    KVS::SetValue("d", Value(std::string("&$%@#\n")));
    KVS::Flush();
    KVS::Dispose();
    const auto main = Bytes(MainPath());
    const auto records = ReadRecords();
    ASSERT_EQ(records.back().m_command.Key(), "d");
    // The upper bound is included so that the uncut file runs last, as proof that the same bytes
    // do give all four keys when the closing mark is whole.
    for (std::uint64_t cut = records.back().m_begin; cut <= main.size(); ++cut) {
        ClearFolder();
        WriteBytes(MainPath(), std::vector<std::uint8_t>(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(cut)));
        // Warnings from the previous round would otherwise be mistaken for this one's.
        m_console.Clear();
        Reopen();
        if (cut == main.size()) {
            EXPECT_EQ(Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
            break;
        }
        ASSERT_EQ(Keys(), std::vector<std::string>{"a"}) << "cut at " << cut;
        ASSERT_FALSE(m_console.Contains(engine::LogSeverity::Warning, "damaged")) << "cut at " << cut;
        for (const std::string& file : Files())
            ASSERT_EQ(file.find(std::string(KVS::Damaged)), std::string::npos) << "cut at " << cut << ": " << file;
        KVS::SetValue("next", Value(2));
        KVS::Flush();
        KVS::Dispose();
        // Opening again shows that the new write was stored where a replay finds it, and that the
        // leftover bytes of the torn batch do not hide it.
        Reopen();
        ASSERT_EQ(Keys(), (std::vector<std::string>{"a", "next"})) << "cut at " << cut;
        // The store is static and would keep its state into the next round, which replaces its
        // files.
        KVS::Dispose();
    }
}

}  // namespace
}  // namespace Tarnby::Core::Storage
