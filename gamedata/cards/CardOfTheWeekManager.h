#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "gamedata/athletes/PositionData.h"

class Card;
class CardInstance;
class DraftList;

/// Chooses the draft menu's featured cards: the card of the week, the premium draft list's
/// favoured card, and two platinum showcase cards of other positions that the player has
/// preferably never seen, and builds the card to show. Nothing is chosen until the first
/// GetCardInstance, and nothing is saved. Main thread only.
class CardOfTheWeekManager : public engine::Behaviour
{
public:
    /// Shown when the card to show has no definition.
    static constexpr int FALLBACK_CARD_ID = 240;
    static constexpr int NUM_SHOWCASE_CARDS = 2;

    void SetPremiumDraftList(std::shared_ptr<const DraftList> draftList) { premium_draft_list = std::move(draftList); }
    bool IsShowingCotW() const { return card_id == cotw_card_id; }
    /// A new card of the shown athlete's final evolution at its maximum level, inventory id -1,
    /// choosing the cards first while none is chosen (card id 0 or less). None without a
    /// definition for the card or the fallback.
    std::shared_ptr<CardInstance> GetCardInstance();
    /// The premium draft list's first favoured card id; -1 without a list or a favoured card.
    void UpdateCardOfTheWeekID();
    /// The two showcase cards, -1 for a slot without one.
    void UpdatePlatinumShowcaseIDs();
    /// Removes from the list the card of the week, the showcase ids, ids without a definition
    /// and those of other positions; then the id with the highest maximum attack plus defence
    /// (the earlier of equals), or -1.
    int FindBestCard(std::vector<int>& candidates, int position) const;
    /// As FindBestCard over a copy without the cards the player has seen; the list is not changed.
    int FindBestUnownedCard(const std::vector<int>& candidates, int position) const;
    /// Card of the week -> first showcase card -> second showcase card -> card of the week.
    void CycleToNextCard();
    Card* GetCard() const { return card.Get(); }

    int card_id = -1;
    std::shared_ptr<CardInstance> card_instance;
    engine::Ref<Card> card;
    std::shared_ptr<const DraftList> premium_draft_list;
    int cotw_card_id = -1;
    std::vector<int> platinum_showcase_card_ids;
};
