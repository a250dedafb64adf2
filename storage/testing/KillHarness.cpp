/*
 * Checks whether an operation on the journaled store is all or nothing when its process dies.
 * KillOperation runs it in forked children that end at a chosen write or a random moment, replays
 * the journal after each one, and cuts the file back so that the next child starts from the same
 * bytes. A first child that runs to its end supplies the number of writes and the state after; the
 * others are sorted into before, after or mixed. ScopedTempStore and BindSaveTree prepare the
 * store for this.
 */
#include "storage/testing/KillHarness.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string_view>
#include <utility>

#include "engine/io/Files.h"
#include "store/Journal.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"

namespace storage::testing {
namespace {

using Tarnby::Core::Storage::Command;
using Tarnby::Core::Storage::Journal;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::KeyValueStorageSettings;
using Tarnby::Core::Storage::Value;
namespace io = engine::io;

// The separator follows each value, so the lists "a", "b" and "ab" give different texts.
std::string Joined(const std::vector<Value>& values)
{
    std::string text;
    for (const Value& value : values)
        text += value.ToText() + "\x1F";
    return text;
}

// What a child does at each journal write.
enum class AtWrite
{
    Count,  // count them, run to the end and report the count
    Stop,   // stop dead before the n-th
    Slow,   // sleep, so that a kill from outside lands somewhere inside the operation
};

// Runs the operation in a child; returns false when the child did not end as asked.
bool RunChild(const std::function<void()>& operation, AtWrite mode, int stopAt, std::uint32_t killAfterMicros, int* writes)
{
    // Taken before the fork and compared in the hook, so that writes to other files are not
    // counted.
    const std::filesystem::path journal = KeyValueStorage::Instance().JournalPath();
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    // The child works on a copy of this process's memory: what the operation changes there dies
    // with it, and only its file writes can be seen here.
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::close(fds[0]);
        int count = 0;
        io::SetFaultHook([&](io::FaultPoint point, const std::filesystem::path& path) {
            if (point != io::FaultPoint::Write || path != journal)
                return false;
            ++count;
            // _exit runs no destructors or exit handlers, so nothing is tidied up or flushed on
            // the way out. With stopAt 3, two writes have been made and the third has not.
            if (mode == AtWrite::Stop && count == stopAt)
                ::_exit(0);
            if (mode == AtWrite::Slow)
                ::usleep(2000);
            return false;
        });
        // An exception must not leave this block, or the child would go on running the caller's
        // code as a second copy of the test.
        try {
            operation();
        } catch (...) {
            ::_exit(3);
        }
        // So few bytes fit in the pipe's buffer, so the child can finish although the parent reads
        // only after waiting for it.
        if (::write(fds[1], &count, sizeof count) != sizeof count)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    // The child may already have ended by then. It has not been waited for yet, so its pid is
    // still its own and the signal does no harm.
    if (mode == AtWrite::Slow) {
        ::usleep(killAfterMicros);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    int count = -1;
    // The parent has closed its own write end, so a child that died without reporting gives an end
    // of file here, not an endless wait.
    const bool reported = ::read(fds[0], &count, sizeof count) == sizeof count;
    ::close(fds[0]);
    if (writes && reported)
        *writes = count;
    // Death by signal is expected only in Slow mode; a slow child that finished before the kill is
    // judged by its exit code below.
    if (WIFSIGNALED(status))
        return mode == AtWrite::Slow;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && (mode != AtWrite::Count || reported);
}

// Lists keys of content that other lacks or holds differently, then, with a minus, keys only other
// has. For a=1 b=2 against a=1 b=3 c=4 it gives " b -c".
std::string Differences(const StoreContent& content, const StoreContent& other)
{
    std::string keys;
    for (const auto& [key, text] : content) {
        const auto found = other.find(key);
        if (found == other.end() || found->second != text)
            keys += " " + key;
    }
    for (const auto& [key, text] : other)
        if (!content.contains(key))
            keys += " -" + key;
    return keys;
}

}  // namespace

// Replays the journal into one text per key, meant for comparing states, not for reading values.
// Commands that set a whole value replace the text; others are appended to it by name and
// arguments, and skipped when the key is absent. If reading throws, what was replayed up to then
// is returned.
StoreContent CommittedContent(const std::filesystem::path& path)
{
    StoreContent content;
    Journal journal(path, KeyValueStorage::Settings().m_journalKey);
    journal.SetReportsDiagnostics(false);
    try {
        journal.ReadCommands([&content](Command& command) {
            const std::string& name = command.Name();
            if (name == Command::Single::SET)
                content[command.Key()] = command.Arguments().empty() ? std::string() : command.Arguments()[0].ToText();
            else if (name == Command::Generic::REMOVE)
                content.erase(command.Key());
            else if (name == Command::Generic::CLEAR)
                content.clear();
            else if (name == Command::List::BULK || name == Command::Dictionary::BULK)
                content[command.Key()] = Joined(command.Arguments());
            else if (content.contains(command.Key()))
                content[command.Key()] += name + "(" + Joined(command.Arguments()) + ")";
        });
    } catch (const std::exception&) {
    }
    return content;
}

ScopedTempStore::ScopedTempStore()
{
    m_syncWas = io::SetSyncEnabled(false);
    KeyValueStorage::Dispose();
    KeyValueStorageSettings settings = KeyValueStorage::Settings();
    settings.m_folder = m_folder.Path();
    KeyValueStorage::SetSettings(settings);
}

ScopedTempStore::~ScopedTempStore()
{
    // Members are destroyed after this body, so the store is disposed while m_folder still exists.
    // The folder setting is then emptied, not put back to an earlier value.
    KeyValueStorage::Dispose();
    KeyValueStorageSettings settings = KeyValueStorage::Settings();
    settings.m_folder.clear();
    KeyValueStorage::SetSettings(settings);
    io::SetSyncEnabled(m_syncWas);
}

std::filesystem::path ScopedTempStore::JournalPath() const { return m_folder / std::string(KeyValueStorage::FILE_NAME); }

void BindSaveTree(SaveManager& saves, std::vector<NamedSaveRecord> bindings)
{
    // Each record's present text is stored first, so that the load below reads the records' own
    // state back.
    for (const NamedSaveRecord& binding : bindings)
        KeyValueStorage::SetValue(binding.key, Value(binding.recordToSave->Save()));
    saves.ObjectsToSave = std::move(bindings);
    saves.LoadDataTree();
    saves.SaveDataTree();
}

KillOutcome KillOperation(const std::function<void()>& operation, int randomKills, std::uint32_t seed,
                          const std::function<std::string(const StoreContent&)>& decided)
{
    KillOutcome outcome;
    // Comes before the length and the state are taken, so that pending changes belong to the
    // starting point and not to the operation.
    KeyValueStorage::Flush();
    const std::filesystem::path journal = KeyValueStorage::Instance().JournalPath();
    const std::uint64_t length = std::filesystem::file_size(journal);
    const StoreContent before = CommittedContent(journal);
    auto cutBack = [&] {
        // In place: this process's writer appends to the same file.
        io::Truncate(journal, length);
    };

    if (!RunChild(operation, AtWrite::Count, 0, 0, &outcome.m_writes)) {
        outcome.m_mixed.push_back("the operation did not run to its end in a child");
        cutBack();
        return outcome;
    }
    // Must be read before the cut, which removes the finished child's commands.
    const StoreContent after = CommittedContent(journal);
    cutBack();
    // Keys added, altered or removed since before: from a=1 b=2 to a=1 c=3 it gives b and c.
    auto changed = [&before](const StoreContent& content) {
        std::set<std::string, std::less<>> keys;
        for (const auto& [key, text] : content)
            if (!before.contains(key) || before.at(key) != text)
                keys.insert(key);
        for (const auto& [key, text] : before)
            if (!content.contains(key))
                keys.insert(key);
        return keys;
    };
    const auto changedKeys = changed(after);
    outcome.m_changedKeys.assign(changedKeys.begin(), changedKeys.end());
    // Values the operation makes afresh in each run (a transaction id, a time, a drawn card) differ
    // between children: the state after is every key the operation changes changed, and no other.
    auto isAfter = [&](const StoreContent& content) { return changed(content) == changedKeys; };
    const std::string decidedBefore = decided ? decided(before) : std::string();
    const std::string decidedAfter = decided ? decided(after) : std::string();
    auto classify = [&](const std::string& what) {
        const StoreContent content = CommittedContent(journal);
        cutBack();
        const std::string reading = decided ? decided(content) : std::string();
        // With decided, a state that reads as before counts as before even if other keys differ.
        // To count as after, both the set of changed keys and the reading must match; without
        // decided both readings are empty and the keys alone settle it.
        if (content == before || (decided && reading == decidedBefore))
            ++outcome.m_before;
        else if (isAfter(content) && reading == decidedAfter)
            ++outcome.m_after;
        else
            outcome.m_mixed.push_back(what + ": differs from before in" + Differences(content, before) +
                                      "; from after in" + Differences(content, after) +
                                      (decided ? "; decided " + reading : std::string()));
    };
    // For three writes the children leave zero, one and two of them done; all three done is the
    // state already taken as after.
    for (int write = 1; write <= outcome.m_writes; ++write) {
        if (!RunChild(operation, AtWrite::Stop, write, 0, nullptr))
            outcome.m_mixed.push_back("the child stopped at write " + std::to_string(write) + " ended otherwise");
        classify("stopped before write " + std::to_string(write));
    }
    std::mt19937 random(seed);
    // Each write sleeps 2000 us in the child, so four writes give a range of 0 to 13000 us, which
    // reaches past the 8000 us of sleeping. The seed fixes the delays, not the point the child has
    // reached.
    const int span = 2000 * (outcome.m_writes + 1) + 3000;
    for (int kill = 0; kill < randomKills; ++kill) {
        const auto micros = static_cast<std::uint32_t>(std::uniform_int_distribution<int>(0, span)(random));
        RunChild(operation, AtWrite::Slow, 0, micros, nullptr);
        classify("killed after " + std::to_string(micros) + " us");
    }
    return outcome;
}

std::vector<std::uint8_t> FlushedJournal()
{
    KeyValueStorage::Flush();
    return io::ReadAllBytes(KeyValueStorage::Instance().JournalPath()).value_or(std::vector<std::uint8_t>());
}

// A key that is absent reads as "-", which tells it from an empty text: keys a and b with only a=5
// stored give "a=5" and "b=-" on two lines. The pattern is compiled once and applied to the whole
// reading, key names included.
std::function<std::string(const StoreContent&)> ReadRecords(std::vector<std::string> keys, const std::string& afresh)
{
    std::optional<std::regex> pattern;
    if (!afresh.empty())
        pattern.emplace(afresh);
    return [keys = std::move(keys), pattern = std::move(pattern)](const StoreContent& content) {
        std::string reading;
        for (const std::string& key : keys) {
            const auto found = content.find(key);
            reading += key + "=" + (found != content.end() ? found->second : std::string("-")) + "\n";
        }
        return pattern ? std::regex_replace(reading, *pattern, "<afresh>") : reading;
    };
}

}  // namespace storage::testing
