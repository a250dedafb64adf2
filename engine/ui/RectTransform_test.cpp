/*
 * Checks rectangle placement against hand-computed world bounds on an 800 x 600 overlay canvas,
 * then the behaviour around it: canvas scaling, cached world matrices, size notifications,
 * replacing a plain transform and mapping points through a camera. The fixtures build an Engine
 * and a UITestScene afresh for each test, and rectangles are added through UITestScene::AddRect.
 * Tests that count notifications first run Canvas::ForceUpdateCanvases to use up those caused by
 * the set-up, then compare with the count taken at that moment.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

// Absolute slack in world units: coordinates here run into the hundreds, where float rounding is
// well below a thousandth.
constexpr float TOLERANCE = 1e-3f;

// The axis-aligned box around the four world corners. All of them are needed because after a
// rotation the first corner need not be the lowest or leftmost: a 100 x 50 rectangle turned by 90
// degrees is 50 wide and 100 tall here.
engine::Rect WorldBounds(const RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    // Starts from a real corner rather than from zero, which would stretch the box to the world
    // origin.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

// Compares edges rather than position and size, so a failure names the side that is off.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected)
{
    EXPECT_NEAR(actual.xMin(), expected.xMin(), TOLERANCE);
    EXPECT_NEAR(actual.yMin(), expected.yMin(), TOLERANCE);
    EXPECT_NEAR(actual.xMax(), expected.xMax(), TOLERANCE);
    EXPECT_NEAR(actual.yMax(), expected.yMax(), TOLERANCE);
}

// One row of the placement table: the inputs for one rectangle and the world bounds they must
// give. The panel scale is read only when the row asks for the panel.
struct RectCase
{
    const char* m_name;
    // Inside a panel spanning the canvas's middle half (200,150)-(600,450), scaled about its centre.
    bool m_inPanel;
    float m_panelScale;
    float m_rotationZ;
    Vector2 m_anchorMin;
    Vector2 m_anchorMax;
    Vector2 m_pivot;
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta;
    engine::Rect m_expected;  // world bounds on an 800 x 600 overlay canvas
};

class RectLayoutTest : public ::testing::TestWithParam<RectCase>
{
protected:
    // Declared before the scene, so it is constructed first and destroyed last: the scene's
    // objects exist only while the engine does.
    Engine m_engine;
    UITestScene m_scene;
};

TEST_P(RectLayoutTest, WorldRectangleMatchesTheReference)
{
    const RectCase& c = GetParam();
    Transform* parent = &m_scene.CanvasRect();
    if (c.m_inPanel) {
        // Anchors at a quarter and three quarters with no size delta make the panel 400 x 300 on
        // the 800 x 600 canvas.
        RectTransform& panel = UITestScene::AddRect("Panel", *parent, {0.25f, 0.25f}, {0.75f, 0.75f}, {}, {});
        panel.SetLocalScale({c.m_panelScale, c.m_panelScale, 1.0f});
        parent = &panel;
    }
    RectTransform& rect = UITestScene::AddRect("Item", *parent, c.m_anchorMin, c.m_anchorMax, c.m_anchoredPosition,
                                               c.m_sizeDelta, c.m_pivot);
    // Turned after placement. The rotation is about the pivot, which is why the quarter-turn row
    // stays centred on (400, 300).
    rect.SetLocalEulerAngles({0.0f, 0.0f, c.m_rotationZ});
    ExpectRect(WorldBounds(rect), c.m_expected);
}

// StretchedWithInsets, traced: the anchors span 800 x 600, so the size is 800 - 40 = 760 by 600 -
// 60 = 540; the centre pivot lies at (400 - 10, 300 - 10) = (390, 290), giving x from 10 to 770
// and y from 20 to 560. NestedInScaledPanel is the bottom-right row with distances from the
// panel's centre doubled: its left edge 540 is 140 right of 400 and so lands at 400 + 280 = 680.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        RectCase{"PointedCentre", false, 1, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, engine::Rect::MinMaxRect(350, 275, 450, 325)},
        RectCase{"PointedBottomLeft", false, 1, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, engine::Rect::MinMaxRect(10, 20, 110, 70)},
        RectCase{"PointedTopRightPivot", false, 1, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, engine::Rect::MinMaxRect(690, 530, 790, 580)},
        RectCase{"PivotTopLeftAtCentre", false, 1, 0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, engine::Rect::MinMaxRect(400, 250, 500, 300)},
        RectCase{"StretchedWithInsets", false, 1, 0, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, engine::Rect::MinMaxRect(10, 20, 770, 560)},
        RectCase{"StretchedAcrossPointedTop", false, 1, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 40}, engine::Rect::MinMaxRect(10, 555, 790, 595)},
        RectCase{"RotatedQuarterTurn", false, 1, 90, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, engine::Rect::MinMaxRect(375, 250, 425, 350)},
        RectCase{"NestedPointedBottomRight", true, 1, 0, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, engine::Rect::MinMaxRect(540, 160, 590, 210)},
        RectCase{"NestedStretchedHalf", true, 1, 0, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, engine::Rect::MinMaxRect(200, 150, 400, 450)},
        RectCase{"NestedInScaledPanel", true, 2, 0, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, engine::Rect::MinMaxRect(680, 20, 780, 120)}),
    [](const auto& info) { return std::string(info.param.m_name); });

// A screen size with the scaler's matching settings, and the scale factor they must give for a
// reference resolution of 800 x 600.
struct ScalerCase
{
    const char* m_name;
    int m_width;
    int m_height;
    CanvasScaler::ScreenMatchMode m_mode;
    float m_match;
    float m_expectedScale;
};

class ScaleWithScreenSizeTest : public ::testing::TestWithParam<ScalerCase>
{
protected:
    Engine m_engine;
    UITestScene m_scene;
};

// Checks three results of one scale: the factor itself, the canvas size in its own units, and
// where a child pinned to the top-right corner ends up in pixels.
TEST_P(ScaleWithScreenSizeTest, CanvasAndChildFollowTheReferenceCalculation)
{
    const ScalerCase& c = GetParam();
    Screen::SetResolution(c.m_width, c.m_height);
    auto* scaler = m_scene.GetCanvas().GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    scaler->SetScreenMatchMode(c.m_mode);
    scaler->SetMatchWidthOrHeight(c.m_match);
    RectTransform& corner = UITestScene::AddRect("Corner", m_scene.CanvasRect(), {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1, 1});
    Canvas::ForceUpdateCanvases();

    const float s = c.m_expectedScale;
    EXPECT_NEAR(m_scene.GetCanvas().ScaleFactor(), s, 1e-4f);
    const Vector2 canvasSize = m_scene.CanvasRect().GetRect().size();
    // The canvas shrinks in its own units as the scale grows: 1600 x 900 pixels at scale 2 is a
    // canvas of 800 x 450.
    EXPECT_NEAR(canvasSize.x, c.m_width / s, 1e-2f);
    EXPECT_NEAR(canvasSize.y, c.m_height / s, 1e-2f);
    const float w = static_cast<float>(c.m_width), h = static_cast<float>(c.m_height);
    // The child is 100 units square and ends 10 units short of the corner, so its edges are 110
    // and 10 units from it, times the scale. At scale 2 on 1600 x 900 that is x from 1380 to 1580
    // and y from 680 to 880.
    ExpectRect(WorldBounds(corner), engine::Rect::MinMaxRect(w - 110 * s, h - 110 * s, w - 10 * s, h - 10 * s));
}

// For 1600 x 900 the width ratio is 1600 / 800 = 2 and the height ratio 900 / 600 = 1.5. Match 0
// takes the first and match 1 the second; halfway gives their geometric mean, the square root of 2
// * 1.5 = 3, not the average 1.75. Expand takes the smaller ratio, so the whole reference area
// fits, and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(
    Resolutions, ScaleWithScreenSizeTest,
    ::testing::Values(
        ScalerCase{"WideMatchWidth", 1600, 900, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        ScalerCase{"WideMatchHeight", 1600, 900, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.5f},
        ScalerCase{"WideHalfway", 1600, 900, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
        ScalerCase{"TallMatchWidth", 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.35f},
        ScalerCase{"TallMatchHeight", 1080, 1920, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 3.2f},
        ScalerCase{"WideExpand", 1600, 900, CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.5f},
        ScalerCase{"WideShrink", 1600, 900, CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.m_name); });

class RectTransformTest : public ::testing::Test
{
protected:
    Engine m_engine;
    UITestScene m_scene;
};

// The offsets, the edge insets and the size setter are other ways of writing the size delta and
// anchored position, so each must leave the values that the rectangle's bounds follow from.
TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAgreeWithSizeDeltaAndPosition)
{
    RectTransform& rect = UITestScene::AddRect("Item", m_scene.CanvasRect(), {0, 0}, {1, 1}, {}, {});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // The size delta is the upper offset minus the lower one: (-30 - 10, -40 - 20). The position
    // is the lower offset plus the pivot's share of the size delta: 10 - 20 = -10 and 20 - 30 =
    // -10.
    EXPECT_TRUE(rect.SizeDelta().Equals({-40, -60}));
    EXPECT_TRUE(rect.AnchoredPosition().Equals({-10, -10}));
    ExpectRect(WorldBounds(rect), engine::Rect::MinMaxRect(10, 20, 770, 560));

    // Each call changes one axis only, so the two together fix the whole rectangle: 5 below the
    // top edge at 600 with height 40 gives y from 555 to 595, and 15 from the left with width 100
    // gives x from 15 to 115.
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 40);
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 100);
    ExpectRect(WorldBounds(rect), engine::Rect::MinMaxRect(15, 555, 115, 595));
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rect.GetRect().width, 300, TOLERANCE);
}

TEST_F(RectTransformTest, ChildFollowsItsParentsSizeAndPointsMapBack)
{
    RectTransform& panel = UITestScene::AddRect("Panel", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& child = UITestScene::AddRect("Child", panel, {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    // The centred panel covers (300, 250) to (500, 350), and the child hangs from its top-right
    // corner. Doubling the panel's size below moves that corner to (600, 400), and the child goes
    // with it without being touched.
    ExpectRect(WorldBounds(child), engine::Rect::MinMaxRect(480, 330, 500, 350));
    panel.SetSizeDelta({400, 200});
    ExpectRect(WorldBounds(child), engine::Rect::MinMaxRect(580, 380, 600, 400));

    // The child's pivot is its top-right corner at (600, 400), so (590, 390) is 10 left of and 10
    // below the local origin.
    const Vector3 local = child.InverseTransformPoint({590, 390, 0});
    EXPECT_NEAR(local.x, -10, TOLERANCE);
    EXPECT_NEAR(local.y, -10, TOLERANCE);
    const auto screenLocal = RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {590, 390}, nullptr);
    ASSERT_TRUE(screenLocal.has_value());
    EXPECT_NEAR(screenLocal->x, -10, TOLERANCE);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {590, 390}, nullptr));
    // The child starts at x = 580, so 570 lies in its plane but outside its rectangle.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {570, 390}, nullptr));
}

// The plain transform has no rectangle and its own values never change; it moves only because a
// rectangle two levels up resizes. A cached world position that misses this would show here.
TEST_F(RectTransformTest, APlainChildFollowsARectangleThatMovesWithItsParentsSize)
{
    RectTransform& panel = UITestScene::AddRect("Panel", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& corner = UITestScene::AddRect("Corner", panel, {1, 1}, {1, 1}, {0, 0}, {20, 20}, {1, 1});
    Transform* plain = SceneObject::Create("Plain", &corner)->GetTransform();
    // Reading the position first gives the transform a chance to cache it, so the second read
    // tests that the cache was dropped.
    const Vector3 before = plain->Position();
    panel.SetSizeDelta({400, 200});
    const Vector3 after = plain->Position();
    // The panel grows by 200 x 100 about its centre, so its top-right corner moves by half of
    // that.
    EXPECT_NEAR(after.x - before.x, 100, TOLERANCE);
    EXPECT_NEAR(after.y - before.y, 50, TOLERANCE);
}

// The world matrix composed afresh from every local placement up the chain, as if never cached.
Matrix4x4 ComposedWorld(const Transform& transform)
{
    // LocalPosition is virtual: for a rectangle it is worked out from anchors and the parent's
    // rectangle, so this covers layout as well as plain placement.
    const Matrix4x4 local = Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    const Transform* parent = transform.Parent();
    // Parent matrices multiply from the left, up to the root, whose local matrix is its world
    // matrix.
    return parent ? ComposedWorld(*parent) * local : local;
}

// Applies one change after another to a small hierarchy and, after each, compares the matrices of
// every watched transform with ones composed from scratch. A change that fails to invalidate
// something below it shows up as a stale matrix, named by the step and the object.
TEST_F(RectTransformTest, RememberedWorldMatricesFollowEveryChangeOfARectangleAboveThem)
{
    RectTransform& outer = UITestScene::AddRect("Outer", m_scene.CanvasRect(), {0.25f, 0.25f}, {0.75f, 0.75f}, {}, {});
    // An off-centre pivot and unequal stretching keep mistakes in the pivot or the axes from
    // cancelling out.
    RectTransform& inner = UITestScene::AddRect("Inner", outer, {0, 0}, {1, 1}, {5, 5}, {-20, -10}, {0.2f, 0.7f});
    RectTransform& item = UITestScene::AddRect("Item", inner, {1, 0}, {1, 0}, {-4, 3}, {30, 20}, {1, 0});
    RectTransform& sibling = UITestScene::AddRect("Sibling", outer, {0, 1}, {0, 1}, {}, {10, 10});
    Transform* plain = SceneObject::Create("Plain", &item)->GetTransform();
    // Moved off its parent's origin, so a rotation or scale above changes its world position too
    // and not just its axes.
    plain->SetLocalPosition({2, 1, 0});
    Transform* holder = SceneObject::Create("Holder", &m_scene.CanvasRect())->GetTransform();
    // The list includes transforms that a step should leave alone, which must also stay correct.
    const Transform* watched[] = {&outer, &inner, &item, &sibling, plain, holder};

    // The steps build on each other: a later one starts from the state the earlier ones left. The
    // re-parenting steps rely on this, since the holder is moved while the inner rectangle is
    // under it and before that goes back. A new step is best added with that state in mind.
    const struct
    {
        const char* m_change;
        std::function<void()> m_apply;
    } steps[] = {
        {"outer anchor min", [&] { outer.SetAnchorMin({0.1f, 0.2f}); }},
        {"outer anchor max", [&] { outer.SetAnchorMax({0.9f, 0.6f}); }},
        {"outer pivot", [&] { outer.SetPivot({0, 1}); }},
        {"outer size", [&] { outer.SetSizeDelta({40, -30}); }},
        {"inner moved", [&] { inner.SetAnchoredPosition({-7, 11}); }},
        {"inner z", [&] { inner.SetAnchoredPosition3D({-7, 11, 4}); }},
        {"inner offsets", [&] { inner.SetOffsetMin({3, 9}); inner.SetOffsetMax({-12, -2}); }},
        {"inner sized along one axis", [&] { inner.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 60); }},
        {"inner inset from an edge", [&] { inner.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 6, 80); }},
        {"inner placed at once", [&] { inner.SetPlacement({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {8, -4}, {1, 2}); }},
        {"item local position", [&] { item.SetLocalPosition({12, -5, 1}); }},
        {"item world position", [&] { item.SetPosition({300, 200, 0}); }},
        {"outer scaled", [&] { outer.SetLocalScale({2, 0.5f, 1}); }},
        {"outer turned", [&] { outer.SetLocalEulerAngles({0, 0, 30}); }},
        {"the canvas resized", [&] { m_scene.CanvasRect().SetSizeDelta({1000, 700}); }},
        {"inner under the sibling keeping its place", [&] { inner.SetParent(&sibling); }},
        {"inner under a plain transform", [&] { inner.SetParent(holder, false); }},
        {"the plain transform moved", [&] { holder->SetLocalPosition({50, 60, 0}); }},
        {"inner back under outer", [&] { inner.SetParent(&outer, false); }},
        {"the same values again", [&] { outer.SetSizeDelta(outer.SizeDelta()); inner.SetAnchoredPosition(inner.AnchoredPosition()); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.m_change);
        // Read every matrix first, so each change lands on remembered ones.
        for (const Transform* t : watched) {
            (void)t->LocalToWorldMatrix();
            (void)t->WorldToLocalMatrix();
        }
        step.m_apply();
        for (const Transform* t : watched) {
            SCOPED_TRACE(t->GetSceneObject()->Name());
            const Matrix4x4 expected = ComposedWorld(*t);
            EXPECT_TRUE(t->LocalToWorldMatrix() == expected);
            // The inverse is checked separately, since a current world matrix does not prove that
            // its inverse was refreshed too.
            EXPECT_TRUE(t->WorldToLocalMatrix() == expected.Inverse());
        }
    }
}

// A probe component whose count is the number of size notifications its object received. A
// rectangle's first size is reported as well, so tests compare with a count taken after the set-up
// rather than with zero.
class CountsResizes : public UIBehaviour
{
public:
    void OnRectTransformDimensionsChange() override { ++m_count; }
    int m_count = 0;
};

// A size change must reach the object itself and a child whose anchors span it, but not a child
// anchored to a point, which keeps its 10 x 10 size. A mere move must notify nobody.
TEST_F(RectTransformTest, DimensionsChangeNotifiesTheObjectAndItsStretchedChildrenOnly)
{
    RectTransform& panel = UITestScene::AddRect("Panel", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& stretched = UITestScene::AddRect("Stretched", panel, {0, 0}, {1, 1}, {}, {});
    RectTransform& fixed = UITestScene::AddRect("Fixed", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* onPanel = panel.GetSceneObject()->AddComponent<CountsResizes>();
    auto* onStretched = stretched.GetSceneObject()->AddComponent<CountsResizes>();
    auto* onFixed = fixed.GetSceneObject()->AddComponent<CountsResizes>();
    int events = 0;
    stretched.DimensionsChanged().Add([&] { ++events; });
    Canvas::ForceUpdateCanvases();
    const int panelBefore = onPanel->m_count, stretchedBefore = onStretched->m_count, fixedBefore = onFixed->m_count;

    panel.SetSizeDelta({300, 100});
    // No canvas update runs in between: the setter itself delivers the notifications before it
    // returns.
    EXPECT_EQ(onPanel->m_count, panelBefore + 1);
    EXPECT_EQ(onStretched->m_count, stretchedBefore + 1);
    EXPECT_EQ(onFixed->m_count, fixedBefore);
    // Counted since the listener was added, before the canvas update, so this also requires that
    // the update raised no event for the unchanged size.
    EXPECT_EQ(events, 1);
    panel.SetAnchoredPosition({50, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(onPanel->m_count, panelBefore + 1);
}

// The same five values are set one by one on one rectangle and in a single call on the other. Both
// must end in the same place, but the single call may report only the final size.
TEST_F(RectTransformTest, APlacementSetAtOnceEndsAsTheSettersDoAndIsCheckedOnce)
{
    RectTransform& bySetters = UITestScene::AddRect("BySetters", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& atOnce = UITestScene::AddRect("AtOnce", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& child = UITestScene::AddRect("Stretched", atOnce, {0, 0}, {1, 1}, {}, {});
    auto* onAtOnce = atOnce.GetSceneObject()->AddComponent<CountsResizes>();
    auto* onChild = child.GetSceneObject()->AddComponent<CountsResizes>();
    Canvas::ForceUpdateCanvases();
    const int before = onAtOnce->m_count, childBefore = onChild->m_count;

    bySetters.SetAnchorMin({0.1f, 0.2f});
    bySetters.SetAnchorMax({0.6f, 0.9f});
    bySetters.SetPivot({0, 1});
    bySetters.SetSizeDelta({-20, 10});
    bySetters.SetAnchoredPosition({5, -7});
    atOnce.SetPlacement({0.1f, 0.2f}, {0.6f, 0.9f}, {0, 1}, {-20, 10}, {5, -7});
    // By the numbers: width 0.5 * 800 - 20 = 380 and height 0.7 * 600 + 10 = 430, with the
    // top-left pivot at (80 + 5, 540 - 7), so x runs from 85 to 465 and y from 103 to 533.
    ExpectRect(WorldBounds(atOnce), WorldBounds(bySetters));
    EXPECT_EQ(onAtOnce->m_count, before + 1);
    // The stretched child is checked along with its parent and so hears of one size too, not of
    // intermediate ones.
    EXPECT_EQ(onChild->m_count, childBefore + 1);
}

// Keeps its rectangle no wider than a limit, from inside the size notification.
class ClampsWidth : public UIBehaviour
{
public:
    void OnRectTransformDimensionsChange() override
    {
        // Counted before the clamp, so the count shows whether the clamp's own change came back
        // into this method at once.
        ++m_count;
        RectTransform* rect = GetRectTransform();
        // Strictly wider only: once the width equals the limit nothing is set, and the exchange of
        // notifications ends.
        if (rect->GetRect().width > m_limit)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_limit);
    }
    // Zero would clamp any width to nothing, so a test sets the limit before it resizes the
    // rectangle.
    float m_limit = 0.0f;
    int m_count = 0;
};

TEST_F(RectTransformTest, TheCanvasUpdateStillNoticesSizesThatChangedWithoutASetter)
{
    RectTransform& narrow = UITestScene::AddRect("Narrow", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    RectTransform& wide = UITestScene::AddRect("Wide", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100});
    RectTransform& stretched = UITestScene::AddRect("Stretched", narrow, {0, 0}, {1, 1}, {}, {});
    auto* counts = stretched.GetSceneObject()->AddComponent<CountsResizes>();
    Canvas::ForceUpdateCanvases();
    // A second update, so that nothing still pending from the set-up falls into the counts below.
    Canvas::ForceUpdateCanvases();
    const int before = counts->m_count;

    // A new parent gives a new size though no rectangle's own values changed.
    stretched.SetParent(&wide, false);
    Canvas::ForceUpdateCanvases();
    // The width goes from the first parent's 200 to the second's 400, which is one change, and the
    // further update below must not report it again.
    EXPECT_EQ(counts->m_count, before + 1);
    EXPECT_FLOAT_EQ(stretched.GetRect().width, 400.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(counts->m_count, before + 1);

    // A size set from inside its own notification is reported on the next update.
    auto* clamps = wide.GetSceneObject()->AddComponent<ClampsWidth>();
    clamps->m_limit = 300.0f;
    wide.SetSizeDelta({500, 100});
    // The width is set to 500 and notified; the component cuts it to 300 from inside that call.
    // The count is still 1 because the inner change waits, and the next update reports the 300,
    // which no longer needs clamping.
    EXPECT_EQ(clamps->m_count, 1);
    EXPECT_FLOAT_EQ(wide.GetRect().width, 300.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(clamps->m_count, 2);
    // The child spans its parent, so it ends at the clamped width and not at the 500 that was
    // asked for.
    EXPECT_FLOAT_EQ(stretched.GetRect().width, 300.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(clamps->m_count, 2);
}

// Making a rectangle does not notify by itself; the next canvas update reports the first size, and
// a further one stays silent.
TEST_F(RectTransformTest, ARectangleMadeUnderACanvasHearsItsFirstSizeAtTheNextUpdateOnce)
{
    Canvas::ForceUpdateCanvases();
    SceneObject* made = SceneObject::Create("Made", &m_scene.CanvasRect());
    // Added before the rectangle, so that a notification sent during its creation would be
    // counted.
    auto* counts = made->AddComponent<CountsResizes>();
    made->AddComponent<RectTransform>();
    EXPECT_EQ(counts->m_count, 0);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(counts->m_count, 1);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(counts->m_count, 1);

    // Below a plain transform the walk from the canvas does not reach it.
    SceneObject* plain = SceneObject::Create("Plain", &m_scene.CanvasRect());
    SceneObject* below = SceneObject::Create("Below", plain->GetTransform());
    auto* unseen = below->AddComponent<CountsResizes>();
    below->AddComponent<RectTransform>();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(unseen->m_count, 0);
}

// An object has one transform, so adding a rectangle swaps out the plain one. The local scale and
// the children must carry over, and references to the old transform must turn empty.
TEST_F(RectTransformTest, AddingARectTransformReplacesThePlainTransformKeepingChildren)
{
    SceneObject* object = SceneObject::Create("Plain", &m_scene.CanvasRect());
    SceneObject* child = SceneObject::Create("Child", object->GetTransform());
    object->GetTransform()->SetLocalScale({2, 2, 2});
    const Ref<Transform> old(object->GetTransform());
    RectTransform* rect = object->AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(object->GetTransform(), rect);
    EXPECT_EQ(child->GetTransform()->Parent(), rect);
    EXPECT_TRUE(rect->LocalScale().Equals({2, 2, 2}));
    // Adding it again gives back the same rectangle instead of replacing it once more.
    EXPECT_EQ(object->AddComponent<RectTransform>(), rect);
}

// Looks along +z from z = -10 with an orthographic half-height of 5.
class OrthographicCamera : public IUICamera
{
public:
    Ray ScreenPointToRay(const Vector2& p) const override
    {
        // Depth 0 is the camera's own plane, so the ray starts at z = -10. Rays run parallel, as
        // an orthographic view needs.
        const Vector3 world = ScreenToWorldPoint({p.x, p.y, 0});
        return Ray(world, Vector3::Forward());
    }
    Vector3 WorldToScreenPoint(const Vector3& w) const override
    {
        const float h = static_cast<float>(Screen::Height());
        // The view is 10 world units high, so a unit is height / 10 pixels on both axes: 60 at a
        // height of 600, which takes world (1, 0.5) to screen (460, 330). The third value is the
        // depth in front of the camera.
        return {w.x * h / 10.0f + Screen::Width() / 2.0f, w.y * h / 10.0f + h / 2.0f, w.z + 10.0f};
    }
    Vector3 ScreenToWorldPoint(const Vector3& s) const override
    {
        const float h = static_cast<float>(Screen::Height());
        // The exact inverse of WorldToScreenPoint, including the depth, which is turned back into
        // a world z.
        return {(s.x - Screen::Width() / 2.0f) * 10.0f / h, (s.y - h / 2.0f) * 10.0f / h, s.z - 10.0f};
    }
    Quaternion ViewRotation() const override { return Quaternion::Identity(); }
};

// In camera mode the canvas is scaled to fill the view at the plane distance, so pixels and world
// units differ, and the point conversions must go through the camera.
TEST_F(RectTransformTest, CameraCanvasSitsInFrontOfItsCameraAndMapsScreenPoints)
{
    OrthographicCamera camera;
    Canvas& canvas = m_scene.GetCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(100);
    RectTransform& button = UITestScene::AddRect("Button", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120, 60});

    const Vector3 centre = m_scene.CanvasRect().Position();
    // The camera is at z = -10 and the plane 100 in front of it.
    EXPECT_NEAR(centre.z, 90, TOLERANCE);
    // The 600 canvas units of height fill 10 world units, so one unit is 1/60 and the 120 wide
    // button measures 2.
    EXPECT_NEAR(WorldBounds(button).width, 2.0f, TOLERANCE);
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(button, {460, 330}, &camera);
    ASSERT_TRUE(local.has_value());
    // Screen (460, 330) is 60 and 30 pixels from the centre (400, 300), which is the button's
    // top-right corner.
    EXPECT_NEAR(local->x, 60, 1e-2f);
    EXPECT_NEAR(local->y, 30, 1e-2f);
    // One pixel to either side of the corner rather than on it, where rounding would decide the
    // answer.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, {461, 330}, &camera));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {459, 329}, &camera));
}

}  // namespace
}  // namespace engine::ui
