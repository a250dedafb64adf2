/*
 * Checks the segment projection, the angle wrap, the left-of-facing test and the heading against
 * worked values. The segment cases run as one parameterised test each, while the others loop over
 * local tables or make direct calls. Only the facing test needs an engine and a scene object,
 * which it turns anew for each row.
 */
#include "core/game/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Vector3;

struct SegmentCase
{
    const char* m_label;
    Vector3 m_point;
    Vector3 m_a;
    Vector3 m_b;
    bool m_clamp;
    float m_t;
    Vector3 m_closest;
};

class ClosestPointTest : public ::testing::TestWithParam<SegmentCase> {};

// The outputs start at -99, which no case expects, so a result left unwritten fails.
TEST_P(ClosestPointTest, ProjectsOntoTheSegment)
{
    const SegmentCase& c = GetParam();
    float t = -99.0f;
    Vector3 closest{-99.0f, -99.0f, -99.0f};
    MathUtils::ClosestPointPointSegment(c.m_point, c.m_a, c.m_b, c.m_clamp, t, closest);
    EXPECT_FLOAT_EQ(t, c.m_t);
    EXPECT_FLOAT_EQ(closest.x, c.m_closest.x);
    EXPECT_FLOAT_EQ(closest.y, c.m_closest.y);
    EXPECT_FLOAT_EQ(closest.z, c.m_closest.z);
}

// In the Beyond cases the projection is 8 / 4 = 2, clamped to 1 or kept at 2, which lands at x =
// 4. The labels become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Segments, ClosestPointTest,
    ::testing::Values(
        SegmentCase{"Middle", {1, 5, 0}, {0, 0, 0}, {2, 0, 0}, true, 0.5f, {1, 0, 0}},
        SegmentCase{"BeyondBClamped", {4, 1, 0}, {0, 0, 0}, {2, 0, 0}, true, 1.0f, {2, 0, 0}},
        SegmentCase{"BeyondBUnclamped", {4, 1, 0}, {0, 0, 0}, {2, 0, 0}, false, 2.0f, {4, 0, 0}},
        SegmentCase{"BeforeAClamped", {-3, 0, -1}, {0, 0, 0}, {0, 0, 2}, true, 0.0f, {0, 0, 0}},
        SegmentCase{"BeforeAUnclamped", {0, 3, -1}, {0, 0, 0}, {0, 0, 2}, false, -0.5f, {0, 0, -1}},
        SegmentCase{"DegenerateSegment", {5, 5, 5}, {1, 2, 3}, {1, 2, 3}, false, 0.0f, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.m_label); });

// For -7 the truncated turn count is -1, leaving about -0.717; the added turn makes it 5.566,
// which is two turns less 7.
TEST(MathUtilsTest, NormaliseAngleWrapsIntoOneTurn)
{
    const float twoPi = 6.2831855f;
    struct Case { float m_angle; float m_expected; };
    const Case cases[] = {
        {-0.5f, twoPi - 0.5f},
        {7.0f, 7.0f - twoPi},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {-twoPi, 0.0f},
        {3.0f * twoPi + 0.25f, 0.25f},
        {-7.0f, 2.0f * twoPi - 7.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MathUtils::NormaliseAngle(c.m_angle), c.m_expected, 1e-5f) << c.m_angle;
    // Neighbouring floats near 1e30 lie much further apart than one turn, so only finiteness is
    // checked.
    EXPECT_TRUE(std::isfinite(MathUtils::NormaliseAngle(1e30f)));
}

struct FacingCase
{
    float m_yaw;  // degrees about the vertical axis; 0 faces +z with +x on the right
    float m_roll;  // degrees about the facing axis
    Vector3 m_vector;
    bool m_left;
};

// At yaw 90 the object faces +x and its right is -z, so +z is on the left. A roll of 45 tilts the
// right direction, but its flattened part still points to +x.
TEST(MathUtilsTest, IsVectorLeftOfFacing)
{
    engine::Engine engine;
    engine::SceneObject* athlete = engine::SceneObject::Create("Athlete");
    const FacingCase cases[] = {
        {0, 0, {-1, 0, 0}, true},
        {0, 0, {1, 0, 0}, false},
        {0, 0, {0, 1, 0}, false},
        {0, 0, {0, 0, 1}, false},
        {0, 0, {-3, 5, 9}, true},
        {0, 0, {0, 0, 0}, false},
        {0, 0, {-0.000001f, 0, 0}, false},
        {90, 0, {0, 0, 1}, true},
        {90, 0, {0, 0, -1}, false},
        {180, 0, {1, 0, 0}, true},
        {0, 45, {-1, 0, 0}, true},
        {0, 90, {-1, 0, 0}, false},  // the right direction is vertical: no horizontal side
    };
    for (const auto& c : cases) {
        athlete->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, c.m_yaw, c.m_roll));
        EXPECT_EQ(MathUtils::IsVectorLeftOfFacing(*athlete, c.m_vector), c.m_left)
            << "yaw " << c.m_yaw << " roll " << c.m_roll << " vector " << c.m_vector.x << "," << c.m_vector.y
            << "," << c.m_vector.z;
    }
}

// The first argument is the sideways part, so (1, 0) gives a quarter turn and not zero.
TEST(MathUtilsTest, GetAngleMeasuresFromForwardTowardsX)
{
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(1.0f, 0.0f), 1.5707964f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(-1.0f, 0.0f), -1.5707964f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(0.0f, -1.0f), 3.1415927f);
}

}  // namespace
