#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "core/game/DWKConstants.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/TourDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "progression/tours/TourClock.h"
#include "progression/tours/TourManager.h"
#include "services/ServerManagerLinks.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "progression/tours/TourManagement.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/testing/KillHarness.h"
#include "storage/SaveManager.h"

namespace {

using Reliability = TourClock::Reliability;
using services::testing::TransactionRig;

// Keeps the logged events in call order, so a test can count one type or look at a single event by
// its index.
class FakeChallenges final : public engine::Behaviour, public IServerChallenges
{
public:
    void LogEvent(int type, int amount, int numTimesToLog, bool) override
    {
        // The amount is kept apart from the repeat count because their meaning depends on the
        // type: for completeXYHourTours the amount is the tour's length in hours.
        m_events.push_back({static_cast<ChallengeType>(type), amount, numTimesToLog});
    }
    int Count(ChallengeType type) const
    {
        return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [type](const Event& e) { return e.m_type == type; }));
    }
    struct Event
    {
        ChallengeType m_type;
        int m_amount;
        int m_times;
    };
    std::vector<Event> m_events;
};

// An empty chance leaves the whole event out instead of writing an empty value, which is how a
// test gets a settings file without that setting.
std::string Settings(const std::string& chance)
{
    const std::string event = chance.empty() ? std::string() : R"(<KelEVDSEvent><name>tour_bonus_gold_chance</name>
<properties><property><name>value</name><val>)" + chance + R"(</val></property></properties></KelEVDSEvent>)";
    return R"(<?xml version="1.0" encoding="utf-8"?><KelEVDSContainer version="2"><events>)" + event + "</events></KelEVDSContainer>";
}

// The power range is wide enough that a row is picked by tour length alone. Amounts differ from
// row to row, so a payout shows which row was used: 400 silver means two hours, 1600 means eight.
// The last row has no experience reward, and the first has two entries, which become two cards.
constexpr const char* TOURS = R"(<?xml version="1.0" encoding="utf-8"?>
<tours>
  <tour id="1" team_power_min="0" team_power_max="999999" reward_xp="150,300" silver_reward_amount="400" bonus_gold_reward_amount="5" tour_length="2"/>
  <tour id="2" team_power_min="0" team_power_max="999999" reward_xp="100" silver_reward_amount="800" bonus_gold_reward_amount="7" tour_length="4"/>
  <tour id="3" team_power_min="0" team_power_max="999999" reward_xp="" silver_reward_amount="1600" bonus_gold_reward_amount="9" tour_length="8"/>
</tours>
)";

// Shared set-up: a rig with the player's state and collection, the manager with its own table, and
// a clock that tests move by assigning m_now.
class TourManagerTest : public ::testing::Test
{
protected:
    TourManagerTest()
    {
        // The tables must be allocated before the manager is given a pointer to m_table and starts
        // tours from it.
        UseChance("1");
        m_rig.m_decks.ReadRecords("", "", "");
        engine::SceneObject::Create("Orvane")->AddComponent<Tarnby::Orvane::OrvaneManager>();
        engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
        m_challenges = engine::SceneObject::Create("Challenges")->AddComponent<FakeChallenges>();
        m_manager = engine::SceneObject::Create("Tours")->AddComponent<TourManager>();
        // Handing over the table keeps the manager from looking up the data controller's one.
        m_manager->m_tourData = &m_table;
        m_manager->InitializeVarsValues();
        // The lambdas read the members at the time of the call, so assigning m_now or
        // m_reliability takes effect on the next query without setting the source again.
        TourClock::SetSource({[this] { return m_now; }, [this] { return m_reliability; }});
        // Twelve cards allow two disjoint teams, 0 to 4 and 5 to 9, with two to spare. The second
        // number wraps after ten, so the last two cards repeat 110 and 111.
        for (int i = 0; i < 12; ++i)
            m_cards.push_back(m_rig.Collection().AddCardInstance(std::to_string(900 + i), 110 + i % 10));
    }
    // The clock source captures this fixture, so it has to be dropped before the fixture is gone.
    ~TourManagerTest() override { TourClock::ResetSource(); }

    // Can be called again in the middle of a test. Installing the bundle is not enough: the
    // settings and the tours table are both allocated again to pick up the new text.
    void UseChance(const std::string& chance)
    {
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"zun_game_settings", Settings(chance)}, {"tours_data", TOURS}});
        m_rig.m_settings.Allocate();
        m_table.Allocate();
    }
    // Takes a consecutive run, so first + count must not exceed the twelve cards.
    TourManager::CardList Cards(int first, int count = 5) const
    {
        return TourManager::CardList(m_cards.begin() + first, m_cards.begin() + first + count);
    }
    // The length follows from the slot: slot 0 runs two hours and slot 2 eight. A count other than
    // five is passed on as it is, to exercise the refusal.
    bool Start(int slot, int first, bool silver = false, int count = 5)
    {
        return m_manager->StartTour(m_now, Cards(first, count), slot, DWKConstants::TOUR_LENGTHS[static_cast<std::size_t>(slot)], silver);
    }
    // The step's length does not move a tour forward, since expiry is judged by m_now. One frame
    // after a clock change is enough for the manager to react.
    void Frame() { engine::Engine::Current()->Step(1.0f / 60.0f); }
    const Tour& TourAt(int slot) const { return m_manager->GetTour(slot); }

    engine::testing::ConsoleCapture m_console;
    TransactionRig m_rig;
    // Built from m_rig's user, so it must stay declared after m_rig.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    TourDataResource m_table;
    FakeChallenges* m_challenges = nullptr;
    TourManager* m_manager = nullptr;
    std::vector<std::shared_ptr<CardInstance>> m_cards;
    std::int64_t m_now = 1000;
    Reliability m_reliability = Reliability::TimeReliable;
};

TEST_F(TourManagerTest, AFreshSaveHasThreeEmptySlotsAndAnIndexOutsideIsAnEmptyTour)
{
    EXPECT_EQ(m_manager->GetNumTours(), 3);
    for (int slot : {0, 1, 2, 5, -1}) {
        EXPECT_TRUE(TourAt(slot).m_tourIsNull);
        EXPECT_EQ(TourAt(slot).m_tourState, TOUR_STATE::TOUR_NONE);
    }
    EXPECT_TRUE(m_manager->GetTourManagement().ShouldShowOffer);
    EXPECT_EQ(m_manager->GetNextCompletingTourIndex(), -1);

    // A save's tours are kept; a damaged one with too few slots gets the missing ones empty.
    auto record = std::make_shared<TourManagement>();
    // One tour where three are expected: binding must keep this one in slot 0 and append two empty
    // ones. The completed total of 7 must be taken over from the record too.
    record->Tours = {Tour(9000, 1800, 9000, 1800, true, {1, 2, 3, 4, 5}, 300, {}, 4, 0, true)};
    record->NumToursCompleted = 7;
    m_manager->m_tourManagement = record;
    m_manager->InitializeVarsValues();
    ASSERT_EQ(m_manager->GetNumTours(), 3);
    EXPECT_EQ(TourAt(0).m_silverReward, 300);
    EXPECT_TRUE(TourAt(2).m_tourIsNull);
    EXPECT_EQ(m_manager->GetNumToursCompleted(), 7);
    EXPECT_TRUE(m_manager->IsTourInProgress(0));
    EXPECT_EQ(m_manager->GetTourServerEndTime(0), 9000);
}

TEST_F(TourManagerTest, StartTourRefusesWrongCountsUnknownTeamAndTouringCards)
{
    const DeckData* team = m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_NE(team, nullptr);
    std::vector<std::shared_ptr<CardInstance>> teamCards;
    team->GetAllCardInstancesInTeam(teamCards);
    ASSERT_FALSE(teamCards.empty());

    EXPECT_FALSE(Start(0, 0, false, 4));
    EXPECT_FALSE(Start(0, 0, false, 6));
    TourManager::CardList unknown = Cards(0, 4);
    // Borrows valid card data from card 5 but carries id 7777, which the collection does not hold.
    // The refusal therefore comes from the lookup of the id, not from bad data.
    unknown.push_back(std::make_shared<CardInstance>(110, m_cards[5]->GetCardDataPtr(), 1));
    unknown.back()->SetCardInstance(7777);
    EXPECT_FALSE(m_manager->StartTour(m_now, unknown, 0, 2, false)) << "a card no longer in the collection";
    TourManager::CardList withTeamCard = Cards(0, 4);
    withTeamCard.push_back(teamCards.front());
    EXPECT_FALSE(m_manager->StartTour(m_now, withTeamCard, 0, 2, false));
    TourManager::CardList withNull = Cards(0, 4);
    withNull.push_back(nullptr);
    EXPECT_FALSE(m_manager->StartTour(m_now, withNull, 0, 2, false));
    EXPECT_FALSE(Start(3, 0)) << "no fourth slot";
    EXPECT_TRUE(TourAt(0).m_tourIsNull) << "every refusal changes nothing";

    ASSERT_TRUE(Start(0, 0));
    // Cards 5 to 9 are free here, so the occupied slot is the sole ground for refusal.
    EXPECT_FALSE(Start(0, 5)) << "the slot holds a live tour";
    // Takes cards 4 to 8, of which just card 4 is touring. The start with cards 5 to 9 further
    // down shows that this refusal left the other four free.
    EXPECT_FALSE(Start(1, 4)) << "card 4 is already on the tour of slot 0";
    EXPECT_TRUE(m_manager->IsInstanceOnTour(m_cards[4].get()));
    EXPECT_FALSE(m_manager->IsInstanceOnTour(m_cards[5].get()));
    EXPECT_TRUE(Start(1, 5));
}

TEST_F(TourManagerTest, StartTourRefusesACardListedTwiceWithALogLine)
{
    struct Case
    {
        const char* m_what;
        std::vector<int> m_cards;
    };
    // Each list has five entries, so the count check alone would let it through. The third has
    // three distinct cards: 0, 1 and 2.
    for (const Case& c : {Case{"one card five times", {0, 0, 0, 0, 0}}, Case{"one card twice", {0, 1, 2, 3, 0}},
                          Case{"two cards twice", {0, 1, 1, 2, 2}}}) {
        SCOPED_TRACE(c.m_what);
        TourManager::CardList cards;
        for (const int i : c.m_cards)
            cards.push_back(m_cards[static_cast<std::size_t>(i)]);
        // Without clearing, the warning from the previous case would satisfy the check for this
        // one.
        m_console.Clear();
        EXPECT_FALSE(m_manager->StartTour(m_now, cards, 0, 2, false));
        EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "listed twice"));
        EXPECT_TRUE(TourAt(0).m_tourIsNull);
        EXPECT_FALSE(m_manager->IsInstanceOnTour(m_cards[0].get()));
    }
    EXPECT_TRUE(Start(0, 0)) << "five distinct cards still go";
}

TEST_F(TourManagerTest, TheChemistryBonusStepsAtItsThresholdsAndTeamPowerAddsItToTheStats)
{
    // The thresholds are inclusive and compared as floats. The float 1.4f is slightly below the
    // double 1.4, so a comparison in double precision would give 500 instead of 1000, and 1.3f
    // would likewise drop to 200.
    for (const auto& [chemistry, bonus] : {std::pair{1.4f, 1000}, std::pair{1.3999f, 500}, std::pair{1.3f, 500}, std::pair{1.2f, 200},
                                          std::pair{1.1f, 100}, std::pair{1.0999f, 0}, std::pair{0.9f, 0}})
        EXPECT_EQ(TourManager::GetChemistryBonus(chemistry), bonus) << chemistry;
    const TourManager::CardList cards = Cards(0);
    int stats = 0;
    std::vector<std::int32_t> ids;
    for (const auto& card : cards) {
        stats += card->GetStat(CardStat::StatAttack) + card->GetStat(CardStat::StatDefense);
        ids.push_back(card->GetInstanceID());
    }
    // Added after the five real ids, so the sum over ids can match the sum over cards only if this
    // one contributes nothing.
    ids.push_back(4242);
    const float chemistry = FindSingleton<TeamManager>()->GetTeamChemistry(cards, true, nullptr, false);
    EXPECT_EQ(m_manager->GetTeamPower(cards), stats + TourManager::GetChemistryBonus(chemistry));
    EXPECT_EQ(m_manager->GetTeamPower(ids), m_manager->GetTeamPower(cards)) << "the unknown id is skipped";
}

TEST_F(TourManagerTest, ATwoHourTourEndsAtItsLengthAndReanchorsWhenTheClockGoesBack)
{
    // Frames before any tour runs, as when the game starts with none.
    Frame();
    // With no tour running the manager leaves the update pass, so the start below must also wake
    // it. Otherwise the later frames would never end the tour.
    Frame();
    ASSERT_TRUE(Start(0, 0));
    EXPECT_EQ(TourAt(0).m_startingTime, 1000);
    // Two hours are 7200 seconds: 1000 + 7200 = 8200.
    EXPECT_EQ(TourAt(0).m_endingTime, 8200);
    EXPECT_EQ(TourAt(0).m_serverEndingTime, 8200);
    EXPECT_EQ(TourAt(0).m_xpRewards, (std::vector<std::int32_t>{150, 300}));
    EXPECT_EQ(m_manager->GetNextCompletingTourIndex(), 0);
    EXPECT_EQ(m_manager->GetNumToursActive(), 1);

    // The clock now reads earlier than the start at 1000. The tour is anchored again at 500 and
    // keeps its full length, so it ends at 500 + 7200 = 7700.
    m_now = 500;
    Frame();
    EXPECT_EQ(TourAt(0).m_startingTime, 500);
    EXPECT_EQ(TourAt(0).m_endingTime, 7700);
    // One second before the end it still runs; at exactly 7700 it is over, so the end time is
    // inclusive.
    m_now = 7699;
    Frame();
    EXPECT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_IN_PROGRESS);
    m_now = 7700;
    Frame();
    EXPECT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_WAITING_COLLECTION);
    EXPECT_EQ(m_manager->GetNumToursComplete(), 1);
    EXPECT_EQ(m_manager->GetNextCompletingTourIndex(), -1);
    EXPECT_EQ(m_manager->GetTourManagement().NextCompleting, -1);
    EXPECT_EQ(m_challenges->Count(ChallengeType::completeXTours), 1);
    ASSERT_EQ(m_challenges->Count(ChallengeType::completeXYHourTours), 1);
    // Relies on the hour event being logged second; its amount is the two-hour length.
    EXPECT_EQ(m_challenges->m_events[1].m_amount, 2);
}

TEST_F(TourManagerTest, AClaimBeforeTheServerTimeHasPassedFailsAndTheTourIsPaidOnceItHas)
{
    ASSERT_TRUE(Start(0, 0));
    std::vector<int> changes;
    const auto listener = TourManager::TourStateChanged.Add([&changes](int slot) { changes.push_back(slot); });
    // The device clock runs ahead: the tour ends locally while the server says 5,000.
    m_now = 8200;
    Frame();
    ASSERT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_WAITING_COLLECTION);
    EXPECT_FALSE(m_manager->CanClaim(0)) << "not yet validated";
    // The local clock is set back together with the server time. At 5000 it is still after the
    // start at 1000, so the tour is not anchored again and keeps its end at 8200.
    m_now = 5000;
    m_manager->ValidateExpiredTours(true, 5000);
    EXPECT_EQ(TourAt(0).m_validationState, VALIDATION_STATE::CHECKED_INVALID);
    EXPECT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_IN_PROGRESS);
    EXPECT_EQ(TourAt(0).m_startingTime, 1000);
    EXPECT_FALSE(m_manager->DoClaim(0));

    // Repeated early checks must not move the end time or let a claim slip through.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_manager->ValidateExpiredTours(true, 5000);
        EXPECT_FALSE(m_manager->DoClaim(0));
    }
    // The tour ends again by the server clock: only its state changes, its challenges and bonus roll stay.
    m_now = 8200;
    Frame();
    ASSERT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_WAITING_COLLECTION);
    // The tour has now ended twice, but the counts stay at one: ending again after a failed
    // validation earns no second challenge credit.
    EXPECT_EQ(m_challenges->Count(ChallengeType::completeXTours), 1);
    EXPECT_EQ(m_challenges->Count(ChallengeType::completeXYHourTours), 1);
    m_manager->ValidateExpiredTours(true, 8200);
    EXPECT_EQ(TourAt(0).m_validationState, VALIDATION_STATE::CHECKED_VALID);
    const UserStateSave& state = *m_rig.User().GetUserStateSave();
    const std::size_t xpCards = state.VariableXpCardValues.size();
    const int gold = m_rig.User().GetPremiumCurrency();
    ASSERT_TRUE(m_manager->DoClaim(0));
    EXPECT_TRUE(TourAt(0).m_tourIsNull);
    EXPECT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_FINISHED);
    // One card for each entry of "150,300", which also makes the total of 450 below.
    EXPECT_EQ(state.VariableXpCardValues.size(), xpCards + 2);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), gold + 5) << "the chance is 1 and the start was reliable";
    EXPECT_EQ(m_manager->GetXPEarnedTotal(), 450);
    EXPECT_EQ(m_manager->GetTourManagement().XpEarnedFromTours, 450);
    EXPECT_EQ(m_manager->GetNumToursCompleteTotal(), 1);
    EXPECT_NE(std::find(m_rig.m_effects.begin(), m_rig.m_effects.end(), "save"), m_rig.m_effects.end());
    // Logged once per claim, although two cards were paid.
    EXPECT_EQ(m_challenges->Count(ChallengeType::earnXXpCardsFromTours), 1);
    EXPECT_EQ(m_challenges->Count(ChallengeType::earnXGoldCoinsFromTours), 1);
    EXPECT_FALSE(m_manager->DoClaim(0)) << "paid once";
    EXPECT_FALSE(m_manager->IsInstanceOnTour(m_cards[0].get()));
    EXPECT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 0);
    // The event is static and outlives the test, while the listener writes to a local vector.
    TourManager::TourStateChanged.Remove(listener);
}

TEST_F(TourManagerTest, AnUnreliableStartNeverWinsGoldAndASilverTourPaysCash)
{
    // Reliability is recorded at the start. Although the clock is reliable again by the end and
    // the chance is 1, the tour wins no gold.
    m_reliability = Reliability::TimeUnreliableLostFocus;
    ASSERT_TRUE(Start(2, 0, true));
    m_reliability = Reliability::TimeReliable;
    m_now += 8 * 3600;
    Frame();
    EXPECT_FALSE(TourAt(2).m_shouldRewardGold);
    m_manager->ValidateExpiredTours(true, m_now);
    m_rig.User().GetUserStateSave()->Cash = 100;
    const int cash = m_rig.User().GetCash();
    ASSERT_TRUE(m_manager->DoClaim(2));
    EXPECT_EQ(m_rig.User().GetCash(), cash + 1600);
    EXPECT_EQ(m_manager->GetNumSilverEarnedTotal(), 1600);
    EXPECT_EQ(m_challenges->Count(ChallengeType::earnXGoldCoinsFromTours), 0);
}

TEST_F(TourManagerTest, AMissingChanceSettingIsLoggedAndTheTenPercentChanceIsUsed)
{
    // Replaces the settings before the tour starts. At a chance of 0.1 the roll could go either
    // way, so the test looks at the stored chance and not at the gold.
    UseChance("");
    ASSERT_TRUE(Start(0, 0));
    m_now = 8200;
    Frame();
    EXPECT_FLOAT_EQ(TourAt(0).m_tourBonusGoldChance, 0.1f);
    EXPECT_TRUE(m_console.Contains("tour_bonus_gold_chance"));
}

TEST_F(TourManagerTest, ExpireAllToursEndsTheLiveToursAndRollsOnlyATourThatWasStillRunning)
{
    ASSERT_TRUE(Start(0, 0));
    ASSERT_TRUE(Start(2, 5));
    m_now += 8 * 3600;
    // Slot 0 would have ended at 8200. Moving its end to 100 seconds past the current time keeps
    // it running while slot 2 ends exactly now, at 1000 + 28800 = 29800.
    m_manager->GetTourManagement().Tours[0].m_endingTime = m_now + 100;
    Frame();
    ASSERT_EQ(TourAt(0).m_tourState, TOUR_STATE::TOUR_IN_PROGRESS);
    ASSERT_EQ(TourAt(2).m_tourState, TOUR_STATE::TOUR_WAITING_COLLECTION);
    const bool slotTwoGold = TourAt(2).m_shouldRewardGold;
    // Slot 2 has already rolled with a chance of 1. With the chance now 0, a second roll would
    // lose its gold and show up in the comparison below.
    UseChance("0");
    m_manager->ExpireAllTours();
    for (int slot : {0, 2}) {
        EXPECT_EQ(TourAt(slot).m_tourState, TOUR_STATE::TOUR_WAITING_COLLECTION);
        EXPECT_EQ(TourAt(slot).m_validationState, VALIDATION_STATE::CS_VALID);
        EXPECT_TRUE(m_manager->CanClaim(slot));
    }
    EXPECT_TRUE(TourAt(1).m_tourIsNull);
    EXPECT_EQ(TourAt(1).m_tourState, TOUR_STATE::TOUR_NONE);
    EXPECT_EQ(TourAt(2).m_shouldRewardGold, slotTwoGold) << "slot 2 keeps its roll";
    EXPECT_EQ(m_challenges->Count(ChallengeType::completeXTours), 2) << "once per tour";
    // Server time 0 lies before both ends, yet the forced state survives: an ordinary validation
    // does not overrule it.
    m_manager->ValidateExpiredTours(true, 0);
    EXPECT_EQ(TourAt(0).m_validationState, VALIDATION_STATE::CS_VALID);
}

TEST_F(TourManagerTest, TheCollectionsRenumberingReachesTheToursAndTheRecordIsTheSavesList)
{
    ASSERT_TRUE(Start(1, 0));
    const auto& remap = CardCollectionServices::Current().m_remapTourInventoryIds;
    ASSERT_TRUE(remap);
    // Calls the collection's hook directly. The cards themselves keep their ids, so the expected
    // value is the card's own id plus 1000.
    remap([](int id) { return id + 1000; });
    EXPECT_EQ(TourAt(1).m_cardInstanceIdsInTours.front(), m_cards[0]->GetInstanceID() + 1000);

    TourManagement saved;
    // A round trip through the saved form shows that the tour started through the manager is in
    // the record itself, with the four-hour row's single reward of 100.
    saved.Read(m_manager->GetTourManagement().Save());
    ASSERT_EQ(saved.Tours.size(), 3u);
    EXPECT_EQ(saved.Tours[1].m_xpRewards, (std::vector<std::int32_t>{100}));
    EXPECT_FALSE(saved.Tours[1].m_tourIsNull);
}

// The tours' store in a folder of its own, with the player's records and the tours' bound into the save tree.
class TourManagerKillTest : public TourManagerTest
{
protected:
    // Built after the base fixture, so the tests bind the save tree in their bodies, once the
    // store exists.
    storage::testing::ScopedTempStore m_tempStore;
};

TEST_F(TourManagerKillTest, ATourClaimKilledAtAnyWriteIsOnDiskWholeOrNotAtAll)
{
    m_rig.BindSaveTree({{"DWK:trs", m_manager->m_tourManagement}});
    ASSERT_TRUE(Start(0, 0));
    ASSERT_TRUE(Start(2, 5, true));
    m_now += 8 * 3600;
    Frame();
    m_manager->ValidateExpiredTours(true, m_now);
    // Puts both claimable tours on disk first, so that a killed claim has a complete earlier state
    // to fall back to.
    m_rig.Saves().SaveDataTree();
    struct Case
    {
        const char* m_what;
        int m_slot;
    };
    std::uint32_t seed = 37;
    for (const Case& c : {Case{"a tour paid in experience cards and gold", 0}, Case{"a tour paid in cash", 2}}) {
        SCOPED_TRACE(c.m_what);
        ASSERT_TRUE(m_manager->CanClaim(c.m_slot));
        // The claim is killed at its writes and the listed records are read back each time. The
        // tour and the player's state must change together: one without the other would mean a
        // reward lost or payable twice.
        const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
            [this, &c] { m_manager->DoClaim(c.m_slot); }, 12, seed++,
            storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm", "DWK:trs"}));
        EXPECT_GT(outcome.m_writes, 0);
        EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:trs", "DWK:us"}));
        EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
        // At least one kill must leave the old state, or the check for mixed states would prove
        // little.
        EXPECT_GT(outcome.m_before, 0);
        // Accounts for each kill as wholly before or wholly after the claim; the total is the
        // number of writes plus the 12 passed in.
        EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
    }
}

TEST_F(TourManagerKillTest, AClaimTooEarlyOrTwiceLeavesTheSaveFileAsItWas)
{
    m_rig.BindSaveTree({{"DWK:trs", m_manager->m_tourManagement}});
    ASSERT_TRUE(Start(0, 0));
    m_now += 8 * 3600;
    Frame();
    m_rig.Saves().SaveDataTree();
    std::vector<std::uint8_t> journal = storage::testing::FlushedJournal();
    // The tour has ended but has not been validated, so even this refused claim must not write a
    // byte.
    EXPECT_FALSE(m_manager->DoClaim(0)) << "not yet validated";
    EXPECT_FALSE(m_manager->DoClaim(1)) << "an empty slot";
    EXPECT_FALSE(m_manager->DoClaim(7));
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);

    m_manager->ValidateExpiredTours(true, m_now);
    ASSERT_TRUE(m_manager->DoClaim(0));
    // The paid claim wrote to the journal, so a new snapshot is needed before trying the same slot
    // again.
    journal = storage::testing::FlushedJournal();
    EXPECT_FALSE(m_manager->DoClaim(0));
    EXPECT_EQ(storage::testing::FlushedJournal(), journal);
}

}  // namespace
