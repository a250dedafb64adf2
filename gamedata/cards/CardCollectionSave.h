#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "store/SaveRecord.h"

class CardData;
class CardDatabase;
class CardInstance;

/// The player's owned cards, the cards still marked new, the card definitions seen, and a stash
/// of card texts that could not be made into cards. The card collection component works on these
/// lists directly. The inventory id record must be read before this one: reading raises its
/// counter past every inventory id read.
///
/// A saved card whose definition the card database no longer knows goes to the stash and is
/// written back unchanged, so it is never lost; a member that is missing or unreadable keeps its
/// default and is logged, and reading goes on.
class CardCollectionSave : public SaveRecord
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// Raised with the definition of every card that becomes owned by reading, resetting or
    /// restoring; the card collection marks it and its earlier evolutions seen.
    static engine::Event<const CardData&> OnSetSeenCard;

    /// "cards" and "new" (arrays of card texts), "stashed", "seen" (decimal id texts, ascending)
    /// and "clearedSeen" (a JSON boolean).
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form, which stores cards as JSON objects; raises no seen-card events.
    void ReadOld(std::string_view text) override;
    /// The five starter cards at level 1 with new inventory ids, in both lists.
    void Reset() override;
    std::string PrintState() override;
    /// The card collection reports each change of the lists; the cards report their own.
    bool ReportsChanges() const override { return true; }
    /// The lists with each card's saved values. Putting them back writes the values into the
    /// same card objects, so the decks holding them stay whole; it fails when the lists no longer
    /// hold exactly those objects (a card was added, removed or replaced). As a read, it raises
    /// the inventory counter past the cards; the seen cards are put back as they were.
    std::unique_ptr<KeptState> KeepState() override;
    bool RestoreState(const KeptState& kept) override;

    /// Keeps the text when "v", "id", "inv", "exp" and "lvl" all have values; throws when the
    /// text is no JSON object or lacks one of them.
    void StashCard(std::string_view text);
    /// Turns stashed texts into owned cards (level 1, inventory id 0) where the card database
    /// knows their id; the others stay. Empty texts are dropped.
    void RestoreStashedCards();

    engine::Ref<CardDatabase> m_cardDb;
    CardList CardCollection;
    std::set<int> CardsSeen;
    CardList NewCards;
    CardList CardsForNewStatusRemoval;
    std::vector<std::string> StashedCards;
    bool HasClearedSeen = false;

protected:
    std::uint64_t OutsideChanges() const noexcept override;

private:
    void Clear();
    // A card from its saved text; none (the text stashed) for a definition the database lacks.
    std::shared_ptr<CardInstance> MakeCard(const JsonDictionary& card, const std::string& text, bool stashUnknown);
    void RaiseCounter(int inventoryId);
};
