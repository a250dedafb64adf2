#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/json/JsonValue.h"
#include "engine/Behaviour.h"
#include "gamedata/decks/DeckManagerSave.h"

class DeckData;

/// The built-in teams of the core data bundle's "opponents" text, one deck per team in file
/// order, handed out by index. Main thread only.
class OpponentManager : public engine::Behaviour
{
public:
    static constexpr std::string_view TEXT_ASSET_NAME = "opponents";

    /// Reads the opponents text once; true at once when already loaded. A missing member is
    /// logged with its error and ends the load with false, keeping the teams before the failing
    /// one; a later Load starts again from the first team.
    bool Load();
    /// As Load, from a text.
    bool LoadFromText(std::string_view json);
    /// Reads one player object into the deck's slot "inv"; a card id the database does not know
    /// leaves the slot empty. False, logged, for a missing member.
    bool LoadOpponentPlayer(int whichPlayer, const JsonDictionary& playerData, DeckData& newDeck);
    /// None outside the list. Valid while the manager keeps its teams.
    std::shared_ptr<DeckData> GetOpponentByIndex(int index) const;

    const std::vector<DeckManagerSave::DeckNameDataPair>& DeckMap() const { return m_deckMap; }
    bool IsLoaded() const { return m_isLoaded; }

private:
    std::vector<DeckManagerSave::DeckNameDataPair> m_deckMap;
    bool m_isLoaded = false;
};
