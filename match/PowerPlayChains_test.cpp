/*
 * Runs power plays through a match scene built on the shipped play tables and checks what they
 * hand back to the card game. The fixture records started plays and goals in m_played and m_goals,
 * ScriptedPlayer answers input windows with swipes, and FinishClutch drives a chain to its end and
 * compares the last goal with the change in the card game's counters. Some tests let the chain
 * draw its own plays, others put a chosen play into a running clutch. The camera and block tests
 * never swipe.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/io/Files.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/autoplay/AutoPlayDriver.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/MatchPlays.h"
#include "match/testing/MatchTestScene.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityHandlerCourt.h"
#include "powerplay/handlers/OpportunityHandlerDefensive.h"
#include "powerplay/handlers/OpportunityHandlerDunk.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
#include "powerplay/handlers/OpportunityHandlerTipOff.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/tables/OpportunityDifficultyDataResource.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityLayoutData.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Base = OpportunityDefines::EBaseType;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

/// Stands in for a defensive play the game has no handler for: it runs the common states and
/// is won and lost by turns.
class StandInDefence final : public OpportunityHandlerBase
{
public:
    // Setup gets no time of its own: the timer is zeroed after the state change, and the work
    // starts at the first expiry.
    void Activate(const std::string& currentOpportunityType, bool blendIn) override
    {
        OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
        ChangeState(EOpportunityState::OpportunityStateSetup);
        m_opportunityStateTimer = 0.0f;
    }
    // Each expiry moves one state on: Setup, PreInput for 0.5, Resolved for 0.5, then Finished.
    // The input window never opens, so ScriptedPlayer leaves this handler alone.
    void HandleStateTimerExpiry() override
    {
        switch (m_opportunityState) {
        case EOpportunityState::OpportunityStateSetup:
            ChangeState(EOpportunityState::OpportunityStatePreInput);
            m_opportunityStateTimer = 0.5f;
            InvokeOpportunityStarted(m_currentOpportunityType);
            break;
        case EOpportunityState::OpportunityStatePreInput:
            ChangeState(EOpportunityState::OpportunityStateResolved);
            m_opportunityStateTimer = 0.5f;
            // Both result flags are set before the success or failure event is raised, so a
            // listener that asks the handler already finds the outcome.
            m_opportunityResolved = true;
            // The count is read before it is raised: 0 wins, 1 loses, 2 wins again.
            m_opportunityOutcomeSuccess = (s_plays++ % 2) == 0;
            if (m_opportunityOutcomeSuccess)
                InvokeOpportunitySuccess(m_currentOpportunityType, EOpportunitySuccessQuality::SuccessGreat, false);
            else
                InvokeOpportunityFailure(m_currentOpportunityType, -1);
            break;
        case EOpportunityState::OpportunityStateResolved:
            ChangeState(EOpportunityState::OpportunityStateFinished);
            InvokeOpportunityEnded(m_currentOpportunityType);
            break;
        default: break;
        }
    }
    static inline int s_plays = 0;
};

constexpr Base STAND_IN_TYPES[] = {Base::BaseTypeSteal, Base::BaseTypeBlockShot, Base::BaseTypeIntercept, Base::BaseTypeShotConcede};

/// A player who swipes the moment each play's input window opens: a shot at the rim, a pass to
/// the first team-mate who takes passes, a take-off swipe, or a swipe across the jump ball or
/// the ball to be defended.
class ScriptedPlayer
{
public:
    explicit ScriptedPlayer(MatchSceneParts& parts) : m_parts(parts) {}

    // Call once per frame. It swipes at most once per input window, choosing the gesture by the
    // handler's class.
    void Step()
    {
        const auto* active = dynamic_cast<MatchPlayHandler*>(m_parts.m_flow->GetActiveOpportunityHandler());
        OpportunityHandlerBase* handler = active ? active->GetHandler() : nullptr;
        if (!handler || handler->GetOpportunityState() != State::OpportunityStateInputWindow) {
            // Forgetting the handler outside the window lets the same one be answered again when
            // its next window opens.
            m_swiped = nullptr;
            return;
        }
        if (m_swiped == handler)
            return;
        m_swiped = handler;
        DWKGameWorld& court = *m_parts.m_court;
        const engine::Camera& camera = *m_parts.m_cameras->GetCamera();
        const Vector3 ball = court.GetBallPosition();
        if (dynamic_cast<OpportunityHandlerTipOff*>(handler) || dynamic_cast<OpportunityHandlerDefensive*>(handler)) {
            // The swipe runs level across the ball, 0.2 of the screen to either side: a ball at x
            // 0.5 is crossed from 0.3 to 0.7.
            const Vector3 at = camera.WorldToViewportPoint(ball);
            Raise({at.x - 0.2f, at.y, 0.0f}, {at.x + 0.2f, at.y, 0.0f}, Quaternion::Identity());
            return;
        }
        if (dynamic_cast<OpportunityHandlerDunk*>(handler)) {
            // An upward swipe at fixed screen points; neither the ball nor the camera matters for
            // the take-off.
            Raise({0.4f, 0.2f, 0.0f}, {0.5f, 0.7f, 0.0f}, Quaternion::Identity());
            return;
        }
        if (!dynamic_cast<OpportunityHandlerGeneric*>(handler))
            return;
        const OpportunityData& play = FindSingleton<DWKDataController>()->GetOpportunitiesDataResource()->GetOpportunityData(
            handler->GetCurrentOpportunityType());
        // The rim is the default target. It also remains the target when the play allows no shot
        // but no receiver is found.
        Vector3 target = court.GetOpponentsRimPosition();
        if (!play.AllowShot) {
            // The team-mate nearest the attacked rim.
            float nearest = std::numeric_limits<float>::max();
            const Vector3 rim = court.GetOpponentsRimPosition();
            for (SceneObject* mate : FindSingleton<AthleteFactory>()->GetActiveAthletes(false, true, false)) {
                const Vector3 at = mate->GetTransform()->Position();
                if (mate->GetComponent<IAthleteReceiver>() && Vector3::Distance(at, rim) < nearest) {
                    nearest = Vector3::Distance(at, rim);
                    target = at + Vector3(0.0f, 1.2f, 0.0f);
                }
            }
        }
        const Vector3 from = camera.WorldToViewportPoint(ball);
        const Vector3 to = camera.WorldToViewportPoint(target);
        // The angle is measured from the z axis towards x: a target straight ahead along z gives
        // 0, and equal offsets in x and z give 45 degrees.
        const float yaw = std::atan2(target.x - ball.x, target.z - ball.z) * engine::Mathf::Rad2Deg;
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // The floor avoids a division by zero when ball and target fall on the same screen point.
        // Otherwise the swipe is scaled to a length of 0.3 whatever the distance: dx 0.3 and dy
        // 0.4 give length 0.5, so it ends at 0.5 + 0.18 = 0.68 and 0.3 + 0.24 = 0.54.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-4f);
        Raise({0.5f, 0.3f, 0.0f}, {0.5f + 0.3f * dx / length, 0.3f + 0.3f * dy / length, 0.0f}, Quaternion::Euler(0.0f, yaw, 0.0f));
    }

private:
    // Raises the swipe event directly, with no touches behind it. The world direction is the
    // forward vector turned by the same rotation that is passed along.
    static void Raise(const Vector3& start, const Vector3& end, const Quaternion& direction)
    {
        GameInputManager::SwipeInput.Raise(start, end, direction * Vector3::Forward(), direction, true);
    }

    MatchSceneParts& m_parts;
    // Compared by address only and never dereferenced, so it may outlast the handler.
    const OpportunityHandlerBase* m_swiped = nullptr;
};

/// The match scene with the court, the built-in play tables, layouts and athletes, the handlers
/// of this branch and stand-ins for the rest.
class PowerPlayChainsTest : public MatchTestScene
{
protected:
    PowerPlayChainsTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        engine::Screen::SetResolution(1080, 1920);
        engine::Object::DestroyImmediate(m_world);
        engine::Object::DestroyImmediate(m_plays);
        // Cleared so that nothing keeps pointing at the destroyed objects.
        m_world = nullptr;
        m_plays = nullptr;
        BuiltInResources::RegisterAssetTypes();
        BuiltInResources::Load();
        // The shipped play tables; the card model's were read already.
        std::map<std::string, std::string> tables;
        for (const char* table : {"opportunities_data", "positions_data", "court_areas_data", "opp_difficulty_tiers_data"})
            tables[table] = *engine::io::ReadAllText(std::filesystem::path(DWK_SOURCE_DIR) / "content/DWK/Android/coredata_android.bundle/tables" /
                                                     (std::string(table) + ".xml"));
        m_fixture->m_model.m_tables.InstallBundle(tables);
        // Remembered here and put back once the data controller is set up, so the tests keep the
        // fixture's user state whatever that setup installs.
        const IUserStateLocator* userStates = PlayerStateServices::UserStateLocator();
        auto* data = SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
        data->GetOpportunitiesDataResource()->AllocateFromXml();
        data->GetPositionsOpportunityDataResource()->AllocateFromXml();
        data->GetCourtAreasDataResource()->AllocateFromXml();
        data->GetOpportunityDifficultyDataResource()->AllocateFromXml();
        PlayerStateServices::SetUserStateLocator(userStates);
        AthleteTemplates::Configure(*SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>());
        // Only where the game has no handler of its own.
        SceneObject* probe = SceneObject::Create("Probe");
        auto* plays = probe->AddComponent<MatchPlays>();
        for (const Base type : STAND_IN_TYPES)
            if (!plays->CreateHandler(static_cast<int>(type), *probe)) {
                MatchPlays::SetHandlerFactory(type, [] { return std::make_unique<StandInDefence>(); });
                // Remembered so that the destructor removes these factories and no others.
                m_standIns.push_back(type);
            }
        engine::Object::DestroyImmediate(probe);
        // The fixture is the owner key of both subscriptions, which is how the destructor finds
        // them again.
        OpportunityHandlerBase::OpportunityStarted.Add([this](const std::string& type) { m_played.push_back(type); }, this);
        OpportunityHandlerBase::GoalScored.Add([this](bool isPlayer, int, bool, bool, int) { m_goals.push_back(isPlayer); }, this);
    }
    ~PowerPlayChainsTest() override
    {
        OpportunityHandlerBase::OpportunityStarted.RemoveAllOf(this);
        OpportunityHandlerBase::GoalScored.RemoveAllOf(this);
        for (const Base type : m_standIns)
            MatchPlays::SetHandlerFactory(type, {});
        engine::App::SetContentPath({});
    }

    GameFlowNode& Flow() { return *m_parts.m_flow; }
    bool InPowerPlay() { return Flow().GetGameState() == GameFlowNode::EGameState::GameStateMatch; }

    /// Frames with the scripted player until `done` holds or the time is up.
    float Play(const std::function<bool()>& done, float maxSeconds)
    {
        // A new player for each call, so no swipe is remembered from an earlier run.
        ScriptedPlayer player(m_parts);
        return RunUntil([&] {
            // The player acts before `done` is asked, so it also gets its turn in the last frame.
            player.Step();
            return done();
        }, maxSeconds);
    }

    /// Plays the running power play to its end; false when it did not end. Its outcome must be
    /// the card game's: won with the player's goal, lost with the opponent's or a missed buzzer shot.
    void FinishClutch()
    {
        // The counters run on over the whole match, so the checks below compare differences, not
        // totals.
        const int won = m_parts.m_cardGame->GetClutchEventsSucceeded();
        const int lost = m_parts.m_cardGame->GetClutchEventsLost();
        Play([&] { return !InPowerPlay(); }, 240.0f);
        // A failed ASSERT leaves only this helper, and the calling test carries on. The message
        // lists the plays so far to show where the chain stuck.
        ASSERT_FALSE(InPowerPlay()) << "the chain ends; it played " << Chain();
        ASSERT_FALSE(m_played.empty());
        // Only the last goal counts. With no goal at all, as after a missed buzzer shot, this is
        // false and the clutch is expected among the lost ones.
        const bool playerScored = !m_goals.empty() && m_goals.back();
        // The card game counts the outcome once its hand-back has run.
        RunUntil([&] { return m_parts.m_cardGame->GetClutchEventsSucceeded() + m_parts.m_cardGame->GetClutchEventsLost() > won + lost; }, 10.0f);
        EXPECT_EQ(m_parts.m_cardGame->GetClutchEventsSucceeded() - won, playerScored ? 1 : 0) << Chain();
        EXPECT_EQ(m_parts.m_cardGame->GetClutchEventsLost() - lost, playerScored ? 0 : 1) << Chain();
    }
    // The recorded plays in order, for failure messages; each name is followed by a space.
    std::string Chain() const
    {
        std::string chain;
        for (const std::string& play : m_played)
            chain += play + " ";
        return chain;
    }

    std::vector<std::string> m_played;
    std::vector<bool> m_goals;
    std::vector<Base> m_standIns;
};

TEST_F(PowerPlayChainsTest, SeededClutchesChainTheOfferedPlaysToAGoalOrTheBuzzerAndHandBackItsOutcome)
{
    LoadMatch({true});
    // With no retry left a failed play does not pause for an offer, so every chain can run to its
    // end unattended.
    Flow().RetryCost(-1);
    std::set<std::string> kinds;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // FinishClutch reads the last goal, so one left from the previous seed would decide this
        // clutch.
        m_played.clear();
        m_goals.clear();
        // Seeds 6 and 12 are buzzer clutches, the other ten are ordinary chains.
        const bool buzzer = seed % 6 == 0;
        // Seeded again for each clutch, after the match has loaded, so that its draws do not
        // depend on how many the clutch before it used.
        engine::Random::InitState(seed);
        Flow().StartClutchEvent(buzzer);
        ASSERT_TRUE(InPowerPlay());
        FinishClutch();
        kinds.insert(m_played.begin(), m_played.end());
        if (buzzer) {
            // A buzzer clutch is a single play that may miss, hence no goal or one. An ordinary
            // chain must have exactly one, from either side.
            EXPECT_EQ(m_played, std::vector<std::string>{"buzzer_shot"});
            EXPECT_LE(m_goals.size(), 1u);
        } else {
            EXPECT_EQ(m_goals.size(), 1u) << "a power play ends with its goal: " << Chain();
        }
    }
    // Each kind has to turn up somewhere in the twelve seeds. A change to the play tables or to
    // the order of random draws can lose one from the sample although its play still works.
    for (const char* kind : {"pass", "shot", "pass_or_shot", "steal", "intercept", "dunk_concede", "buzzer_shot"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST_F(PowerPlayChainsTest, AScriptedPlayerPlaysAWholeMatchPowerPlaysIncluded)
{
    m_oneOnOneRolls = true;
    LoadMatch({true});
    CardGameManager& cardGame = *m_parts.m_cardGame;
    bool offered = false;
    // The callback only sets a flag, and the loop below presses the button on a frame of its own,
    // outside the event. It captures a local by reference, so it must be removed before the test
    // returns.
    CardGameManager::ClutchPending.Add([&offered] { offered = true; }, this);
    engine::Random::InitState(11);
    ScriptedPlayer player(m_parts);
    CardGameOneOnOneEvent& duel = *cardGame.GetSceneObject()->GetComponent<CardGameOneOnOneEvent>();
    // Frames left in which to keep tapping. A choice sets it to 300, and the same frame already
    // uses up the first.
    int duelTaps = 0;
    RunUntil([&] {
        // A duel takes the first of the player's cards it offers, once it lets the player choose.
        if (AutoPlayDriver::TakeDuelChoice(duel))
            duelTaps = 300;
        if (duelTaps > 0) {
            --duelTaps;
            // All five slots are tapped in every one of those frames, so the test need not know
            // which card the duel will accept or when.
            for (int slot = 0; slot < 5; ++slot)
                AutoPlayDriver::TapDuelCard(duel, slot);
        }
        if (offered) {
            // Cleared before the click, so an offer raised during the click would not be lost.
            offered = false;
            cardGame.GAClutchPlayOnClick();
        }
        player.Step();
        return cardGame.IsMatchOver();
    }, 3600.0f);
    CardGameManager::ClutchPending.RemoveAllOf(this);
    // RunUntil also returns when its time is up, so the end of the match has to be checked
    // separately.
    EXPECT_TRUE(cardGame.IsMatchOver());
    EXPECT_GT(cardGame.GetNumClutchMomentsPlayed(), 0);
    EXPECT_FALSE(m_played.empty()) << "the power plays ran their plays";
    // Each clutch played must end up in exactly one counter: three played could be two won and one
    // lost. A smaller sum means that one never reported back.
    EXPECT_EQ(cardGame.GetClutchEventsSucceeded() + cardGame.GetClutchEventsLost(), cardGame.GetNumClutchMomentsPlayed())
        << "every power play handed back";
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "GameFlowNode"));
}

struct ComingCase
{
    // Names the layout type and is also what OpportunityStarted reports, so it can be compared
    // with the first entry of m_played.
    const char* m_play;
    /// The player's goal ends the chain at once.
    bool m_scoresAtOnce;
};

// A fixture of its own because TEST_P needs a parameter, which the TEST_F tests of the base do not
// have.
class PowerPlayChainsComingTest : public PowerPlayChainsTest, public ::testing::WithParamInterface<ComingCase>
{
};

TEST_P(PowerPlayChainsComingTest, AChainThatComesToThePlayPlaysItOnTheCourtAndEndsWithItsOutcome)
{
    const std::string play = GetParam().m_play;
    LoadMatch({true});
    Flow().RetryCost(-1);
    engine::Random::InitState(3);
    // Starting a clutch brings the flow into its power-play state. The play it drew is then
    // replaced by the one under test.
    Flow().StartClutchEvent(false);
    std::vector<std::string> layouts;
    m_parts.m_matchManager->GetOpportunityLayoutData()->GetLayoutsForDifficulty(play, 1, layouts, true, true, "");
    ASSERT_FALSE(layouts.empty());
    // The clutch may already have reported the play it drew; without this, the check on the first
    // play could see that one.
    m_played.clear();
    // The choice has to be set before StartNextOpportunity, which starts whatever is current.
    m_parts.m_matchManager->SetCurrentOpportunity(play, layouts.front(), false, 1);
    Flow().StartNextOpportunity(true);
    // The controller and the match flow answer the cut-scene plays' links.
    const auto* active = dynamic_cast<MatchPlayHandler*>(Flow().GetActiveOpportunityHandler());
    const IOpportunityMatchScene& scene = Flow();
    EXPECT_EQ(scene.GetCurrentOpportunityLayoutFilename(), layouts.front());
    const auto* court = active ? dynamic_cast<const OpportunityHandlerCourt*>(active->GetHandler()) : nullptr;
    const bool dunks = play == "dunk" || play == "dunk_concede";
    // The athlete is compared only for the two dunk plays, and only if there is a cut-scene
    // athlete and a next ball holder other than -1. The remaining cases skip this check.
    if (dunks && court && court->GetCutsceneAthlete() && m_parts.m_matchManager->GetNextBallHolderId() != -1) {
        EXPECT_EQ(OpportunityHandlerCourt::CardInstanceIdOf(court->GetCutsceneAthlete()), m_parts.m_matchManager->GetNextBallHolderId());
    }
    FinishClutch();
    EXPECT_EQ(m_played.front(), play);
    // The other plays may lead on to more, so for them the outcome check in FinishClutch has to
    // do.
    if (GetParam().m_scoresAtOnce) {
        EXPECT_EQ(m_played.size(), 1u) << Chain();
        EXPECT_EQ(m_goals, std::vector<bool>{true}) << "the take-off swipe dunks and the release scores";
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, PowerPlayChainsComingTest,
                         ::testing::Values(ComingCase{"dunk", true}, ComingCase{"tip_off", false}, ComingCase{"sideline_restart", false},
                                           ComingCase{"dunk_concede", false}));

// The court camera follows the play's own rules (the defender's eye, the ball holder's shoulder, the
// jump); what it shows comes from the layouts. Every layout, authored and mirrored, must show the
// ball or one of the play's athletes (the player athlete is not drawn) from its first frames until
// the play is decided, left to run out without a swipe. The screen's shape is the window's, 9:16.
TEST_F(PowerPlayChainsTest, EveryLayoutKeepsTheBallOrItsAthletesInViewUntilThePlayIsDecided)
{
    // Real seconds: slow motion stretches what a player waits through.
    constexpr float FIRST_SIGHT_LIMIT = 0.25f;
    constexpr float BLANK_LIMIT = 0.5f;
    // A point counts when it lies this far inside the screen's edges.
    constexpr float INSET = 0.05f;
    LoadMatch({true});
    Flow().RetryCost(-1);
    engine::Random::InitState(5);
    // One clutch serves the whole sweep: each layout is put in place of the play before it,
    // without the chain ever being played out.
    Flow().StartClutchEvent(false);
    AthleteFactory& athletes = *FindSingleton<AthleteFactory>();
    const OpportunityLayoutData& data = *m_parts.m_matchManager->GetOpportunityLayoutData();
    // Counts each layout twice, once as authored and once mirrored.
    int played = 0;
    for (const OpportunityLayoutsByTypeContainer& container : data.m_opportunityTypes) {
        const std::string& play = container.OpportunityLayoutType;
        for (const OpportunityLayout& layout : container.OpportunityLayouts()) {
            for (const bool mirrored : {false, true}) {
                SCOPED_TRACE(layout.LayoutName + (mirrored ? " mirrored" : ""));
                m_parts.m_matchManager->SetCurrentOpportunity(play, layout.LayoutName, mirrored, layout.LayoutDifficulty);
                Flow().StartNextOpportunity(true);
                const auto* active = dynamic_cast<MatchPlayHandler*>(Flow().GetActiveOpportunityHandler());
                const OpportunityHandlerBase* handler = active ? active->GetHandler() : nullptr;
                ASSERT_NE(handler, nullptr);
                // The tip-off's jump ball is what the player swipes at: it stays in view from the toss until
                // it falls back past the hands it left.
                const bool watchBall = play == "tip_off";
                // The height the ball is tossed from, used as the reference for both its rise and
                // its fall.
                const float tossHeight = OpportunityHandlerTipOff::TIP_OFF_BALL_POS.y;
                // The rise needs a margin of 0.1 so that small movements in the hands do not
                // count. From a height of 2.0, the ball must pass 2.1 and then drop below 2.0 for
                // the toss to be over.
                bool tossRose = false, tossOver = false;
                // The -1 in firstSight means not seen yet. The check for at least 0 is what
                // catches a play that never comes into view, since -1 would pass the upper limit.
                float elapsed = 0.0f, blank = 0.0f, longestBlank = 0.0f, firstSight = -1.0f, ballUnseen = 0.0f;
                RunUntil([&] {
                    const engine::Camera& camera = *m_parts.m_cameras->GetCamera();
                    const auto inView = [&](const Vector3& point) {
                        const Vector3 at = camera.WorldToViewportPoint(point);
                        // The depth test comes first because a point behind the camera can still
                        // project to coordinates inside the screen. With the inset, x 0.04 is out
                        // and 0.06 is in.
                        return at.z > 0.0f && at.x > INSET && at.x < 1.0f - INSET && at.y > INSET && at.y < 1.0f - INSET;
                    };
                    const bool ballShown = inView(m_parts.m_court->GetBallPosition());
                    bool shown = ballShown;
                    for (SceneObject* athlete : athletes.GetActiveAthletes(true, true, false))
                        for (const float height : {0.3f, 1.0f, 1.8f})
                            shown = shown || inView(athlete->GetTransform()->Position() + Vector3(0.0f, height, 0.0f));
                    // Added before the check below, so a play in view at once gets the length of
                    // one frame, not 0.
                    elapsed += engine::Time::UnscaledDeltaTime();
                    if (shown && firstSight < 0.0f)
                        firstSight = elapsed;
                    // Any sight resets the gap, and the longest single one is kept: gaps of 0.3
                    // and 0.4 seconds pass the limit, one of 0.6 does not. A blank start counts as
                    // a gap too.
                    blank = shown ? 0.0f : blank + engine::Time::UnscaledDeltaTime();
                    longestBlank = std::max(longestBlank, blank);
                    const State state = handler->GetOpportunityState();
                    // The ball is watched only before and during the input window.
                    if (watchBall && (state == State::OpportunityStatePreInput || state == State::OpportunityStateInputWindow)) {
                        const float ballHeight = m_parts.m_court->GetBallPosition().y;
                        tossRose = tossRose || ballHeight > tossHeight + 0.1f;
                        tossOver = tossOver || (tossRose && ballHeight < tossHeight);
                        // Time counts from the start of PreInput, before the ball has risen, since
                        // tossOver is still false then.
                        if (!tossOver && !ballShown)
                            ballUnseen += engine::Time::UnscaledDeltaTime();
                    }
                    return state == State::OpportunityStatePostInput || state == State::OpportunityStateResolved ||
                           state == State::OpportunityStateFinished;
                }, 30.0f);
                ++played;
                EXPECT_GE(firstSight, 0.0f) << "nothing of the play is ever in view";
                EXPECT_LE(firstSight, FIRST_SIGHT_LIMIT) << "seconds before anything of the play is in view";
                EXPECT_LE(longestBlank, BLANK_LIMIT) << "seconds of empty court";
                if (watchBall) {
                    EXPECT_TRUE(tossRose) << "the jump ball is tossed";
                }
                // An exact comparison is fine here: the sum starts at 0 and grows only in frames
                // without the ball. For plays other than the tip-off it stays 0.
                EXPECT_EQ(ballUnseen, 0.0f) << "seconds the tossed jump ball is out of view";
            }
        }
    }
    // Keeps the test from passing on empty or badly loaded layout data. At two runs per layout,
    // more than 200 needs at least 101 layouts.
    EXPECT_GT(played, 200);
}

// A block that is not made fails at once; then the match offers its retry only while one is left
// and paid for. With no retry left (cost -1) nothing pauses: the shot's cut-scene follows and the
// play ends.
struct BlockRetryCase
{
    // Given to RetryCost as it is; -1 means that no retry is left.
    int m_retryCost;
    // Whether both the pause and the countdown are expected.
    bool m_offered;
};

class PowerPlayBlockRetryTest : public PowerPlayChainsTest, public ::testing::WithParamInterface<BlockRetryCase>
{
};

TEST_P(PowerPlayBlockRetryTest, AMissedBlockPausesForTheRetryOnlyWhileOneIsLeft)
{
    // Set before the match loads and enough for either cost used below, 1 or 2, so a missing offer
    // cannot come from a lack of currency.
    Record().PremiumCurrency = 5;
    LoadMatch({true});
    engine::Random::InitState(3);
    Flow().StartClutchEvent(false);
    Flow().RetryCost(GetParam().m_retryCost);
    // A named layout, so that every case fails the same block whatever the clutch drew.
    m_parts.m_matchManager->SetCurrentOpportunity("block_shot", "block_shot_01_000", false, 1);
    Flow().StartNextOpportunity(true);
    const auto* active = dynamic_cast<MatchPlayHandler*>(Flow().GetActiveOpportunityHandler());
    const OpportunityHandlerBase* handler = active ? active->GetHandler() : nullptr;
    ASSERT_NE(handler, nullptr);
    // These keep what was seen in any frame, because a pause or a cut-scene may be over by the
    // time the loop ends.
    bool paused = false, countdown = false, cutscene = false;
    // No swipe: the window runs out and the block fails.
    RunUntil([&] {
        paused = paused || Flow().IsGamePaused();
        countdown = countdown || Flow().IsRetryCountdownActive();
        cutscene = cutscene || handler->GetOpportunityState() == State::OpportunityStateCutscene;
        // Nobody answers the offer here, so the loop stops once the countdown runs. Without an
        // offer it goes on until the play is finished.
        return handler->GetOpportunityState() == State::OpportunityStateFinished || countdown;
    }, 20.0f);
    EXPECT_EQ(paused, GetParam().m_offered) << "the scene pauses for the retry offer";
    EXPECT_EQ(countdown, GetParam().m_offered) << "the retry countdown runs";
    // Checked only without an offer, because otherwise the loop has stopped at the countdown,
    // before the play could go on.
    if (!GetParam().m_offered) {
        EXPECT_TRUE(cutscene) << "the shot's cut-scene follows at once";
        EXPECT_EQ(handler->GetOpportunityState(), State::OpportunityStateFinished);
    }
}

// Two affordable costs that must bring the offer, and the -1 that must not.
INSTANTIATE_TEST_SUITE_P(Costs, PowerPlayBlockRetryTest,
                         ::testing::Values(BlockRetryCase{1, true}, BlockRetryCase{2, true}, BlockRetryCase{-1, false}));

}  // namespace


