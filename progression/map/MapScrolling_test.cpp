/*
 * Drives the map scrollers with queued mouse input through a running engine and checks where the
 * camera, or the scrolled object, comes to rest. Queued input is acted on by stepping a frame, so
 * the tests queue, step and then read positions. The fixture's camera makes the expected numbers
 * simple: the view is ten units high on a screen of 1000 pixels. Screen and input state is global
 * and is reset when each fixture ends, so that one test's resolution or held button does not reach
 * the next.
 */
#include "progression/map/MapScrolling.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace {

using engine::Vector2;
using engine::Vector3;

/// An orthographic camera of half-height 5 over a 1000 × 1000 screen: 100 pixels are one unit.
class MapScrollTest : public ::testing::Test
{
protected:
    // m_engine is a member, so it is built before this body runs and creates the first scene
    // object.
    MapScrollTest()
    {
        engine::Screen::SetResolution(1000, 1000);
        engine::SceneObject* object = engine::SceneObject::Create("MainCamera");
        m_camera = object->AddComponent<engine::Camera>();
        m_camera->SetOrthographic(true);
        m_camera->SetOrthographicSize(5.0f);
    }
    ~MapScrollTest() override
    {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // At this frame length a swipe time of 0.3 seconds lasts about 18 steps.
    void Step() { m_engine.Step(1.0f / 60.0f); }
    float CameraY() const { return m_camera->GetSceneObject()->GetTransform()->Position().y; }
    void SetCameraY(float y) { m_camera->GetSceneObject()->GetTransform()->SetPosition(Vector3(0.0f, y, 0.0f)); }

    /// Presses at `from`, then holds at each y in turn, one frame each.
    void Drag(float from, std::initializer_list<float> path, bool release = true)
    {
        // The press gets a frame of its own, so the scroller sees it at `from` before the pointer
        // moves.
        engine::Input::QueueMousePosition({500.0f, from});
        engine::Input::QueueMouseButtonDown(0);
        Step();
        for (float y : path) {
            engine::Input::QueueMousePosition({500.0f, y});
            Step();
        }
        // Without the release the button stays held, so a test can read the camera in mid-drag; it
        // must then call Release() before the next Drag.
        if (release) {
            engine::Input::QueueMouseButtonUp(0);
            Step();
        }
    }

    void Release()
    {
        engine::Input::QueueMouseButtonUp(0);
        Step();
    }

    // The map's edges go in before SetLimits, which overwrites the same two fields with camera
    // limits: −20 and 20 become −15 and 15.
    MapScrolling* Scroller(float yMin, float yMax)
    {
        auto* scroll = m_camera->GetSceneObject()->AddComponent<MapScrolling>();
        scroll->m_camera = engine::Ref<engine::Camera>(m_camera);
        scroll->yMin = yMin;
        scroll->yMax = yMax;
        scroll->SetLimits();
        return scroll;
    }

    engine::Engine m_engine;
    engine::Camera* m_camera = nullptr;
};

TEST_F(MapScrollTest, TheLimitsAllowForTheCameraAndTheAreaOutsideTheSafeArea)
{
    MapScrolling* full = Scroller(-20.0f, 20.0f);
    EXPECT_FLOAT_EQ(full->hudArea, 0.0f);
    EXPECT_FLOAT_EQ(full->yMax, 15.0f) << "yMax − the orthographic size";
    EXPECT_FLOAT_EQ(full->yMin, -15.0f);

    // 200 of the 1000 pixels now lie outside the safe area, and 200 / 800 is the 0.25 expected
    // below. The top limit then grows by 15 × 0.25 × 0.4 = 1.5, to 16.5.
    engine::Screen::SetSafeArea(engine::Rect(0.0f, 0.0f, 1000.0f, 800.0f));
    MapScrolling* cutOut = Scroller(-20.0f, 20.0f);
    EXPECT_FLOAT_EQ(cutOut->hudArea, 0.25f);
    EXPECT_FLOAT_EQ(cutOut->yMax, 15.0f + 15.0f * 0.25f * 0.4f);
}

TEST_F(MapScrollTest, FocusingKeepsTheCameraWithinTheLimitsAndAnExactLimitLeavesItWhereItIs)
{
    MapScrolling* scroll = Scroller(-20.0f, 20.0f);
    scroll->FocusMap(Vector3(2.0f, 7.0f, 0.0f));
    EXPECT_EQ(m_camera->GetSceneObject()->GetTransform()->Position(), Vector3(0.0f, 7.0f, 0.0f));
    scroll->FocusMap(Vector3(0.0f, 40.0f, 0.0f));
    EXPECT_FLOAT_EQ(CameraY(), 15.0f) << "above the top limit";
    scroll->FocusMap(Vector3(0.0f, -40.0f, 0.0f));
    EXPECT_FLOAT_EQ(CameraY(), -15.0f);
    // The camera is moved off the limit first; had it stayed at −15 or gone to 15, a skipped move
    // could not be told from a clamped one.
    SetCameraY(3.0f);
    scroll->FocusMap(Vector3(0.0f, 15.0f, 0.0f));
    EXPECT_FLOAT_EQ(CameraY(), 3.0f) << "exactly on a limit";
}

TEST_F(MapScrollTest, ADragKeepsTheGrabbedPointUnderTheFingerAndStopsAtALimit)
{
    Scroller(-20.0f, 20.0f);
    // The odd x makes it visible that a drag puts the camera's x back to 0.
    m_camera->GetSceneObject()->GetTransform()->SetPosition(Vector3(1.5f, 0.0f, 0.0f));
    Drag(500.0f, {300.0f}, false);
    EXPECT_NEAR(CameraY(), 2.0f, 1e-4f) << "two units down on the screen moves the camera two up";
    EXPECT_FLOAT_EQ(m_camera->GetSceneObject()->GetTransform()->Position().x, 0.0f);
    Release();

    // From 14 the first 200 pixels ask for 16, so the limit of 15 already holds there and the two
    // further moves change nothing.
    SetCameraY(14.0f);
    Drag(500.0f, {300.0f, 100.0f, 0.0f}, false);
    EXPECT_FLOAT_EQ(CameraY(), 15.0f) << "held on the top limit while the finger moves on";
    // The pointer is now 100 pixels above the press, one unit, and 14 − 1 is 13. The offset counts
    // from the press at 500, not from the lowest point the finger reached.
    engine::Input::QueueMousePosition({500.0f, 600.0f});
    Step();
    EXPECT_NEAR(CameraY(), 13.0f, 1e-4f) << "moving back, the map follows from the point grabbed";
}

/// A camera between a bottom anchor at y −5 and a top anchor at y 30.
class MapScrollControlTest : public MapScrollTest
{
protected:
    MapScrollControl* Control()
    {
        auto* control = engine::SceneObject::Create("Scroll")->AddComponent<MapScrollControl>();
        control->camNode = engine::Ref<engine::SceneObject>(m_camera->GetSceneObject());
        engine::SceneObject* bottom = engine::SceneObject::Create("AnchorPos");
        bottom->GetTransform()->SetPosition(Vector3(0.0f, -5.0f, 0.0f));
        engine::SceneObject* top = engine::SceneObject::Create("AnchorMaxCamera");
        top->GetTransform()->SetPosition(Vector3(0.0f, 30.0f, 0.0f));
        control->AnchorPos = engine::Ref<engine::SceneObject>(bottom);
        control->AnchorMaxCamera = engine::Ref<engine::SceneObject>(top);
        // The start position is off the expected 0, so the first step has to move the camera: the
        // anchor at −5 plus the half-height of 5.
        SetCameraY(-3.0f);
        Step();
        return control;
    }
};

TEST_F(MapScrollControlTest, TheCameraStartsOnTheBottomAnchorAndDragsBetweenTheLimits)
{
    MapScrollControl* control = Control();
    EXPECT_FLOAT_EQ(CameraY(), 0.0f) << "the view's bottom edge on the anchor";
    EXPECT_FLOAT_EQ(control->minScrollYValue, 0.0f);
    EXPECT_FLOAT_EQ(control->maxScrollYValue, 30.0f - 5.0f + 1.1f);

    Drag(500.0f, {520.0f}, false);
    EXPECT_FALSE(control->Dragging()) << "dragging the map down at the bottom limit ends the drag";
    EXPECT_FLOAT_EQ(CameraY(), 0.0f);
    Release();

    // Two pixels move this camera two whole units, where MapScrolling would move it 0.02.
    Drag(500.0f, {498.0f}, true);
    EXPECT_FALSE(control->IsBeingScrolled()) << "within three pixels";
    EXPECT_FLOAT_EQ(CameraY(), 2.0f) << "one pixel per unit at sensitivity 1";
    Drag(500.0f, {480.0f}, true);
    EXPECT_TRUE(control->IsBeingScrolled());
}

TEST_F(MapScrollTest, ASwipeMovesTheMapOnlyForItsFirstSwipeTime)
{
    engine::SceneObject* start = engine::SceneObject::Create("Start");
    engine::SceneObject* end = engine::SceneObject::Create("End");
    end->GetTransform()->SetPosition(Vector3(0.0f, 100.0f, 0.0f));
    auto* scroll = engine::SceneObject::Create("Map")->AddComponent<SimpleMapScroll>();
    scroll->m_camera = engine::Ref<engine::Camera>(m_camera);
    scroll->m_startPos = engine::Ref<engine::SceneObject>(start);
    scroll->m_endPos = engine::Ref<engine::SceneObject>(end);
    // The first frame runs Start, which puts the object at 0 + 0.7 × 5.
    Step();
    const auto y = [scroll] { return scroll->GetSceneObject()->GetTransform()->Position().y; };
    EXPECT_FLOAT_EQ(y(), 3.5f) << "the start marker plus 0.7 camera sizes";

    // Half the screen down: 0.5 viewport heights a frame, times 0.2, for under 0.3 seconds.
    engine::Input::QueueMousePosition({500.0f, 800.0f});
    // The press is at 800 and the pointer then goes to 300, half the screen's height away.
    engine::Input::QueueMouseButtonDown(0);
    Step();
    engine::Input::QueueMousePosition({500.0f, 300.0f});
    // Thirty frames are half a second, well past the swipe time, so the movement has ended by the
    // time it is read. The bounds around 1.8 leave room for a frame more or less.
    for (int frame = 0; frame < 30; ++frame)
        Step();
    const float moved = y();
    EXPECT_GT(moved, 3.5f + 1.65f) << "about 18 frames of 0.1";
    EXPECT_LT(moved, 3.5f + 1.85f);
    // The button is still held here, so it is the timer and not a release that stops the map.
    for (int frame = 0; frame < 30; ++frame)
        Step();
    EXPECT_FLOAT_EQ(y(), moved) << "the swipe's time is up";
}

}  // namespace
