/*
 * Checks the economy tables from stored documents through to their lookups. Each test puts a text
 * into the source that its table reads, loads the table and compares rows by index, id or rarity.
 * Damaged variants are made by replacing one piece of a good document, so a failure can be tied to
 * that one change. The source must be filled before the table is loaded, and a changed source
 * shows up only after another Allocate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/FriendSaleDataResource.h"
#include "gamedata/tables/FriendSaleItemDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EconomyTablesTest : public ::testing::Test
{
protected:
    // Fixture files carry the table's name plus ".xml", so the table constants serve for both the
    // file and the asset.
    static std::string Fixture(std::string_view table) { return DataTableFixture::ReadFixture(std::string(table) + ".xml"); }
    void Install(std::string_view table, std::string text) { m_tables.InstallBundle({{std::string(table), std::move(text)}}); }

    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(EconomyTablesTest, InventoryItemsAreSortedIntoEvolutionXpAndCashCards)
{
    Install(InventoryItemsDataResource::TABLE_NAME, Fixture(InventoryItemsDataResource::TABLE_NAME));
    // No Allocate call is needed here: the constructor has loaded the table.
    InventoryItemsDataResource items;
    EXPECT_EQ(items.GetNumInventoryItems(), 4);
    // A clean load logs nothing at all, so even a warning would fail this.
    EXPECT_TRUE(m_console.Lines().empty());
    EXPECT_EQ(items.GetEvoCardIDs(), std::vector<int>{1});  // evolution cost 5 wins over its XP value
    EXPECT_EQ(items.GetXPCardIDs(), std::vector<int>{2});
    // Items 0 and 3 are in neither of the other lists; the three lists together cover the four
    // items once each.
    EXPECT_EQ(items.GetCashCardIDs(), (std::vector<int>{0, 3}));
    // Compares addresses: both getters must give the same list, not equal copies.
    EXPECT_EQ(&items.CashCardIDs(), &items.GetCashCardIDs());

    const InventoryItemsDataResource::InventoryItem* xp = items.GetInventoryItemData(2);
    // Stops the test on a miss, since the lines below would otherwise follow a null pointer.
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->Name, "xp_card_gold");
    EXPECT_EQ(xp->SellValue, 400);
    EXPECT_EQ(xp->XpValue, 300);
    EXPECT_EQ(xp->Rarity, 2);
    EXPECT_EQ(xp->AnimName, "xp_gold");
    EXPECT_EQ(items.GetInventoryItemData(4), nullptr);
    EXPECT_EQ(items.GetInventoryItemData(-1), nullptr);
}

TEST_F(EconomyTablesTest, AnInventoryRowWithoutItsAnimationIsLoggedAndLaterItemsKeepTheirIds)
{
    // The animation name belongs to item 2, so the damage hits a row in the middle and items on
    // both sides can be checked.
    Install(InventoryItemsDataResource::TABLE_NAME,
            ReplaceOnce(Fixture(InventoryItemsDataResource::TABLE_NAME), R"(anim_name="xp_gold")", ""));
    InventoryItemsDataResource items;
    // The constructor has already loaded the damaged table, so this is a reload; the checks below
    // also show that it did not append to the first load.
    EXPECT_FALSE(items.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"anim_name\" does not exists"));
    EXPECT_NE(items.GetInventoryItemData(0), nullptr);
    EXPECT_NE(items.GetInventoryItemData(1), nullptr);
    EXPECT_EQ(items.GetInventoryItemData(2), nullptr);
    ASSERT_NE(items.GetInventoryItemData(3), nullptr);
    // Item 3 is still at index 3 because the unread row left a gap and was not removed.
    EXPECT_EQ(items.GetInventoryItemData(3)->Id, 3);
    // Item 2 was the sole XP card, and a row that was not read must not appear in the lists
    // either.
    EXPECT_THAT(items.GetXPCardIDs(), IsEmpty());
}

TEST_F(EconomyTablesTest, AMissingInventoryTableIsEmpty)
{
    InventoryItemsDataResource items;
    // With no bundle installed, construction still succeeds and leaves an empty table; the failure
    // shows only in the result of Allocate.
    EXPECT_FALSE(items.Allocate());
    EXPECT_EQ(items.GetNumInventoryItems(), 0);
    EXPECT_EQ(items.GetInventoryItemData(0), nullptr);
    EXPECT_THAT(items.GetCashCardIDs(), IsEmpty());
}

TEST_F(EconomyTablesTest, MergeRowsAreFoundByExactLowerCaseRarity)
{
    // This table is read from the built-in resources, so installing it in a bundle would not serve
    // here.
    m_tables.AddResource(MergeDataResource::TABLE_NAME, Fixture(MergeDataResource::TABLE_NAME));
    MergeDataResource merge;
    ASSERT_TRUE(merge.Allocate());
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RarityBronze)->SilverCost, 1000);
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RaritySilver)->SilverCost, 2500);
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RarityGold), nullptr);
    // NumCardRarities is what a text that matches no rarity maps to. The row costing 5000 is found
    // under it, while gold has no row.
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::NumCardRarities)->SilverCost, 5000);
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RarityLegend), nullptr);
    merge.FreeAllocated();
    // After freeing, a lookup is a plain miss rather than a use of released rows.
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RarityBronze), nullptr);
}

TEST_F(EconomyTablesTest, RarityTextsMapExactly)
{
    // Six exact names, then three near misses: a capital letter, an empty text and a trailing
    // space. None of these is trimmed or folded to lower case.
    const std::pair<const char*, CardRarities> cases[] = {
        {"bronze", CardRarities::RarityBronze}, {"silver", CardRarities::RaritySilver},      {"gold", CardRarities::RarityGold},
        {"platinum", CardRarities::RarityPlatinum}, {"diamond", CardRarities::RarityDiamond}, {"legend", CardRarities::RarityLegend},
        {"Gold", CardRarities::NumCardRarities},  {"", CardRarities::NumCardRarities},         {"gold ", CardRarities::NumCardRarities}};
    for (const auto& [text, rarity] : cases)
        EXPECT_EQ(MergeDataResource::GetCardRarityForString(text), rarity) << text;
}

TEST_F(EconomyTablesTest, AMergeRowWithABadCostIsLeftOut)
{
    // "2.500" has a thousands-style point, which the strict integer rules refuse rather than read
    // as 2 or 2500.
    m_tables.AddResource(MergeDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(MergeDataResource::TABLE_NAME), R"(silver_cost="2500")", R"(silver_cost="2.500")"));
    MergeDataResource merge;
    EXPECT_FALSE(merge.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value \"2.500\" of attribute \"silver_cost\" can't be parsed to int"));
    // With the 2500 row left out, the silver lookup reaches another silver row that costs 9999. In
    // the undamaged table the 2500 row is the one found.
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RaritySilver)->SilverCost, 9999);
    EXPECT_EQ(merge.GetMergeDataByRarity(CardRarities::RarityBronze)->SilverCost, 1000);
}

TEST_F(EconomyTablesTest, DraftTokensReadTheirTypeByExactName)
{
    Install(DraftTokensDataResource::TABLE_NAME, Fixture(DraftTokensDataResource::TABLE_NAME));
    DraftTokensDataResource tokens;
    ASSERT_EQ(tokens.GetNumDraftTokens(), 7);
    // Listed by token id. Ids 0 and 2 both expect a friend draft, the type given to any text that
    // matches no known name.
    const DraftType expected[] = {DraftType::DraftTypeFriend,   DraftType::DraftTypePremium,  DraftType::DraftTypeFriend,
                                  DraftType::DraftTypeSuper,    DraftType::DraftTypeChampion, DraftType::DraftTypeFriend5,
                                  DraftType::DraftTypeAllGold};
    for (int i = 0; i < 7; ++i)
    {
        const DraftTokensDataResource::DraftToken* token = tokens.GetDraftTokenData(i);
        ASSERT_NE(token, nullptr) << i;
        EXPECT_EQ(token->Id, i);
        EXPECT_EQ(token->DraftType, expected[i]) << i;
    }
    EXPECT_EQ(tokens.GetDraftTokenData(1)->DraftList, "premium_draft");
    // An empty draft list is a valid value and does not make the row a gap.
    EXPECT_EQ(tokens.GetDraftTokenData(5)->DraftList, "");
    EXPECT_EQ(tokens.GetDraftTokenData(7), nullptr);
}

TEST_F(EconomyTablesTest, ADraftTokenWithoutItsTypeIsLoggedAndLeavesAGap)
{
    // An absent type is treated differently from an unknown one: the row is refused instead of
    // becoming a friend draft.
    Install(DraftTokensDataResource::TABLE_NAME, ReplaceOnce(Fixture(DraftTokensDataResource::TABLE_NAME), R"(draft_type="SUPER")", ""));
    DraftTokensDataResource tokens;
    EXPECT_FALSE(tokens.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"draft_type\" does not exists"));
    EXPECT_EQ(tokens.GetDraftTokenData(3), nullptr);
    // The champion token is still found under id 4, after the gap at 3.
    EXPECT_EQ(tokens.GetDraftTokenData(4)->DraftType, DraftType::DraftTypeChampion);
}

TEST_F(EconomyTablesTest, FlashSalesReadTheirListsAndTheDownloadedCopyWins)
{
    Install(FlashSaleDataResource::TABLE_NAME, Fixture(FlashSaleDataResource::TABLE_NAME));
    FlashSaleDataResource sales;
    // No file has been downloaded yet, so this load takes the bundle copy.
    ASSERT_TRUE(sales.Allocate());
    ASSERT_EQ(sales.GetNumFlashSales(), 2);
    const FlashSaleDataResource::FlashSaleData* first = sales.GetFlashSaleData(0);
    ASSERT_NE(first, nullptr);
    // Repeated ids are kept, in the order written; 3 appears twice.
    EXPECT_THAT(first->inventory_ids, ElementsAre(3, 3, 7));
    EXPECT_THAT(first->card_data_ids, IsEmpty());
    EXPECT_THAT(first->draft_tokens, ElementsAre(1));
    EXPECT_EQ(first->deck_limit, 5);
    EXPECT_EQ(first->gold, 100);
    EXPECT_EQ(first->silver, 2000);
    EXPECT_EQ(first->energy, 10);
    // A negative entry is an ordinary list value and keeps its place between the others.
    EXPECT_THAT(sales.GetFlashSaleData(1)->card_data_ids, ElementsAre(2736, -1, 904));
    EXPECT_EQ(sales.GetFlashSaleData(1)->friend_points, 50);
    EXPECT_EQ(sales.GetFlashSaleData(-1), nullptr);
    EXPECT_EQ(sales.GetFlashSaleData(2), nullptr);

    m_tables.WriteDownloadedFile(FlashSaleDataResource::TABLE_NAME,
                                 R"(<flash_sale_items><flash_sale_item inventory="9" athlete="" draft_tokens="" deck_limit="0" gold="1" silver="0" friend_points="0" energy="0"/></flash_sale_items>)");
    // Reloading the same object replaces its rows: two sales become one, although the bundle still
    // holds two.
    ASSERT_TRUE(sales.Allocate());
    ASSERT_EQ(sales.GetNumFlashSales(), 1);
    EXPECT_THAT(sales.GetFlashSaleData(0)->inventory_ids, ElementsAre(9));
    // The fixture's data folder ends in "persistent", and "PayloadData/" follows it with no
    // separator.
    EXPECT_EQ(sales.GetPath(), m_tables.Folder().string() + "/persistentPayloadData/flash_sale_items_data");
}

TEST_F(EconomyTablesTest, ABrokenDownloadedFlashSaleFallsBackToTheBundleCopy)
{
    Install(FlashSaleDataResource::TABLE_NAME, Fixture(FlashSaleDataResource::TABLE_NAME));
    // The empty item between two commas makes the whole list unreadable, unlike an entirely empty
    // text, which is an empty list.
    m_tables.WriteDownloadedFile(FlashSaleDataResource::TABLE_NAME,
                                 ReplaceOnce(Fixture(FlashSaleDataResource::TABLE_NAME), R"(inventory="3,3,7")", R"(inventory="3,,7")"));
    FlashSaleDataResource sales;
    // True although the first copy was flawed, because the bundle copy then read cleanly. The
    // error from the first attempt stays in the log.
    EXPECT_TRUE(sales.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value \"3,,7\" of attribute \"inventory\" can't be parsed to a list of int"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "did not read cleanly; trying the core data bundle"));
    EXPECT_THAT(sales.GetFlashSaleData(0)->inventory_ids, ElementsAre(3, 3, 7));
}

TEST_F(EconomyTablesTest, AFlashSaleRowMissingANumberIsLeftOut)
{
    // Removes the value from the first sale only, so the second shows that the remaining rows
    // still load.
    Install(FlashSaleDataResource::TABLE_NAME, ReplaceOnce(Fixture(FlashSaleDataResource::TABLE_NAME), R"(energy="10")", ""));
    FlashSaleDataResource sales;
    // There is no second copy to fall back to, so the flawed table is kept and the result is
    // false.
    EXPECT_FALSE(sales.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"energy\" does not exists"));
    EXPECT_EQ(sales.GetFlashSaleData(0), nullptr);
    EXPECT_NE(sales.GetFlashSaleData(1), nullptr);
}

TEST_F(EconomyTablesTest, FriendSalesAreFoundByIndexOrFirstId)
{
    m_tables.AddResource(FriendSaleDataResource::TABLE_NAME, Fixture(FriendSaleDataResource::TABLE_NAME));
    FriendSaleDataResource sales;
    ASSERT_TRUE(sales.Allocate());
    EXPECT_EQ(sales.GetNumFriendSales(), 3);
    EXPECT_THAT(sales.GetFriendSaleDataById(10)->sale_item_ids, ElementsAre(1, 2, 3));
    // An empty list still counts as a found sale; an unknown id such as 12 gives null instead.
    EXPECT_THAT(sales.GetFriendSaleDataById(11)->sale_item_ids, IsEmpty());
    EXPECT_EQ(sales.GetFriendSaleDataById(12), nullptr);
    // The third row is reached by index; its list is not the one that either id lookup above
    // returns.
    EXPECT_THAT(sales.GetFriendSaleData(2)->sale_item_ids, ElementsAre(9));
    EXPECT_EQ(sales.GetFriendSaleData(3), nullptr);
    EXPECT_EQ(sales.GetFriendSaleData(-1), nullptr);
    sales.FreeAllocated();
    EXPECT_EQ(sales.GetNumFriendSales(), 0);
}

TEST_F(EconomyTablesTest, FriendSaleItemsAreFoundByIndexOrId)
{
    m_tables.AddResource(FriendSaleItemDataResource::TABLE_NAME, Fixture(FriendSaleItemDataResource::TABLE_NAME));
    FriendSaleItemDataResource items;
    ASSERT_TRUE(items.Allocate());
    const FriendSaleItemDataResource::FriendSaleItemData* card = items.GetFriendSaleItemDataById(2);
    // Ids are not positions in this table: id 2 is found, while index 2 is past the end of the two
    // rows.
    ASSERT_NE(card, nullptr);
    // The -1 is read and kept as a plain number, next to a card id that is set.
    EXPECT_EQ(card->inventoryId, -1);
    EXPECT_EQ(card->card_dataId, 2736);
    EXPECT_EQ(card->price, 900);
    EXPECT_EQ(items.GetFriendSaleItemData(0)->inventoryId, 3);
    EXPECT_EQ(items.GetFriendSaleItemData(2), nullptr);
    EXPECT_EQ(items.GetFriendSaleItemDataById(3), nullptr);
}

// No bundle, resource or file is added, so every load must fail by returning false, without
// throwing.
TEST_F(EconomyTablesTest, DirectTablesWithoutADocumentGiveFalse)
{
    MergeDataResource merge;
    FriendSaleDataResource sales;
    FriendSaleItemDataResource items;
    FlashSaleDataResource flash;
    EXPECT_FALSE(merge.Allocate());
    EXPECT_FALSE(sales.Allocate());
    EXPECT_FALSE(items.Allocate());
    EXPECT_FALSE(flash.Allocate());
    EXPECT_EQ(flash.GetNumFlashSales(), 0);
}

}  // namespace
