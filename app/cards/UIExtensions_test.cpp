/*
 * Exercises the scroll helpers and the RotatedUINode component on UI objects built in a test
 * scene. The scroll test moves one list through several targets in turn, each scroll starting
 * where the last one ended. The node test builds its own engine and scene instead of using the
 * fixture.
 */
#include "app/cards/UIExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/cards/RotatedUINode.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/testing/UITestScene.h"

using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::UITestScene;

namespace {

// A 200-high view over a 1000-high list, scrolled to the top, with 100-high items whose tops
// lie 0, 450 and 900 below the list's top.
class ScrollToCentreTest : public ::testing::Test
{
protected:
    ScrollToCentreTest()
    {
        RectTransform& root = UITestScene::AddRect("Scroll", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                   {0, 0}, {200, 200});
        m_scroll = root.GetSceneObject()->AddComponent<engine::ui::ScrollRect>();
        RectTransform& viewport = UITestScene::AddRect("Viewport", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        RectTransform& content =
            UITestScene::AddRect("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1.0f});
        m_scroll->SetViewport(&viewport);
        m_scroll->SetContent(&content);
        for (float top : {0.0f, 450.0f, 900.0f})
            m_items.push_back(
                &UITestScene::AddRect("Item", content, {0, 1}, {1, 1}, {0, -top}, {0, 100}, {0.5f, 1.0f}));
        // Position 1 is the top and 0 the bottom; it is set last, once the viewport and content it
        // refers to are in place.
        m_scroll->SetVerticalNormalizedPosition(1.0f);
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // scene and outlives it.
    engine::Engine m_engine;
    UITestScene m_scene;
    engine::ui::ScrollRect* m_scroll = nullptr;
    std::vector<RectTransform*> m_items;
};

}  // namespace

TEST_F(ScrollToCentreTest, AnItemIsScrolledToTheMiddleAsFarAsTheListGoes)
{
    UIExtensions::ScrollToCeneter(*m_scroll, m_items[1]);
    EXPECT_NEAR(m_scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    const auto corners = m_items[1]->GetWorldCorners();
    // Corners 0 and 1 are taken as the two ends of one vertical edge, so the mean of their heights
    // is the centre.
    const float centre = (corners[0].y + corners[1].y) * 0.5f;
    const auto view = m_scroll->Viewport()->GetWorldCorners();
    EXPECT_NEAR(centre, (view[0].y + view[1].y) * 0.5f, 0.01f);

    // This item's centre is 950 below the list's top, so centring it needs a scroll of 850 where
    // only 800 is possible; the position stops at 0.
    UIExtensions::ScrollToCeneter(*m_scroll, m_items[2]);
    EXPECT_FLOAT_EQ(m_scroll->VerticalNormalizedPosition(), 0.0f);
    // Here the centre is 50 below the top, which would need a scroll of -50, so the position stops
    // at 1.
    UIExtensions::ScrollToCeneter(*m_scroll, m_items[0]);
    EXPECT_FLOAT_EQ(m_scroll->VerticalNormalizedPosition(), 1.0f);

    // A list no longer than its view has nowhere to go.
    m_scroll->Content()->SetSizeDelta({0, 200});
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*m_scroll, 1, 50.0f), 0.0f);
}

TEST(RotatedUINodeTest, TheNodeTurnsAQuarterAndKeepsItsFirstSizeSwapped)
{
    engine::Engine engine;
    UITestScene scene;
    RectTransform& area = UITestScene::AddRect("Area", scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                               {400, 300});
    // Starts stretched over the 400 by 300 area with a corner pivot, so the centred anchors and
    // pivot checked below must come from the component.
    RectTransform& node = UITestScene::AddRect("Node", area, {0, 0}, {1, 1}, {20, 0}, {0, 0}, {0, 0});
    node.GetSceneObject()->AddComponent<RotatedUINode>();
    EXPECT_EQ(node.AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(node.AnchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(node.Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(node.SizeDelta(), Vector2(300, 400));
    EXPECT_NEAR(engine::Quaternion::Angle(node.LocalRotation(), engine::Quaternion::Euler({0, 0, -90})), 0.0f, 0.01f);

    // No frame is run between the write and the check, so the first size must already be back when
    // it is read.
    node.SetSizeDelta({50, 60});
    EXPECT_EQ(node.SizeDelta(), Vector2(300, 400));
}
