/*
 * Checks the stored text of the prize tiers, the recovery from damaged texts and the debug print.
 * The helpers build the nested text from the inside out: a cards text goes into a tier text, and
 * tier texts go into the text of a whole record. Since the reader logs problems instead of
 * failing, the tests on damaged input check both the values that survive and the warning.
 */
#include "multiplayer/EventRewards.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using Ints = std::vector<std::int32_t>;

// Returns the text as a JSON string with quotes and escapes, as needed wherever one JSON text is
// the value inside another.
std::string Str(const std::string& text)
{
    return JSON::Serialise(JsonValue(text), false, false);
}

// A current-form tier text whose "cards" text is `cards`.
std::string TierText(std::int32_t minRank, const std::string& cards)
{
    // The other members are complete and fixed, so a warning or a lost id can only come from the
    // cards text.
    return R"({"min_rank":)" + std::to_string(minRank) +
           R"(,"max_rank":9,"premium_currency":1,"friend_points":2,"partition":3,"cards":)" + Str(cards) +
           R"(,"inventory_items":"{}","draft_tokens":"{}"})";
}

// The tiers are encoded twice: as strings in an array, and then the array as a string. An entry
// such as "not a tier" therefore leaves the outer JSON valid and fails only as a tier.
std::string RewardsText(const std::vector<std::string>& tiers)
{
    JsonList list;
    for (const std::string& tier : tiers)
        list.emplace_back(tier);
    return R"({"rewards":)" + Str(JSON::Serialise(JsonValue(std::move(list)), false, false)) + R"(,"prev_rewards":"[]"})";
}

class EventRewardsTest : public ::testing::Test
{
protected:
    EventRewards m_record;
    engine::testing::ConsoleCapture m_console;
};

TEST_F(EventRewardsTest, TierWithoutRewardsSavesEmptyObjectTextsAndReadsBackEmptyLists)
{
    EventRewardTier tier;
    tier.MinRank = 1;
    tier.MaxRank = 5;
    const std::string text = EventRewards::SaveEventTier(tier);
    // Comparing the whole text fixes the member order and shows that the id lists are strings
    // holding "{}", not nested objects.
    EXPECT_EQ(text, R"({"min_rank":1,"max_rank":5,"premium_currency":0,"friend_points":0,"partition":0,)"
                    R"("cards":"{}","inventory_items":"{}","draft_tokens":"{}"})");

    const EventRewardTier read = EventRewards::ReadEventTier(text);
    EXPECT_EQ(read.MaxRank, 5);
    EXPECT_TRUE(read.CardIds.empty());
    EXPECT_TRUE(read.InventoryIds.empty());
    EXPECT_TRUE(read.DraftTokenIds.empty());
}

TEST_F(EventRewardsTest, TierListWithAGapLogsTheMissingIdAndKeepsEveryTier)
{
    // The middle tier has two members but skips card_1. Only the numbers 0 and 1 are tried, so 22
    // is lost along with the missing id. The third tier shows that reading goes on.
    m_record.Read(RewardsText({TierText(1, R"({"card_0":10})"), TierText(2, R"({"card_0":20,"card_2":22})"),
                               TierText(3, R"({"card_0":30,"card_1":31})")}));

    ASSERT_EQ(m_record.Rewards.size(), 3u);
    EXPECT_EQ(m_record.Rewards[0].CardIds, Ints({10}));
    EXPECT_EQ(m_record.Rewards[1].CardIds, Ints({20}));
    EXPECT_EQ(m_record.Rewards[1].Partition, 3);
    EXPECT_EQ(m_record.Rewards[2].CardIds, Ints({30, 31}));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"card_1\" is missing"));
}

TEST_F(EventRewardsTest, TierThatIsNoObjectIsLeftOutAndTheOthersRead)
{
    m_record.Read(RewardsText({TierText(1, "{}"), "not a tier", TierText(3, "{}")}));

    ASSERT_EQ(m_record.Rewards.size(), 2u);
    EXPECT_EQ(m_record.Rewards[0].MinRank, 1);
    EXPECT_EQ(m_record.Rewards[1].MinRank, 3);
    // The warning counts positions in the stored array. The bad element is number 1 there,
    // although Rewards[1] now holds the tier that followed it.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "element 1 of \"rewards\""));
}

TEST_F(EventRewardsTest, TierMissingANumberKeepsZeroAndReadsTheRest)
{
    const EventRewardTier tier =
        EventRewards::ReadEventTier(R"({"min_rank":4,"premium_currency":7,"friend_points":1,"partition":2,)"
                                    R"("cards":"{\"card_0\":5}","inventory_items":"{}","draft_tokens":"{}"})");
    EXPECT_EQ(tier.MinRank, 4);
    EXPECT_EQ(tier.MaxRank, 0);
    EXPECT_EQ(tier.PremiumCurrency, 7);
    EXPECT_EQ(tier.CardIds, Ints({5}));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"max_rank\" is missing"));
}

TEST_F(EventRewardsTest, EarlierFormSectionOfAnotherKindEndsThereAndTheNextSectionReads)
{
    // The bare 5 ends the cards section before 9. The inventory section is absent, and the one
    // tokens object carries two ids.
    const EventRewardTier tier = EventRewards::ReadOldEventTier(
        R"({"min_rank":1,"max_rank":2,"premium_currency":0,"friend_points":0,"partition":0,)"
        R"("cards":[{"a":7},{"b":8},5,{"c":9}],"draft_tokens":[{"d":1,"e":2}]})");
    EXPECT_EQ(tier.CardIds, Ints({7, 8}));
    EXPECT_TRUE(tier.InventoryIds.empty());
    EXPECT_EQ(tier.DraftTokenIds, Ints({1, 2}));
    // The missing inventory section is a normal earlier-form tier; only the bad one is reported.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"cards\" ends early"));
    EXPECT_FALSE(m_console.Contains("inventory_items"));
}

TEST_F(EventRewardsTest, ReadStartsFromEmptyListsAndResetLeavesThePartitionedViews)
{
    m_record.Rewards.resize(2);
    m_record.Previous_tounament_rewards.resize(1);
    m_record.Partitioned_rewards.resize(3);
    // The text lacks "rewards", so the two tiers set above can only disappear through the reset
    // that comes first.
    m_record.Read(R"({"prev_rewards":"[]"})");
    EXPECT_TRUE(m_record.Rewards.empty());
    EXPECT_TRUE(m_record.Previous_tounament_rewards.empty());
    EXPECT_EQ(m_record.Partitioned_rewards.size(), 3u);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"rewards\" is missing"));
}

TEST_F(EventRewardsTest, PrintStateListsEveryTierUnderItsIndex)
{
    EventRewardTier tier;
    tier.MinRank = 1;
    tier.MaxRank = 3;
    tier.CardIds = {5, 12};
    tier.PremiumCurrency = 40;
    m_record.Rewards = {tier};
    // Each id is printed after its three-digit index and followed by a comma. The previous list is
    // empty, so its heading stands alone.
    EXPECT_EQ(m_record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,EVENT REWARDS,x,x,x,x,x,x,x,x,x,x\n\nRewards,"
              "\n,000\n,,Min_rank,1\n,,Max_rank,3\n,,Card_ids,000= 5,001= 12,\n,,Inventory_ids,\n,,Draft_token_ids,"
              "\n,,Premium_currency,40\n,,Friend_points,0\n,,Partition,0\nPrevious_tounament_rewards,\n");
}

}  // namespace
