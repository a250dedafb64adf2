#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "gamedata/decks/DeckData.h"
#include "store/SaveRecord.h"

class CardDatabase;

/// The player's decks (in practice one, "default"), each a deck with its own record. Reading and
/// resetting take cards from the card collection, so the card collection record must be read or
/// reset first; each then pushes the default deck's team name through TeamDataServices.
class DeckManagerSave : public SaveRecord
{
public:
    struct DeckNameDataPair
    {
        std::string Name;
        std::shared_ptr<DeckData> Data;
    };

    /// "decks": an array of the decks' record texts; names are not saved.
    std::string Save() override;
    /// Every deck read is named "default". A deck text that cannot be read is logged and left out.
    void Read(std::string_view text) override;
    /// The earlier form: "decks" is an object whose values are the decks' earlier texts.
    void ReadOld(std::string_view text) override;
    /// The starter team: a "default" deck holding copies of the collection's starter cards in
    /// slot order (as many slots as starters are found), a strip 0 to 7 and one of the eleven
    /// starter colour sets drawn at random, and an empty team name.
    void Reset() override;
    std::string PrintState() override;
    /// The decks and their cards report their own changes; CreateDeck reports the new deck.
    bool ReportsChanges() const override { return true; }
    /// Each deck's values with its slots as inventory ids; none while a slot is empty, since a
    /// read looks such a slot's card up again.
    std::unique_ptr<KeptState> KeepState() override;
    /// New decks with the kept values, each slot the collection's card of the kept inventory id,
    /// then the team data pushed, as a read does.
    bool RestoreState(const KeptState& kept) override;

    /// Appends a new empty deck under the name. Valid while the record keeps the pair.
    DeckData& CreateDeck(std::string name);
    /// Reloads the teams and pushes the default deck's team name to the team manager and the
    /// profile; an empty name (a reset deck) is not pushed.
    void UpdateTeamData();

    static constexpr std::array<int, 11> STARTER_COLOURS_IDS = {0, 10, 14, 19, 24, 27, 28, 34, 40, 43, 49};
    static constexpr int NUM_STARTER_STRIPS = 8;

    engine::Ref<CardDatabase> m_cardDb;
    std::vector<DeckNameDataPair> DeckMap;

protected:
    std::uint64_t OutsideChanges() const noexcept override;
};
