#include "engine/math/Mathf.h"

#include "engine/math/Vector3.h"
#include "engine/math/testing/MathPrinters.h"

#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct RoundCase
{
    float m_value;
    int m_expected;
};

class MathfRoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRoundTest, RoundsHalfToEven)
{
    EXPECT_EQ(Mathf::RoundToInt(GetParam().m_value), GetParam().m_expected);
    EXPECT_EQ(Mathf::Round(GetParam().m_value), static_cast<float>(GetParam().m_expected));
}

INSTANTIATE_TEST_SUITE_P(Halves, MathfRoundTest,
                         ::testing::Values(RoundCase{2.5f, 2}, RoundCase{3.5f, 4}, RoundCase{-2.5f, -2},
                                           RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{-0.5f, 0},
                                           RoundCase{2.4f, 2}, RoundCase{2.6f, 3}, RoundCase{-2.6f, -3},
                                           RoundCase{7.5f, 8}));

TEST(MathfTest, FloorCeilAndTruncationStayInsideTheIntRange)
{
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::ToInt(-1.9f), -1);
    EXPECT_EQ(Mathf::ToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

struct ApproxCase
{
    float m_a;
    float m_b;
    bool m_expected;
};

class MathfApproximatelyTest : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(MathfApproximatelyTest, UsesARelativeToleranceWithATinyFloor)
{
    EXPECT_EQ(Mathf::Approximately(GetParam().m_a, GetParam().m_b), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfApproximatelyTest,
                         ::testing::Values(ApproxCase{1.0f, 1.0f + 1e-7f, true}, ApproxCase{1.0f, 1.00001f, false},
                                           ApproxCase{1e6f, 1e6f + 0.5f, true}, ApproxCase{1e6f, 1e6f + 2.0f, false},
                                           ApproxCase{0.0f, 1e-45f, true}, ApproxCase{0.0f, 1e-40f, false},
                                           ApproxCase{-3.0f, -3.0f, true}, ApproxCase{0.1f + 0.2f, 0.3f, true}));

TEST(MathfTest, SignOfZeroIsOne)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(MathfTest, InterpolationHelpersClampAndWrap)
{
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3);
}

TEST(MathfTest, AnglesTakeTheShortWayRound)
{
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame)
    {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampRespectsTheSpeedLimit)
{
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, 1.0f / 60.0f);
    EXPECT_GT(value, 1.0f);
    EXPECT_LT(value, 2.0f);
}

TEST(MathfTest, SmoothDampOnAPausedFrameStaysFinite)
{
    float velocity = 0.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);
    Vector3 velocity3;
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::One(), Vector3::One(), velocity3, 0.3f, Mathf::Infinity, 0.0f), Vector3::One());
    EXPECT_TRUE(velocity3.Equals(Vector3::Zero()));
}

}  // namespace
}  // namespace engine
