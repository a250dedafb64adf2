#include "powerplay/court/DWKGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "powerplay/skin/FlexibleUI.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/testing/ConsoleCapture.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using court_testing::CourtRig;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using Effect = DWKGameWorld::EEffectType;

// The helpers dereference what they look up, so a part missing from the template breaks the test
// at that point instead of being skipped as the court itself would do.
class CourtWorldTest : public ::testing::Test, public CourtRig
{
protected:
    SceneObject* EffectObject(Effect type) const { return m_world->m_effectsArray.at(static_cast<std::size_t>(type)).Get(); }
    Vector3 EffectPosition(Effect type) const { return EffectObject(type)->GetTransform()->Position(); }
    engine::AnimatorStateInfo HoopState(bool players) const
    {
        return (players ? m_world->m_playersHoopAnimator : m_world->m_opponentsHoopAnimator)->GetCurrentAnimatorStateInfo(0);
    }
};

TEST_F(CourtWorldTest, TheTemplateWiresEveryPartAndInitialiseSetsTheCourtUpInOrder)
{
    EXPECT_TRUE(CourtTemplate::CheckContent());
    // The size is asserted, not just expected, because the loop below indexes the array for every
    // name.
    ASSERT_EQ(m_world->m_effectsArray.size(), 12u);
    // This list follows the values of EEffectType. The court uses the enum value as the array
    // index, so two parts swapped in the template would play each other's effect without any
    // error.
    const std::vector<std::string> names{"RingDunk", "FxPlayerCatch", "FxOponentCatch", "Ring2Pointer", "Ring3Pointer",
                                         "Ring2PointerOpponent", "Ring3PointerOpponent", "CameraFlash", "BackBoardOpponent",
                                         "BackBoard", "BackboardDunk", "BackboardDunkOpponent"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(m_world->m_effectsArray[i]->Name(), names[i]);
    // The comparison covers order as well as content: the factory has to be initialised before it
    // is asked for athletes.
    EXPECT_EQ(m_factory->m_calls, (std::vector<std::string>{"Initialise", "CreateTeamAthletes"}));
    EXPECT_EQ(m_cameras->m_initialised, 1);
    EXPECT_EQ(m_world->GetCameraManager(), m_cameras);
    EXPECT_EQ(m_world->GetAthleteFactory(), m_factory);
    EXPECT_NE(m_world->m_playersHoopAnimator.Get(), nullptr);
    EXPECT_NE(m_world->GetBall(), nullptr);
    EXPECT_NE(m_world->GetBallTarget(), nullptr);
    // The rim marker and the hoop's physics record are separate sources for one point, and this
    // keeps them in agreement.
    EXPECT_EQ(m_world->GetOpponentsRimPosition(), m_world->GetHoopPhysics(false)->GetRimCentre());
    EXPECT_EQ(m_world->GetPlayersRimPosition(), m_world->GetPlayersRimCenterLocator()->Position());
    EXPECT_LT(m_world->GetPlayersRimPosition().z, 0.0f);
    EXPECT_EQ(m_controller->SetupListenersOf(m_world), 1u);
    m_world->UpdateManager();
    EXPECT_EQ(m_cameras->m_updates, 1);

    // Destruction has to happen inside this call for the listener checks to hold on the next
    // lines. The court is gone afterwards, so nothing below may use m_world.
    engine::Object::DestroyImmediate(m_root);
    EXPECT_TRUE(m_controller->m_setupListeners.empty()) << "a destroyed court stops listening";
    EXPECT_TRUE(m_controller->m_pauseListeners.empty());
}

TEST_F(CourtWorldTest, TheFloorAndBackboardsWearTheTeamSkin)
{
    FlexibleUIData& skin = *FlexibleUIData::Shared();
    skin.SetPlayerColors({0.2f, 0.3f, 0.4f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f});
    skin.ResultBackBoardTexture = std::make_shared<engine::Texture2D>(1, 1);
    // The skin is changed after the court was built, so one frame is needed for the parts to pick
    // up the new colours and texture.
    engine::Engine::Current()->Step(1.0f / 60.0f);
    const auto* floor = m_world->GetArena()->GetComponent<FlexibleCourtCenterSides>();
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->m_Material, nullptr);
    EXPECT_EQ(floor->m_Material->GetColor(FlexibleUI::PRIMARY_COLOR), skin.PlayerPrimaryColour);
    // Both boards must show the same result texture, whichever side they belong to.
    for (const bool players : {true, false}) {
        engine::Transform* board = m_root->GetTransform()->Find(players ? "PlayersHoop/Backboard" : "OpponentsHoop/Backboard");
        ASSERT_NE(board, nullptr);
        const auto* part = board->GetSceneObject()->GetComponent<FlexibleBackboard>();
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->m_Material, nullptr);
        EXPECT_EQ(part->m_Material->GetTexture(FlexibleUI::BASE_MAP), skin.ResultBackBoardTexture);
    }
}

TEST_F(CourtWorldTest, TheMatchSceneReadsTheBallAndTheAttackedBackboardThroughItsLink)
{
    // Calling through the interface checks the overrides that the match scene uses, rather than
    // the class's own methods.
    IMatchCourtWorld& link = *m_world;
    m_world->GetBall()->SetPosition({1.0f, 2.0f, 3.0f}, false, false);
    EXPECT_EQ(link.GetBallPosition(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    // The hoop has a physics record here, so this covers the backboard branch and not the fallback
    // to the rim marker.
    EXPECT_FLOAT_EQ(link.GetOpponentsBackboardCentreZ(), m_world->GetHoopPhysics(false)->GetBackboardCentre().z);
    EXPECT_EQ(FindSingleton<IMatchCourtWorld>(), &link);
}

TEST_F(CourtWorldTest, ATeamMatesCatchEffectShowsAtMostOnceEveryTwoSecondsAndNeverAtTheFloor)
{
    // The height of 0.1 is below the 0.2 minimum, so the effect is expected at 1.5 with x and z
    // unchanged.
    m_world->CreateEffectObject(Effect::FxPlayerCatch, {1.0f, 0.1f, 5.0f}, Quaternion::Identity(), false);
    EXPECT_TRUE(EffectObject(Effect::FxPlayerCatch)->ActiveSelf());
    EXPECT_EQ(EffectPosition(Effect::FxPlayerCatch), (Vector3{1.0f, 1.5f, 5.0f}));
    // At 1/60 second a frame, 100 frames are about 1.67 seconds, still inside the pause. The 21
    // frames further down bring the total to 121, about 2.02 seconds, just past it.
    Frames(100);
    m_world->CreateEffectObject(Effect::FxPlayerCatch, {2.0f, 1.0f, 5.0f}, Quaternion::Identity(), false);
    EXPECT_EQ(EffectPosition(Effect::FxPlayerCatch), (Vector3{1.0f, 1.5f, 5.0f})) << "held back within 2 s";
    Frames(21);
    m_world->CreateEffectObject(Effect::FxPlayerCatch, {2.0f, 1.0f, 5.0f}, Quaternion::Identity(), false);
    EXPECT_EQ(EffectPosition(Effect::FxPlayerCatch), (Vector3{2.0f, 1.0f, 5.0f}));

    // Two calls with no frame between them would expose any pause on the opponent's effect. Its
    // height of 0.1 must also stay, since only the team-mate's catch is raised.
    for (const float x : {3.0f, 4.0f}) {
        m_world->CreateEffectObject(Effect::FxOponentCatch, {x, 0.1f, 5.0f}, Quaternion::Identity(), true);
        EXPECT_EQ(EffectPosition(Effect::FxOponentCatch), (Vector3{x, 0.1f, 5.0f})) << "an opponent's is never held back";
    }
    // Measured from x 4, where the last pass of the loop left the effect.
    const Vector3 toCamera = Vector3::Normalize(m_cameras->m_position - Vector3{4.0f, 0.1f, 5.0f});
    const Vector3 facing = EffectObject(Effect::FxOponentCatch)->GetTransform()->Forward();
    EXPECT_NEAR((facing - toCamera).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(CourtWorldTest, ARunningHoopStateIsNotRestartedButPlaysAgainOnceFinished)
{
    m_world->PlayHoopAnim(false, "hoop_bounceSource");
    // Stops about halfway through the animation, so that a restart would show as a clear drop in
    // normalised time.
    Frames(24);
    ASSERT_TRUE(HoopState(false).IsName("hoop_bounceSource"));
    const float halfway = HoopState(false).m_normalizedTime;
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    m_world->PlayHoopAnim(false, "hoop_bounceSource");
    Frames(1);
    // One more frame must carry the time past the halfway value; a restarted state would be close
    // to 0 instead.
    EXPECT_GT(HoopState(false).m_normalizedTime, halfway);
    // If 24 frames are half the animation, the whole takes about 48. The total is now 55, so the
    // state has finished and may play again.
    Frames(30);
    ASSERT_GE(HoopState(false).m_normalizedTime, 1.0f);
    m_world->PlayHoopAnim(false, "hoop_bounceSource");
    Frames(1);
    EXPECT_LT(HoopState(false).m_normalizedTime, 0.1f);
    EXPECT_TRUE(HoopState(true).IsName("None")) << "the other hoop is left alone";
}

TEST_F(CourtWorldTest, APlaySetUpResetsBothHoopsAndSwitchesTheShotClockOff)
{
    // The players' hoop is put into another state first; otherwise finding it in the resting state
    // later would prove nothing.
    m_world->PlayHoopAnim(true, "net_dunk_heavySource");
    Frames(1);
    // Goes through the listener that Initialise registered, so this also covers the subscription.
    m_controller->RaiseOpportunitySetup();
    Frames(1);
    EXPECT_TRUE(HoopState(true).IsName("None"));
    EXPECT_TRUE(HoopState(false).IsName("shotclock_offSource"));
}

TEST_F(CourtWorldTest, GoalAndBoardEffects)
{
    // Goals without a dunk must leave both rings off, whoever scored.
    m_world->PlayGoalEffect(false, true);
    m_world->PlayGoalEffect(false, false);
    EXPECT_FALSE(m_world->m_ringDunkEffect->ActiveSelf());
    EXPECT_FALSE(m_world->m_ringDunkEffectOpponent->ActiveSelf());
    m_world->PlayGoalEffect(true, true);
    EXPECT_TRUE(m_world->m_ringDunkEffect->ActiveSelf());
    EXPECT_FALSE(m_world->m_ringDunkEffectOpponent->ActiveSelf());

    // Asks for the board effects too, so three objects have to come on from one call.
    m_world->PlayHoopEffect(Effect::Ring3Pointer, true, false, true);
    for (const Effect e : {Effect::Ring3Pointer, Effect::BackBoardOpponent, Effect::BackBoard})
        EXPECT_TRUE(EffectObject(e)->ActiveSelf());
    m_world->PlayDunkBackBoardEffect();
    m_world->PlayCameraFlshes();
    for (const Effect e : {Effect::BackboardDunk, Effect::BackboardDunkOpponent, Effect::CameraFlash})
        EXPECT_TRUE(EffectObject(e)->ActiveSelf());

    // Playing an effect again starts its animation from the beginning.
    auto* flash = EffectObject(Effect::CameraFlash)->GetComponent<engine::Animator>();
    // Lets the flash run well past its start, so that the drop to 0 after the second play can't be
    // mistaken for an animation that never moved.
    Frames(30);
    EXPECT_GT(flash->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.4f);
    m_world->PlayCameraFlshes();
    // Read without stepping a frame, because switching the object on has to reset the animation by
    // itself.
    EXPECT_FLOAT_EQ(flash->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.0f);

    m_world->PlayArenaGoalAnim();
    Frames(1);
    EXPECT_TRUE(m_world->m_banners->GetCurrentAnimatorStateInfo(0).IsName("goalSource"));

    // The dunk ring is checked apart from the loop because it isn't in the effects array.
    m_world->HideAllEffects();
    EXPECT_FALSE(m_world->m_ringDunkEffect->ActiveSelf());
    for (const auto& effect : m_world->m_effectsArray)
        EXPECT_FALSE(effect->ActiveSelf()) << effect->Name();
}

TEST_F(CourtWorldTest, VisibilitySkipsMissingObjects)
{
    // Emptying one reference stands for a court without hands; the other objects must still be
    // switched.
    m_world->m_playerHands.Reset();
    m_world->SetWorldObjectsVisible(false);
    for (SceneObject* o : {m_world->GetArena(), m_world->GetPlayersHoop(), m_world->GetOpponentsHoop(), m_world->m_ball.Get()})
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    m_world->SetWorldObjectsVisible(true);
    EXPECT_TRUE(m_world->m_ball->ActiveSelf());
}

struct YawCase
{
    // Position minus rim, so the direction toward the rim is its negative.
    Vector3 m_offsetFromRim;
    float m_expected;
};

class RotationToRimTest : public CourtWorldTest, public ::testing::WithParamInterface<YawCase>
{
};

TEST_P(RotationToRimTest, TheYawTowardTheOpponentsRimIsInTheHalfOpenRange)
{
    engine::testing::ConsoleCapture console;
    const Vector3 from = m_world->GetOpponentsRimPosition() + GetParam().m_offsetFromRim;
    float yaw = 0.0f;
    engine::Matrix4x4 rotation;
    m_world->GetRotationFromObjectToRim(from, yaw, rotation);
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "Needs revision!!!"));
    EXPECT_NEAR(yaw, GetParam().m_expected, 1e-4f);
    // Turning the forward axis by the returned matrix must give the direction to the rim, which
    // ties the matrix to the angle and catches a wrong sign or axis.
    const Vector3 turned = rotation.MultiplyVector(Vector3::Forward());
    const Vector3 toRim = Vector3::Normalize(Vector3{-GetParam().m_offsetFromRim.x, 0.0f, -GetParam().m_offsetFromRim.z});
    // When the two differ only in height there is no horizontal direction to compare, so only the
    // yaw of 0 is checked.
    if (toRim.SqrMagnitude() > 0.0f) {
        EXPECT_NEAR((turned - toRim).Magnitude(), 0.0f, 1e-5f);
    }
}

// An offset of x -3 means dx 3 and dz 0, hence 90. Offset (2, 0, -2) gives dx -2 and dz 2, hence
// -45. The first and last cases also differ in height, which must not matter.
INSTANTIATE_TEST_SUITE_P(Directions, RotationToRimTest,
                         ::testing::Values(YawCase{{0.0f, -1.0f, -5.0f}, 0.0f}, YawCase{{-3.0f, 0.0f, 0.0f}, 90.0f},
                                           YawCase{{3.0f, 0.0f, 0.0f}, -90.0f}, YawCase{{0.0f, 0.0f, 2.0f}, 180.0f},
                                           YawCase{{2.0f, 0.0f, -2.0f}, -45.0f}, YawCase{{0.0f, 2.0f, 0.0f}, 0.0f}));

TEST_F(CourtWorldTest, GetObjectYRotationIsNotImplemented)
{
    EXPECT_THROW(m_world->GetObjectYRotation(m_root), Tarnby::Core::Collections::NotImplementedException);
}

}  // namespace

namespace {

class CourtContentTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so the engine already exists when the path is
    // set. The path is application-wide, so the destructor clears it for the tests that follow.
    CourtContentTest() { engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content"); }
    ~CourtContentTest() override { engine::App::SetContentPath({}); }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
};

TEST_F(CourtContentTest, AMissingModelOrHoopStateIsLoggedAndFailsTheCheck)
{
    // Replaces the hoop controller with one that knows only the resting state. The model itself
    // still loads, so the check must fail on the missing state alone.
    engine::Resources::Add("Court/hoop_controller",
                           engine::AnimatorController::FromJson(R"({"states": [{"name": "None"}]})", "hoop"));
    EXPECT_FALSE(CourtTemplate::CheckContent());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "The court's opponents' hoop has no state 'shotclock_offSource'"));

    engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "no-such-content");
    // Without this the model loaded earlier could still be served, and the empty content path
    // would go unnoticed.
    engine::Resources::Remove("Court/court");
    EXPECT_FALSE(CourtTemplate::CheckContent());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "The court model 'Court/court' could not be loaded"));
    // The missing part is logged as well as the missing model, so the check has to carry on after
    // its first error.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "The court has no part 'OpponentsHoop'"));
}

}  // namespace
