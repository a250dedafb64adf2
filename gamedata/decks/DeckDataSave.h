#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "store/SaveRecord.h"

class CardDatabase;
class CardInstance;

/// The state of one deck: five card slots, team name, strip, colour set, fame level and rings.
/// It is written as a JSON text inside the decks record. A slot read back from that text holds
/// the collection's own owned card (found by inventory id), so changes to the owned card show in
/// the deck; a slot the collection cannot fill stays empty.
///
/// Read and ReadOld read each member on its own: a missing or unreadable member keeps its
/// default and is logged, and reading goes on.
class DeckDataSave : public SaveRecord
{
public:
    static constexpr int NUM_SLOTS = 5;

    /// "card_slots" (each slot the card's text as a JSON string, or null), "team_colours_id",
    /// "team_name", "team_strip", "fame", "champ".
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form: slots under "0" to "4", each an object with "id", "lvl" and "inv".
    void ReadOld(std::string_view text) override;
    /// The starter cards of the collection in slot order (a starter the database does not know
    /// leaves its slot empty), colour set 26, "ALLEY CATS", "player_strip_2", fame 0, rings 0.
    void Reset() override;

    std::string TeamName = "ALLEY CATS";
    int TeamColoursId = 26;
    std::string TeamStrip = "player_strip_2";
    engine::Ref<CardDatabase> m_cardDb;
    std::array<std::shared_ptr<CardInstance>, NUM_SLOTS> m_cardSlots;
    int fame_level = 0;
    int champion_rings = 0;

private:
    void ReadTeamMembers(MemberReader& reader);
};
