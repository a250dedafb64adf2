#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "storage/SaveManagerLinks.h"

class CardData;
class CardDatabase;
class CardInstance;
class CardCollectionSave;
class PlayStats;

enum class CardAddedSource : int
{
    SourceDraft = 0,
    SourceEvo = 1,
    SourceInbox = 2,
    SourceReward = 3,
    SourceFlashSale = 4,
    SourceFirstZoneReward = 5,
    SourceUnknown = 6,
    SourceFriendStore = 7,
    SourceFuse = 8,
    NumSources = 9,
};

/// The game's view of the player's owned cards, over the card collection save record it is bound
/// to: queries, new and seen marks, the collection events, and the repair of a collection whose
/// inventory ids are no longer unique. Reached through the registry, also by the save manager
/// for its repairs. Main thread only.
class CardCollection : public engine::Behaviour, public ISaveCardCollection
{
public:
    using CardPtr = std::shared_ptr<CardInstance>;
    using CardAddedToDeck = engine::Event<const std::vector<int>&, const std::vector<int>&, CardAddedSource>;
    using CardRemovedFromDeck = engine::Event<>;
    using CardsMerged = engine::Event<int, const std::vector<int>&>;

    static constexpr std::string_view CLEAN_COLLECTION_PREFERENCE = "CleanCollection";

    static CardAddedToDeck m_onCardAddedToDeck;
    static CardRemovedFromDeck m_onCardRemovedFromDeck;
    static CardsMerged OnCardsMerged;

    void SetCardCollectionSave(std::shared_ptr<CardCollectionSave> record) { m_cardCollectionSave = std::move(record); }
    const std::shared_ptr<CardCollectionSave>& GetCardCollectionSave() const { return m_cardCollectionSave; }
    void SetDatabase(engine::Ref<CardDatabase> database) { card_db = std::move(database); }

    int GetCollectionSize() const;
    /// The record's list itself; empty without a record.
    const std::vector<CardPtr>& GetCollection() const;
    /// The list to change, reported changed.
    std::vector<CardPtr>& GetCollection();
    CardPtr GetCard(int position) const;
    CardPtr GetCardByID(int cardId) const;
    CardPtr GetCardByInstanceID(int inventoryId) const;
    bool HasCard(int cardId) const;
    bool HasCard(const CardInstance* instance) const;
    bool HasSeen(int cardId) const;
    bool HasSeen(const CardInstance& instance) const;
    /// True as soon as this definition or one of its later evolutions is seen.
    bool HasSeenAsThisOrNextEvo(int cardId) const;
    int GetNumSeenCards() const;
    bool IsCardNew(const CardInstance& instance) const;
    bool IsCardNew(int cardId) const;
    /// Appends every owned card; the list is not cleared first.
    void GetAllCards(std::vector<CardPtr>& list) const;
    bool Load() { return true; }

    /// A level-1 card of that id with that inventory id, added; none for an unknown card id.
    /// Throws FormatException when the inventory id is not a decimal integer.
    CardPtr AddCardInstance(std::string_view inventoryId, int cardId);
    /// Adds the card to the collection and the new cards and marks it seen; reports the
    /// collection size in every case.
    void AddCardInstance(CardPtr instance);
    /// Marks the definition and every earlier evolution of it seen.
    void SetSeen(const CardData& definition);
    void RemoveCardInstance(const CardInstance* instance);
    /// Removes the first new card with the same card id.
    void RemoveNewStatus(const CardInstance& instance);
    void AddCardForNewStatusRemoval(CardPtr instance);
    void ClearNewStatus();
    void SetCardLevel(int inventoryId, int level, int experience);
    /// Also reports a change made through `playStats` itself.
    void SetCardPlayStats(int cardId, const std::shared_ptr<PlayStats>& playStats);

    void OnCardsAddedToDeckInvoke(const std::vector<int>& cardIds, const std::vector<int>& inventoryIds, CardAddedSource source);
    void OnCardsMergedInvoke(int id, const std::vector<int>& mergedIds);
    void OnCardsRemovedFromDeckInvoke();

    /// Repairs the collection when an inventory id occurs twice, then sets the preference
    /// "CleanCollection" to 1 and saves the preferences. True when it repaired.
    bool CheckIfCollectionBroken() override;
    /// Renumbers the cards 1 to n, moves tour and team references to the new ids, and sets the
    /// next inventory id to n + 1.
    void FixCardCollection() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // New id of each old id: that of the first card, in collection order, which held it.
    struct IdMap;
    void CheckIfInTour(const IdMap& ids);
    void CheckIfInTeam(const IdMap& ids);
    const CardDatabase* Database() const;
    /// The record, reported changed; none without one.
    CardCollectionSave* Changed();

    std::shared_ptr<CardCollectionSave> m_cardCollectionSave;
    engine::Ref<CardDatabase> card_db;
};
