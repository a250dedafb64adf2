#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SaveRecord;

/// The player's save as a harness run found it. A harness match ends as a player's match does,
/// granting silver, fame and the MVP's experience; putting the save back after every round keeps
/// each round the same match wherever it falls in a run, and leaves the player's save as it was.
class AutoPlayPlayerState
{
public:
    /// Before a round's match is built: keeps every bound save record's text when no run's are
    /// kept, and puts them back first when the last round was left before its end.
    void BeginRound();
    /// After a round's match has ended: puts the kept texts back and saves them; after the last
    /// round of a run they are forgotten, so the next run keeps the save as it is then.
    void EndRound(bool lastRound);
    /// Puts the save back if a round was left before its end, and forgets the kept texts.
    void Abandon();

private:
    void Keep();
    /// A record whose text does not read is logged and the others are still put back.
    void PutBack();
    void Forget();

    std::vector<std::pair<std::shared_ptr<SaveRecord>, std::string>> m_records;
    bool m_kept = false;
    bool m_roundOpen = false;
};
