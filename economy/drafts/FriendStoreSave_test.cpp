/*
 * Checks the friend store record's text forms, its start and reset values and its debug print.
 * Each test builds its own record and feeds it literal values, so no test depends on another.
 * Those that expect a warning set up a console capture before they read.
 */
#include "economy/drafts/FriendStoreSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using Ints = std::vector<std::int32_t>;

// m_stored goes between quotes unescaped, so it must hold no quote or backslash itself.
struct ClaimedCase
{
    std::string m_stored;
    Ints m_expected;
};

class FriendStoreClaimedTest : public ::testing::TestWithParam<ClaimedCase>
{
};

TEST_P(FriendStoreClaimedTest, ClaimedListReadsBackItsEntries)
{
    FriendStoreSave record;
    record.Read(R"({"sale_id":1,"show_new_deals":1,"expiry_time":5,"guid":"g","claimed_list":")" + GetParam().m_stored +
                R"("})");
    EXPECT_EQ(record.ClaimedList, GetParam().m_expected);
}

// Several entries, one entry without a comma, and none. The last must replace the six zeros of a
// new record with an empty list.
INSTANTIATE_TEST_SUITE_P(Lists, FriendStoreClaimedTest,
                         ::testing::Values(ClaimedCase{"[0,1,0,0,0,0]", {0, 1, 0, 0, 0, 0}}, ClaimedCase{"[1]", {1}},
                                           ClaimedCase{"[]", {}}));

TEST(FriendStoreSaveTest, NewRecordHasSixUnclaimedItemsAndAResetOneNoneAndNoRunningSale)
{
    FriendStoreSave record;
    EXPECT_EQ(record.ClaimedList, Ints(6, 0));
    record.Reset();
    EXPECT_TRUE(record.ClaimedList.empty());
    EXPECT_EQ(record.SaleExpiryTime, 1599091200);
    EXPECT_TRUE(record.ShowNewDeals);
}

TEST(FriendStoreSaveTest, EarlierFormWithAnUnreadableClaimedListGivesSixZerosAndTheRestReads)
{
    engine::testing::ConsoleCapture console;
    // Three failures: a value that is no number, an array in place of the object, and no claimed
    // list at all.
    for (const std::string claimed : {R"("claimed_list":{"a":1,"b":"x"})", R"("claimed_list":[1,1])", R"("other":0)"})
    {
        SCOPED_TRACE(claimed);
        // Otherwise the warning of an earlier case could satisfy this one's check.
        console.Clear();
        FriendStoreSave record;
        // Empties the list, so the six zeros expected below come from ReadOld and not from the
        // constructor.
        record.Reset();
        record.ReadOld(R"({"sale_id":3,"show_new_deals":0,"expiry_time":9,"guid":"g",)" + claimed + "}");
        EXPECT_EQ(record.ClaimedList, Ints(6, 0));
        EXPECT_EQ(record.SaleId, 3);
        EXPECT_EQ(record.SaleMessageGuid, "g");
        EXPECT_TRUE(console.Contains("Check FriendStore OLD READ"));
    }
}

TEST(FriendStoreSaveTest, ReadKeepsWhatTheRecordHadForAMissingMember)
{
    engine::testing::ConsoleCapture console;
    FriendStoreSave record;
    record.SaleMessageGuid = "kept";
    record.Read(R"({"sale_id":2,"show_new_deals":0,"expiry_time":9,"claimed_list":"[1]"})");
    EXPECT_EQ(record.SaleMessageGuid, "kept");
    EXPECT_EQ(record.SaleId, 2);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"guid\" is missing"));
}

TEST(FriendStoreSaveTest, PrintStateListsTheFields)
{
    FriendStoreSave record;
    record.Reset();
    record.ClaimedList = {0, 1};
    // The guid is empty after Reset. Each claimed entry prints as a three-digit index, its value
    // and a comma.
    EXPECT_EQ(record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,FRIEND STORE,x,x,x,x,x,x,x,x,x,x\n\nSaleMessageGuid,"
                                   "\nSaleExpiryTime,1599091200\nSaleId,0\nShowNewDeals,True\nClaimedList,000= 0,001= 1,\n");
}

}  // namespace
