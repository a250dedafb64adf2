/*
 * Runs athletes in a small engine and checks how the base class changes their position, yaw,
 * movement clock and requested states. The fixture supplies audio and a fake match controller, and
 * Place adds a TestAthlete, which records the requested states in m_states. Tests of movement step
 * the engine first and then call the update method by hand, while play events arrive through the
 * fake controller and the shared ball and opportunity events. Expected values follow from the 2
 * m/s base speed, the 3 s standing run and the ball's radius.
 */
#include "powerplay/athletes/AthleteComponentBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/testing/AthleteTestRig.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using athlete_testing::MakeAthlete;
using athlete_testing::TestAthlete;
using engine::Vector3;
using State = AthleteComponentBase::EAthleteState;
using Movement = AthleteComponentBase::EAthletePreThrowMovement;

// Members are built in declaration order, so the engine exists before the constructor's body
// creates scene objects in it, and it is destroyed after the other members.
class AthleteBaseTest : public ::testing::Test
{
protected:
    AthleteBaseTest() : m_audio(std::make_shared<DesktopAudioSystem>())
    {
        // The audio system is set before the AudioManager is added, so a system is already present
        // when the manager starts.
        NativeAudio::SetSystem(m_audio);
        engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        // Place hands no controller to the athlete, yet the athlete listens to this one, so it
        // must exist before the first Initialise.
        m_controller = engine::SceneObject::Create("GameFlowNode")->AddComponent<court_testing::FakeMatchController>();
    }
    // The system pointer is global; clearing it keeps this fixture's audio from carrying over into
    // the next test.
    ~AthleteBaseTest() override { NativeAudio::SetSystem(nullptr); }

    /// An athlete at `position` with a test kind initialised for a run to `destination`.
    TestAthlete* Place(const std::string& name, const Vector3& position, Movement movement, const Vector3& destination,
                       float speedScale = 1.0f, float startT = 0.0f, float width = 1.1f, float height = 2.0f)
    {
        AthleteAnimationComponent* anim = MakeAthlete(name);
        // Set before Initialise, so the athlete already stands at its start when the run is set
        // up.
        anim->GetTransform()->SetPosition(position);
        auto* athlete = anim->GetSceneObject()->AddComponent<TestAthlete>();
        // The fixed 90 is the destination yaw, which the looping test expects to see on arrival.
        athlete->Initialise("blocker", movement, speedScale, destination, 90.0f, startT, width, height);
        return athlete;
    }
    // Advances engine time only; a test that wants movement calls the athlete's update method
    // itself after each step.
    void Frames(int count, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(delta);
    }
    int Squeaks() const { return static_cast<int>(m_audio->InstancesOf(AudioConstants::SFX_GAME_COURT_SHOE_SQUEEK).size()); }

    engine::Engine m_engine;
    std::shared_ptr<DesktopAudioSystem> m_audio;
    court_testing::FakeMatchController* m_controller = nullptr;
};

TEST_F(AthleteBaseTest, InitialiseSetsTheAnimationSpeedFromTheRunAndListensToThePlay)
{
    TestAthlete* athlete = Place("A", Vector3::Zero(), Movement::PrethrowMovementMovingLooping, Vector3(0, 0, 4), 0.5f);
    EXPECT_EQ(athlete->GetAthleteState(), State::AthleteStateNotSet);
    EXPECT_FLOAT_EQ(athlete->GetComponent<AthleteAnimationComponent>()->GetLastSpeed(), 1.0f) << "scale 0.5 x speed 2";
    // The setup event measures the run: from the origin to z = 4 is 4 m.
    m_controller->RaiseOpportunitySetup();
    EXPECT_FLOAT_EQ(athlete->GetDistanceToTravel(), 4.0f);

    m_controller->SetPaused(true);
    EXPECT_TRUE(athlete->IsPaused());
    EXPECT_FLOAT_EQ(athlete->GetComponent<engine::Animator>()->Speed(), 0.0f);
    m_controller->SetPaused(false);
    EXPECT_FLOAT_EQ(athlete->GetComponent<engine::Animator>()->Speed(), 1.0f);

    // An athlete ignores its own catch, so nothing is recorded. Being passed by the ball, or a
    // catch with no athlete given, each requests the idle state, which makes the two entries
    // expected below.
    OpportunityHandlerBase::AthleteCaughtBall.Raise(athlete->GetSceneObject());
    EXPECT_TRUE(athlete->m_states.empty()) << "its own catch";
    BallPhysicsComponent::BallPassedAthlete.Raise(athlete->GetSceneObject(), Vector3::Zero(), 1.0f);
    OpportunityHandlerBase::AthleteCaughtBall.Raise(nullptr);
    EXPECT_EQ(athlete->m_states, (std::vector<State>{State::AthleteStatePostthrowIdle, State::AthleteStatePostthrowIdle}));

    // Destroy only marks the athlete, and removal waits for the end of the frame. The raw pointer
    // may therefore be read until Frames(1) runs; after that only the Ref may be used.
    const engine::Ref<TestAthlete> ref(athlete);
    athlete->Destroy();
    EXPECT_TRUE(athlete->IsDestroyed());
    EXPECT_TRUE(m_controller->m_setupListeners.empty());
    EXPECT_TRUE(m_controller->m_pauseListeners.empty());
    // This same event added an idle state earlier, so a listener left behind would raise the count
    // to three.
    OpportunityHandlerBase::AthleteCaughtBall.Raise(nullptr);
    EXPECT_EQ(athlete->m_states.size(), 2u) << "no listener is left after Destroy";
    Frames(1);
    EXPECT_FALSE(ref) << "removed at the end of the frame";
}

TEST_F(AthleteBaseTest, AStartFractionOf999StartsAtARandomPointAndOthersOnce)
{
    // A fixed seed makes the three random starts the same on every run of the test.
    engine::Random::InitState(3);
    std::vector<float> starts;
    for (int i = 0; i < 3; ++i) {
        TestAthlete* athlete = Place("R" + std::to_string(i), Vector3::Zero(), Movement::PrethrowMovementMovingLooping, Vector3(0, 0, 4),
                                     1.0f, 999.0f);
        athlete->RecalculateMovement(true);
        athlete->StartStandardMovementToTarget();
        EXPECT_GE(athlete->GetMovementTime(), 0.0f);
        EXPECT_LE(athlete->GetMovementTime(), 2.0f) << "4 m at 2 m/s";
        // The 999 marker is used up by the start, so a later start begins at the beginning of the
        // run.
        EXPECT_FLOAT_EQ(athlete->GetPreThrowMovementStartT(), 0.0f);
        starts.push_back(athlete->GetMovementTime());
    }
    // Two equal starts are allowed; only three identical ones would show that the point is not
    // random.
    EXPECT_FALSE(starts[0] == starts[1] && starts[1] == starts[2]);

    TestAthlete* fixed = Place("F", Vector3::Zero(), Movement::PrethrowMovementMovingLooping, Vector3(0, 0, 4), 1.0f, 0.25f);
    fixed->RecalculateMovement(true);
    fixed->StartStandardMovementToTarget();
    // 4 m at 2 m/s lasts 2 s, and a quarter of that is 0.5 s.
    EXPECT_FLOAT_EQ(fixed->GetMovementTime(), 0.5f);
    fixed->StartStandardMovementToTarget();
    EXPECT_FLOAT_EQ(fixed->GetMovementTime(), 0.0f) << "the fraction is used once";
}

TEST_F(AthleteBaseTest, ShortRunsAndAStoppedScaleStandForThreeSeconds)
{
    struct Case { Vector3 m_destination; float m_scale; };
    // The first run is under the 1 m minimum; the second is long enough, but at speed 0 it would
    // have no finite duration. Both must fall back to the standing time.
    for (const Case c : {Case{Vector3(0, 0, 0.9f), 1.0f}, Case{Vector3(0, 0, 4), 0.0f}}) {
        // The start fraction of 0.5 makes the duration visible through the clock: 0.5 x 3 s = 1.5
        // s.
        TestAthlete* athlete = Place("S", Vector3::Zero(), Movement::PrethrowMovementMovingOneway, c.m_destination, c.m_scale, 0.5f);
        athlete->RecalculateMovement(true);
        athlete->StartStandardMovementToTarget();
        EXPECT_FLOAT_EQ(athlete->GetMovementTime(), 1.5f) << "half of the 3 s standing run, scale " << c.m_scale;
    }
}

TEST_F(AthleteBaseTest, ALoopingRunReversesAtEachEndAndAOneWayRunEndsStatic)
{
    TestAthlete* looping = Place("L", Vector3::Zero(), Movement::PrethrowMovementMovingLooping, Vector3(0, 0, 2));
    TestAthlete* oneWay = Place("O", Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 2));
    for (TestAthlete* athlete : {looping, oneWay}) {
        athlete->RecalculateMovement(true);
        athlete->StartStandardMovementToTarget();
    }
    std::vector<float> loopZ;
    std::vector<float> loopYaw;
    // 2 m at 2 m/s takes 1 s, or eight frames of 0.125 s, so frame 7 is the first arrival and
    // frame 15 the return. The step is exact in binary, so eight of them add up to exactly 1 s.
    for (int frame = 0; frame < 20; ++frame) {
        // The engine steps first, so both updates work with this frame's time.
        Frames(1, 0.125f);
        for (TestAthlete* athlete : {looping, oneWay})
            athlete->UpdatePreThrowMovement(true);
        loopZ.push_back(looping->GetTransform()->Position().z);
        loopYaw.push_back(looping->GetTransform()->EulerAngles().y);
    }
    EXPECT_NEAR(loopZ[7], 2.0f, 1e-4f) << "1 s to cover 2 m";
    EXPECT_NEAR(loopYaw[7], 90.0f, 1e-3f) << "turned to the destination's yaw on arrival";
    EXPECT_NEAR(loopZ[15], 0.0f, 1e-4f) << "and back";
    EXPECT_NEAR(loopYaw[15], 0.0f, 1e-3f);
    // A linear run would also be at 1 m here; the check on the first frame below is what shows the
    // easing.
    EXPECT_NEAR(loopZ[3], 1.0f, 1e-4f) << "half-way at half time";
    EXPECT_LT(loopZ[0], 0.2f) << "eased at the start (a linear run would be at 0.25)";
    EXPECT_NEAR(oneWay->GetTransform()->Position().z, 2.0f, 1e-4f);
    ASSERT_FALSE(oneWay->m_states.empty());
    // Arrival is on frame 7, and each update from 7 to 19 requests the static state again: 13
    // requests.
    EXPECT_EQ(oneWay->m_states.size(), 13u) << "from its arrival on; the test kind never leaves the run";
    for (const State state : oneWay->m_states)
        EXPECT_EQ(state, State::AthleteStatePrethrowStatic);
}

TEST_F(AthleteBaseTest, AfterTheThrowTheRunStaysOnTheCourt)
{
    TestAthlete* athlete = Place("P", Vector3(6, 0, 13), Movement::PrethrowMovementStatic, Vector3::Zero());
    // The start is inside the court and the target lies beyond both limits, so x and z each have
    // to be held back.
    athlete->SetPostThrowRun(Vector3(9, 0, 17), 1.0f);
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        athlete->UpdatePostThrowMovement();
        const Vector3 p = athlete->GetTransform()->Position();
        EXPECT_LE(std::abs(p.x), 6.9f);
        EXPECT_LE(std::abs(p.z), 14.35f);
    }
    // Only the last request is compared, so earlier ones do not matter as long as the run ends
    // ready.
    EXPECT_EQ(athlete->m_states.back(), State::AthleteStatePostthrowReady);
}

// One ball step and its two expected answers. A hit implies a pass, but a pass without a hit is
// the ball going by beside or above the athlete.
struct HitCase
{
    const char* m_name;
    Vector3 m_start;
    Vector3 m_end;
    bool m_hit;
    bool m_passed;
};

TEST_F(AthleteBaseTest, TheBallTestUsesThePlaneTowardTheThrowerAndTheRectangle)
{
    // The athlete at the origin faces a thrower at -z: its plane is z = -0.5.
    TestAthlete* blocker = Place("B", Vector3::Zero(), Movement::PrethrowMovementStatic, Vector3::Zero());
    blocker->SetThrowOrigin(Vector3(0, 0, -10));
    // For a width of 1.1 the rectangle reaches 0.55 + 0.121 = 0.671 to the side, so x = 0.67 hits
    // and 0.7 misses. At y = 2.2 the ball clears the 2 m height even with its radius added. The
    // last two steps make no progress through the plane, so they must report neither a hit nor a
    // pass, even though they lie on it.
    const HitCase cases[] = {
        {"through the middle", Vector3(0, 1, -2), Vector3(0, 1, 0), true, true},
        {"at the edge with the ball's radius", Vector3(0.67f, 1, -2), Vector3(0.67f, 1, 0), true, true},
        {"beside it", Vector3(0.7f, 1, -2), Vector3(0.7f, 1, 0), false, true},
        {"above it", Vector3(0, 2.2f, -2), Vector3(0, 2.2f, 0), false, true},
        {"short of the plane", Vector3(0, 1, -2), Vector3(0, 1, -0.6f), false, false},
        {"parallel to the plane", Vector3(-1, 1, -0.5f), Vector3(1, 1, -0.5f), false, false},
        {"no step", Vector3(0, 1, -0.5f), Vector3(0, 1, -0.5f), false, false},
    };
    for (const HitCase& c : cases) {
        Vector3 point;
        Vector3 normal;
        // Starts as true, so the cases that expect false show that HitTest writes it even when
        // nothing is crossed.
        bool passed = true;
        EXPECT_EQ(blocker->HitTest(c.m_start, c.m_end, point, normal, passed), c.m_hit) << c.m_name;
        EXPECT_EQ(passed, c.m_passed) << c.m_name;
        // The point is meaningful only when the plane was crossed, and a crossing beside or above
        // the athlete must report it too.
        if (c.m_passed) {
            EXPECT_NEAR(point.z, -0.5f, 1e-4f) << c.m_name;
        }
    }

    // With both sizes negative, even the step through the middle must not hit.
    TestAthlete* player = Place("Player", Vector3::Zero(), Movement::PrethrowMovementStatic, Vector3::Zero(), 1.0f, 0.0f, -1.0f, -1.0f);
    player->SetThrowOrigin(Vector3(0, 0, -10));
    for (const HitCase& c : cases) {
        Vector3 point;
        Vector3 normal;
        bool passed = false;
        EXPECT_FALSE(player->HitTest(c.m_start, c.m_end, point, normal, passed)) << "the player athlete, " << c.m_name;
    }
}

TEST_F(AthleteBaseTest, OnlyTheOwnersFootstepsSqueak)
{
    TestAthlete* listener = Place("Listener", Vector3::Zero(), Movement::PrethrowMovementStatic, Vector3::Zero());
    // Has an animation component but no athlete behaviour, so a squeak could only come from the
    // listener reacting to someone else's footsteps.
    AthleteAnimationComponent* stranger = MakeAthlete("Stranger");
    // At one chance in ten, 200 footsteps without a squeak are next to impossible, so a count of
    // zero shows the events were ignored.
    for (int i = 0; i < 200; ++i)
        stranger->AnimationEvent(static_cast<int>(AnimationEventType::LeftFootstep));
    EXPECT_EQ(Squeaks(), 0) << "another athlete's footsteps";

    auto* own = listener->GetComponent<AthleteAnimationComponent>();
    for (int i = 0; i < 200; ++i)
        own->AnimationEvent(static_cast<int>(i % 2 ? AnimationEventType::LeftFootstep : AnimationEventType::RightFootstep));
    // About 20 squeaks are expected from 200 footsteps. The bounds are wide because the seed is
    // not fixed here.
    EXPECT_GT(Squeaks(), 5);
    EXPECT_LT(Squeaks(), 60) << "about one in ten";
    const int footsteps = Squeaks();
    for (int i = 0; i < 200; ++i)
        own->AnimationEvent(static_cast<int>(AnimationEventType::BallBounce));
    EXPECT_EQ(Squeaks(), footsteps) << "only footsteps squeak";
}

}  // namespace

namespace {

// The target is a position, and the expected yaw is given in the range 0 to 360 that WrappedYaw
// returns.
struct FacingCase
{
    const char* m_name;
    Vector3 m_target;
    float m_yaw;
};

float WrappedYaw(const TestAthlete* athlete)
{
    // fmod keeps the sign of its input, so 360 is added first: -90 becomes 270 instead of staying
    // negative.
    return std::fmod(athlete->GetTransform()->EulerAngles().y + 360.0f, 360.0f);
}

TEST_F(AthleteBaseTest, AnAthleteRunningForwardFacesTheTargetForwardsSidewaysOrBackwards)
{
    // Each target lies slightly off its axis, which shows that the yaw snaps to a quarter turn
    // instead of pointing exactly. The one ahead is about 3 degrees off the run along +z and still
    // gives 0.
    const FacingCase cases[] = {
        {"ahead", Vector3(0.5f, 0, 10), 0.0f},
        {"to the right", Vector3(5, 0, 0.5f), 90.0f},
        {"to the left", Vector3(-5, 0, 0.5f), 270.0f},
        {"behind", Vector3(0.5f, 0, -10), 180.0f},
    };
    for (const FacingCase& c : cases) {
        TestAthlete* athlete = Place("T", Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 4));
        athlete->RecalculateMovement(true);
        athlete->RotateToFacePositionAndMovement(c.m_target);
        EXPECT_NEAR(WrappedYaw(athlete), c.m_yaw, 1e-3f) << c.m_name;
        // The chosen yaw must also become the destination rotation, or the rest of the run would
        // turn the athlete back toward the old one.
        EXPECT_NEAR(std::fmod(athlete->GetDestinationRotation() + 360.0f, 360.0f), c.m_yaw, 1e-3f) << c.m_name;
    }
}

TEST_F(AthleteBaseTest, TurningToAPositionTakesTheExtraTurnAwayAndSmoothTurnsGoPartWay)
{
    TestAthlete* athlete = Place("T", Vector3(1, 0, 1), Movement::PrethrowMovementStatic, Vector3::Zero());
    // The target is 10 m along +x and 5 m up; only the horizontal offset counts, giving yaw 90.
    athlete->RotateToFacePosition(Vector3(11, 5, 1), 0.0f);
    EXPECT_NEAR(WrappedYaw(athlete), 90.0f, 1e-3f) << "the target's height does not tilt it";
    // The extra turn is in radians and is subtracted: 90 degrees toward the target less 90 gives
    // 0.
    athlete->RotateToFacePosition(Vector3(11, 0, 1), engine::Mathf::PI / 2.0f);
    EXPECT_NEAR(WrappedYaw(athlete), 0.0f, 1e-3f);

    // Starts from the yaw of 0 left by the call above: half of the 90 degree turn gives 45, and a
    // share of 1 then covers the rest. The order of these calls matters.
    athlete->SmoothRotateToFacePosition(Vector3(11, 0, 1), 0.0f, 0.5f);
    EXPECT_NEAR(WrappedYaw(athlete), 45.0f, 1e-2f);
    athlete->SmoothRotateToFacePosition(Vector3(11, 0, 1), 0.0f, 1.0f);
    EXPECT_NEAR(WrappedYaw(athlete), 90.0f, 1e-2f);
}

}  // namespace
