/*
 * Runs the court cameras inside a power play rig and checks where the view stands, where it looks
 * and how wide it sees. Tests place the ball or an athlete, activate a camera through the manager,
 * step whole frames and compare the result with values worked from offsets, heights and the
 * screen's shape. Throws, rim hits and successes are raised by hand as events, which takes a
 * camera through its stages without playing a real shot. Frame counts rest on sixty frames a
 * second.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtCameras.h"
#include "powerplay/court/GameCamera.h"
#include "powerplay/testing/PowerPlayTestRig.h"

namespace {

using Kind = CameraManager::EActiveCamera;
using engine::Vector3;

// Compares axis by axis, so a failure names the axis that is off; the tolerance absorbs float
// rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets a fresh rig and player. Game() and View() dereference unchecked, so they rely on
// the rig having built its cameras.
class CamerasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_player = engine::SceneObject::Create("Player");
        m_rig.m_court.m_factory->m_player = engine::Ref<engine::SceneObject>(m_player);
    }

    GameCamera& Game() const { return *m_rig.m_cameras->GetGameCamera(); }
    engine::Camera& View() const { return *m_rig.m_cameras->GetCamera(); }

    /// The game camera active behind the ball at the place, one frame on.
    void RideWithBall(const Vector3& ball)
    {
        // The ball is placed before the camera is switched on, so the first frame already takes
        // its targets from there.
        m_rig.Ball().ResetBallState(ball, 0.0f);
        m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraGame, false);
        m_rig.Frames(1);
    }

    powerplay_testing::PowerPlayRig m_rig;
    engine::SceneObject* m_player = nullptr;
};

TEST_F(CamerasTest, WithNoCameraActiveTheViewStandsAtOneMetreLookingDownTheCourt)
{
    EXPECT_EQ(m_rig.m_cameras->GetActiveCamera(), Kind::ActiveCameraNotSet);
    EXPECT_EQ(m_rig.m_cameras->GetActiveCameraBase(), nullptr);
    ExpectNear(View().GetTransform()->Position(), {0.0f, 1.0f, 1.0f});
    ExpectNear(View().GetTransform()->Forward(), {0.0f, 0.0f, -1.0f});

    // Going to the game camera and back proves that the resting pose is restored, not just left
    // over from set-up.
    RideWithBall({0.0f, 1.6f, 0.0f});
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraNotSet, false);
    EXPECT_FALSE(Game().IsActive());
    ExpectNear(View().GetTransform()->Position(), {0.0f, 1.0f, 1.0f});
}

TEST_F(CamerasTest, KindsWithoutACameraAreRefusedAndChangeNothing)
{
    RideWithBall({0.0f, 1.6f, 0.0f});
    // These kinds have enum values but no component in the manager's table, so their empty slots
    // make the switch throw.
    for (Kind kind : {Kind::ActiveCameraEditor, Kind::ActiveCameraFixedPosition, Kind::ActiveCameraSteal, Kind::ActiveCameraTipOff})
        EXPECT_THROW(m_rig.m_cameras->SetActiveCamera(kind, false), std::invalid_argument);
    EXPECT_EQ(m_rig.m_cameras->GetActiveCamera(), Kind::ActiveCameraGame);
    EXPECT_TRUE(Game().IsActive());
}

TEST_F(CamerasTest, SwitchingWithPreservedPositionStartsTheNewCameraWhereTheViewWas)
{
    RideWithBall({0.0f, 1.6f, 0.0f});
    const Vector3 where = View().GetTransform()->Position();
    const Vector3 lookAt = Game().GetCurrentLookAt();
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraFollowNode, true);
    // No frame runs after the switch, so the new camera still holds the exact values handed over
    // and equality needs no tolerance.
    EXPECT_EQ(m_rig.m_cameras->GetFollowNodeCamera()->GetCurrentPosition(), where);
    EXPECT_EQ(m_rig.m_cameras->GetFollowNodeCamera()->GetCurrentLookAt(), lookAt);
}

TEST_F(CamerasTest, TheFieldOfViewIsCorrectedForTheScreenShape)
{
    // The reference shape is 640 / 960 = 0.6667 and this screen's 1080 / 1920 = 0.5625, so the
    // angle grows by 0.6667 / 0.5625 = 1.185 and 55 becomes 65.185.
    EXPECT_NEAR(Game().CalculateDisplayFov(55.0f), 55.0f * 2.0f / 3.0f * 1920.0f / 1080.0f, 1e-3f);
    EXPECT_NEAR(Game().CalculateDisplayFov(55.0f), 65.185f, 1e-3f);
    RideWithBall({0.0f, 1.6f, 0.0f});
    EXPECT_NEAR(View().FieldOfView(), 65.185f, 1e-3f);
    // The camera keeps the designed angle; the correction shows only in the view.
    EXPECT_FLOAT_EQ(Game().GetCurrentFov(), 55.0f);

    Game().m_bOverwriteFov = true;
    Game().m_overwriteFov = 30.0f;
    m_rig.Frames(1);
    // The overwriting value skips the shape correction: 30 stays 30 instead of becoming 35.56.
    EXPECT_FLOAT_EQ(View().FieldOfView(), 30.0f);
}

TEST_F(CamerasTest, CameraShakesAddUpWhileAWeakerShakeOfTheSameEffectIsIgnored)
{
    ShakeEffect effect(0.05f, 0.05f, 10.0f, 0.1f, 50.0f);
    effect.Shake(2.0f);
    effect.Shake(1.0f);
    EXPECT_FLOAT_EQ(effect.GetMagnitude(), 2.0f);
    EXPECT_FALSE(effect.Update(0.01f));
    // Damping takes a share of the magnitude: 2.0 * (1 - 10 * 0.01) = 1.8.
    EXPECT_FLOAT_EQ(effect.GetMagnitude(), 1.8f);
    // The phases are random, so only a bound can be checked: a sine of at most 1 gives at most 1.8
    // * 0.05 = 0.09.
    EXPECT_LE(std::fabs(effect.GetOffset().x), 1.8f * 0.05f);
    EXPECT_EQ(effect.GetOffset().z, 0.0f);
    // 1.8 * (1 - 10 * 0.095) = 0.09, which is under the cut-off of 0.1.
    EXPECT_TRUE(effect.Update(0.095f)) << "below the cut-off it ends";
    EXPECT_TRUE(effect.Update(0.01f));

    RideWithBall({0.0f, 1.6f, 0.0f});
    Game().Shake(1.0f);
    // Weaker than the running shake, yet it counts, because each call on the camera adds an effect
    // of its own.
    Game().Shake(0.5f);
    EXPECT_EQ(Game().GetShakeCount(), 2);
    m_rig.Frames(1);
    EXPECT_EQ(Game().GetShakeCount(), 2);
    m_rig.Frames(60);
    EXPECT_EQ(Game().GetShakeCount(), 0) << "they die down";
}

TEST_F(CamerasTest, TheGameCameraRidesBehindTheBallBeforeTheThrow)
{
    RideWithBall({1.0f, 1.6f, 2.0f});
    // Facing +z the offsets turn half round: behind and above the ball.
    ExpectNear(Game().GetTargetPosition(), Vector3(1.0f, 1.6f + 0.48f, 2.0f - 1.2f));
    // The look-at offset has no z part, so the half turn leaves it straight above the ball.
    ExpectNear(Game().GetTargetLookAt(), Vector3(1.0f, 1.6f + 0.45f, 2.0f));
    // The target is free of the screen-shape offset, which is added only when the view is placed.
    ExpectNear(View().GetTransform()->Position(), Game().GetTargetPosition() + Game().GetCameraOffset());

    // At z = 10 the offsets become 0.18 up and 1.3 back, so the target is (0, 1.78, 8.7).
    m_rig.Ball().ResetBallState({0.0f, 1.6f, 10.0f}, 0.0f);
    m_rig.Frames(1);
    // Lower and a little further back in the paint.
    ExpectNear(Game().GetTargetPosition(), Vector3(0.0f, 1.6f + 0.18f, 10.0f - 1.3f));
}

TEST_F(CamerasTest, AfterAShotTheGameCameraHoldsThenZoomsUntilTheBallMeetsTheRim)
{
    RideWithBall({0.0f, 1.6f, 5.0f});
    const Vector3 position = Game().GetTargetPosition();
    const Vector3 lookAt = Game().GetTargetLookAt();
    // True marks a shot. The ball is moved right after it, so a target that still followed the
    // ball would show.
    BallPhysicsComponent::BallThrown.Raise(m_rig.Ball().GetPosition(), true);
    m_rig.Ball().ResetBallState({0.0f, 3.0f, 8.0f}, 0.0f);
    // 14 frames are 0.233 s, just inside the hold.
    m_rig.Frames(14);
    EXPECT_EQ(Game().GetTargetLookAt(), lookAt) << "held for 0.25 s";
    ExpectNear(Game().GetCurrentPosition(), position);
    EXPECT_FLOAT_EQ(Game().GetCurrentFov(), 55.0f);

    m_rig.Frames(30);
    const Vector3 rim = m_rig.World().GetOpponentsRimPosition();
    // Past the hold the camera looks at a point 40% ball and 60% rim.
    ExpectNear(Game().GetTargetLookAt(), Vector3(0.0f, 3.0f, 8.0f) * 0.4f + rim * 0.6f);
    EXPECT_LT(Game().GetCurrentFov(), 55.0f);
    EXPECT_GT(Game().GetCurrentFov(), 45.0f);

    BallPhysicsComponent::BallHitRim.Raise(rim);
    // Read after the event but before more frames, so any further zooming would show as a
    // difference.
    const float reached = Game().GetCurrentFov();
    m_rig.Frames(30);
    EXPECT_FLOAT_EQ(Game().GetCurrentFov(), reached) << "the zoom stops where it is";
}

TEST_F(CamerasTest, TheCrashZoomBlendsTowardFortyDegrees)
{
    // Set before the throw, so that the whole shot runs in this mode.
    Game().m_ballFollowMode = GameCamera::EBallFollowMode::ballFollowModeCrashZoom;
    RideWithBall({0.0f, 1.6f, 5.0f});
    BallPhysicsComponent::BallThrown.Raise(m_rig.Ball().GetPosition(), true);
    m_rig.Frames(16);
    // Fifteen of the 16 frames are the hold of 0.25 s; the one left covers 3 / 60 of the way from
    // 55 to 40, giving 54.25.
    EXPECT_NEAR(Game().GetCurrentFov(), 55.0f + 3.0f / 60.0f * (40.0f - 55.0f), 1e-3f);
}

TEST_F(CamerasTest, AfterAPassTheGameCameraStaysAndTurnsToFollowTheBall)
{
    RideWithBall({0.0f, 1.6f, 5.0f});
    const Vector3 position = Game().GetTargetPosition();
    // False marks a pass, after which the position is held but the look-at is not.
    BallPhysicsComponent::BallThrown.Raise(m_rig.Ball().GetPosition(), false);
    m_rig.Ball().ResetBallState({4.0f, 1.6f, 6.0f}, 0.0f);
    m_rig.Frames(60);
    ExpectNear(Game().GetCurrentPosition(), position);
    EXPECT_EQ(Game().GetTargetLookAt(), (Vector3{4.0f, 1.6f, 6.0f}));
    // The target jumps to the ball at once while the smoothed look-at closes in on x = 4 from 0,
    // so only a lower bound is checked.
    EXPECT_GT(Game().GetCurrentLookAt().x, 3.0f) << "turned most of the way";
}

TEST_F(CamerasTest, TallScreensGetTheLensShiftAndTheirOwnScaleCorrection)
{
    Game().m_lensShift = {0.0f, 0.1f};
    // The two corrections differ so that the offset tells which one was used.
    Game().m_scaleCorrection = 2.0f;
    Game().m_scaleCorrectionLowAspect = 3.0f;
    RideWithBall({0.0f, 1.6f, 0.0f});
    EXPECT_FALSE(View().UsePhysicalProperties());
    // At 0.5625 m_scaleCorrectionLowAspect applies: 3 * (0.6667 - 0.5625) = 0.3125.
    EXPECT_NEAR(Game().GetCameraOffset().y, 3.0f * (0.6666667f - 1080.0f / 1920.0f), 1e-5f);

    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraNotSet, false);
    engine::Screen::SetResolution(1080, 2400);
    // The cameras take the screen's size in Initialise, so a new resolution needs another call;
    // that call leaves no camera active, hence the switch after it.
    m_rig.m_cameras->Initialise();
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraGame, false);
    EXPECT_TRUE(View().UsePhysicalProperties());
    EXPECT_EQ(View().LensShift(), (engine::Vector2{0.0f, 0.1f}));
    EXPECT_EQ(View().GateFit(), engine::GateFitMode::Vertical);
    // At 1080 / 2400 = 0.45 m_scaleCorrection applies: 2 * (0.6667 - 0.45) = 0.4333.
    EXPECT_NEAR(Game().GetCameraOffset().y, 2.0f * (0.6666667f - 1080.0f / 2400.0f), 1e-5f);
}

TEST_F(CamerasTest, TheEditorControlledCameraLooksAlongThePlayersFacingUntilThePlaySucceeds)
{
    m_player->GetTransform()->SetPosition({2.0f, 0.0f, -3.0f});
    m_rig.Ball().ResetBallState({0.0f, 1.6f, 0.0f}, 0.0f);
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraEditorControlled, false);
    EditorControlledCamera& camera = *m_rig.m_cameras->GetEditorControlledCamera();
    // Checked before any frame, so the height of -0.65 must already be set on activation.
    EXPECT_FLOAT_EQ(camera.GetCameraHeight(), -2.15f + 1.5f) << "a player without a card has no height";
    m_rig.Frames(1);
    ExpectNear(camera.GetCurrentPosition(), {2.0f, -0.65f, -3.0f});
    // The look-at is one unit ahead of the camera along +z, from -3 to -2.
    ExpectNear(camera.GetCurrentLookAt(), {2.0f, -0.65f, -2.0f});

    OpportunityHandlerBase::InvokeOpportunitySuccess("steal", OpportunityDefines::EOpportunitySuccessQuality::SuccessGreat, false);
    m_rig.Frames(2);
    // The ball is at x = 0 and the player at x = 2, so a turn toward the ball lowers x.
    EXPECT_LT(camera.GetCurrentLookAt().x, 2.0f) << "turning toward the ball";
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraNotSet, false);
    // The event is static and shared between tests, so the camera has to take its listener away
    // when switched off.
    EXPECT_EQ(OpportunityHandlerBase::OpportunitySuccess.Count(), 0u);
}

TEST_F(CamerasTest, TheBlockShotCameraRisesAndFallsWithTheWatchedOpponentsFeet)
{
    m_player->GetTransform()->SetPosition({0.0f, 0.0f, -2.0f});
    court_testing::FakeAthlete* opponent = m_rig.m_court.m_factory->AddAthlete("Opponent", {0.0f, 0.0f, 3.0f});
    // Names and nesting match the clip's curve path Hips/LeftToes, by which the animator finds the
    // joint.
    engine::SceneObject* hips = engine::SceneObject::Create("Hips", opponent->GetTransform());
    engine::SceneObject* toes = engine::SceneObject::Create("LeftToes", hips->GetTransform());
    toes->GetTransform()->SetLocalPosition({0.1f, 0.3f, 0.0f});
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraBlockShot, false);
    m_rig.Frames(1);
    BlockShotCamera& camera = *m_rig.m_cameras->GetBlockShotCamera();
    // The parents stand at height 0, so the toes' local 0.3 is also their world height, and the
    // camera is at -0.1.
    EXPECT_NEAR(camera.GetCurrentPosition().y, -2.15f + 1.75f + 0.3f, 1e-5f);

    // The jump clip lifts the toes; the camera, updated before the animators, follows a frame behind.
    const auto controller = engine::AnimatorController::FromJson(R"({
      "clips": [{"name": "jump", "length": 1.0, "curves": [{"path": "Hips/LeftToes", "property": "localPosition",
                 "keys": [{"time": 0, "value": [0.1, 0.3, 0]}, {"time": 1, "value": [0.1, 0.8, 0]}]}]}],
      "layers": [{"name": "Base Layer", "defaultState": "Jump", "states": [{"name": "Jump", "clip": "jump"}]}]
    })", "jump");
    opponent->GetSceneObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    m_rig.Frames(30);
    const float lifted = toes->GetTransform()->Position().y;
    // Half a second into the one-second clip the toes are near 0.3 + 0.5 * 0.5 = 0.55.
    EXPECT_GT(lifted, 0.5f);
    m_rig.Frames(1);
    EXPECT_NEAR(camera.GetCurrentPosition().y, -2.15f + 1.75f + lifted, 1e-5f);
    // One unit ahead of the player, who stands at z = -2.
    EXPECT_NEAR(camera.GetCurrentLookAt().z, -1.0f, 1e-5f) << "looking along the player's facing";
}

TEST_F(CamerasTest, TheFollowNodeAndAnimatedCamerasPlaceTheViewFromTheirTargetsAndSkipWithoutThem)
{
    FollowNodeCamera& follow = *m_rig.m_cameras->GetFollowNodeCamera();
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraFollowNode, false);
    m_rig.Frames(1);
    // Without a node the last picture stays.
    ExpectNear(View().GetTransform()->Position(), {0.0f, 1.0f, 1.0f});
    engine::SceneObject* head = engine::SceneObject::Create("CameraLookAt");
    head->GetTransform()->SetPosition({0.0f, 3.0f, 12.0f});
    follow.SetupCamera(head->GetTransform(), {2.0f, 2.0f, 8.0f});
    m_rig.Frames(1);
    ExpectNear(View().GetTransform()->Position(), {2.0f, 2.0f, 8.0f});
    // The direction from the given place to the node: (0, 3, 12) - (2, 2, 8) = (-2, 1, 4).
    ExpectNear(View().GetTransform()->Forward(), Vector3(-2.0f, 1.0f, 4.0f).Normalized());

    AnimatedCamera& animated = *m_rig.m_cameras->GetAnimatedCamera();
    EXPECT_FALSE(animated.GetIsAnimPlaying());
    // The default state has no clip, so a flight can run only once the state animSource is
    // started.
    const auto controller = engine::AnimatorController::FromJson(R"({
      "clips": [{"name": "fly", "length": 1.0}],
      "layers": [{"name": "Base Layer", "defaultState": "Rest", "states": [{"name": "Rest"}, {"name": "animSource", "clip": "fly"}]}]
    })", "fly");
    engine::SceneObject* rig = engine::SceneObject::Create("IntroCamera");
    rig->GetTransform()->SetPosition({1.0f, 4.0f, 0.0f});
    rig->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    // The camera gets only the rig's name, so the object and its animator are made before this
    // call.
    animated.SetupCamera("IntroCamera", {0.0f, 1.0f, 0.0f});
    m_rig.m_cameras->SetActiveCamera(Kind::ActiveCameraAnimated, false);
    m_rig.Frames(2);
    EXPECT_TRUE(animated.GetIsAnimPlaying());
    // The rig's place plus the offset: (1, 4, 0) + (0, 1, 0).
    ExpectNear(View().GetTransform()->Position(), {1.0f, 5.0f, 0.0f});
    // With the two frames before, 62 frames or 1.03 s outlast the one-second clip.
    m_rig.Frames(60);
    EXPECT_FALSE(animated.GetIsAnimPlaying()) << "the flight is over";
}

}  // namespace
