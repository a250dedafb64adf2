#pragma once

#include <string>

#include "app/cards/CardWidgetLinks.h"
#include "app/cards/UICardHolder.h"
#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/teams/TeamTypes.h"

/// A small or medium inventory item card (evolution, XP or cash) with one text line at a time:
/// the name or XP line, or the price line.
class UIInventoryCard : public engine::Behaviour
{
public:
    using CardSize = InventoryCardSize;
    using Node = engine::Ref<engine::SceneObject>;

    /// The item of an id; none when the table or the item is missing.
    static const InventoryItemsDataResource::InventoryItem* Item(int inventoryId);
    /// "[ID_NAME]" → "NAME".
    static std::string StripKey(std::string key);

    CardSize SizeOfCard() const { return m_cardSize; }
    std::string CardSizeString() const;
    engine::SceneObject* CardText() const { return m_cardText.Get(); }
    engine::SceneObject* CardPriceText() const { return m_cardPriceText.Get(); }

    void SetCardNameString(const std::string& value);
    void SetLocalise(const std::string& key, const std::string& replacement);
    void SetCardPriceString(const std::string& value);
    void SetCashCardNameLocalized(const std::string& key);
    void SetCardXPValue(int value);
    void SetCardNameLocalized(const std::string& key);
    void SortForCategories(CardSort sort);

    /// The click data on the card's own node, looked up once; none when the node has none.
    ICardButtonProperties* GetButtonProperties();

    void SetDarkenatorActive(bool value) { Show(m_darkenator, value); }
    bool GetDarkenatorStatus() const { return m_darkenator && m_darkenator->ActiveSelf(); }
    void SetGreenFrameActive(bool value) { Show(m_greenFrameNode, value); }
    void SetGoldFrameActive(bool value) { Show(m_goldFrameNode, value); }

    CardSize m_cardSize = CardSize::Small;
    Node m_cardText;
    engine::Ref<LocaliseText> m_cardTextLocalise;
    Node m_cardPriceText;
    Node m_darkenator;
    Node m_greenFrameNode;
    Node m_goldFrameNode;
    int InventoryID = -1;
    int VariableXP = -1;
    /// The grid record this widget shows, set and cleared by the record; not owned.
    LazyChild* AssociatedLazyChild = nullptr;

private:
    static void Show(const Node& node, bool value)
    {
        if (node)
            node->SetActive(value);
    }
    LocaliseText* PriceLocalise() const;

    engine::Ref<ICardButtonProperties> m_buttonProperties;
};

/// The large inventory item card: its sell and XP values.
class UIInventoryCardLarge : public engine::Behaviour
{
public:
    void Populate(int inventoryId)
    {
        InventoryID = inventoryId;
        Load();
    }
    void Load();

    int InventoryID = -1;
    int VariableXP = -1;
    engine::Ref<engine::ui::Text> m_sellValue;
    engine::Ref<engine::ui::Text> m_xpValue;
};
