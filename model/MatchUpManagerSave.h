#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/MatchUp.h"
#include "store/SaveRecord.h"

/// The current multiplayer matchups and the grudge matches, and whether new matchups may be
/// looked for. The matchup manager fills and uses it.
///
/// Read and ReadOld empty both lists first, then read each member on its own: a member or a match
/// that is missing or unreadable is logged and left out, and reading goes on. Current matchups
/// get their decks as they are read; grudge matches read from the current form get none.
class MatchUpManagerSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// "grudges" and "current" (arrays of match texts), then "allow_new" (1 or 0).
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form holds each list as an object of match objects; every match gets its deck.
    /// A list that cannot be read in full is left empty ("!!! MatchUpManager <list> FormatUnknown")
    /// and reading goes on.
    void ReadOld(std::string_view text) override;
    /// Empties both lists and allows new matchups.
    void Reset() override;
    /// The matchup manager reports every change it makes (each hand-out of its lists).
    bool ReportsChanges() const override { return true; }

    std::string m_grudgeMatchesKey = "grudges";
    std::string m_currentMatchesKey = "current";
    std::string m_allowNewMatchesKey = "allow_new";

    std::vector<MatchUp> GrudgeMatches;
    /// Sorted by rank, lowest first, as one search found them.
    std::vector<MatchUp> CurrentMatches;
    /// False in a new record, true after Reset.
    bool NewMatchesAllowed = false;
};
