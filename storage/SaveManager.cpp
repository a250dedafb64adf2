/*
 * Keeps the game's save as a list of key and text pairs (the tree) that sits between the bound
 * records in memory and the key-value store. ReadUserData fills the tree from the store, after a
 * one-time import if needed, and hands each text to its record. Saves go the other way through
 * WriteDataTree, which serialises records, updates tree and store, saves the profile and flushes.
 * Two process-wide counters steer it: an open scope postpones a save to the scope's end, and a
 * hold makes a save store nothing. SaveDataServer and ReadDataServer exchange the same texts with
 * the backend's user state.
 */
#include "storage/SaveManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "core/json/JsonValue.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/Utf16.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/io/Files.h"
#include "store/KeyValueStorage.h"
#include "store/OriginalSaveDecryptor.h"
#include "store/OriginalSaveRecoverer.h"
#include "storage/SaveManagerLinks.h"
#include "store/SaveRecord.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using Tarnby::Orvane::Services::PrivateUserStateService;

engine::Event<bool> SaveManager::CloudSaveFinished;

namespace {

constexpr std::string_view OLD_ENTRY_SEPARATOR = "&3";
constexpr std::string_view OLD_NORMALIZE_WARNING = "Warning: unable to normalize";
// Line positions within an entry count from zero, so an entry needs seven lines for its value at
// index 6 to exist.
constexpr std::size_t OLD_MIN_LINES = 7;
constexpr std::size_t OLD_KEY_LINE = 4;
constexpr std::size_t OLD_VALUE_LINE = 6;
// After the legacy user id only the tail of the old save is current.
constexpr std::size_t OLD_ENTRIES_AFTER_ID = 70;

// The registry is asked at each call and no pointer is kept between calls. The result can be null,
// and callers test it before use.
template <class T>
T* Find()
{
    return SingletonsManager::p_instance()->GetSingleton<T>().Get();
}

PrivateUserStateService* FindPrivateUserState()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<PrivateUserStateService>() : nullptr;
}

// Adjacent or trailing separators give empty pieces, and an empty text gives one empty piece:
// "a&3b&3" becomes "a", "b" and "". The separator must not be empty, because start would then stop
// advancing and the loop would not end.
std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string FailText(std::string_view key, std::string_view message, std::string_view text)
{
    return "fail to read " + std::string(key) + " - " + std::string(message) + " - Data: " + std::string(text);
}

// Runs one record read; the error's message, or none when it succeeded.
template <class Read>
std::optional<std::string> TryRead(Read&& read)
{
    try {
        read();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        // Catches exceptions not derived from std::exception too, so one bad record cannot break
        // off the walk over the others.
        return std::string("unknown error");
    }
}

// A cloud-copy member as the text a record reads; null reads as empty.
std::string CloudText(const JsonValue& value)
{
    if (value.IsNull())
        return {};
    // A string gives its content without JSON quotes, the form SaveDataServer stores. Other JSON
    // kinds are turned into text below.
    if (value.IsString())
        return value.AsString();
    return SaveRecord::ValueText(value);
}

}  // namespace

void SaveManager::ReadUserData()
{
    // Cleared at each load, so a later load that imports nothing reads its records with Read
    // instead of ReadOld.
    m_oldSaveFileFound = false;
    if (KeyValueStorage::GetValue(OLD_USER_ID_KEY, Value(std::string())).ToText().empty())
        ImportOldSave();
    // Must follow the import, which only puts texts into the store; the tree is built from the
    // store here.
    LoadDataTree();
    DataLoaded.Raise();
}

// Handles two independent files: the text save, whose entries go into the store, and the file with
// sign-in keys, which leads to a login. Either can be absent. Exceptions derived from
// std::exception are logged here, so ReadUserData goes on to load the tree.
void SaveManager::ImportOldSave()
{
    try {
        OriginalSaveRecoverer recoverer;
        if (recoverer.FileExists()) {
            m_oldSaveFileFound = true;
            ReadOldSaveData(DecodeOldSaveText(recoverer.GetFileContent()));
        }
        if (!recoverer.OrvaneFileExists())
            return;
        OriginalSaveDecryptor decryptor;
        try {
            decryptor.DecryptSave(recoverer.GetOrvaneFileContent());
        } catch (const std::exception& error) {
            // Start-up goes on without the earlier sign-in keys; the usual login follows.
            engine::Console::Error(std::string("The earlier sign-in keys were not imported: ") + error.what());
            return;
        }
        if (auto* server = Find<ISaveServer>()) {
            // The callback may arrive after the manager is gone, so it holds an engine reference
            // and calls OnOldSaveLogin only if Get still yields an object.
            server->DoLogin([manager = engine::Ref<SaveManager>(this)](bool succeeded) {
                if (SaveManager* live = manager.Get())
                    live->OnOldSaveLogin(succeeded);
            });
        }
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("The earlier save was not imported: ") + error.what());
    }
}

void SaveManager::LoadDataTree()
{
    // Built aside and moved in whole, which invalidates pointers into the previous tree. A key the
    // store lacks gets an empty text, so after a load the tree has an entry for every key in
    // SAVE_TREE_KEYS and InTree tells whether a key belongs to that list, not whether data was
    // stored.
    DataTree tree;
    tree.reserve(SAVE_TREE_KEYS.size());
    for (const std::string_view key : SAVE_TREE_KEYS)
        tree.emplace_back(std::string(key), KeyValueStorage::GetValue(key, Value(std::string())).ToText());
    m_dataTree = std::move(tree);

    ISaveProfile* profile = Find<ISaveProfile>();
    if (profile)
        profile->LoadLocalProfile();
    LoadSaveRecords(m_oldSaveFileFound);

    // Looked up again because reading the records, and after an import the DataSaved handlers,
    // have run since the first lookup.
    profile = Find<ISaveProfile>();
    if (profile && profile->HasLocalProfile()) {
        if (ISaveAudio* audio = Find<ISaveAudio>()) {
            audio->MuteMusic(profile->GetLocalProfileBool("mute_music"));
            audio->MuteSfx(profile->GetLocalProfileBool("mute_sfx"));
        }
    }
}

// Each record takes one of three ways: reset when a reset was requested, reset when its text is
// empty, or read from its text. Bindings without a record or with a key outside the tree are
// passed over.
void SaveManager::LoadSaveRecords(bool oldData)
{
    // Forgetting what was last written makes the next save serialise each bound record again,
    // since Unchanged finds no entry for it.
    m_written.clear();
    for (std::size_t i = 0; i < ObjectsToSave.size(); ++i) {
        const std::string key = ObjectsToSave[i].key;
        const std::shared_ptr<SaveRecord> record = ObjectsToSave[i].recordToSave;
        if (!record || !InTree(key))
            continue;
        record->MarkChanged();
        if (m_resetSaveRecords) {
            record->Reset();
            if (m_resetSavedFile) {
                SaveDataTree();
                DataSaved.Raise();
            }
            continue;
        }
        // A copy, so the record does not read from a string inside the tree. The dereference
        // relies on the InTree test above.
        const std::string text = *TreeText(key);
        if (text.empty()) {
            record->Reset();
            continue;
        }
        if (!oldData) {
            // In the current format a failed read is only logged, and the record is left as Read
            // left it. An old text that fails resets its record instead.
            if (const auto failure = TryRead([&] { record->Read(text); }))
                engine::Console::Info(FailText(key, *failure, text));
        } else if (const auto failure = TryRead([&] { record->ReadOld(text); })) {
            record->Reset();
            engine::Console::Info(FailText(key, *failure, text));
        } else {
            engine::Console::Info("Succeeded to read old " + key);
        }
        m_saveRecordsData += record->PrintState();
    }
    // Puts the imported records back into the store as Save writes them. The next start, finding
    // the old user id in the store, skips the import and reads these texts with Read.
    if (oldData) {
        SaveDataTree();
        DataSaved.Raise();
    }
}

namespace {
int s_saveScopes = 0;
int s_saveHolds = 0;

SaveManager::ReportCheck StartingReportCheck()
{
    // A value other than the three words is ignored and the build's default applies.
    if (const char* setting = std::getenv("DWK_SAVE_REPORT_CHECK")) {
        const std::string_view text(setting);
        if (text == "off")
            return SaveManager::ReportCheck::Off;
        if (text == "log")
            return SaveManager::ReportCheck::Log;
        if (text == "fail")
            return SaveManager::ReportCheck::Fail;
    }
#ifdef NDEBUG
    return SaveManager::ReportCheck::Off;
#else
    return SaveManager::ReportCheck::Log;
#endif
}

SaveManager::ReportCheck s_reportCheck = StartingReportCheck();
}  // namespace

SaveManager::SaveHold::SaveHold() { ++s_saveHolds; }

SaveManager::SaveHold::~SaveHold() { --s_saveHolds; }

bool SaveManager::SaveHold::IsHeld() { return s_saveHolds > 0; }

// Only the outermost scope acts; inner ones just raise the counter. Flushes are held first, then
// the change count of each binding is noted for RecordsChangedInScope.
SaveManager::SaveScope::SaveScope()
{
    if (s_saveScopes++ > 0)
        return;
    Tarnby::Core::Storage::KeyValueStorage::HoldFlushes();
    if (SaveManager* saves = FindSingleton<SaveManager>()) {
        saves->m_scopeStart.clear();
        // A binding without a record gets an entry as well, so index i means the same binding here
        // and in ObjectsToSave.
        for (const NamedSaveRecord& binding : saves->ObjectsToSave)
            saves->m_scopeStart.push_back({binding.recordToSave.get(), binding.recordToSave ? binding.recordToSave->Changes() : 0});
    }
}

SaveManager::SaveScope::~SaveScope()
{
    if (--s_saveScopes > 0)
        return;
    SaveManager* saves = FindSingleton<SaveManager>();
    bool raise = false;
    // A destructor is noexcept by default, so an exception leaving it would end the program; the
    // failure is logged and the flushes are still released.
    try {
        if (saves && (saves->m_saveDue || saves->RecordsChangedInScope()))
            saves->WriteDataTree();
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("The save at the end of an operation failed: ") + e.what());
    }
    // Comes after the write, whose own flush request waits while flushes are held, so the whole
    // operation reaches the store's disk file in one go.
    Tarnby::Core::Storage::KeyValueStorage::ReleaseFlushes();
    if (saves) {
        saves->m_scopeStart.clear();
        // The flag is taken and cleared before the event is raised, so a handler that saves or
        // opens a new scope starts from a clean state. Several SaveUserData calls in one scope
        // raise DataSaved once.
        raise = saves->m_savedEventDue;
        saves->m_savedEventDue = false;
    }
    if (raise)
        saves->DataSaved.Raise();
}

bool SaveManager::RecordsChangedInScope()
{
    if (!m_dataTree)
        return false;
    for (std::size_t i = 0; i < ObjectsToSave.size(); ++i) {
        SaveRecord* record = ObjectsToSave[i].recordToSave.get();
        if (!record)
            continue;
        if (record->ReportsChanges()) {
            // A binding added or given another record inside the scope counts as changed, even if
            // the change counts happen to match.
            if (i >= m_scopeStart.size() || m_scopeStart[i].m_record != record || m_scopeStart[i].m_changes != record->Changes())
                return true;
            continue;
        }
        // A record that cannot tell is compared with what the tree holds.
        const std::string* treeText = BindingTreeText(i, ObjectsToSave[i].key);
        if (treeText && record->Save() != *treeText)
            return true;
    }
    return false;
}

bool SaveManager::SaveScope::IsOpen() { return s_saveScopes > 0; }

std::size_t SaveManager::NextRecordTypeSlot()
{
    // Shared by the whole process: the first class asked for gets slot 0, the next slot 1, and
    // RecordTypeSlot keeps each class's number in its own static.
    static std::size_t s_next = 0;
    return s_next++;
}

SaveManager::RecordLookup& SaveManager::LookupFor(std::size_t slot) const
{
    // Compares the held pointers with the current bindings in order and in number, so adding,
    // removing, swapping or replacing a record drops all remembered lookups. Otherwise a stored
    // index could point at a different record than the typed pointer.
    const bool same = std::equal(m_lookedUpRecords.begin(), m_lookedUpRecords.end(), ObjectsToSave.begin(),
                                 ObjectsToSave.end(), [](const std::shared_ptr<SaveRecord>& seen, const NamedSaveRecord& bound) {
                                     return seen == bound.recordToSave;
                                 });
    if (!same) {
        m_lookedUpRecords.clear();
        for (const NamedSaveRecord& binding : ObjectsToSave)
            m_lookedUpRecords.push_back(binding.recordToSave);
        m_recordLookups.clear();
    }
    // A new slot starts with m_known false, which makes GetSaveRecord search once. The returned
    // reference lasts only until the next resize or clear.
    if (slot >= m_recordLookups.size())
        m_recordLookups.resize(slot + 1);
    return m_recordLookups[slot];
}

void SaveManager::SaveUserData()
{
    SaveDataTree();
    if (s_saveScopes > 0)
        m_savedEventDue = true;
    else
        DataSaved.Raise();
}

void SaveManager::SaveDataTree()
{
    if (s_saveScopes > 0)
        m_saveDue = true;
    else
        WriteDataTree();
}

void SaveManager::WriteDataTree()
{
    // Cleared before the hold is tested, so a save asked for under a hold is dropped, not
    // postponed. Reported changes still differ from m_written and are picked up by a later save.
    m_saveDue = false;
    if (s_saveHolds > 0) {
        // Nothing is stored, but a missed report is still found while the tree stands still. Held
        // play saves after every step of thousands of matches, so each save looks at the next
        // quiet record in turn: one serialisation a save instead of one per record.
        if (s_reportCheck != ReportCheck::Off)
            (void)FindUnreportedChanges(false, 1);
        return;
    }
    WriteChangedRecords();
    if (ISaveProfile* profile = Find<ISaveProfile>())
        profile->SaveLocalProfile();
    // Last, so that one flush covers everything set in the store during this save.
    KeyValueStorage::Flush();
}

// Needs both the same record object and the same change count as at the last write. A binding
// without an entry in m_written, or a record that does not report changes, counts as changed.
bool SaveManager::Unchanged(std::size_t binding, const SaveRecord& record) const
{
    return record.ReportsChanges() && binding < m_written.size() && m_written[binding].m_record.get() == &record &&
           m_written[binding].m_changes == record.Changes();
}

void SaveManager::ReportMissed(std::string_view key) const
{
    const std::string message = "Save record " + std::string(key) + " changed without reporting it";
    engine::Console::Error(message);
    if (s_reportCheck == ReportCheck::Fail) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::abort();
    }
}

// Walks the bindings as a ring from m_nextCheck. Records with reported changes are passed over
// without using up the limit, as the next save serialises them anyway. Without store the tree
// keeps its text, so the same difference is found again at the next look.
bool SaveManager::FindUnreportedChanges(bool store, std::size_t limit)
{
    bool found = false;
    if (!m_dataTree)
        return found;
    const std::size_t count = ObjectsToSave.size();
    std::size_t looked = 0;
    std::size_t step = 0;
    for (; step < count && looked < limit; ++step) {
        const std::size_t i = (m_nextCheck + step) % count;
        const std::shared_ptr<SaveRecord> record = ObjectsToSave[i].recordToSave;
        if (!record || !Unchanged(i, *record))
            continue;
        const std::string key = ObjectsToSave[i].key;
        std::string* treeText = BindingTreeText(i, key);
        if (!treeText)
            continue;
        ++looked;
        std::string text = record->Save();
        if (text == *treeText)
            continue;
        ReportMissed(key);
        found = true;
        if (store) {
            *treeText = std::move(text);
            KeyValueStorage::SetValue(key, Value(*treeText));
        }
    }
    // Steps count the skipped bindings too. With 28 bindings, a start at 26 and a limit of 1, if
    // 26 is skipped and 27 is looked at, step ends at 2 and the next look starts at (26 + 2) % 28
    // = 0. The test on count avoids a division by zero.
    if (count > 0)
        m_nextCheck = (m_nextCheck + step) % count;
    return found;
}

// A record goes through up to three filters: skipped unserialised if it reports no change, skipped
// after serialising if tree and store already hold its text, otherwise stored in both. With the
// report check on, the first filter is off, which is what lets a missed report be seen.
void SaveManager::WriteChangedRecords()
{
    if (!m_dataTree)
        return;
    const bool check = s_reportCheck != ReportCheck::Off;
    // Copies: a record's Save or the store may change the bindings while they are walked.
    for (std::size_t i = 0; i < ObjectsToSave.size(); ++i) {
        const std::string key = ObjectsToSave[i].key;
        const std::shared_ptr<SaveRecord> record = ObjectsToSave[i].recordToSave;
        std::string* treeText = record ? BindingTreeText(i, key) : nullptr;
        if (!treeText)
            continue;
        // Must be taken before m_written is updated below; afterwards it would be true for every
        // reporting record.
        const bool unchanged = Unchanged(i, *record);
        if (unchanged && !check) {
            // The tree's text is the record's: the store gets it back if it lost it (a reopened
            // or cleared store) without the record being serialised.
            if (!KeyValueStorage::HoldsText(key, *treeText))
                KeyValueStorage::SetValue(key, Value(*treeText));
            continue;
        }
        std::string text = record->Save();
        if (i >= m_written.size())
            m_written.resize(i + 1);
        // Noted even when the text turns out equal, so the next save can skip the record. The
        // count is read after Save, so it includes a change that Save itself reports.
        m_written[i] = {record, record->Changes()};
        if (unchanged && text != *treeText)
            ReportMissed(key);
        // Storing a text the store already holds would only lengthen the journal.
        if (text == *treeText && KeyValueStorage::HoldsText(key, text))
            continue;
        *treeText = std::move(text);
        KeyValueStorage::SetValue(key, Value(*treeText));
    }
}

// Meant for moments when no further save may come. It flushes only if something was stored, so a
// pause with nothing missed costs serialising but no flush.
void SaveManager::SaveUnreportedChanges()
{
    if (s_saveHolds > 0 || !m_dataTree)
        return;
    if (FindUnreportedChanges(true))
        KeyValueStorage::Flush();
}

void SaveManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveUnreportedChanges();
}

void SaveManager::SetReportCheck(ReportCheck check) { s_reportCheck = check; }

SaveManager::ReportCheck SaveManager::GetReportCheck() { return s_reportCheck; }

bool SaveManager::SaveDataServer()
{
    // The cloud copy takes the tree's texts, which must be current even inside a save scope.
    WriteDataTree();
    PrivateUserStateService* service = FindPrivateUserState();
    if (!service) {
        engine::Console::Error("SaveDataServer: no private user state service");
        return false;
    }
    // ReadDataServer takes the mere presence of this key as the sign that the texts are to be read
    // with Read; without it they go to ReadOld.
    service->SetUserStateData(NEW_FORMAT_KEY, JsonValue(std::string(NEW_FORMAT_TEXT)));
    // Empty texts are sent as well; when read back, they reset their records.
    if (m_dataTree)
        for (const auto& [key, text] : *m_dataTree)
            service->SetUserStateData(key, JsonValue(text));
    if (ISaveProfile* profile = Find<ISaveProfile>())
        profile->SaveServerProfile();
    return true;
}

// Works in three passes over the records that are in both the tree and the cloud copy: note their
// present texts, mark them changed, then read the cloud texts. A failure does not stop the last
// pass, so each unreadable record is logged before all are put back.
bool SaveManager::ReadDataServer()
{
    PrivateUserStateService* service = FindPrivateUserState();
    if (!service) {
        engine::Console::Error("ReadDataServer: no private user state service");
        return false;
    }
    const bool currentFormat = service->GetUserStateData(NEW_FORMAT_KEY).has_value();
    // Each restored record's own text, taken before any is read, to put back if one fails.
    std::vector<std::pair<std::size_t, std::string>> before;
    for (std::size_t i = 0; i < ObjectsToSave.size(); ++i) {
        const std::shared_ptr<SaveRecord>& record = ObjectsToSave[i].recordToSave;
        if (record && InTree(ObjectsToSave[i].key) && service->GetUserStateData(ObjectsToSave[i].key))
            before.emplace_back(i, record->Save());
    }
    // Marked before reading, so the save at the end serialises these records even if reading alone
    // does not raise their change count.
    for (const auto& [i, unused] : before)
        ObjectsToSave[i].recordToSave->MarkChanged();
    bool failed = false;
    for (const auto& [i, unused] : before) {
        const std::string key = ObjectsToSave[i].key;
        const std::shared_ptr<SaveRecord> record = ObjectsToSave[i].recordToSave;
        const std::string text = CloudText(*service->GetUserStateData(key));
        if (text.empty()) {
            record->Reset();
            continue;
        }
        const auto failure = TryRead([&] {
            if (currentFormat)
                record->Read(text);
            else
                record->ReadOld(text);
        });
        if (failure) {
            engine::Console::Info(FailText(key, *failure, text));
            failed = true;
        }
    }
    if (failed) {
        // A half-read restore must not be saved or pushed: the cloud records that failed would be
        // overwritten by the device's. The records go back to what they held.
        for (const auto& [i, text] : before)
            if (const auto failure = TryRead([&] { ObjectsToSave[i].recordToSave->Read(text); }))
                engine::Console::Error(FailText(ObjectsToSave[i].key, *failure, text));
        engine::Console::Error("ReadDataServer: a cloud record could not be read; the device save is kept");
        return false;
    }
    SaveDataTree();
    DataSaved.Raise();
    return true;
}

void SaveManager::OnCloudSaveFinishedInvoke(bool local)
{
    if (!CloudSaveFinished.Empty())
        CloudSaveFinished.Raise(local);
}

void SaveManager::OnOldSaveLogin(bool succeeded)
{
    if (!succeeded)
        return;
    if (ISaveHud* hud = Find<ISaveHud>())
        hud->UpdateUserAlias();
    if (ISaveProfile* profile = Find<ISaveProfile>())
        profile->OnOrvaneLogin();
}

// Collects the entries first and stores them at the end, so a key that occurs twice is stored once
// with its last value. Entries with the warning text or with too few lines are skipped.
void SaveManager::ReadOldSaveData(std::string_view text)
{
    const std::vector<std::string> entries = Split(text, OLD_ENTRY_SEPARATOR);
    std::vector<std::pair<std::string, std::string>> table;
    // Maps a key to its index in table, which keeps the order of first appearance. The index is
    // table.size() taken before the append.
    std::map<std::string, std::size_t, std::less<>> positions;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& entry = entries[i];
        if (entry.find(OLD_NORMALIZE_WARNING) != std::string::npos)
            continue;
        std::vector<std::string> lines = Split(entry, "\n");
        if (lines.size() < OLD_MIN_LINES)
            continue;
        std::string& key = lines[OLD_KEY_LINE];
        if (const auto found = positions.find(key); found != positions.end()) {
            table[found->second].second = std::move(lines[OLD_VALUE_LINE]);
        } else {
            positions.emplace(key, table.size());
            table.emplace_back(key, std::move(lines[OLD_VALUE_LINE]));
        }
        // The loop's ++i follows the jump, so 69 entries remain: with 200 entries and the id at
        // 10, i becomes 130 and reading resumes at 131, up to 199. The test on count keeps the
        // unsigned subtraction from wrapping; with fewer than 70 entries, or an id already near
        // the end, nothing is skipped.
        if (key == OLD_USER_ID_KEY && count >= OLD_ENTRIES_AFTER_ID && i < count - OLD_ENTRIES_AFTER_ID)
            i = count - OLD_ENTRIES_AFTER_ID;
    }
    for (auto& [key, value] : table)
        KeyValueStorage::SetValue(key, Value(std::move(value)));
}

std::string SaveManager::DecodeOldSaveText(std::span<const std::uint8_t> bytes)
{
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string text;
    text.reserve(raw.size());
    // Valid sequences are copied byte for byte and only malformed ones are replaced. The loop
    // advances by the bytes the decoder reports, so that number must be at least one.
    for (std::size_t at = 0; at < raw.size();) {
        const Utf16::Decoded decoded = Utf16::DecodeAt(raw, at);
        if (decoded.m_valid)
            text.append(raw.substr(at, decoded.m_bytes));
        else
            Utf16::AppendCodePoint(text, decoded.m_codePoint);
        at += decoded.m_bytes;
    }
    return text;
}

// Runs the normal load with the flag set, so LoadSaveRecords resets records instead of reading
// them. The flag stays set for later loads of this manager.
void SaveManager::ResetSaveDataRecords()
{
    m_resetSaveRecords = true;
    ReadUserData();
}

// Unlike ResetSaveDataRecords, this also saves during the load: a save and DataSaved follow each
// record that is reset.
void SaveManager::ResetSaveDataFile()
{
    m_resetSaveRecords = true;
    m_resetSavedFile = true;
    ReadUserData();
}

void SaveManager::FixCardCollection()
{
    if (ISaveCardCollection* collection = Find<ISaveCardCollection>())
        collection->FixCardCollection();
}

void SaveManager::NeedFixCardCollection()
{
    if (ISaveCardCollection* collection = Find<ISaveCardCollection>())
        (void)collection->CheckIfCollectionBroken();
}

void SaveManager::FixTeam()
{
    if (ISaveServer* server = Find<ISaveServer>())
        (void)server->RepairDeck(DEFAULT_DECK);
}

// Writes what LoadSaveRecords has gathered. Each load appends to that text, and records that were
// reset without a read add nothing; while it is empty the file is left alone.
void SaveManager::PrintObjects()
{
    if (m_saveRecordsData.empty())
        return;
    const auto path = engine::App::PersistentDataPath() / std::string(RECORDS_DATA_FILE);
    if (!engine::io::WriteAllText(path, m_saveRecordsData + "\n"))
        engine::Console::Warning("Save records data not written: " + engine::io::LastError());
}

std::size_t SaveManager::TreeIndex(std::string_view key) const
{
    // Without a tree the answer 0 is not a valid index, so callers test m_dataTree first.
    if (!m_dataTree)
        return 0;
    const auto found = std::find_if(m_dataTree->begin(), m_dataTree->end(), [&](const auto& entry) { return entry.first == key; });
    return static_cast<std::size_t>(found - m_dataTree->begin());
}

bool SaveManager::InTree(std::string_view key) const { return m_dataTree && TreeIndex(key) < m_dataTree->size(); }

std::string* SaveManager::TreeText(std::string_view key)
{
    if (!m_dataTree)
        return nullptr;
    const std::size_t at = TreeIndex(key);
    return at < m_dataTree->size() ? &(*m_dataTree)[at].second : nullptr;
}

// Tries the remembered position first and searches the tree only when the key there differs, which
// keeps a save from searching the list for each binding. A wrong position costs one search and is
// then corrected.
std::string* SaveManager::BindingTreeText(std::size_t binding, std::string_view key)
{
    if (!m_dataTree)
        return nullptr;
    DataTree& tree = *m_dataTree;
    if (binding < m_treePositions.size()) {
        const std::size_t at = m_treePositions[binding];
        if (at < tree.size() && tree[at].first == key)
            return &tree[at].second;
    }
    const std::size_t at = TreeIndex(key);
    if (at == tree.size())
        return nullptr;
    // New slots filled with 0 do no harm, since the key at a position is compared before use. If
    // binding 5 is the first one found, at entry 9, slots 0 to 4 hold 0 and slot 5 holds 9.
    if (binding >= m_treePositions.size())
        m_treePositions.resize(binding + 1, 0);
    m_treePositions[binding] = at;
    return &tree[at].second;
}
