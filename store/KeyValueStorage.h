#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "store/Journal.h"
#include "store/KeyValue.h"
#include "store/KeyValueStorageCollection.h"
#include "store/Value.h"

namespace Tarnby::Core::Storage {

/// Where an earlier build may have kept the store on the device (external and internal app
/// folders). Only reported at start-up: the store always lives in the persistent data folder.
class IStorageFolderProbe
{
public:
    virtual ~IStorageFolderProbe() = default;
    /// A folder, or empty.
    virtual std::string GetExternalStoragePath() = 0;
    virtual std::string GetInternalStoragePath() = 0;
};

struct KeyValueStorageSettings
{
    /// Where "Shared.storage" lives; empty for the engine's persistent data folder.
    std::filesystem::path m_folder;
    /// The journal's 11-byte HMAC key: every build that must read existing files needs the same
    /// bytes. Set at build time with DWK_JOURNAL_KEY; never logged.
    std::vector<std::uint8_t> m_journalKey = DefaultJournalKey();

    static std::vector<std::uint8_t> DefaultJournalKey();
};

/// What a start-up did about a damaged store file, for the player to be told.
struct StoreRecovery
{
    enum class Outcome
    {
        /// The main file's records up to the damage are kept.
        KeptWhatWasRead,
        /// The previous copy held more and is used instead.
        UsedPrevious,
        /// Neither file held anything readable: the store starts empty, a new profile.
        NothingReadable,
    };
    Outcome m_outcome = Outcome::KeptWhatWasRead;
    /// Entries the store holds after the recovery.
    int m_entries = 0;
    /// Where the damaged file was kept; empty when no copy could be kept.
    std::filesystem::path m_damagedCopy;

    /// One sentence: what happened, what was kept and where the damaged copy lies.
    std::string Describe() const;
};

/// The device's one persistent store: entries under text keys in memory, every change recorded in
/// the journal "Shared.storage" before memory changes. Built by the first operation, which
/// replays the journal and compacts it; compacted again on every pause. Main thread only.
class KeyValueStorage : public std::enable_shared_from_this<KeyValueStorage>
{
    struct Token
    {
    };

public:
    static constexpr std::string_view JournalFinishedCompaction = "JournalWasCompactedKey";
    static constexpr std::string_view Backup = "backup";
    static constexpr std::string_view Previous = "previous";
    /// A damaged main file is kept under its path followed by this word and a number; only the two
    /// newest copies are kept.
    static constexpr std::string_view Damaged = "damaged";
    static constexpr std::string_view FILE_NAME = "Shared.storage";

    /// Used by the next instance that is built.
    static void SetSettings(KeyValueStorageSettings settings);
    /// The recovery of the last start-up that found its file damaged, handed out once.
    static std::optional<StoreRecovery> TakeRecovery();
    static const KeyValueStorageSettings& Settings();
    static void SetStorageFolderProbe(std::shared_ptr<IStorageFolderProbe> probe);

    /// The single instance, built (replayed, compacted) on first use.
    static KeyValueStorage& Instance();
    static bool HasInstance();

    static std::shared_ptr<SingleValue> SetValue(std::string_view key, Value value);
    /// `defaultValue` when the key is missing or holds a list or dictionary.
    static Value GetValue(std::string_view key, const Value& defaultValue = Value());
    /// Whether the key holds a single value that is this very text (no conversion, no copy).
    static bool HoldsText(std::string_view key, std::string_view text);
    /// The payload when the key holds a single value of exactly T's kind; never converts.
    template <class T>
    static std::optional<T> TryGetValue(std::string_view key);
    /// The entry when it is of class T.
    template <class T>
    static std::shared_ptr<T> TryGetKeyValue(std::string_view key);
    static std::shared_ptr<ListValue> SetList(std::string_view key, std::vector<Value> values);
    static std::shared_ptr<ListValue> SetList(std::string_view key, std::span<const Value> values)
    {
        return SetList(key, std::vector<Value>(values.begin(), values.end()));
    }
    static std::shared_ptr<ListValue> SetList(std::string_view key, std::initializer_list<Value> values)
    {
        return SetList(key, std::vector<Value>(values));
    }
    /// ArgumentException for a key given twice, before anything is journaled.
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key,
                                                          std::vector<std::pair<std::string, Value>> pairs);
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key,
                                                          std::initializer_list<std::pair<std::string, Value>> pairs)
    {
        return SetDictionary(key, std::vector<std::pair<std::string, Value>>(pairs));
    }
    /// Alternating keys (converted to text) and values; a trailing odd element is ignored.
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key, std::span<const Value> items);
    /// A map of text to T: a Value item is stored as it is, any other becomes Value::Create(item).
    template <class Map>
        requires requires { typename Map::mapped_type; }
    static std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key, const Map& map);
    static bool Remove(std::string_view key);
    static bool Remove(const KeyValue& entry) { return Remove(entry.Key()); }
    static bool Contains(std::string_view key);
    static void Clear();
    /// Raises OnBeforeFlushed, then hands the buffered records to the file, where they survive
    /// the process. Throws JournalWriteError when the file refuses them (they stay buffered).
    static void Flush();
    /// While one is open, Flush only notes that it was asked for; the outermost scope's end
    /// flushes once, so the records of one operation reach the journal as one batch. Open it only
    /// within one synchronous call on the main thread.
    class FlushScope
    {
    public:
        FlushScope() { HoldFlushes(); }
        ~FlushScope() { ReleaseFlushes(); }
        FlushScope(const FlushScope&) = delete;
        FlushScope& operator=(const FlushScope&) = delete;
    };
    /// What FlushScope does; every hold needs its release. A failed flush at the last release is
    /// logged, its records staying buffered for the next flush.
    static void HoldFlushes();
    static void ReleaseFlushes();
    static bool FlushesHeld();
    /// A live read-only view of all entries in key order; valid until Dispose.
    static const KeyValueStorageCollection& GetKeySpace();
    /// Closes the file; the next operation builds a new instance and replays the file again.
    static void Dispose();

    /// The pause hook: on pausing, flush, close, compact and reopen. A writer that cannot flush
    /// stays open with its records unless the compaction succeeds. Forwarded to the instance when
    /// there is one; subscribed to the engine's pause notification.
    static void ApplicationPaused(bool paused);
    void OnApplicationPaused(bool paused);

    bool RemoveKey(std::string_view key);

    struct WriteResult
    {
        bool m_succeeded = false;
        std::optional<std::string> m_exception;
        int m_valuesToWrite = -1;
        int m_valuesThatWereWritten = -1;
    };
    /// Writes the whole content into a fresh journal between the two compaction markers.
    WriteResult WriteToJournal(Journal& journal);
    /// True when the compacted file is in place.
    bool Compact(bool duringInit);
    void CheckForPreviousOrBackupIfMissing();
    void MediateFilePathForAndroidPermissions();

    const std::filesystem::path& JournalPath() const { return m_journalPath; }
    std::filesystem::path SiblingPath(std::string_view word) const;
    int PreviousCommandNumber() const { return m_previousCommandNumber; }

    engine::Event<> OnBeforeFlushed;

    explicit KeyValueStorage(Token);
    ~KeyValueStorage();
    KeyValueStorage(const KeyValueStorage&) = delete;
    KeyValueStorage& operator=(const KeyValueStorage&) = delete;

private:
    void Initialise();
    void RecoverFromPrevious(bool mainUnfinished);
    bool RestoreAfterSetAside(const std::filesystem::path& newestDamaged);
    void KeepAppendingAfterFailedCompaction();
    /// The damaged copies beside the journal by their number, oldest first.
    std::vector<std::pair<int, std::filesystem::path>> DamagedCopies() const;
    std::filesystem::path NextDamagedPath() const;
    void RemoveOldDamagedCopies() const;
    /// Whether the file is a whole compaction: both markers, and nothing after the second.
    bool IsCompleteCompaction(const std::filesystem::path& path) const;
    std::shared_ptr<DictionaryValue> PutDictionary(std::string_view key, std::vector<std::pair<std::string, Value>> pairs);

    std::filesystem::path m_journalPath;
    std::shared_ptr<Journal> m_journal;
    std::unique_ptr<Journal::Writer> m_journalWriter;
    KeyValueStorageCollection m_collection;
    int m_previousCommandNumber = -1;
    std::vector<std::uint8_t> m_key;
    engine::ListenerId m_pauseListener = 0;

    // Recovery state of the start-up: the main file stopped at damage; the store holds what
    // "previous" held instead (then with its record count and valid length).
    bool m_mainDamaged = false;
    bool m_mainHoldsNoRecord = false;
    bool m_restoredFromPrevious = false;
    int m_previousRecords = 0;
    std::uint64_t m_previousValidLength = 0;
    std::uint64_t m_previousFileLength = 0;
    bool m_previousDamaged = false;
    std::optional<std::filesystem::path> m_mainMovedTo;
    std::optional<StoreRecovery::Outcome> m_recoveryOutcome;
};

template <class T>
std::optional<T> KeyValueStorage::TryGetValue(std::string_view key)
{
    const auto entry = TryGetKeyValue<SingleValue>(key);
    return entry ? entry->Get().TryGet<T>() : std::nullopt;
}

template <class T>
std::shared_ptr<T> KeyValueStorage::TryGetKeyValue(std::string_view key)
{
    return std::dynamic_pointer_cast<T>(Instance().m_collection.TryGetValue(key));
}

template <class Map>
    requires requires { typename Map::mapped_type; }
std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string_view key, const Map& map)
{
    std::vector<std::pair<std::string, Value>> pairs;
    pairs.reserve(map.size());
    for (const auto& [itemKey, item] : map) {
        if constexpr (std::same_as<std::decay_t<decltype(item)>, Value>)
            pairs.emplace_back(std::string(itemKey), item);
        else
            pairs.emplace_back(std::string(itemKey), Value::Create(item));
    }
    return SetDictionary(key, std::move(pairs));
}

}  // namespace Tarnby::Core::Storage
