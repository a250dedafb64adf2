/*
 * Keeps the game's key-value data in memory and in a journal file of change records, through one
 * shared store that Instance() builds on first use. Building settles the path, restores a missing
 * file, replays the records, and falls back to the "previous" copy when the main file is damaged
 * or unfinished. Compact then writes the whole state to a backup file and swaps it in, at start-up
 * and at each pause of the application. Setters write to the journal before they change the
 * collection. The damage flags, record numbers and file lengths gathered while loading steer how
 * the files are moved or cut afterwards.
 */
#include "store/KeyValueStorage.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <source_location>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "core/logging/Log.h"
#include "core/util/Exceptions.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/io/Files.h"
#include "store/DebugJournal.h"

#ifndef DWK_JOURNAL_KEY
// Every build that must read existing save files has to keep these bytes.
#define DWK_JOURNAL_KEY 0x4B, 0x56, 0x2D, 0x6A, 0x72, 0x6E, 0x6C, 0x2D, 0x76, 0x31, 0x21
#endif

namespace Tarnby::Core::Storage {
namespace io = engine::io;
namespace {

std::shared_ptr<KeyValueStorage> s_instance;

// Built on first use, so settings can be given before the store exists.
KeyValueStorageSettings& SettingsStore()
{
    static KeyValueStorageSettings s_settings;
    return s_settings;
}

std::shared_ptr<IStorageFolderProbe>& Probe()
{
    static std::shared_ptr<IStorageFolderProbe> s_probe;
    return s_probe;
}

std::filesystem::path PersistentDataFolder()
{
    // An empty folder setting selects the engine's own data path.
    const std::filesystem::path& folder = SettingsStore().m_folder;
    return folder.empty() ? engine::App::PersistentDataPath() : folder;
}

void LogJournalWarning(const std::string& text)
{
    Log::Warning(Journal::JournalCategory(), text);
}

void LogJournalError(const std::string& text)
{
    Log::Error(Journal::JournalCategory(), text);
}

// How much of the player's data a replayed collection holds: entries first, then values.
std::pair<int, int> Weight(const KeyValueStorageCollection& collection)
{
    int values = 0;
    for (const auto& [key, entry] : collection) {
        if (auto list = std::dynamic_pointer_cast<ListValue>(entry))
            values += list->Count();
        else if (auto dictionary = std::dynamic_pointer_cast<DictionaryValue>(entry))
            values += dictionary->Count();
        else
            ++values;
    }
    // Pairs compare by their first number, then by the second: {3, 3} outweighs {2, 500}, and {3,
    // 12} outweighs {3, 10}. A compaction marker counts here as an entry with one value.
    return {collection.Count(), values};
}

// Entries of the player's data, the compaction marker aside.
int DataEntries(const KeyValueStorageCollection& collection)
{
    return collection.Count() - (collection.ContainsKey(KeyValueStorage::JournalFinishedCompaction) ? 1 : 0);
}

// Filled by Initialise when loading had to deal with a damaged save, and emptied by TakeRecovery.
std::optional<StoreRecovery> s_recovery;

std::string EntriesKept(int entries)
{
    return entries == 1 ? "the 1 entry read before the damage is kept"
                        : "the " + std::to_string(entries) + " entries read before the damage are kept";
}

// A missing marker, an entry of another kind and a payload that is not a bool all count as false.
bool MarkerIsTrue(const KeyValueStorageCollection& collection)
{
    const auto marker = std::dynamic_pointer_cast<SingleValue>(collection.TryGetValue(KeyValueStorage::JournalFinishedCompaction));
    return marker && marker->Get().TryGet<bool>().value_or(false);
}

// Damaged copies kept beside the journal; older ones are removed.
constexpr std::size_t KEPT_DAMAGED_COPIES = 2;

}  // namespace

// The macro expands to a comma-separated list of bytes, so a build can define its own list in its
// place.
std::vector<std::uint8_t> KeyValueStorageSettings::DefaultJournalKey()
{
    return {DWK_JOURNAL_KEY};
}

// The store copies the key and works out its path while Instance() builds it, so settings given
// later reach only the next store that is built.
void KeyValueStorage::SetSettings(KeyValueStorageSettings settings)
{
    if (settings.m_journalKey.empty())
        throw ArgumentException("The journal key must not be empty.");
    SettingsStore() = std::move(settings);
}

const KeyValueStorageSettings& KeyValueStorage::Settings() { return SettingsStore(); }

void KeyValueStorage::SetStorageFolderProbe(std::shared_ptr<IStorageFolderProbe> probe) { Probe() = std::move(probe); }

KeyValueStorage::KeyValueStorage(Token)
    : m_key(SettingsStore().m_journalKey)
{
    m_journalPath = PersistentDataFolder() / FILE_NAME;
    m_journal = std::make_shared<Journal>(m_journalPath, m_key);
    m_collection.Initialise();
    // The forwarder reaches whichever instance is current, so the listener never dangles.
    if (engine::App::IsPlaying())
        m_pauseListener = engine::App::OnPause().Add([](bool paused) { ApplicationPaused(paused); });
}

KeyValueStorage::~KeyValueStorage() = default;

bool KeyValueStorage::HasInstance() { return s_instance != nullptr; }

// Builds the store on first use, and again after Dispose. The order of the three steps matters:
// the path must be settled before a missing file can be restored to it, and the file must be in
// place before it is replayed.
KeyValueStorage& KeyValueStorage::Instance()
{
    // Calls made during the replay return here, since the instance is already published by then;
    // otherwise they would start building a second store.
    if (s_instance)
        return *s_instance;
    auto instance = std::make_shared<KeyValueStorage>(Token{});
    // Registered after the journal's first use of the crypto library, so it runs before that
    // library's own exit clean-up: closing the writer may still write a commit mark.
    static const bool s_disposedAtExit = [] { return std::atexit([] { Dispose(); }) == 0; }();
    (void)s_disposedAtExit;
    // Published before the replay, whose handlers reach the store through it.
    s_instance = instance;
    instance->MediateFilePathForAndroidPermissions();
    instance->CheckForPreviousOrBackupIfMissing();
    instance->Initialise();
    return *instance;
}

std::string StoreRecovery::Describe() const
{
    std::string text;
    switch (m_outcome) {
    case Outcome::KeptWhatWasRead:
        text = "The save was damaged; " + EntriesKept(m_entries) + ".";
        break;
    case Outcome::UsedPrevious:
        text = "The save was damaged; its previous copy held more and is used, " + std::to_string(m_entries) + " entries.";
        break;
    case Outcome::NothingReadable:
        text = "The save and its previous copy could not be read; a new profile is started.";
        break;
    }
    // An empty path means that no set-aside file was found for this start-up.
    if (m_damagedCopy.empty())
        return text + " No copy of the damaged file could be kept.";
    return text + " The damaged file is kept as " + m_damagedCopy.string() + ".";
}

// Hands the report out once; a second call gets nothing until another load reports damage.
std::optional<StoreRecovery> KeyValueStorage::TakeRecovery() { return std::exchange(s_recovery, std::nullopt); }

std::filesystem::path KeyValueStorage::SiblingPath(std::string_view word) const
{
    std::filesystem::path path = m_journalPath;
    path += std::string(word);
    return path;
}

// Finds the files named like the journal plus the Damaged word and a number, ordered by that
// number. Other methods take the last one as the newest.
std::vector<std::pair<int, std::filesystem::path>> KeyValueStorage::DamagedCopies() const
{
    std::vector<std::pair<int, std::filesystem::path>> copies;
    const std::string prefix = m_journalPath.filename().string() + std::string(Damaged);
    std::filesystem::path folder = m_journalPath.parent_path();
    // A bare file name has no parent path, and the directory iterator needs a real one.
    if (folder.empty())
        folder = ".";
    // With an error code the iterator does not throw: a missing or unreadable folder ends the
    // loop, and the copies found so far are returned.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Leaves at least one and at most nine characters for the number. Nine digits reach
        // 999999999, which fits an int, so std::stoi below cannot overflow.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            copies.emplace_back(std::stoi(digits), it->path());
    }
    // Sorting the numbers rather than the names puts 9 before 10.
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::filesystem::path KeyValueStorage::NextDamagedPath() const
{
    const auto copies = DamagedCopies();
    // Counts on from the highest number and does not fill gaps: with copies 3 and 5 the next is 6.
    // A reused lower number would make a new copy look older than it is.
    return SiblingPath(std::string(Damaged) + std::to_string(copies.empty() ? 1 : copies.back().first + 1));
}

void KeyValueStorage::RemoveOldDamagedCopies() const
{
    const auto copies = DamagedCopies();
    // Stops short of the newest ones: with four copies i takes 0 and 1, and the last two stay.
    // Adding on the left avoids an unsigned subtraction that would wrap when there are fewer than
    // two.
    for (std::size_t i = 0; i + KEPT_DAMAGED_COPIES < copies.size(); ++i) {
        const std::string name = copies[i].second.filename().string();
        if (io::Delete(copies[i].second))
            LogJournalWarning("The older damaged journal copy " + name + " is removed.");
        else
            LogJournalError("Cannot remove the damaged journal copy " + name + ": " + io::LastError());
    }
}

// Tells whether a file is one whole compaction: its first record sets the marker to false, its
// last sets it to true, and no bytes follow. The records are only looked at here and not applied
// to the store.
bool KeyValueStorage::IsCompleteCompaction(const std::filesystem::path& path) const
{
    if (!io::Exists(path))
        return false;
    Journal journal(path, m_key);
    journal.SetReportsDiagnostics(false);
    bool first = true;
    bool opened = false;
    bool closed = false;
    try {
        journal.ReadCommands([&](Command& command) {
            std::optional<bool> marker;
            if (command.Name() == Command::Single::SET && command.Key() == JournalFinishedCompaction &&
                command.Arguments().size() == 1)
                marker = command.Arguments()[0].TryGet<bool>();
            // An empty optional equals neither bool, so a first record that is not the marker
            // leaves this false.
            if (first)
                opened = marker == false;
            first = false;
            // Overwritten by each record, so only the last one counts: false, A, true is closed,
            // while false, A, true, B is not.
            closed = marker == true;
        });
    } catch (const std::exception&) {
        return false;
    }
    // The length test also refuses a file whose records read well but which has extra bytes behind
    // them.
    return opened && closed && journal.LastReadEndState() == JournalReadEndState::Success &&
           journal.ValidLength() == journal.ReadFileLength();
}

void KeyValueStorage::MediateFilePathForAndroidPermissions()
{
    if (const std::shared_ptr<IStorageFolderProbe> probe = Probe()) {
        // The probe only feeds log messages, so an exception from it is logged and loading goes
        // on.
        try {
            auto candidate = [this](const std::string& folder) {
                if (folder.empty())
                    return std::pair<std::string, bool>{};
                const std::filesystem::path file = std::filesystem::path(folder) / FILE_NAME;
                auto sibling = [&file](std::string_view word) {
                    std::filesystem::path path = file;
                    path += std::string(word);
                    return path;
                };
                // A folder counts as holding a save even if only the backup or the previous copy
                // is left there.
                const bool found = io::Exists(file) || io::Exists(sibling(Backup)) || io::Exists(sibling(Previous));
                return std::pair<std::string, bool>{file.string(), found};
            };
            const auto [external, externalFound] = candidate(probe->GetExternalStoragePath());
            engine::Console::Info("KVS External [" + external + "] found: " + (externalFound ? "True" : "False"));
            const auto [internal, internalFound] = candidate(probe->GetInternalStoragePath());
            engine::Console::Info("KVS Internal [" + internal + "] found: " + (internalFound ? "True" : "False"));
            if (externalFound && internalFound)
                engine::Console::Info("KVS External and Internal found. Always prefer Internal.");
            else if (externalFound)
                engine::Console::Info("KVS external found. Continue using it.");
            else
                engine::Console::Info("KVS no save file found. Create one in internal.");
        } catch (const std::exception& e) {
            engine::Console::Error(std::string("Exception: ") + e.what());
        }
    }
    // The candidates are only reported: the journal always lives in the persistent data folder.
    m_journalPath = PersistentDataFolder() / FILE_NAME;
    // A Journal is built for one path, so it is made anew once the path is settled.
    m_journal = std::make_shared<Journal>(m_journalPath, m_key);
}

// Runs before the replay and acts only when the main file is missing. It tries the leftovers of an
// interrupted compaction first, then "previous". If nothing is found, the replay starts without a
// file, as on a first start.
void KeyValueStorage::CheckForPreviousOrBackupIfMissing()
{
    if (io::Exists(m_journalPath))
        return;
    // A damaged copy without a main file can mean that a compaction stopped between its two moves,
    // so this is tried before "previous".
    const auto damaged = DamagedCopies();
    if (!damaged.empty() && RestoreAfterSetAside(damaged.back().second))
        return;
    const std::filesystem::path previous = SiblingPath(Previous);
    if (!io::Exists(previous))
        return;
    // The file is moved, not copied, so the replay that follows has no "previous" left to fall
    // back on.
    if (!io::Move(previous, m_journalPath)) {
        LogJournalError("Cannot restore the journal from previous: " + io::LastError());
        return;
    }
    m_journal = std::make_shared<Journal>(m_journalPath, m_key);
    DebugJournal::LogJournalLoadedFromPrevious("Journal file was missing, restoring from previous");
}

// Returns true once a file stands in the main place. False sends the caller on to "previous".
bool KeyValueStorage::RestoreAfterSetAside(const std::filesystem::path& newestDamaged)
{
    // A compaction set the damaged main file aside and was stopped before it moved its copy in:
    // that copy is newer than "previous".
    const std::filesystem::path backup = SiblingPath(Backup);
    // Only a whole compaction is accepted, since the backup may also have been cut off while it
    // was being written.
    if (IsCompleteCompaction(backup)) {
        if (!io::Move(backup, m_journalPath)) {
            LogJournalError("Cannot restore the journal from its compacted copy: " + io::LastError());
            return false;
        }
        m_journal = std::make_shared<Journal>(m_journalPath, m_key);
        DebugJournal::LogJournalLoadedFromPrevious("Journal file was missing, restoring from backup");
        return true;
    }
    // Without it, the damaged file's good records, unless "previous" was written after them; the
    // replay then weighs them against "previous" as for any damaged main file.
    std::error_code error;
    const auto damagedTime = std::filesystem::last_write_time(newestDamaged, error);
    const std::filesystem::path previous = SiblingPath(Previous);
    if (!error && io::Exists(previous)) {
        const auto previousTime = std::filesystem::last_write_time(previous, error);
        // Example: with the damaged file last written at 10:00 and "previous" at 10:05, this
        // returns false and "previous" is used. On equal times the damaged file is taken. Without
        // a "previous" the times are not compared.
        if (error || damagedTime < previousTime)
            return false;
    }
    if (error || !io::Move(newestDamaged, m_journalPath)) {
        LogJournalError("Cannot restore the journal from its damaged copy: " + io::LastError());
        return false;
    }
    m_journal = std::make_shared<Journal>(m_journalPath, m_key);
    DebugJournal::LogJournalLoadedFromPrevious("Journal file was missing, restoring from " + newestDamaged.filename().string());
    return true;
}

// Loads the store in a fixed order: replay the main file, weigh it against "previous" if it is
// damaged or unfinished, compact the result into a fresh file, report any recovery, then open the
// writer. The writer comes last because compacting and cutting move or change the file it will
// append to.
void KeyValueStorage::Initialise()
{
    bool markerFound = false;
    bool finished = false;
    {
        // The reading accessor stays open through both replays, so that the handlers' own
        // changes are dropped rather than written back.
        const auto reader = m_journal->OpenRead();
        reader->ExecuteCommands();
        // Every file the store finishes holds records, at least a compaction's two markers: one that
        // holds none (a header, a commit mark, a cut first record) lost what it held.
        m_mainHoldsNoRecord = m_journal->LastReadEndState() != JournalReadEndState::FileNotFound &&
                              m_journal->DebugCommandCount() == 0;
        m_mainDamaged = m_journal->LastReadWasDamaged() || m_mainHoldsNoRecord;
        markerFound = m_collection.ContainsKey(JournalFinishedCompaction);
        // A marker that cannot be read as a bool leaves finished at false, so the compaction is
        // treated as unfinished.
        try {
            finished = GetValue(JournalFinishedCompaction, Value(false)).ToBoolean();
        } catch (const std::exception&) {
        }
        // A compacted head without its end marker (or cut before its content was committed) is a compaction
        // that storage lost the end of: it must not be rotated over a "previous" that may be the
        // only complete copy.
        const bool unfinished = markerFound ? !finished : m_mainHoldsNoRecord;
        m_recoveryOutcome.reset();
        if ((m_mainDamaged || unfinished) && io::Exists(SiblingPath(Previous))) {
            // An unfinished file is treated as damaged from here on, which makes Compact set it
            // aside under a numbered name and leave "previous" alone.
            m_mainDamaged = true;
            RecoverFromPrevious(unfinished);
        } else if (m_mainDamaged) {
            // There is no second copy to weigh against, so the outcome depends only on whether any
            // entry besides the marker was read.
            m_recoveryOutcome = DataEntries(m_collection) == 0 ? StoreRecovery::Outcome::NothingReadable
                                                               : StoreRecovery::Outcome::KeptWhatWasRead;
        }
    }
    const auto damagedBefore = DamagedCopies();

    // The diagnostics tell of the main file as it was read.
    if (markerFound) {
        DebugJournal::ContainsFinishedCompacting = true;
        if (!finished) {
            DebugJournal::LogJournalLoadedCompactingFailed("Profile contains starting compaction marker, but not ending",
                                                           DebugJournal::TraceOf(std::source_location::current()));
        }
        DebugJournal::SawTotalCompactedData = finished;
    }
    DebugJournal::FinishedLoadingJournal();
    m_journal->FinishedReadingCommands();

    if (!Compact(true)) {
        // Set before the call, which may put the record count of the previous file in its place.
        m_previousCommandNumber = -1;
        KeepAppendingAfterFailedCompaction();
    }
    if (m_recoveryOutcome) {
        StoreRecovery recovery;
        recovery.m_outcome = *m_recoveryOutcome;
        recovery.m_entries = DataEntries(m_collection);
        // The copy this start-up set aside is the one numbered past those there before.
        const auto damagedAfter = DamagedCopies();
        // Comparing the highest numbers, not the counts, is what works here: old copies may have
        // been removed in the meantime, so the count can stay the same although a new copy was
        // added.
        if (!damagedAfter.empty() && (damagedBefore.empty() || damagedAfter.back().first > damagedBefore.back().first))
            recovery.m_damagedCopy = damagedAfter.back().second;
        const std::string text = recovery.Describe();
        if (recovery.m_outcome == StoreRecovery::Outcome::NothingReadable)
            LogJournalError(text);
        else
            LogJournalWarning(text);
        s_recovery = std::move(recovery);
        m_recoveryOutcome.reset();
    }
    // A writer that cannot be opened is logged and does not stop the load; the replayed data stays
    // in memory.
    try {
        m_journalWriter = m_journal->OpenWrite(false, m_previousCommandNumber);
    } catch (const std::exception& e) {
        LogJournalError(e.what());
    }
}

void KeyValueStorage::RecoverFromPrevious(bool mainUnfinished)
{
    // The replay handlers write into m_collection, so the main file's entries are put aside and an
    // empty collection takes their place while "previous" is read.
    KeyValueStorageCollection mainEntries = std::move(m_collection);
    m_collection = KeyValueStorageCollection();
    m_collection.Initialise();

    Journal previous(SiblingPath(Previous), m_key);
    previous.SetReportsDiagnostics(false);
    if (const auto reader = previous.OpenRead())
        reader->ExecuteCommands();

    // A main file that got past its closing marker holds everything the previous one does; one cut
    // inside its compacted content holds part of what a complete previous compaction does.
    const std::string what = m_journal->LastReadWasDamaged()
                                 ? std::string("is damaged (") + ToString(m_journal->LastReadEndState()) + ")"
                             : m_mainHoldsNoRecord ? std::string("holds no record")
                                                   : std::string("holds an unfinished compaction");
    // A main file with a true marker always wins. Otherwise a finished "previous" beats an
    // unfinished main file whatever their sizes, and in the remaining cases the heavier one wins:
    // {3, 12} replaces {3, 10}, but a tie keeps the main file.
    if (!MarkerIsTrue(mainEntries) &&
        ((mainUnfinished && MarkerIsTrue(m_collection)) || Weight(m_collection) > Weight(mainEntries))) {
        m_restoredFromPrevious = true;
        // The Journal for "previous" is local to this method, so the numbers needed to go on
        // appending to that file are saved now.
        m_previousRecords = previous.CommandNumber();
        m_previousValidLength = previous.ValidLength();
        m_previousFileLength = previous.ReadFileLength();
        m_previousDamaged = previous.LastReadWasDamaged();
        LogJournalWarning("The journal file " + what + "; the previous copy holds more and is used instead.");
        DebugJournal::LogJournalLoadedFromPrevious("Journal file was damaged, restoring from previous");
        m_recoveryOutcome = StoreRecovery::Outcome::UsedPrevious;
        return;
    }
    // "Previous" did not win, so the main file's entries return and what was read from "previous"
    // is dropped.
    m_collection = std::move(mainEntries);
    if (DataEntries(m_collection) == 0)
    {
        LogJournalError("The journal file " + what + " and neither it nor the previous copy holds anything readable; a new profile is started.");
        m_recoveryOutcome = StoreRecovery::Outcome::NothingReadable;
        return;
    }
    LogJournalWarning("The journal file " + what + "; " + EntriesKept(DataEntries(m_collection)) + ".");
    m_recoveryOutcome = StoreRecovery::Outcome::KeptWhatWasRead;
}

// Prepares an existing file for further appending when Compact could not produce a new one. If
// memory came from "previous", that file takes the main place first; then whatever follows the
// last good record is cut off.
void KeyValueStorage::KeepAppendingAfterFailedCompaction()
{
    // Records appended behind damage or a torn record would never replay: the file that goes on
    // must end with its last accepted record, and must be the one whose content is in memory.
    std::uint64_t validLength = m_journal->ValidLength();
    std::uint64_t fileLength = m_journal->ReadFileLength();
    bool damaged = m_mainDamaged;
    if (m_restoredFromPrevious) {
        const std::filesystem::path aside = NextDamagedPath();
        if (io::Exists(m_journalPath) && !io::Move(m_journalPath, aside)) {
            LogJournalError("Cannot set the damaged journal aside: " + io::LastError());
            return;
        }
        if (!io::Move(SiblingPath(Previous), m_journalPath)) {
            LogJournalError("Cannot continue the previous journal: " + io::LastError());
            // Undoes the first move, so that the main path is not left empty.
            io::Move(aside, m_journalPath);
            return;
        }
        // New records are numbered on from those in the file that now stands in the main place.
        m_previousCommandNumber = m_previousRecords;
        validLength = m_previousValidLength;
        fileLength = m_previousFileLength;
        damaged = m_previousDamaged;
    }
    // The copy comes before the cut, which would destroy the bytes behind the last good record. If
    // the main file was set aside above, this copy gets the next number after it.
    if (damaged && validLength < fileLength && !io::Copy(m_journalPath, NextDamagedPath()))
        LogJournalError("Cannot keep a copy of the damaged journal: " + io::LastError());
    RemoveOldDamagedCopies();
    // Example: with 900 good bytes in a file of 1000, the last 100 are cut off.
    if (validLength < fileLength && !io::Truncate(m_journalPath, validLength))
        LogJournalError("Cannot cut the journal back to its last good record: " + io::LastError());
    // With the flag cleared, a later Compact moves this file to "previous" instead of setting it
    // aside.
    m_mainDamaged = false;
    m_restoredFromPrevious = false;
}

// Writes the whole collection to the given journal between an opening and a closing marker.
// Exceptions do not leave this method; they end up in the result, so Compact can still clean up.
KeyValueStorage::WriteResult KeyValueStorage::WriteToJournal(Journal& journal)
{
    WriteResult result;
    // The marker replayed from the old file is not player data. Left in, it would be counted and
    // written among the entries.
    m_collection.Remove(JournalFinishedCompaction);
    result.m_valuesToWrite = m_collection.Count();
    int written = 0;
    try {
        const auto writer = journal.OpenWrite(true, -1);
        if (!writer)
            throw JournalWriteError("The compaction journal is already open.");
        // Must be the first record and its true counterpart the last: a file cut anywhere in
        // between then lacks the closing marker and is recognised as unfinished on loading.
        journal.AddCommand(Command::Single::SET, JournalFinishedCompaction, {Value(false)});
        std::vector<Value> values;
        for (const auto& [key, entry] : m_collection) {
            if (const auto* single = dynamic_cast<const SingleValue*>(entry.get())) {
                journal.AddCommand(Command::Single::SET, key, std::span<const Value>(&single->Get(), 1));
            } else if (const auto* list = dynamic_cast<const ListValue*>(entry.get())) {
                journal.AddCommand(Command::List::BULK, key, list->Values());
            } else if (const auto* dictionary = dynamic_cast<const DictionaryValue*>(entry.get())) {
                // The vector is reused from one dictionary to the next. Keys and values are laid
                // out in turn, so a=1, b=2 becomes a, 1, b, 2, the same layout PutDictionary
                // writes.
                values.clear();
                for (const auto& [itemKey, item] : *dictionary) {
                    values.emplace_back(itemKey);
                    values.push_back(item);
                }
                journal.AddCommand(Command::Dictionary::BULK, key, values);
            }
            ++written;
        }
        journal.AddCommand(Command::Single::SET, JournalFinishedCompaction, {Value(true)});
        // Closed by hand so that a failed last write is noticed here, before Compact moves the
        // file into place.
        if (!journal.Close())
            throw JournalWriteError("Cannot finish the compacted journal: " + io::LastError());
    } catch (const std::exception& e) {
        result.m_exception = e.what();
        engine::Console::Error(DebugJournal::TraceOf(std::source_location::current()) + " JournalWriteError: " + e.what() +
                               " " + e.what());
    }
    result.m_valuesThatWereWritten = written;
    result.m_succeeded = !result.m_exception && written == result.m_valuesToWrite;
    return result;
}

// Replaces the journal by a compact one in three steps: write the full state to the backup file,
// move the main file aside, move the backup in. The old file is untouched until the new one is
// complete. False means that the swap did not happen and the caller must carry on with an existing
// file.
bool KeyValueStorage::Compact(bool duringInit)
{
    if (!m_journal)
        return false;
    const std::string label = duringInit ? "During Init" : "Not Init";
    const std::string trace = DebugJournal::TraceOf(std::source_location::current());
    const std::filesystem::path backupPath = SiblingPath(Backup);
    Journal backup(backupPath, m_key);
    const WriteResult result = WriteToJournal(backup);
    const std::string counts = std::to_string(result.m_valuesThatWereWritten) + "/" + std::to_string(result.m_valuesToWrite) + "values";
    if (!result.m_succeeded) {
        // A partly written backup is of no use, and the main file has not been touched yet.
        io::Delete(backupPath);
        std::string info = label + " Writing to backup failed, compaction did not occur" + counts;
        if (result.m_exception)
            info += "Has exception: " + *result.m_exception + " " + trace;
        DebugJournal::LogJournalSavingCompactingFailed(info, trace);
        return false;
    }

    // A damaged main file never replaces the last good copy: it is set aside under its own name.
    std::optional<std::string> error;
    m_mainMovedTo.reset();
    // On a first start there is no main file to move aside.
    if (io::Exists(m_journalPath)) {
        const std::filesystem::path aside = m_mainDamaged ? NextDamagedPath() : SiblingPath(Previous);
        if (io::Move(m_journalPath, aside, false))
            m_mainMovedTo = aside;
        else
            error = io::LastError();
    }
    // Skipped when the main file could not be moved away, so the backup is not moved over it.
    if (!error && !io::Move(backupPath, m_journalPath))
        error = io::LastError();
    if (error) {
        // Put the main file back, so that the writer goes on with the file it was numbering, and
        // drop the copy: a complete one is taken for the newest state when the main file is missing.
        if (m_mainMovedTo && !io::Exists(m_journalPath) && io::Move(*m_mainMovedTo, m_journalPath))
            m_mainMovedTo.reset();
        io::Delete(backupPath);
        DebugJournal::LogJournalSavingCompactingBackupMoveFailure(
            label + " Moving backup failed, potential total profile loss. " + counts + "Has exception: " + *error + " " + trace,
            trace);
        return false;
    }
    if (m_mainDamaged && m_mainMovedTo) {
        LogJournalWarning("The damaged journal file is kept as " + m_mainMovedTo->filename().string() + ".");
        RemoveOldDamagedCopies();
    }
    // The main file is now the one just written from memory, so what was known about the old file
    // no longer applies.
    m_mainDamaged = false;
    m_restoredFromPrevious = false;
    // The next writer numbers on from the records of the compacted file, markers included.
    m_previousCommandNumber = backup.CommandNumber();
    // A writer still open here could not flush at the pause; the compacted file holds its records,
    // and the writer goes on with that file.
    if (m_journalWriter) {
        m_journalWriter.reset();
        try {
            m_journalWriter = m_journal->OpenWrite(false, m_previousCommandNumber);
        } catch (const std::exception& e) {
            LogJournalError(e.what());
        }
    }
    return true;
}

// Acts only on going into the pause: flush, close the writer, compact, then open a writer on the
// resulting file. Resuming needs no work.
void KeyValueStorage::OnApplicationPaused(bool paused)
{
    if (!paused)
        return;
    try {
        Flush();
        m_journalWriter.reset();
    } catch (const std::exception& e) {
        // Closing would drop the records the file refused while the running number still counts
        // them: the writer keeps them for a later flush, unless the compaction below takes them.
        LogJournalError(e.what());
    }
    if (!Compact(false))
        m_previousCommandNumber = -1;
    // Still open only if the flush threw; Compact has then either reopened it on the new file or
    // left it as it was.
    if (m_journalWriter)
        return;
    try {
        m_journalWriter = m_journal->OpenWrite(false, m_previousCommandNumber);
    } catch (const std::exception& e) {
        LogJournalError(e.what());
    }
}

void KeyValueStorage::ApplicationPaused(bool paused)
{
    // Tests the pointer and does not call Instance(), so a pause does not create a store.
    if (s_instance)
        s_instance->OnApplicationPaused(paused);
}

// Closes the writer and lets go of the store. Called by hand and again at exit, it returns at once
// the second time unless a new store was built in between.
void KeyValueStorage::Dispose()
{
    if (!s_instance)
        return;
    // Keeps the store alive to the end of this method, so clearing s_instance does not destroy it
    // halfway.
    const std::shared_ptr<KeyValueStorage> instance = s_instance;
    // Zero means that no listener was added, as when the application was not playing during
    // construction.
    if (instance->m_pauseListener != 0)
        engine::App::OnPause().Remove(instance->m_pauseListener);
    instance->m_journalWriter.reset();
    s_instance.reset();
}

bool KeyValueStorage::RemoveKey(std::string_view key)
{
    // A missing key is answered before journaling, so no needless record is written.
    if (!m_collection.ContainsKey(key))
        return false;
    m_journal->AddCommand(Command::Generic::REMOVE, key, {});
    m_collection.Remove(key);
    return true;
}

std::shared_ptr<SingleValue> KeyValueStorage::SetValue(std::string_view key, Value value)
{
    KeyValueStorage& self = Instance();
    self.m_journal->AddCommand(Command::Single::SET, key, std::span<const Value>(&value, 1));
    // The entry gets a weak reference to the store, so entries held by callers do not keep a
    // disposed store alive.
    auto entry = std::make_shared<SingleValue>(std::string(key), self.weak_from_this(), self.m_journal, std::move(value));
    self.m_collection.Set(std::string(key), entry);
    return entry;
}

Value KeyValueStorage::GetValue(std::string_view key, const Value& defaultValue)
{
    if (const auto entry = TryGetKeyValue<SingleValue>(key))
        return entry->Get();
    return defaultValue;
}

bool KeyValueStorage::HoldsText(std::string_view key, std::string_view wanted)
{
    // Every save asks this of every record: the entry class is final, so its exact type answers
    // without the run-time type walk.
    static_assert(std::is_final_v<SingleValue>);
    // Holding the shared pointer keeps the entry alive while its text is compared.
    const std::shared_ptr<KeyValue> entry = Instance().m_collection.TryGetValue(key);
    if (!entry)
        return false;
    const KeyValue& held = *entry;
    if (typeid(held) != typeid(SingleValue))
        return false;
    // Compares stored text only and converts nothing: a stored number 5 does not match "5".
    const std::string* text = std::get_if<std::string>(&static_cast<const SingleValue&>(held).Get().Data());
    return text && *text == wanted;
}

std::shared_ptr<ListValue> KeyValueStorage::SetList(std::string_view key, std::vector<Value> values)
{
    KeyValueStorage& self = Instance();
    self.m_journal->AddCommand(Command::List::BULK, key, values);
    auto entry = std::make_shared<ListValue>(std::string(key), self.weak_from_this(), self.m_journal, std::move(values));
    self.m_collection.Set(std::string(key), entry);
    return entry;
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string_view key,
                                                                std::vector<std::pair<std::string, Value>> pairs)
{
    return Instance().PutDictionary(key, std::move(pairs));
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string_view key, std::span<const Value> items)
{
    std::vector<std::pair<std::string, Value>> pairs;
    pairs.reserve(items.size() / 2);
    // Items are read as key, value, key, value. An odd last item has no value and is left out:
    // five items give two pairs. Writing i + 1 on the left avoids wrapping when the span is empty.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2)
        pairs.emplace_back(items[i].ToText(), items[i + 1]);
    return Instance().PutDictionary(key, std::move(pairs));
}

// Refuses repeated keys before anything is journaled. The DictionaryValue constructor would accept
// them and keep the last value, so the check has to happen here.
std::shared_ptr<DictionaryValue> KeyValueStorage::PutDictionary(std::string_view key,
                                                                std::vector<std::pair<std::string, Value>> pairs)
{
    // Holds views into the keys of the pairs, so the pairs may only be moved after the loop is
    // done.
    std::set<std::string_view> seen;
    std::vector<Value> values;
    values.reserve(pairs.size() * 2);
    for (const auto& [itemKey, item] : pairs) {
        if (!seen.insert(itemKey).second)
            throw ArgumentException("An item with the same key has already been added. Key: " + itemKey);
        values.emplace_back(itemKey);
        values.push_back(item);
    }
    m_journal->AddCommand(Command::Dictionary::BULK, key, values);
    auto entry = std::make_shared<DictionaryValue>(std::string(key), weak_from_this(), m_journal, std::move(pairs));
    m_collection.Set(std::string(key), entry);
    return entry;
}

bool KeyValueStorage::Remove(std::string_view key) { return Instance().RemoveKey(key); }

bool KeyValueStorage::Contains(std::string_view key) { return Instance().m_collection.ContainsKey(key); }

void KeyValueStorage::Clear()
{
    KeyValueStorage& self = Instance();
    // A single record stands for the removal of all entries, and it is written before memory is
    // emptied.
    self.m_journal->AddCommand(Command::Generic::CLEAR, "", {});
    self.m_collection.Clear();
}

namespace {
// Counts holds, so they can be nested; s_flushWanted remembers that at least one flush was asked
// for meanwhile.
int s_flushHolds = 0;
bool s_flushWanted = false;
}  // namespace

// Each call needs its own ReleaseFlushes, or flushing stays off.
void KeyValueStorage::HoldFlushes() { ++s_flushHolds; }

void KeyValueStorage::ReleaseFlushes()
{
    // The count goes down on each call, even if nothing was asked for. With two holds and three
    // Flush calls in between, the first release only lowers the count to 1 and the second performs
    // one flush.
    if (--s_flushHolds > 0 || !s_flushWanted)
        return;
    s_flushWanted = false;
    try {
        // A failure is logged here, unlike in a direct Flush, which throws it to the caller.
        Flush();
    } catch (const std::exception& e) {
        LogJournalError(e.what());
    }
}

bool KeyValueStorage::FlushesHeld() { return s_flushHolds > 0; }

void KeyValueStorage::Flush()
{
    // Returns normally while flushes are held, so a caller cannot take the return as proof that
    // the data was written.
    if (s_flushHolds > 0) {
        s_flushWanted = true;
        return;
    }
    KeyValueStorage& self = Instance();
    // Raised before the journal is flushed, so that changes made by its handlers are part of the
    // same flush.
    self.OnBeforeFlushed.Raise();
    if (!self.m_journal->Flush())
        throw JournalWriteError("Cannot flush the journal: " + io::LastError());
}

const KeyValueStorageCollection& KeyValueStorage::GetKeySpace() { return Instance().m_collection; }

}  // namespace Tarnby::Core::Storage
