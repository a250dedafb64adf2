#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "store/NamedSaveRecord.h"

/// The save tree: one JSON text per save record under its "DWK:" key in the key-value store,
/// read into the bound records at start-up, written back on every save together with the
/// player profile, and mirrored into the backend's private user state as the cloud copy. At the
/// first start after the previous app generation it imports that generation's save once.
///
/// One live instance, found through the singleton registry. The bindings (`ObjectsToSave`) are
/// configuration (see SaveTreeBindings); the manager owns the bound records, other code reaches
/// them with GetSaveRecord<T>(). The profile, audio, server, HUD and card-collection steps go
/// through the interfaces of SaveManagerLinks.h and are skipped while their owner is missing.
/// Main thread only; every operation runs to completion inside the call.
class SaveManager : public ComponentSingleton
{
public:
    /// The save tree in its load order, which is also the order of the cloud copy.
    static constexpr std::array<std::string_view, 28> SAVE_TREE_KEYS{
        "DWK:up",  "DWK:nii", "DWK:us",  "DWK:cc",  "DWK:dm",  "DWK:fim", "DWK:mm",
        "DWK:er",  "DWK:sg",  "DWK:bm",  "DWK:inb", "DWK:fst", "DWK:trs", "DWK:dbm",
        "DWK:ach", "DWK:dcm", "DWK:plu", "DWK:pvp", "DWK:elm", "DWK:spd", "DWK:rcd",
        "DWK:csp", "DWK:NUS", "DWK:SUB", "DWK:CHA", "DWK:CSE", "DWK:TCP", "DWK:EPS"};
    /// The cloud copy's marker of the current text format; not part of the tree.
    static constexpr std::string_view NEW_FORMAT_KEY = "DWK:new";
    static constexpr std::string_view NEW_FORMAT_TEXT = R"({"isNew":true})";
    /// The previous generation's backend user id; its presence means the import is done.
    static constexpr std::string_view OLD_USER_ID_KEY = "ovn:id";
    static constexpr std::string_view RECORDS_DATA_FILE = "SaveRecordsData.csv";
    static constexpr std::string_view DEFAULT_DECK = "default";

    /// Keys and texts in tree order.
    using DataTree = std::vector<std::pair<std::string, std::string>>;

    /// Bindings in processing order; empty at construction. A binding whose key is not in the
    /// tree is never loaded, saved or mirrored.
    std::vector<NamedSaveRecord> ObjectsToSave;

    /// Raised with whether the local copy was kept when a cloud conflict is settled.
    static engine::Event<bool> CloudSaveFinished;
    engine::Event<> DataLoaded;
    engine::Event<> DataSaved;
    engine::Event<> PurchasesRestored;
    engine::Event<> EnergySaved;

    /// The start-up load: the one-time legacy import while the store lacks "ovn:id", then
    /// LoadDataTree, then DataLoaded. A failure of the import is logged and the load goes on.
    void ReadUserData();
    /// A new tree from the store, the local profile, then every record read (after an import,
    /// through ReadOld, then saved at once) and the profile's mute flags applied.
    void LoadDataTree();
    /// One operation's saves, so that the player's state on disk is the state before or after it:
    /// while a scope is open, SaveDataTree and SaveUserData only note that a save is due and
    /// every store flush waits. The outermost scope's end writes the tree once and flushes once
    /// (one journal batch) when a save was asked for or a bound record changed inside it, so an
    /// operation that changes a record inside a scope needs no save call of its own; then it
    /// raises DataSaved if an inner SaveUserData asked for it. Open it only within one
    /// synchronous call on the main thread.
    class SaveScope
    {
    public:
        SaveScope();
        /// Errors of the final save are logged.
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
        static bool IsOpen();
    };

    /// While one is held, saves write nothing (not the tree, the store or the profile), so the
    /// store keeps the player's state from before it even if the app is killed meanwhile. For
    /// throw-away play whose holder puts the records back in memory before releasing it.
    class SaveHold
    {
    public:
        SaveHold();
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
        static bool IsHeld();
    };

    /// SaveDataTree, then DataSaved.
    void SaveUserData();
    /// Every bound record's text into the tree and the store, the profile saved, one flush. Only
    /// the records that changed are serialised: a record that reports its changes is skipped
    /// while it reports none since its text was last written or found stored; the others are
    /// serialised and written when their text differs. Before the first load only the profile
    /// is saved and the store flushed.
    void SaveDataTree();

    /// What a save does about a record that changed without reporting it (seen by serialising
    /// the reporting records too: all of them at a save that writes, the next one in turn at a
    /// save under a hold): nothing, log an error, or log and abort, so a test fails.
    /// Whatever the setting, a pause (which comes before the app is sent away or closed) looks for
    /// such changes and stores them.
    enum class ReportCheck { Off, Log, Fail };
    /// Off in a release build and Log otherwise, unless DWK_SAVE_REPORT_CHECK says "off", "log"
    /// or "fail" (every test suite with the save manager in it runs with "fail", as does the
    /// auto-play bench's check of its first matches).
    static void SetReportCheck(ReportCheck check);
    static ReportCheck GetReportCheck();
    /// Serialises the reporting records that reported nothing since their last write and stores
    /// each one whose text changed all the same, logging it as under ReportCheck::Log (and
    /// aborting under Fail); one flush when any was stored. What was reported waits for the next
    /// save, as ever. Writes nothing while a hold is held or before the first load.
    void SaveUnreportedChanges();
    /// SaveDataTree, then the marker and every tree entry into the private user state, then the
    /// server profile. Sends nothing. False (logged) without a private user state service.
    bool SaveDataServer();
    /// Restores the records from the private user state: an empty text resets a record, a key
    /// the copy lacks keeps it; Read with the marker present, ReadOld without. Then SaveDataTree
    /// and DataSaved. False (logged, nothing changed) without a private user state service, and
    /// when any record's cloud text fails to read: then every record keeps what it held and
    /// nothing is saved.
    bool ReadDataServer();
    static void OnCloudSaveFinishedInvoke(bool local);

    /// The first bound record of class T, or none. The answer per class is remembered until a
    /// binding's record changes, since some records are read every frame.
    template <class T>
    std::shared_ptr<T> GetSaveRecord() const
    {
        RecordLookup& lookup = LookupFor(RecordTypeSlot<T>());
        if (!lookup.m_known) {
            lookup.m_known = true;
            lookup.m_index = NO_RECORD;
            for (std::size_t i = 0; i < ObjectsToSave.size(); ++i)
                if (T* typed = dynamic_cast<T*>(ObjectsToSave[i].recordToSave.get())) {
                    lookup.m_index = i;
                    lookup.m_typed = typed;
                    break;
                }
        }
        if (lookup.m_index == NO_RECORD)
            return nullptr;
        return std::shared_ptr<T>(ObjectsToSave[lookup.m_index].recordToSave, static_cast<T*>(lookup.m_typed));
    }

    /// Completion of the login started after an import: on success the HUD alias and the
    /// profile's after-login step.
    void OnOldSaveLogin(bool succeeded);

    /// Imports the previous generation's text save into the store (no flush): entries cut at
    /// "&3", key on line 4 and value on line 6 of each; after "ovn:id" only the last 69 entries.
    static void ReadOldSaveData(std::string_view text);
    /// The old save file's bytes as UTF-8 text; a malformed sequence becomes U+FFFD.
    static std::string DecodeOldSaveText(std::span<const std::uint8_t> bytes);

    // Maintenance, bound to debug controls.
    void ResetSaveDataRecords();
    void ResetSaveDataFile();
    void FixCardCollection();
    void NeedFixCardCollection();
    void FixTeam();
    /// Writes the records' diagnostics text to "SaveRecordsData.csv" in the persistent data folder.
    void PrintObjects();
    static std::string GetOldSaveDataPathTest() { return "brvt/qhvk/3/weddqui/isogg/kmpilz.mntllbh"; }

    /// The tree, or none before the first load.
    const std::optional<DataTree>& GetDataTree() const { return m_dataTree; }
    const std::string& SaveRecordsData() const { return m_saveRecordsData; }
    bool OldSaveFileFound() const { return m_oldSaveFileFound; }
    bool ResetsRecords() const { return m_resetSaveRecords; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    void ImportOldSave();
    /// What SaveDataTree does outside a scope.
    void WriteDataTree();
    /// Stores the texts of the records that changed into the tree and the store. With the report
    /// check on, the reporting records that reported nothing are serialised too, and one found
    /// changed is logged and stored.
    void WriteChangedRecords();
    /// Whether a bound record reported a change since the outermost scope opened, or, for one
    /// that does not report, whether its text differs from the tree's.
    bool RecordsChangedInScope();
    /// A reporting record that reported nothing since its text was last written or found stored.
    bool Unchanged(std::size_t binding, const SaveRecord& record) const;
    /// Serialises the records Unchanged says nothing of, at most `limit` of them starting after the
    /// last one looked at, and logs each whose text differs from the tree's, storing it with
    /// `store`; whether one differed.
    bool FindUnreportedChanges(bool store, std::size_t limit = static_cast<std::size_t>(-1));
    /// Logs the record that changed without reporting it; aborts under ReportCheck::Fail.
    void ReportMissed(std::string_view key) const;
    /// Reads every bound record from the tree; the previous generation's texts (`oldData`) with
    /// ReadOld, a record that fails that reset, and the tree saved at once.
    void LoadSaveRecords(bool oldData);
    /// The tree entry holding `key`, or the tree's size when none does (or there is no tree).
    std::size_t TreeIndex(std::string_view key) const;
    bool InTree(std::string_view key) const;
    std::string* TreeText(std::string_view key);
    /// TreeText for the binding at `binding`.
    std::string* BindingTreeText(std::size_t binding, std::string_view key);

    std::optional<DataTree> m_dataTree;
    // Where each binding's key was last found in the tree, checked before it is used: a save
    // looks up every binding.
    std::vector<std::size_t> m_treePositions;
    bool m_resetSaveRecords = false;
    bool m_resetSavedFile = false;
    std::string m_saveRecordsData;
    bool m_oldSaveFileFound = false;
    // Set by saves inside a save scope, done at its end.
    bool m_saveDue = false;
    bool m_savedEventDue = false;
    // Per binding: the record and its change count when its text was last written or found
    // equal to the tree's; a record not yet seen, or a different one, is serialised.
    // The record is held so that no other can take its place unnoticed.
    struct Written
    {
        std::shared_ptr<const SaveRecord> m_record;
        std::uint64_t m_changes = 0;
    };
    std::vector<Written> m_written;
    // The bound records' change counts when the outermost scope opened.
    struct ScopeStart
    {
        const SaveRecord* m_record = nullptr;
        std::uint64_t m_changes = 0;
    };
    std::vector<ScopeStart> m_scopeStart;
    // The binding a look for unreported changes starts at, so that looks limited to a few records
    // take each in turn.
    std::size_t m_nextCheck = 0;

    static constexpr std::size_t NO_RECORD = static_cast<std::size_t>(-1);
    struct RecordLookup
    {
        bool m_known = false;
        std::size_t m_index = NO_RECORD;
        void* m_typed = nullptr;
    };
    static std::size_t NextRecordTypeSlot();
    template <class T>
    static std::size_t RecordTypeSlot()
    {
        static const std::size_t slot = NextRecordTypeSlot();
        return slot;
    }
    /// The remembered lookup of a class, all forgotten first when the bound records are no
    /// longer those they were made from.
    RecordLookup& LookupFor(std::size_t slot) const;
    // The records the lookups were made from, held so none of them can be replaced unnoticed.
    mutable std::vector<std::shared_ptr<SaveRecord>> m_lookedUpRecords;
    mutable std::vector<RecordLookup> m_recordLookups;
};
