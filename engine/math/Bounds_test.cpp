/*
 * Exercises Bounds, Ray and Plane through GoogleTest with shapes simple enough to work out by
 * hand. Growth, containment and overlap of boxes are checked directly, while a table of rays
 * drives one parameterised test that calls both IntersectRay overloads. The Ray and Plane tests at
 * the end pin down the conventions for direction length, plane side and the distance reported on a
 * miss.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/testing/MathPrinters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BoundsTest, SizeMinMaxAndEncapsulate)
{
    Bounds b{Vector3{1, 2, 3}, Vector3{2, 4, 6}};
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 4, 6}));
    // The box spans 0 to 2, 0 to 4 and 0 to 6, so this point pulls min x down to -2 and pushes max
    // z up to 10; its y already fits.
    b.Encapsulate(Vector3{-2, 1, 10});
    EXPECT_EQ(b.min(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 4, 10}));
    // This box spans 4 to 6 on each axis, so max x and y rise to 6 and max z stays 10.
    b.Encapsulate(Bounds{Vector3{5, 5, 5}, Vector3{2, 2, 2}});
    EXPECT_EQ(b.max(), (Vector3{6, 6, 10}));
    // The size before this is 8, 6, 10. Half of the amount goes onto each extent, so the full size
    // grows by 2.
    b.Expand(2);
    EXPECT_EQ(b.size(), (Vector3{10, 8, 12}));
}

TEST(BoundsTest, ContainsIncludesTheSurface)
{
    const Bounds b{Vector3::Zero(), Vector3{2, 2, 2}};
    EXPECT_TRUE(b.Contains(Vector3{1, 1, 1}));
    EXPECT_TRUE(b.Contains(Vector3{0, 0.5f, -1}));
    EXPECT_FALSE(b.Contains(Vector3{1.01f, 0, 0}));
    // The boxes share just the face at x = 1. In the next check the other box starts at 2.5,
    // leaving a gap.
    EXPECT_TRUE(b.Intersects(Bounds{Vector3{2, 0, 0}, Vector3{2, 2, 2}}));
    EXPECT_FALSE(b.Intersects(Bounds{Vector3{3, 0, 0}, Vector3{1, 1, 1}}));
    EXPECT_EQ(b.ClosestPoint(Vector3{5, 0, -5}), (Vector3{1, 0, -1}));
}

struct RayCase
{
    // The direction may have any non-zero length, because Ray normalises it.
    Vector3 m_origin;
    Vector3 m_direction;
    bool m_hit;
    float m_distance;
};

class BoundsIntersectRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(BoundsIntersectRayTest, GivesTheEntryDistance)
{
    const Bounds b{Vector3::Zero(), Vector3{2, 2, 2}};
    const RayCase& c = GetParam();
    // No case expects 123, so the test fails if a miss leaves the distance unwritten.
    float distance = 123;
    EXPECT_EQ(b.IntersectRay(Ray{c.m_origin, c.m_direction}, distance), c.m_hit);
    EXPECT_NEAR(distance, c.m_distance, 1e-5f);
    EXPECT_EQ(b.IntersectRay(Ray{c.m_origin, c.m_direction}), c.m_hit);
}

// The second ray has length 10 yet still enters at 4. The third has the box behind it, and the
// fourth runs parallel to the y slab but outside it. Starting at the centre gives -1, the entry
// face behind the origin. The diagonal goes from (-3, -3) to (-1, -1), which is 2 times the square
// root of 2.
INSTANTIATE_TEST_SUITE_P(Rays, BoundsIntersectRayTest,
                         ::testing::Values(RayCase{{-5, 0, 0}, {1, 0, 0}, true, 4},
                                           RayCase{{-5, 0, 0}, {10, 0, 0}, true, 4},
                                           RayCase{{5, 0, 0}, {1, 0, 0}, false, 0},
                                           RayCase{{-5, 3, 0}, {1, 0, 0}, false, 0},
                                           RayCase{{0, 0, 0}, {0, 1, 0}, true, -1},
                                           RayCase{{-3, -3, 0}, {1, 1, 0}, true, 2.8284271f}));

TEST(RayTest, DirectionIsNormalised)
{
    const Ray ray{Vector3{1, 0, 0}, Vector3{0, 0, 5}};
    EXPECT_EQ(ray.direction, Vector3::Forward());
    EXPECT_EQ(ray.GetPoint(2), (Vector3{1, 0, 2}));
}

TEST(PlaneTest, SignedDistanceAndSide)
{
    // The distance is minus the dot product of the unit normal and the point, here -2, so a signed
    // distance is the height above y = 2.
    const Plane floor{Vector3{0, 3, 0}, Vector3{5, 2, 5}};
    EXPECT_EQ(floor.normal, Vector3::Up());
    EXPECT_FLOAT_EQ(floor.distance, -2);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3{0, 5, 0}), 3);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(Vector3{0, 1, 0}), -1);
    EXPECT_TRUE(floor.GetSide(Vector3{0, 5, 0}));
    // A point on the plane itself does not count as the positive side.
    EXPECT_FALSE(floor.GetSide(Vector3{0, 2, 0}));
    EXPECT_EQ(floor.ClosestPointOnPlane(Vector3{1, 7, 1}), (Vector3{1, 2, 1}));
    // Forward crossed with right is up, so the order of the points decides which way the normal
    // faces.
    const Plane fromPoints{Vector3::Zero(), Vector3::Forward(), Vector3::Right()};
    EXPECT_EQ(fromPoints.normal, Vector3::Up());
}

TEST(PlaneTest, RaycastHitsOnlyAheadAndNotWhenParallel)
{
    const Plane ground{Vector3::Up(), Vector3::Zero()};
    float enter = -1;
    // Falling 10 units at 45 degrees covers 10 times the square root of 2 along the ray.
    EXPECT_TRUE(ground.Raycast(Ray{Vector3{0, 10, 0}, Vector3{0, -1, 1}}, enter));
    EXPECT_NEAR(enter, 14.142136f, 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray{Vector3{0, 10, 0}, Vector3{0, 1, 0}}, enter));
    // A plane behind the ray is a miss, yet enter still receives the negative distance; a parallel
    // ray gives 0.
    EXPECT_FLOAT_EQ(enter, -10);
    EXPECT_FALSE(ground.Raycast(Ray{Vector3{0, 10, 0}, Vector3{1, 0, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 0);
}

}  // namespace
}  // namespace engine
