#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/SaveManager.h"
#include "store/SaveRecord.h"

/// The player's save as a harness run found it. A harness match ends as a player's match does,
/// granting silver, fame and the MVP's experience; putting the records back after every round keeps
/// each round the same match wherever it falls in a run, and leaves the player's save as it was.
/// While a run is kept its saves are held, so the store keeps the save from before the run even
/// if the app is killed mid-round, and putting back is in memory only.
class AutoPlayPlayerState
{
public:
    /// Before a round's match is built: keeps every bound save record's text and holds the saves
    /// when no run's are kept, and puts them back first when the last round was left before its end.
    void BeginRound();
    /// After a round's match has ended: puts the kept texts back; after the last round of a run
    /// they are forgotten and saves go to the store again, so the next run keeps the save as it
    /// is then.
    void EndRound(bool lastRound);
    /// Puts the save back if a round was left before its end, forgets the kept texts and lets
    /// saves through again.
    void Abandon();
    bool RoundOpen() const { return m_roundOpen; }

private:
    void Keep();
    /// The first put-back of a run reads every record's text; later ones only the records that
    /// changed and those whose reading takes from them, each from its text or from the state
    /// that text read to. A record whose text does not read is logged and the others are still
    /// put back.
    void PutBack();
    void Forget();

    /// Where a record stands among those whose reading takes from another's.
    enum class Takes
    {
        Nothing,
        /// The inventory counter, which the collection's reading raises.
        IsTheCounter,
        /// The collection, which takes the counter.
        IsTheCollection,
        /// A record whose reading takes from the collection.
        FromTheCollection,
    };
    struct KeptRecord
    {
        std::shared_ptr<SaveRecord> m_record;
        Takes m_takes = Takes::Nothing;
        std::string m_text;
        /// The record's change count when its text was kept or put back.
        std::uint64_t m_changes = 0;
        /// The record as its text read, for records that can be put back without parsing it.
        std::unique_ptr<SaveRecord::KeptState> m_read;
    };
    static Takes TakesOf(const SaveRecord& record);
    static bool Changed(const KeptRecord& entry);

    std::vector<KeptRecord> m_records;
    std::optional<SaveManager::SaveHold> m_hold;
    bool m_kept = false;
    /// Until the first put-back of a run: it reads every record, as a load does.
    bool m_readAll = false;
    bool m_roundOpen = false;
};
