/*
 * Feeds tier messages and compact reward texts to an EventRewardManager and checks what reaches
 * the EventRewards record. The fixture keeps a shared pointer to that record, so a test can read
 * the lists directly as well as through the manager's getters. A message replaces the current
 * tiers, regroups them by partition and may move the earlier ones to the previous lists, so the
 * order of the messages within a test matters. The last tests build tiers straight from JSON; the
 * compact form still needs a live manager for that.
 */
#include "multiplayer/EventRewardManager.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "multiplayer/EventRewards.h"

namespace {

class EventRewardManagerTest : public ::testing::Test
{
protected:
    EventRewardManagerTest()
    {
        // The member initialisers have run by now: m_engine is set up before the scene object is
        // created, and m_record exists before it is handed over. Being declared first, m_engine is
        // also destroyed last.
        m_manager = engine::SceneObject::Create("DWKDataController")->AddComponent<EventRewardManager>();
        m_manager->EventRewards = m_record;
    }

    static JsonList Tiers(std::string_view json) { return JSON::Deserialise(json).AsList(); }

    DataTableFixture m_engine;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<EventRewards> m_record = std::make_shared<EventRewards>();
    // The fixture does not own this component and never deletes it.
    EventRewardManager* m_manager = nullptr;
};

// The amounts default to 0, so a rejected row only has to spell out its empty lists.
struct CompactCase
{
    const char* m_text;
    bool m_read;
    std::vector<std::int32_t> m_cards, m_inventory, m_tokens;
    std::int32_t m_premium = 0, m_friendPoints = 0;
};

TEST_F(EventRewardManagerTest, CompactRewardTextsReadByPositionOrAreRejectedWithEverythingEmpty)
{
    // The accepted texts end in a quote and a brace, the tail of the JSON they were cut from. The
    // fourth row has all five sections but lacks that tail, and is rejected. The later rows fail
    // on an unfinished text, a card that is no number, an amount above the 32-bit limit of
    // 2147483647, a missing C section and an empty text.
    const CompactCase cases[] = {
        {R"(C:, P:150, I:, D:, F:20"})", true, {}, {}, {}, 150, 20},
        {R"({"Reward":"C:2736,2744, P:0, I:13,14, D:1, F:0"})", true, {2736, 2744}, {13, 14}, {1}, 0, 0},
        {R"(C:8||P:-5||I:2||D:3||F:7"})", true, {8}, {2}, {3}, -5, 7},
        {R"(C:1, P:2, I:3, D:4, F:5)", false, {}, {}, {}},
        {R"(C:1, P:2, I:)", false, {}, {}, {}},
        {R"(C:12,ab, P:1, I:, D:, F:0"})", false, {}, {}, {}},
        {R"(C:1, P:99999999999, I:, D:, F:0"})", false, {}, {}, {}},
        {R"(P:1, I:, D:, F:0"})", false, {}, {}, {}},
        {"", false, {}, {}, {}},
    };
    for (const CompactCase& test : cases) {
        SCOPED_TRACE(test.m_text);
        // Starting at 99 shows that the parser overwrites its outputs even when it rejects the
        // text; otherwise old values would pass for rewards.
        std::vector<std::int32_t> cards{99}, inventory{99}, tokens{99};
        std::int32_t premium = 99, friendPoints = 99;
        EXPECT_EQ(EventRewardManager::ParsePartitionedRewards(test.m_text, cards, inventory, tokens, premium, friendPoints), test.m_read);
        EXPECT_EQ(cards, test.m_cards);
        EXPECT_EQ(inventory, test.m_inventory);
        EXPECT_EQ(tokens, test.m_tokens);
        EXPECT_EQ(premium, test.m_premium);
        EXPECT_EQ(friendPoints, test.m_friendPoints);
        EXPECT_EQ(m_console.Contains(engine::LogSeverity::Warning, "not well formed"), !test.m_read);
        // Without this, a warning from a rejected row would still be found when the next row is
        // checked.
        m_console.Clear();
    }
}

TEST_F(EventRewardManagerTest, TiersAreGroupedByPartitionAndARankBeyondThemGetsTheLastTier)
{
    m_manager->ParseRewardsFromOrvaneMessage(Tiers(R"([
        {"min_rank": 1, "max_rank": 10, "partition": 1,
         "rewards": [{"items": [{"type": 1, "amount": 1, "data": "C:2736, P:500, I:, D:1, F:0\"}"}]}]},
        {"min_rank": "11", "max_rank": 500, "partition": 1},
        {"min_rank": 1, "max_rank": 100, "partition": 3},
        {"min_rank": 1, "max_rank": 5, "partition": -1}])"));

    ASSERT_EQ(m_record->Rewards.size(), 4u);
    // The highest partition is 3, so there are lists 0 to 3, and partition 2 gets an empty one.
    // The tier with partition -1 is in the flat list of four but in none of these, which hold 0 +
    // 2 + 0 + 1 tiers.
    ASSERT_EQ(m_record->Partitioned_rewards.size(), 4u);
    EXPECT_TRUE(m_record->Partitioned_rewards[0].empty());
    EXPECT_EQ(m_record->Partitioned_rewards[1].size(), 2u);
    EXPECT_TRUE(m_record->Partitioned_rewards[2].empty());
    EXPECT_EQ(m_record->Partitioned_rewards[3].size(), 1u);
    const EventRewardTier& top = m_record->Partitioned_rewards[1][0];
    EXPECT_EQ(top.GetCardIds(), std::vector<std::int32_t>{2736});
    EXPECT_EQ(top.GetPremiumCurrencyAmount(), 500);
    EXPECT_EQ(top.GetNumDraftTokens(), 1);

    struct Case { int m_rank; int m_partition; int m_tier; };
    // Rank 900 lies beyond the last range, 11 to 500, and still gets tier 1. The -1 results come
    // from partitions without tiers: 2 is empty, -1 stands for list 0, which is empty too, and 7
    // is past the end.
    for (const Case test : {Case{5, 1, 0}, Case{11, 1, 1}, Case{900, 1, 1}, Case{1, 3, 0}, Case{1, 2, -1}, Case{1, -1, -1},
                            Case{1, 7, -1}}) {
        SCOPED_TRACE(std::to_string(test.m_rank) + " in " + std::to_string(test.m_partition));
        EXPECT_EQ(m_manager->GetTierForRank(test.m_rank, test.m_partition), test.m_tier);
    }
    // Comparing addresses shows that the getter hands out the record's own list. Partition -1 maps
    // to index 0, while -2 and 4, the number of lists, give null.
    EXPECT_EQ(m_manager->GetPartitionedRewardTiers(-1), &m_record->Partitioned_rewards[0]);
    EXPECT_EQ(m_manager->GetPartitionedRewardTiers(-2), nullptr);
    EXPECT_EQ(m_manager->GetPartitionedRewardTiers(4), nullptr);
}

TEST_F(EventRewardManagerTest, ASecondTierMessageKeepsTheFirstAsThePreviousTiersUntilTheNextOne)
{
    m_manager->ParseRewardsFromOrvaneMessage(Tiers(R"([{"min_rank": 1, "max_rank": 3, "partition": 0},
                                                        {"min_rank": 1, "max_rank": 9, "partition": 2}])"));
    m_manager->ParseRewardsFromOrvaneMessage(Tiers(R"([{"min_rank": 1, "max_rank": 50, "partition": 1}])"));

    ASSERT_EQ(m_record->Previous_tounament_rewards.size(), 2u);
    ASSERT_EQ(m_record->Rewards.size(), 1u);
    const std::vector<EventRewardTier>* previous = m_manager->GetPreviousPartitionedRewardTiers(2);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->front().GetMaxRank(), 9);
    ASSERT_NE(m_manager->GetPreviousPartitionedRewardTiers(-1), nullptr) << "index 0 holds a tier";
    EXPECT_EQ(m_manager->GetPartitionedRewardTiers(1)->front().GetMaxRank(), 50);

    m_manager->Clear();
    EXPECT_TRUE(m_record->Rewards.empty());
    EXPECT_EQ(m_manager->GetPartitionedRewardTiers(1), nullptr);
    // Clear touches only the current tiers.
    EXPECT_EQ(m_record->Previous_tounament_rewards.size(), 2u) << "the previous tiers stay for the season's prize popup";

    // The current list is empty after Clear, so this message has nothing to move and the two older
    // tiers stay.
    m_manager->ParseRewardsFromOrvaneMessage(Tiers(R"([{"min_rank": 1, "max_rank": 2, "partition": 1}])"));
    EXPECT_EQ(m_record->Previous_tounament_rewards.size(), 2u) << "an empty current list is not kept as the previous one";
    ASSERT_NE(m_manager->GetPreviousPartitionedRewardTiers(-1), nullptr);
    EXPECT_EQ(m_manager->GetPreviousPartitionedRewardTiers(-1)->front().GetMaxRank(), 3) << "nor are the empty lists";
    // Now the single tier of partition 1 becomes the previous one. Its lists are an empty index 0
    // and a filled index 1, and for an empty list this getter returns null, unlike the one for
    // current tiers.
    m_manager->ParseRewardsFromOrvaneMessage(Tiers(R"([{"min_rank": 1, "max_rank": 2, "partition": 2}])"));
    EXPECT_EQ(m_manager->GetPreviousPartitionedRewardTiers(-1), nullptr) << "index 0 of the kept lists is empty";
}

TEST_F(EventRewardManagerTest, ATierReadsItsRewardsFromTheMessageFormsAndSkipsWhatDoesNotRead)
{
    const JsonDictionary compact = JSON::Deserialise(R"({"message": "m", "content": {}, "min_rank": "x",
        "Reward": {"items": [{"type": 1, "amount": 1, "data": "C:1, P:2, I:, D:, F:3\"}"},
                             {"type": 1, "amount": 1, "data": "C:40, P:9, I:5, D:, F:0\"}"}]}})").AsDictionary();
    const EventRewardTier fromCompact(compact);
    // The second item replaces the first instead of adding to it: the premium amount below is 9,
    // not 2 + 9 = 11.
    EXPECT_EQ(fromCompact.GetCardIds(), std::vector<std::int32_t>{40}) << "a later item overwrites an earlier one";
    EXPECT_EQ(fromCompact.GetPremiumCurrencyAmount(), 9);
    EXPECT_EQ(fromCompact.GetInventoryIds(), std::vector<std::int32_t>{5});
    EXPECT_EQ(fromCompact.GetMinRank(), 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "min_rank"));

    const JsonDictionary old = JSON::Deserialise(R"({"message": "m", "max_rank": 20, "content": {"Reward": {"items": [
        {"type": 1, "amount": 1, "data": "{\"Cards\": \"2736,2744\", \"PremiumCurrency\": \"40\", \"FriendPoints\": \"many\", \"DraftTokens\": \"3\"}"}]}}})")
                                   .AsDictionary();
    const EventRewardTier fromOld(old);
    EXPECT_EQ(fromOld.GetMaxRank(), 20);
    EXPECT_EQ(fromOld.GetCardIds(), (std::vector<std::int32_t>{2736, 2744}));
    EXPECT_EQ(fromOld.GetPremiumCurrencyAmount(), 40);
    EXPECT_EQ(fromOld.GetFriendPointsAmount(), 0);
    // The text "3" is one token with id 3, not a count of three tokens.
    EXPECT_EQ(fromOld.GetDraftTokens(), std::vector<std::int32_t>{3});

    // A number stands where a reward object belongs, and an array where the content object
    // belongs. The tier must come out empty without an exception.
    const EventRewardTier misshapen(JSON::Deserialise(R"({"rewards": [7], "message": 1, "content": []})").AsDictionary());
    EXPECT_EQ(misshapen.GetNumRewards(), 0);
}

TEST_F(EventRewardManagerTest, WithoutAManagerACompactTierPaysNothing)
{
    // The manager goes with its scene object, so m_manager must not be used after this line. The
    // text below is well formed; the zeros come from the missing manager alone.
    engine::Object::DestroyImmediate(m_manager->GetSceneObject());
    const EventRewardTier tier(JSON::Deserialise(R"({"rewards": [{"items": [{"data": "C:1, P:2, I:, D:, F:3\"}"}]}]})").AsDictionary());
    EXPECT_EQ(tier.GetNumCards(), 0);
    EXPECT_EQ(tier.GetPremiumCurrencyAmount(), 0);
}

}  // namespace
