/*
 * Checks Vector3 and, in smaller suites at the end, Vector2 and the conversions that link both
 * with Vector4. Expected values are worked out by hand from short vectors such as (3, 0, 4), whose
 * length is exactly 5. Most comparisons use the approximate equality, and Equals is used where a
 * result must match to the bit. The damping tests run a simulated five seconds and look at where
 * the motion settles.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/math/testing/MathPrinters.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vector3Test, EqualityIsApproximate)
{
    const Vector3 v{1.0f, 2.0f, 3.0f};
    // An offset of 1e-6 squares to 1e-12, below the 1e-10 limit, while 1e-4 squares to 1e-8, above
    // it. The extra parentheses stop the macro from splitting its argument at the commas inside
    // the braces.
    EXPECT_TRUE(v == (Vector3{1.0f, 2.0f, 3.0f + 1e-6f}));
    EXPECT_FALSE(v == (Vector3{1.0f, 2.0f, 3.0f + 1e-4f}));
    // No operator!= is declared; the language derives it from ==.
    EXPECT_TRUE(v != (Vector3{1.0f, 2.0f, 3.0f + 1e-4f}));
    EXPECT_FALSE(v.Equals(Vector3{1.0f, 2.0f, 3.0f + 1e-6f}));
    // Far-apart markers such as an all-largest-float vector still compare equal to themselves.
    const float big = 3.4028235e38f;
    // The differences are zero before anything is squared, so the huge values cannot overflow.
    EXPECT_TRUE((Vector3{big, big, big}) == (Vector3{big, big, big}));
}

TEST(Vector3Test, NormalizeGivesZeroForTinyVectors)
{
    EXPECT_EQ((Vector3{3.0f, 0.0f, 4.0f}).Normalized(), (Vector3{0.6f, 0.0f, 0.8f}));
    // Needs Equals, because the approximate equality would accept the input itself as zero.
    EXPECT_TRUE((Vector3{1e-6f, 0.0f, 0.0f}).Normalized().Equals(Vector3::Zero()));
    Vector3 v{0.0f, 5.0f, 0.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Up());
    EXPECT_FLOAT_EQ((Vector3{3.0f, 0.0f, 4.0f}).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ((Vector3{3.0f, 0.0f, 4.0f}).SqrMagnitude(), 25.0f);
}

// A change of handedness would flip both the cross products and the signs of the angles, so the
// two are checked together.
TEST(Vector3Test, AxesAreLeftHanded)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
}

TEST(Vector3Test, AngleDistanceAndDot)
{
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f);
    // The second vector has length 2, which the angle must ignore.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3{-2.0f, 0.0f, 0.0f}), 180.0f);
    // A zero vector has no direction, and the defined answer is 0.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // The difference is (0, -3, -4), of length 5.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3{1.0f, 1.0f, 1.0f}, Vector3{1.0f, 4.0f, 5.0f}), 5.0f);
    // 4 - 10 + 18 = 12.
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3{1.0f, 2.0f, 3.0f}, Vector3{4.0f, -5.0f, 6.0f}), 12.0f);
}

TEST(Vector3Test, ProjectionsAndReflection)
{
    const Vector3 v{2.0f, 3.0f, 4.0f};
    // The target axis has length 10, which shows that the projection does not depend on it.
    EXPECT_EQ(Vector3::Project(v, Vector3{0.0f, 10.0f, 0.0f}), (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), (Vector3{2.0f, 0.0f, 4.0f}));
    // With a zero normal there is no plane, and the vector comes back whole, whereas Project gives
    // zero.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
    EXPECT_EQ(Vector3::Reflect(Vector3{1.0f, -1.0f, 0.0f}, Vector3::Up()), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector3::Scale(v, Vector3{2.0f, 0.5f, -1.0f}), (Vector3{4.0f, 1.5f, -4.0f}));
    EXPECT_EQ(Vector3::Min(v, Vector3{3.0f, 1.0f, 4.0f}), (Vector3{2.0f, 1.0f, 4.0f}));
    EXPECT_EQ(Vector3::Max(v, Vector3{3.0f, 1.0f, 4.0f}), (Vector3{3.0f, 3.0f, 4.0f}));
}

TEST(Vector3Test, StepHelpersStopAtTheTarget)
{
    const Vector3 target{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 4.0f), (Vector3{4.0f, 0.0f, 0.0f}));
    // Only 2 units remain, so a step of 4 is cut short at the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3{8.0f, 0.0f, 0.0f}, target, 4.0f), target);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3{0.0f, 6.0f, 8.0f}, 5.0f), (Vector3{0.0f, 3.0f, 4.0f}));
    // The length is 1, under the limit of 5: clamping must not stretch a short vector.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3{0.0f, 0.6f, 0.8f}, 5.0f), (Vector3{0.0f, 0.6f, 0.8f}));
    // The clamped form treats t = 2 as 1, and the unclamped one goes on to 20.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), target, 2.0f), target);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), target, 2.0f), (Vector3{20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(target * 0.5f, 0.5f * target);
    EXPECT_EQ(target / 2.0f, (Vector3{5.0f, 0.0f, 0.0f}));
}

TEST(Vector3Test, SmoothDampConverges)
{
    const Vector3 target{3.0f, -2.0f, 6.0f};
    Vector3 position;
    // Starts at zero and must live outside the loop, since each call reads the velocity the
    // previous one left.
    Vector3 velocity;
    // 300 frames of 1/60 second are 5 seconds, or 20 times the smooth time of 0.25. The infinite
    // speed turns the limit off.
    for (int frame = 0; frame < 300; ++frame)
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_LT(Vector3::Distance(position, target), 1e-3f);
    EXPECT_LT(velocity.Magnitude(), 1e-2f);
}

TEST(Vector3Test, IndexOutsideTheComponentsThrows)
{
    Vector3 v{1.0f, 2.0f, 3.0f};
    // Goes through the writable overload, so the assignment reaches y.
    v[1] = 5.0f;
    EXPECT_FLOAT_EQ(v[1], 5.0f);
    // 3 is the first index past z.
    EXPECT_THROW(v[3], std::out_of_range);
}

// Counter-clockwise is meant with x to the right and y up, so right to up is positive.
TEST(Vector2Test, SignedAngleIsPositiveCounterClockwise)
{
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2{1.0f, 1.0f}, Vector2::Right()), 45.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector2Test, ArithmeticAndHelpers)
{
    const Vector2 v{3.0f, 4.0f};
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_EQ(v.Normalized(), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(v * Vector2(2.0f, 0.5f), (Vector2{6.0f, 2.0f}));
    // The distance is 5, so a step of 2.5 goes exactly halfway.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), v, 2.5f), (Vector2{1.5f, 2.0f}));
    EXPECT_EQ(Vector2::ClampMagnitude(v, 1.0f), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Vector2::Reflect(Vector2{1.0f, -1.0f}, Vector2::Up()), (Vector2{1.0f, 1.0f}));
    Vector2 velocity;
    Vector2 p;
    for (int frame = 0; frame < 300; ++frame)
        p = Vector2::SmoothDamp(p, v, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_LT(Vector2::Distance(p, v), 1e-3f);
}

TEST(VectorConversionTest, WideningZeroFillsAndNarrowingDrops)
{
    // Copy initialisation compiles only while the conversion is implicit, so these lines also
    // guard against someone making it explicit.
    const Vector3 fromTwo = Vector2{1.0f, 2.0f};
    EXPECT_TRUE(fromTwo.Equals(Vector3{1.0f, 2.0f, 0.0f}));
    const Vector2 fromThree = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(fromThree.Equals(Vector2{1.0f, 2.0f}));
    const Vector4 fromThreeToFour = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(fromThreeToFour.Equals(Vector4{1.0f, 2.0f, 3.0f, 0.0f}));
    const Vector3 fromFour = Vector4{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_TRUE(fromFour.Equals(Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4{1.0f, 2.0f, 3.0f, 4.0f}, Vector4::One()), 10.0f);
    // All four components count towards the length: w alone gives 2, and the result has w = 1.
    EXPECT_EQ((Vector4{0.0f, 0.0f, 0.0f, 2.0f}).Normalized(), (Vector4{0.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace engine
