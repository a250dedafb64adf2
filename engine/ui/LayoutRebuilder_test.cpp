/*
 * Steps a real engine over a small canvas to check when layouts are rebuilt and where the rows
 * land. The fixture builds a column of three rows and settles it; a test then changes one input,
 * steps frames, and reads either a row's distance from the group's top or the column's rebuild
 * count. Settling first matters, because a rebuild that moved something is followed by another,
 * which would blur the counts.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestScene.h"

namespace engine::ui {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float ROW = 40.0f;

// A column that counts the rebuilds that reach it.
class CountingColumn final : public VerticalLayoutGroup
{
public:
    // Counts at the vertical step, then calls the base so the rows are still placed.
    void SetLayoutVertical() override
    {
        ++m_rebuilds;
        VerticalLayoutGroup::SetLayoutVertical();
    }
    int m_rebuilds = 0;
};

// A column of rows, each ROW high, stacked from the top of a 200 x 400 group.
class LayoutRebuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_group = &UITestScene::AddRect("Group", m_scene.CanvasRect(), {0, 1}, {0, 1}, {0, 0}, {200, 400}, {0, 1});
        m_column = m_group->GetSceneObject()->AddComponent<CountingColumn>();
        // With expansion off the rows keep 40 each, leaving 400 - 3 * 40 = 280 units free below
        // them.
        m_column->SetChildForceExpandHeight(false);
        for (int i = 0; i < 3; ++i)
            AddRow("Row" + std::to_string(i));
        Settle();
    }

    RectTransform& AddRow(const std::string& name)
    {
        // The 10 x 10 size is only a start: the column gives the row the 40 its element prefers.
        RectTransform& row = UITestScene::AddRect(name, *m_group, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
        row.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(ROW);
        m_rows.push_back(&row);
        return row;
    }

    void Settle()
    {
        // Three frames cover the rebuild that moves rectangles, the one that finds nothing more to
        // change, and a quiet one.
        for (int i = 0; i < 3; ++i)
            m_engine.Step(FRAME);
    }

    // Distance from the group's top edge down to the row's top edge.
    float TopOf(const RectTransform& row) const { return m_group->GetWorldCorners()[1].y - row.GetWorldCorners()[1].y; }

    LayoutElement& Element(int row) const { return *m_rows[static_cast<std::size_t>(row)]->GetSceneObject()->GetComponent<LayoutElement>(); }

    // Declared before the scene, so the engine is built first and destroyed last.
    Engine m_engine;
    UITestScene m_scene;
    RectTransform* m_group = nullptr;
    CountingColumn* m_column = nullptr;
    std::vector<RectTransform*> m_rows;
};

TEST_F(LayoutRebuilderTest, AFrameWithNothingChangedRebuildsNoLayout)
{
    // Shows the column really was laid out (row 2 at 80) before a steady count is taken to mean
    // anything.
    ASSERT_FLOAT_EQ(TopOf(*m_rows[2]), 2 * ROW);
    const int rebuilds = m_column->m_rebuilds;
    m_engine.Step(FRAME);
    m_engine.Step(FRAME);
    EXPECT_EQ(m_column->m_rebuilds, rebuilds);

    // A setting given its current value changes nothing either.
    Element(0).SetPreferredHeight(ROW);
    m_column->SetSpacing(m_column->Spacing());
    m_rows[1]->SetSizeDelta(m_rows[1]->SizeDelta());
    m_engine.Step(FRAME);
    EXPECT_EQ(m_column->m_rebuilds, rebuilds);
}

// Declared ahead because ChangeCase takes it by reference, while the class itself needs ChangeCase
// as its parameter.
class LayoutChangeTest;

// One input change, and the top expected afterwards for the row at index m_row of m_rows, which
// keeps creation order.
struct ChangeCase
{
    const char* m_name;
    std::function<void(LayoutChangeTest&)> m_change;
    int m_row;
    float m_top;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.m_name; }

class LayoutChangeTest : public LayoutRebuilderTest, public ::testing::WithParamInterface<ChangeCase>
{
public:
    // The fixture's parts, for the cases' changes.
    RectTransform& Row(int i) const { return *m_rows[static_cast<std::size_t>(i)]; }
    CountingColumn& Column() const { return *m_column; }
    LayoutElement& ElementOf(int i) const { return Element(i); }
    // The new row gets index 3, so three rows of 40 put its top at 120.
    RectTransform& NewRow() { return AddRow("Added"); }
};

TEST_P(LayoutChangeTest, TheChangeShowsByTheEndOfTheNextFrame)
{
    const ChangeCase& c = GetParam();
    c.m_change(*this);
    // One step only: settling here would hide a change that shows a frame late.
    m_engine.Step(FRAME);
    EXPECT_FLOAT_EQ(TopOf(*m_rows[static_cast<std::size_t>(c.m_row)]), c.m_top) << c.m_name;
}

// Tops follow from the rows above: spacing 10 puts row 2 at 2 * 40 + 2 * 10 = 100. A disabled
// element leaves row 0 no height, so row 1 rises to 0. The row moved by code is put back at 40,
// and lower alignment starts row 0 at 400 - 120 = 280.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LayoutChangeTest,
    ::testing::Values(
        ChangeCase{"element size", [](LayoutChangeTest& t) { t.ElementOf(0).SetPreferredHeight(70); }, 1, 70},
        ChangeCase{"element ignored", [](LayoutChangeTest& t) { t.ElementOf(0).SetIgnoreLayout(true); }, 1, 0},
        ChangeCase{"group spacing", [](LayoutChangeTest& t) { t.Column().SetSpacing(10); }, 2, 2 * ROW + 20},
        ChangeCase{"group padding", [](LayoutChangeTest& t) { t.Column().SetPadding({0, 0, 5, 0}); }, 1, ROW + 5},
        ChangeCase{"sibling order", [](LayoutChangeTest& t) { t.Row(2).SetAsFirstSibling(); }, 2, 0},
        ChangeCase{"row deactivated", [](LayoutChangeTest& t) { t.Row(0).GetSceneObject()->SetActive(false); }, 1, 0},
        ChangeCase{"element disabled", [](LayoutChangeTest& t) { t.ElementOf(0).SetEnabled(false); }, 1, 0},
        ChangeCase{"row added", [](LayoutChangeTest& t) { t.NewRow(); }, 3, 3 * ROW},
        ChangeCase{"row moved by code", [](LayoutChangeTest& t) { t.Row(1).SetAnchoredPosition({0, -300}); }, 1, ROW},
        ChangeCase{"row resized, size not controlled",
                   [](LayoutChangeTest& t) {
                       // Without height control the group stacks by the row's own height, so row 1
                       // starts at 25, not 40.
                       t.Column().SetChildControlHeight(false);
                       t.Row(0).SetSizeDelta({10, 25});
                   },
                   1, 25},
        ChangeCase{"row scaled, scale used",
                   [](LayoutChangeTest& t) {
                       // With scale used, row 0 takes 40 * 2 = 80.
                       t.Column().SetChildScaleHeight(true);
                       t.Row(0).SetLocalScale({1, 2, 1});
                   },
                   1, 2 * ROW},
        ChangeCase{"group alignment", [](LayoutChangeTest& t) { t.Column().SetChildAlignment(TextAnchor::LowerLeft); },
                   0, 400 - 3 * ROW}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must
        // stay distinct after the replacement.
        std::string name = info.param.m_name;
        for (char& ch : name)
            if (ch == ' ' || ch == ',')
                ch = '_';
        return name;
    });

TEST_F(LayoutRebuilderTest, AGroupResizedMovesItsRows)
{
    // Aligned to the top, row 0 would stay at 0 whatever the group's height; from the bottom it
    // moves from 280 to 180.
    m_column->SetChildAlignment(TextAnchor::LowerLeft);
    Settle();
    m_group->SetSizeDelta({200, 300});
    m_engine.Step(FRAME);
    EXPECT_FLOAT_EQ(TopOf(*m_rows[0]), 300 - 3 * ROW);
}

TEST_F(LayoutRebuilderTest, ATextThatGrowsPushesTheRowsBelowIt)
{
    auto* label = m_rows[0]->GetSceneObject()->AddComponent<Text>();
    // Takes the element's fixed 40 out, so that the text decides the row's height.
    Element(0).SetPreferredHeight(-1);
    label->SetText("one line");
    Settle();
    const float below = TopOf(*m_rows[1]);

    label->SetText("one line\nand another\nand a third");
    m_engine.Step(FRAME);
    EXPECT_GT(TopOf(*m_rows[1]), below);
}

TEST_F(LayoutRebuilderTest, ARebuildThatMovedRectanglesIsCheckedOnceMoreThenRests)
{
    Element(0).SetPreferredHeight(70);
    // Read after the setter, which only marks: the rebuild itself waits for the step.
    const int before = m_column->m_rebuilds;
    m_engine.Step(FRAME);
    EXPECT_EQ(m_column->m_rebuilds, before + 1);
    // The second rebuild finds every rectangle in place, so no third one follows.
    m_engine.Step(FRAME);
    EXPECT_EQ(m_column->m_rebuilds, before + 2);
    m_engine.Step(FRAME);
    m_engine.Step(FRAME);
    EXPECT_EQ(m_column->m_rebuilds, before + 2);
}

TEST_F(LayoutRebuilderTest, ALayoutOutsideEveryCanvasIsLeftAloneUnlessMarked)
{
    RectTransform& loose = *CreateUIObject("Loose")->GetComponent<RectTransform>();
    loose.SetSizeDelta({200, 400});
    loose.GetSceneObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
    RectTransform& first = UITestScene::AddRect("First", loose, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    RectTransform& second = UITestScene::AddRect("Second", loose, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    first.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(ROW);
    second.GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(ROW);
    const Vector2 placed = second.AnchoredPosition();
    Settle();
    EXPECT_TRUE(second.AnchoredPosition().Equals(placed));

    // Marking the child is enough to rebuild the parent's layout, which puts it 40 down, below the
    // first row.
    LayoutRebuilder::MarkLayoutForRebuild(second);
    m_engine.Step(FRAME);
    EXPECT_FLOAT_EQ(loose.GetWorldCorners()[1].y - second.GetWorldCorners()[1].y, ROW);
}

}  // namespace
}  // namespace engine::ui
