/*
 * Creates item card widgets inside a parent node and fills them with an item's look and texts.
 * CreateInventoryCard picks the kind from the item's numbers, then reuses a widget its holder
 * already has or instantiates one of nine templates; PopulateInventoryCard dresses the result.
 * Small and medium cards take their look from a static table of part switches keyed by animation
 * name, while large cards play a clip of that name. The template fields have to be filled before a
 * new widget can be made.
 */
#include "app/cards/CardUITools.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/UIInventoryCard.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "storage/playerstate/UserState.h"

namespace {

const std::string BCKG = "Mask/NineGrid_rounded/bckg/";
const std::string PICTURES = "Mask/NineGrid_rounded/card_image";

// One card look as on and off switches, each a part path from the card's root. Parts that a row
// does not name keep their state, so a widget reused for another item depends on rows naming all
// they need.
struct LookRow
{
    std::vector<std::pair<std::string, bool>> parts;
    // Set: every picture is switched off and this one on.
    std::optional<std::string> picture;
};

using LookTable = std::unordered_map<std::string, LookRow>;

// Writes all three metal shields, on for the one equal to `tier` and off for the rest, so a look
// also clears the shield of the look before it.
void Shields(LookRow& row, const std::string& tier)
{
    for (const char* shield : {"bronze", "silver", "gold"})
        row.parts.emplace_back(std::string("evo_shield/card_shield_") + shield, tier == shield);
}

void CashRow(LookTable& table, const std::string& size, const std::string& tier, const std::string& item)
{
    LookRow row;
    // Plat borrows the gold shield and background and adds both star bursts. Its picture is fixed,
    // so `item` then counts just for the key, as in cashcard_sml_plat_jet.
    const bool plat = tier == "plat";
    const std::string metal = plat ? "gold" : tier;
    // A bronze yacht is the exception: cashcard_sml_bronze_yacht gets the silver shield while its
    // background stays bronze.
    Shields(row, tier == "bronze" && item == "yacht" ? "silver" : metal);
    row.parts.emplace_back("evo_shield/circle_cny_gold", false);
    row.parts.emplace_back("evo_shield/circle_cny_jade", false);
    row.parts.emplace_back("evo_shield/circle_base", true);
    for (const char* background : {"gold", "silver", "bronze"})
        row.parts.emplace_back(BCKG + "cashcard_bckg_" + background, metal == background);
    row.parts.emplace_back(BCKG + "cny_jade", false);
    row.parts.emplace_back(BCKG + "cny_gold", false);
    row.parts.emplace_back(BCKG + "card_star_burst_01", plat);
    row.parts.emplace_back(BCKG + "card_star_burst_02", plat);
    row.parts.emplace_back("frame/card_cny_gold", false);
    row.parts.emplace_back("frame/card_cny_jade", false);
    row.parts.emplace_back("frame/card_" + size + "_clean", true);
    row.picture = plat ? "cashcard_jet_supergold" : "cashcard_" + item + "_" + tier;
    table.emplace("cashcard_" + size + "_" + tier + "_" + item, std::move(row));
}

// Festival rows name the same shield, background, star burst and frame parts as CashRow, so a cash
// widget can go from one look to the other without leftovers.
void FestivalRow(LookTable& table, const std::string& key, bool gold, const std::string& picture)
{
    LookRow row;
    Shields(row, gold ? "gold" : "");
    row.parts.emplace_back("evo_shield/circle_cny_gold", gold);
    row.parts.emplace_back("evo_shield/circle_cny_jade", !gold);
    row.parts.emplace_back("evo_shield/circle_base", false);
    for (const char* background : {"gold", "silver", "bronze"})
        row.parts.emplace_back(BCKG + "cashcard_bckg_" + background, false);
    row.parts.emplace_back(BCKG + "cny_jade", false);
    row.parts.emplace_back(BCKG + "cny_gold", gold);
    row.parts.emplace_back(BCKG + "card_star_burst_01", false);
    row.parts.emplace_back(BCKG + "card_star_burst_02", false);
    row.parts.emplace_back("frame/card_cny_gold", gold);
    row.parts.emplace_back("frame/card_cny_jade", !gold);
    // The key starts with the nine characters of "cashcard_", so three characters from position 9
    // are the size: "sml" in cashcard_sml_cny_jade_ram. A key with another prefix would give a
    // wrong frame path.
    const std::string size = key.substr(9, 3);
    row.parts.emplace_back("frame/card_" + size + "_clean", false);
    row.picture = picture;
    table.emplace(key, std::move(row));
}

void XpRow(LookTable& table, const std::string& size, const std::string& tier)
{
    LookRow row;
    const bool plat = tier == "plat";
    const std::string metal = plat ? "gold" : tier;
    Shields(row, metal);
    for (const char* background : {"gold", "silver", "bronze"})
        row.parts.emplace_back(BCKG + "evocard_bckg_" + background, metal == background);
    // The row sets no `picture`; it switches the two drinks itself, blue for bronze, silver and
    // gold, yellow for plat. Other pictures on the card are therefore left alone.
    row.parts.emplace_back(PICTURES + "/xp_card_drink_blue", !plat);
    row.parts.emplace_back(PICTURES + "/xp_card_drink_yellow", plat);
    // A bronze XP card leaves the star bursts as they were.
    if (tier != "bronze") {
        row.parts.emplace_back(BCKG + "card_star_burst_01", plat);
        row.parts.emplace_back(BCKG + "card_star_burst_02", plat);
    }
    table.emplace("xpcard_" + size + "_" + tier, std::move(row));
}

const LookTable& Looks()
{
    // Built once on the first call and then only read. Each size gets 15 evo, 13 cash and 4 XP
    // rows, which makes 64, and the four festival rows bring the table to 68.
    static const LookTable table = [] {
        LookTable looks;
        for (const std::string size : {"sml", "med"}) {
            for (const std::string skill : {"strength", "agility", "charisma", "willpower", "shooting"}) {
                for (const std::string tier : {"bronze", "silver", "gold"}) {
                    LookRow row;
                    Shields(row, tier);
                    row.parts.emplace_back("evo_shield/circle_base", true);
                    for (const char* background : {"bronze", "silver", "gold"})
                        row.parts.emplace_back(BCKG + "evocard_bckg_" + background, tier == background);
                    row.parts.emplace_back("frame/card_" + size + "_clean", true);
                    row.picture = "evocard_image_" + skill;
                    looks.emplace("evocard_" + size + "_" + tier + "_" + skill, std::move(row));
                }
            }
            for (const std::string item : {"yacht", "car", "watch", "jet"})
                for (const std::string tier : {"bronze", "silver", "gold"})
                    CashRow(looks, size, tier, item);
            CashRow(looks, size, "plat", "jet");
            for (const std::string tier : {"bronze", "silver", "gold", "plat"})
                XpRow(looks, size, tier);
        }
        FestivalRow(looks, "cashcard_sml_cny_jade_ram", false, "cashcard_smal_jade_ram");
        FestivalRow(looks, "cashcard_med_cny_jade_ram", false, "cashcard_med_jade_ram");
        FestivalRow(looks, "cashcard_sml_cny_gold_goat", true, "cashcard_sml_gold_goat");
        FestivalRow(looks, "cashcard_med_cny_gold_goat", true, "cashcard_med_gold_goat");
        return looks;
    }();
    return table;
}

// A path with no part is skipped silently, so a layout may lack some of the parts a row names.
void Switch(engine::Transform* root, const std::string& path, bool on)
{
    if (engine::Transform* part = root->Find(path))
        part->GetSceneObject()->SetActive(on);
}

}  // namespace

int CardUITools::LookKeyCount()
{
    return static_cast<int>(Looks().size());
}

bool CardUITools::HasLookKey(const std::string& key) { return Looks().contains(key); }

void CardUITools::StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey)
{
    if (!target)
        return;
    const auto found = Looks().find(std::string(animationKey));
    if (found == Looks().end())
        return;
    engine::Transform* root = target->GetTransform();
    for (const auto& [path, on] : found->second.parts)
        Switch(root, path, on);
    // Clearing all pictures comes first and the chosen one is switched on last; the other way
    // round would hide it again. Rows without a picture skip this and keep the states set by their
    // parts.
    if (found->second.picture) {
        if (engine::Transform* pictures = root->Find(PICTURES)) {
            for (int i = 0; i < pictures->ChildCount(); ++i)
                pictures->GetChild(i)->GetSceneObject()->SetActive(false);
        }
        Switch(root, PICTURES + "/" + *found->second.picture, true);
    }
}

// Returns null without a parent or for an unknown item, which is also logged. A reused widget may
// still show an earlier item's texts and look until PopulateInventoryCard runs on it.
engine::SceneObject* CardUITools::CreateInventoryCard(engine::SceneObject* parentNode, int inventoryId)
{
    if (!parentNode)
        return nullptr;
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    const InventoryItemsDataResource::InventoryItem* item = items ? items->GetInventoryItemData(inventoryId) : nullptr;
    if (!item) {
        engine::Console::Error("CardUITools: no inventory item " + std::to_string(inventoryId), this);
        return nullptr;
    }
    UICardHolder* holder = parentNode->GetComponent<UICardHolder>();
    // The kind comes from the item's numbers, not its name: an evo cost makes it evo, XP makes it
    // XP and neither makes it cash.
    const bool evo = item->EvoCost > 0;
    const bool xp = item->XpValue > 0;
    const bool cash = !evo && !xp;
    auto reuse = [](engine::SceneObject* held) {
        held->SetActive(true);
        return held;
    };
    // A match returns before anything is cleared. Otherwise the slots of the other kinds are set
    // to null and the empty node is hidden before the new widget is attached.
    if (holder) {
        if (evo && holder->EvoCard())
            return reuse(holder->EvoCard());
        if (xp && holder->XpCard())
            return reuse(holder->XpCard());
        if (cash && holder->CashCard())
            return reuse(holder->CashCard());
        if (!evo)
            holder->EvoCard(nullptr);
        if (!cash)
            holder->CashCard(nullptr);
        if (cash || !xp)
            holder->XpCard(nullptr);
        if (holder->EmptyNode())
            holder->EmptyNode()->SetActive(false);
    }
    return AttachNodeFromTemplate(parentNode, evo, xp, cash);
}

engine::SceneObject* CardUITools::AttachNodeFromTemplate(engine::SceneObject* parentNode, bool isEvoCard,
                                                         bool isXpCard, bool isCashCard)
{
    if (!parentNode)
        return nullptr;
    // The holder decides the size; a parent without one gets the small card. A size outside the
    // three below yields no widget, and PopulateInventoryCard accepts that null.
    const UICardHolder* holder = parentNode->GetComponent<UICardHolder>();
    const InventoryCardSize size = holder ? holder->SizeOfCardInside() : InventoryCardSize::Small;
    const TemplatePtr* cash = nullptr;
    const TemplatePtr* evo = nullptr;
    const TemplatePtr* xp = nullptr;
    switch (size) {
        case InventoryCardSize::Small: cash = &m_cashCardSml, evo = &m_evoCardSml, xp = &m_xpCardSml; break;
        case InventoryCardSize::Medium: cash = &m_cashCardMed, evo = &m_evoCardMed, xp = &m_xpCardMed; break;
        case InventoryCardSize::Large: cash = &m_cashCardLrg, evo = &m_evoCardLrg, xp = &m_xpCardLrg; break;
        default: return nullptr;
    }
    const TemplatePtr* chosen = isCashCard ? cash : isEvoCard ? evo : isXpCard ? xp : nullptr;
    if (!chosen || !*chosen)
        return nullptr;
    return engine::Object::Instantiate(*chosen, parentNode->GetTransform());
}

namespace {

constexpr int VARIABLE_XP_ITEM = 34;

// Takes the name by value and replaces just the first "%s": "xpcard_%s_gold" with "med" becomes
// "xpcard_med_gold". A name without it comes back unchanged.
std::string LookKey(std::string animName, const std::string& sizeWord)
{
    if (const std::size_t at = animName.find("%s"); at != std::string::npos)
        animName.replace(at, 2, sizeWord);
    return animName;
}

}  // namespace

void CardUITools::PopulateInventoryCard(engine::SceneObject* inventoryCard, int inventoryItemId,
                                        int variableXpCardId, std::optional<CardSort> currentSort,
                                        bool creatingTourReward)
{
    // A holder that made no widget (a Hud holder) passes none on: nothing to dress.
    if (inventoryItemId < 0 || !inventoryCard)
        return;
    const InventoryItemsDataResource::InventoryItem* item = UIInventoryCard::Item(inventoryItemId);
    if (!item) {
        engine::Console::Error("CardUITools: no inventory item " + std::to_string(inventoryItemId), this);
        return;
    }
    UIInventoryCard* card = inventoryCard->GetComponent<UIInventoryCard>();
    if (!card) {
        // The large card fills itself through Populate, and its index is stored first so that it
        // is already in place during that call. VariableXP holds the index here, while the small
        // and medium path below stores the looked-up XP.
        if (auto* large = inventoryCard->GetComponent<UIInventoryCardLarge>()) {
            large->VariableXP = variableXpCardId;
            large->Populate(inventoryItemId);
        }
        if (auto* anim = inventoryCard->GetComponent<UIAnimationComp>())
            anim->PlayAnim(LookKey(item->AnimName, "lrg"), false);
        return;
    }

    card->InventoryID = inventoryItemId;
    std::optional<CardSort> sort = currentSort;
    // Evo items fall back to the name sort unless price is asked for. An empty optional also
    // differs from SortPrice, so an evo card with no sort given counts as SortName.
    if (item->EvoCost > 0 && sort != CardSort::SortPrice)
        sort = CardSort::SortName;
    const std::string sizeWord = card->CardSizeString();
    StartFakeAnimationOn(inventoryCard, LookKey(item->AnimName, sizeWord));

    int xp = item->XpValue;
    if (UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get()) {
        // The item's own XP stands when there is no user state or no variable card. A tour reward
        // passes the amount itself in the id, so 250 means 250 XP and is not stored in VariableXP;
        // otherwise the id is used to look the value up in the user state.
        if (variableXpCardId >= 0) {
            if (creatingTourReward) {
                xp = variableXpCardId;
            } else {
                xp = user->GetVariableXPCardValue(variableXpCardId);
                card->VariableXP = xp;
            }
        } else if (inventoryItemId == VARIABLE_XP_ITEM) {
            // With no index given, the first entry equal to the item's XpValue supplies one;
            // duplicates resolve to the earliest, and no match passes -1.
            const std::vector<std::int32_t>& values = user->GetVariableXPCards();
            const auto found = std::find(values.begin(), values.end(), item->XpValue);
            const int position = found == values.end() ? -1 : static_cast<int>(found - values.begin());
            xp = user->GetVariableXPCardValue(position);
            card->VariableXP = xp;
        }
    }

    const std::string price = StringUtils::FormatThousandSeperator(item->SellValue);
    const std::string xpText = std::to_string(xp);
    // The steps below overwrite each other's line; only the end state shows.
    if (card->CardText()) {
        if (sort != CardSort::SortPrice) {
            card->CardText()->SetActive(true);
            card->SetCardNameLocalized(item->Name);
            if (sizeWord != "lrg" && xp >= 1)
                card->SetLocalise("XP_CARD_TEXT", xpText);
        }
        if (card->CardPriceText())
            card->CardPriceText()->SetActive(false);
    }
    // Under SortName the price string is first set to the item's name, and the block at the end
    // may replace it: a cashcard look ends with the formatted price.
    if (card->CardPriceText())
        card->SetCardPriceString(sort == CardSort::SortName ? item->Name
                                                             : StringUtils::Format("{0:n}", item->SellValue));
    if (sort == CardSort::SortPrice)
        card->SetCardPriceString(price);
    else if (item->EvoCost <= 0)
        card->SetLocalise("XP_CARD_TEXT", xpText);
    if (sort == CardSort::SortName) {
        if (item->AnimName.find("evocard") != std::string::npos)
            card->SetCardNameLocalized(item->Name);
        else if (item->AnimName.find("cashcard") != std::string::npos)
            card->SetCardPriceString(price);
        else if (item->AnimName.find("xpcard") != std::string::npos)
            card->SetLocalise("XP_CARD_TEXT", xpText);
    }

    // A tap on the widget opens the full-screen card of this item.
    if (ICardButtonProperties* button = card->GetButtonProperties()) {
        // The properties carry the ids as the caller passed them, not the XP worked out above, and
        // they are set before the click action is chosen.
        button->SetProperty("card_instance_id", -1, nullptr);
        button->SetProperty("inventory_id", inventoryItemId, nullptr);
        button->SetProperty("variable_xp_card_id", variableXpCardId, nullptr);
        button->SetButtonOnClick("other");
    }
}

void CardUITools::CreateAndPopulateInventoryCard(engine::SceneObject* parentNode, int inventoryId,
                                                 int variableXpCardId, bool creatingTour)
{
    // A null from CreateInventoryCard is fine, as PopulateInventoryCard returns at once for it. No
    // sort is passed, so evo items on small and medium cards are treated as SortName.
    PopulateInventoryCard(CreateInventoryCard(parentNode, inventoryId), inventoryId, variableXpCardId, std::nullopt,
                          creatingTour);
}

engine::SceneObject* CardUITools::CreateAndPopulateInventoryCardReturn(engine::SceneObject* parentNode,
                                                                       int inventoryId, int variableXpCardId,
                                                                       std::optional<CardSort> currentSort)
{
    engine::SceneObject* card = CreateInventoryCard(parentNode, inventoryId);
    PopulateInventoryCard(card, inventoryId, variableXpCardId, currentSort, false);
    return card;
}
