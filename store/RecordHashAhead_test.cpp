/*
 * Checks record framing, the hand-out of hashes and the replay that uses them, against journals
 * written by Journal itself. The first test frames one record and its cut and altered copies, the
 * second asks for hashes in and out of order, and the third replays a journal of several chunks
 * under many kinds of damage. There the run with no helpers is the reference, and runs with
 * helpers must give an equal Outcome.
 */
#include "store/RecordHashAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "store/HashedBufferedStream.h"
#include "store/Journal.h"
#include "store/testing/StoreFixture.h"

namespace Tarnby::Core::Storage {
namespace {

using testing::JournalRecord;
using testing::StoreFixture;
using KVS = KeyValueStorage;

class RecordHashAheadTest : public StoreFixture
{
protected:
    static std::vector<std::uint8_t> Key() { return KVS::Settings().m_journalKey; }
    std::filesystem::path FilePath() const { return m_folder / "journal"; }

    // Three chunks and more: small typed records, texts of up to 12 KB, lists, dictionaries, and
    // records across each chunk boundary.
    std::vector<std::uint8_t> MakeJournal()
    {
        // The fixed seed makes the text lengths, and so the places where records cross chunks,
        // repeat from run to run of the same build.
        std::mt19937 random(11);
        std::uniform_int_distribution<int> size(0, 12'000);
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(true, -1);
        // The size is read from disk on each pass, which works because the body flushes after its
        // command. The loop ends once size + 4096 reaches three chunks + 20,000, so the file holds
        // at least three chunks and 15,904 bytes.
        for (int i = 0; engine::io::FileSize(FilePath()).value_or(0) + 4096 < 3 * HashedBufferedStream::CHUNK_SIZE + 20'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            switch (i % 5) {
            case 0: journal.AddCommand(Command::Single::SET, key, {Value(i)}); break;
            case 1: journal.AddCommand(Command::Single::SET, key, {Value(std::string(static_cast<std::size_t>(size(random)), 'a' + i % 26))}); break;
            case 2: journal.AddCommand(Command::List::BULK, key, {Value(1.5), Value("x"), Value(u'c')}); break;
            case 3: journal.AddCommand(Command::Dictionary::BULK, key, {Value("a"), Value(std::int64_t{-7}), Value("b"), Value(true)}); break;
            default: journal.AddCommand(Command::Single::SET, key, {Value(std::string(static_cast<std::size_t>(size(random)) / 4, '&'))}); break;
            }
            journal.Flush();
        }
        // Dropped before the file is read back, so the returned bytes are those of an ended write
        // session.
        writer.reset();
        return Bytes(FilePath());
    }

    // What one replay decided. The defaulted comparison covers each field, so a field added here
    // is compared without further work, provided Replay fills it.
    struct Outcome
    {
        JournalReadEndState m_state = JournalReadEndState::Unknown;
        std::vector<std::string> m_commands;
        int m_commandNumber = 0;
        std::uint64_t m_validLength = 0;
        bool m_damaged = false;
        std::string m_error;
        bool operator==(const Outcome&) const = default;
    };

    Outcome Replay(const std::vector<std::uint8_t>& bytes, int helpers)
    {
        // Overwrites the file MakeJournal wrote, as both use FilePath; a caller that needs the
        // original bytes or record list must read them before the first Replay.
        WriteBytes(FilePath(), bytes);
        Journal journal(FilePath(), Key());
        journal.SetReportsDiagnostics(false);
        journal.SetHashAhead(helpers, 0);
        Outcome outcome;
        auto record = [&outcome](Command& command) {
            std::string text = command.Name() + " " + command.Key();
            // The type code goes in beside the text, so that a number 5 and a text "5" do not
            // compare as equal.
            for (const Value& value : command.Arguments())
                text += " " + std::to_string(static_cast<int>(value.GetTypeCode())) + ":" + value.ToText();
            outcome.m_commands.push_back(std::move(text));
        };
        // Only the recorder is left to receive commands, registered for the three names that
        // MakeJournal writes.
        journal.CommandHandlers().clear();
        for (std::string_view name : {Command::Single::SET, Command::List::BULK, Command::Dictionary::BULK})
            journal.CommandHandlers()[std::string(name)] = record;
        journal.OpenRead()->ExecuteCommands();
        outcome.m_state = journal.LastReadEndState();
        outcome.m_commandNumber = journal.CommandNumber();
        outcome.m_validLength = journal.ValidLength();
        outcome.m_damaged = journal.LastReadWasDamaged();
        outcome.m_error = journal.LastReadError() ? journal.LastReadError()->m_message : "";
        return outcome;
    }
};

TEST_F(RecordHashAheadTest, FramesExactlyOneWholeWellFormedRecord)
{
    {
        // The inner scope destroys the writer and the journal before the file is read.
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(true, -1);
        journal.AddCommand(Command::List::BULK, "key", {Value(5), Value("text")});
    }
    const std::vector<std::uint8_t> file = Bytes(FilePath());
    const auto framed = ReadRecords(FilePath()).at(0);
    const std::vector<std::uint8_t> record(file.begin() + static_cast<std::ptrdiff_t>(framed.m_begin),
                                           file.begin() + static_cast<std::ptrdiff_t>(framed.m_end));
    std::size_t hashedEnd = 0;
    ASSERT_EQ(RecordHashAhead::FrameRecord(record, 0, hashedEnd), record.size());
    // The 22 bytes after the hashed part are the hash marker (1), the hash (20) and the line feed
    // (1).
    EXPECT_EQ(hashedEnd, record.size() - 22);

    // Each shorter prefix, the empty one included, must be refused, since a record running past
    // the chunk's end may not be framed.
    for (std::size_t cut = 0; cut < record.size(); ++cut)
        EXPECT_EQ(RecordHashAhead::FrameRecord(std::span(record).first(cut), 0, hashedEnd), 0u) << cut;
    // The record marker, an item marker and the three trailer markers.
    for (std::size_t at : {std::size_t{0}, std::size_t{2}, record.size() - 31, record.size() - 22, record.size() - 1}) {
        // Offset 2 is the first item marker, after the record marker and a one-byte count. The at
        // marker lies 31 bytes before the end: itself, 8 random bytes and the 22 bytes from the
        // hash marker on.
        std::vector<std::uint8_t> broken = record;
        broken[at] ^= 0x10;
        EXPECT_EQ(RecordHashAhead::FrameRecord(broken, 0, hashedEnd), 0u) << at;
    }
}

TEST_F(RecordHashAheadTest, HashesOnlyWhatWasFramedUnderItsNumber)
{
    {
        Journal journal(FilePath(), Key());
        auto writer = journal.OpenWrite(true, -1);
        journal.AddCommand(Command::Single::SET, "a", {Value(1)});
        journal.AddCommand(Command::Single::SET, "b", {Value(2)});
    }
    const std::vector<std::uint8_t> file = Bytes(FilePath());
    // The writer's opening commit mark is record 0, "a" record 1.
    const std::size_t secondEnd = ReadRecords(FilePath()).at(0).m_end;
    std::size_t firstHashed = 0;
    // The first record starts at byte 4 of the file, so its length added to 4 gives the start of
    // the second.
    const std::size_t second = 4 + RecordHashAhead::FrameRecord(file, 4, firstHashed);
    std::size_t secondHashed = 0;
    // Shows that ReadRecords leaves out the opening mark: its entry 0 ends where the file's second
    // record does.
    ASSERT_EQ(second + RecordHashAhead::FrameRecord(file, second, secondHashed), secondEnd);
    // Without helpers Take computes the hash itself; with two, either side may have done it. The
    // answers must be the same.
    for (int helpers : {0, 2}) {
        RecordHashAhead ahead(Key(), helpers);
        const std::shared_ptr<std::uint8_t[]> owner = std::make_shared_for_overwrite<std::uint8_t[]>(file.size());
        // The array starts uninitialised and is filled before Start, because helpers may read it
        // from then on.
        std::copy(file.begin(), file.end(), owner.get());
        ahead.Start(owner, std::span<const std::uint8_t>(owner.get(), file.size()), 4, 0, 0);
        EXPECT_FALSE(ahead.Take(4, firstHashed, 1));  // under another running number
        // The refused request above used up nothing; this one skips the first record, whose start
        // is lower, and matches the second.
        const auto hash = ahead.Take(second, secondHashed, 1);
        ASSERT_TRUE(hash);
        // The stored hash fills the 20 bytes before the line feed, so it begins 21 bytes before
        // the record's end.
        EXPECT_TRUE(std::equal(hash->begin(), hash->end(), file.begin() + static_cast<std::ptrdiff_t>(secondEnd) - 21));
        EXPECT_FALSE(ahead.Take(4, firstHashed, 0));  // asked after a later one
        // Framing now begins at the second record, numbered 1 as before; chunkStart 0 makes chunk
        // and file offsets the same.
        ahead.Start(owner, std::span<const std::uint8_t>(owner.get(), file.size()), second, 0, 1);
        EXPECT_FALSE(ahead.Take(4, firstHashed, 0));  // the first chunk's work is over
        EXPECT_TRUE(ahead.Take(second, secondHashed, 1));
    }
}

// The helpers change how fast the replay is, never what it decides: every damage gives the same
// end state, records, numbering, valid length and error with and without them.
TEST_F(RecordHashAheadTest, EveryDamageReplaysAsWithoutHelpers)
{
    const std::vector<std::uint8_t> file = MakeJournal();
    const auto records = ReadRecords(FilePath());
    // Guards the sample itself: with fewer records or chunks the damage below would miss the cases
    // it is meant to hit.
    ASSERT_GT(records.size(), 100u);
    ASSERT_GT(file.size(), 3 * HashedBufferedStream::CHUNK_SIZE);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> variants = {{"intact", file}};
    std::vector<std::size_t> offsets;
    // Steps of a sixteenth of the file give 16 or 17 offsets spread over its whole length.
    for (std::size_t at = 4; at < file.size(); at += file.size() / 16)
        offsets.push_back(at);
    for (std::size_t chunk = 1; chunk * HashedBufferedStream::CHUNK_SIZE < file.size(); ++chunk)
        for (std::size_t near = chunk * HashedBufferedStream::CHUNK_SIZE - 2; near <= chunk * HashedBufferedStream::CHUNK_SIZE + 2; ++near)
            offsets.push_back(near);
    // An early record, the middle one and the last, each damaged at the bytes where framing and
    // hash checking take their decisions.
    for (std::size_t r : {std::size_t{3}, records.size() / 2, records.size() - 1}) {
        offsets.push_back(records[r].m_begin);          // the record marker
        offsets.push_back(records[r].m_begin + 1);      // its item count
        offsets.push_back(records[r].m_end - 31);       // the at marker
        offsets.push_back(records[r].m_end - 10);       // the stored hash
        offsets.push_back(records[r].m_end - 1);        // the line feed
    }
    for (std::size_t at : offsets) {
        std::vector<std::uint8_t> flipped = file;
        // Each offset gives two variants: one with a single bit changed and the length kept, and
        // one that ends just before that byte.
        flipped[at] ^= 0x10;
        variants.emplace_back("bit flipped at " + std::to_string(at), std::move(flipped));
        variants.emplace_back("cut at " + std::to_string(at), std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at)));
    }
    const JournalRecord& middle = records[records.size() / 2];
    const JournalRecord& next = records[records.size() / 2 + 1];
    auto at = [&file](std::uint64_t offset) { return file.begin() + static_cast<std::ptrdiff_t>(offset); };
    {
        std::vector<std::uint8_t> stray(file.begin(), at(middle.m_end));
        // The records after the insertion keep their bytes and numbers but lie three bytes further
        // on.
        stray.insert(stray.end(), {'x', '&', 'y'});
        stray.insert(stray.end(), at(middle.m_end), file.end());
        variants.emplace_back("stray bytes", std::move(stray));
    }
    {
        // Both records stay intact and only trade places. The hash covers the running number, so
        // each is now checked under the other's number and fails, as the last expectation below
        // demands.
        std::vector<std::uint8_t> exchanged(file.begin(), at(middle.m_begin));
        exchanged.insert(exchanged.end(), at(next.m_begin), at(next.m_end));
        exchanged.insert(exchanged.end(), at(middle.m_begin), at(middle.m_end));
        exchanged.insert(exchanged.end(), at(next.m_end), file.end());
        variants.emplace_back("records exchanged", std::move(exchanged));
    }
    {
        // The record after the gap was hashed under a number one higher than the replay has
        // reached there.
        std::vector<std::uint8_t> removed(file.begin(), at(middle.m_begin));
        removed.insert(removed.end(), at(middle.m_end), file.end());
        variants.emplace_back("record removed", std::move(removed));
    }

    for (const auto& [name, bytes] : variants) {
        const Outcome alone = Replay(bytes, 0);
        EXPECT_EQ(Replay(bytes, 2), alone) << name;
        if (name == "intact") {
            EXPECT_EQ(alone.m_state, JournalReadEndState::Success);
            // One logged command for each listed record; the opening mark is in neither count.
            EXPECT_EQ(alone.m_commands.size(), records.size());
            EXPECT_EQ(Replay(bytes, 3), alone);
        }
        if (name == "records exchanged") {
            EXPECT_EQ(alone.m_state, JournalReadEndState::FailedInvalidHash);
        }
    }
}

}  // namespace
}  // namespace Tarnby::Core::Storage
