/*
 * Checks the lazy card set as the team screen uses it: which items an inventory produces, which
 * widgets an item accepts, and how two items sort. The fixture first installs an inventory table
 * and a player record, and the cases then build lazy items directly and hand them to the
 * comparers. Most comparisons go through a helper that sets the direction and starts a fresh sort
 * each time. Only the sign of a result is checked, where negative means the first argument comes
 * first.
 */
#include "cards/lazy/LazyCardSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "cards/team/TeamSelect.h"
#include "cards/testing/TeamScreensFixture.h"
#include "gamedata/cards/CardModelServices.h"

namespace {

using Set = LazyCardSet<TeamSelect, TeamSelectLazyPolicy>;
using Comparer = LazyChildrenComparers::LazyChildComparer;

/// An inventory table of cash 0, evolution 1, XP 2 and the variable-XP card 34 (ids between are cash).
std::string ItemsTable()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    for (int id = 0; id <= 34; ++id) {
        const bool evo = id == 1;
        const bool xp = id == 2 || id == 34;
        // The sell value is 100 plus the id and the rarity is the id modulo 4, so card 34 sells
        // for 134 with rarity 2. Both XP cards get the same table value of 50, which leaves the
        // player's own values to tell units of card 34 apart.
        text += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"item" + std::to_string(id) + "\" sell_value=\"" +
                std::to_string(100 + id) + "\" evo_cost=\"" + (evo ? "5" : "0") + "\" xp_value=\"" + (xp ? "50" : "0") +
                "\" rarity=\"" + std::to_string(id % 4) + "\" anim_name=\"a\"/>\n";
    }
    return text + "</inventory_items>\n";
}

/// The trade-up screen's level order over the line-up editor's binding.
struct TradeUpPolicy : TeamSelectLazyPolicy
{
    // Hides any constant of the same name in the base policy, because the set reads it through the
    // policy type it is given.
    static constexpr bool ATHLETES_ONLY_LEVEL = true;
};

class LazyCardSetTest : public TeamScreensFixture
{
protected:
    LazyCardSetTest()
    {
        // The bundle goes in before Allocate, which is expected to succeed on it.
        m_fixture.m_model.m_tables.InstallBundle({{"inventory_items_data", ItemsTable()}});
        EXPECT_TRUE(m_items.Allocate());
        // The current services are copied and one pointer is replaced, so whatever the base
        // fixture installed stays in place.
        CardModelServices services = CardModelServices::Current();
        services.m_inventoryItemsDataResource = &m_items;
        CardModelServices::Install(services);
        // Index 0 is worth 200, index 1 is worth 50 and index 2 is worth 120. Index order and
        // value order differ on purpose of the comparisons below: a sort by index would put 200
        // before 50.
        m_record->VariableXpCardValues = {200, 50, 120};
    }
    std::shared_ptr<Set::UILazyCard> Athlete(int value, const std::string& lastName = "Carter")
    {
        auto card = Own(value);
        const_cast<CardData&>(card->GetCardData()).m_lastName = lastName;
        return std::make_shared<Set::UILazyCard>(nullptr, card);
    }
    // Descending is set and BeginSort called before the comparison, as a real sort does, so an
    // order that reads a table per sort has it filled.
    static int Compare(Comparer* comparer, bool descending, const LazyChild& x, const LazyChild& y)
    {
        comparer->Descending = descending;
        comparer->BeginSort();
        return comparer->Compare(x, y);
    }

    // The installed services point at this member, so it has to stay alive while a case creates or
    // compares items.
    InventoryItemsDataResource m_items;
    Set::LazyCardComparers m_comparers;
};

TEST_F(LazyCardSetTest, OneItemPerUnitHeldAndTheVariableXpUnitsCountFromZero)
{
    // One count per id from 0 to 34. The counts set below add up to 2 + 1 + 1 + 3 = 7 children.
    m_record->InventoryItems.assign(35, 0);
    m_record->InventoryItems[0] = 2;
    m_record->InventoryItems[1] = 1;
    m_record->InventoryItems[2] = 1;
    m_record->InventoryItems[34] = 3;
    auto* grid = engine::ui::CreateUIObject("Grid")->AddComponent<GridLayoutPages>();
    Set::AddInventoryItems(*grid);
    std::vector<std::string> kinds;
    std::vector<int> variable;
    for (const auto& child : grid->LazyChildren()) {
        const auto* item = dynamic_cast<const Set::UILazyInventoryCard*>(child.get());
        ASSERT_NE(item, nullptr);
        kinds.push_back(dynamic_cast<const Set::UILazyXpCard*>(item)    ? "xp"
                        : dynamic_cast<const Set::UILazyEvoCard*>(item) ? "evo"
                                                                         : "cash");
        if (item->CardId == 34) {
            variable.push_back(item->VariableXpIndex);
        } else if (item->IsXpCard) {
            // An XP card with a fixed value has no place in the player's list and carries -1.
            EXPECT_EQ(item->VariableXpIndex, -1);
        }
    }
    // Children follow the ids upwards, and a count of 2 gives two separate entries.
    EXPECT_EQ(kinds, (std::vector<std::string>{"cash", "cash", "evo", "xp", "xp", "xp", "xp"}));
    EXPECT_EQ(variable, (std::vector<int>{0, 1, 2}));
}

TEST_F(LazyCardSetTest, ItemsWakeOnlyOnWidgetsOfTheirOwnKind)
{
    Set::UICardAwakeningTarget athleteWidget;
    const auto athlete = Athlete(10);
    const auto xp = std::make_shared<Set::UILazyXpCard>(2, -1);
    const auto evo = std::make_shared<Set::UILazyEvoCard>(1);
    const auto cash = std::make_shared<Set::UILazyCashCard>(0);
    EXPECT_TRUE(athlete->CanWakeUpOnTarget(athleteWidget));
    for (const LazyChild* item : {static_cast<LazyChild*>(xp.get()), static_cast<LazyChild*>(evo.get()), static_cast<LazyChild*>(cash.get())})
        EXPECT_FALSE(item->CanWakeUpOnTarget(athleteWidget));
    // Without a holder no inventory widget exists, and an item needs one of its own kind that does.
    Set::UIXpCardAwakeningTarget emptyXp;
    EXPECT_FALSE(xp->CanWakeUpOnTarget(emptyXp));
    Set::UIEvoCardAwakeningTarget evoWidget;
    Set::UICashCardAwakeningTarget cashWidget;
    EXPECT_FALSE(athlete->CanWakeUpOnTarget(evoWidget));
    EXPECT_FALSE(xp->CanWakeUpOnTarget(evoWidget));
    EXPECT_FALSE(xp->CanWakeUpOnTarget(cashWidget));
}

TEST_F(LazyCardSetTest, TheComparersMeetTheirCasesInBothDirections)
{
    const auto weak = Athlete(10, "Adams");
    const auto strong = Athlete(10, "Zane");
    // The raised level keeps the two athletes from being equal, so the mixed pairs are tried with
    // both a weak and a strong card.
    const_cast<CardInstance&>(*strong->m_cardInstance).SetLevel(20);
    const auto fifty = std::make_shared<Set::UILazyXpCard>(34, 1);
    const auto twoHundred = std::make_shared<Set::UILazyXpCard>(34, 0);
    const auto cash = std::make_shared<Set::UILazyCashCard>(0);
    for (const bool descending : {false, true}) {
        // Athletes before every inventory card by attack, whatever the direction.
        for (const LazyChild* item : {static_cast<LazyChild*>(fifty.get()), static_cast<LazyChild*>(cash.get())}) {
            EXPECT_LT(Compare(m_comparers.CompareCardByAttack.get(), descending, *weak, *item), 0);
            EXPECT_GT(Compare(m_comparers.CompareCardByAttack.get(), descending, *item, *strong), 0);
        }
        // Between inventory cards only two variable-XP cards are ordered.
        EXPECT_EQ(Compare(m_comparers.CompareCardByAttack.get(), descending, *cash, *fifty), 0);
    }
    // Index 1 is worth 50 and index 0 is worth 200, so the smaller value leads only without the
    // flag.
    for (Comparer* comparer : {m_comparers.CompareCardByLevel.get(), m_comparers.CompareCardByRank.get()}) {
        EXPECT_LT(Compare(comparer, false, *fifty, *twoHundred), 0) << "50 before 200";
        EXPECT_GT(Compare(comparer, false, *twoHundred, *fifty), 0);
        EXPECT_GT(Compare(comparer, true, *fifty, *twoHundred), 0);
    }
    // By price an athlete and an item of the same price put the athlete first, in both directions.
    InventoryItemsDataResource::InventoryItem same = *cash->ItemData;
    // A copy of the table row is changed, not the row itself. It is a local that the priced item
    // points to, so it must outlive the comparisons.
    same.SellValue = weak->m_cardInstance->GetSellValue();
    auto priced = std::make_shared<Set::UILazyCashCard>(0);
    priced->ItemData = &same;
    for (const bool descending : {false, true}) {
        EXPECT_LT(Compare(m_comparers.CompareCardByPrice.get(), descending, *weak, *priced), 0);
        EXPECT_GT(Compare(m_comparers.CompareCardByPrice.get(), descending, *priced, *weak), 0);
    }
    // Names run from Z to A without the flag.
    EXPECT_LT(Compare(m_comparers.CompareCardByName.get(), false, *strong, *weak), 0);
    // With the flag the names run from A to Z, so Zane comes after Adams.
    EXPECT_GT(Compare(m_comparers.CompareCardByName.get(), true, *strong, *weak), 0);
}

TEST_F(LazyCardSetTest, TheNewestOrderFollowsTheCollectionReadOncePerSort)
{
    const auto first = Athlete(10);
    const auto second = Athlete(10);
    const auto third = Athlete(10);
    // The starting order is neither of the two possible results, so the sort has to move
    // something.
    std::vector<std::shared_ptr<LazyChild>> items = {second, third, first};
    Comparer* newest = m_comparers.CompareCardByNewest.get();
    newest->Descending = true;
    // One call serves the whole sort, since the comparisons inside only look places up.
    newest->BeginSort();
    // The three-way result becomes the "comes before" test that std::sort expects; a tie must give
    // false.
    std::sort(items.begin(), items.end(), [newest](const auto& a, const auto& b) { return newest->Compare(*a, *b) < 0; });
    EXPECT_EQ(items, (std::vector<std::shared_ptr<LazyChild>>{third, second, first}));
    // A card the table does not know sorts after the known ones; the next sort reads it in.
    auto late = std::make_shared<Set::UILazyCard>(nullptr, std::make_shared<CardInstance>(*first->m_cardInstance));
    // Compare is called directly here, because the helper would start a new sort and read the
    // places again. The late card is a copy at a new address, so the table from the sort above has
    // no entry for it.
    newest->Descending = false;
    EXPECT_LT(newest->Compare(*first, *late), 0);
}

TEST_F(LazyCardSetTest, TheTradeUpLevelOrderKnowsAthletesOnly)
{
    LazyCardSet<TeamSelect, TradeUpPolicy>::LazyCardComparers comparers;
    using TradeSet = LazyCardSet<TeamSelect, TradeUpPolicy>;
    // Built by hand because Athlete returns the item type of the other set.
    const auto low = std::make_shared<TradeSet::UILazyCard>(nullptr, Own(10));
    const auto high = std::make_shared<TradeSet::UILazyCard>(nullptr, Own(10));
    const_cast<CardInstance&>(*high->m_cardInstance).SetLevel(9);
    const auto fifty = std::make_shared<TradeSet::UILazyXpCard>(34, 1);
    const auto twoHundred = std::make_shared<TradeSet::UILazyXpCard>(34, 0);
    Comparer* level = comparers.CompareCardByLevel.get();
    EXPECT_LT(Compare(level, false, *low, *high), 0);
    EXPECT_GT(Compare(level, true, *low, *high), 0);
    // The athlete leads although the direction is descending, so the flag does not reach a mixed
    // pair.
    EXPECT_LT(Compare(level, true, *high, *fifty), 0);
    // The same two values are ordered by the level comparer of the ordinary policy; here they tie.
    EXPECT_EQ(Compare(level, false, *fifty, *twoHundred), 0);
}

}  // namespace
