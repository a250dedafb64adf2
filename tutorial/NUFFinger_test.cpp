/*
 * Runs a template finger through real engine steps and checks where it points, what it draws and
 * how its loop changes state. A fixture sets up the engine, a canvas, the animation managers and
 * the finger; the tests call a set-up, start a loop and step frames until a state is reached.
 * Set-ups alone settle positions, angles and times, so the geometry tests need no frames. Tests of
 * the drawn picture go through FingerChecks and compare screen pixels. On this canvas a local
 * point (x, y) lies at screen (400 + x, 300 + y), which many expected values rely on.
 */
#include "tutorial/NUFFinger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"
#include "tutorial/testing/FingerChecks.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using State = NUFFinger::FingerState;

/// A finger from the template on an 800 × 600 overlay canvas, whose centre is the finger's local
/// origin; the UI sequences run as in the app.
class NUFFingerTest : public ::testing::Test
{
protected:
    // The frame counts below rest on this step: 30 frames are a half-second swipe and 60 are the
    // one-second fade.
    static constexpr float FRAME = 1.0f / 60.0f;

    NUFFingerTest()
    {
        // The managers exist before any loop starts, because the clips and the named sequence run
        // through them and one test looks the sequence up by name.
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        m_finger = NUFFinger::Create(&m_scene.CanvasRect(), nullptr);
    }
    // The time scale is global, so a test that stops time would otherwise leave it stopped for the
    // tests that follow.
    ~NUFFingerTest() override { engine::Time::SetTimeScale(1.0f); }

    // An orthographic size of 300 is half the view's height, so one world unit covers one pixel of
    // the 600-pixel screen and expected points can be read off world positions. The size has no
    // bearing on a perspective camera.
    engine::Camera& AddCamera(const Vector3& position, bool orthographic)
    {
        auto* camera = engine::SceneObject::Create("FingerCamera")->AddComponent<engine::Camera>();
        camera->GetTransform()->SetPosition(position);
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(300.0f);
        return *camera;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(FRAME);
    }
    /// Frames stepped until the finger is in that state; gives up after 10 s.
    int FramesUntil(State state)
    {
        int frames = 0;
        // The state is checked before stepping, so a finger already there gives 0. Running out
        // gives 600 and no failure, so a caller that depends on arriving has to check the count or
        // the state itself.
        while (m_finger->GetState() != state && frames < 600) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Counts the segments by their own active flag, whatever the state of the line that holds
    // them. A hidden line can therefore still count segments, which is why tests check the line's
    // flag separately.
    int ShownSegments() const
    {
        int shown = 0;
        for (int i = 0; i < m_finger->m_line->ChildCount(); ++i)
            shown += m_finger->m_line->GetChild(i)->GetSceneObject()->ActiveSelf() ? 1 : 0;
        return shown;
    }

    // The engine is declared first so that it is built before the scene and destroyed after it.
    engine::Engine m_engine;
    engine::ui::UITestScene m_scene;
    NUFFinger* m_finger = nullptr;
};

TEST_F(NUFFingerTest, TheLineAngleIsZeroForAVerticalSwipeAndFollowsTheSwipeOtherwise)
{
    struct Case
    {
        Vector3 m_start;
        Vector3 m_end;
        float m_angle;
    };
    // The angle is 180° minus atan2(dx, dy). For (100, -100) atan2 gives 135°, so 45°; for (-100,
    // 0) it gives -90°, so 270°. With dx = 0 the result is fixed at 0, where the formula would
    // give 180° for a swipe straight up.
    const Case cases[] = {
        {{0, 0, 0}, {0, 100, 0}, 0.0f},     // straight up
        {{0, 100, 0}, {0, 0, 0}, 0.0f},     // straight down is 0 too
        {{0, 0, 0}, {100, 0, 0}, 90.0f},    // to the right
        {{0, 0, 0}, {-100, 0, 0}, 270.0f},  // to the left
        {{0, 0, 0}, {100, -100, 0}, 45.0f},
    };
    for (const Case& c : cases) {
        m_finger->Setup(c.m_start, c.m_end, 1.0f);
        EXPECT_NEAR(m_finger->LineAngle(), c.m_angle, 1e-3f) << c.m_end.x << "," << c.m_end.y;
        // Rotated up vectors are compared instead of angles, since 270° and -90° are the same
        // rotation and may be read back either way.
        const Vector3 up = m_finger->m_line->Rotation() * Vector3::Up();
        const Vector3 expected = engine::Quaternion::Euler(0.0f, 0.0f, c.m_angle) * Vector3::Up();
        EXPECT_NEAR((up - expected).Magnitude(), 0.0f, 1e-4f);
        // The hand waits on the start point.
        EXPECT_EQ(m_finger->m_nufFinger->AnchoredPosition(), Vector2(c.m_start.x, c.m_start.y));
    }
}

TEST_F(NUFFingerTest, RectangleAnchorsLandOnTheirPointsWithAndWithoutACamera)
{
    // Centre (500, 350) on screen: anchor (0, 0) is its bottom-left corner at (400, 300).
    engine::ui::RectTransform& target = engine::ui::UITestScene::AddRect("Target", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                        {100.0f, 50.0f}, {200.0f, 100.0f});
    struct Case
    {
        Vector3 m_anchor;
        Vector2 m_local;
    };
    // The target is 200 × 100 and its bottom-left corner sits on the finger's local origin, so an
    // anchor is simply scaled by the size: (0.75, 0.5) gives (150, 50).
    const Case cases[] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {200, 0}}, {{0.5f, 0.5f, 0}, {100, 50}}, {{0.75f, 0.5f, 0}, {150, 50}}};

    m_finger->UseNullCamera = true;
    for (const Case& c : cases)
        EXPECT_EQ(m_finger->GetLocalPositionForRect(&target, c.m_anchor), c.m_local) << c.m_anchor.x << "," << c.m_anchor.y;

    m_finger->Setup(&target, {0.75f, 0.5f, 0.0f});
    EXPECT_EQ(m_finger->FingerStart(), Vector3(150.0f, 50.0f, 0.0f));
    // A one-point set-up stores the same point as start and end.
    EXPECT_EQ(m_finger->FingerEnd(), m_finger->FingerStart());

    // A perspective camera on the canvas plane would see nothing; it converts from z = −10 and
    // goes back where it was.
    engine::Camera& camera = AddCamera({400.0f, 300.0f, 0.0f}, false);
    m_finger->Init(&camera);
    m_finger->UseNullCamera = false;
    for (const Case& c : cases) {
        const Vector2 local = m_finger->GetLocalPositionForRect(&target, c.m_anchor);
        // The trip through a perspective projection and back rounds, so these points get a
        // tolerance where the route without a camera is compared directly.
        EXPECT_NEAR(local.x, c.m_local.x, 0.01f);
        EXPECT_NEAR(local.y, c.m_local.y, 0.01f);
    }
    EXPECT_EQ(camera.GetTransform()->Position(), Vector3(400.0f, 300.0f, 0.0f));

}

TEST_F(NUFFingerTest, WorldPointsProjectThroughTheCameraIntoTheParent)
{
    // With an orthographic camera depth does not shift a point, so the differing z values below
    // must leave no trace, and the local z comes out as 0.
    engine::Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, true);
    m_finger->Init(&camera);
    // Viewport (0.75, 0.75) of an 800 × 600 parent.
    EXPECT_EQ(m_finger->GetLocalPositionForWorldPosition({200.0f, 150.0f, 5.0f}), Vector3(200.0f, 150.0f, 0.0f));

    // Two objects 100 apart along x, lengthened by 10 at the start and 20 at the end.
    engine::SceneObject* a = engine::SceneObject::Create("A");
    engine::SceneObject* b = engine::SceneObject::Create("B");
    a->GetTransform()->SetPosition({-50.0f, 0.0f, 3.0f});
    b->GetTransform()->SetPosition({50.0f, 0.0f, 7.0f});
    // The padding stretches the swipe along its own direction, here (1, 0): the start goes back
    // from -50 to -60 and the end goes on from 50 to 70.
    m_finger->Setup(a, b, 10.0f, 20.0f, 0.5f);
    EXPECT_EQ(m_finger->FingerStart(), Vector3(-60.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_finger->FingerEnd(), Vector3(70.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(m_finger->SwipeTime(), 0.5f);

    // Coinciding objects have no direction, so the padding adds nothing.
    m_finger->Setup(a, a, 10.0f, 20.0f, 0.5f);
    EXPECT_EQ(m_finger->FingerStart(), Vector3(-50.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_finger->FingerEnd(), Vector3(-50.0f, 0.0f, 0.0f));
}

TEST_F(NUFFingerTest, ASwipeBetweenWorldObjectsIsDrawnAboveAFullScreenPopupAllTheWay)
{
    engine::Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, true);
    m_finger->Init(&camera);
    // A story's full-screen backdrop on a popup canvas above the finger's screen.
    engine::ui::Canvas& popup = engine::ui::UITestScene::AddCanvas("Popup", 10);
    engine::ui::UITestScene::AddRect("Backdrop", *popup.GetTransform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                                     {0.5f, 0.5f})
        .GetSceneObject()
        ->AddComponent<engine::ui::Image>();
    engine::SceneObject* ball = engine::SceneObject::Create("Ball");
    engine::SceneObject* rim = engine::SceneObject::Create("Rim");
    ball->GetTransform()->SetPosition({-100.0f, -150.0f, 3.0f});
    rim->GetTransform()->SetPosition({50.0f, 50.0f, 7.0f});
    m_finger->Setup(ball, rim, 50.0f, 25.0f, 0.5f);
    m_finger->StartFinger();
    // The camera shows world (x, y) at screen (400 + x, 300 + y); the swipe runs from 50 before
    // the ball to 25 past the rim along the 3-4-5 line between them.
    const Vector2 from{300.0f - 30.0f, 150.0f - 40.0f};
    const Vector2 to{450.0f + 15.0f, 350.0f + 20.0f};
    // Each state is looked at on entry and ten frames later, which is a third of the way through
    // the travel and a sixth of the way into the fade.
    for (const State state : {State::FingerMove, State::FingerOut}) {
        FramesUntil(state);
        EXPECT_TRUE(FingerChecks::DrawnAlong(*m_finger, from, to)) << static_cast<int>(state);
        Frames(10);
        EXPECT_TRUE(FingerChecks::DrawnAlong(*m_finger, from, to)) << static_cast<int>(state);
    }
    // The finger is fading out at this point and still counts as shown, with its full swipe and
    // not the hand's present position.
    const std::optional<NUFFinger::Pointing> shown = NUFFinger::Shown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(shown->m_tap);
    EXPECT_NEAR(shown->m_from.x, from.x, 0.01f);
    EXPECT_NEAR(shown->m_from.y, from.y, 0.01f);
    EXPECT_NEAR(shown->m_to.x, to.x, 0.01f);
    EXPECT_NEAR(shown->m_to.y, to.y, 0.01f);

    m_finger->Stop();
    Frames(1);
    EXPECT_FALSE(FingerChecks::Look(*m_finger).m_found);
    EXPECT_FALSE(NUFFinger::Shown().has_value());
}

// The tip sits at 0.97 of the 100-unit picture's height, so an upright hand reaches 97 below its
// point. At local y = -290 the point is 10 pixels above the screen's edge and the hand would hang
// out of view, so it is turned over.
TEST_F(NUFFingerTest, ATapNearTheBottomEdgeIsPointedAtFromAboveAndElsewhereFromBelow)
{
    struct Case
    {
        Vector3 m_local;
        bool m_fromAbove;
    };
    // The 800 x 600 parent's centre is its origin.
    for (const Case& c : {Case{{0.0f, -290.0f, 0.0f}, true}, Case{{-390.0f, -250.0f, 0.0f}, true}, Case{{0.0f, 0.0f, 0.0f}, false},
                          Case{{390.0f, 290.0f, 0.0f}, false}}) {
        m_finger->Setup(c.m_local);
        m_finger->StartFingerTap();
        // A tap loop passes through FingerMove as well; by then the hand-in clip has brought the
        // hand to full size and its bounds can be measured.
        FramesUntil(State::FingerMove);
        const Vector2 point{400.0f + c.m_local.x, 300.0f + c.m_local.y};
        EXPECT_TRUE(FingerChecks::DrawnAt(*m_finger, point)) << c.m_local.x << ", " << c.m_local.y;
        const FingerChecks::Drawn drawn = FingerChecks::Look(*m_finger);
        const float middle = drawn.m_bounds.center().y;
        EXPECT_EQ(middle > point.y, c.m_fromAbove) << c.m_local.x << ", " << c.m_local.y;
        EXPECT_GE(drawn.m_bounds.yMin(), -0.01f);
        EXPECT_LE(drawn.m_bounds.yMax(), 600.01f);
    }
}

TEST_F(NUFFingerTest, AFingerMadeUnderAHiddenWindowKeepsItsCameraWhenTheWindowShows)
{
    engine::Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, true);
    engine::SceneObject* window = engine::ui::CreateUIObject("Window", &m_scene.CanvasRect());
    // The window is hidden before the finger is made, so the finger first becomes active when the
    // window is shown. The camera handed to Create must survive that activation.
    window->SetActive(false);
    NUFFinger* finger = NUFFinger::Create(window->GetTransform(), &camera);
    window->SetActive(true);
    EXPECT_EQ(finger->GetCamera(), &camera);
    // Init on an initialised finger only changes the camera.
    finger->Setup({0, 0, 0}, {0, 50, 0}, 0.3f);
    // No main camera is found here to stand in, so the stored camera becomes null, while the swipe
    // time and the segment count stay as they were.
    finger->Init(nullptr);
    EXPECT_EQ(finger->GetCamera(), nullptr);
    EXPECT_FLOAT_EQ(finger->SwipeTime(), 0.3f);
    EXPECT_EQ(finger->LastNumSegmentsToShow(), NUFFinger::TEMPLATE_SEGMENTS);
}

TEST_F(NUFFingerTest, ATapAfterASwipeKeepsTheSwipeTimeAndHidesTheLine)
{
    m_finger->Setup({0, 0, 0}, {0, 200, 0}, 0.4f);
    m_finger->Setup(Vector3{30.0f, 40.0f, 0.0f});
    // The one-point set-up takes no time, so the last swipe's time remains stored.
    EXPECT_FLOAT_EQ(m_finger->SwipeTime(), 0.4f);
    EXPECT_EQ(m_finger->FingerStart(), Vector3(30.0f, 40.0f, 0.0f));
    EXPECT_EQ(m_finger->FingerEnd(), m_finger->FingerStart());
    EXPECT_FALSE(m_finger->m_line->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(ShownSegments(), 0);
}

TEST_F(NUFFingerTest, NoSegmentsOrAZeroLengthSwipeShowNothing)
{
    m_finger->Setup({10, 10, 0}, {10, 10, 0}, 1.0f);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        m_finger->SetLineSegementsProgress(t);
        EXPECT_EQ(m_finger->LastNumSegmentsToShow(), 0);
        EXPECT_EQ(ShownSegments(), 0);
    }

    // A finger whose line has no segments keeps a zero span and never shows any.
    engine::SceneObject* bare = engine::ui::CreateUIObject("Bare", &m_scene.CanvasRect());
    // The object stays inactive until its hand and line are assigned, because activating it is
    // what initialises the finger from them.
    bare->SetActive(false);
    auto* finger = bare->AddComponent<NUFFinger>();
    finger->m_nufFinger = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("Hand", bare->GetTransform())->GetTransform());
    finger->m_line = static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("Line", finger->m_nufFinger.Get())->GetTransform());
    bare->SetActive(true);
    EXPECT_EQ(finger->LineStart(), Vector3::Zero());
    EXPECT_EQ(finger->LineEnd(), Vector3::Zero());
    // The swipe is 300 long, so a count of 0 can only come from the missing segments and not from
    // a zero length.
    finger->Setup({0, 0, 0}, {0, 300, 0}, 1.0f);
    finger->SetLineSegementsProgress(1.0f);
    EXPECT_EQ(finger->LastNumSegmentsToShow(), 0);
}

TEST_F(NUFFingerTest, ASwipeLoopIsHandInTravelAndAOneSecondFadeAlsoWithTimeStopped)
{
    // With the scale at 0 scaled time stands still, so the frame counts below hold only if the
    // loop runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    // A swipe as long as the line: the segments grow with the hand.
    const float span = std::abs(m_finger->LineEnd().y - m_finger->LineStart().y);
    m_finger->Setup({0, 0, 0}, {0, span, 0}, 0.5f);
    m_finger->StartFinger();
    EXPECT_EQ(m_finger->GetState(), State::FingerIn);
    EXPECT_TRUE(m_finger->m_nufFinger->GetSceneObject()->ActiveSelf());

    Frames(1);
    EXPECT_EQ(m_finger->GetState(), State::FingerDoingIn);
    EXPECT_TRUE(m_finger->m_line->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(ShownSegments(), 0);
    // The hand-in and touch-in clips end, then the hand travels.
    EXPECT_LE(FramesUntil(State::FingerMove), 4);

    Frames(15);  // about half way
    // Fifteen of the 30 travel frames put the hand near the middle; the wide bounds leave room for
    // the frame in which the state changed. The segment limits, 10 and 30 of 40, do the same.
    EXPECT_GT(m_finger->m_nufFinger->AnchoredPosition().y, span * 0.3f);
    EXPECT_LT(m_finger->m_nufFinger->AnchoredPosition().y, span * 0.7f);
    EXPECT_GT(ShownSegments(), NUFFinger::TEMPLATE_SEGMENTS / 4);
    // The line hangs under the hand and would be carried along, so it is moved back by as much as
    // the hand has travelled.
    EXPECT_LT(ShownSegments(), NUFFinger::TEMPLATE_SEGMENTS * 3 / 4);
    // The line's origin stays on the start point.
    EXPECT_NEAR(m_finger->m_line->AnchoredPosition().y, -m_finger->m_nufFinger->AnchoredPosition().y, 1e-3f);

    const int travel = 15 + FramesUntil(State::FingerOut);
    // One frame of slack covers the rounding of summed 1/60 s steps, which can end the travel a
    // frame early or late.
    EXPECT_NEAR(travel, 30, 1);
    EXPECT_EQ(ShownSegments(), NUFFinger::TEMPLATE_SEGMENTS);
    EXPECT_FLOAT_EQ(m_finger->m_nufFinger->AnchoredPosition().y, span);

    Frames(30);
    EXPECT_NEAR(m_finger->Alpha(), 0.5f, 0.05f);
    const int fade = 30 + FramesUntil(State::FingerIn);
    EXPECT_NEAR(fade, 60, 1);
    // Entering FingerIn does not yet reset the hand; the frame that leaves it restores the alpha
    // and puts the hand back on the start point.
    Frames(1);
    EXPECT_EQ(m_finger->GetState(), State::FingerDoingIn);
    EXPECT_FLOAT_EQ(m_finger->Alpha(), 1.0f);
    EXPECT_EQ(m_finger->m_nufFinger->AnchoredPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(NUFFingerTest, StopHidesTheHandEndsItsSequenceAndAStartBringsItBack)
{
    m_finger->Setup(Vector3{0, 0, 0});
    m_finger->StartFingerTap();
    Frames(1);
    EXPECT_EQ(m_finger->GetState(), State::FingerTap);
    EXPECT_FALSE(m_finger->m_line->GetSceneObject()->ActiveSelf());
    auto* sequences = FindUIAnimSequenceManager();
    ASSERT_NE(sequences->GetSequenceByName(NUFFinger::SEQUENCE_NAME), nullptr);

    m_finger->Stop();
    EXPECT_EQ(m_finger->GetState(), State::FingerInvisible);
    EXPECT_FALSE(m_finger->m_nufFinger->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(m_finger->m_nufFinger->LocalScale(), Vector3::Zero());
    // The sequence is looked up a frame after Stop, which gives the manager a step to drop it.
    Frames(1);
    EXPECT_EQ(sequences->GetSequenceByName(NUFFinger::SEQUENCE_NAME), nullptr);

    m_finger->StartFingerTap();
    Frames(4);
    EXPECT_EQ(m_finger->GetState(), State::FingerMove);
    // The hand-in clip brings the flat hand back to full size.
    EXPECT_EQ(Vector2(m_finger->m_nufFinger->LocalScale()), Vector2::One());
}

}  // namespace
