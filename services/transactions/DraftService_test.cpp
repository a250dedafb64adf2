/*
 * Runs drafts through a TransactionRig with hand-weighted lists, then checks the wallet,
 * collection, history, profile and events. Random picks are kept testable by giving a list
 * weights, bans or select-from cards that narrow the outcome, or by checking a property that holds
 * whichever card comes up. Several tests write LastDraftedIds directly, because that shared
 * history decides which cards and levels may come next. The last test leaves the rig aside and
 * feeds campaign and token tables to SourceOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/DraftService.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

using services::testing::TransactionRig;
using ListSpec = TransactionRig::ListSpec;

/// Records both finished events in the order they arrive.
struct EventLog
{
    EventLog()
    {
        m_pre = DraftService::PreOnCardDraftFinished.Add([this] { m_order.push_back("pre"); });
        m_done = DraftService::OnCardDraftFinished.Add([this](const std::vector<int>& athletes, const std::vector<int>& items) {
            m_order.push_back("finished");
            m_athletes = athletes;
            m_items = items;
        });
    }
    // The events are static and outlive the log, and the listeners capture `this`, so they must be
    // removed before the log goes away.
    ~EventLog()
    {
        DraftService::PreOnCardDraftFinished.Remove(m_pre);
        DraftService::OnCardDraftFinished.Remove(m_done);
    }
    engine::ListenerId m_pre = 0;
    engine::ListenerId m_done = 0;
    // One shared list for both events, so a test can check their order and not just that each was
    // raised.
    std::vector<std::string> m_order;
    std::vector<int> m_athletes;
    std::vector<int> m_items;
};

// Keeps the collection's order, so comparing two results also notices cards that were moved.
std::vector<int> CollectionIds(CardCollection& collection)
{
    std::vector<int> ids;
    for (const auto& card : collection.GetCollection())
        ids.push_back(card->GetID());
    return ids;
}

/// What a refused draft must leave exactly as it was.
struct Snapshot
{
    // Taking a snapshot is not free of effects: GetNextInventoryID uses up an id, which the
    // comparison has to allow for. The rig must have a local profile, since it is read without a
    // test.
    explicit Snapshot(TransactionRig& rig)
        : m_fp(rig.User().GetFriendshipPoints())
        , m_gold(rig.User().GetPremiumCurrency())
        , m_cards(CollectionIds(rig.Collection()))
        , m_history(rig.Manager().LastDraftedIds())
        , m_drafted(rig.CloudSave().LocalProfile()->GetInt("num_cards_drafted"))
        , m_nextId(rig.Manager().GetNextInventoryID())
    {
    }
    // Compares every member, so a field added here is covered without further work.
    bool operator==(const Snapshot&) const = default;
    int m_fp;
    int m_gold;
    std::vector<int> m_cards;
    std::vector<int> m_history;
    int m_drafted;
    std::string m_nextId;
};

class DraftServiceTest : public ::testing::Test
{
protected:
    // A fixed seed makes the random picks repeat from run to run. Each test also gets its own rig,
    // so balances and history do not carry over.
    void SetUp() override { engine::Random::InitState(46); }
    // Reaches the service directly, which gives access to its result lists; some tests go through
    // the manager's DoDraft instead.
    DraftService& Draft() { return *m_rig->Manager().GetService<DraftService>(); }

    std::unique_ptr<TransactionRig> m_rig = std::make_unique<TransactionRig>();
};

TEST_F(DraftServiceTest, ADraftChargesItsCostsAndAppendsFreshCardsInDraftOrder)
{
    // The four numbers weight the card types, athletes first. "basic" can therefore draw only
    // athletes, and "items" only the other three types.
    m_rig->LoadLists({ListSpec{"basic", {1, 0, 0, 0}}, ListSpec{"items", {0, 1, 1, 1}}}, "10");
    EventLog events;
    const int before = m_rig->Collection().GetCollectionSize();
    // Reading the next id uses it up, so the first card drafted gets the number after it.
    const int firstId = std::stoi(m_rig->Manager().GetNextInventoryID()) + 1;

    ASSERT_TRUE(m_rig->Manager().DoDraft(3, 100, 50, 0, "basic"));
    // The rig starts with 1000 of each currency: 1000 - 100 points leaves 900, and 1000 - 50
    // premium leaves 950.
    EXPECT_EQ(m_rig->User().GetFriendshipPoints(), 900);
    EXPECT_EQ(m_rig->User().GetPremiumCurrency(), 950);
    EXPECT_EQ((std::vector<std::string>{"pre", "finished"}), events.m_order);
    ASSERT_EQ(events.m_athletes.size(), 3u);
    EXPECT_TRUE(events.m_items.empty());
    const auto& cards = m_rig->Collection().GetCollection();
    ASSERT_EQ(cards.size(), static_cast<std::size_t>(before) + 3);
    std::set<int> instanceIds;
    for (std::size_t i = 0; i < 3; ++i) {
        // New cards are appended, so the first one sits at the old size; its card id and instance
        // id must both follow the draft order.
        const auto& card = cards[static_cast<std::size_t>(before) + i];
        EXPECT_EQ(card->GetID(), events.m_athletes[i]);
        EXPECT_EQ(card->GetInstanceID(), firstId + static_cast<int>(i));
        EXPECT_EQ(m_rig->EvoLevel(card->GetID()), 1);
    }
    EXPECT_EQ(m_rig->CloudSave().LocalProfile()->GetInt("num_cards_drafted"), 3);

    // Item picks land in the inventory, one each.
    ASSERT_TRUE(Draft().DraftCards(4, 0, 0, 0, "items"));
    EXPECT_EQ(Draft().InventoryCardsAdded().size(), 4u);
    EXPECT_TRUE(Draft().AthleteCardsAdded().empty());
    int held = 0;
    // The picks are random, so only the total over the item ids is fixed: four picks add one each.
    for (const int item : {0, 1, 2, 3, 4, 5})
        held += m_rig->User().GetNumInventoryItem(item);
    EXPECT_EQ(held, 4);
}

TEST_F(DraftServiceTest, ARefusedDraftChangesNothingAndReportsTwoEmptyLists)
{
    struct Case
    {
        const char* m_what;
        int m_fpCost;
        int m_premiumCost;
        std::string m_list;
        // Text the log must contain; null where the case expects no particular message.
        const char* m_log;
        int m_numCards = 2;
    };
    // "nothing" puts all its weight on level 20, for which the pool has no card, so the draw
    // itself fails after the price check has passed.
    m_rig->LoadLists({ListSpec{"basic"}, ListSpec{"nothing", {1, 0, 0, 0}, {{20, 1}}}}, "10");
    // The first two cases ask for one more than the 1000 held. The negative ones must be refused
    // before the price is built, since a cost of -500 would otherwise turn into a credit.
    for (const Case& c : {Case{"too few points", 1001, 0, "basic", "Error 1234"},
                          Case{"too little gold", 0, 1001, "basic", nullptr},
                          Case{"no card of the level", 10, 10, "nothing", "no athlete card is left"},
                          Case{"negative points", -500, 0, "basic", "is refused"},
                          Case{"the lowest gold", 0, std::numeric_limits<int>::min(), "basic", "is refused"},
                          Case{"a negative count", 0, 0, "basic", "is refused", -3}}) {
        SCOPED_TRACE(c.m_what);
        engine::testing::ConsoleCapture console;
        EventLog events;
        const Snapshot before(*m_rig);
        EXPECT_FALSE(m_rig->Manager().DoDraft(c.m_numCards, c.m_fpCost, c.m_premiumCost, 0, c.m_list));
        Snapshot after(*m_rig);
        // Only the snapshot itself took an inventory id.
        after.m_nextId = std::to_string(std::stoi(after.m_nextId) - 1);
        EXPECT_TRUE(after == before);
        // Both events are raised for a refusal too, so a listener waiting for the end of a draft
        // is always told.
        EXPECT_EQ((std::vector<std::string>{"pre", "finished"}), events.m_order);
        EXPECT_TRUE(events.m_athletes.empty());
        EXPECT_TRUE(events.m_items.empty());
        if (c.m_log) {
            EXPECT_TRUE(console.Contains(c.m_log));
        }
    }
}

TEST_F(DraftServiceTest, LevelOneCardsNeverRepeatAndTheHistoryIsCappedAtItsLimit)
{
    struct Case
    {
        std::string m_setting;
        std::size_t m_limit;
    };
    // 10 is raised to the minimum of 14, 16 is used as it is, 80 is cut to the maximum of 50, and
    // the empty setting falls back to 14 with a logged error.
    for (const Case& c : {Case{"10", 14}, Case{"16", 16}, Case{"80", 50}, Case{"", 14}}) {
        SCOPED_TRACE(c.m_setting);
        engine::testing::ConsoleCapture console;
        m_rig->LoadLists({ListSpec{"basic"}, ListSpec{"bronze", {1, 0, 0, 0}, {{0, 1}}}}, c.m_setting);
        // Starts two short of the limit, so ten picks must overflow it. For 14, 12 blanks and 10
        // picks make 22, and the 8 oldest blanks are dropped.
        m_rig->Manager().LastDraftedIds().assign(c.m_limit - 2, -1);

        ASSERT_TRUE(Draft().DraftCards(10, 0, 0, 0, "basic"));
        const std::set<int> distinct(Draft().AthleteCardsAdded().begin(), Draft().AthleteCardsAdded().end());
        // Ten different ids from ten picks: each pick joins the history before the next one is
        // drawn.
        EXPECT_EQ(distinct.size(), 10u);
        const auto& history = m_rig->Manager().LastDraftedIds();
        ASSERT_EQ(history.size(), c.m_limit);
        // The newest picks sit at the back in draft order.
        EXPECT_TRUE(std::equal(history.end() - 10, history.end(), Draft().AthleteCardsAdded().begin()));
        // Slot 00 holds the oldest id, still a blank here: with a limit of 14, four blanks remain
        // in front of the ten picks.
        EXPECT_EQ(m_rig->CloudSave().LocalProfile()->GetInt("last_drafted_card_00"), -1);
        EXPECT_EQ(m_rig->CloudSave().LocalProfile()->GetInt(c.m_limit > 10 ? "last_drafted_card_13" : "x"), history[13]);
        EXPECT_EQ(console.Contains("is not an integer; 14 is used"), c.m_setting.empty());

        // Level-0 cards repeat and stay out of the history.
        ASSERT_TRUE(Draft().DraftCards(20, 0, 0, 0, "bronze"));
        EXPECT_EQ(Draft().AthleteCardsAdded().size(), 20u);
        EXPECT_EQ(m_rig->Manager().LastDraftedIds(), history);

        // Every level-1 card is in the history now: the next one is refused.
        EXPECT_FALSE(Draft().DraftCards(1, 0, 0, 0, "basic"));
    }
}

TEST_F(DraftServiceTest, PremiumAndCappedListsChooseTheLevelByTheirRules)
{
    // Only levels 4 and 6 carry weight, so a gold card (level 3) can come only from one of the
    // level rules.
    const std::map<int, int> highLevels = {{4, 1}, {6, 1}};
    m_rig->LoadLists({ListSpec{"premium_draft", {1, 0, 0, 0}, highLevels}, ListSpec{"premium_draft_b", {1, 0, 0, 0}, highLevels},
                      ListSpec{"basic", {1, 0, 0, 0}, {{6, 1}}}},
                     "10");
    // The first pool pick of a multi-card premium draft is gold for a player who never bought a super draft.
    ASSERT_TRUE(Draft().DraftCards(3, 0, 0, 0, "premium_draft"));
    EXPECT_EQ(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 3);
    // The forced gold is used up by the first pick, so the second takes a weighted level. The
    // third is not checked: after a platinum second pick, a platinum third would be brought down
    // to gold.
    EXPECT_NE(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(1)), 3);

    // A one-card premium draft is not forced.
    m_rig->User().GetUserStateSave()->HasBoughtSuperDraft = false;
    // Clearing the history keeps earlier cards from triggering the platinum rule, which would also
    // give gold and hide what is being tested.
    m_rig->Manager().LastDraftedIds().clear();
    ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "premium_draft"));
    EXPECT_NE(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 3);

    // Ten draws without gold force one.
    m_rig->User().GetUserStateSave()->HasBoughtSuperDraft = true;
    // Ten level-1 cards fill the gold window exactly, as the setting is 10.
    m_rig->Manager().LastDraftedIds().assign({110, 111, 112, 113, 114, 115, 116, 117, 118, 119});
    ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "premium_draft"));
    EXPECT_EQ(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 3);

    // "premium_draft_b" stops at gold; a platinum in the recent history brings a platinum pick down to gold.
    m_rig->Manager().LastDraftedIds().clear();
    for (int i = 0; i < 10; ++i) {
        // An empty history each round rules out the platinum rule, so the gold result can only
        // come from the list's cap. It also returns the gold cards drawn so far to the pool.
        m_rig->Manager().LastDraftedIds().clear();
        ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "premium_draft_b"));
        EXPECT_EQ(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 3);
    }
    // "basic" weights only level 6 here, so a gold result shows that card 160 in the history
    // lowered the pick.
    m_rig->Manager().LastDraftedIds().assign({160});
    ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "basic"));
    EXPECT_EQ(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 3);
}

TEST_F(DraftServiceTest, SelectFromPicksSkipTheHistoryAndChampionPicksSkipOwnedCards)
{
    // A chance of 1.0 sends each pick to the select-from cards first. The pool behind them gives
    // only level-0 cards, so a fallback can be recognised by its level.
    m_rig->LoadLists({ListSpec{"chosen", {1, 0, 0, 0}, {{0, 1}}, {}, {110, 111}, 1.0f},
                      ListSpec{"champion_draft", {1, 0, 0, 0}, {{0, 1}}, {}, {130, 131}, 1.0f}},
                     "10");
    m_rig->Manager().LastDraftedIds().assign({110});
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "chosen"));
        // Resets the history after each draft: card 111 has just joined it, and with both cards
        // remembered the next pick would fall back to the pool.
        m_rig->Manager().LastDraftedIds().assign({110});
        EXPECT_EQ(Draft().AthleteCardsAdded(), std::vector<int>{111});
    }

    // Owning 130 leaves 131 as the only candidate. Champion picks are filtered by the collection
    // and not by the draft history.
    m_rig->Collection().AddCardInstance("9000", 130);
    ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "champion_draft"));
    EXPECT_EQ(Draft().AthleteCardsAdded(), std::vector<int>{131});
    // Both are owned now: the pick falls back to the pool.
    ASSERT_TRUE(Draft().DraftCards(1, 0, 0, 0, "champion_draft"));
    EXPECT_EQ(m_rig->EvoLevel(Draft().AthleteCardsAdded().at(0)), 0);
    // Both select-from lists are as they were loaded.
    for (const auto& list : m_rig->Manager().DraftLists())
        EXPECT_EQ(list->GetSelectFromAthleteIDs().size(), 2u);
}

TEST_F(DraftServiceTest, AThousandDraftsLeaveTheSharedPoolAsLoaded)
{
    // Cards 100 and 110 are banned, and 111 and 112 are select-from cards tried at a chance of
    // 0.3, so the run mixes both kinds of athlete pick with items.
    m_rig->LoadLists({ListSpec{"mixed", {6, 1, 1, 1}, {{0, 5}, {1, 3}, {3, 1}}, {100, 110}, {111, 112}, 0.3f}}, "10");
    const std::vector<int> pool = m_rig->Manager().AthleteCards();
    int carried = 0;
    for (int i = 0; i < 1000; ++i) {
        carried += Draft().DraftCards(3, 0, 0, 0, "mixed") ? 1 : 0;
        // A refused draft leaves this list empty, so the check covers only cards that were really
        // added.
        for (const int id : Draft().AthleteCardsAdded())
            EXPECT_TRUE(id != 100 && id != 110) << id;
        // Remembered cards are left out of later picks, so without regular clearing the level-1
        // and gold cards would run out and drafts would be refused.
        if (i % 5 == 0)
            m_rig->Manager().LastDraftedIds().clear();
    }
    // Some drafts may still be refused between clearings; this only makes sure the run was not
    // made up of refusals alone.
    EXPECT_GT(carried, 0);
    EXPECT_EQ(m_rig->Manager().AthleteCards(), pool);
    EXPECT_EQ(m_rig->Manager().DraftLists().front()->GetSelectFromAthleteIDs(), (std::vector<int>{111, 112}));
}

// The first zone's reward pack is the draft list of the token that campaign match 43 rewards.
TEST(DraftSourceTest, TheFirstZonesRewardPackIsToldApartFromOtherDrafts)
{
    std::string matches = "<single_player_matches>";
    // Builds matches 0 to 43, where only the last one rewards a draft token, number 4; the others
    // carry -1, which means none.
    for (int id = 0; id <= DraftService::FIRST_ZONE_REWARD_MATCH; ++id)
        matches += "<single_player_match id=\"" + std::to_string(id) + "\" map_block=\"0\" locator_index=\"0\" cup_id=\"0\" "
                   "checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"-1\" inventory_reward=\"-1\" draft_token_reward=\"" +
                   std::string(id == DraftService::FIRST_ZONE_REWARD_MATCH ? "4" : "-1") +
                   "\" premium_currency_reward=\"0\" opponent_id=\"0\" clutch_rewards_draft_list=\"\" victory_draft_list=\"\" "
                   "elite_opponent_id=\"0\" elite_bronze_inventory_reward=\"0\" elite_silver_inventory_reward=\"0\" "
                   "elite_gold_inventory_reward=\"0\"/>";
    matches += "</single_player_matches>";
    DataTableFixture tables;
    tables.InstallBundle({{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), matches},
                          {std::string(DraftTokensDataResource::TABLE_NAME), DataTableFixture::ReadFixture("draft_tokens_data.xml")}});
    SinglePlayerMatchesDataResource campaign;
    DraftTokensDataResource tokens;
    ASSERT_TRUE(campaign.Allocate());
    ASSERT_TRUE(tokens.Allocate());
    // Runs before the services are installed, so it covers the path where the tables are null.
    EXPECT_EQ(DraftService::SourceOf("champion_draft"), CardAddedSource::SourceDraft) << "no tables installed";
    CardModelServices services;
    services.m_singlePlayerMatchesDataResource = &campaign;
    services.m_draftTokensDataResource = &tokens;
    CardModelServices::Install(std::move(services));
    // The token fixture gives token 4 the list "champion_draft", so the same name that was an
    // ordinary draft above is now the reward pack.
    EXPECT_EQ(DraftService::SourceOf("champion_draft"), CardAddedSource::SourceFirstZoneReward);
    EXPECT_EQ(DraftService::SourceOf("premium_draft"), CardAddedSource::SourceDraft);
    // The installed services point to `campaign` and `tokens`, which are locals, so they must be
    // reset before this test ends.
    CardModelServices::Reset();
}

}  // namespace
