/*
 * Checks where layout groups and the content size fitter put rectangles, using a real engine and a
 * canvas scene. A test builds a small tree, triggers layout either by stepping the engine one
 * frame or by forcing a rebuild of the group, and compares the results with positions worked out
 * by hand. Stepping also covers how the frame update finds the layouts; forcing tests the layout
 * of one tree alone.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

constexpr float TOLERANCE = 1e-3f;

// Each child's rectangle relative to the group's top-left corner, y growing downwards.
engine::Rect FromTopLeft(const RectTransform& group, const RectTransform& child)
{
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows upwards, so
    // the vertical difference is taken as group minus child.
    const auto g = group.GetWorldCorners();
    const auto c = child.GetWorldCorners();
    return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
}

void ExpectRect(const engine::Rect& actual, const engine::Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.width, expected.width, TOLERANCE);
    EXPECT_NEAR(actual.height, expected.height, TOLERANCE);
}

class LayoutGroupTest : public ::testing::Test
{
protected:
    // Pins the group by its top-left corner, 20 in and 20 down from the canvas corner, so that
    // changing its size leaves that corner in place.
    RectTransform& Group(const Vector2& size)
    {
        return UITestScene::AddRect("Group", m_scene.CanvasRect(), {0, 1}, {0, 1}, {20, -20}, size, {0, 1});
    }

    // Declared before the scene, so the engine is built first and outlives it.
    Engine m_engine;
    UITestScene m_scene;
};

// The children start 10 by 10 on centred anchors, so the group has to replace both anchors and
// size. The tops follow as 30, then 30 + 50 + 5 = 85, then 85 + 60 + 5 = 150. Width is still
// force-expanded, which gives 200 - 10 - 20 = 170.
TEST_F(LayoutGroupTest, VerticalGroupStacksThreeChildrenInsideItsPaddingWithSpacing)
{
    RectTransform& group = Group({200, 400});
    auto* layout = group.GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 20, 30, 40});
    layout->SetSpacing(5);
    layout->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> children;
    for (float height : {50.0f, 60.0f, 70.0f}) {
        RectTransform& child = UITestScene::AddRect("Child", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
        child.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(height);
        children.push_back(&child);
    }
    m_engine.Step(1.0f / 60.0f);

    ExpectRect(FromTopLeft(group, *children[0]), {10, 30, 170, 50});
    ExpectRect(FromTopLeft(group, *children[1]), {10, 85, 170, 60});
    ExpectRect(FromTopLeft(group, *children[2]), {10, 150, 170, 70});
    EXPECT_NEAR(layout->PreferredHeight(), 30 + 50 + 5 + 60 + 5 + 70 + 40, TOLERANCE);
    // The children state no preferred width, so only the left and right padding, 10 + 20, remains.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(group), 30, TOLERANCE);
}

// All four ask for a height of 40, so counting either the hidden or the ignored one would push the
// last from 40 down to 80.
TEST_F(LayoutGroupTest, InactiveAndIgnoringChildrenTakeNoPlace)
{
    RectTransform& group = Group({100, 300});
    auto* layout = group.GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetChildForceExpandHeight(false);
    RectTransform& first = UITestScene::AddRect("First", group, {}, {}, {}, {});
    RectTransform& hidden = UITestScene::AddRect("Hidden", group, {}, {}, {}, {});
    RectTransform& ignored = UITestScene::AddRect("Ignored", group, {}, {}, {}, {});
    RectTransform& last = UITestScene::AddRect("Last", group, {}, {}, {}, {});
    for (RectTransform* r : {&first, &hidden, &ignored, &last})
        r->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    hidden.GetSceneObject()->SetActive(false);
    ignored.GetSceneObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);

    ExpectRect(FromTopLeft(group, last), {0, 40, 100, 40});
}

TEST_F(LayoutGroupTest, TheFrameUpdateTakesUpGroupsThatStartRunningLater)
{
    RectTransform& group = Group({100, 300});
    auto* layout = group.GetSceneObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetChildForceExpandHeight(false);
    layout->SetEnabled(false);
    RectTransform& first = UITestScene::AddRect("First", group, {}, {}, {}, {});
    RectTransform& second = UITestScene::AddRect("Second", group, {}, {}, {}, {});
    for (RectTransform* r : {&first, &second})
        r->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    const auto frame = [this] { m_engine.Step(1.0f / 60.0f); };
    frame();
    // The group is disabled, so the child keeps the zero size it was created with.
    EXPECT_NEAR(second.GetRect().height, 0, TOLERANCE);

    layout->SetEnabled(true);
    frame();
    ExpectRect(FromTopLeft(group, second), {0, 40, 100, 40});

    // A group on an object switched on later, and one added later to a new object.
    group.GetSceneObject()->SetActive(false);
    RectTransform& row = UITestScene::AddRect("Row", m_scene.CanvasRect(), {0, 1}, {0, 1}, {20, -20}, {200, 50}, {0, 1});
    RectTransform& cell = UITestScene::AddRect("Cell", row, {}, {}, {}, {});
    cell.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredWidth(30);
    frame();
    // Changed while the group is inactive: the new height has to be picked up when the group comes
    // back, although the group's own settings stay the same.
    second.GetSceneObject()->GetComponent<LayoutElement>()->SetPreferredHeight(60);
    group.GetSceneObject()->SetActive(true);
    // With forced expansion left on, the single cell would take all of the row's 200 instead of
    // its preferred 30.
    row.GetSceneObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
    frame();
    ExpectRect(FromTopLeft(group, second), {0, 40, 100, 60});
    EXPECT_NEAR(FromTopLeft(row, cell).width, 30, TOLERANCE);
}

// Columns repeat every 100 + 10 and rows every 50 + 5, starting at the padding of 5. The seventh
// cell, i = 6, is in row 2, column 0, at 5 across and 115 down.
TEST_F(LayoutGroupTest, GridOfSevenCellsWithThreeColumnsFillsRowByRow)
{
    RectTransform& group = Group({400, 300});
    auto* grid = group.GetSceneObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 0, 5, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&UITestScene::AddRect("Cell", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1}));
    m_engine.Step(1.0f / 60.0f);

    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const int row = i / 3, column = i % 3;
        ExpectRect(FromTopLeft(group, *cells[i]), {5.0f + 110.0f * column, 5.0f + 55.0f * row, 100, 50});
    }
    // Three steps of 110 include a spacing after the last column, so 10 comes off; the height
    // likewise loses 5.
    EXPECT_NEAR(grid->PreferredWidth(), 5 + 3 * 110 - 10, TOLERANCE);
    EXPECT_NEAR(grid->PreferredHeight(), 5 + 3 * 55 - 5, TOLERANCE);
}

// Start corner and alignment are separate: the 300 by 100 block of cells sits at the group's upper
// left, leaving 20 free on the right, while filling begins at the block's own lower right. That is
// why the first cell is at x 200 and not 220.
TEST_F(LayoutGroupTest, GridFromTheLowerRightCornerFillsBackwards)
{
    RectTransform& group = Group({320, 200});
    auto* grid = group.GetSceneObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    grid->SetChildAlignment(TextAnchor::UpperLeft);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&UITestScene::AddRect("Cell", group, {}, {}, {}, {}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);

    // Three fit across; the first cell takes the bottom row's right end.
    ExpectRect(FromTopLeft(group, *cells[0]), {200, 50, 100, 50});
    ExpectRect(FromTopLeft(group, *cells[3]), {200, 0, 100, 50});
}

TEST_F(LayoutGroupTest, ContentSizeFitterWrapsItsTextAtThePreferredSize)
{
    // Stops the test here, because the font is dereferenced further down.
    ASSERT_NE(Font::Default(), nullptr) << "the default font must be installed";
    RectTransform& label = UITestScene::AddRect("Label", m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* text = label.GetSceneObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Fit me");
    auto* fitter = label.GetSceneObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    m_engine.Step(1.0f / 60.0f);

    const Font& font = *Font::Default();
    float expectedWidth = 0.0f;
    for (char c : std::string("Fit me"))
        expectedWidth += font.Advance(static_cast<char32_t>(c), 20);
    EXPECT_NEAR(label.GetRect().width, expectedWidth, TOLERANCE);
    EXPECT_NEAR(label.GetRect().height, font.LineHeight(20), TOLERANCE);

    text->SetText("Fit me, and then some more");
    m_engine.Step(1.0f / 60.0f);
    EXPECT_GT(label.GetRect().width, expectedWidth);
    // The line breaks must come from the widened rectangle; the earlier, narrower width would not
    // hold the longer text on one line.
    EXPECT_EQ(text->GetLayout().m_lines.size(), 1u);
}

// The preferred widths take 100 + 50 of 300, and the remaining 150 all goes to the one flexible
// child, making it 200. Forced expansion is off because it would count both as flexible and give
// each 75.
TEST_F(LayoutGroupTest, HorizontalGroupShareSpareRoomByFlexibleWidth)
{
    RectTransform& group = Group({300, 50});
    auto* layout = group.GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    RectTransform& fixed = UITestScene::AddRect("Fixed", group, {}, {}, {}, {});
    RectTransform& flexible = UITestScene::AddRect("Flexible", group, {}, {}, {}, {});
    fixed.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* element = flexible.GetSceneObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(50);
    element->SetFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);

    ExpectRect(FromTopLeft(group, fixed), {0, 0, 100, 50});
    ExpectRect(FromTopLeft(group, flexible), {100, 0, 200, 50});
}

}  // namespace
}  // namespace engine::ui
