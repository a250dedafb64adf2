/*
 * Drives the ribbon through engine frames of 1/60 s with queued touches and events raised by hand,
 * then checks its points, vertices, colours and mesh. The fixture builds the camera and the trail
 * object, steps once and starts a play, so its tests begin ready to take one swipe. One test sets
 * a trail and builds the geometry directly, and the last checks the point lists of SwipeInfo
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempPersistentData.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"
#include "powerplay/plays/SwipeComponent.h"
#include "powerplay/plays/SwipeInfo.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

/// A trail under a camera at the origin looking along +z, on a 1000 × 2000 screen. At the
/// unprojection depth (0.3 + 0.5) a pixel is about 0.46 mm, so 200 px steps lay a point each.
class SwipeComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        engine::Screen::SetResolution(1000, 2000);
        engine::Time::SetTimeScale(1.0f);
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        m_camera = cameraObject->AddComponent<engine::Camera>();

        engine::SceneObject* trailObject = engine::SceneObject::Create("SwipeTrail");
        m_filter = trailObject->AddComponent<engine::MeshFilter>();
        m_renderer = trailObject->AddComponent<engine::MeshRenderer>();
        m_trail = trailObject->AddComponent<SwipeComponent>();
        m_trail->m_cam = m_camera;
        m_trail->m_meshFilter = m_filter;
        m_trail->m_meshRenderer = m_renderer;
        Frame();  // starts the trail
        // The play may start only after that frame: by then Start has subscribed, while an event
        // raised earlier would be missed and every swipe refused.
        OpportunityHandlerBase::InvokeOpportunityStarted("pass");
    }

    void TearDown() override
    {
        // Time scale, input and screen size are global, so they are put back for the next test.
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_engine.Step(1.0f / 60.0f);
    }

    /// Finger 0 down at the first position, then one move per frame through the rest.
    void Swipe(const std::vector<Vector2>& path)
    {
        // The touch is queued and the swipe started before the step, so the first frame already
        // lays the first point.
        engine::Input::QueueTouch(0, path.front(), TouchPhase::Began);
        GameInputManager::SwipeStarted.Raise();
        Frame();
        for (std::size_t i = 1; i < path.size(); ++i) {
            engine::Input::QueueTouch(0, path[i], TouchPhase::Moved);
            Frame();
        }
    }

    static std::vector<Vector2> Upward(int points)
    {
        std::vector<Vector2> path;
        for (int i = 0; i < points; ++i)
            path.push_back({500.0f, 100.0f + 200.0f * static_cast<float>(i)});
        return path;
    }

    // All vertices share one colour, so the first speaks for the whole ribbon; -1 marks a ribbon
    // without vertices and cannot be mistaken for an opacity.
    float Alpha() const { return m_trail->GetVertexColors().empty() ? -1.0f : m_trail->GetVertexColors().front().a; }

    // Members are destroyed in reverse order, so the engine goes before the console capture and
    // the temporary data.
    engine::testing::TempPersistentData m_data;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    engine::Camera* m_camera = nullptr;
    engine::MeshFilter* m_filter = nullptr;
    engine::MeshRenderer* m_renderer = nullptr;
    SwipeComponent* m_trail = nullptr;
};

TEST_F(SwipeComponentTest, AStillFingerAddsOnePointAndTheRibbonShowsFromFourPoints)
{
    // The last step of 50 px is about 0.023 units, under the 0.06 that a new point needs.
    Swipe({{500.0f, 100.0f}, {500.0f, 100.0f}, {500.0f, 100.0f}, {500.0f, 150.0f}});
    EXPECT_EQ(m_trail->GetTrail().size(), 1u) << "held still, then closer than 0.6 half-widths";

    const std::vector<std::size_t> vertices{0, 0, 0, 12};
    // Steps of 300, 200 and 200 px add a point each, making 2, 3 and 4 points with 8, 10 and 12
    // vertices. The first two counts are below the minimum, so the mesh stays empty and the
    // renderer off.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Input::QueueTouch(0, {500.0f, 400.0f + 200.0f * static_cast<float>(i)}, TouchPhase::Moved);
        Frame();
        EXPECT_EQ(m_trail->GetTrail().size(), i + 2);
        const bool shown = i == 2;
        EXPECT_EQ(m_renderer->Enabled(), shown) << i;
        EXPECT_EQ(static_cast<std::size_t>(m_trail->GetMesh()->VertexCount()), shown ? 12u : 0u) << i;
    }
    EXPECT_EQ(m_filter->GetMesh(), m_trail->GetMesh());
    EXPECT_EQ(m_trail->GetMesh()->Name(), "SwipeTrail");
    EXPECT_TRUE(m_trail->GetMesh()->IsDynamic());
    EXPECT_EQ(m_trail->GetMesh()->Triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6, 6, 7, 8, 7, 9, 8,
                                                                  8, 9, 10, 9, 11, 10}));
}

TEST_F(SwipeComponentTest, GrowingStopsAfterOneAndAHalfSecondsWhileTheFingerIsDown)
{
    std::vector<Vector2> path;
    // Zigzag steps of 300 px sideways are long enough to lay a point per frame, for 120 frames or
    // 2 s. Growth ends near frame 90, and the range of 89 to 91 leaves room for rounding in the
    // summed frame times; about 30 frames of dissolve follow.
    for (int i = 0; i < 120; ++i)
        path.push_back({500.0f + (i % 2 == 0 ? 0.0f : 300.0f), 100.0f + 15.0f * static_cast<float>(i)});
    Swipe(path);
    EXPECT_FALSE(m_trail->IsSwiping());
    const std::size_t points = m_trail->GetTrail().size();
    EXPECT_GE(points, 89u);
    EXPECT_LE(points, 91u);
    EXPECT_LT(Alpha(), 1.0f) << "the ribbon dissolves with the finger still down";
}

TEST_F(SwipeComponentTest, ASecondSwipeInThePlayDrawsNothing)
{
    Swipe(Upward(6));
    GameInputManager::SwipeEnded.Raise();
    // 70 frames outlast the 60 of the dissolve, so the first ribbon has faded out.
    Frame(70);
    const std::vector<Vector3> first = m_trail->GetTrail();

    // The swipe count is still 1, so SwipeStart returns before it clears the trail.
    Swipe(Upward(8));
    EXPECT_EQ(m_trail->GetTrail(), first);
    EXPECT_FALSE(m_trail->IsSwiping());

    OpportunityHandlerBase::InvokeOpportunityEnded("pass");
    OpportunityHandlerBase::InvokeOpportunityStarted("pass");
    Swipe(Upward(8));
    EXPECT_EQ(m_trail->GetTrail().size(), 8u) << "the next play draws again";
}

TEST_F(SwipeComponentTest, AZeroTimeFrameLeavesTheRibbonAsItWas)
{
    Swipe(Upward(5));
    engine::Time::SetTimeScale(0.0f);
    Frame();
    const std::vector<Vector3> frozenTrail = m_trail->GetTrail();
    const std::vector<Vector3> frozenVertices = m_trail->GetVertexPoints();
    engine::Input::QueueTouch(0, {500.0f, 1900.0f}, TouchPhase::Moved);
    // The handler runs even in frozen time, but the fade it sets up waits for a frame with time in
    // it.
    GameInputManager::SwipeEnded.Raise();
    Frame(10);
    EXPECT_EQ(m_trail->GetTrail(), frozenTrail);
    EXPECT_EQ(m_trail->GetVertexPoints(), frozenVertices);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(frozenVertices.size(), 14u);
}

TEST_F(SwipeComponentTest, TheOpacityFallsFromOneToZeroOverOneSecondAsTheRibbonWidens)
{
    Swipe(Upward(5));
    GameInputManager::SwipeEnded.Raise();
    // Vertices 2 and 3 are the pair at the first trail point; 0 and 1 belong to the start cap.
    const auto width = [this] { return Vector3::Distance(m_trail->GetVertexPoints()[2], m_trail->GetVertexPoints()[3]); };
    std::vector<float> alphas;
    std::vector<float> widths;
    for (int i = 0; i < 65; ++i) {
        Frame();
        alphas.push_back(Alpha());
        widths.push_back(width());
    }
    EXPECT_FLOAT_EQ(alphas.front(), 1.0f);
    EXPECT_NEAR(widths.front(), 0.1f, 1e-5f) << "half of the full width at full opacity";
    // Entry i is about 1 - i / 60, so entry 30 is near 0.5. The strict fall is checked only to
    // entry 58, because from entry 60 on the value 0 repeats.
    for (std::size_t i = 1; i < 59; ++i)
        EXPECT_LT(alphas[i], alphas[i - 1]) << i;
    EXPECT_NEAR(alphas[30], 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(alphas[60], 0.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f) << "it stays at opacity 0";
    EXPECT_NEAR(widths.back(), 0.2f, 1e-5f);
}

TEST_F(SwipeComponentTest, TheRibbonOfAKnownTrailHasItsCapsAndUVThirds)
{
    // The longer last segment shows that v follows length: of 4 units in all, the points lie at 0,
    // 1, 2 and 4, which is the start, a quarter, a half and the end of the body.
    m_trail->SetTrail({{0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}, {2.0f, 0.0f, 5.0f}, {4.0f, 0.0f, 5.0f}});
    m_trail->BuildMeshVertex();
    // Looking along +z, a ribbon along +x has its sides along ±y.
    const std::vector<Vector3> expectedVertices{{-0.1f, -0.1f, 5.0f}, {-0.1f, 0.1f, 5.0f}, {0.0f, -0.1f, 5.0f}, {0.0f, 0.1f, 5.0f},
                                                {1.0f, -0.1f, 5.0f},  {1.0f, 0.1f, 5.0f},  {2.0f, -0.1f, 5.0f}, {2.0f, 0.1f, 5.0f},
                                                {4.0f, -0.1f, 5.0f},  {4.0f, 0.1f, 5.0f},  {4.1f, -0.1f, 5.0f}, {4.1f, 0.1f, 5.0f}};
    EXPECT_EQ(m_trail->GetVertexPoints(), expectedVertices);
    const float body = 0.6666f - 0.333f;
    const std::vector<float> v{0.0f, 0.333f, 0.333f + body * 0.25f, 0.333f + body * 0.5f, 0.6666f, 1.0f};
    ASSERT_EQ(m_trail->GetVertexUVs().size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(m_trail->GetVertexUVs()[i].x, i % 2 == 0 ? 0.0f : 1.0f) << i;
        EXPECT_FLOAT_EQ(m_trail->GetVertexUVs()[i].y, v[i / 2]) << i;
        EXPECT_FLOAT_EQ(m_trail->GetVertexColors()[i].a, m_trail->GetFadeAlpha()) << i;
    }
}

TEST(SwipeInfoTest, AddPointKeepsEveryPointUnfilteredAndRepeatsOnlyThere)
{
    engine::Screen::SetResolution(1000, 2000);
    SwipeInfo info;
    // On this screen (300, 1000) becomes (0.3, 0.5). The repeat's time of 0.6 is missing from the
    // times too, and z survives only in the pixel list.
    info.AddPoint({100.0f, 200.0f, 0.0f}, 0.5f);
    info.AddPoint({100.0f, 200.0f, 0.0f}, 0.6f);
    info.AddPoint({300.0f, 1000.0f, 7.0f}, 0.7f);
    EXPECT_EQ(info.m_vSwipPointsNotFilteredNormalized,
              (std::vector<Vector3>{{0.1f, 0.1f, 0.0f}, {0.1f, 0.1f, 0.0f}, {0.3f, 0.5f, 0.0f}}));
    EXPECT_EQ(info.m_vSwipPoints, (std::vector<Vector3>{{100.0f, 200.0f, 0.0f}, {300.0f, 1000.0f, 7.0f}}));
    EXPECT_EQ(info.m_vSwipPointsNormalized, (std::vector<Vector3>{{0.1f, 0.1f, 0.0f}, {0.3f, 0.5f, 0.0f}}));
    EXPECT_EQ(info.m_vSwipPointsTimes, (std::vector<float>{0.5f, 0.7f}));
    engine::Screen::Reset();
}

}  // namespace
