/*
 * Drives the achievements record through its public calls and checks its values, its saved text,
 * its inbox messages and what reaches the games service. The shared fixture hands the record its
 * tables and card model directly, while the inbox, the leaderboards and the challenge manager are
 * scene components that the record finds for itself. Most tests advance a value, claim a tier and
 * read the result back; others go through the scene component that forwards game events, a fake
 * row that holds back its claim, or a store whose writes are cut short. The installed record and
 * the games service are process-wide, so whatever sets them also clears them.
 */
#include "rules/achievements/AchievementsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "core/singletons/SingletonsManager.h"
#include "powerplay/MatchLinks.h"
#include "rules/achievements/AchievementsEvents.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/challenges/ChallengeManager.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "model/DailyBoostData.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/testing/KillHarness.h"
#include "storage/SaveManager.h"

namespace {

using Report = DesktopGameServices::Report;
using ::testing::ElementsAre;

// "evolve_player_cards": cumulative 2, 5; "finish_in_tier": one season per tier, the target is
// the tier index to beat; "gift_energy": counts within each tier, friend points then none.
constexpr const char* ACHIEVEMENTS = R"(<achievements>
  <achievement id="evolve_player_cards" name_string_id="ACH_EVOLVE" custom_progression="0"
    t0_target="2" t0_vc="1500" gp_id_0="gp_evolve_1" t1_target="5" t1_pc="20" gp_id_1="gp_evolve_2"
    t2_target="9" gp_id_2="gp_evolve_3" t3_target="20" t4_target="50"/>
  <achievement id="finish_in_tier" name_string_id="ACH_TIER" custom_progression="0"
    t0_target="3" t0_vc="10" t1_target="1" t1_vc="10" t2_target="1" t3_target="1" t4_target="1"/>
  <achievement id="gift_energy" name_string_id="ACH_GIFT" custom_progression="1"
    t0_target="3" t0_fp="25" gp_id_0="gp_gift_1" t1_target="3" gp_id_1="gp_gift_2" t2_target="3" t3_target="3" t4_target="3"/>
  <achievement id="collect_gold_cards" name_string_id="ACH_GOLD" custom_progression="0"
    t0_target="2" t1_target="10" t2_target="20" t3_target="30" t4_target="40"/>
</achievements>)";

// Stands in for the leaderboards. The tests do not pass it to the record: creating it in the scene
// is enough for its rank to be used.
class FakeLeaderboards final : public engine::Behaviour, public IAchievementsLeaderboards
{
public:
    // Gives the player's own rank, which a won matchup is measured against.
    int GetOwnLeaderboardRank() const override { return m_rank; }
    // 0 means that the player has no row, and a win then does not count as beating a better rank.
    int m_rank = 0;
};

// Holds one record wired to small tables, a real card collection and an inbox. The record keeps
// raw pointers to the tables, the database and the collection, so it is declared after the tables
// and the card model and is destroyed before them.
class AchievementsManagerTest : public ::testing::Test
{
protected:
    AchievementsManagerTest()
    {
        m_cards.Database().Load();
        // Both texts are registered under their table names before the tables are allocated
        // further down.
        m_cards.m_tables.AddResource(AchievementsDataResource::TABLE_NAME, ACHIEVEMENTS);
        m_cards.m_tables.AddResource(GalleryAchievementsDataResource::TABLE_NAME,
                                     DataTableFixture::ReadFixture("gallery_achievements_data.xml"));
        m_table.Allocate();
        m_gallery.Allocate();
        m_collection = engine::SceneObject::Create("Collection")->AddComponent<CardCollection>();
        // The collection shares this save with the fixture, so a card that See adds later is
        // visible to the collection at once.
        m_collection->SetCardCollectionSave(m_seen);
        // The tables and cards go in before Reset, so that the record works with the fixture's
        // data from the start and does not turn to the data controller's.
        m_record.SetTables(&m_table, &m_gallery, m_cards.m_items.get());
        m_record.SetCards(&m_cards.Database(), m_collection);
        m_record.Reset();
        m_inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
        // Claims put their reward messages into this inbox, and the tests count and read them
        // there.
        m_inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
        m_inbox->SetDailyBoost(std::make_shared<DailyBoostData>());
        // Signed in from the start, so that progress reports are kept by m_games for the tests to
        // compare.
        NativeGameServices::Set(m_games);
        m_games->Authenticate(nullptr);
    }
    // The service pointer is global; clearing it keeps the next test from reporting to this test's
    // service.
    ~AchievementsManagerTest() override { NativeGameServices::Set(nullptr); }

    // Marks a card as seen by writing to the save itself. No card-added event is raised, so
    // collect_gold_cards does not move; what changes is the gallery count and the gold minimum
    // that a load works out.
    void See(int cardId) { m_seen->CardsSeen.insert(cardId); }

    CardModelFixture m_cards;
    AchievementsDataResource m_table;
    GalleryAchievementsDataResource m_gallery;
    std::shared_ptr<CardCollectionSave> m_seen = std::make_shared<CardCollectionSave>();
    CardCollection* m_collection = nullptr;
    InboxManager* m_inbox = nullptr;
    std::shared_ptr<DesktopGameServices> m_games = std::make_shared<DesktopGameServices>();
    AchievementsManager m_record;
    engine::testing::ConsoleCapture m_console;
};

// The match counts through the IMatchAchievements link, which the component offers and which
// passes the call to the record Find gives at that moment.
TEST_F(AchievementsManagerTest, TheMatchCountsItsMatchesThroughTheKeptAchievementsObject)
{
    engine::SceneObject::Create("AchievementsManager")->AddComponent<AchievementsEvents>();
    IMatchAchievements* link = FindSingleton<IMatchAchievements>();
    ASSERT_NE(link, nullptr);
    // With no record installed and no save manager in the scene, Find gives none and this count is
    // dropped. The later expectation of 1, not 2, shows that it is not made up for afterwards.
    link->IncrementAchievementValue("matches_played");
    EXPECT_EQ(m_record.GetAchievementCurrentValue("matches_played"), 0) << "no record installed";
    AchievementsManager::Install(&m_record);
    link->IncrementAchievementValue("matches_played");
    // An id outside the tree is ignored and does not add a state.
    link->IncrementAchievementValue("no_such_achievement");
    // Taken out before the expectations, since the installed pointer would otherwise outlive the
    // fixture's record.
    AchievementsManager::Install(nullptr);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("matches_played"), 1);
}

// Calls the handlers directly, without the scene component, and mixes events that count with near
// misses that must not.
TEST_F(AchievementsManagerTest, EventsAdvanceTheirAchievements)
{
    // One evolution counts 1, whatever its cost (2) or its number of component cards (3).
    m_record.OnEvolveCard(1, 2, 3);
    // Both clashes are won, but only the one that used a skill counts.
    m_record.OnOneOnOneEnd(true, true);
    m_record.OnOneOnOneEnd(true, false);
    // Of these three power-play goals only the first counts: the second is worth 2 points and the
    // third is the opponent's.
    m_record.OnGoalScored(true, 3, false, true, 7);
    m_record.OnGoalScored(true, 2, false, true, 7);
    m_record.OnGoalScored(false, 3, false, true, 7);
    // The count is the amount fed of item 2, hence 4. The 3 fused cards add nothing, nor do the 5
    // of item 0 and the 1 of item 99.
    m_record.OnFeedCard(1, 0, 3, {{2, 4}, {0, 5}, {99, 1}});  // only item 2 is an XP card
    m_record.OnEnergyGifted();
    // The handler runs, but its achievement id is not in the tree, so it leaves no state behind,
    // as IsAchievementId confirms below.
    m_record.OnGrudgeMatchEnded(3, 1);  // outside the tree
    m_record.IncrementAchievementValue("matches_played");
    EXPECT_EQ(m_record.GetAchievementCurrentValue("evolve_player_cards"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_rival_clashes_with_skill"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_three_point_power_plays"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("use_feeder_cards"), 4);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("gift_energy"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("matches_played"), 1);
    EXPECT_FALSE(m_record.IsAchievementId("win_grudge_matches"));

    // Gold cards count unless they come from an evolution.
    m_record.OnCardAddedToDeck({16, 24, 40}, {}, static_cast<CardAddedSource>(0));
    m_record.OnCardAddedToDeck({16}, {}, static_cast<CardAddedSource>(1));
    // Two of the three ids in the first call are gold. The second call repeats card 16 with the
    // evolution source; if it counted, the value would be 3.
    EXPECT_EQ(m_record.GetAchievementCurrentValue("collect_gold_cards"), 2);

    // A matchup of a new event counts once, won or lost; a win counts against a better rank.
    auto* leaderboards = engine::SceneObject::Create("Leaderboards")->AddComponent<FakeLeaderboards>();
    // With an own rank of 40, the loss to rank 12 counts only the event, the win over rank 12
    // counts as beating a better team, and the win over rank 60 counts as neither because the
    // event is already known.
    leaderboards->m_rank = 40;
    m_record.OnPVPMatchupEnded("season-1", 12, 1, 5);
    m_record.OnPVPMatchupEnded("season-1", 12, 5, 1);
    m_record.OnPVPMatchupEnded("season-1", 60, 5, 1);
    leaderboards->m_rank = 0;  // no row
    // A new event id raises the events count to 2 and replaces the stored id. The win over rank 12
    // does not count without an own rank to compare.
    m_record.OnPVPMatchupEnded("season-2", 12, 5, 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("pvp_events_competed_in"), 2);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("beat_higher_ranked_teams"), 1);
    EXPECT_EQ(m_record.CurrentPvpEventId(), "season-2");
}

// Follows one value across several tiers: a completion stays on the current tier until it is
// claimed, however far the value has run ahead.
TEST_F(AchievementsManagerTest, AJumpCompletesOnlyTheCurrentTierAndClaimsMoveIt)
{
    // 7 passes the targets of both tier 0 (2) and tier 1 (5), yet only tier 0 completes.
    m_record.SetAchievementValue("evolve_player_cards", 7);
    EXPECT_TRUE(m_record.GetAchievementTierComplete("evolve_player_cards"));
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 0);
    // The percentage is not capped at 100: 7 of 2 gives 350. Tier 1 is not reported yet, as it is
    // not the current tier.
    EXPECT_THAT(m_games->ProgressReports(), ElementsAre(Report{"gp_evolve_1", 350.0}));
    EXPECT_EQ(m_record.GetNumAchievementTiersComplete(), 1);

    // Without custom progression the value stays and completes the next tier at once.
    m_record.ClaimAchievementTierReward("evolve_player_cards");
    // The claim evaluates the next tier straight away: the value is still 7 and the target is now
    // 5, so tier 1 can be claimed without another event.
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 1);
    EXPECT_TRUE(m_record.GetAchievementTierComplete("evolve_player_cards"));
    m_record.ClaimAchievementTierReward("evolve_player_cards");
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 2);
    // The third target is 9, which 7 does not reach, so the chain of claims ends here.
    EXPECT_FALSE(m_record.GetAchievementTierComplete("evolve_player_cards"));
    EXPECT_EQ(m_record.GetAchievementTargetValue("evolve_player_cards"), 9);

    // With it the value restarts; a tier without a reward adds no message.
    m_record.SetAchievementValue("gift_energy", 3);
    m_record.ClaimAchievementTierReward("gift_energy");
    // gift_energy has custom_progression set to 1, so its targets count within a tier and the
    // claim puts the value back to 0.
    EXPECT_EQ(m_record.GetAchievementCurrentValue("gift_energy"), 0);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("gift_energy"), 1);
    m_record.SetAchievementValue("gift_energy", 3);
    // This tier has no reward in the table. The claim still moves the tier on.
    m_record.ClaimAchievementTierReward("gift_energy");

    const auto& items = m_inbox->InboxItems();
    // Four claims give three messages, in the order of the claims: 1500 and 20 for
    // evolve_player_cards, then 25 for the first tier of gift_energy.
    ASSERT_EQ(items.size(), 3u);
    struct Expected { InboxItemEffect effect; int amount; std::string shown; std::string name; };
    // The amount appears twice: as a plain number for the effect, and as text with a thousands
    // separator for the message body. The name is the row's name_string_id with ID_ in front,
    // shown in brackets.
    const std::vector<Expected> expected{{InboxItemEffect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 1500, "1,500", "[ID_ACH_EVOLVE]"},
                                         {InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 20, "20", "[ID_ACH_EVOLVE]"},
                                         {InboxItemEffect::INBOX_ITEM_EFFECT_ADD_FP, 25, "25", "[ID_ACH_GIFT]"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i].titleString.value_or(""), "[ID_ACHIEVEMENT_REWARD_MESSAGE_TITLE]");
        EXPECT_EQ(items[i].bodyString.value_or(""), "[ID_ACHIEVEMENT_REWARD_MESSAGE_BODY_TOKENS]");
        EXPECT_EQ(items[i].effect, expected[i].effect) << i;
        EXPECT_EQ(items[i].effectParam0, expected[i].amount) << i;
        EXPECT_EQ(items[i].bodyParam0.value_or(""), expected[i].shown) << i;
        EXPECT_EQ(items[i].bodyParam1.value_or(""), expected[i].name) << i;
        EXPECT_EQ(items[i].itemType, InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    }
}

// For this achievement a lower season tier is better, and the target is the tier to beat, not a
// count to reach.
TEST_F(AchievementsManagerTest, SeasonTiersCompleteFinishInTierButNoTierDoesNot)
{
    // -1 means no season tier. It is numerically below the target of 3 but must not pass as having
    // beaten it.
    m_record.OnPVPSeasonRankDetermined(500, -1);
    // Tier 3 only equals the target; the season has to end below it.
    m_record.OnPVPSeasonRankDetermined(300, 3);
    EXPECT_FALSE(m_record.GetAchievementTierComplete("finish_in_tier"));
    m_record.OnPVPSeasonRankDetermined(20, 2);
    EXPECT_TRUE(m_record.GetAchievementTierComplete("finish_in_tier"));
    // Completion sets the value to the tier's target, so it reads 3 although the season ended in
    // tier 2.
    EXPECT_EQ(m_record.GetAchievementCurrentValue("finish_in_tier"), 3);
}

// Gallery tiers follow from the cards seen, so there is no value to set: ten seen cards complete
// the first tier.
TEST_F(AchievementsManagerTest, TheGalleryClaimGivesItsCardAndMovesOn)
{
    for (const int cardId : {16, 17, 18, 24, 25, 32, 40, 41, 42, 50})
        See(cardId);
    EXPECT_TRUE(m_record.GetGalleryAchievementTierComplete(0));
    EXPECT_FALSE(m_record.GetGalleryAchievementTierComplete(1));
    // An unclaimed gallery tier is part of the same total as the achievement tiers. The claim
    // below brings it back to 0 because ten cards do not complete the next one.
    EXPECT_EQ(m_record.GetNumAchievementTiersComplete(), 1);
    m_record.ClaimAchievementTierRewardGallery();
    EXPECT_EQ(m_record.GetGalleryAchievementTierCollected(), 1);
    EXPECT_EQ(m_record.GetNumAchievementTiersComplete(), 0);
    ASSERT_EQ(m_inbox->InboxItems().size(), 1u);
    const InboxItem& item = m_inbox->InboxItems().front();
    EXPECT_EQ(item.titleString.value_or(""), "[ID_GALLERY_INBOX_TITLE]");
    EXPECT_EQ(item.bodyParam0.value_or(""), "10");
    EXPECT_EQ(item.effect, InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS);
    // The gallery reward is a set of inventory items, so it travels as text in effectParam1, while
    // the currency rewards use the number in effectParam0.
    EXPECT_EQ(item.effectParam1.value_or(""), "3");
}

// The order matters: the round trip is checked before any card is seen, because a load raises
// collect_gold_cards to the minimum the collection implies and the text would then differ.
TEST_F(AchievementsManagerTest, BothRecordFormsRoundTripAndTheLoadRaisesTheGoldMinimum)
{
    m_record.SetAchievementValue("evolve_player_cards", 3);
    m_record.SetAchievementValue("gift_energy", 2);
    // A lost matchup without ranks, used here for its side effect of storing the event id.
    m_record.OnPVPMatchupEnded("season-9", 0, 0, 1);
    const std::string text = m_record.Save();
    const JsonValue outer = JSON::Deserialise(text);
    // The saved form nests text within text: the tree is a JSON string inside the outer object,
    // and each state is a JSON string inside the tree.
    ASSERT_TRUE(outer.AsDictionary().At("Achievements").IsString());
    const JsonValue tree = JSON::Deserialise(outer.AsDictionary().At("Achievements").AsString());
    std::vector<std::string> ids;
    for (const auto& [id, value] : tree.AsDictionary()) {
        ids.push_back(id);
        EXPECT_TRUE(value.IsString()) << id;
    }
    // The ids must come out in tree order, not in the alphabetical order of the map that holds the
    // states.
    EXPECT_EQ(ids, AchievementsManager::TreeIds());
    // t is the tier, v the value and c the completion flag. The flag is 1 because 3 has passed the
    // first target of 2, and t stays 0 until the tier is claimed.
    EXPECT_EQ(tree.AsDictionary().At("evolve_player_cards").AsString(), R"({"t":0,"v":3,"c":1})");

    AchievementsManager read;
    read.SetTables(&m_table, &m_gallery, nullptr);
    read.SetCards(&m_cards.Database(), m_collection);
    read.Read(text);
    EXPECT_EQ(read.Save(), text);

    AchievementsManager old;
    old.SetTables(&m_table, &m_gallery, nullptr);
    old.SetCards(&m_cards.Database(), m_collection);
    // The old form holds the states as plain objects. win_grudge_matches is outside the tree, yet
    // a read keeps it with its value instead of dropping it.
    old.ReadOld(R"({"Achievements": {"gift_energy": {"t": 1, "v": 2, "c": 0}, "win_grudge_matches": {"t": 0, "v": 4, "c": 0}},
                    "current_event_id": "s", "gallery_achievement_collected": 2})");
    EXPECT_EQ(old.GetAchievementCurrentTier("gift_energy"), 1);
    EXPECT_EQ(old.GetAchievementCurrentValue("win_grudge_matches"), 4);
    EXPECT_EQ(old.GetGalleryAchievementTierCollected(), 2);
    EXPECT_NE(old.PrintState().find("m_current_pvp_event_id,s\n"), std::string::npos);
    EXPECT_NE(old.PrintState().find("gift_energy,t = 1,v = 2,c = False\n"), std::string::npos);

    // A failed read leaves the record as it was.
    EXPECT_ANY_THROW(read.Read(R"({"Achievements": "{\"gift_energy\": \"{\\\"t\\\": \\\"x\\\"}\"}"})"));
    // Two kinds of bad text: a state whose tier is not a number, and an outer value that is not an
    // object. The save afterwards must still equal the text read earlier, so nothing may be taken
    // over halfway.
    EXPECT_ANY_THROW(read.Read("[]"));
    EXPECT_EQ(read.Save(), text);

    // Seen gold cards whose rarity rose at their evolution: 16 (evo 3) and 40 (evo 6), not 17 (evo 4).
    for (const int cardId : {16, 17, 40, 24})
        See(cardId);
    // A fresh record, because the gold minimum is worked out as part of the read and the cards
    // have only now been seen.
    AchievementsManager loaded;
    loaded.SetTables(&m_table, &m_gallery, nullptr);
    loaded.SetCards(&m_cards.Database(), m_collection);
    loaded.Read(text);
    // The text holds 0 for this achievement and the load raises it to 2. That is also the first
    // target, so the raised value has to complete the tier as well.
    EXPECT_EQ(loaded.GetAchievementCurrentValue("collect_gold_cards"), 2);
    EXPECT_TRUE(loaded.GetAchievementTierComplete("collect_gold_cards"));
}

// One way of changing the record. The record comes in as an argument because the cases are built
// before any fixture exists.
struct AchievementChangeCase
{
    const char* m_name;
    void (*m_change)(AchievementsManager&);
};

// Guards the record's reuse of its last saved text: a change that the reuse overlooks would make
// Save return the old text.
class AchievementsSaveAfterChangeTest : public AchievementsManagerTest,
                                        public ::testing::WithParamInterface<AchievementChangeCase>
{
protected:
    // What a record reading the saved text holds is what this one holds.
    void ExpectTheSaveHoldsTheRecord()
    {
        // Compares through a second record and its getters, so the check covers what a later load
        // would see and not just that the text differs.
        AchievementsManager read;
        read.SetTables(&m_table, &m_gallery, nullptr);
        read.SetCards(&m_cards.Database(), m_collection);
        read.Read(m_record.Save());
        for (const std::string& id : AchievementsManager::TreeIds()) {
            EXPECT_EQ(read.GetAchievementCurrentValue(id), m_record.GetAchievementCurrentValue(id)) << GetParam().m_name << ", " << id;
            EXPECT_EQ(read.GetAchievementCurrentTier(id), m_record.GetAchievementCurrentTier(id)) << GetParam().m_name << ", " << id;
            EXPECT_EQ(read.GetAchievementTierComplete(id), m_record.GetAchievementTierComplete(id)) << GetParam().m_name << ", " << id;
        }
        EXPECT_EQ(read.CurrentPvpEventId(), m_record.CurrentPvpEventId()) << GetParam().m_name;
        EXPECT_EQ(read.GetGalleryAchievementTierCollected(), m_record.GetGalleryAchievementTierCollected()) << GetParam().m_name;
    }
};

// Runs once for each case below.
TEST_P(AchievementsSaveAfterChangeTest, ASaveAfterAChangeWritesTheRecordAsItIsNow)
{
    // Starts from a value other than zero, so that the reset case has something to change.
    m_record.SetAchievementValue("gift_energy", 1);
    const std::string before = m_record.Save();
    // Saving twice puts the kept text in place and shows that it is reused unchanged; the change
    // that follows then has to invalidate it.
    EXPECT_EQ(m_record.Save(), before);
    GetParam().m_change(m_record);
    EXPECT_NE(m_record.Save(), before) << GetParam().m_name;
    ExpectTheSaveHoldsTheRecord();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AchievementsSaveAfterChangeTest,
    ::testing::Values(
        AchievementChangeCase{"a value", [](AchievementsManager& r) { r.SetAchievementValue("gift_energy", 2); }},
        AchievementChangeCase{"a completion", [](AchievementsManager& r) { r.SetAchievementComplete("evolve_player_cards"); }},
        AchievementChangeCase{"a claim", [](AchievementsManager& r) {
                                  // An incomplete tier cannot be claimed, so it is completed
                                  // first. The claim then leaves tier 1 with the value back at 0.
                                  r.SetAchievementComplete("gift_energy");
                                  r.ClaimAchievementTierReward("gift_energy");
                              }},
        AchievementChangeCase{"the event id", [](AchievementsManager& r) { r.OnPVPMatchupEnded("season-2", 0, 0, 1); }},
        AchievementChangeCase{"a text read", [](AchievementsManager& r) {
                                  // A read replaces the states without going through the progress
                                  // calls, so the kept text has to be given up here too. Read
                                  // accepts states written as plain objects as well as the nested
                                  // strings that Save writes.
                                  r.Read(R"({"Achievements": {"gift_energy": {"t": 1, "v": 2, "c": 0}},
                                             "current_event_id": "s", "gallery_achievement_collected": 2})");
                              }},
        AchievementChangeCase{"a reset", [](AchievementsManager& r) { r.Reset(); }}));

// A load tells the games service where the player stands, in tree order: claimed tiers as 100
// percent, then the reached progress of the current tier.
TEST_F(AchievementsManagerTest, ThePushReportsClaimedTiersAndReachedProgress)
{
    m_record.SetAchievementValue("evolve_player_cards", 7);
    m_record.ClaimAchievementTierReward("evolve_player_cards");
    m_record.SetAchievementValue("gift_energy", 3);
    m_record.ClaimAchievementTierReward("gift_energy");
    m_record.SetAchievementValue("gift_energy", 3);
    AchievementsManager read;
    read.SetTables(&m_table, &m_gallery, nullptr);
    read.SetCards(&m_cards.Database(), m_collection);
    const std::string text = m_record.Save();
    // The set-up above has already sent reports to the same service, so only those added from this
    // point on belong to the read.
    const std::size_t before = m_games->ProgressReports().size();
    read.Read(text);
    std::vector<Report> pushed(m_games->ProgressReports().begin() + static_cast<std::ptrdiff_t>(before),
                               m_games->ProgressReports().end());
    // evolve_player_cards sends its claimed tier as 100, then 7 of 5 as 140. gift_energy sends its
    // claimed tier alone.
    EXPECT_THAT(pushed, ElementsAre(Report{"gp_evolve_1", 100.0}, Report{"gp_evolve_2", 140.0}, Report{"gp_gift_1", 100.0}));

    // Once signed out, a score cannot be delivered; the failure is logged and does not throw.
    m_games->SignOut();
    read.ReportScore(12, "board");
    EXPECT_TRUE(m_console.Contains("Failed to report score"));
}

// Builds the badge up from the lowest priority to the highest without taking anything away, so
// each new text has to win over the ones before it.
TEST_F(AchievementsManagerTest, TheBadgePrefersNewChallengesThenClaimableOnesThenTheTierCount)
{
    auto* challenges = engine::SceneObject::Create("Challenges")->AddComponent<ChallengeManager>();
    // The badge exists only while there is a challenge manager; without one GetNotificationBadge
    // gives none.
    challenges->SetChallengeManagerSave(std::make_shared<ChallengeManagerSave>());
    // Folds the badge into one text. The count text is read only while its badge is shown, as a
    // hidden badge keeps a text that means nothing.
    const auto show = [&] {
        const std::optional<AchievementsManager::NotificationBadge> badge = m_record.GetNotificationBadge();
        EXPECT_TRUE(badge.has_value());
        return std::string(badge && badge->m_newBadge ? "new" : "") + (badge && badge->m_notification ? badge->m_text : "");
    };
    EXPECT_EQ(show(), "");
    m_record.SetAchievementValue("evolve_player_cards", 2);
    EXPECT_EQ(show(), "1");
    // Three more completed tiers join the one above, hence 4.
    for (const char* id : {"gift_energy", "finish_in_tier", "collect_gold_cards"})
        m_record.SetAchievementComplete(id);
    EXPECT_EQ(show(), "4");
    ChallengeInstance& ready = challenges->GetChallengeEditable(ChallengeSlot::DayOne);
    ready.Type = ChallengeType::winXMatches;
    ready.X = 1;
    // Progress 1 of X 1 makes the challenge claimable, and the exclamation mark replaces the tier
    // count.
    ready.Progress = 1;
    EXPECT_EQ(show(), "!");
    ChallengeData offered;
    offered.Type = ChallengeType::winXMatches;
    offered.Group = 1;
    offered.MaxFame = 200;
    // The finished challenge in DayOne is still claimable, so this shows that a new challenge
    // comes before it.
    challenges->GenerateChallenge(ChallengeSlot::DayTwo, {offered}, 0);
    EXPECT_EQ(show(), "new");
}

}  // namespace

#include "gamedata/cards/CardCollectionServices.h"
#include "rules/achievements/AchievementsEvents.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// Raises the real game events and not the handlers, so it covers the component's subscriptions and
// their removal when its object is switched off.
TEST_F(AchievementsManagerTest, TheSceneComponentHandsEventsToTheRecordWhileEnabled)
{
    storage::testing::FakePlayerStateServices services;
    auto* user = engine::SceneObject::Create("User")->AddComponent<UserState>();
    user->SetUserStateSave(std::make_shared<UserStateSave>());
    // The fame event carries no level. The record takes it from the user state, which is why
    // reach_fame_level becomes 4 and not 1.
    user->SetFameLevel(4);
    services.m_userState = user;
    AchievementsManager::Install(&m_record);
    auto* object = engine::SceneObject::Create("Achievements");
    auto* events = object->AddComponent<AchievementsEvents>();

    OpportunityHandlerBase::GoalScored.Raise(true, 3, false, true, 1);
    SetFameLevelService::FameLevelModified.Raise();
    AchievementsSourceEvents::OneOnOneEnd.Raise(true, true);
    AchievementsSourceEvents::OneOnOneEnd.Raise(true, false);
    AchievementsSourceEvents::PVPMatchupEnded.Raise("season-1", 7, 1, 2);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("pvp_events_competed_in"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_three_point_power_plays"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_rival_clashes_with_skill"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("reach_fame_level"), 4);
    // This link is a single callback slot, not an event with a list of listeners, so it is called
    // directly.
    CardCollectionServices::Current().m_onCardAddedToDeck({16}, {}, static_cast<CardAddedSource>(0));
    EXPECT_EQ(m_record.GetAchievementCurrentValue("collect_gold_cards"), 1);
    m_record.SetAchievementValue("evolve_player_cards", 2);
    // The component passes the count on from the record. Only evolve_player_cards has reached a
    // target here: the single gold card is short of 2, and the other ids raised have no table row.
    EXPECT_EQ(events->GetNumAchievementTiersComplete(), 1);

    // Switching the object off must end every subscription. The same events are raised again and
    // the counts have to stay at 1.
    object->SetActive(false);
    OpportunityHandlerBase::GoalScored.Raise(true, 3, false, true, 1);
    AchievementsSourceEvents::OneOnOneEnd.Raise(true, true);
    AchievementsSourceEvents::PVPMatchupEnded.Raise("season-2", 7, 1, 2);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_three_point_power_plays"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("win_rival_clashes_with_skill"), 1);
    EXPECT_EQ(m_record.GetAchievementCurrentValue("pvp_events_competed_in"), 1);
    // The slot has to be emptied, not merely ignored, so that it does not call into a component
    // that is switched off.
    EXPECT_FALSE(CardCollectionServices::Current().m_onCardAddedToDeck);
    AchievementsManager::Install(nullptr);
    // Without a record the component answers 0 and does not keep its last count.
    EXPECT_EQ(events->GetNumAchievementTiersComplete(), 0);
}

}  // namespace

#include "core/singletons/SingletonsManager.h"
#include "powerplay/MatchLinks.h"
#include "rules/achievements/AchievementsEvents.h"
#include "rules/achievements/AchievementsLinks.h"

namespace {

// A row that keeps the claim its clips would run, so the test plays them by hand.
class FakeRow final : public IAchievementRow
{
public:
    std::string GetId() const override { return m_id; }
    void RefreshAchievement() override { ++m_refreshes; }
    // The return value tells the caller who runs the claim: true means the row will call it later,
    // false leaves the claim and the refresh to the caller.
    bool PlayCollectSequence(bool gallery, std::function<void()> claim) override
    {
        m_gallery = gallery;
        if (m_animates)
            m_claim = std::move(claim);
        return m_animates;
    }
    std::string m_id;
    bool m_animates = true;
    bool m_gallery = false;
    std::function<void()> m_claim;
    // Counts refreshes asked for from outside. It stays at 0 for a row that plays clips.
    int m_refreshes = 0;
};

// Splits a press into its two halves, so the test can look at the record between the start of the
// clips and the claim.
TEST_F(AchievementsManagerTest, TheCollectClaimWaitsForTheRowsClipsAndOnePressClaimsOnce)
{
    FakeRow row;
    row.m_id = "evolve_player_cards";
    m_record.SetAchievementValue("evolve_player_cards", 2);
    m_record.OnAchievementCollectClick(row);
    ASSERT_TRUE(row.m_claim);
    EXPECT_FALSE(row.m_gallery);
    // The press alone changes nothing: the tier moves when the row runs the claim.
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 0);
    // The claim is copied and the slot cleared, so that a second press which got through would
    // show up as a new claim in the row.
    const std::function<void()> first = row.m_claim;
    row.m_claim = nullptr;
    m_record.OnAchievementCollectClick(row);
    EXPECT_FALSE(row.m_claim) << "a second press while the clips play is ignored";
    // The held claim still works after the ignored press, and pays once: one tier and one message.
    first();
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 1);
    EXPECT_EQ(row.m_refreshes, 0) << "the row refreshes itself after its claim";
    EXPECT_EQ(m_inbox->InboxItems().size(), 1u);

    // The gallery row claims the gallery tier.
    for (int cardId = 100; cardId < 110; ++cardId)
        See(cardId);
    FakeRow gallery;
    // The row with this id is taken as the gallery's, which the flag passed to PlayCollectSequence
    // confirms.
    gallery.m_id = "none";
    m_record.OnAchievementCollectClick(gallery);
    ASSERT_TRUE(gallery.m_claim);
    EXPECT_TRUE(gallery.m_gallery);
    gallery.m_claim();
    EXPECT_EQ(m_record.GetGalleryAchievementTierCollected(), 1);
}

// The row answers false, so claim and refresh both happen within the click.
TEST_F(AchievementsManagerTest, ARowWithoutClipsClaimsAtOnceAndRefreshes)
{
    FakeRow row;
    row.m_id = "evolve_player_cards";
    row.m_animates = false;
    m_record.SetAchievementValue("evolve_player_cards", 2);
    m_record.OnAchievementCollectClick(row);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 1);
    EXPECT_EQ(row.m_refreshes, 1);
    // The value goes from 2 to 5, the second target. The next press can succeed only if the first
    // one removed its entry from the claims under way.
    m_record.SetAchievementValue("evolve_player_cards", 5);
    m_record.OnAchievementCollectClick(row);
    EXPECT_EQ(m_record.GetAchievementCurrentTier("evolve_player_cards"), 2) << "nothing is left under way";
}

// The achievements' store in a folder of its own, with the achievements and the inbox bound into the save tree.
class AchievementsKillTest : public AchievementsManagerTest
{
protected:
    // The base fixture has already given the inbox a save of its own. It is replaced here, so that
    // the record the inbox writes to is the same one that is bound under DWK:inb.
    AchievementsKillTest()
    {
        m_inbox->SetInboxManagerSave(m_inboxRecord);
        m_saves = engine::SceneObject::Create("Saves")->AddComponent<SaveManager>();
        // The fixture owns the achievements record; the binding only points at it.
        storage::testing::BindSaveTree(*m_saves, {{"DWK:ach", std::shared_ptr<SaveRecord>(std::shared_ptr<void>(), &m_record)},
                                                  {"DWK:inb", m_inboxRecord}});
    }

    // A member, so the store's folder is in place before the constructor body binds the save tree
    // to it.
    storage::testing::ScopedTempStore m_tempStore;
    std::shared_ptr<InboxManagerSave> m_inboxRecord = std::make_shared<InboxManagerSave>();
    SaveManager* m_saves = nullptr;
};

// A claim changes two records, the achievements and the inbox. Cut short at any write, the store
// must hold both changes or neither; otherwise a reward could be lost or paid twice.
TEST_F(AchievementsKillTest, AClaimKilledAtAnyWriteIsOnDiskWholeWithItsMessageOrNotAtAll)
{
    struct Case
    {
        const char* m_what;
        // Makes the tier claimable. The cases share one record, so each uses progress of its own.
        std::function<void()> m_setUp;
        std::function<void()> m_claim;
    };
    const std::vector<Case> cases = {
        {"a tier paid in cash", [this] { m_record.SetAchievementValue("evolve_player_cards", 3); },
         [this] { m_record.ClaimAchievementTierReward("evolve_player_cards"); }},
        {"a tier paid in friend points, its count restarting", [this] { m_record.SetAchievementValue("gift_energy", 3); },
         [this] { m_record.ClaimAchievementTierReward("gift_energy"); }},
        {"a gallery tier",
         [this] {
             for (const int cardId : {16, 17, 18, 24, 25, 32, 40, 41, 42, 50})
                 See(cardId);
         },
         [this] { m_record.ClaimAchievementTierRewardGallery(); }},
    };
    // A fixed start makes the runs repeatable, and raising it gives each case a different
    // sequence.
    std::uint32_t seed = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        c.m_setUp();
        // Puts the claimable state on disk first; this is the state that counts as "before" in the
        // outcome.
        m_saves->SaveDataTree();
        // The message's id is made afresh in each run.
        const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
            c.m_claim, 12, seed++,
            storage::testing::ReadRecords({"DWK:ach", "DWK:inb"}, storage::testing::GUID_PATTERN));
        // Without a single write there would be nothing to interrupt, and the checks below would
        // pass without proving anything.
        EXPECT_GT(outcome.m_writes, 0);
        EXPECT_THAT(outcome.m_changedKeys, ::testing::ElementsAre("DWK:ach", "DWK:inb"));
        EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
        EXPECT_GT(outcome.m_before, 0);
        // The kills number one for each write plus the 12 asked for above, and each has to end in
        // exactly one of the two whole states.
        EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    }
}

// A refused claim must not even cause a save of unchanged data, so the comparison is on the
// journal's bytes and not on the record's values.
TEST_F(AchievementsKillTest, AClaimOfAnIncompleteTierLeavesTheSaveFileAsItWas)
{
    // 1 is short of the first target of 2, so the tier is open but not complete.
    m_record.SetAchievementValue("evolve_player_cards", 1);
    m_saves->SaveDataTree();
    const std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    EXPECT_FALSE(m_record.ClaimAchievementTierReward("evolve_player_cards"));
    EXPECT_FALSE(m_record.ClaimAchievementTierReward("no_such_achievement"));
    // No card has been seen in this test, so the first gallery tier is incomplete too.
    EXPECT_FALSE(m_record.ClaimAchievementTierRewardGallery());
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);
}

}  // namespace
