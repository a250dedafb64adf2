/*
 * Fills inventory cards from the item table. SortForCategories looks the item up by InventoryID
 * and picks one of the text setters; the name and XP setters bring up the text node and hide the
 * price node, while SetCardPriceString does the reverse. The large card has no such choice and
 * writes both of its values in Load. A missing item leaves the card as it was.
 */
#include "app/cards/UIInventoryCard.h"

#include "core/util/StringUtils.h"
#include "gamedata/cards/CardModelServices.h"

namespace {

// The search restarts at the front after each erase, so a match formed by the joined ends is
// removed too. The part must not be empty, since an empty one is found at 0 for ever.
void EraseAll(std::string& text, std::string_view part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

}  // namespace

const InventoryItemsDataResource::InventoryItem* UIInventoryCard::Item(int inventoryId)
{
    // The table is fetched on each call rather than kept, and the result points into it, so
    // callers must test for null and must not delete it.
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    return items ? items->GetInventoryItemData(inventoryId) : nullptr;
}

std::string UIInventoryCard::StripKey(std::string key)
{
    // Both marks are removed wherever they occur, and a key without them comes back unchanged. The
    // parameter is a copy, so the caller's string keeps its brackets.
    EraseAll(key, "[ID_");
    EraseAll(key, "]");
    return key;
}

std::string UIInventoryCard::CardSizeString() const
{
    switch (m_cardSize) {
        case CardSize::Medium: return "med";
        case CardSize::Large: return "lrg";
        default: return "sml";
    }
}

LocaliseText* UIInventoryCard::PriceLocalise() const
{
    return m_cardPriceText ? m_cardPriceText->GetComponent<LocaliseText>() : nullptr;
}

void UIInventoryCard::SetCardNameString(const std::string& value)
{
    Show(m_cardPriceText, false);
    Show(m_cardText, true);
    if (m_cardTextLocalise)
        m_cardTextLocalise->SetText(value, std::nullopt);
}

void UIInventoryCard::SetLocalise(const std::string& key, const std::string& replacement)
{
    Show(m_cardPriceText, false);
    Show(m_cardText, true);
    if (!m_cardTextLocalise)
        return;
    m_cardTextLocalise->SetEnabled(true);
    // A reused widget must not pile up an older value under the same tag.
    m_cardTextLocalise->RemoveReplacement("%s");
    m_cardTextLocalise->AddReplacement("%s", replacement, false);
    m_cardTextLocalise->SetKey(key);
}

void UIInventoryCard::SetCardPriceString(const std::string& value)
{
    Show(m_cardText, false);
    Show(m_cardPriceText, true);
    if (!m_cardPriceText)
        return;
    // The price is plain text on a node that may also carry a LocaliseText, so that component is
    // switched off first; SetCashCardNameLocalized switches it on again.
    if (LocaliseText* localise = PriceLocalise())
        localise->SetEnabled(false);
    if (auto* label = m_cardPriceText->GetComponent<engine::ui::Text>())
        label->SetText(value);
}

void UIInventoryCard::SetCashCardNameLocalized(const std::string& key)
{
    Show(m_cardPriceText, true);
    if (LocaliseText* localise = PriceLocalise()) {
        localise->SetEnabled(true);
        localise->SetKey(StripKey(key));
        localise->Localise();
    }
}

void UIInventoryCard::SetCardXPValue(int value)
{
    // The price line goes first, even when there is no text node to take its place.
    Show(m_cardPriceText, false);
    if (!m_cardText)
        return;
    Show(m_cardText, true);
    if (m_cardTextLocalise) {
        m_cardTextLocalise->RemoveReplacement("%s");
        m_cardTextLocalise->AddReplacement("%s", std::to_string(value), false);
        m_cardTextLocalise->SetKey("XP_CARD_TEXT");
    }
}

void UIInventoryCard::SetCardNameLocalized(const std::string& key)
{
    Show(m_cardText, true);
    Show(m_cardPriceText, false);
    if (m_cardTextLocalise) {
        m_cardTextLocalise->SetKey(StripKey(key));
        m_cardTextLocalise->Localise();
    }
}

void UIInventoryCard::SortForCategories(CardSort sort)
{
    const InventoryItemsDataResource::InventoryItem* item = Item(InventoryID);
    if (!item)
        return;
    const std::string price = StringUtils::FormatThousandSeperator(item->SellValue);
    if (sort == CardSort::SortPrice) {
        SetCardPriceString(price);
        return;
    }
    // -1 means no override, so a VariableXP of 0 is shown as 0.
    const int xp = VariableXP != -1 ? VariableXP : item->XpValue;
    // The first match wins: an evolution cost gives the name, then table XP gives the XP line, and
    // what remains is cash, shown by name only when sorting by name. The second test reads the
    // table's XpValue, so VariableXP alters the number shown but never the kind of card.
    if (item->EvoCost > 0)
        SetCardNameLocalized(item->Name);
    else if (item->XpValue > 0)
        SetCardXPValue(xp);
    else if (sort == CardSort::SortName)
        SetCashCardNameLocalized(item->Name);
    else
        SetCardPriceString(price);
}

// VariableXP is read here, so it has to be set before Populate or Load is called.
void UIInventoryCardLarge::Load()
{
    const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(InventoryID);
    if (!item)
        return;
    if (m_sellValue)
        m_sellValue->SetText(StringUtils::FormatThousandSeperator(item->SellValue));
    if (m_xpValue)
        m_xpValue->SetText(StringUtils::FormatThousandSeperator(VariableXP != -1 ? VariableXP : item->XpValue) + "XP");
}

ICardButtonProperties* UIInventoryCard::GetButtonProperties()
{
    return FindButtonProperties(m_buttonProperties, *this);
}
