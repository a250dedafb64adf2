/*
 * Keeps the player's cards and the lists of new and seen cards, all held in a CardCollectionSave
 * that may be absent; queries then answer empty, zero or false, and the lists stay untouched.
 * Changes to the owned, new and seen lists go through Changed, which marks the save, and adding a
 * card also marks its earlier evolutions as seen. Deck and merge events are passed on to
 * subscribers. When two cards share an inventory id, the whole collection is renumbered together
 * with the tour and the team that refer to it.
 */
#include "gamedata/cards/CardCollection.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/singletons/SingletonsManager.h"
#include "engine/Preferences.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/records/NextInventoryID.h"

// Static, so one subscription hears every collection.
CardCollection::CardAddedToDeck CardCollection::m_onCardAddedToDeck;
CardCollection::CardRemovedFromDeck CardCollection::m_onCardRemovedFromDeck;
CardCollection::CardsMerged CardCollection::OnCardsMerged;

// Maps inventory ids from before a repair to those after it. NewId gives an unknown id back
// unchanged; Has lets a caller tell the two cases apart.
struct CardCollection::IdMap
{
    std::map<int, int> m_newIdOfOldId;

    int NewId(int oldId) const
    {
        const auto found = m_newIdOfOldId.find(oldId);
        return found == m_newIdOfOldId.end() ? oldId : found->second;
    }
    bool Has(int oldId) const { return m_newIdOfOldId.contains(oldId); }
};

namespace {

std::vector<CardCollection::CardPtr>& EmptyList()
{
    static std::vector<CardCollection::CardPtr> s_empty;
    // Cleared on each call, since callers get a mutable reference and may have put cards in it.
    s_empty.clear();
    return s_empty;
}

}  // namespace

void CardCollection::Start() { card_db = SingletonsManager::p_instance()->GetSingleton<CardDatabase>(); }

// Registered with this object and method; OnDisable has to remove the same pair.
void CardCollection::OnEnable() { CardCollectionSave::OnSetSeenCard.Add(this, &CardCollection::SetSeen); }

void CardCollection::OnDisable() { CardCollectionSave::OnSetSeenCard.Remove(this, &CardCollection::SetSeen); }

const CardDatabase* CardCollection::Database() const
{
    if (const CardDatabase* database = card_db.Get())
        return database;
    // Asks the manager when the handle is empty, as it may be before Start has run.
    return SingletonsManager::p_instance()->GetSingleton<CardDatabase>().Get();
}

int CardCollection::GetCollectionSize() const
{
    return m_cardCollectionSave ? static_cast<int>(m_cardCollectionSave->CardCollection.size()) : 0;
}

const std::vector<CardCollection::CardPtr>& CardCollection::GetCollection() const
{
    return m_cardCollectionSave ? m_cardCollectionSave->CardCollection : EmptyList();
}

// Asking for the mutable list marks the save as changed even if the caller only reads; the const
// overload does not.
std::vector<CardCollection::CardPtr>& CardCollection::GetCollection()
{
    CardCollectionSave* record = Changed();
    return record ? record->CardCollection : EmptyList();
}

CardCollectionSave* CardCollection::Changed()
{
    // Every change of the lists goes through here, so a hand-out counts as a change.
    if (m_cardCollectionSave)
        m_cardCollectionSave->MarkChanged();
    return m_cardCollectionSave.get();
}

CardCollection::CardPtr CardCollection::GetCard(int position) const
{
    if (position < 0 || position >= GetCollectionSize())
        return nullptr;
    return m_cardCollectionSave->CardCollection[static_cast<std::size_t>(position)];
}

// Gives the first copy in list order; to reach one particular copy use GetCardByInstanceID.
CardCollection::CardPtr CardCollection::GetCardByID(int cardId) const
{
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card && card->GetID() == cardId)
                return card;
    return nullptr;
}

CardCollection::CardPtr CardCollection::GetCardByInstanceID(int inventoryId) const
{
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card && card->GetInstanceID() == inventoryId)
                return card;
    return nullptr;
}

bool CardCollection::HasCard(int cardId) const
{
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card && card->GetCardData().GetID() == cardId)
                return true;
    return false;
}

// Compares addresses, so another copy of the same card does not count.
bool CardCollection::HasCard(const CardInstance* instance) const
{
    if (!m_cardCollectionSave || instance == nullptr)
        return false;
    const auto& cards = m_cardCollectionSave->CardCollection;
    return std::any_of(cards.begin(), cards.end(), [instance](const CardPtr& card) { return card.get() == instance; });
}

bool CardCollection::HasSeen(int cardId) const
{
    return m_cardCollectionSave && m_cardCollectionSave->CardsSeen.contains(cardId);
}

bool CardCollection::HasSeen(const CardInstance& instance) const { return HasSeen(instance.GetCardData().GetID()); }

// Walks forward from the card: if 10 evolves into 11 and only 11 was seen, the second round
// answers true. A negative id ends the chain, and an id without a definition gives false.
bool CardCollection::HasSeenAsThisOrNextEvo(int cardId) const
{
    const CardDatabase* database = Database();
    if (database == nullptr)
        return false;
    std::unordered_set<int> visited;
    // The visited set ends a chain that loops back on itself in the data.
    for (int id = cardId; id >= 0 && visited.insert(id).second;)
    {
        const CardDatabase::CardDataPtr definition = database->GetCardDataByCardID(id);
        if (!definition)
            return false;
        if (HasSeen(definition->GetID()))
            return true;
        id = definition->GetNextEvoID();
    }
    return false;
}

int CardCollection::GetNumSeenCards() const
{
    return m_cardCollectionSave ? static_cast<int>(m_cardCollectionSave->CardsSeen.size()) : 0;
}

bool CardCollection::IsCardNew(const CardInstance& instance) const { return IsCardNew(instance.GetID()); }

bool CardCollection::IsCardNew(int cardId) const
{
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->NewCards)
            if (card && card->GetID() == cardId)
                return true;
    return false;
}

void CardCollection::GetAllCards(std::vector<CardPtr>& list) const
{
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card)
                list.push_back(card);
}

// A missing database leaves card null, which the overload below ignores apart from its size
// report.
CardCollection::CardPtr CardCollection::AddCardInstance(std::string_view inventoryId, int cardId)
{
    CardPtr card;
    if (const CardDatabase* database = Database())
        card = database->InstantiateCard(cardId, inventoryId, 1);
    AddCardInstance(card);
    return card;
}

// Puts the same shared card into the owned and the new list, so IsCardNew is true until its entry
// leaves NewCards. The size is reported even when nothing was added.
void CardCollection::AddCardInstance(CardPtr instance)
{
    if (instance && m_cardCollectionSave)
    {
        Changed();
        m_cardCollectionSave->CardCollection.push_back(instance);
        m_cardCollectionSave->NewCards.push_back(instance);
        SetSeen(instance->GetCardData());
    }
    if (const auto& report = CardCollectionServices::Current().m_reportCollectionSize)
        report(GetCollectionSize());
}

void CardCollection::SetSeen(const CardData& definition)
{
    if (!m_cardCollectionSave)
        return;
    Changed();
    // Recorded before the database is looked up, so the card itself counts as seen even without
    // one.
    m_cardCollectionSave->CardsSeen.insert(definition.GetID());
    const CardDatabase* database = Database();
    if (database == nullptr)
        return;
    std::unordered_set<int> visited{definition.GetID()};
    // Seeing the third stage of a chain marks the second and first too. The visited set starts
    // with the card itself and stops a chain that loops.
    for (CardDatabase::CardDataPtr previous = database->GetPreviousEvo(definition);
         previous && visited.insert(previous->GetID()).second; previous = database->GetPreviousEvo(*previous))
        m_cardCollectionSave->CardsSeen.insert(previous->GetID());
}

void CardCollection::RemoveCardInstance(const CardInstance* instance)
{
    if (!m_cardCollectionSave || instance == nullptr)
        return;
    Changed();
    // Matches the object, not an id, so other copies stay. CardsSeen is left alone: a removed card
    // remains seen.
    const auto same = [instance](const CardPtr& card) { return card.get() == instance; };
    auto& fresh = m_cardCollectionSave->NewCards;
    if (const auto found = std::find_if(fresh.begin(), fresh.end(), same); found != fresh.end())
        fresh.erase(found);
    auto& cards = m_cardCollectionSave->CardCollection;
    if (const auto found = std::find_if(cards.begin(), cards.end(), same); found != cards.end())
        cards.erase(found);
}

void CardCollection::RemoveNewStatus(const CardInstance& instance)
{
    if (!m_cardCollectionSave)
        return;
    Changed();
    auto& fresh = m_cardCollectionSave->NewCards;
    const int cardId = instance.GetID();
    // Matches by card id and erases one entry: with two new copies, one call leaves IsCardNew
    // true.
    if (const auto found = std::find_if(fresh.begin(), fresh.end(), [cardId](const CardPtr& card) { return card && card->GetID() == cardId; });
        found != fresh.end())
        fresh.erase(found);
}

void CardCollection::AddCardForNewStatusRemoval(CardPtr instance)
{
    if (m_cardCollectionSave)
        m_cardCollectionSave->CardsForNewStatusRemoval.push_back(std::move(instance));
}

void CardCollection::ClearNewStatus()
{
    if (!m_cardCollectionSave)
        return;
    // The queue is taken over and emptied before the removals, so a second call finds nothing to
    // do.
    const std::vector<CardPtr> queued = std::move(m_cardCollectionSave->CardsForNewStatusRemoval);
    m_cardCollectionSave->CardsForNewStatusRemoval.clear();
    for (const CardPtr& card : queued)
        if (card)
            RemoveNewStatus(*card);
}

// Searches by inventory id, where SetCardPlayStats searches by card id and so reaches every copy
// of a card.
void CardCollection::SetCardLevel(int inventoryId, int level, int experience)
{
    // The cards report their own changes.
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card && card->GetInstanceID() == inventoryId)
            {
                card->SetLevel(level);
                card->SetExp(experience);
            }
}

void CardCollection::SetCardPlayStats(int cardId, const std::shared_ptr<PlayStats>& playStats)
{
    // The statistics object may be the one the card holds already, written through by the caller,
    // and it is shared with the team's copies of the card.
    CardInstance::NoteSavedValueChange();
    if (m_cardCollectionSave)
        for (const CardPtr& card : m_cardCollectionSave->CardCollection)
            if (card && card->GetID() == cardId)
                card->SetPlayStats(playStats);
}

void CardCollection::OnCardsAddedToDeckInvoke(const std::vector<int>& cardIds, const std::vector<int>& inventoryIds,
                                              CardAddedSource source)
{
    // Subscribers hear of the cards before the optional achievement service does.
    m_onCardAddedToDeck.Raise(cardIds, inventoryIds, source);
    if (const auto& achievements = CardCollectionServices::Current().m_onCardAddedToDeck)
        achievements(cardIds, inventoryIds, source);
}

void CardCollection::OnCardsMergedInvoke(int id, const std::vector<int>& mergedIds) { OnCardsMerged.Raise(id, mergedIds); }

void CardCollection::OnCardsRemovedFromDeckInvoke() { m_onCardRemovedFromDeck.Raise(); }

// Repairs the collection only when two cards share an inventory id; true means that it was
// renumbered and the preference written.
bool CardCollection::CheckIfCollectionBroken()
{
    if (!m_cardCollectionSave)
        return false;
    std::unordered_set<int> ids;
    bool duplicate = false;
    for (const CardPtr& card : m_cardCollectionSave->CardCollection)
        if (card && !ids.insert(card->GetInstanceID()).second)
            duplicate = true;
    if (!duplicate)
        return false;
    FixCardCollection();
    engine::Preferences::SetInt(CLEAN_COLLECTION_PREFERENCE, 1);
    engine::Preferences::Save();
    return true;
}

// Gives each card its place plus one as inventory id. Ids 5, 5, 9 become 1, 2, 3, the map takes 5
// to 1 and 9 to 3, and the counter goes to 4. A null entry keeps its place, so its number is left
// unused.
void CardCollection::FixCardCollection()
{
    if (!m_cardCollectionSave)
        return;
    Changed();
    auto& cards = m_cardCollectionSave->CardCollection;
    IdMap ids;
    for (std::size_t k = 0; k < cards.size(); ++k)
        if (cards[k])
            ids.m_newIdOfOldId.emplace(cards[k]->GetInstanceID(), static_cast<int>(k + 1));  // the first holder wins

    // Tour and team are translated before the cards are renumbered: were a team card also an
    // object of the collection, the other order would send its new id through the map again.
    CheckIfInTour(ids);
    CheckIfInTeam(ids);
    for (std::size_t k = 0; k < cards.size(); ++k)
        if (cards[k])
            cards[k]->SetCardInstance(static_cast<int>(k + 1));
    // One above the highest number given out, so an id taken from the counter repeats none of
    // them.
    if (NextInventoryID* counter = SingletonsManager::p_instance()->GetSingleton<NextInventoryID>().Get())
        counter->SetNextInventoryIdSave(static_cast<int>(cards.size()) + 1);
}

void CardCollection::CheckIfInTour(const IdMap& ids)
{
    // The lambda refers to ids, which ends with FixCardCollection, so the service has to use it
    // during the call. Ids outside the collection come back unchanged.
    if (const auto& remap = CardCollectionServices::Current().m_remapTourInventoryIds)
        remap([&ids](int inventoryId) { return ids.NewId(inventoryId); });
}

void CardCollection::CheckIfInTeam(const IdMap& ids)
{
    const DeckManager* decks = SingletonsManager::p_instance()->GetSingleton<DeckManager>().Get();
    DeckData* team = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (team == nullptr)
        return;
    // A card whose id is not in the map keeps it. An id that two collection cards shared becomes
    // that of the first of them.
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        if (const auto card = team->GetCardSlot(slot); card && ids.Has(card->GetInstanceID()))
            card->SetCardInstance(ids.NewId(card->GetInstanceID()));
}
