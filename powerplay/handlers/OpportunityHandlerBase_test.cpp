/*
 * Drives the shared operations of the play handlers through a small concrete handler, against a
 * fake match scene that records what the handler asks of it. The fixture loads the play table,
 * creates the scene and points it at the handler; a test then activates a play, changes its state
 * and steps the engine, and the scene's frame update runs the handler. Activation has to come
 * before the calls that read the play or the scene. The swipe tests add a camera and a recording
 * ball. The time scale and the play events are global, so what a test changes there is put back
 * before the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/content/DWKDataController.h"
#include "core/util/CollectionErrors.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "powerplay/testing/PlayTablesFixture.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Window = OpportunityHandlerBase::EInputWindowState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Tarnby::Core::Collections::NotImplementedException;

/// The match scene controller with its HUD, match flow and card game, recording what the
/// handler asks. Like the real one it copies the play speed to the time scale every frame and
/// then updates the active handler.
class FakeMatchScene : public engine::Behaviour,
                       public IOpportunityMatchScene,
                       public IOpportunityHUD,
                       public IOpportunityMatchFlow,
                       public IOpportunityCardGame
{
public:
    struct Failure
    {
        std::string m_key;
        bool m_enableRetry = false;
    };

    float GetPlaySpeed() const override { return m_playSpeed; }
    void SetPlaySpeed(float speed) override { m_playSpeed = speed; }
    void ResetPlaySpeed() override
    {
        // A speed of 0 survives the reset, so a scene held at a standstill is not set moving by a
        // handler that leaves its input window.
        if (m_playSpeed != 0.0f)
            m_playSpeed = 1.0f;
    }
    int GetRetryCost() const override { return m_retryCost; }
    // One object plays the scene, HUD, match flow and card game, so a test reads what the handler
    // did from a single place.
    IOpportunityHUD* GetHUD() override { return this; }
    // There is no input manager here, so state changes that switch input on or off have to cope
    // with null.
    IOpportunityInput* GetInputManager() override { return nullptr; }
    IOpportunityMatchFlow* GetMatchManager() override { return this; }
    IOpportunityCardGame* GetCardGameManager() override { return this; }

    void ShowInstructionAnim(const std::string& text) override { m_instructions.push_back(text); }
    void ShowSuccessAnim(const std::string&) override {}
    void ShowFailureAnim(const std::string& key, bool enableRetry, const std::string&, const std::string&) override
    {
        m_failures.push_back({key, enableRetry});
    }
    void ShowInputLetterbox(bool) override {}
    void ShowCountdownNumberAnim(int number) override { m_countdown.push_back(number); }
    void ShowFeedbackAnim(const std::string&, const engine::Vector3&, int) override {}

    int GetCurrentOpportunityDifficulty() const override { return m_difficulty; }
    // The opposing side gets an empty list, so boosts come from the player's cards alone. The
    // pointers are borrowed from m_cards and die when that vector is cleared.
    std::vector<const CardInstance*> GetCardInstances(bool player) const override
    {
        std::vector<const CardInstance*> cards;
        if (player)
            for (const auto& card : m_cards)
                cards.push_back(card.get());
        return cards;
    }

    // Borrowed from the fixture; while it is null, frames run without a handler.
    OpportunityHandlerBase* m_handler = nullptr;
    float m_playSpeed = 1.0f;
    // Inside the 0 to 2 range that permits a retry, so a test has to change it to see a refusal by
    // cost.
    int m_retryCost = 1;
    int m_difficulty = 1;
    std::vector<std::unique_ptr<CardInstance>> m_cards;
    std::vector<std::string> m_instructions;
    std::vector<Failure> m_failures;
    std::vector<int> m_countdown;

protected:
    void Update() override
    {
        // The scale is written before the handler runs, so a play speed the handler sets during
        // its update reaches the time scale one frame later.
        engine::Time::SetTimeScale(m_playSpeed);
        if (m_handler)
            m_handler->UpdateHandler();
    }
};

/// A handler that only counts its timer's expiries and exposes the base's shared operations.
class TestHandler : public OpportunityHandlerBase
{
public:
    // It does not move on to another state, so a test can tell a timer that fired once from one
    // that keeps firing.
    void HandleStateTimerExpiry() override { ++m_expiries; }
    // This and the failure override leave out the base versions, so an outcome is recorded here
    // without the base's own handling of it.
    void HandleOpportunitySuccess(Quality quality, bool wentInGoal) override { m_successes.push_back({quality, wentInGoal}); }
    void HandleOpportunityFailure(int opportunityParam) override { m_failures.push_back(opportunityParam); }

    // These setters write the protected fields directly. They let a test put the handler in a
    // situation without playing through the states that lead to it.
    void SetTimer(float seconds) { m_opportunityStateTimer = seconds; }
    void SetInputWindowState(Window state) { m_inputWindowState = state; }
    void SetResultedInGoal(bool goal) { m_opportunityResultedInGoal = goal; }
    using OpportunityHandlerBase::ComputeInputWindowPlaySpeed;
    using OpportunityHandlerBase::ResolveDefensiveSwipe;
    using OpportunityHandlerBase::ShowStandardFailureFeedback;
    using OpportunityHandlerBase::RaiseNotImplemented;
    using OpportunityHandlerBase::RaiseNotYetImplemented;

    int m_expiries = 0;
    std::vector<std::pair<Quality, bool>> m_successes;
    std::vector<int> m_failures;
};

// Records the velocity and stays where it is, so several swipes in one test all meet the ball at
// the same point.
class FakeBall : public IOpportunityBall
{
public:
    engine::Vector3 GetPosition() const override { return m_position; }
    void Throw(const engine::Vector3& velocity, bool isShot, bool suppressEvents) override
    {
        m_throws.push_back(velocity);
        // Checked inside the throw, so every deflection in every test is held to being a non-shot
        // with its events left on.
        EXPECT_FALSE(isShot);
        EXPECT_FALSE(suppressEvents);
    }

    engine::Vector3 m_position{0.0f, 0.0f, 5.0f};
    std::vector<engine::Vector3> m_throws;
};

class OpportunityHandlerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle has to be in place before AllocateFromXml reads the play table from it.
        m_tables.InstallBundle({{"opportunities_data", ReadPlayFixture("opportunities_data.xml")}});
        m_controller = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against an
        // empty play table.
        ASSERT_TRUE(m_controller->GetOpportunitiesDataResource()->AllocateFromXml());
        // The handler is not handed this scene: Activate looks it up by its interface, so it must
        // exist before the first activation.
        m_scene = engine::SceneObject::Create("GameFlowNode")->AddComponent<FakeMatchScene>();
        m_scene->m_handler = &m_handler;
        engine::Time::SetTimeScale(1.0f);
    }

    // The scale is global and the input-window tests slow it down; without this the slow motion
    // would carry over into whatever test runs next.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    // Each frame is a fixed 1/60 s, so 120 frames are two seconds. A step reaches the handler
    // through the fake scene's Update.
    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }

    void AddCardWithDefensiveBoost(float boost)
    {
        // The id is the card count plus one, which stays unique as long as cards are only appended
        // or all cleared together.
        auto card = std::make_unique<CardInstance>(static_cast<int>(m_scene->m_cards.size()) + 1, std::make_shared<CardData>(), 1);
        SkillData skill;
        skill.AffectedStat = SkillAffectedStat::DefensivePowerPlaySpeed;
        // The boost goes into the first amount, and the effect is then added with index 0 to
        // match.
        skill.Amounts[0] = boost;
        card->AddSkillEffect(skill, 0);
        m_scene->m_cards.push_back(std::move(card));
    }

    DataTableFixture m_tables;
    engine::testing::ConsoleCapture m_console;
    DWKDataController* m_controller = nullptr;
    FakeMatchScene* m_scene = nullptr;
    // Declared last, so it is destroyed before the table fixture and the console capture.
    TestHandler m_handler;
};

// The first play dirties the shared fields, and the second activation shows which of them are
// reset and which survive.
TEST_F(OpportunityHandlerBaseTest, ActivationResetsTheSharedFieldsAndLeavesTheStateAlone)
{
    m_handler.Activate("pass", false);
    m_handler.ChangeState(State::OpportunityStatePreInput);
    m_handler.SetTimer(2.0f);
    m_handler.SetPlaySpeedMultiplier(0.5f);
    m_handler.SetMaxDefensiveSwipeDistance(0.1f);
    m_handler.AddCashAwardedOnSuccess(20);
    m_handler.AddCashAwardedOnSuccess(5);
    EXPECT_EQ(m_handler.GetCashAwardedOnSuccess(), 25);
    // A new handler starts in the set-up state, so that is what the first state change leaves
    // behind as the previous one.
    EXPECT_EQ(m_handler.GetPrevState(), State::OpportunityStateSetup);

    m_handler.Activate("steal", true);
    EXPECT_EQ(m_handler.GetCurrentOpportunityType(), "steal");
    EXPECT_EQ(m_handler.GetPrevState(), State::OpportunityStateNotSet);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput);
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.0f);
    EXPECT_EQ(m_handler.GetCashAwardedOnSuccess(), 0);
    // 0.25 is the steal's slowest speed with a multiplier of 1; had the earlier 0.5 survived the
    // activation, the result would be 0.125.
    m_handler.ChangeState(State::OpportunityStateInputWindow);
    EXPECT_FLOAT_EQ(m_scene->m_playSpeed, 0.25f) << "the multiplier went back to 1";
}

TEST_F(OpportunityHandlerBaseTest, TheStateTimerRunsOnScaledTime)
{
    m_handler.Activate("pass", false);
    m_handler.SetTimer(-1.0f);
    Step(120);
    EXPECT_EQ(m_handler.m_expiries, 0) << "-1 waits for an event";

    // Zero and -1 mean different things: 0 is a timer that has run out and still has to fire, -1
    // is no timer at all.
    m_handler.SetTimer(0.0f);
    Step();
    EXPECT_EQ(m_handler.m_expiries, 1) << "0 ends on the next frame";
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), -1.0f);
    // The expiry left the timer at -1, so ten more frames must not fire it again.
    Step(10);
    EXPECT_EQ(m_handler.m_expiries, 1);

    // The pass's window plays at 0.3: one second of play time is about 3.3 seconds of real time.
    m_handler.ChangeState(State::OpportunityStateInputWindow);
    EXPECT_FLOAT_EQ(m_scene->m_playSpeed, 0.3f);
    m_handler.SetTimer(1.0f);
    // Measured in real time, because the timer itself counts scaled time and would show one second
    // at any speed.
    const float start = engine::Time::RealtimeSinceStartup();
    // The ten-second bound ends the loop if the timer never fires, so a broken timer fails the
    // check below instead of hanging the run.
    while (m_handler.m_expiries == 1 && engine::Time::RealtimeSinceStartup() - start < 10.0f)
        Step();
    // At a scale of 0.3 one second of play time takes 1 / 0.3 = 3.33 s, about 200 frames; the
    // tolerance is three frames.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 1.0f / 0.3f, 0.05f);

    // Leaving the window resets the speed to normal.
    m_handler.ChangeState(State::OpportunityStateResolved);
    EXPECT_FLOAT_EQ(m_scene->m_playSpeed, 1.0f);
}

TEST_F(OpportunityHandlerBaseTest, StateChangesGradeTheInputWindow)
{
    m_handler.Activate("pass", false);
    m_handler.ChangeState(State::OpportunityStateInputWindow);
    EXPECT_EQ(m_handler.GetInputWindowState(), Window::InputWindowStateJustRight);
    // Resolving keeps the grade, so feedback shown after the window can still tell a timely input
    // from a late one. A new transition clears it to early.
    m_handler.ChangeState(State::OpportunityStateResolved);
    EXPECT_EQ(m_handler.GetInputWindowState(), Window::InputWindowStateJustRight);
    m_handler.ChangeState(State::OpportunityStateTransition);
    EXPECT_EQ(m_handler.GetInputWindowState(), Window::InputWindowStateEarly);
    EXPECT_EQ(m_handler.GetPrevState(), State::OpportunityStateResolved);

    // The running three seconds must be dropped on entering the tutorial, which waits for the
    // popup to be dismissed rather than for time to pass.
    m_handler.SetTimer(3.0f);
    m_handler.ChangeState(State::OpportunityStateTutorial);
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), -1.0f);
    m_handler.OnTutorialPopupDismissed();
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput);
}

TEST_F(OpportunityHandlerBaseTest, TheDifficultyFactorFollowsItsCurve)
{
    // Difficulty 3 gives ((3 - 1) / 4)^1.3 = 0.5^1.3 = 0.4061. Values below 1 are raised to 1
    // first, so -2 gives 0 rather than a power of a negative number.
    const std::pair<int, float> cases[] = {{-2, 0.0f}, {0, 0.0f}, {1, 0.0f}, {2, 0.1649f}, {3, 0.4061f}, {4, 0.6880f}, {5, 1.0f}};
    for (const auto& [difficulty, factor] : cases)
        EXPECT_NEAR(OpportunityHandlerBase::GetInputWindowDifficultyFactor(difficulty), factor, 1e-4f) << difficulty;
}

TEST_F(OpportunityHandlerBaseTest, TheWindowSpeedIsTheSmallerOfTheCurveAndTheSlowestSpeed)
{
    // One play with its difficulty, card boosts and multiplier, and the play speed expected on
    // entering the input window.
    struct SpeedCase
    {
        const char* m_play;
        int m_difficulty;
        std::vector<float> m_boosts;
        float m_multiplier;
        float m_speed;
    };
    // "pass" is offensive (0.3..0.5); "steal" is defensive (0.25..0.6), where the boosts count.
    const SpeedCase cases[] = {
        {"pass", 0, {}, 1.0f, 0.3f},          {"pass", 3, {}, 1.0f, 0.3f},          {"pass", 5, {-1.0f}, 1.0f, 0.3f},
        {"steal", 5, {0.4f}, 1.0f, 0.25f},    {"steal", 1, {-0.2f, -0.2f}, 1.0f, 0.15f},
        {"steal", 3, {-0.4f}, 1.0f, 0.25f},   {"pass", 2, {}, 0.5f, 0.15f},
    };
    for (const SpeedCase& c : cases)
    {
        // Cards of the previous case would otherwise add their boosts to this one.
        m_scene->m_cards.clear();
        for (float boost : c.m_boosts)
            AddCardWithDefensiveBoost(boost);
        m_scene->m_difficulty = c.m_difficulty;
        m_handler.Activate(c.m_play, false);
        // Has to follow Activate, which puts the multiplier back to 1. For the pass, 0.3 * 0.5
        // gives the expected 0.15.
        m_handler.SetPlaySpeedMultiplier(c.m_multiplier);
        // Activation keeps the state, so from the second case on this goes from the input window
        // to itself, and the speed must still be worked out afresh.
        m_handler.ChangeState(State::OpportunityStateInputWindow);
        EXPECT_NEAR(m_scene->m_playSpeed, c.m_speed, 1e-5f) << c.m_play << " at difficulty " << c.m_difficulty;
    }
}

TEST_F(OpportunityHandlerBaseTest, TheCountdownShowsANumberWhenTheTimerCrossesIt)
{
    m_handler.Activate("pass", false);
    // A step from 3.1 to 1.9 crosses both 3 and 2 but shows just the 3. Landing exactly on 2.0
    // counts as crossing it, and passing 0 shows nothing. The calls are independent, so 3 can
    // appear twice.
    const std::pair<float, float> frames[] = {{3.02f, 2.98f}, {2.98f, 2.95f}, {3.1f, 1.9f}, {2.01f, 2.0f}, {1.2f, 0.7f}, {0.7f, -1.0f},
                                              {5.0f, 3.5f}};
    for (const auto& [before, after] : frames)
        m_handler.UpdateHUDCountdown(before, after);
    EXPECT_EQ(m_scene->m_countdown, (std::vector<int>{3, 3, 2, 1}));
}

TEST_F(OpportunityHandlerBaseTest, TheFailureBannerShowsTooLateOrThePlaysPopupAndOffersTheRetryWhenAllowed)
{
    m_handler.Activate("pass", false);
    m_handler.ChangeState(State::OpportunityStateInputWindow);
    // Set by hand, because this handler's expiry only counts and would not mark the window as
    // missed.
    m_handler.SetInputWindowState(Window::InputWindowStateTooLate);
    // A play's own popup can differ from call to call, so the banner is shown twenty times to
    // catch one that slips in instead of the too-late text.
    for (int i = 0; i < 20; ++i)
        m_handler.ShowStandardFailureFeedback();
    for (const FakeMatchScene::Failure& failure : m_scene->m_failures)
        EXPECT_EQ(failure.m_key, "[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]");

    m_scene->m_failures.clear();
    m_handler.SetInputWindowState(Window::InputWindowStateJustRight);
    m_handler.ShowStandardFailureFeedback();
    ASSERT_EQ(m_scene->m_failures.size(), 1u);
    // The pass has two failure popups and either may be picked, so both are accepted.
    EXPECT_TRUE(m_scene->m_failures[0].m_key == "[ID_PASS_FAILURE_00]" || m_scene->m_failures[0].m_key == "[ID_PASS_FAILURE_01]")
        << m_scene->m_failures[0].m_key;
    EXPECT_TRUE(m_scene->m_failures[0].m_enableRetry);

    // The retry needs a cost of 0..2 and a play that allows it ("steal" does not).
    const std::pair<int, bool> costs[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, false}};
    for (const auto& [cost, allowed] : costs)
    {
        m_scene->m_retryCost = cost;
        EXPECT_EQ(m_handler.GetAllowRetry(), allowed) << cost;
    }
    // Back to a cost that permits a retry, so the refusal that follows comes from the play and not
    // from the price.
    m_scene->m_retryCost = 1;
    m_handler.Activate("steal", false);
    EXPECT_FALSE(m_handler.GetAllowRetry());

    m_handler.ShowInstructionPopup();
    EXPECT_EQ(m_scene->m_instructions, (std::vector<std::string>{"[ID_INSTRUCTION_STEAL]"}));
}

TEST_F(OpportunityHandlerBaseTest, PeriodLengthsDependOnTheGoalAndTheSideOfThePlay)
{
    m_handler.Activate("pass", false);
    EXPECT_FLOAT_EQ(m_handler.GetStandardTransitionPeriodLength(), 1.5f);
    EXPECT_FLOAT_EQ(m_handler.GetStandardIntroPeriodLength(), 1.0f);
    EXPECT_FLOAT_EQ(m_handler.GetStandardResolutionPeriodLength(), 5.0f);
    EXPECT_FLOAT_EQ(m_handler.GetBallHitHoopResolutionPeriodLength(), 1.5f);
    EXPECT_FLOAT_EQ(m_handler.GetPostPassToDunkPeriodLength(), 0.2f);
    // With no goal the offensive play waits its normal minimum, which is 0; a goal raises it to 1
    // s. The steal goes the other way, from 2 s down to 1 s.
    EXPECT_FLOAT_EQ(m_handler.GetStandardPostThrowPeriodLength(), 0.0f);
    m_handler.SetResultedInGoal(true);
    EXPECT_FLOAT_EQ(m_handler.GetStandardPostThrowPeriodLength(), 1.0f);

    m_handler.Activate("steal", false);
    EXPECT_FLOAT_EQ(m_handler.GetStandardPostThrowPeriodLength(), 2.0f) << "activation clears the goal";
    m_handler.SetResultedInGoal(true);
    EXPECT_FLOAT_EQ(m_handler.GetStandardPostThrowPeriodLength(), 1.0f);

    // This play has no entry in the fixture's table. Activating it is accepted; the error comes
    // when GetAllowRetry looks the play up.
    m_handler.Activate("block_shot", false);
    EXPECT_THROW(m_handler.GetAllowRetry(), Tarnby::Core::Collections::KeyNotFoundException);
}

TEST_F(OpportunityHandlerBaseTest, TheRaisersCallTheirListenersWithTheirArguments)
{
    std::vector<std::string> calls;
    // Only the address matters: it is the key under which the listeners are added and later
    // removed together.
    int owner = 0;
    OpportunityHandlerBase::GoalScored.Add(
        [&](bool isPlayer, int points, bool pinball, bool powerPlay, int scorer) {
            // The flags print as 0 or 1, so player, 3 points, no pinball goal, power-play goal and
            // scorer 77 become "goal 1301 77".
            calls.push_back("goal " + std::to_string(isPlayer) + std::to_string(points) + std::to_string(pinball)
                            + std::to_string(powerPlay) + " " + std::to_string(scorer));
        },
        &owner);
    OpportunityHandlerBase::OpportunityFailure.Add([&](const std::string& type, int param) { calls.push_back(type + std::to_string(param)); },
                                                  &owner);
    OpportunityHandlerBase::OpportunitySuccess.Add(
        [&](const std::string& type, Quality quality, bool goal) { calls.push_back(type + std::to_string(static_cast<int>(quality)) + std::to_string(goal)); },
        &owner);
    OpportunityHandlerBase::DunkSuccess.Add([&] { calls.push_back("dunk"); }, &owner);

    OpportunityHandlerBase::InvokeGoalScored(true, 3, false, true, 77);
    OpportunityHandlerBase::InvokeOpportunityFailure("steal", 2);
    OpportunityHandlerBase::InvokeOpportunitySuccess("pass", Quality::SuccessOk, false);
    OpportunityHandlerBase::InvokeDunkSuccess();
    OpportunityHandlerBase::InvokeOpportunityStarted("pass");   // no listener: nothing
    OpportunityHandlerBase::InvokeOpportunityTimeExpired();
    OpportunityHandlerBase::InvokeAthleteCaughtBall(nullptr);
    // In "pass20" the 2 is the numeric value of SuccessOk and the 0 means no goal. A mismatch does
    // not end the test, so the removals below still run.
    EXPECT_EQ(calls, (std::vector<std::string>{"goal 1301 77", "steal2", "pass20", "dunk"}));

    // The events are static and the listeners hold references to this function's locals, so they
    // must be gone before it returns; a later raise would otherwise write into dead variables.
    OpportunityHandlerBase::DunkSuccess.RemoveAllOf(&owner);
    OpportunityHandlerBase::GoalScored.RemoveAllOf(&owner);
    OpportunityHandlerBase::OpportunityFailure.RemoveAllOf(&owner);
    OpportunityHandlerBase::OpportunitySuccess.RemoveAllOf(&owner);
}

TEST_F(OpportunityHandlerBaseTest, TheLayoutGeneratorsOfTheHandlersAreNotImplemented)
{
    // The raisers are protected in the base; the test handler's using declarations make them
    // reachable as plain function pointers.
    for (const auto& [raise, message] : {std::pair{&TestHandler::RaiseNotImplemented, "Not implemented!!!"},
                                         std::pair{&TestHandler::RaiseNotYetImplemented, "Not yet implemented!!!"}})
    {
        try
        {
            raise();
            // Reached only if the raiser returns. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "no error";
        }
        catch (const NotImplementedException& error)
        {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

/// A camera at the origin looking along +z: a ball on its axis is at the centre of the screen.
class DefensiveSwipeTest : public OpportunityHandlerBaseTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it builds the play table and scene that the handler
        // needs.
        OpportunityHandlerBaseTest::SetUp();
        m_camera = engine::SceneObject::Create("GameCamera")->AddComponent<engine::Camera>();
    }

    engine::Camera* m_camera = nullptr;
};

TEST_F(DefensiveSwipeTest, TheSwipeMustPassBelowTheLimitAndIsGradedByItsDistance)
{
    m_handler.Activate("steal", false);
    FakeBall ball;
    // The rest of the test relies on the ball being at (0.5, 0.5): a swipe's height offset is then
    // its distance from the ball.
    ASSERT_FLOAT_EQ(m_camera->WorldToViewportPoint(ball.m_position).x, 0.5f);
    ASSERT_FLOAT_EQ(m_camera->WorldToViewportPoint(ball.m_position).y, 0.5f);
    const engine::Vector3 swipe{1.0f, 0.0f, 0.0f};
    const engine::Vector3 facing{0.0f, 0.0f, 1.0f};
    // Horizontal swipes passing at that height above the ball; the segment's end is clamped.
    const auto swipeAt = [&](float height, float fromX = 0.2f) {
        // From x = 0.2 to 0.8 the segment spans the ball's 0.5, so the closest point lies straight
        // above the ball and the distance equals the height.
        m_handler.ResolveDefensiveSwipe(OpportunityHandlerBase::STEAL_SWIPE, *m_camera, ball, {fromX, 0.5f + height}, {0.8f, 0.5f + height},
                                        swipe, facing);
    };
    swipeAt(0.25f);
    // The comparison is strict, so 0.25 against a limit of 0.25 is a miss. The 2 is the missed
    // outcome passed to the failure handler.
    EXPECT_EQ(m_handler.m_failures, (std::vector<int>{2})) << "exactly at the limit misses";
    EXPECT_TRUE(ball.m_throws.empty());

    swipeAt(0.2499f);
    swipeAt(0.1f);
    swipeAt(0.06f);
    // The nearest point is the start at x = 0.55, 0.05 from the ball. An unclamped line would pass
    // through the ball at distance 0.
    swipeAt(0.0f, 0.55f);   // the segment starts right of the ball: its start is the closest point
    const std::vector<std::pair<Quality, bool>> expected = {
        {Quality::SuccessPoor, false}, {Quality::SuccessOk, false}, {Quality::SuccessGreat, false}, {Quality::SuccessGreat, false}};
    EXPECT_EQ(m_handler.m_successes, expected);
    EXPECT_EQ(ball.m_throws.size(), 4u);
    // Starting at 0.76 leaves 0.26 to the ball, just over the limit, although the line extended to
    // the left would go through it.
    swipeAt(0.0f, 0.76f);
    EXPECT_EQ(m_handler.m_failures, (std::vector<int>{2, 2}));

    // The limit follows the handler's setting; the tip-off keeps its own.
    m_handler.SetMaxDefensiveSwipeDistance(0.5f);
    // 0.2 under a limit of 0.5 is the same share as 0.1 under 0.25, and both are graded Ok.
    swipeAt(0.2f);
    EXPECT_EQ(m_handler.m_successes.back().first, Quality::SuccessOk);
    // The swipe is 0.19 away: within the handler's 0.5, but over the 0.18 the tip-off uses.
    m_handler.ResolveDefensiveSwipe(OpportunityHandlerBase::TIP_OFF_SWIPE, *m_camera, ball, {0.2f, 0.69f}, {0.8f, 0.69f}, swipe, facing);
    EXPECT_EQ(m_handler.m_failures, (std::vector<int>{2, 2, 2}));
}

TEST_F(DefensiveSwipeTest, EachHandlersRowReflectsAndCapsTheDeflection)
{
    // The swipe is a ground direction in the world, and the ball height matters because the cap
    // depends on how far the ball may still rise.
    struct RowCase
    {
        const char* m_name;
        const DefensiveSwipeRule* m_rule;
        engine::Vector3 m_swipe;
        float m_ballHeight;
        engine::Vector3 m_velocity;
    };
    const engine::Vector3 facing{0.0f, 0.0f, 1.0f};
    // The factor is about 0.857, so a 7 m/s deflection moves 6.0 m/s along the ground and 3.6 m/s
    // upward, and a 3.5 m/s one half of each.
    const float unit = 1.0f / std::sqrt(1.0f + 0.36f);   // (g.x, 0.6, g.z) for a unit g
    const RowCase cases[] = {
        // Block shot: a swipe along the facing is mirrored back; 3.5 m/s; no cap.
        {"block shot along", &OpportunityHandlerBase::BLOCK_SHOT_SWIPE, {0, 0, 1}, 3.0f, engine::Vector3{0, 0.6f, -1} * (unit * 3.5f)},
        {"block shot against", &OpportunityHandlerBase::BLOCK_SHOT_SWIPE, {0, 0, -1}, 3.0f, engine::Vector3{0, 0.6f, -1} * (unit * 3.5f)},
        // Intercept and steal: a swipe against the facing is mirrored forward; 7 m/s under the cap.
        {"intercept against", &OpportunityHandlerBase::INTERCEPT_SWIPE, {0, 0, -1}, 0.0f, engine::Vector3{0, 0.6f, 1} * (unit * 7.0f)},
        {"steal sideways", &OpportunityHandlerBase::STEAL_SWIPE, {1, 0, 0}, 0.0f, engine::Vector3{1, 0.6f, 0} * (unit * 7.0f)},
        // Tip-off: never mirrored, always toward -z.
        {"tip-off forward", &OpportunityHandlerBase::TIP_OFF_SWIPE, {0, 0, 1}, 2.0f, engine::Vector3{0, 0.6f, -1} * (unit * 3.5f)},
    };
    // A short swipe straight through the ball's point on screen.
    const auto through = [&](const DefensiveSwipeRule& rule, float ballHeight, const engine::Vector3& swipe) {
        const engine::Vector3 ball{0.0f, ballHeight, 5.0f};
        // Projecting the ball first keeps the swipe centred on it at any height, so the distance
        // is 0 and the deflection alone is under test.
        const engine::Vector3 point = m_camera->WorldToViewportPoint(ball);
        return OpportunityHandlerBase::EvaluateDefensiveSwipe(rule, 0.25f, *m_camera, ball, {point.x - 0.1f, point.y}, {point.x + 0.1f, point.y},
                                                              swipe, facing);
    };
    for (const RowCase& c : cases)
    {
        const DefensiveSwipeResult result = through(*c.m_rule, c.m_ballHeight, c.m_swipe);
        // Fatal, because the velocity of a miss says nothing about the row's deflection.
        ASSERT_TRUE(result.m_hit) << c.m_name;
        EXPECT_NEAR(result.m_velocity.x, c.m_velocity.x, 1e-4f) << c.m_name;
        EXPECT_NEAR(result.m_velocity.y, c.m_velocity.y, 1e-4f) << c.m_name;
        EXPECT_NEAR(result.m_velocity.z, c.m_velocity.z, 1e-4f) << c.m_name;
    }

    // The cap: at 1.8 m a 7 m/s deflection would rise past 2.121 m, so it rises exactly to it;
    // a ball already above the cap is not lifted at all. Rows without the cap keep their lift.
    for (const auto* rule : {&OpportunityHandlerBase::INTERCEPT_SWIPE, &OpportunityHandlerBase::STEAL_SWIPE})
    {
        const auto capped = through(*rule, 1.8f, {1, 0, 0});
        // The rise is v^2 / 19.6. The uncapped 3.6 m/s would add 0.66 m and reach 2.46 m, so the
        // lift is cut to about 2.51 m/s, which adds the 0.321 m left.
        EXPECT_NEAR(1.8f + capped.m_velocity.y * capped.m_velocity.y / 19.6f, 2.121f, 1e-4f);
        // The cap takes away upward speed only; the ground speed stays at its uncapped 6.0 m/s.
        EXPECT_NEAR(capped.m_velocity.x, unit * 7.0f, 1e-4f);
        const auto above = through(*rule, 2.5f, {1, 0, 0});
        EXPECT_FLOAT_EQ(above.m_velocity.y, 0.0f);
    }
    const auto uncapped = through(OpportunityHandlerBase::BLOCK_SHOT_SWIPE, 3.0f, {1, 0, 0});
    // The ball starts at 3 m, well above the cap, and still keeps its full lift of about 1.8 m/s.
    EXPECT_NEAR(uncapped.m_velocity.y, 0.6f * unit * 3.5f, 1e-4f);
}

}  // namespace
