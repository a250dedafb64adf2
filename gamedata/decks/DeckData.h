#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/decks/DeckDataSave.h"

class CardInstance;

/// Deck slot positions; the first slot is the captain's.
enum class CardDeckPos : int
{
    DeckNotInDeck = -1,
    DeckSlot1 = 0,
    DeckSlot2 = 1,
    DeckSlot3 = 2,
    DeckSlot4 = 3,
    DeckSlot5 = 4,
    DeckNumTotalSlots = 5,
    DeckSlotCaptain = 0,
};

/// A team of five card slots with its name, strip and colours: the player's own team or an
/// opponent's. Its state lives in its own record. It also writes and reads the public user state
/// string through which a team is published to other players. Main thread only.
class DeckData
{
public:
    static constexpr int PUBLIC_USER_STATE_VERSION_NUMBER = 4;
    static constexpr int PUBLIC_USER_STATE_PREVIOUS_VERSION_NUMBER = 3;
    static constexpr int DEFAULT_CARD_ID = 2728;
    static constexpr std::string_view STRIP_RESOURCE_PREFIX = "player_strip_";
    static constexpr int NUM_SLOTS = 5;
    /// Read in place of a missing public user state.
    static constexpr std::string_view FALLBACK_PUBLIC_USER_STATE = "4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1";

    /// The public user state string: 16 comma-separated fields. Commas are taken out of the team
    /// name first, since the format has no escaping.
    std::string SavePublicUserStateDeck();
    /// Rebuilds the deck from a public user state string (the fallback string for none). The
    /// string comes from other players' devices: false, with the five slots emptied and the
    /// other fields kept, for an unknown version, a field count other than the version's, or a
    /// numeric field that is not a decimal integer in its range (0 to 65535; rings a 32-bit
    /// integer). An unknown card id becomes card 2728 at the given level.
    bool LoadFromPublicUserState(const std::optional<std::string>& publicUserState);

    const std::string& TeamName() const { return DeckDataSave.TeamName; }
    const std::string& GetTeamName() const { return DeckDataSave.TeamName; }
    const std::string& TeamStrip() const { return DeckDataSave.TeamStrip; }
    const std::string& GetTeamStrip() const { return DeckDataSave.TeamStrip; }
    int TeamColoursId() const { return DeckDataSave.TeamColoursId; }
    int GetStripColoursId() const { return DeckDataSave.TeamColoursId; }
    int GetFameLevel() const { return DeckDataSave.fame_level; }
    int GetChampionRings() const { return DeckDataSave.champion_rings; }
    int GetNumSlots() const { return NUM_SLOTS; }
    int GetNumCardSlots() const { return NUM_SLOTS; }

    /// The strip name without "player_strip_", as a decimal integer; 0 when that is no number.
    int GetTeamStripId() const;

    void SetTeamName(std::string name)
    {
        DeckDataSave.TeamName = std::move(name);
        NoteSavedChange();
    }
    void SetTeamStrip(int id);
    void SetTeamStrip(std::string strip)
    {
        DeckDataSave.TeamStrip = std::move(strip);
        NoteSavedChange();
    }
    void SetTeamStripColoursId(int id)
    {
        DeckDataSave.TeamColoursId = id;
        NoteSavedChange();
    }
    /// Skips the name when empty, the strip or colour set when -1.
    void SetTeamNameAndStrip(const std::string& teamName, int stripId, int stripColourId);

    /// None for an empty slot or a position outside 0 to 4.
    std::shared_ptr<CardInstance> GetCardSlot(CardDeckPos deckpos) const;
    std::shared_ptr<CardInstance> GetCardSlot(int deckpos) const { return GetCardSlot(static_cast<CardDeckPos>(deckpos)); }
    /// Puts a copy of the card into the slot (empties it for none); false outside 0 to 4.
    bool SetCardSlot(const CardInstance* card, CardDeckPos deckpos);
    bool SetCardSlot(const CardInstance* card, int deckpos) { return SetCardSlot(card, static_cast<CardDeckPos>(deckpos)); }
    void ClearCardSlot(CardDeckPos deckpos);
    /// Empties the slot holding this very card object; false when none does.
    bool RemoveCard(const CardInstance* card);
    /// The slot holding this very card object, DeckNotInDeck otherwise.
    CardDeckPos GetCardDeckPos(const CardInstance* card) const;
    /// The first slot card with the same inventory id.
    std::shared_ptr<CardInstance> GetMatchingCard(const CardInstance& card) const;
    /// The filled slots' cards in slot order, in a new list.
    void GetAllCardInstancesInTeam(std::vector<std::shared_ptr<CardInstance>>& list) const;
    /// 1 with an empty slot; otherwise the sum of (evolution level + 1) over the cards, minus 4.
    int GetTeamMetaDifficulty() const;
    /// Clamps every slot card's level; the number of cards that were lowered.
    int ClampCardLevels();

    /// Rises with every change any deck makes to its saved state through the methods above (its
    /// cards report their own), so the record holding the player's decks knows one of them changed.
    /// It never falls. Code writing DeckDataSave directly calls NoteSavedChange.
    static std::uint64_t SavedChanges() noexcept { return s_savedChanges; }
    static void NoteSavedChange() noexcept { ++s_savedChanges; }

    ::DeckDataSave DeckDataSave;
    std::vector<std::string> m_RegexValues;

private:
    static inline std::uint64_t s_savedChanges = 0;

    static bool ValidSlot(CardDeckPos deckpos);
};
