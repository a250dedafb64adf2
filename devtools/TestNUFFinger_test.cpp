/*
 * Runs the hand modes against a real finger and checks where the finger starts, where it ends and
 * how long a swipe takes. The fixture arranges canvas, camera, panels and world objects so that
 * the expected points can be read straight from the positions given. The test then changes the
 * mode row by row and steps the engine, relying on the component to notice the change.
 */
#include "devtools/TestNUFFinger.h"

#include <gtest/gtest.h>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"
#include "tutorial/NUFFinger.h"

namespace {

using engine::Vector3;
using Mode = TestNUFFinger::HandMode;

// A finger on an 800 × 600 overlay canvas seen by an orthographic camera that maps world x, y to
// the canvas's local x, y; two panels and two world objects to point at.
class TestNUFFingerTest : public ::testing::Test
{
protected:
    TestNUFFingerTest()
    {
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->SetOrthographic(true);
        // Orthographic size is half the visible height, so 300 spans the canvas's 600 units and
        // one world unit equals one canvas unit.
        camera->SetOrthographicSize(300.0f);
        m_finger = NUFFinger::Create(&m_scene.CanvasRect(), camera);

        m_test = engine::SceneObject::Create("Test")->AddComponent<TestNUFFinger>();
        // Rects are 100 × 100 with anchor and pivot at the centre, so a panel's corners lie 50
        // units from its position on both axes.
        const auto rect = [&](const char* name, engine::Vector2 at) {
            return engine::Ref<engine::ui::RectTransform>(&engine::ui::UITestScene::AddRect(
                name, m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {100.0f, 100.0f}));
        };
        m_test->m_start = rect("Start", {10.0f, 20.0f});
        m_test->m_end = rect("End", {-30.0f, 40.0f});
        m_test->m_startPanel = rect("StartPanel", {-200.0f, 100.0f});
        m_test->m_endPanel = rect("EndPanel", {200.0f, -100.0f});
        const auto object = [](const char* name, float x) {
            engine::SceneObject* node = engine::SceneObject::Create(name);
            // The depth of 5 places the objects in front of the camera at z = -10; under an
            // orthographic view it does not change where they appear.
            node->GetTransform()->SetPosition({x, 0.0f, 5.0f});
            return engine::Ref<engine::SceneObject>(node);
        };
        m_test->m_startWorld = object("StartWorld", -50.0f);
        m_test->m_endWorld = object("EndWorld", 50.0f);
    }

    // Declared first, so the engine is constructed before the scene and the objects and destroyed
    // after the scene.
    engine::Engine m_engine;
    engine::ui::UITestScene m_scene;
    NUFFinger* m_finger = nullptr;
    TestNUFFinger* m_test = nullptr;
};

TEST_F(TestNUFFingerTest, EachModeSetsTheFingerUpAsTabledAndAChangedModeRunsAgain)
{
    // One row per mode. Touches expect the same start and end, and their time of -1 means that the
    // swipe time is not checked.
    struct Case
    {
        Mode m_mode;
        Vector3 m_start, m_end;
        float m_time;
    };
    // The panels' bottom-left corners (anchor 0, 0) and the end panel's centre.
    const Vector3 startCorner{-250.0f, 50.0f, 0.0f};
    // The corner above is the start panel's centre (-200, 100) less half its size, giving (-250,
    // 50); the end needs no offset because the swipe aims at the panel's centre.
    const Vector3 endCentre{200.0f, -100.0f, 0.0f};
    const Case cases[] = {
        {Mode::LocalPointTouch, {10, 20, 0}, {10, 20, 0}, -1.0f},
        {Mode::LocalPointSwipe, {10, 20, 0}, {-30, 40, 0}, 1.0f},
        {Mode::RectTransformTouch, startCorner, startCorner, -1.0f},
        {Mode::RectTransformSwipe, startCorner, endCentre, 0.75f},
        {Mode::WorldSpaceTouch, {-50, 0, 0}, {-50, 0, 0}, -1.0f},
        {Mode::WorldSpaceSwipe, {-50, 0, 0}, {50, 0, 0}, 0.75f},
        {Mode::WorldSpaceSwipeWithPadding, {-150, 0, 0}, {150, 0, 0}, 0.75f},
    };
    // The scene starts on the last mode of the table, so each row is a change of mode.
    m_test->m_whatTest = Mode::WorldSpaceSwipeWithPadding;
    // The first step runs the component's Start, which finds the finger. Steps take zero seconds,
    // so the mode is handled without time passing for the swipe.
    m_engine.Step(0.0f);
    EXPECT_EQ(m_test->Finger(), m_finger) << "found when the scene starts";
    const auto near = [](const Vector3& a, const Vector3& b) { return (a - b).Magnitude() < 0.01f; };
    for (const Case& c : cases) {
        m_test->m_whatTest = c.m_mode;
        m_engine.Step(0.0f);
        const int mode = static_cast<int>(c.m_mode);
        EXPECT_TRUE(near(m_finger->FingerStart(), c.m_start)) << mode;
        EXPECT_TRUE(near(m_finger->FingerEnd(), c.m_end)) << mode;
        if (c.m_time > 0.0f) {
            EXPECT_FLOAT_EQ(m_finger->SwipeTime(), c.m_time) << mode;
        }
    }
}

}  // namespace
