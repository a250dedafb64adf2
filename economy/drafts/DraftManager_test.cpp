/*
 * Checks what DraftManager's drafts charge, draw, reveal and write to disk. The base fixture wires
 * the manager to a transaction rig with fixed prices, perks and clock; the cases then change the
 * player's record and call a draft method. Table tests share one fixture across their rows, so
 * each loop puts back the state its rows depend on. The kill fixture adds a store on disk, which
 * lets two tests compare saved records before and after a draft. The last test removes the draft
 * lists so that drafts are refused, and checks that nothing was spent.
 */
#include "economy/drafts/DraftManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hud/HUDLinks.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/SharedVariables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/DraftService.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/testing/KillHarness.h"

namespace {

using ::testing::ElementsAre;
using services::testing::TransactionRig;

// NOW lies 28,850 seconds into its day, so the next day boundary is 57,550 seconds ahead. The
// free-draft test needs that distance, because its second draft has to fall on the same day.
constexpr std::int64_t NOW = 1'800'000'050;
constexpr std::int64_t DAY = 86'400;

// Level 1 from 10 VIP points: 5 friend points and 50 premium off a draft.
constexpr const char* VIP_PERKS = R"(<?xml version="1.0" encoding="utf-8"?>
<vip_perks>
  <vip_perks level="0" required="0" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="0" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="0" ace_pack_cost_bonus="0"/>
  <vip_perks level="1" required="10" ads_disabled="0" elite_zone1_unlocked="0" elite_zone2_unlocked="0" elite_zone3_unlocked="0"
    auto_power_play_unlocked="0" energy_recharge_bonus="0" friend_draft_bonus="5" level_up_cost_bonus="0" evolve_bonus="0"
    invite_code_bonus="0" pro_pack_cost_bonus="50" ace_pack_cost_bonus="300" friend_five_bonus="0"/>
</vip_perks>
)";

std::string Setting(const char* name, const char* value)
{
    return std::string("<KelEVDSEvent><name>") + name + "</name><properties><property><name>value</name><val>" + value +
           "</val></property></properties></KelEVDSEvent>";
}

// Only the premium price varies. The other prices match the manager's initial values, and
// free_draft_token_with_ace_pack is 1 so that super drafts give their bonus token.
std::string Settings(const char* premiumCost)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><KelEVDSContainer version="2"><events>)" +
           Setting("premium_draft_cost", premiumCost) + Setting("friend_draft_cost", "40") + Setting("super_draft_cost", "1000") +
           Setting("friend_draft_five_cost", "180") + Setting("free_draft_token_with_ace_pack", "1") + "</events></KelEVDSContainer>";
}

// The values index the record's DraftTokens and must keep the order of m_draftTokenTypes in the
// fixture's constructor. PremiumToken is 1, the same as DraftManager::ACE_PACK_TOKEN, which is why
// a super draft's bonus shows up in that slot.
enum Token : int { FriendToken = 0, PremiumToken = 1, SuperToken = 2, ChampionToken = 3, Friend5Token = 4, GoldToken = 5 };

// Takes the place of the daily boost that BoostList looks up. The default effect 0 matches neither
// special day, so it gives the plain friend list.
class FakeDailyBoost : public engine::Behaviour, public IHudDailyBoost
{
public:
    int GetActiveBoostEffectNumber() const override { return m_effect; }
    float GetActiveBoostValue() const override { return 1.0f; }
    int m_effect = 0;
};

std::vector<TransactionRig::ListSpec> Lists()
{
    std::vector<TransactionRig::ListSpec> lists;
    // A list that a test draws from has to be named here, since a draft without its list is
    // refused. The cash day list is absent, so a test using that boost would have to add it.
    for (const char* name : {"friend_draft", "friend_draft_rareEvoDay", "premium_draft", "champion_draft", "all_gold", "ad_campaign"}) {
        TransactionRig::ListSpec list{name};
        lists.push_back(list);
    }
    return lists;
}

// Not `(m_drafts->*member)()` in the fixture: GCC's vptr check there reads a temporary that only
// a virtual member sets, and reports a false invalid vptr.
template <void (DraftManager::*Operation)()>
void Call(DraftManager& drafts)
{
    (drafts.*Operation)();
}

class DraftManagerTest : public ::testing::Test
{
public:
    // Clock, services and perk table are in place before the manager exists. The frame step comes
    // after its settings and online check are set, and the prices are read last from the loaded
    // table. Tests then start with 1000 of each currency.
    DraftManagerTest()
    {
        engine::Clock::SetWallSource([] { return NOW * engine::Clock::TICKS_PER_SECOND; });
        m_services.m_userState = &m_rig.User();
        m_services.m_serverTime = NOW;
        m_services.m_draftTokenTypes = {DraftType::DraftTypeFriend, DraftType::DraftTypePremium, DraftType::DraftTypeSuper,
                                        DraftType::DraftTypeChampion, DraftType::DraftTypeFriend5, DraftType::DraftTypeAllGold};
        engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(VIPPerksDataResource::TABLE_NAME), VIP_PERKS);
        EXPECT_TRUE(m_vipPerks.Allocate());
        m_previousServices = CardModelServices::Current();
        // Copies the current services and swaps in the test's perk table alone. The untouched set
        // in m_previousServices is put back by the destructor.
        CardModelServices services = m_previousServices;
        services.m_vipPerksDataResource = &m_vipPerks;
        CardModelServices::Install(std::move(services));
        for (const char* name : {"ErrorPopup", "StorePopupVip"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();
        (void)m_transitions->History();
        m_drafts = engine::SceneObject::Create("DraftManager")->AddComponent<DraftManager>();
        LoadSettings("250");
        m_drafts->SetGameSettings(&m_settings);
        m_drafts->m_onlineCheck = [this] { return m_online; };
        engine::Engine::Current()->Step(1.0f / 60.0f);
        m_drafts->GetSettingsValues();
        State().FriendshipPoints = 1000;
        State().PremiumCurrency = 1000;
    }
    ~DraftManagerTest() override
    {
        // The installed services point at m_vipPerks, a member of this fixture, so they must be
        // replaced before it is destroyed. The clock source is global as well and would keep
        // returning NOW in later tests.
        CardModelServices::Install(m_previousServices);
        engine::Clock::ResetSources();
    }

    // Reloads the table alone. The manager keeps its old prices until GetSettingsValues is called,
    // so a test that changes a price has to call both.
    void LoadSettings(const char* premiumCost)
    {
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"zun_game_settings", Settings(premiumCost)}});
        EXPECT_TRUE(m_settings.Allocate());
    }
    // The cases write the record's fields directly, so a hand-out counts as a change.
    UserStateSave& State()
    {
        UserStateSave& record = *m_rig.User().GetUserStateSave();
        record.MarkChanged();
        return record;
    }
    int Tokens(Token token) { return State().DraftTokens.size() > static_cast<std::size_t>(token) ? State().DraftTokens[token] : 0; }
    void Give(Token token, int count) { m_rig.User().AddDraftToken(token, count); }
    int Cards() { return m_rig.Collection().GetCollectionSize(); }
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const SceneReference& entry : m_transitions->PopUpStack())
            names.push_back(entry.Name());
        return names;
    }

    // Declared before m_services, which gets a pointer to the rig's user, so the rig is destroyed
    // after it.
    TransactionRig m_rig{Lists(), "10"};
    storage::testing::FakePlayerStateServices m_services;
    GameSettingsData m_settings;
    VIPPerksDataResource m_vipPerks;
    CardModelServices m_previousServices;
    UITransitionManager* m_transitions = nullptr;
    DraftManager* m_drafts = nullptr;
    bool m_online = false;
};

TEST_F(DraftManagerTest, EachKindPaysInItsOrder)
{
    EXPECT_EQ(m_drafts->PremiumDraftCost(), 250);
    EXPECT_EQ(m_drafts->FriendDraftFiveCost(), 180);
    struct Case
    {
        const char* m_what;
        std::function<void(DraftManagerTest&)> m_setUp;
        void (*m_draft)(DraftManager&);
        int m_fpSpent;
        int m_premiumSpent;
        std::vector<std::pair<Token, int>> m_tokensAfter;
        int m_cardsDrawn;
    };
    // Costs are the settings less the level 1 perk, which applies once IapPoints is 10: 40 - 5 =
    // 35, 180 - 5 * 5 = 155, 250 - 50 = 200 and 1000 - 300 = 700. The premium row holds exactly
    // 200, so a balance equal to the cost has to be enough.
    const std::vector<Case> cases = {
        {"ad campaign is free", [](DraftManagerTest&) {}, &Call<&DraftManager::DraftAdCampaign>, 0, 0, {}, 1},
        {"offline friend draft, a token pays", [](DraftManagerTest& t) { t.Give(FriendToken, 1); }, &Call<&DraftManager::DraftFriend>, 0, 0,
         {{FriendToken, 0}}, 1},
        {"offline friend draft, points pay", [](DraftManagerTest&) {}, &Call<&DraftManager::DraftFriend>, 40, 0, {}, 1},
        {"friend draft with the VIP perk", [](DraftManagerTest& t) { t.State().IapPoints = 10; }, &Call<&DraftManager::DraftFriend>, 35, 0, {}, 1},
        {"five-card friend draft, 180 - 5 x bonus", [](DraftManagerTest& t) { t.State().IapPoints = 10; }, &Call<&DraftManager::DraftFiveFriend>,
         155, 0, {}, 5},
        {"free draft online, tokens held", [](DraftManagerTest& t) { t.m_online = true; t.Give(FriendToken, 2); },
         &Call<&DraftManager::DraftFriend>, 0, 0, {{FriendToken, 2}}, 1},
        {"premium for 200 with the perk", [](DraftManagerTest& t) { t.State().IapPoints = 10; t.State().PremiumCurrency = 200; },
         &Call<&DraftManager::DraftPremium>, 0, 200, {}, 1},
        {"premium token", [](DraftManagerTest& t) { t.Give(PremiumToken, 1); }, &Call<&DraftManager::DraftPremium>, 0, 0, {{PremiumToken, 0}}, 1},
        {"super draft with the perk", [](DraftManagerTest& t) { t.State().IapPoints = 10; }, &Call<&DraftManager::DraftSuper>, 0, 700,
         {{PremiumToken, 1}}, 5},
        {"champion token", [](DraftManagerTest& t) { t.Give(ChampionToken, 1); }, &Call<&DraftManager::DraftChampion>, 0, 0,
         {{ChampionToken, 0}}, 1},
        {"champion without a token", [](DraftManagerTest&) {}, &Call<&DraftManager::DraftChampion>, 0, 0, {}, 0},
        {"all gold without a token", [](DraftManagerTest&) {}, &Call<&DraftManager::DraftGold>, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        // A draft never repeats a recent pick: each case starts with no history.
        m_rig.Manager().LastDraftedIds().clear();
        m_online = false;
        // Rows run on one record, so perk points, balances, cooldown and tokens left by the row
        // before have to go. Otherwise the bonus token from the super draft, for one, would still
        // be held in later rows.
        State().IapPoints = 0;
        State().FriendshipPoints = 1000;
        State().PremiumCurrency = 1000;
        State().DailyDraftCooldownExpiry = 0;
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        c.m_setUp(*this);
        // Taken after the setup, which may itself change a balance, so the differences below show
        // only what the draft spent.
        const int fp = State().FriendshipPoints;
        const int premium = State().PremiumCurrency;
        const int cards = Cards();
        c.m_draft(*m_drafts);
        EXPECT_EQ(fp - State().FriendshipPoints, c.m_fpSpent);
        EXPECT_EQ(premium - State().PremiumCurrency, c.m_premiumSpent);
        for (const auto& [token, count] : c.m_tokensAfter)
            EXPECT_EQ(Tokens(token), count) << "token " << token;
        EXPECT_EQ(Cards() - cards + static_cast<int>(m_drafts->GetLastDraftedInventoryIds().size()) * 0, c.m_cardsDrawn);
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(DraftManagerTest, AnUnreadablePriceKeepsItsDefault)
{
    // "a lot" does not parse, so the earlier 250 stays. As that equals the initial value too, the
    // reload with 90 then shows that a valid value does get through.
    LoadSettings("a lot");
    m_drafts->GetSettingsValues();
    EXPECT_EQ(m_drafts->PremiumDraftCost(), 250);
    LoadSettings("90");
    m_drafts->GetSettingsValues();
    EXPECT_EQ(m_drafts->PremiumDraftCost(), 90);
}

TEST_F(DraftManagerTest, TheFreeDraftSetsTheCooldownToTheNextDay)
{
    m_online = true;
    m_drafts->DraftFriend();
    // 1,800,000,050 / 86,400 rounds down to 20,833, and day 20,834 starts at 1,800,057,600, which
    // is the expected expiry.
    EXPECT_EQ(State().DailyDraftCooldownExpiry, (NOW / DAY + 1) * DAY);
    // Used: a second friend draft the same day pays with points.
    const int fp = State().FriendshipPoints;
    // The expiry is now 57,550 seconds ahead of server time and no token is held, so points pay
    // the full 40.
    m_drafts->DraftFriend();
    EXPECT_EQ(fp - State().FriendshipPoints, 40);
}

TEST_F(DraftManagerTest, TooLittleCurrencyOpensAPopupAndDraftsNothing)
{
    State().IapPoints = 10;
    // The perk brings the price to 250 - 50 = 200, so 199 is one short: the store popup opens and
    // the balance stays.
    State().PremiumCurrency = 199;
    const int cards = Cards();
    m_drafts->DraftPremium();
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip"));
    EXPECT_EQ(State().PremiumCurrency, 199);

    // With the perk a friend draft costs 40 - 5 = 35, one more than the player has. This path sets
    // the error key and asks for the error popup, not the store.
    State().FriendshipPoints = 34;
    m_drafts->DraftFriend();
    EXPECT_EQ(engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET)->sVal, "HOW_TO_EARN_FRIEND_POINTS");
    EXPECT_EQ(Cards(), cards);
    EXPECT_EQ(m_drafts->GetReturnScreen(), "") << "no reveal opens";
}

// The token replaces the 1000 price, and the bonus is added all the same because it depends on the
// draft type and the setting, not on the payment.
TEST_F(DraftManagerTest, ASuperDraftAddsTheAcePackTokenAlsoWhenATokenPays)
{
    State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
    Give(SuperToken, 1);
    m_drafts->DraftSuper();
    EXPECT_EQ(Tokens(SuperToken), 0);
    EXPECT_EQ(Tokens(PremiumToken), 1);
    EXPECT_EQ(State().PremiumCurrency, 1000);
}

TEST_F(DraftManagerTest, TheRevealShowsTheNewestAthletesFirstOrElseTheItems)
{
    m_drafts->OnCardDraftFinished({}, {});
    EXPECT_EQ(m_drafts->GetReturnScreen(), "") << "a refused draft opens no reveal";

    m_drafts->DraftSuper();
    const int size = Cards();
    ASSERT_GE(size, 5);
    std::vector<int> newest;
    // Index size - 1 is the newest card, and the manager reads back from there in the same way, so
    // the order has to match as well as the contents.
    for (int i = 0; i < 5; ++i)
        newest.push_back(m_rig.Collection().GetCard(size - 1 - i)->GetID());
    EXPECT_EQ(m_drafts->GetLastDraftedCardIds(), newest);
    EXPECT_TRUE(m_drafts->GetLastDraftedInventoryIds().empty());
    EXPECT_EQ(m_drafts->GetReturnScreen(), engine::SceneManager::GetActiveScene().Name());
    EXPECT_EQ(DraftService::OnCardDraftFinished.Count(), 0u) << "the handler is attached for one draft only";

    // Items drawn with athletes are not revealed; an items-only draft reveals its items.
    m_drafts->OnCardDraftFinished({newest[0]}, {7, 8, 9});
    EXPECT_TRUE(m_drafts->GetLastDraftedInventoryIds().empty());
    m_drafts->OnCardDraftFinished({}, {7, 8});
    EXPECT_THAT(m_drafts->GetLastDraftedInventoryIds(), ElementsAre(7, 8));
}

TEST_F(DraftManagerTest, TheStateStepsOnEachFrameAndTheEndHandsOver)
{
    EXPECT_TRUE(m_drafts->StartDraftAnimation());
    EXPECT_FALSE(m_drafts->StartDraftAnimation());
    EXPECT_EQ(m_drafts->GetDraftState(), DraftState::DraftStart);
    const int fp = State().FriendshipPoints;
    m_drafts->DraftFriend();
    EXPECT_EQ(State().FriendshipPoints, fp) << "a draft waits for the reveal to end";

    int ends = 0;
    int backToMenu = 0;
    // OnHavePendingSale is true only while DraftEffectEnd has a listener. Both events are static
    // and the lambdas hold references to locals, so they must be removed before the test returns.
    const auto end = DraftManager::DraftEffectEnd.Add([&ends] { ++ends; });
    const auto back = DraftManager::DraftWindowChangedBackToDraftMenu.Add([&backToMenu] { ++backToMenu; });
    EXPECT_TRUE(m_drafts->OnHavePendingSale());
    m_drafts->SetDraftStateToFadeOut();
    // Frame one moves the fade-out to playing, frame two reaches DraftMenuFadeInBegin and raises
    // the menu event, and frame three changes nothing because Update has no step for that state.
    for (int i = 0; i < 3; ++i)
        engine::Engine::Current()->Step(1.0f / 60.0f);
    EXPECT_EQ(m_drafts->GetDraftState(), DraftState::DraftMenuFadeInBegin);
    EXPECT_EQ(backToMenu, 1);
    // Setting the state to none directly skips the draftEnded step, so DraftEffectEnd is not
    // raised.
    m_drafts->SetDraftStateNone();
    EXPECT_EQ(ends, 0);
    DraftManager::DraftEffectEnd.Remove(end);
    DraftManager::DraftWindowChangedBackToDraftMenu.Remove(back);
}

TEST_F(DraftManagerTest, ABoostDayDrawsFromItsFriendList)
{
    auto* boost = engine::SceneObject::Create("DailyBoost")->AddComponent<FakeDailyBoost>();
    boost->m_effect = DraftManager::BOOST_EFFECT_EVO_DRAFT;
    m_drafts->DraftFriend();
    EXPECT_EQ(State().FriendshipPoints, 960) << "the evolution-day list exists, so the draft went ahead";
}

// The draft's store in a folder of its own, with the player's records bound into the save tree.
class DraftManagerKillTest : public DraftManagerTest
{
public:
    DraftManagerKillTest() { m_rig.BindSaveTree(); }

    // Constructed after the base fixture but before the constructor body, so the store exists when
    // BindSaveTree runs.
    storage::testing::ScopedTempStore m_store;
};

// Kills each draft at its writes and reads the store back: the records must match either the state
// before the draft or the state after it, never a mix of the two.
TEST_F(DraftManagerKillTest, ADraftKilledAtAnyWriteIsOnDiskWholeOrNotAtAll)
{
    struct Case
    {
        const char* m_what;
        std::function<void(DraftManagerKillTest&)> m_setUp;
        void (*m_draft)(DraftManager&);
        // False for the gift, which changes no player record. The daily free draft stays true, as
        // it moves the cooldown in that record.
        bool m_paid = true;
    };
    const std::vector<Case> cases = {
        {"a premium draft paid in gold", [](DraftManagerKillTest&) {}, &Call<&DraftManager::DraftPremium>},
        {"a premium draft paid with a token", [](DraftManagerKillTest& t) { t.Give(PremiumToken, 1); }, &Call<&DraftManager::DraftPremium>},
        {"a super draft with its bonus token", [](DraftManagerKillTest&) {}, &Call<&DraftManager::DraftSuper>},
        {"an all-gold draft paid with its token", [](DraftManagerKillTest& t) { t.Give(GoldToken, 1); }, &Call<&DraftManager::DraftGold>},
        {"a friend draft paid in points", [](DraftManagerKillTest&) {}, &Call<&DraftManager::DraftFriend>},
        {"a friend draft paid with a token", [](DraftManagerKillTest& t) { t.Give(FriendToken, 1); }, &Call<&DraftManager::DraftFriend>},
        {"the daily free draft", [](DraftManagerKillTest& t) { t.m_online = true; }, &Call<&DraftManager::DraftFriend>},
        {"a five-card friend draft paid with its token", [](DraftManagerKillTest& t) { t.Give(Friend5Token, 1); },
         &Call<&DraftManager::DraftFiveFriend>},
        {"a super draft paid with its token", [](DraftManagerKillTest& t) { t.Give(SuperToken, 1); }, &Call<&DraftManager::DraftSuper>},
        {"a champion draft paid with its token", [](DraftManagerKillTest& t) { t.Give(ChampionToken, 1); },
         &Call<&DraftManager::DraftChampion>},
        {"an ad campaign's gift draft", [](DraftManagerKillTest&) {}, &Call<&DraftManager::DraftAdCampaign>, false},
    };
    std::uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        m_rig.Manager().LastDraftedIds().clear();
        m_online = false;
        State().DailyDraftCooldownExpiry = 0;
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        State().MarkChanged();
        c.m_setUp(*this);
        // Saves the row's setup first, so that given tokens belong to the state before the draft
        // and not to its changes.
        m_rig.Saves().SaveDataTree();
        // Every child draws the same cards, so the records after are whole values, not only changed keys.
        const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
            [this, &c] {
                engine::Random::InitState(23);
                c.m_draft(*m_drafts);
            },
            12, seed++, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm"}));
        // Without any write there would be no point to kill at, and the checks below would prove
        // little.
        EXPECT_GT(outcome.m_writes, 0);
        EXPECT_THAT(outcome.m_changedKeys, ::testing::Contains("DWK:cc"));
        // The key has to appear once if something was paid and not at all for the gift, whereas
        // the cards change in every row.
        EXPECT_EQ(std::ranges::count(outcome.m_changedKeys, "DWK:us"), c.m_paid ? 1 : 0);
        EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
        EXPECT_GT(outcome.m_before, 0);
        // The total is the number of writes plus the 12 handed to KillOperation above, so an
        // outcome that fits neither state would leave the sum short.
        EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    }
}


TEST_F(DraftManagerKillTest, AnUnaffordableOrRefusedDraftLeavesTheSavedRecordsAsTheyWere)
{
    struct Case
    {
        const char* m_what;
        std::function<void()> m_setUp;
        void (*m_draft)(DraftManager&);
    };
    // No perk applies in these rows, so 999 is one short of 1000 and 39 is one short of 40.
    const std::vector<Case> cases = {
        {"a premium draft without the gold", [this] { State().PremiumCurrency = 0; }, &Call<&DraftManager::DraftPremium>},
        {"a super draft without the gold", [this] { State().PremiumCurrency = 999; }, &Call<&DraftManager::DraftSuper>},
        {"a friend draft without the points", [this] { State().FriendshipPoints = 39; }, &Call<&DraftManager::DraftFriend>},
        {"a five-card friend draft without the points", [this] { State().FriendshipPoints = 0; },
         &Call<&DraftManager::DraftFiveFriend>},
        {"an all-gold draft without its token", [] {}, &Call<&DraftManager::DraftGold>},
        {"a champion draft without its token", [] {}, &Call<&DraftManager::DraftChampion>},
        // The lists are gone from here on: a draft paid with its token or the free draft is refused.
        {"a premium draft with its token and no list to draw from",
         [this] {
             m_rig.LoadLists({}, "10");
             Give(PremiumToken, 1);
         },
         &Call<&DraftManager::DraftPremium>},
        {"the daily free draft with no list to draw from", [this] { m_online = true; }, &Call<&DraftManager::DraftFriend>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        m_online = false;
        State().DailyDraftCooldownExpiry = 0;
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        State().PremiumCurrency = 1000;
        State().FriendshipPoints = 1000;
        c.m_setUp();
        // The setup is saved and flushed before the snapshot; otherwise the draft's own save could
        // write it later and look like a change.
        m_rig.Saves().SaveDataTree();
        storage::testing::FlushedJournal();
        // A refused draft may save the state it left unchanged; what the file holds stays the same.
        const storage::testing::StoreContent content = storage::testing::CommittedContent(m_store.JournalPath());
        c.m_draft(*m_drafts);
        for (int i = 0; i < 3; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
        storage::testing::FlushedJournal();
        EXPECT_EQ(storage::testing::CommittedContent(m_store.JournalPath()), content);
        EXPECT_EQ(m_drafts->GetReturnScreen(), "") << "no reveal opens";
    }
}

}  // namespace

// RunDraft takes the token, and its callback moves the cooldown or adds the bonus, only after
// DoDraft succeeds. This test fails if one of them moves ahead of that check.
TEST_F(DraftManagerTest, ARefusedDraftKeepsTheTokenTheFreeDraftAndTheBonusToken)
{
    struct Case
    {
        const char* m_what;
        std::function<void(DraftManagerTest&)> m_setUp;
        void (*m_draft)(DraftManager&);
    };
    const std::vector<Case> cases = {
        {"friend token", [](DraftManagerTest& t) { t.Give(FriendToken, 1); }, &Call<&DraftManager::DraftFriend>},
        {"daily free draft", [](DraftManagerTest& t) { t.m_online = true; }, &Call<&DraftManager::DraftFriend>},
        {"five-card friend token", [](DraftManagerTest& t) { t.Give(Friend5Token, 1); }, &Call<&DraftManager::DraftFiveFriend>},
        {"premium token", [](DraftManagerTest& t) { t.Give(PremiumToken, 1); }, &Call<&DraftManager::DraftPremium>},
        {"super draft in gold and its bonus token", [](DraftManagerTest&) {}, &Call<&DraftManager::DraftSuper>},
        {"super token", [](DraftManagerTest& t) { t.Give(SuperToken, 1); }, &Call<&DraftManager::DraftSuper>},
        {"champion token", [](DraftManagerTest& t) { t.Give(ChampionToken, 1); }, &Call<&DraftManager::DraftChampion>},
        {"all gold token", [](DraftManagerTest& t) { t.Give(GoldToken, 1); }, &Call<&DraftManager::DraftGold>},
    };
    // No draft list is loaded: every draft is refused.
    m_rig.LoadLists({}, "10");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        m_online = false;
        State().DailyDraftCooldownExpiry = 0;
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        c.m_setUp(*this);
        // Copies, since State returns the live record. They are taken after the setup so that the
        // given token counts as the starting point.
        const std::vector<std::int32_t> tokens = State().DraftTokens;
        const std::vector<std::int32_t> spent = State().DraftTokensSpent;
        const int cards = Cards();
        c.m_draft(*m_drafts);
        EXPECT_EQ(State().DraftTokens, tokens);
        EXPECT_EQ(State().DraftTokensSpent, spent);
        EXPECT_EQ(State().DailyDraftCooldownExpiry, 0);
        // Balances are not reset in this loop, so a row that charged would fail here and in the
        // rows after it.
        EXPECT_EQ(State().FriendshipPoints, 1000);
        EXPECT_EQ(State().PremiumCurrency, 1000);
        EXPECT_EQ(Cards(), cards);
        EXPECT_EQ(m_drafts->GetReturnScreen(), "") << "no reveal opens";
    }
}
