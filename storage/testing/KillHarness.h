#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"
#include "store/NamedSaveRecord.h"

class SaveManager;

namespace storage::testing {

/// The store's content as the next start would replay it from a journal file: each key's value
/// as text (a list or dictionary as its items joined), committed batches only.
using StoreContent = std::map<std::string, std::string, std::less<>>;
StoreContent CommittedContent(const std::filesystem::path& journal);

/// Points the key-value store at a folder of its own for the scope, without syncing to the disk
/// (kills, not power loss, are what the tests simulate); the store built before is disposed.
class ScopedTempStore
{
public:
    ScopedTempStore();
    ~ScopedTempStore();
    ScopedTempStore(const ScopedTempStore&) = delete;
    ScopedTempStore& operator=(const ScopedTempStore&) = delete;

    std::filesystem::path JournalPath() const;

private:
    engine::testing::TempFolder m_folder;
    bool m_syncWas = true;
};

/// Binds records into the save manager's tree as the game's scene does, keeping their state:
/// each record's text goes into the store, the tree is loaded back from it and flushed.
void BindSaveTree(SaveManager& saves, std::vector<NamedSaveRecord> bindings);

/// Where the kills of one operation left the store.
struct KillOutcome
{
    /// The operation's journal writes (calls that hand bytes to the OS) when it runs to its end.
    int m_writes = 0;
    /// Kills that left the store exactly as before the operation.
    int m_before = 0;
    /// Kills that left every key the operation changes changed and no other (the values it makes
    /// afresh, a transaction id, a time, a drawn card, differ from run to run).
    int m_after = 0;
    /// One line per kill that left neither state, naming the keys that differ from each.
    std::vector<std::string> m_mixed;
    /// The keys the operation changed.
    std::vector<std::string> m_changedKeys;
};

/// Runs `operation` in forked children over the store as it stands (flushed, open for writing):
/// once to its end, to learn its writes and the keys it changes; then once stopped dead before
/// each of those writes; then `randomKills` times killed with SIGKILL at a random moment while
/// each write is slowed down. After each child the journal is cut back to its length before the
/// operation, so this process's store and objects never change.
/// `decided`, when given, reads what the operation decides from a store's content (balances,
/// levels: no value made afresh); a kill then counts as before or after only when that reading
/// is the one before or after, which catches an operation saved in several whole saves.
KillOutcome KillOperation(const std::function<void()>& operation, int randomKills, std::uint32_t seed,
                          const std::function<std::string(const StoreContent&)>& decided = {});

/// A `decided` reading of these records whole: each save writes every record, so their keys alone
/// would not show an operation saved in parts. `afresh`, when given, is a pattern of the values the
/// operation makes afresh in each run (an id, a time); each of its matches reads as "<afresh>".
std::function<std::string(const StoreContent&)> ReadRecords(std::vector<std::string> keys, const std::string& afresh = {});

/// The store flushed, then its journal file's bytes: a refused operation leaves them as they were.
std::vector<std::uint8_t> FlushedJournal();

/// The pattern of a random GUID, as the sandbox's transaction ids and the inbox's messages have.
inline constexpr const char* GUID_PATTERN = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

}  // namespace storage::testing
