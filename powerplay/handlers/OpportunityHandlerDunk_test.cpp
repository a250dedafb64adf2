/*
 * Tests the player's dunk and the conceded attempt on a rig that replaces the match scene, the
 * athlete factory, the cameras and the ball effects. A test prepares the athlete, activates the
 * handler, steps the rig in frames of a sixtieth of a second and raises the swipe and release
 * events by hand. It then reads the recorded events and calls, together with the handler's state
 * and timer. The conceded tests choose their outcome by seed: Draws repeats the random calls of
 * the activation, and SeedWhere searches for a seed that gives the wanted result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/handlers/OpportunityHandlerDunk.h"
#include "powerplay/handlers/OpportunityHandlerDunkConcede.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"
#include "powerplay/testing/CutsceneTestRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Position = PositionData::EAthletePosition;
using Dunk = OpportunityHandlerDunk;
using engine::SceneObject;
using engine::Vector3;

constexpr int DUNKER_CARD = 41;

/// The guided first match's dunk step, when on.
class FakeDunkStep final : public engine::Behaviour, public IOpportunityTutorial
{
public:
    // Writes the index only when one is set. With -1 the caller's own value stays, so the tests
    // that leave m_index alone do not force a variant.
    void GetDunkAnimIndexOverride(int& animIndex) const override
    {
        if (m_index >= 0)
            animIndex = m_index;
    }
    int m_index = -1;
};

/// Every phase of every variant: a 0.5 s run-up, the take-off of the given length, 0.8 s finishes.
std::map<std::string, float> DunkClips(float takeOff)
{
    std::map<std::string, float> clips;
    // The names come from the handler's own patterns and AnimName, so a clip the handler asks for
    // is found here under the same key.
    for (const std::string_view pattern : Dunk::ANIM_VARIANTS) {
        clips[Dunk::AnimName(pattern, Dunk::INTRO_ANIM_STRING)] = 0.5f;
        clips[Dunk::AnimName(pattern, Dunk::INPUT_ANIM_STRING)] = takeOff;
        clips[Dunk::AnimName(pattern, Dunk::SUCCESS_ANIM_STRING)] = 0.8f;
        clips[Dunk::AnimName(pattern, Dunk::FAIL_ANIM_STRING)] = 0.8f;
    }
    return clips;
}

class DunkTest : public ::testing::Test
{
protected:
    DunkTest()
    {
        cutscene_testing::AddPlay(m_rig, "dunk", OpportunityDefines::EBaseType::BaseTypeDunk, true);
        m_player = SceneObject::Create("Player");
        m_rig.m_court.m_factory->m_player = engine::Ref<SceneObject>(m_player);
        // The tests do not update the handler themselves; they only step the rig's frames, so the
        // scene has to know which handler it drives.
        m_rig.m_scene->m_handler = &m_handler;
        // The same id as the dunker's card, which lets the tests check that the goal is credited
        // to that card.
        m_rig.m_scene->m_nextBallHolderId = DUNKER_CARD;
        m_step = SceneObject::Create("NUF")->AddComponent<FakeDunkStep>();
    }

    /// The dunker's take-off lasts `takeOff` s; the play starts from `start` and runs to its
    /// take-off.
    void StartDunk(const Vector3& start = {2.0f, 0.0f, 9.0f}, float takeOff = 0.6f)
    {
        // A new athlete is made for each start because the clip lengths belong to it. This is what
        // lets one test start two dunks with different take-offs.
        SceneObject* dunker = cutscene_testing::Athlete("Dunker", cutscene_testing::Card(DUNKER_CARD, Position::AthletePositionForward, 2.0f),
                                                        DunkClips(takeOff));
        m_rig.m_court.m_factory->m_cutscene = engine::Ref<SceneObject>(dunker);
        // Placed before the activation, since the start of the dunk is worked out from this
        // position.
        m_player->GetTransform()->SetPosition(start);
        m_handler.Activate("dunk", false);
        RunUntil(State::OpportunityStateInputWindow, 3.0f);
    }

    void RunUntil(State state, float seconds)
    {
        // The limit is counted in frames, so 3 seconds allow at most 180 steps. The loop ends
        // early once the state is reached.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && m_handler.GetOpportunityState() != state; ++i)
            m_rig.Frames(1);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run and may report further failures.
        ASSERT_EQ(m_handler.GetOpportunityState(), state);
    }

    // Raises the input event directly, as a diagonal stroke up to the right, without going through
    // touch handling.
    void Swipe() const { GameInputManager::SwipeInput.Raise(Vector3{0.1f, 0.1f, 0}, Vector3{0.9f, 0.9f, 0}, Vector3::Forward(), {}, true); }

    // Declared ahead of the handler: members are destroyed in reverse order, so the rig still
    // exists while the handler is being taken down.
    powerplay_testing::PowerPlayRig m_rig;
    cutscene_testing::PlayEvents m_events;
    OpportunityHandlerDunk m_handler;
    SceneObject* m_player = nullptr;
    FakeDunkStep* m_step = nullptr;
};

// The parameter is the part of the take-off that has passed when the swipe comes, from 0 at its
// start towards 1 at its end.
class DunkSwipeMomentTest : public DunkTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(DunkSwipeMomentTest, ASwipeAnywhereInTheTakeOffDunksAndTheTwoPointsComeWithTheRelease)
{
    StartDunk();
    EXPECT_TRUE(m_rig.m_scene->m_inputEnabled);
    // The take-off lasts 0.6 s of animation at the slowed speed.
    m_rig.Frames(static_cast<int>(GetParam() * 0.6f / m_rig.m_scene->m_playSpeed * 60.0f));
    ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    Swipe();

    // The early and the late swipe both expect the best quality: the moment within the take-off
    // makes no difference.
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessGreat});
    EXPECT_EQ(m_events.m_successGoals, std::vector<bool>{true});
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.2f);
    EXPECT_FALSE(m_rig.m_scene->m_inputEnabled);
    ASSERT_FALSE(m_rig.m_scene->m_feedback.empty());
    EXPECT_EQ(m_rig.m_scene->m_feedback.back().m_anim, "popup_dunk_ok");
    EXPECT_EQ(m_rig.m_effects->m_calls.back(), "AddTrail 2") << "the scrolling trail";
    EXPECT_TRUE(m_events.m_goals.empty()) << "the points wait for the release at the rim";

    AthleteHoldingBallComponent::BallReleased.Raise();
    ASSERT_EQ(m_events.m_goals.size(), 1u);
    EXPECT_TRUE(m_events.m_goals[0].m_isPlayer);
    EXPECT_EQ(m_events.m_goals[0].m_points, 2);
    EXPECT_EQ(m_events.m_goals[0].m_scorer, DUNKER_CARD);
    EXPECT_EQ(m_events.m_dunks, 1);
    // A second release must not score again, though the event reaches the handler a second time.
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_EQ(m_events.m_goals.size(), 1u) << "one release counts";

    // The resolved timer was 2.2 s, so 3 s are enough to reach the end of the play.
    RunUntil(State::OpportunityStateFinished, 3.0f);
    EXPECT_EQ(m_events.m_ended, 1);
}

INSTANTIATE_TEST_SUITE_P(EarlyAndLate, DunkSwipeMomentTest, ::testing::Values(0.0f, 0.8f));

TEST_F(DunkTest, AFingerStillDownWhenTheTakeOffEndsDunks)
{
    StartDunk();
    // No swipe event is raised here. The finger that is still down when the window runs out has to
    // count as one.
    m_rig.m_scene->m_touchActive = true;
    RunUntil(State::OpportunityStateResolved, 4.0f);
    EXPECT_EQ(m_events.m_successGoals, std::vector<bool>{true});
    EXPECT_TRUE(m_events.m_failures.empty());
    EXPECT_EQ(m_events.m_expired, 0);
}

TEST_F(DunkTest, WithoutASwipeTheDunkFailsOnlyWhenTheTakeOffRunsOutWithTheTooLateKey)
{
    StartDunk();
    // The take-off takes 2 s at the slowed speed, so the 4 s limit leaves room for the window to
    // run out by itself.
    RunUntil(State::OpportunityStateResolved, 4.0f);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_events.m_expired, 1);
    EXPECT_EQ(m_rig.m_scene->m_failureKeys, std::vector<std::string>{std::string(OpportunityHandlerBase::FAILURE_TOO_LATE_KEY)});
    EXPECT_EQ(m_rig.m_scene->m_failureRetries, std::vector<bool>{true}) << "a failed dunk offers the retry";
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.5f);

    // The release still arrives on a miss. It may give the rim sound, but no points.
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_TRUE(m_events.m_goals.empty()) << "the miss scores nothing";
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_COURT_RIM_HIT), 1);
}

TEST_F(DunkTest, AReleaseBeforeTheDecisionWaitsForIt)
{
    StartDunk();
    // Released inside the open window, before success or failure is known. The swipe alone then
    // has to bring the goal, with no second release.
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_TRUE(m_events.m_goals.empty());
    Swipe();
    ASSERT_EQ(m_events.m_goals.size(), 1u);
    EXPECT_EQ(m_events.m_goals[0].m_points, 2);
}

TEST_F(DunkTest, TheTakeOffLastsAsLongAsTheReferenceOneAtTheBasesSpeed)
{
    // The reference take-off is 0.6 s. One of 1.2 s is twice as long and is played at twice the
    // speed, 0.6 in place of 0.3, so both leave the player 2 s to swipe.
    for (const auto& [takeOff, factor] : {std::pair{0.6f, 1.0f}, std::pair{1.2f, 2.0f}}) {
        StartDunk({2.0f, 0.0f, 9.0f}, takeOff);
        // Difficulty 1: the base gives the table's slowest speed.
        EXPECT_FLOAT_EQ(m_rig.m_scene->m_playSpeed, 0.3f * factor) << takeOff;
        // Ends the play before the next pass of the loop starts another on the same handler.
        m_handler.Deactivate();
    }
}

// A starting position with a forced variant and a layout name, and the corrected position and
// camera side expected from them.
struct StartCase
{
    Vector3 m_start;
    int m_variant;
    std::string m_layout;
    Vector3 m_expected;
    /// Which side of the hoop the camera stands: the sign of its x offset.
    float m_cameraSide;
};

class DunkStartTest : public DunkTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(DunkStartTest, TheStartIsCorrectedBeforeTheDunkerFacesTheRimAndTheCameraPicksItsSide)
{
    const StartCase& c = GetParam();
    // The variant is forced through the tutorial step, since the correction depends on it and a
    // random one would make the expected position uncertain.
    m_step->m_index = c.m_variant;
    m_rig.m_scene->m_layout = c.m_layout;
    StartDunk(c.m_start);

    const Vector3 start = m_handler.GetDunkStartPos();
    EXPECT_FLOAT_EQ(start.x, c.m_expected.x);
    EXPECT_FLOAT_EQ(start.y, c.m_expected.y);
    EXPECT_FLOAT_EQ(start.z, c.m_expected.z);
    // The angle is taken from the expected corrected start, so a dunker turned before the
    // correction would face the wrong way and fail.
    const float yaw = OpportunityHandlerCourt::YawToward(c.m_expected, m_rig.World().GetOpponentsRimPosition());
    const Vector3 facing = m_handler.GetCutsceneAthlete()->GetTransform()->Forward();
    // The arguments are x then z, which measures the angle from the positive z axis, where a yaw
    // of 0 faces. The result is turned into degrees to match yaw.
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg, yaw, 1e-3f);

    const Vector3 hoop = m_rig.World().GetOpponentsHoop()->GetTransform()->Position();
    const Vector3 offset = m_handler.GetCameraPosition() - hoop;
    EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.z * offset.z), 4.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 1.1f, 1e-5f);
    // The product is positive only if the offset has the expected sign. A camera straight in line
    // with the hoop gives 0 and fails too.
    EXPECT_GT(offset.x * c.m_cameraSide, 0.0f);
    EXPECT_EQ(m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraFollowNode);
}

// The first case pulls a start at z 12.3 back to 11.75. The last two share start and layout and
// differ only in the variant: 3 gets a new position, 4 stays where it was. In the case with
// variant 3 the player stands at x -2 but the corrected x is positive, and the camera side follows
// the corrected one.
INSTANTIATE_TEST_SUITE_P(
    Starts, DunkStartTest,
    ::testing::Values(StartCase{{2.0f, 0.0f, 12.3f}, 0, "", {2.0f, 0.0f, 11.75f}, -1.0f},
                      // x exactly 0 takes the positive angle, as a start to the right does.
                      StartCase{{0.0f, 0.0f, 9.0f}, 4, "", {0.0f, 0.0f, 9.0f}, -1.0f},
                      StartCase{{-2.0f, 0.0f, 9.0f}, 4, "", {-2.0f, 0.0f, 9.0f}, 1.0f},
                      StartCase{{-2.0f, 0.0f, 9.0f}, 3, "dunk_01_004", {1.32492f, -1.324919f, 11.62799f}, -1.0f},
                      StartCase{{-2.0f, 0.0f, 9.0f}, 4, "dunk_01_004", {-2.0f, 0.0f, 9.0f}, 1.0f}));

TEST_F(DunkTest, TheGuidedFirstMatchAlwaysDunksTheFirstVariant)
{
    m_step->m_index = 0;
    // Several seeds are tried because with a single one a random choice could land on the first
    // variant by chance.
    for (const int seed : {1, 2, 3, 4, 5}) {
        engine::Random::InitState(seed);
        StartDunk();
        EXPECT_EQ(m_handler.GetAnimVariantIndex(), 0);
        EXPECT_EQ(m_rig.m_court.m_factory->m_cutsceneCalls.back().m_animName, "attacker_dunk_entry02");
        m_handler.Deactivate();
    }
    const auto& call = m_rig.m_court.m_factory->m_cutsceneCalls.back();
    EXPECT_EQ(call.m_athleteId, DUNKER_CARD);
    EXPECT_TRUE(call.m_friendly);
    EXPECT_TRUE(call.m_attachBall);
}

// The conceded attempt: the draws of the activation in their order.
struct ConcedeDraws
{
    bool m_dunk;
    int m_variant;
    float m_roll;
};

// Has to make the same Range calls as the handler's Activate, in the same order and with the same
// types, or the seeds found would lead to other outcomes. It leaves the generator advanced, so a
// test seeds it again before activating.
ConcedeDraws Draws(int seed)
{
    engine::Random::InitState(seed);
    ConcedeDraws draws{};
    draws.m_dunk = engine::Random::Range(0, 2) == 0;
    // A dunk picks among three patterns, a jump shot between two clips.
    draws.m_variant = engine::Random::Range(0, draws.m_dunk ? 3 : 2);
    draws.m_roll = engine::Random::Range(0.0f, 1.0f);
    return draws;
}

class DunkConcedeTest : public ::testing::Test
{
protected:
    DunkConcedeTest()
    {
        cutscene_testing::AddPlay(m_rig, "dunk_concede", OpportunityDefines::EBaseType::BaseTypeDunkConcede, false);
        auto& positions = *FindSingleton<DWKDataController>()->GetPositionsOpportunityDataResource();
        // Only the centre gets a row. A lookup under another position would find none and turn the
        // attempts that should score into misses.
        positions.m_positionsData.assign(PositionsOpportunityDataResource::NUM_POSITIONS, std::nullopt);
        PositionsOpportunityData centre;
        centre.ChanceToDunk = 0.6f;
        positions.m_positionsData[static_cast<std::size_t>(Position::AthletePositionCenter)] = centre;
        m_rig.m_scene->m_handler = &m_handler;
        m_rig.m_scene->m_nextBallHolderId = 7;
        m_teams->SetOpponentsTeamName("Rivals");
        m_attacker = cutscene_testing::Athlete("Attacker", cutscene_testing::Card(7, Position::AthletePositionCenter, 2.1f));
        m_rig.m_court.m_factory->m_cutscene = engine::Ref<SceneObject>(m_attacker);
    }

    /// The first seed from 1 whose draws pass the test.
    template <class Test>
    static int SeedWhere(Test test)
    {
        // Seeds start at 1, which leaves 0 free to mean that none was found; the ASSERT_TRUE on
        // the seeds then stops the test.
        for (int seed = 1; seed < 1000; ++seed)
            if (test(Draws(seed)))
                return seed;
        return 0;
    }

    powerplay_testing::PowerPlayRig m_rig;
    cutscene_testing::PlayEvents m_events;
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    OpportunityHandlerDunkConcede m_handler;
    SceneObject* m_attacker = nullptr;
};

TEST_F(DunkConcedeTest, TheOutcomeIsRolledAtActivationAgainstTheChanceToDunkAndShownByItsBanners)
{
    // The limit of 0.6 is the centre's chance set in the fixture. A roll equal to the chance
    // counts as scored, because the handler misses only on a greater one.
    const int missedThree = SeedWhere([](const ConcedeDraws& d) { return !d.m_dunk && d.m_variant == 1 && d.m_roll > 0.6f; });
    const int scoredThree = SeedWhere([](const ConcedeDraws& d) { return !d.m_dunk && d.m_variant == 1 && d.m_roll <= 0.6f; });
    const int scoredTwo = SeedWhere([](const ConcedeDraws& d) { return !d.m_dunk && d.m_variant == 0 && d.m_roll <= 0.6f; });
    const int scoredDunk = SeedWhere([](const ConcedeDraws& d) { return d.m_dunk && d.m_roll <= 0.6f; });
    ASSERT_TRUE(missedThree && scoredThree && scoredTwo && scoredDunk);

    struct Case
    {
        int m_seed;
        bool m_misses;
        int m_points;
        std::string m_anim;
    };
    for (const Case& c : {Case{missedThree, true, 3, "atk_3pt_concessnSource"}, Case{scoredThree, false, 3, "atk_3pt_concessnSource"},
                          Case{scoredTwo, false, 2, "atk_2pt_concessnSource"}, Case{scoredDunk, false, 2, ""}}) {
        SCOPED_TRACE(c.m_seed);
        // The records pile up over the cases, so each case starts with empty ones.
        m_events.m_goals.clear();
        m_rig.m_scene->m_failureKeys.clear();
        m_rig.m_scene->m_failureRetries.clear();
        m_rig.m_scene->m_successTexts.clear();
        engine::Random::InitState(c.m_seed);
        m_handler.Activate("dunk_concede", false);
        EXPECT_EQ(m_handler.GetOpportunitySuccessful(), c.m_misses) << "decided before the attempt is seen";
        EXPECT_EQ(m_handler.GetPointsScored(), c.m_points);
        // The dunk seed is chosen without regard to its variant, so that case gives no animation
        // name to compare.
        if (!c.m_anim.empty()) {
            EXPECT_EQ(m_handler.GetAttemptAnim(), c.m_anim);
        }
        EXPECT_FALSE(m_rig.m_court.m_factory->m_cutsceneCalls.back().m_friendly);
        m_rig.Frames(3);
        ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput);

        AthleteHoldingBallComponent::BallReleased.Raise();
        EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
        // A miss is the player's success, so it gets the longer success delay.
        EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), c.m_misses ? 2.2f : 1.5f);
        if (c.m_misses) {
            EXPECT_TRUE(m_events.m_goals.empty());
            EXPECT_EQ(m_rig.m_scene->m_successTexts, std::vector<std::string>{"[ID_HUD_POPUP_OPPONENT_MISSES]"});
        } else {
            ASSERT_EQ(m_events.m_goals.size(), 1u);
            EXPECT_FALSE(m_events.m_goals[0].m_isPlayer);
            EXPECT_EQ(m_events.m_goals[0].m_points, c.m_points);
            EXPECT_EQ(m_events.m_goals[0].m_scorer, 7);
            EXPECT_EQ(m_rig.m_scene->m_failureKeys, std::vector<std::string>{"HUD_POPUP_OTHER_SCORED"});
            EXPECT_EQ(m_rig.m_scene->m_failureReplacements.back(), "Rivals");
            // A conceded score is no play failure: nothing would offer the retry or undo the goal.
            EXPECT_EQ(m_rig.m_scene->m_failureRetries, std::vector<bool>{false});
        }
        // The count of ended plays is not reset between cases, so the check compares against its
        // value before the wait.
        const int ended = m_events.m_ended;
        // 150 frames are 2.5 s, longer than both delays; the 2.2 s of a miss take 132 frames.
        m_rig.Frames(150);
        EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateFinished);
        EXPECT_EQ(m_events.m_ended, ended + 1);
        m_handler.Deactivate();
    }
    EXPECT_TRUE(m_events.m_successes.empty()) << "the conceded plays raise neither success nor failure";
    EXPECT_TRUE(m_events.m_failures.empty());
    EXPECT_FALSE(m_rig.m_scene->m_inputEnabled);
}

TEST_F(DunkConcedeTest, AnAttackerWhoLetsGoDuringTheBlendInIsShownOnceTheAttemptStarts)
{
    m_handler.Activate("dunk_concede", true);
    // Raised while the blend-in still runs, which is earlier than the state that waits for the
    // release.
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateTransition);
    EXPECT_TRUE(m_events.m_goals.empty() && m_rig.m_scene->m_successTexts.empty());
    m_rig.Frames(100);
    EXPECT_EQ(m_events.m_started, 1);
    EXPECT_NE(m_handler.GetOpportunityState(), State::OpportunityStatePreInput) << "the play does not wait for a second release";
    // No seed is set, so the attempt may score or miss. One of the two gives a goal and the other
    // a banner, so the sum is 1 either way.
    EXPECT_EQ(m_events.m_goals.size() + m_rig.m_scene->m_successTexts.size(), 1u);
}

}  // namespace
