/*
 * Checks how Rect treats its edges: a table of points for containment, and plain tests for moving
 * edges, negative sizes and overlap.
 */
#include "engine/math/Rect.h"

#include "engine/math/testing/MathPrinters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ContainsCase
{
    Vector2 m_point;
    bool m_expected;
};

class RectContainsTest : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(RectContainsTest, IncludesTheMinimumEdgesOnly)
{
    const Rect rect{10, 20, 30, 40};
    EXPECT_EQ(rect.Contains(GetParam().m_point), GetParam().m_expected);
}

// The rectangle spans x from 10 to 40 and y from 20 to 60, so (40, 40) and (25, 60) sit on
// excluded edges.
INSTANTIATE_TEST_SUITE_P(Points, RectContainsTest,
                         ::testing::Values(ContainsCase{{10, 20}, true}, ContainsCase{{25, 40}, true},
                                           ContainsCase{{40, 40}, false}, ContainsCase{{25, 60}, false},
                                           ContainsCase{{9.99f, 30}, false}, ContainsCase{{39.99f, 59.99f}, true}));

TEST(RectTest, EdgesCentreAndSize)
{
    Rect rect{10, 20, 30, 40};
    EXPECT_FLOAT_EQ(rect.xMin(), 10);
    EXPECT_FLOAT_EQ(rect.xMax(), 40);
    EXPECT_FLOAT_EQ(rect.yMin(), 20);
    EXPECT_FLOAT_EQ(rect.yMax(), 60);
    EXPECT_EQ(rect.center(), (Vector2{25, 40}));
    EXPECT_EQ(rect.size(), (Vector2{30, 40}));
    // The right edge stays at 40, so moving the left one from 10 to 0 widens 30 to 40.
    rect.SetXMin(0);
    EXPECT_EQ(rect, (Rect{0, 20, 40, 40}));
    rect.SetYMax(100);
    EXPECT_EQ(rect, (Rect{0, 20, 40, 80}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

TEST(RectTest, NegativeSizeContainsOnlyWhenAllowed)
{
    // Its edges run from 10 down to 5, so 7 fails the minimum test until normalising swaps them.
    const Rect inverted{10, 10, -5, -5};
    EXPECT_FALSE(inverted.Contains(Vector2{7, 7}));
    EXPECT_TRUE(inverted.Contains(Vector2{7, 7}, true));
}

TEST(RectTest, OverlapNeedsSharedArea)
{
    const Rect a{0, 0, 10, 10};
    EXPECT_TRUE(a.Overlaps(Rect{5, 5, 10, 10}));
    // The second rectangle starts at x 10, exactly where the first ends.
    EXPECT_FALSE(a.Overlaps(Rect{10, 0, 10, 10}));
}

}  // namespace
}  // namespace engine
