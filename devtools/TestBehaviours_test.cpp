/*
 * Drives the small scene behaviours of TestBehaviours.h through real engine frames and checks the
 * public fields and transforms they leave behind. Tests put a component on a fresh scene object,
 * set its fields directly, then call Step on a local Engine so that the component's own update
 * does the work; a few call a method of the component instead. The Engine comes before the
 * objects, in test bodies and fixtures alike. Expected values are worked out by hand from the
 * positions and angles given, so changing an input means recomputing them.
 */
#include "devtools/TestBehaviours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/animation/testing/UIAnimTestScene.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/testing/DebugLineRecorder.h"
#include "engine/ui/Text.h"
#include "powerplay/testing/AthleteTestRig.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Makes a named object at a position, turned only about the vertical axis; angles are in degrees.
// The returned pointer is not deleted by the tests here.
engine::Transform* Placed(const char* name, const Vector3& position, float yaw = 0.0f)
{
    engine::Transform* transform = engine::SceneObject::Create(name)->GetTransform();
    transform->SetPosition(position);
    transform->SetEulerAngles({0.0f, yaw, 0.0f});
    return transform;
}

TEST(AddLagToUpdateTest, EachFrameCountsToTheLastIterationWhenThereIsOne)
{
    engine::Engine engine;
    auto* lag = engine::SceneObject::Create("Lag")->AddComponent<AddLagToUpdate>();
    // Five iterations run indices 0 to 4, so 4 is what the frame leaves. With a count of 0 the
    // loop has no last index, and the 9 planted below must survive the frame untouched.
    lag->iterattionPerUpdate = 5;
    engine.Step(0.1f);
    EXPECT_EQ(lag->currentIndex, 4);
    lag->iterattionPerUpdate = 0;
    lag->currentIndex = 9;
    engine.Step(0.1f);
    EXPECT_EQ(lag->currentIndex, 9);
}

TEST(DetectComponentTest, FindsTheTextLabelsOfActiveObjects)
{
    engine::Engine engine;
    engine::ui::CreateUIObject("Title")->AddComponent<engine::ui::Text>();
    engine::ui::CreateUIObject("Body")->AddComponent<engine::ui::Text>();
    engine::SceneObject* hidden = engine::ui::CreateUIObject("Hidden");
    hidden->AddComponent<engine::ui::Text>();
    // Three labels exist, but the one on the inactive object must not be counted, which leaves 2.
    hidden->SetActive(false);
    auto* detect = engine::SceneObject::Create("Detect")->AddComponent<DetectComponent>();
    detect->FindComponents();
    EXPECT_EQ(detect->m_foundComponents.size(), 2u);
}

TEST(MeasuringTapeTest, MeasuresTheStraightLineBetweenTheEnds)
{
    engine::Engine engine;
    auto* tape = engine::SceneObject::Create("Tape")->AddComponent<MeasuringTape>();
    tape->start = Placed("A", {1, 2, 3});
    // Coinciding ends come first, to pin the zero distance. Moving the end to (4, 6, 3) then gives
    // a difference of (3, 4, 0) and a length of 5, which also shows that the distance is measured
    // anew in a later frame.
    tape->end = Placed("B", {1, 2, 3});
    engine.Step(0.1f);
    EXPECT_EQ(tape->distance, 0.0f);
    tape->end->SetPosition({4, 6, 3});
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(tape->distance, 5.0f);
}

// One position of the checked object, with the side of the camera it lies on; the name appears in
// the failure message.
struct DepthCase
{
    const char* m_name;
    Vector3 m_position;
    bool m_behind;
};

class IsBehindCameraTest : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(IsBehindCameraTest, ReportsTheSideOfTheCameraPlane)
{
    engine::Engine engine;
    engine::Screen::SetResolution(400, 300);
    // The recorder has to exist before the step, since the line under test is drawn during that
    // frame.
    engine::testing::DebugLineRecorder lines;
    engine::Transform* eye = Placed("Camera", {0, 1, 0}, 90.0f);  // looking along +x
    auto* camera = eye->GetSceneObject()->AddComponent<engine::Camera>();
    auto* check = engine::SceneObject::Create("Object")->AddComponent<IsBehindCamera>();
    check->mainCamera = camera;
    check->GetTransform()->SetPosition(GetParam().m_position);
    engine.Step(0.1f);

    EXPECT_EQ(check->isBehindCamera, GetParam().m_behind) << GetParam().m_name;
    // The sign of the result's z must agree with the flag: negative depth means behind the camera.
    EXPECT_EQ(check->result.z < 0.0f, GetParam().m_behind);
    ASSERT_FALSE(lines.m_lines.empty());
    const auto& line = lines.m_lines.back();
    // The line's midpoint is the camera itself, so each end lies 10 units away. With a yaw of 90
    // degrees the camera's right is -z, and as the camera stands at z = 0 the far end has z = -10.
    EXPECT_EQ((line.m_from + line.m_to) * 0.5f, eye->Position()) << "through the camera";
    EXPECT_NEAR(Vector3::Distance(line.m_from, line.m_to), 20.0f, 1e-4f);
    EXPECT_NEAR(line.m_to.z, -10.0f, 1e-4f) << "along the camera's right";
    engine::Screen::Reset();
}

// The camera stands at (0, 1, 0) looking along +x, so the sign of x alone decides the side. The
// third case lies 4 units sideways but just 0.5 behind, which catches a check that measures
// distance or angle loosely instead of depth.
INSTANTIATE_TEST_SUITE_P(Sides, IsBehindCameraTest,
                         ::testing::Values(DepthCase{"ahead", {5, 1, 0}, false}, DepthCase{"behind", {-5, 1, 0}, true},
                                           DepthCase{"behind and aside", {-0.5f, 1, 4}, true}));

// Two reference rotations and the component that turns between them. The engine is a member, so it
// is constructed before the constructor body creates any scene object.
class TestingQuaternionsTest : public ::testing::Test
{
protected:
    TestingQuaternionsTest()
    {
        m_test = engine::SceneObject::Create("Turned")->AddComponent<TestingQuaternions>();
        m_test->initialRotation = Placed("From", {}, -30.0f);
        m_test->finalRotation = Placed("To", {}, 100.0f);
        // The end gets a pitch of 20 degrees on top of its yaw, so that the linear mode can be
        // seen to ignore pitch while the spherical mode uses the full rotation.
        m_test->finalRotation->SetEulerAngles({20.0f, 100.0f, 0.0f});
    }

    engine::Engine m_engine;
    TestingQuaternions* m_test = nullptr;
};

TEST_F(TestingQuaternionsTest, YawsLinearlyAboutTheVerticalOnlyWithTClamped)
{
    // The start yaw of -30 reads back as 330. Linear mode interpolates the plain numbers, (330 +
    // 100) / 2 = 215, rather than taking the short way round through 0, which would give 35.
    m_test->t = 0.5f;
    m_engine.Step(0.1f);
    EXPECT_NEAR(m_test->initialRotationRaw, 330.0f, 1e-3f);
    EXPECT_NEAR(m_test->finalRotationRaw, 100.0f, 1e-3f);
    EXPECT_NEAR(m_test->initialRotationMod, 330.0f, 1e-3f);
    const Vector3 euler = m_test->GetTransform()->EulerAngles();
    EXPECT_NEAR(euler.y, 215.0f, 1e-3f) << "half-way from 330 to 100 through the numbers";
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f) << "the pitch of the end is ignored";

    // A t beyond 1 must stop at the end yaw of 100 instead of running past it.
    m_test->t = 3.0f;
    m_engine.Step(0.1f);
    EXPECT_NEAR(m_test->GetTransform()->EulerAngles().y, 100.0f, 1e-3f);
}

TEST_F(TestingQuaternionsTest, SlerpsBetweenTheRotationsAndInvertsAndIncrementsItsQuaternion)
{
    // The same component switches to spherical interpolation, compared here with the engine's own
    // Slerp on the same inputs, pitch included.
    m_test->userSphericalInterpolation = true;
    m_test->t = 0.25f;
    m_engine.Step(0.1f);
    EXPECT_EQ(m_test->GetTransform()->Rotation(),
              Quaternion::Slerp(m_test->initialRotation->Rotation(), m_test->finalRotation->Rotation(), 0.25f));

    // Each call adds a quarter turn about z to the stored quaternion: 90 degrees after the first,
    // 180 after the second.
    m_test->IncrementRotation();
    EXPECT_EQ(m_test->quaternion, Quaternion::AngleAxis(90.0f, {0, 0, 1}));
    m_test->IncrementRotation();
    EXPECT_EQ(m_test->quaternion, Quaternion::AngleAxis(180.0f, {0, 0, 1}));
    // A copy is needed because ApplyInverse changes the member itself; the inverse times the old
    // value must give the identity.
    const Quaternion before = m_test->quaternion;
    m_test->ApplyInverse();
    EXPECT_EQ(m_test->quaternion * before, Quaternion::Identity());
}

TEST(TestLighFollowCamTest, LooksAtTheFollowedForwardAtTheOffsetHeight)
{
    engine::Engine engine;
    auto* light = engine::SceneObject::Create("Light")->AddComponent<TestLighFollowCam>();
    // The followed forward is (1, 0, 0); raised by the offset of 1 it becomes (1, 1, 0), which
    // normalises to 0.7071 in x and y. The position (7, 7, 7) must not enter the direction, or z
    // would no longer be 0.
    light->m_follow = Placed("Camera", {7, 7, 7}, 90.0f);  // forward +x
    light->m_offset = 1.0f;
    engine.Step(0.1f);
    const Vector3 forward = light->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 0.70710677f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.70710677f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST(TestPlayAnimationTest, PlaysTheStateFromItsStartEachTime)
{
    engine::Engine engine;
    engine::SceneObject* model = engine::SceneObject::Create("Model");
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(athlete_testing::CONTROLLER, "athlete"));
    auto* test = model->AddComponent<TestPlayAnimation>();
    test->animationName = "Idle";
    // Two steps bring the state well past its start, so that the restart checked below is a
    // visible change.
    engine.Step(0.1f);
    engine.Step(0.3f);
    const float played = animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime;
    ASSERT_GT(played, 0.2f);

    test->PlayAnimation();
    // An update of zero seconds lets the requested state take effect without advancing it, so the
    // normalised time can be compared with 0.
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.0f, 1e-4f) << "the current state starts over";
    test->animationName = "Run";
    test->PlayAnimation();
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

// Takes the sequence manager, the animated component, the console record and the frame stepping
// from the shared UI animation scene.
class TestSequencesTest : public UIAnimTestScene
{
};

TEST_F(TestSequencesTest, CallsBackAfterTheClipAndAgainFiveSecondsLater)
{
    // The clip must be registered under the name the sequence uses; its length of one second fixes
    // the timings below.
    AddMoveClip(TestSequences::CLIP_NAME, 1.0f);
    auto* test = engine::SceneObject::Create("Sequences")->AddComponent<TestSequences>();
    test->m_UIAnimSequenceManager = m_sequences;
    test->m_TestAnim = m_comp;
    test->TestAnimSeq();
    ASSERT_TRUE(m_sequences->GetSequenceByName(TestSequences::SEQUENCE_NAME));

    // Counts matching lines in the whole console record, which is why the checks compare against
    // the count taken before the frames run.
    const auto callbacks = [this] {
        return std::count_if(m_console.Lines().begin(), m_console.Lines().end(),
                             [](const auto& line) { return line.m_message == "TestCallback()"; });
    };
    const auto before = callbacks();
    // 1.2 seconds cover the one-second clip, so the first callback has come. After 45 more frames
    // 5.7 seconds have passed, short of 1 + 5; the last ten frames reach 6.7 and bring the second
    // callback.
    for (int i = 0; i < 12; ++i)
        Frame(0.1f);
    EXPECT_EQ(callbacks() - before, 1);
    for (int i = 0; i < 45; ++i)
        Frame(0.1f);
    EXPECT_EQ(callbacks() - before, 1) << "not before five seconds";
    for (int i = 0; i < 10; ++i)
        Frame(0.1f);
    EXPECT_EQ(callbacks() - before, 2);
}

}  // namespace
