/*
 * Drives the match controller frame by frame in a test scene and checks its pause bits, power play
 * flow, retry offers, banner and court geometry, then the factories that make the play handlers.
 * The fixture loads a match whose court world and plays are test doubles that count calls, and
 * most tests change the controller or the saved record, run some frames and read those counters
 * back. Frames matter because pause requests are applied at the end of a frame, so a check made
 * before the next frame still sees the old state. Several events and the handler factories are
 * static and outlive a single test, so listeners are removed and replaced factories are put back.
 */
#include "match/GameFlowNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "match/CardGameManager.h"
#include "match/MatchManager.h"
#include "match/MatchPlays.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityHandlerBlockShot.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
#include "powerplay/handlers/OpportunityHandlerIntercept.h"
#include "powerplay/handlers/OpportunityHandlerShotConcede.h"
#include "powerplay/handlers/OpportunityHandlerSteal.h"
#include "services/DWKServerManager.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

class GameFlowNodeTest : public MatchTestScene
{
protected:
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }

    // Counts raises of the static pause event. The lambda holds this fixture's address, so the
    // listener id is kept for the destructor to remove; a listener left behind would write into a
    // destroyed fixture on the next test's pause.
    void CountPauseChanges()
    {
        m_pauseListener = GameFlowNode::PauseStateChanged.Add([this] { ++m_pauseChanges; });
    }
    ~GameFlowNodeTest() override { GameFlowNode::PauseStateChanged.Remove(m_pauseListener); }

    // Gives the card in this slot a skill whose first amount is the number of free retries; the
    // other amounts stay zero. A count of 2 reads back through FreeRetries as 1 after one free
    // retry and as 0 after the second.
    void GiveFreeRetries(std::size_t slot, int count)
    {
        SkillData skill;
        skill.AffectedStat = SkillAffectedStat::FreeClutchRetry;
        skill.Amounts = {static_cast<float>(count), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        CardGame().GetCardInstances(true)[slot]->AddSkillEffect(skill, 0);
    }
    int FreeRetries(std::size_t slot) { return CardGame().GetCardInstances(true)[slot]->GetNumFreeClutchRetries(); }

    // Moves the match from the card game into a clutch. The play set here is just a starting
    // value: StartClutchEvent lets the match flow manager choose, so the current play afterwards
    // is not "shot_01". The frame lets the new state run once before a test looks at it.
    void EnterPowerPlay()
    {
        m_parts.m_matchManager->SetCurrentOpportunity("shot_01", "layout_a", false, 1);
        Flow().StartClutchEvent(false);
        Frames(1);
    }
    /// A failure of the current play, then long enough for the offer's pause and countdown.
    void FailPlay()
    {
        OpportunityHandlerBase::InvokeOpportunityFailure("shot_01", 0);
        // The wait has to end while the countdown is still running, because the retry tests go on
        // to expect an active countdown and then click. Changing the offer's timing in the
        // controller means changing this number too.
        Frames(static_cast<int>(2.1f / FRAME));
    }
    // Counts the Activate calls on the handler in slot 0. Entering the power play makes the first
    // one, so one replayed play gives 2.
    int Activations() const { return static_cast<int>(m_plays->m_handlers[0]->m_activations.size()); }

    int m_pauseChanges = 0;
    engine::ListenerId m_pauseListener = 0;
};

// The pending bits go from 0 to 1 and back to 0 before the frame ends, so they equal the current
// bits when they are compared and no event is due.
TEST_F(GameFlowNodeTest, APauseSetAndClearedInOneFrameRaisesNothing)
{
    LoadMatch();
    CountPauseChanges();
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseGame);
    Flow().PauseGame(false, GameFlowNode::PauseState::PauseGame);
    Frames(1);
    EXPECT_EQ(m_pauseChanges, 0);
    EXPECT_FALSE(Flow().IsGamePaused());
}

// The request is pending at first and becomes current after one frame. Nothing in the test asks
// for the pause to end: while the card game runs, the controller drops it a frame later, which is
// the second change counted.
TEST_F(GameFlowNodeTest, InTheCardGameAPauseIsRaisedOnceAndClearsTheNextFrame)
{
    LoadMatch();
    CountPauseChanges();
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseGame);
    EXPECT_TRUE(Flow().IsGamePauseChangePending());
    EXPECT_FALSE(Flow().IsGamePaused());
    Frames(1);
    EXPECT_EQ(m_pauseChanges, 1);
    EXPECT_TRUE(Flow().IsGamePaused());
    Frames(1);
    EXPECT_EQ(m_pauseChanges, 2);
    EXPECT_FALSE(Flow().IsGamePaused());
}

TEST_F(GameFlowNodeTest, WhilePausedInThePowerPlayNothingOfTheMatchIsUpdated)
{
    LoadMatch();
    EnterPowerPlay();
    const int updates = m_world->m_updates;
    const int handlerUpdates = m_plays->m_handlers[0]->m_updates;
    EXPECT_GT(handlerUpdates, 0);
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseGame);
    Frames(3);
    EXPECT_TRUE(Flow().IsGamePaused());
    // Three frames add one update, not three. The pause is applied at the end of the first frame,
    // after the world and the handler have had their update; the other two frames skip both.
    EXPECT_EQ(m_world->m_updates, updates + 1);
    EXPECT_EQ(m_plays->m_handlers[0]->m_updates, handlerUpdates + 1);
}

// One way of pausing from outside at a given tutorial progress, with the expected result.
struct OutsidePauseCase
{
    int m_progress;
    bool m_byFocusLoss;
    bool m_pauses;
};

class GameFlowOutsidePauseTest : public GameFlowNodeTest, public ::testing::WithParamInterface<OutsidePauseCase> {};

TEST_P(GameFlowOutsidePauseTest, TheBackKeyAndFocusLossPauseOnlyPastTheEarlyTutorial)
{
    // The progress is written before the match is loaded, so the match sees it from its first
    // frame.
    Record().NUFPathProgress[0] = GetParam().m_progress;
    LoadMatch();
    if (GetParam().m_byFocusLoss) {
        // Focus is lost for one frame and then regained before the checks, so the case that pauses
        // also shows that regaining focus does not resume the match by itself.
        engine::App::SetFocused(false);
        Frames(1);
        engine::App::SetFocused(true);
    } else {
        engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
        Frames(1);
        engine::Input::QueueKeyUp(engine::Input::BACK_KEY);
    }
    Frames(1);
    EXPECT_EQ(CardGame().IsExternallyPaused(), GetParam().m_pauses);
    EXPECT_EQ(m_parts.m_cardGameWindowPause->IsActive(), GetParam().m_pauses);
}

// Progress 5 and 6 sit on either side of the limit, and both ways of pausing are tried at each: at
// 5 neither pauses, at 6 both do.
INSTANTIATE_TEST_SUITE_P(Progress, GameFlowOutsidePauseTest,
                         ::testing::Values(OutsidePauseCase{0, false, false}, OutsidePauseCase{5, false, false},
                                           OutsidePauseCase{6, false, true}, OutsidePauseCase{5, true, false},
                                           OutsidePauseCase{6, true, true}));

// Uses the scene as it is registered for the game instead of the fixture's LoadMatch, so it also
// covers the scene's own setup and teardown.
TEST_F(GameFlowNodeTest, TheRegisteredMatchSceneRunsWithoutPresentationAndLetsGoOfThePlayEvents)
{
    MatchScene::Register({false});
    engine::SceneManager::LoadScene(MatchScene::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(GameFlowNode::Exists());
    GameFlowNode& flow = *GameFlowNode::Instance();
    CardGameManager& cardGame = *flow.CardGame();
    EXPECT_EQ(cardGame.Quarter(), 1);
    OpportunityHandlerBase::InvokeGoalScored(true, 3, false, true, 0);
    OpportunityHandlerBase::InvokeGoalScored(false, 2, false, true, 0);
    EXPECT_EQ(cardGame.GetPlayerScore(), 3);
    EXPECT_EQ(cardGame.GetOpponentScore(), 2);

    engine::SceneManager::UnloadScene(MatchScene::SCENE_NAME);
    // The frame after the unload lets the scene's objects be destroyed. The play events are
    // static, so a listener count above zero here would mean a callback into an object that is
    // gone.
    Frames(1);
    EXPECT_FALSE(GameFlowNode::Exists());
    EXPECT_EQ(OpportunityHandlerBase::GoalScored.Count(), 0u);
    EXPECT_EQ(OpportunityHandlerBase::OpportunityFailure.Count(), 0u);
}

TEST_F(GameFlowNodeTest, ResumingTheCardGameClearsItsExternalPause)
{
    LoadMatch();
    Flow().DeactivateGame();
    // The pause needs frames to take effect, so the remaining time is read after them. The ten
    // frames that follow must leave it unchanged, and the ten after the resume must lower it.
    Frames(2);
    const float remaining = CardGame().GetMatchTimeRemaining();
    Frames(10);
    EXPECT_FLOAT_EQ(CardGame().GetMatchTimeRemaining(), remaining);
    m_parts.m_hud->GAResumeGame();
    Frames(10);
    EXPECT_FALSE(CardGame().IsExternallyPaused());
    EXPECT_LT(CardGame().GetMatchTimeRemaining(), remaining);
}

TEST_F(GameFlowNodeTest, APowerPlayShowsTheCourtAndActivatesTheHandlerOfItsPlay)
{
    LoadMatch();
    int setups = 0;
    // The address of the local counter serves as the owner key. The listener refers to that local
    // and the event is static, so it is removed again before the test returns.
    GameFlowNode::OpportunitySetup.Add([&setups](const std::string&, const std::string&, bool, int) { ++setups; }, &setups);
    EnterPowerPlay();
    GameFlowNode::OpportunitySetup.RemoveAllOf(&setups);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateMatch);
    EXPECT_TRUE(m_world->m_visible);
    EXPECT_EQ(setups, 1);
    // The match flow manager chose the first play of the clutch.
    EXPECT_EQ(m_plays->m_handlers[0]->m_activations, (std::vector<std::string>{Flow().GetCurrentOpportunityType()}));
    EXPECT_NE(Flow().GetCurrentOpportunityType(), "shot_01");

    // Ending the clutch undoes the entry: the state returns to the card game, the court is hidden,
    // and the handler is deactivated once and no longer held as the active one.
    Flow().ClutchEventFinished(true);
    EXPECT_EQ(Flow().GetGameState(), GameFlowNode::EGameState::GameStateCardGame);
    EXPECT_FALSE(m_world->m_visible);
    EXPECT_EQ(m_plays->m_handlers[0]->m_deactivations, 1);
    EXPECT_EQ(Flow().GetActiveOpportunityHandler(), nullptr);
}

// Follows the cost through its steps 1, 2 and -1, where -1 means that no retry is left. A free
// retry spends a charge instead of currency but still moves the cost on, so two charges use up
// both retries.
TEST_F(GameFlowNodeTest, RetriesCostOneThenTwoThenNoneAndAFreeRetryCountsAsOne)
{
    LoadMatch();
    GiveFreeRetries(1, 2);
    EnterPowerPlay();
    EXPECT_EQ(Flow().RetryCost(), 1);

    FailPlay();
    EXPECT_TRUE(Flow().IsGamePaused());
    EXPECT_TRUE(Flow().IsRetryCountdownActive());
    Flow().RetryOnClick();
    Frames(2);
    EXPECT_EQ(Flow().RetryCost(), 2);
    EXPECT_EQ(FreeRetries(1), 1);
    EXPECT_FALSE(Flow().IsGamePaused());
    EXPECT_EQ(Activations(), 2);

    FailPlay();
    Flow().RetryOnClick();
    Frames(2);
    EXPECT_EQ(Flow().RetryCost(), -1);
    EXPECT_EQ(FreeRetries(1), 0);

    // This new charge would pay for a third retry. With the cost at -1 no offer appears, which
    // shows that the limit holds even when the player has the means.
    GiveFreeRetries(0, 1);
    FailPlay();
    EXPECT_FALSE(Flow().IsGamePaused());
    EXPECT_FALSE(Flow().IsRetryCountdownActive());
}

// The cards are searched in slot order. Slots 2 and 4 each hold one charge, so slot 2 drops to 0
// and slot 4 keeps its 1.
TEST_F(GameFlowNodeTest, AFreeRetryUsesOneChargeOfTheFirstCardThatHoldsOne)
{
    LoadMatch();
    GiveFreeRetries(2, 1);
    GiveFreeRetries(4, 1);
    EnterPowerPlay();
    FailPlay();
    EXPECT_TRUE(Flow().HasFreeRetry());
    Flow().RetryOnClick();
    Frames(2);
    EXPECT_EQ(FreeRetries(2), 0);
    EXPECT_EQ(FreeRetries(4), 1);
}

TEST_F(GameFlowNodeTest, APaidRetryChargesItsCostAndReplaysThePlay)
{
    // The paid retry takes its currency through this service, so the server needs the row before
    // the match is played.
    static const ServiceRegistration ROWS[] = {{"ModifyPremiumCurrencyTask", &MakeService<ModifyPremiumCurrencyTask>}};
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->SetServiceRegistrations(ROWS);
    server->Initialise();
    Record().PremiumCurrency = 5;
    LoadMatch();
    EnterPowerPlay();
    FailPlay();
    ASSERT_TRUE(Flow().IsRetryCountdownActive());
    Flow().RetryOnClick();
    // A second tap on the same offer buys nothing more.
    Flow().RetryOnClick();
    Frames(2);
    // This third click comes after the replay has begun, when there is no offer to accept. All
    // three clicks together cost 1, so 5 becomes 4; the second failure then costs 2 and leaves 2.
    Flow().RetryOnClick();
    EXPECT_EQ(Record().PremiumCurrency, 4);
    EXPECT_EQ(Flow().RetryCost(), 2);
    EXPECT_EQ(Activations(), 2);

    FailPlay();
    Flow().RetryOnClick();
    Frames(2);
    EXPECT_EQ(Record().PremiumCurrency, 2);
    EXPECT_EQ(Flow().RetryCost(), -1);
}

// One unit of currency covers the cost of 1 when the play fails, so the offer is made. It is gone
// by the time of the click, so affordability has to be checked again there: the pause ends, the
// cost stays 1 and the play is not activated a second time.
TEST_F(GameFlowNodeTest, ARetryThatCannotBePaidLetsTheFailureStand)
{
    Record().PremiumCurrency = 1;
    LoadMatch();
    EnterPowerPlay();
    FailPlay();
    ASSERT_TRUE(Flow().IsRetryCountdownActive());
    Record().PremiumCurrency = 0;
    Flow().RetryOnClick();
    Frames(2);
    EXPECT_FALSE(Flow().IsGamePaused());
    EXPECT_FALSE(Flow().IsRetryCountdownActive());
    EXPECT_FALSE(Flow().RetryOpportunity());
    EXPECT_EQ(Flow().RetryCost(), 1);
    EXPECT_EQ(Activations(), 1);
}

TEST_F(GameFlowNodeTest, NoRetryIsOfferedWithoutTheMeansOrWhereThePlayForbidsIt)
{
    Record().PremiumCurrency = 0;
    LoadMatch();
    EnterPowerPlay();
    FailPlay();
    EXPECT_FALSE(Flow().IsGamePaused());

    // Currency is now sufficient, so the missing offer can come just from the play forbidding a
    // retry.
    Record().PremiumCurrency = 5;
    m_plays->m_retryAllowed = false;
    FailPlay();
    EXPECT_FALSE(Flow().IsGamePaused());
    EXPECT_FALSE(Flow().IsRetryCountdownActive());
}

// At a play speed of 0.2 a countdown tied to the game's speed would need 10 seconds for its 2. The
// measured time must match the full length within one and a half frames, so the timer has to run
// on real time.
TEST_F(GameFlowNodeTest, TheRetryCountdownShowsThreeTwoOneOverTwoRealSeconds)
{
    LoadMatch({true});
    EnterPowerPlay();
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseGame);
    Frames(1);
    // A slow play speed does not slow the countdown the player reads.
    Flow().SetPlaySpeed(0.2f);
    Flow().StartRetryCountdown();
    const engine::ui::Text& label = *m_parts.m_hud->GameWindowUI().RetryTimeText;
    std::vector<std::string> shown;
    const float taken = RunUntil([&] {
        // A text is recorded when it is not empty and differs from the last one recorded, so a
        // number shown over many frames is listed once and the list gives the order of the
        // numbers.
        if (!label.GetText().empty() && (shown.empty() || shown.back() != label.GetText()))
            shown.push_back(label.GetText());
        return !Flow().IsRetryCountdownActive();
    }, 5.0f);
    EXPECT_NEAR(taken, GameFlowNode::RETRY_COUNTDOWN_LENGTH, 1.5f * FRAME);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // The test never clears the pause it set; the end of the countdown does that, and the change
    // needs a frame to be applied.
    Frames(2);
    EXPECT_FALSE(Flow().IsGamePaused());
}

TEST_F(GameFlowNodeTest, TheBannerLoadsAtTheStartIsKeptTwoSecondsLaterAndHiddenWithTheScene)
{
    // The advertising object is created before the scene loads, because the first banner load is
    // expected within the scene's first frame.
    auto* advertising = engine::SceneObject::Create("Advertising")->AddComponent<FakeMatchAdvertising>();
    MatchScene::Register({false});
    engine::SceneManager::LoadScene(MatchScene::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(advertising->m_loads, 1);
    EXPECT_EQ(advertising->m_placement, "DefaultBanner");
    // The two waits end at about 1.9 and 2.1 seconds, on either side of the two-second mark, so a
    // second load that comes too early fails as surely as one that comes too late.
    Frames(static_cast<int>(1.9f / FRAME));
    EXPECT_EQ(advertising->m_loads, 1);
    Frames(static_cast<int>(0.2f / FRAME));
    // The first show stores the banner without showing it.
    EXPECT_EQ(advertising->m_loads, 2);
    EXPECT_EQ(advertising->m_shows, 0);
    GameFlowNode::Instance()->ShowBanner(true);
    EXPECT_EQ(advertising->m_shows, 1);

    engine::SceneManager::UnloadScene(MatchScene::SCENE_NAME);
    Frames(1);
    EXPECT_EQ(advertising->m_hides, 1);
}

// A shot position, the side that shoots and the points it should be worth.
struct GoalCase
{
    engine::Vector3 m_shot;
    bool m_isPlayer;
    int m_value;
};

class GoalValueTest : public ::testing::TestWithParam<GoalCase> {};

// Calls the static overload with its own rim, so no scene is needed. The rim is given for the
// player's side; for the opponent the same distances are measured at the opposite end, around z =
// -12.
TEST_P(GoalValueTest, ThreeFromTheArcAndBySidewaysDistanceLevelWithOrBehindTheRim)
{
    const engine::Vector3 rim{0.0f, 3.05f, 12.0f};
    EXPECT_EQ(GameFlowNode::GetGoalValue(GetParam().m_shot, GetParam().m_isPlayer, rim), GetParam().m_value);
}

// The pair 7.24 and 7.23 pins the limit level with the rim. From (7.1, 14) the straight distance
// is about 7.38, yet the shot is worth 2, because behind the rim just the sideways 7.1 counts. In
// front, z = 4 is 8 away and gives 3, while z = 5 is 7 away and gives 2. For the opponent z = -5
// is 7 away, and z = 5 is 17 away.
INSTANTIATE_TEST_SUITE_P(
    Shots, GoalValueTest,
    ::testing::Values(GoalCase{{7.24f, 0.0f, 12.0f}, true, 3}, GoalCase{{7.23f, 0.0f, 12.0f}, true, 2},
                      GoalCase{{7.1f, 0.0f, 14.0f}, true, 2}, GoalCase{{-7.3f, 0.0f, 13.0f}, true, 3},
                      GoalCase{{0.0f, 0.0f, 4.0f}, true, 3}, GoalCase{{0.0f, 0.0f, 5.0f}, true, 2},
                      GoalCase{{7.24f, 0.0f, -12.0f}, false, 3}, GoalCase{{0.0f, 0.0f, -5.0f}, false, 2},
                      GoalCase{{0.0f, 0.0f, 5.0f}, false, 3}));

TEST_F(GameFlowNodeTest, CourtZonesSplitThePaintFromTheArcs)
{
    LoadMatch();
    using Zone = OpportunityDefines::ECourtZone;
    EXPECT_EQ(Flow().GetCourtZone({0.0f, 0.0f, 9.0f}), Zone::CourtZoneOffensivePaint);
    // Moving 2.6 sideways at the same depth leaves the paint, and the sign of z alone turns the
    // offensive zones into the defensive ones.
    EXPECT_EQ(Flow().GetCourtZone({2.6f, 0.0f, 9.0f}), Zone::CourtZoneOffensiveCircle);
    EXPECT_EQ(Flow().GetCourtZone({0.0f, 0.0f, -9.0f}), Zone::CourtZoneDefensivePaint);
    EXPECT_EQ(Flow().GetCourtZone({2.6f, 0.0f, -9.0f}), Zone::CourtZoneDefensiveCircle);
    EXPECT_EQ(Flow().GetCourtZone({0.0f, 0.0f, 0.0f}), Zone::CourtZoneMidCourt);
    EXPECT_TRUE(GameFlowNode::IsInOffensivePaint({0.0f, 0.0f, 9.0f}, true));
    EXPECT_FALSE(GameFlowNode::IsInOffensivePaint({2.6f, 0.0f, 9.0f}, true));
    // Here the offensive end depends on who attacks: the spot at z = -9 that GetCourtZone calls
    // defensive is offensive paint for the opponent.
    EXPECT_TRUE(GameFlowNode::IsInOffensivePaint({0.0f, 0.0f, -9.0f}, false));
    EXPECT_FALSE(GameFlowNode::IsInOffensivePaint({0.0f, 0.0f, 9.0f}, false));
}

// Both vectors run from the ball to the target. Adding the ball (1, 1, 5) to the swish vector (-1,
// 2.05, 7) gives the rim at (0, 3.05, 12).
TEST_F(GameFlowNodeTest, ShotVectorsAimAtTheRimAndBehindTheBoard)
{
    LoadMatch();
    m_world->m_ball = {1.0f, 1.0f, 5.0f};
    const engine::Vector3 swish = Flow().GetSwishTargetVector();
    EXPECT_FLOAT_EQ(swish.x, -1.0f);
    EXPECT_FLOAT_EQ(swish.y, 2.05f);
    EXPECT_FLOAT_EQ(swish.z, 7.0f);
    const engine::Vector3 bank = Flow().GetBankShotTargetVector();
    // The bank target lies past z = 12.4 by 1.25 times the 0.4 between that plane and the rim, so
    // at z = 12.9, which is 7.9 from the ball.
    EXPECT_FLOAT_EQ(bank.z, 12.4f + 1.25f * 0.4f - 5.0f);
}

}  // namespace

TEST_F(GameFlowNodeTest, ThePowerPlaysFindTheControllerAndItsMembersThroughTheirLinks)
{
    LoadMatch();
    // The controller has several interface bases, and each cast picks the matching one, so the
    // pointers compare equal when the link leads to this same controller.
    EXPECT_EQ(FindSingleton<IOpportunityMatchScene>(), static_cast<IOpportunityMatchScene*>(&Flow()));
    EXPECT_EQ(FindSingleton<ICourtMatchController>(), static_cast<ICourtMatchController*>(&Flow()));
    EXPECT_EQ(FindSingleton<ISwipeInputMatchScene>(), static_cast<ISwipeInputMatchScene*>(&Flow()));

    IOpportunityMatchScene& scene = Flow();
    EXPECT_EQ(scene.GetMatchManager(), static_cast<IOpportunityMatchFlow*>(m_parts.m_matchManager));
    ASSERT_NE(scene.GetCardGameManager(), nullptr);
    const std::vector<const CardInstance*> cards = scene.GetCardGameManager()->GetCardInstances(true);
    ASSERT_EQ(cards.size(), CardGame().GetCardInstances(true).size());
    // Comparing addresses shows that the link hands out the manager's own cards and not copies.
    EXPECT_EQ(cards.front(), CardGame().GetCardInstances(true).front().get());
    scene.SetPlaySpeed(0.25f);
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), 0.25f);

    // Listeners added by owner hear the controller's events until that owner removes them.
    ICourtMatchController& court = Flow();
    int pauses = 0;
    std::string setupType;
    // Just the address of this variable is used, as the key under which both listeners are added
    // and removed.
    const int owner = 0;
    court.AddPauseStateChangedListener([&pauses] { ++pauses; }, &owner);
    court.AddOpportunitySetupListener([&setupType](const std::string& type, const std::string&, bool, int) { setupType = type; },
                                      &owner);
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseDebug);
    Frames(1);
    m_parts.m_matchManager->SetCurrentOpportunity("shot_01", "layout_a", false, 1);
    // Raises the setup event for the current play without staging a layout, so the listener can be
    // checked on its own.
    Flow().PostLayoutSetup(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(setupType, "shot_01");
    EXPECT_TRUE(court.IsGamePaused());
    EXPECT_EQ(court.GetCurrentOpportunityType(), "shot_01");

    court.RemovePauseStateChangedListener(&owner);
    court.RemoveOpportunitySetupListener(&owner);
    // With the listeners removed, another pause change and a directly raised setup must leave both
    // recorded values as they were.
    Flow().PauseGame(false, GameFlowNode::PauseState::PauseDebug);
    Frames(1);
    Flow().GetOpportunitySetupEvent().Raise("other", "layout_b", true, 2);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(setupType, "shot_01");
}

// The defensive handlers: intercept, steal, block shot and shot concede.
TEST(MatchPlaysTest, TheDefensivePlaysGetTheirHandlers)
{
    engine::Engine engine;
    engine::SceneObject* root = engine::SceneObject::Create("Plays");
    auto* plays = root->AddComponent<MatchPlays>();
    // Makes the handler for a base type and unwraps it from the component that holds it. The
    // result is null when no handler was made, so a missing factory fails the checks below instead
    // of crashing.
    const auto handlerOf = [&](OpportunityDefines::EBaseType type) {
        auto* component = dynamic_cast<MatchPlayHandler*>(plays->CreateHandler(static_cast<int>(type), *root));
        return component ? component->GetHandler() : nullptr;
    };
    using Type = OpportunityDefines::EBaseType;
    EXPECT_NE(dynamic_cast<OpportunityHandlerSteal*>(handlerOf(Type::BaseTypeSteal)), nullptr);
    EXPECT_NE(dynamic_cast<OpportunityHandlerBlockShot*>(handlerOf(Type::BaseTypeBlockShot)), nullptr);
    EXPECT_NE(dynamic_cast<OpportunityHandlerIntercept*>(handlerOf(Type::BaseTypeIntercept)), nullptr);
    EXPECT_NE(dynamic_cast<OpportunityHandlerShotConcede*>(handlerOf(Type::BaseTypeShotConcede)), nullptr);
}

// Replaces factories to show that CreateHandler uses the one registered for the base type, and
// that an empty factory or a number outside the table gives null.
TEST(MatchPlaysTest, HandlersComeFromTheirFactoriesAndUnknownPlaysHaveNoBaseType)
{
    struct CountingHandler final : OpportunityHandlerBase
    {
        void HandleStateTimerExpiry() override {}
        void Activate(const std::string& type, bool blendIn) override
        {
            OpportunityHandlerBase::Activate(type, blendIn);
            ++*m_activations;
        }
        // The count lives in the test, because the handler itself is handed over to the component
        // that CreateHandler makes.
        int* m_activations = nullptr;
    };
    engine::Engine engine;
    int activations = 0;
    MatchPlays::SetHandlerFactory(OpportunityDefines::EBaseType::BaseTypeSteal, [&activations] {
        auto handler = std::make_unique<CountingHandler>();
        handler->m_activations = &activations;
        return handler;
    });
    engine::SceneObject* root = engine::SceneObject::Create("Plays");
    auto* plays = root->AddComponent<MatchPlays>();
    // A base type without a factory makes no handler.
    MatchPlays::SetHandlerFactory(OpportunityDefines::EBaseType::BaseTypeBlockShot, {});
    EXPECT_EQ(plays->CreateHandler(2, *root), nullptr);
    // Factories are static, so the block shot one is put back for the tests that may run
    // afterwards.
    MatchPlays::SetHandlerFactory(OpportunityDefines::EBaseType::BaseTypeBlockShot, [] { return std::make_unique<OpportunityHandlerBlockShot>(); });
    EXPECT_EQ(plays->CreateHandler(99, *root), nullptr);
    auto* generic = dynamic_cast<MatchPlayHandler*>(plays->CreateHandler(0, *root));
    ASSERT_NE(generic, nullptr);
    EXPECT_NE(dynamic_cast<OpportunityHandlerGeneric*>(generic->GetHandler()), nullptr) << "the pass and shot plays come built in";
    IMatchPlayHandler* steal = plays->CreateHandler(1, *root);
    ASSERT_NE(steal, nullptr);
    // Activation goes through the component to the handler inside it, so the count of 1 proves
    // that the replaced factory made this handler.
    steal->Activate("steal_01", true);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(plays->GetBaseType("no_such_play").has_value());
    EXPECT_FALSE(plays->IsOpportunityRetryAllowed("no_such_play"));
    MatchPlays::SetHandlerFactory(OpportunityDefines::EBaseType::BaseTypeSteal, [] { return std::make_unique<OpportunityHandlerSteal>(); });
}
