#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "gamedata/CardRarities.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"

class DraftList;

/// Every card definition in the order of the "card_data" file, its lookups, and the factory of
/// owned cards. Reached through the registry of single instances. Definitions are shared: one
/// handed out stays valid after Clear or Load. Main thread only.
class CardDatabase : public engine::Behaviour
{
public:
    using CardDataPtr = std::shared_ptr<const CardData>;

    static constexpr std::string_view TEXT_ASSET_NAME = "card_data";
    static constexpr std::string_view MISSING_CARD_WARNING = "WARNING! CARD DOES NOT EXIST! NEW EXPORT REQUIRED?";

    /// Replaces the definitions with those of the core data bundle's "card_data" text. A record
    /// that cannot become a definition is logged with its reason and skipped; the rest still
    /// load. False (logged) without the text, when a record was skipped or when no card loaded.
    bool Load();
    /// As Load, from a text.
    bool LoadFromText(std::string_view json);
    void Clear();

    const std::vector<CardDataPtr>& Card_list() const { return card_list; }
    void Card_list(std::vector<CardDataPtr> cards);

    /// The first definition with that id; none, with the missing-card warning, otherwise.
    CardDataPtr GetCardDataByCardID(int cardId) const;
    /// Every evolution of one athlete in file order; the warning when there is none.
    std::vector<CardDataPtr> GetCardDataByBaseCardID(int baseCardId) const;
    /// None outside the list.
    CardDataPtr GetCardDataByIndex(int index) const;
    int GetNumCards() const { return static_cast<int>(card_list.size()); }
    /// The first definition whose next evolution is this one.
    CardDataPtr GetPreviousEvo(const CardData& cardData) const;

    std::vector<int> GetCardIdsForRarity(CardRarities rarity) const;
    std::vector<int> GetCardIdsForRarityExcluding(CardRarities rarity) const { return GetCardIdsForRarity(rarity); }
    /// Without the list's banned cards of that rarity and their later evolutions.
    std::vector<int> GetCardIdsForRarityExcluding(CardRarities rarity, const DraftList& draftList) const;
    std::vector<int> GetFirstEvoCardIdsForRarityExcluding(CardRarities rarity, const DraftList& draftList) const;

    /// A level-1 owned card with a new inventory id for each definition whose name contains the
    /// text, ignoring letter case; none for the empty text.
    std::vector<std::unique_ptr<CardInstance>> GetCardIdsWhithText(std::string_view partialText) const;
    std::vector<std::unique_ptr<CardInstance>> GetCardWithAccColors() const;

    /// Level-clamped owned cards; none for an unknown card id.
    std::unique_ptr<CardInstance> InstantiateCard(int cardId, int level) const;
    /// Throws FormatException when the inventory id is not a decimal integer.
    std::unique_ptr<CardInstance> InstantiateCard(int cardId, std::string_view inventoryId, int level) const;
    /// Takes only "id" from an owned card's text; the caller loads the rest. Throws as
    /// CardInstance::Load does for a text without a readable "id".
    std::unique_ptr<CardInstance> InstantiateCard(std::string_view cardJson) const;
    /// A uniformly chosen definition at level 1, loading first when empty; none when still empty.
    std::unique_ptr<CardInstance> InstatiateRandomCard(bool isfix);

    static CardRarities RarityOf(const CardData& cardData);

private:
    void Index();
    static int NextInventoryID();

    std::vector<CardDataPtr> card_list;
    std::unordered_map<int, std::size_t> m_firstIndexById;
};
