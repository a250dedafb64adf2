#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/io/Files.h"
#include "store/DebugJournal.h"
#include "store/JournalTypes.h"
#include "store/Value.h"

namespace Tarnby::Core::Storage {

class HashedBufferedStream;

/// The key-value store's append-only command file. Every change is one record: the command name,
/// the entry key and the values, 8 random bytes and an HMAC-SHA1 over the record and its running
/// number, so a record verifies only at its own place in its own file under the same key.
///
/// The records written between two flushes form a batch, closed by a commit mark (a "CMIT"
/// record); the replay applies a batch only once it has read its mark, so a save made of several
/// records is on disk whole or not at all. A writer starts with a mark, and records before a
/// file's first mark (files written before marks existed) are each a batch of their own.
class Journal
{
public:
    static constexpr std::int16_t Version = 1;
    /// The log category "Journal", made once per process.
    static int JournalCategory();

    /// A handler may take the command's values.
    using CommandHandler = std::function<void(Command&)>;

    /// The open accessor: a Reader drops the commands that replay handlers write back; a Writer
    /// appends them. Destroying an accessor closes the journal.
    class IAccessor
    {
    public:
        virtual ~IAccessor() = default;
        virtual void AddCommand(std::string_view command, std::string_view key, std::span<const Value> values) = 0;
    };

    class Reader final : public IAccessor
    {
    public:
        explicit Reader(Journal& journal) : m_journal(journal) {}
        ~Reader() override;
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        void ExecuteCommands() { m_journal.ExecuteCommands(); }
        void AddCommand(std::string_view, std::string_view, std::span<const Value>) override {}

    private:
        Journal& m_journal;
    };

    class Writer final : public IAccessor
    {
    public:
        explicit Writer(Journal& journal) : m_journal(journal) {}
        ~Writer() override;
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        void AddCommand(std::string_view command, std::string_view key, std::span<const Value> values) override;

    private:
        Journal& m_journal;
    };

    /// Builds the buffers, the HMAC and the handler map; opens nothing. The key is never logged.
    Journal(std::filesystem::path filePath, std::span<const std::uint8_t> key);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    /// Nothing when an accessor is already open. The accessor must not outlive the journal.
    std::unique_ptr<Reader> OpenRead();
    /// `create` starts the file anew with the header and running number 0; otherwise records are
    /// appended, a missing or empty file getting the header first. A `commandNumber` other than -1
    /// then sets CommandNumber. Nothing when an accessor is open; a JournalWriteError when the
    /// file cannot be opened.
    std::unique_ptr<Writer> OpenWrite(bool create, int commandNumber);

    /// Writes one record through the open accessor; a JournalWriteError with none open, or when
    /// the file refuses the bytes (then nothing of the record is kept).
    void AddCommand(std::string_view command, std::string_view key, std::span<const Value> values);
    void AddCommand(std::string_view command, std::string_view key, std::initializer_list<Value> values)
    {
        AddCommand(command, key, std::span<const Value>(values.begin(), values.size()));
    }

    /// Closes the open batch with a commit mark and hands buffered records to the OS (they then
    /// survive the process). False on an I/O error.
    bool Flush();
    /// Commits, syncs to the disk, closes. False when some record did not reach the file.
    bool Close();

    /// The replay: each valid record's command goes to its handler. Errors end it and are logged.
    void ExecuteCommands();
    /// Reads the file's committed commands in order; `onCommand` may throw to end the reading. A
    /// batch without its mark at the end of the file is dropped as a torn tail.
    void ReadCommands(const std::function<void(Command&)>& onCommand);
    /// Every valid record as it was written, commit marks included, each as soon as it verifies;
    /// ValidLength() is then that record's end. For tools that look at the file's layout.
    void ReadEveryRecord(const std::function<void(Command&)>& onRecord);
    /// Hands the end state and the replay statistics to the diagnostics.
    void FinishedReadingCommands();

    static bool ValidateHashes(std::span<const std::uint8_t> hash, std::span<const std::uint8_t> otherHash);

    const std::filesystem::path& FilePath() const { return m_filePath; }
    int CommandNumber() const { return m_commandNumber; }
    std::map<std::string, CommandHandler, std::less<>>& CommandHandlers() { return m_commandHandlers; }
    JournalReadEndState LastReadEndState() const { return m_lastReadEndState; }
    const std::optional<DebugJournal::Error>& LastReadError() const { return m_debugEx; }
    int DebugCommandCount() const { return m_debugCommandCount; }
    int DebugHandled() const { return m_debugHandled; }
    int DebugNoHandler() const { return m_debugNoHandler; }
    const std::string& DebugLastReadKey() const { return m_debugLastReadKey; }

    /// Where the last committed batch of the last replay ended, and the file's length then.
    std::uint64_t ValidLength() const { return m_validLength; }
    std::uint64_t ReadFileLength() const { return m_readFileLength; }
    /// Whether the last replay stopped at damage rather than at the end of the file or a cut-off
    /// last record: a wrong header, a broken trailer, a wrong hash, an undecodable record or a
    /// handler's error.
    bool LastReadWasDamaged() const { return m_lastReadDamaged; }
    /// Whether replays update the process-wide diagnostics (the store's main file does).
    void SetReportsDiagnostics(bool reports) { m_reportsDiagnostics = reports; }
    /// A replay of a file of at least `fromFileLength` bytes has up to `helpers` threads hash its
    /// records ahead of it; the outcome is the same either way. By default a few helpers, from one
    /// chunk on.
    void SetHashAhead(int helpers, std::uint64_t fromFileLength)
    {
        m_hashAheadHelpers = helpers;
        m_hashAheadFrom = fromFileLength;
    }

private:
    friend class Reader;
    friend class Writer;

    void WriteRecord(std::string_view command, std::string_view key, std::span<const Value> values);
    void WriteCommitMark();
    void Read(const std::function<void(Command&)>& onCommand, bool batches);
    void CloseAccessor();
    void NoteReadPositions(const HashedBufferedStream& stream);
    /// Whether `tail` is one record cut short by the end of the file (its layout holds up to the
    /// last byte), with no whole record after its start.
    static bool IsCutRecord(std::span<const std::uint8_t> tail);
    bool EndsInCutRecord() const;

    std::filesystem::path m_filePath;
    std::vector<std::uint8_t> m_key;
    engine::crypto::HmacSha1Stream m_hmac;  // the writer's; every record starts it clean
    int m_commandNumber = 0;
    int m_uncommitted = 0;  // records written since the last commit mark
    std::vector<std::uint8_t> m_buffer;
    // Each record's random bytes come from a batch drawn at once: a draw costs far more than
    // its few bytes.
    std::array<std::uint8_t, 256> m_randomPool{};
    std::size_t m_randomPoolUsed = 256;
    std::unique_ptr<engine::io::FileAppender> m_file;
    IAccessor* m_mode = nullptr;
    bool m_writing = false;
    std::map<std::string, CommandHandler, std::less<>> m_commandHandlers;

    JournalReadEndState m_lastReadEndState = JournalReadEndState::Unknown;
    std::optional<DebugJournal::Error> m_debugEx;
    bool m_stoppedInRecord = false;  // at a record's bytes, after the header
    bool m_lastReadDamaged = false;
    int m_debugCommandCount = 0;
    int m_debugHandled = 0;
    int m_debugNoHandler = 0;
    std::string m_debugLastReadKey;
    std::uint64_t m_validLength = 0;
    std::uint64_t m_recordEnd = 0;  // the last valid record's end, committed or not
    std::uint64_t m_readFileLength = 0;
    bool m_reportsDiagnostics = true;
    int m_hashAheadHelpers;
    std::uint64_t m_hashAheadFrom;
};

}  // namespace Tarnby::Core::Storage
