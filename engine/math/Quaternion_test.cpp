/*
 * Checks Quaternion through what its results do to vectors, through equality with other
 * quaternions and through the angle between two rotations. Two parameterised suites run tables of
 * Euler cases, one for the order in which the angles are applied and one for reading them back;
 * the plain tests cover construction, composition, interpolation and degenerate input. Vector
 * results are compared with the approximate Vector3 equality, so tiny float errors pass.
 * Quaternion equality is stricter about sign, so checks that may meet the opposite sign use the
 * angle instead. The tests share no mutable state and can run in any order.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/testing/MathPrinters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// q and -q are the same rotation but compare unequal, so round trips are checked by angle.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b)
{
    // The angle and its tolerance are in degrees. A NaN angle fails the comparison below, so it is
    // reported as a difference.
    const float angle = Quaternion::Angle(a, b);
    if (angle < 0.05f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b)
                                         << " differ by " << angle << " degrees";
}

// One rotation in Euler degrees, a vector to turn and the place where it must land.
struct RotateCase
{
    Vector3 m_euler;
    Vector3 m_input;
    Vector3 m_expected;
};

class QuaternionEulerTest : public ::testing::TestWithParam<RotateCase> {};

// The rotated vector is compared, not the quaternion, so a case fixes the visible effect and holds
// for either sign of the quaternion.
TEST_P(QuaternionEulerTest, AppliesZThenXThenY)
{
    const RotateCase& c = GetParam();
    EXPECT_EQ(Quaternion::Euler(c.m_euler) * c.m_input, c.m_expected);
}

// For {90, 90, 0} on forward, z does nothing, x tips forward to down and y leaves down alone. With
// y first, forward would become right, which x cannot move. Likewise {90, 0, 90} sends right to up
// by z and then up to forward by x. googletest names cases by position, so inserting one renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Axes, QuaternionEulerTest,
    ::testing::Values(RotateCase{{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
                      RotateCase{{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
                      RotateCase{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                      RotateCase{{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
                      RotateCase{{0, 0, 90}, Vector3::Right(), Vector3::Up()},
                      RotateCase{{0, 0, 90}, Vector3::Up(), Vector3::Left()},
                      // Each of these gives a different answer under any other order.
                      RotateCase{{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
                      RotateCase{{0, 90, 90}, Vector3::Right(), Vector3::Up()},
                      RotateCase{{90, 0, 90}, Vector3::Right(), Vector3::Forward()}));

TEST(QuaternionTest, EulerIsTheProductOfAxisRotations)
{
    const Vector3 angles[] = {{10, 20, 30}, {-45, 120, 75}, {80, -170, 5}};
    for (const Vector3& e : angles)
    {
        // Products apply from right to left, so the factor for z stands last to act first.
        const Quaternion expected =
            Quaternion::AngleAxis(e.y, Vector3::Up()) * Quaternion::AngleAxis(e.x, Vector3::Right()) *
            Quaternion::AngleAxis(e.z, Vector3::Forward());
        // Quaternion equality tells q from -q, so this fixes the sign of the components as well as
        // the rotation. The angles are streamed because the loop would otherwise not show which
        // triple failed.
        EXPECT_EQ(Quaternion::Euler(e), expected) << e.x << " " << e.y << " " << e.z;
        EXPECT_EQ(Quaternion::Euler(e.x, e.y, e.z), Quaternion::Euler(e));
    }
}

// Angles given to Euler and the triple expected back. The two differ where several triples
// describe one rotation.
struct EulerCase
{
    Vector3 m_input;
    Vector3 m_expected;
};

class QuaternionEulerAnglesTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionEulerAnglesTest, ReadsBackInZeroTo360)
{
    const EulerCase& c = GetParam();
    const Quaternion q = Quaternion::Euler(c.m_input);
    const Vector3 angles = q.EulerAngles();
    // Reading angles back loses some precision, so the tolerance is 2e-3 degrees per component,
    // wider than the 1e-5 distance Vector3 equality allows.
    EXPECT_NEAR(angles.x, c.m_expected.x, 2e-3f);
    EXPECT_NEAR(angles.y, c.m_expected.y, 2e-3f);
    EXPECT_NEAR(angles.z, c.m_expected.z, 2e-3f);
    for (float a : {angles.x, angles.y, angles.z})
    {
        // The range is half open, so a full turn must read as 0. Wrapping by adding 360 has an
        // edge here: -1e-6 + 360 rounds to exactly 360 in float, which the next check rejects.
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // The rebuilt quaternion may have the opposite sign. A y of 400 has a half angle of 200
    // degrees while the 40 read back has 20, and their sines and cosines are negatives of each
    // other.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
}

// For {100, 0, 0}, forward ends up pointing down and slightly back. The triple {80, 180, 180} gets
// there too: x tips it down by 80 and y then swings the remainder from front to back. Negative
// inputs gain a turn, so -10 reads as 350.
INSTANTIATE_TEST_SUITE_P(Cases, QuaternionEulerAnglesTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, -20, -30}, {350, 340, 330}},
                                           EulerCase{{45, 270, 180}, {45, 270, 180}},
                                           EulerCase{{0, 400, 0}, {0, 40, 0}},
                                           // x beyond 90 reads back as the equivalent with x in [-90, 90].
                                           EulerCase{{100, 0, 0}, {80, 180, 180}},
                                           // At the poles only y is kept.
                                           EulerCase{{90, 30, 0}, {90, 30, 0}},
                                           EulerCase{{270, 30, 0}, {270, 30, 0}}));

// With x at 90 the z turn acts about the same line as the y turn, in the opposite sense, so 30 and
// 40 merge into a net -10 about y. The original angles can't be recovered, and only the rebuilt
// rotation is checked.
TEST(QuaternionTest, EulerAnglesAtThePoleStillRebuildTheRotation)
{
    const Quaternion q = Quaternion::Euler(90, 30, 40);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q));
    const Vector3 v{1, 2, 3};
    // Much tighter than the angle check: the turned vectors must agree within 1e-5, where
    // SameRotation accepts almost 0.05 degrees.
    EXPECT_EQ(Quaternion::Euler(q.EulerAngles()) * v, q * v);
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKept)
{
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    // Normalised because rotating the unit forward vector gives a unit vector, which could not
    // equal a longer direction.
    const Vector3 dir = Vector3{1, 2, -3}.Normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_EQ(q * Vector3::Forward(), dir);
    // A level right axis means no roll. An upside-down pose has one too, so the sign of up's y is
    // checked as well.
    EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-6f);
    EXPECT_GT((q * Vector3::Up()).y, 0.0f);
    // The facing already matches, so the second argument can only add roll, turning up onto right.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(rolled * Vector3::Up(), Vector3::Right());
}

// A zero direction has no facing and gives identity. Straight up and down are parallel to the
// default up, which leaves the roll undetermined, so just the forward axis is checked. The length
// of 5 must not matter.
TEST(QuaternionTest, LookRotationDegenerateInputs)
{
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Down()) * Vector3::Forward(), Vector3::Down());
    EXPECT_EQ(Quaternion::LookRotation(Vector3{0, 5, 0}) * Vector3::Forward(), Vector3::Up());
}

// Opposite directions have a zero cross product and infinitely many valid half-turn axes, so the
// tests check where the vector lands and not which axis was used. Two opposite pairs are tried
// because a single fallback axis could be parallel to one of them.
TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother)
{
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(), Vector3::Back());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left());
    const Vector3 to = Vector3{-1, 4, 2}.Normalized();
    // Left unnormalised on purpose: its length is the square root of 5, and only its direction may
    // count.
    const Vector3 from{2, 0, 1};
    EXPECT_EQ(Quaternion::FromToRotation(from, to) * from.Normalized(), to);
}

TEST(QuaternionTest, InverseUndoesAndProductsComposeRightToLeft)
{
    const Quaternion a = Quaternion::Euler(30, 60, 90);
    const Quaternion b = Quaternion::Euler(-20, 10, 45);
    const Vector3 v{1, -2, 3};
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Inverse(a) * (a * v), v);
    // The product turns v by b first and then by a.
    EXPECT_EQ((a * b) * v, a * (b * v));
    EXPECT_EQ(Quaternion::Identity() * v, v);
}

TEST(QuaternionTest, AngleAxisAndAngle)
{
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    // The axis length is ignored, and the zero axis on the next line yields identity.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3{0, 7, 0}), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is the short way round: 350 to 10 is 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
    float angle = 0;
    Vector3 axis;
    // Both results come back through the arguments, the angle in degrees and the axis with unit
    // length.
    Quaternion::AngleAxis(60, Vector3::Forward()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_EQ(axis, Vector3::Forward());
}

TEST(QuaternionTest, EqualityComparesTheDotProduct)
{
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // Same rotation, opposite sign: the engine's equality tells them apart, the angle does not.
    EXPECT_FALSE(q == negated);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    const Vector3 v{1, 2, 3};
    // Each term of the rotation multiplies two quaternion components, so flipping all four signs
    // cancels out.
    EXPECT_EQ(negated * v, q * v);
    // One degree of difference gives a dot product of about 0.99996, which equality must still
    // reject.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
}

TEST(QuaternionTest, InterpolationTakesTheShortWay)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Slerp clamps t to 1 and stops at b, while the unclamped form carries the 90 degrees on to
    // 180.
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // At the midpoint linear and spherical interpolation agree by symmetry; at other values of t
    // they need not.
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    // Without flipping the end's sign, the path to -b would run the long way and its midpoint
    // would be -135 about y, 180 degrees away from the expected 45.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
    // Halfway from 350 to 10 is 0. Averaging the raw angles would give 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                                  Quaternion::Identity()),
                0.0f, 1e-2f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheDelta)
{
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), target, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-2f);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));
    // A step of 200 exceeds the 90 degrees left, so the result lands on the target and does not
    // pass it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target);
}

// A zero quaternion has no direction to keep and becomes identity, while {0, 0, 0, 2} just scales
// down to it. The last check is exact: default construction yields identity, not four zeros.
TEST(QuaternionTest, NormalizeOfZeroIsIdentity)
{
    EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ((Quaternion{0, 0, 0, 2}).Normalized(), Quaternion::Identity());
    EXPECT_TRUE(Quaternion{}.Equals(Quaternion::Identity()));
}

}  // namespace
}  // namespace engine
