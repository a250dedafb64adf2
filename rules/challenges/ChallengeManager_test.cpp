/*
 * Tests the challenge manager, its save record, the challenge table and the granting of rewards.
 * The main fixture builds a manager on a fake server time and user state, with a record the cases
 * write to directly and a picker that notes the length of the list it is offered, so the weighted
 * choice can be checked without chance. A second fixture adds a real save manager in a temporary
 * store and checks what a claim leaves on disk. The record and table tests need no manager and
 * work on their objects alone.
 */
#include "rules/challenges/ChallengeManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "rules/challenges/ChallengeLinks.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/DailyBoostData.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/testing/KillHarness.h"
#include "storage/SaveManager.h"

namespace {

using ::testing::ElementsAre;

// The fake server time. Expiry values are set relative to it, so a challenge with Expiry equal to
// NOW has just run out.
constexpr std::int64_t NOW = 1'700'000'000;

// A template whose X runs from 10 to 30 in steps of 5 over fame 1 to 11. At the fixture's level 6
// that is halfway, so X comes out as 20. YStep is left at its default, which the cases rely on to
// get a Y of 0.
ChallengeData Row(ChallengeType type, int group, int minFame = 1, int maxFame = 11)
{
    ChallengeData row;
    row.Type = type;
    row.Group = group;
    row.MinFame = minFame;
    row.MaxFame = maxFame;
    row.XMin = 10;
    row.XMax = 30;
    row.XStep = 5;
    row.Reward.SilverReward = 100;
    return row;
}

class ChallengeManagerTest : public ::testing::Test
{
protected:
    // The members are ready before this body runs, so the engine is already up when the scene
    // objects are created. The manager gets the record explicitly and therefore does not look for
    // a save manager to supply one.
    ChallengeManagerTest()
    {
        m_services.m_serverTime = NOW;
        m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_user->SetFameLevel(5);  // shown level 6
        m_services.m_userState = m_user;
        m_manager = engine::SceneObject::Create("Challenges")->AddComponent<ChallengeManager>();
        m_manager->SetChallengeManagerSave(m_record);
        // Notes the length of the weighted list, then answers a fixed index. A negative
        // m_pickIndex stands for the last entry, which shows that the end of the list can be
        // reached.
        m_manager->SetPicker([this](int n) {
            m_listSizes.push_back(n);
            return m_pickIndex < 0 ? n - 1 : m_pickIndex;
        });
    }

    // The cases write the record's challenges directly, so a hand-out counts as a change.
    ChallengeInstance& Slot(int slot)
    {
        m_record->MarkChanged();
        return m_record->CurrentChallenges[static_cast<std::size_t>(slot)];
    }
    // Sets up a running challenge with no progress. Group, Claimed, Expiry and Reward keep what
    // the slot had before, so a case that depends on them has to set them itself.
    void Give(int slot, ChallengeType type, int x, int y = 0, int exactY = 0)
    {
        ChallengeInstance& challenge = Slot(slot);
        challenge.Type = type;
        challenge.X = x;
        challenge.Y = y;
        challenge.ExactY = exactY;
        challenge.Progress = 0;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    DataTableFixture m_tables;  // runs the engine
    storage::testing::FakePlayerStateServices m_services;
    UserState* m_user = nullptr;
    // Shared with the manager, so a case sees the manager's changes through Slot() and can make
    // its own behind the manager's back.
    std::shared_ptr<ChallengeManagerSave> m_record = std::make_shared<ChallengeManagerSave>();
    ChallengeManager* m_manager = nullptr;
    // One entry for each time the picker was asked; it stays without a new entry when generation
    // fails before the pick.
    std::vector<int> m_listSizes;
    int m_pickIndex = -1;
    engine::testing::ConsoleCapture m_console;
};

TEST(ChallengeScaling, ScalesBetweenTheFameRangeAndRoundsDownToTheStep)
{
    struct Case { int min, max, step, fame, fameMin, fameMax, expected; };
    // In order: halfway gives 20, the lowest fame gives min and the highest gives max. Step 7 cuts
    // 20 down to 14, and step 0 gives 0. The last case has a fame range of one level, so the
    // fraction stays 0 and 12 is rounded down to 10, which is below min because multiples are
    // counted from 0.
    for (const Case& c : {Case{10, 30, 5, 6, 1, 11, 20}, Case{10, 30, 5, 1, 1, 11, 10}, Case{10, 30, 5, 11, 1, 11, 30},
                          Case{10, 30, 7, 6, 1, 11, 14}, Case{10, 30, 0, 6, 1, 11, 0}, Case{12, 30, 5, 4, 4, 4, 10}})
        EXPECT_EQ(ChallengeManager::ScaleChallengeToFame(c.min, c.max, c.step, c.fame, c.fameMin, c.fameMax), c.expected)
            << c.min << " " << c.max << " " << c.step << " fame " << c.fame;
}

// Of the four rows two can be issued: the tournament tier row is dropped by its type, and the last
// one because its fame range of 20 to 30 does not include level 6.
TEST_F(ChallengeManagerTest, GenerationWeighsGroupsFiltersFameAndNeverIssuesSeasonTiers)
{
    Give(0, ChallengeType::winXMatches, 3);
    Slot(0).Group = 1;
    const std::vector<ChallengeData> rows{Row(ChallengeType::winXCampaignMatches, 1), Row(ChallengeType::playXCampaignMatches, 2),
                                          Row(ChallengeType::finishInTournamentTierYOrAboveXTimes, 3),
                                          Row(ChallengeType::scoreXPoints, 4, 20, 30)};
    // Slot 0 (group 1) lets only group 2 in; the three empty slots let both in: [2, 1, 2, 1, 2, 1, 2].
    ASSERT_TRUE(m_manager->GenerateChallenge(ChallengeSlot::Weekly, rows, NOW + 99));
    EXPECT_THAT(m_listSizes, ElementsAre(7));
    const ChallengeInstance& issued = Slot(2);
    // The picker answered index 6 of 7, which is the second row.
    EXPECT_EQ(issued.Type, ChallengeType::playXCampaignMatches);  // the last entry can be picked
    EXPECT_EQ(issued.Group, 2);
    EXPECT_EQ(issued.X, 20);
    EXPECT_EQ(issued.Y, 0);
    EXPECT_EQ(issued.Expiry, NOW + 99);
    EXPECT_EQ(issued.Slot, ChallengeSlot::Weekly);
    EXPECT_EQ(issued.Reward.SilverReward, 100);
    EXPECT_TRUE(m_manager->AreThereNewChallenges());

    // The Weekly slot now holds group 2. For the Monthly slot the list is [2, 1, 2, 1, 1, 2]: slot
    // 0 lets in group 2, the empty slot 1 both, slot 2 group 1, and the empty slot 3 both. Index 1
    // is therefore the row of group 1.
    m_pickIndex = 1;
    m_listSizes.clear();
    ASSERT_TRUE(m_manager->GenerateChallenge(ChallengeSlot::Monthly, rows, NOW));
    EXPECT_EQ(Slot(3).Type, ChallengeType::winXCampaignMatches);
}

TEST_F(ChallengeManagerTest, AOneEntryListAndAnEmptySection)
{
    // With no slot empty and groups 1, 1, 1, 2, a candidate of group 1 is let in by slot 3 alone,
    // so the list has exactly one entry.
    for (int slot = 0; slot < 4; ++slot) {
        Give(slot, ChallengeType::winXMatches, 3);
        Slot(slot).Group = slot < 3 ? 1 : 2;
    }
    ChallengeData withY = Row(ChallengeType::winXMatchByYOrMorePoints, 1);
    // Y is scaled in the same way as X: 5 to 25 at level 6 of 1 to 11 is 5 + 10 = 15, already a
    // multiple of 5.
    withY.YMin = 5;
    withY.YMax = 25;
    withY.YStep = 5;
    withY.ExactY = 1;
    ASSERT_TRUE(m_manager->GenerateChallenge(ChallengeSlot::DayOne, {withY}, NOW));
    EXPECT_THAT(m_listSizes, ElementsAre(1));
    EXPECT_EQ(Slot(0).Type, ChallengeType::winXMatchByYOrMorePoints);
    EXPECT_EQ(Slot(0).Y, 15);
    EXPECT_EQ(Slot(0).ExactY, 1);

    // Nothing fits: the slot keeps what it has and is tried again at the next check.
    const ChallengeInstance before = Slot(1);
    // The row needs fame 40 to 50, so the filter leaves nothing. The copy taken before shows that
    // a failed generation writes no field of the slot.
    EXPECT_FALSE(m_manager->GenerateChallenge(ChallengeSlot::DayTwo, {Row(ChallengeType::scoreXPoints, 4, 40, 50)}, NOW));
    EXPECT_EQ(Slot(1), before);
    EXPECT_TRUE(m_console.Contains("No challenge of slot DayTwo"));
}

TEST_F(ChallengeManagerTest, TheCheckFillsExpiredSlotsForTheirTimes)
{
    // The manager shares this table with the test, so the lists replaced further down are what its
    // next check reads.
    auto data = std::make_shared<ChallengeDataResource>();
    data->DailyChallengesEasy = {Row(ChallengeType::winXMatches, 1)};
    data->DailyChallengesHard = {Row(ChallengeType::winXCampaignMatches, 2)};
    data->WeeklyChallenges = {Row(ChallengeType::evolveXAthletes, 3)};
    data->MonthlyChallenges = {Row(ChallengeType::scoreXPoints, 4)};
    m_manager->SetChallengeData(data);
    // The record is fresh, and its default expiry counts as past, so the four slots are filled in
    // one check. DayOne draws from the easy list and DayTwo from the hard one.
    m_manager->CheckForNewChallenges();
    EXPECT_EQ(Slot(0).Expiry, NOW + 86400);
    EXPECT_EQ(Slot(1).Expiry, NOW + 86400);
    EXPECT_EQ(Slot(2).Expiry, NOW + 7 * 86400);
    EXPECT_EQ(Slot(3).Expiry, NOW + 28 * 86400);
    EXPECT_EQ(Slot(3).Type, ChallengeType::scoreXPoints);

    // A running challenge stays; an expired one is replaced even when finished and unclaimed.
    Slot(0).Progress = Slot(0).X;
    // An Expiry equal to the server time already counts as run out, since a challenge is kept
    // while Expiry > now. Slot 0 is finished too, but its time still runs, so it must survive the
    // check.
    Slot(1).Expiry = NOW;
    Slot(1).Progress = 7;
    data->DailyChallengesEasy = {Row(ChallengeType::tradeUpToGetNewPlayersXTimes, 5)};
    data->DailyChallengesHard = {Row(ChallengeType::sendEnergyToXFriends, 6)};
    m_manager->CheckForNewChallenges();
    EXPECT_EQ(Slot(0).Type, ChallengeType::winXMatches);
    EXPECT_EQ(Slot(1).Type, ChallengeType::sendEnergyToXFriends);
    EXPECT_EQ(Slot(1).Progress, 0);

    // Reloading the table does not touch an issued reward.
    data->WeeklyChallenges.front().Reward.SilverReward = 1;
    EXPECT_EQ(Slot(2).Reward.SilverReward, 100);
}

TEST_F(ChallengeManagerTest, EventsPassTheYTestAndStopAtX)
{
    struct Case { int y, exactY, amount, progress; };
    // With Y = 0 any amount counts, even when ExactY is 1. With Y = 5 and ExactY = 0 an amount of
    // 4 fails while 5 and 6 pass; with ExactY = 1 an amount of 5 passes and 6 fails.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{0, 1, 7, 1}, Case{5, 0, 4, 0}, Case{5, 0, 5, 1}, Case{5, 0, 6, 1},
                          Case{5, 1, 5, 1}, Case{5, 1, 6, 0}}) {
        Give(0, ChallengeType::completeXYHourTours, 3, c.y, c.exactY);
        m_manager->LogEvent(ChallengeType::completeXYHourTours, c.amount, 1, false);
        EXPECT_EQ(Slot(0).Progress, c.progress) << "y " << c.y << " exact " << c.exactY << " amount " << c.amount;
    }
    // The amount is only tested against Y, while numTimesToLog is what is added. Two events of 400
    // would make 800, and Progress stops at 500.
    Give(1, ChallengeType::earnXSilverCoinsFromMatches, 500);
    m_manager->LogEvent(ChallengeType::earnXSilverCoinsFromMatches, 1, 400, false);
    m_manager->LogEvent(ChallengeType::earnXSilverCoinsFromMatches, 1, 400, false);
    EXPECT_EQ(Slot(1).Progress, 500);
    // Slot 0 still holds the last case above, with progress 0 of 3, and slots 2 and 3 are empty,
    // so slot 1 is the one that counts. Once claimed it no longer does.
    EXPECT_EQ(m_manager->GetNumReadyToClaim(), 1);
    Slot(1).Claimed = true;
    EXPECT_EQ(m_manager->GetNumReadyToClaim(), 0);
}

// Slot 0 reaches its X of 2 with the second of four events. That one step feeds the daily meta
// challenge in slot 2 once; the third and fourth events find slot 0 already finished. Slot 2 is
// then at 1 of 5, so it completes nothing, and the weekly meta challenge in slot 1 stays at 0.
TEST_F(ChallengeManagerTest, MetaChallengesCountEachChallengeOnceWhenItReachesX)
{
    Give(0, ChallengeType::winXMatches, 2);
    Give(1, ChallengeType::completeXWeeklyChallenges, 5);
    Give(2, ChallengeType::completeXDailyChallenges, 5);
    for (int i = 0; i < 4; ++i)
        m_manager->LogEvent(ChallengeType::winXMatches, 1, 1, false);
    EXPECT_EQ(Slot(0).Progress, 2);
    EXPECT_EQ(Slot(2).Progress, 1);
    EXPECT_EQ(Slot(1).Progress, 0);
}

TEST_F(ChallengeManagerTest, AClaimSendsTheRewardToTheInboxWithTheRightBody)
{
    // The item ids used in the cases below get their kind from this fixture file: 3 is a cash
    // card, 2 an XP card and 1 neither.
    m_tables.InstallBundle({{"inventory_items_data", DataTableFixture::ReadFixture("inventory_items_data.xml")}});
    InventoryItemsDataResource inventory;
    m_manager->SetInventoryItems(&inventory);
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
    inbox->SetDailyBoost(std::make_shared<DailyBoostData>());

    struct Case { int gold; std::vector<int> items; std::vector<int> tokens; std::string body; std::string param; };
    // Tokens go before gold and gold before items, so the first two cases never look at item 0.
    // The parameter is the number of tokens or items, or the amount of gold. In the third case the
    // first item, 3, decides the text although 2 is an XP card. The fifth has an item of neither
    // kind, which leaves the body empty but still gives a count.
    const std::vector<Case> cases{{5, {0}, {4, 4}, "INBOX_CHALLENGE_TOKENS", "2"},
                                  {25, {0}, {}, "INBOX_CHALLENGE_GOLD", "25"},
                                  {0, {3, 2}, {}, "INBOX_CHALLENGE_CASH_CARDS", "2"},
                                  {0, {2}, {}, "INBOX_CHALLENEGE_XP_CARDS", "1"},
                                  {0, {1}, {}, "", "1"},
                                  {0, {}, {}, "", ""}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Give(0, ChallengeType::winXMatches, 1);
        Slot(0).Progress = 1;
        // The claim of the previous round set this flag and Give does not clear it; without the
        // reset the next claim would be refused.
        Slot(0).Claimed = false;
        Slot(0).Reward.GoldReward = cases[i].gold;
        Slot(0).Reward.InvItemsReward = cases[i].items;
        Slot(0).Reward.DraftTokensReward = cases[i].tokens;
        m_manager->ClaimReward(ChallengeSlot::DayOne);
        // A claim adds one message at the end of the list, so after round i there are i + 1 and
        // the newest is the last.
        ASSERT_EQ(inbox->InboxItems().size(), i + 1);
        const InboxItem& item = inbox->InboxItems().back();
        EXPECT_EQ(item.bodyString.value_or(""), cases[i].body) << i;
        EXPECT_EQ(item.bodyParam0.value_or(""), cases[i].param) << i;
        EXPECT_EQ(item.titleString.value_or(""), "[ID_INBOX_MESSAGE_CHALLENGE_TITLE]");
        EXPECT_EQ(item.effect, InboxItemEffect::INBOX_ITEM_EFFECT_CHALLENGE_REWARD);
        EXPECT_EQ(item.itemType, InboxItemType::INBOX_ITEM_TYPE_LOCAL);
        EXPECT_EQ(item.messageType, 1);
        ChallengeInstance sent;
        // The message carries the whole challenge as text. It must equal the slot after the claim,
        // including the Claimed flag, which ClaimReward sets before the text is made.
        sent.Deserialize(item.effectParam1.value_or(""));
        EXPECT_EQ(sent, Slot(0));
        EXPECT_TRUE(sent.Claimed);
    }
}

// Covers both reasons for a refusal. Progress 2 of 3 is not complete; after a good claim at 3 of
// 3, a second try is refused because of the flag. The inbox must hold nothing after the first
// refusal and one message at the end.
TEST_F(ChallengeManagerTest, AClaimOfAnIncompleteOrClaimedChallengeSendsNothingAndIsLogged)
{
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
    inbox->SetDailyBoost(std::make_shared<DailyBoostData>());
    Give(0, ChallengeType::winXMatches, 3);
    Slot(0).Reward.GoldReward = 25;
    Slot(0).Progress = 2;
    {
        // A capture of its own in an inner block keeps this refusal's warning apart from the one
        // checked further down.
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(m_manager->ClaimReward(ChallengeSlot::DayOne));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "not complete"));
    }
    EXPECT_FALSE(Slot(0).Claimed);
    EXPECT_TRUE(inbox->InboxItems().empty());

    Slot(0).Progress = 3;
    EXPECT_TRUE(m_manager->ClaimReward(ChallengeSlot::DayOne));
    // Starts after the successful claim, so the text it finds comes from the second try.
    engine::testing::ConsoleCapture console;
    EXPECT_FALSE(m_manager->ClaimReward(ChallengeSlot::DayOne));
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "already claimed"));
    EXPECT_EQ(inbox->InboxItems().size(), 1u);
}

/// The challenges popup, counting its redraws.
class CountingChallengePopup final : public engine::Behaviour, public IChallengePopup
{
public:
    void UpdateUI() override { ++m_updates; }
    int m_updates = 0;
};

TEST_F(ChallengeManagerTest, AClaimRedrawsTheOpenChallengesPopup)
{
    // The manager is not told about the popup. It looks up the scene object by the name POPUP_ROOT
    // at each claim, so giving the object that name is enough to connect the two.
    auto* popup = engine::SceneObject::Create(IChallengePopup::POPUP_ROOT)->AddComponent<CountingChallengePopup>();
    Give(1, ChallengeType::winXMatches, 1);
    Slot(1).Progress = 1;
    m_manager->ClaimReward(ChallengeSlot::DayTwo);
    EXPECT_EQ(popup->m_updates, 1);
    EXPECT_TRUE(Slot(1).Claimed);
}

// Writes the three kinds of grant into one list as text, so a test can check their order across
// kinds as well as their values.
class RecordingGrants final : public IChallengeRewardGrants
{
public:
    void AddDraftToken(int tokenId, int increment) override { m_calls.push_back("token " + std::to_string(tokenId) + "x" + std::to_string(increment)); }
    void AddInventoryItems(const std::vector<std::pair<int, int>>& increments) override
    {
        std::string call = "items";
        // The pairs are an item id and the number to add, printed as 7x1 for one item 7.
        for (const auto& [id, count] : increments)
            call += " " + std::to_string(id) + "x" + std::to_string(count);
        m_calls.push_back(call);
    }
    void AddReward(int silver, int gold) override { m_calls.push_back("reward " + std::to_string(silver) + " " + std::to_string(gold)); }
    std::vector<std::string> m_calls;
};

TEST(ChallengeRewards, OneTokenPerEntryGroupedByIdThenItemsThenCurrency)
{
    ChallengeInstance challenge;
    // The members are silver 50, gold 3, items 7 and 9, and tokens 4, 6 and 4. Token 4 appears
    // twice and is granted in one call with 2, ahead of token 6; the two items share a single
    // call; silver and gold come last, together.
    challenge.Reward = {50, 3, {7, 9}, {4, 6, 4}};
    RecordingGrants grants;
    challenge.AddRewards(grants);
    EXPECT_THAT(grants.m_calls, ElementsAre("token 4x2", "token 6x1", "items 7x1 9x1", "reward 50 3"));
}

TEST(ChallengeRecord, BothFormsRoundTripAndAFailedReadKeepsTheRecord)
{
    ChallengeManagerSave record;
    ChallengeInstance& first = record.CurrentChallenges[0];
    // The values are type, group 3, X 5, Y 8, progress 2, the reward, claimed, the expiry, the
    // slot and ExactY 1. Nearly all differ from one another, so two members swapped in the text
    // would show.
    first = {ChallengeType::completeXYHourTours, 3, 5, 8, 2, {10, 20, {12, 14}, {3}}, true, 1'700'086'400, ChallengeSlot::DayOne, 1};
    // Slots 1 and 2 keep the default Slot from Reset, so the round trip covers that value as well.
    record.CurrentChallenges[3].Slot = ChallengeSlot::Monthly;
    const std::string text = record.Save();

    // The array and every instance and reward are texts, not nested objects.
    const JsonValue outer = JSON::Deserialise(text);
    ASSERT_TRUE(outer.AsDictionary().At("challenge_manager").IsString());
    const JsonValue slots = JSON::Deserialise(outer.AsDictionary().At("challenge_manager").AsString());
    const JsonValue instance = JSON::Deserialise(slots.AsList()[0].AsString());
    const JsonValue reward = JSON::Deserialise(instance.AsDictionary().At("rewards").AsString());
    EXPECT_EQ(reward.AsDictionary().At("inv_items_reward").AsString(), "[12,14]");
    EXPECT_EQ(instance.AsDictionary().At("claimed").AsInt64(), 1);

    ChallengeManagerSave read;
    read.Read(text);
    EXPECT_EQ(read.CurrentChallenges, record.CurrentChallenges);

    ChallengeManagerSave old;
    // In the earlier form the instance and its reward are nested objects, while the two id lists
    // are still texts. The member "challenge_manager" is a number here, which would be refused as
    // a challenge if ReadOld did not skip it. The one challenge takes the first place, and the
    // other three are added fresh.
    old.ReadOld(R"({"challenge_manager": 1, "a": {"type": 3, "group": 3, "x": 5, "y": 8, "progress": 2,
        "rewards": {"silver_reward": 10, "gold_reward": 20, "inv_items_reward": "[12,14]", "draft_tokens_reward": "[3]"},
        "claimed": 1, "expiry": 1700086400, "slot": 0, "exact_y": 1}})");
    ASSERT_EQ(old.CurrentChallenges.size(), 4u);
    EXPECT_EQ(old.CurrentChallenges[0], first);
    EXPECT_EQ(old.CurrentChallenges[1].Slot, ChallengeSlot::DayTwo);

    ChallengeManagerSave empty;
    // Unlike Reset, reading an empty array gives instances that know their slot.
    empty.Read(R"({"challenge_manager": "[]"})");
    EXPECT_EQ(empty.CurrentChallenges[2].Slot, ChallengeSlot::Weekly);
    // A shorter list gets the slots it lacks, so every slot can be looked up.
    ChallengeManagerSave shorter;
    // The instance has a type and nothing else, so members missing from the text are accepted.
    // Type 5 is winXRivalClashes.
    shorter.Read(R"({"challenge_manager": "[\"{\\\"type\\\": 5}\"]"})");
    ASSERT_EQ(shorter.CurrentChallenges.size(), 4u);
    EXPECT_EQ(shorter.CurrentChallenges[0].Type, ChallengeType::winXRivalClashes);
    EXPECT_EQ(shorter.CurrentChallenges[3].Slot, ChallengeSlot::Monthly);

    // The first text is well formed down to the instance, whose x is not a number; the second is
    // no JSON at all. Both reads throw, and the list from the good read above must still be there.
    EXPECT_ANY_THROW(read.Read(R"({"challenge_manager": "[\"{\\\"x\\\": \\\"many\\\"}\"]"})"));
    EXPECT_ANY_THROW(read.Read("not json"));
    EXPECT_EQ(read.CurrentChallenges, record.CurrentChallenges);

    const std::string printed = record.PrintState();
    EXPECT_NE(printed.find("DayOne,Type = completeXYHourTours,Group = 3,X = 5,Y = 8,Progress = 2,Reward = ChallengeReward,"
                           "Claimed = True,Expiry = 1700086400,Slot = DayOne,ExactY = 1\n"),
              std::string::npos);

    record.Reset();
    // The default Slot names no real slot, so a reset record differs from one read from an empty
    // array.
    EXPECT_EQ(record.CurrentChallenges[0].Slot, ChallengeSlot::NumChallengeSlots);
}

// One way to change a record. The name is printed when a check fails, and m_change is a plain
// function pointer, so the lambdas given for it cannot capture anything.
struct ChallengeChangeCase
{
    const char* m_name;
    void (*m_change)(ChallengeManagerSave&);
};

class ChallengeRecordChangeTest : public ::testing::TestWithParam<ChallengeChangeCase> {};

// Guards the text that Save keeps between calls. The record saves once, changes and saves again,
// and the result is compared with that of a second record that holds the same challenges but has
// never saved and so must write its text anew. A change that the comparison in Save missed would
// return the old text and fail both checks at the end.
TEST_P(ChallengeRecordChangeTest, ASaveAfterAChangeWritesTheChallengesAsTheyAreNow)
{
    ChallengeManagerSave record;
    record.CurrentChallenges[1] = {ChallengeType::completeXYHourTours, 3, 5, 8, 2, {10, 20, {12}, {3}}, false, NOW, ChallengeSlot::DayTwo, 1};
    const std::string before = record.Save();
    EXPECT_EQ(record.Save(), before);
    GetParam().m_change(record);
    ChallengeManagerSave fresh;
    fresh.CurrentChallenges = record.CurrentChallenges;
    const std::string after = record.Save();
    EXPECT_EQ(after, fresh.Save()) << GetParam().m_name;
    EXPECT_NE(after, before) << GetParam().m_name;
}

// The cases reach into the nested reward, change a value inside a list, lengthen lists and replace
// the whole list through Read and Reset, because Save has to notice a difference at any of these
// depths. A new member of an instance or reward deserves a case here.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChallengeRecordChangeTest,
    ::testing::Values(
        ChallengeChangeCase{"progress", [](ChallengeManagerSave& r) { r.CurrentChallenges[1].Progress = 3; }},
        ChallengeChangeCase{"claimed", [](ChallengeManagerSave& r) { r.CurrentChallenges[1].Claimed = true; }},
        ChallengeChangeCase{"expiry", [](ChallengeManagerSave& r) { r.CurrentChallenges[1].Expiry += 1; }},
        ChallengeChangeCase{"a reward item", [](ChallengeManagerSave& r) { r.CurrentChallenges[1].Reward.InvItemsReward[0] = 13; }},
        ChallengeChangeCase{"a reward token added", [](ChallengeManagerSave& r) { r.CurrentChallenges[1].Reward.DraftTokensReward.push_back(4); }},
        ChallengeChangeCase{"a challenge added", [](ChallengeManagerSave& r) { r.CurrentChallenges.emplace_back(); }},
        ChallengeChangeCase{"a text read",
                            [](ChallengeManagerSave& r) { r.Read(R"({"challenge_manager": "[\"{\\\"type\\\": 5}\"]"})"); }},
        ChallengeChangeCase{"a reset", [](ChallengeManagerSave& r) { r.Reset(); }}));

}  // namespace

namespace {

TEST(ChallengeTable, ReadsTheFourSectionsAndLeavesOutABadRow)
{
    DataTableFixture tables;
    engine::testing::ConsoleCapture console;
    // The first easy row has an item list with brackets, a space and the entry x, which is no
    // number; that entry is dropped and the row stays. The second has a silver value that is no
    // number, and the whole row is left out. The weekly row gives its tokens without brackets,
    // which is read as well.
    tables.AddResource(ChallengeDataResource::TABLE_NAME, R"(<challenges>
  <daily_easy>
    <challenge group="1" type="20" min="1" max="10" x_min="1" x_max="5" x_step="1" y_min="0" y_max="0" y_step="0"
      exact_y="0" silver="100" gold="0" inv_items="[3, 3,x]" tokens=""/>
    <challenge group="2" type="12" min="1" max="10" x_min="1" x_max="5" x_step="1" y_min="0" y_max="0" y_step="0"
      exact_y="0" silver="many" gold="0" inv_items="" tokens=""/>
  </daily_easy>
  <daily_hard/>
  <weekly>
    <challenge group="3" type="3" min="1" max="150" x_min="2" x_max="6" x_step="2" y_min="4" y_max="8" y_step="4"
      exact_y="1" silver="0" gold="20" inv_items="" tokens="5,6"/>
  </weekly>
  <monthly/>
</challenges>)");
    ChallengeDataResource data;
    // One bad row makes the result false, yet the good rows are there to use: one easy row and one
    // weekly row.
    EXPECT_FALSE(data.Allocate());
    ASSERT_EQ(data.GetChallengesDataForSlot(ChallengeSlot::DayOne).size(), 1u);
    EXPECT_THAT(data.DailyChallengesEasy[0].Reward.InvItemsReward, ElementsAre(3, 3));
    EXPECT_EQ(data.DailyChallengesEasy[0].Type, ChallengeType::winXMatches);
    ASSERT_EQ(data.GetChallengesDataForSlot(ChallengeSlot::Weekly).size(), 1u);
    const ChallengeData& weekly = data.WeeklyChallenges[0];
    EXPECT_EQ(weekly.YStep, 4);
    EXPECT_EQ(weekly.ExactY, 1);
    EXPECT_EQ(weekly.Reward.GoldReward, 20);
    EXPECT_THAT(weekly.Reward.DraftTokensReward, ElementsAre(5, 6));
    EXPECT_TRUE(data.DailyChallengesHard.empty());
    EXPECT_TRUE(console.Contains("silver"));
    data.FreeAllocated();
    EXPECT_TRUE(data.WeeklyChallenges.empty());
}

// The challenges' store in a folder of its own, with the challenges, the inbox and the player's
// record bound into the save tree.
class ChallengeManagerKillTest : public ChallengeManagerTest
{
protected:
    // The base constructor has already made the user and the record, so this one adds the inbox
    // and binds the three records under their storage keys. Cases then save through the real save
    // manager rather than on a bare record.
    ChallengeManagerKillTest()
    {
        auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
        inbox->SetInboxManagerSave(m_inboxRecord);
        inbox->SetDailyBoost(std::make_shared<DailyBoostData>());
        m_saves = engine::SceneObject::Create("Saves")->AddComponent<SaveManager>();
        storage::testing::BindSaveTree(*m_saves, {{"DWK:us", m_user->GetUserStateSave()},
                                                  {"DWK:CHA", m_record},
                                                  {"DWK:inb", m_inboxRecord}});
    }

    // A member, so it is set up before the constructor body creates the save manager.
    storage::testing::ScopedTempStore m_tempStore;
    std::shared_ptr<InboxManagerSave> m_inboxRecord = std::make_shared<InboxManagerSave>();
    SaveManager* m_saves = nullptr;
};

// A claim changes two records, the challenges and the inbox. If one reached the disk without the
// other, the player would lose the reward or could claim it twice. The claim is therefore cut off
// at its writes, and the stored records are compared with the states before and after it.
TEST_F(ChallengeManagerKillTest, AClaimKilledAtAnyWriteIsOnDiskWholeWithItsMessageOrNotAtAll)
{
    Give(0, ChallengeType::winXMatches, 1);
    Slot(0).Progress = 1;
    Slot(0).Reward.GoldReward = 25;
    // Puts the finished, unclaimed challenge on disk first, so that a claim that did not get
    // through has a stored state to fall back to.
    m_saves->SaveDataTree();

    // The message's id is made afresh in each run.
    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this] { m_manager->ClaimReward(ChallengeSlot::DayOne); }, 12, 43,
        storage::testing::ReadRecords({"DWK:us", "DWK:CHA", "DWK:inb"}, storage::testing::GUID_PATTERN));
    EXPECT_GT(outcome.m_writes, 0);
    // The player's own record is watched as well but must not change: a claim sends a message and
    // grants nothing yet.
    EXPECT_THAT(outcome.m_changedKeys, ElementsAre("DWK:CHA", "DWK:inb"));
    // Mixed outcomes are those that match neither the state before nor the one after, and there
    // must be none. Some kills have to leave the old state, or the test would not have cut the
    // claim off early enough.
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

// Compares the stored bytes, not just the records, so a refused claim that saved the same content
// again would fail too. ClaimReward returns before its save scope when it refuses.
TEST_F(ChallengeManagerKillTest, AClaimOfAnIncompleteOrClaimedChallengeLeavesTheSaveFileAsItWas)
{
    Give(0, ChallengeType::winXMatches, 3);
    Slot(0).Progress = 2;
    Slot(0).Reward.GoldReward = 25;
    m_saves->SaveDataTree();
    std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    EXPECT_FALSE(m_manager->ClaimReward(ChallengeSlot::DayOne));
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);

    Slot(0).Progress = 3;
    ASSERT_TRUE(m_manager->ClaimReward(ChallengeSlot::DayOne));
    // Taken again after the good claim, which did write; the repeated claim must then leave this
    // newer state as it is.
    journal = storage::testing::FlushedJournal();
    EXPECT_FALSE(m_manager->ClaimReward(ChallengeSlot::DayOne));
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);
}

}  // namespace
