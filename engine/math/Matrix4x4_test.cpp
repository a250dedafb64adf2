#include "engine/math/Matrix4x4.h"

#include "engine/math/testing/MathPrinters.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TrsCase
{
    Vector3 m_position;
    Vector3 m_euler;
    Vector3 m_scale;
};

class Matrix4x4TrsTest : public ::testing::TestWithParam<TrsCase> {};

TEST_P(Matrix4x4TrsTest, TransformsAsScaleRotateTranslateAndInverts)
{
    const TrsCase& c = GetParam();
    const Quaternion rotation = Quaternion::Euler(c.m_euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.m_position, rotation, c.m_scale);
    const Vector3 p{1.5f, -2.0f, 0.25f};
    const Vector3 expected = c.m_position + rotation * Vector3::Scale(c.m_scale, p);
    EXPECT_EQ(m.MultiplyPoint3x4(p), expected);
    EXPECT_EQ(m.MultiplyPoint(p), expected);
    EXPECT_EQ(m.MultiplyVector(p), rotation * Vector3::Scale(c.m_scale, p));
    EXPECT_EQ(m * Matrix4x4::Scale(Vector3::One()), m);
    EXPECT_EQ(m.Inverse() * m, Matrix4x4::Identity());
    EXPECT_EQ(m.Inverse().MultiplyPoint3x4(expected), p);
    EXPECT_EQ(m.GetPosition(), c.m_position);
    EXPECT_EQ(Matrix4x4::Translate(c.m_position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.m_scale), m);
}

INSTANTIATE_TEST_SUITE_P(Cases, Matrix4x4TrsTest,
                         ::testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           TrsCase{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
                                           TrsCase{{-4, 0.5f, 2}, {30, -45, 60}, {2, 3, 0.5f}},
                                           TrsCase{{0, 10, 0}, {90, 0, 0}, {-1, 1, 2}}));

TEST(Matrix4x4Test, RotationAndScaleReadBack)
{
    const Quaternion rotation = Quaternion::Euler(20, 40, 60);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3{1, 2, 3}, rotation, Vector3{2, 3, 4});
    EXPECT_EQ(m.Rotation(), rotation);
    EXPECT_EQ(m.LossyScale(), (Vector3{2, 3, 4}));
}

TEST(Matrix4x4Test, ElementsAreRowThenColumn)
{
    Matrix4x4 m = Matrix4x4::Translate(Vector3{5, 6, 7});
    EXPECT_FLOAT_EQ(m(0, 3), 5.0f);
    EXPECT_FLOAT_EQ(m(2, 3), 7.0f);
    EXPECT_FLOAT_EQ(m(3, 0), 0.0f);
    EXPECT_EQ(m.GetColumn(3), (Vector4{5, 6, 7, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 5}));
    EXPECT_EQ(m.Transpose().GetRow(3), (Vector4{5, 6, 7, 1}));
    m.SetRow(1, Vector4{0, 2, 0, 0});
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3{0, 1, 0}), (Vector3{5, 2, 7}));
    const Matrix4x4 yaw = Matrix4x4::Rotate(Quaternion::Euler(0, 30, 0));
    EXPECT_FLOAT_EQ(yaw(0, 2), Mathf::Sin(30 * Mathf::Deg2Rad));
    EXPECT_FLOAT_EQ(yaw(2, 0), -Mathf::Sin(30 * Mathf::Deg2Rad));
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero)
{
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3{1, 0, 1});
    EXPECT_FLOAT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_TRUE(Matrix4x4{}.IsIdentity());
}

TEST(Matrix4x4Test, PerspectiveMapsTheDepthRangeToMinusOneToOne)
{
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 11);
    EXPECT_FLOAT_EQ(p(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(p(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(p(2, 2), -1.2f);
    EXPECT_FLOAT_EQ(p(2, 3), -2.2f);
    EXPECT_FLOAT_EQ(p(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(p(3, 3), 0.0f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3{0, 0, -1}).z, -1.0f, 1e-6f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3{0, 0, -11}).z, 1.0f, 1e-6f);
    // Only MultiplyPoint divides by w, which is the depth here.
    EXPECT_EQ(p.MultiplyPoint(Vector3{2, 0, -2}), (Vector3{0.5f, 0, 0.1f}));
    EXPECT_EQ(p.MultiplyPoint3x4(Vector3{2, 0, -2}), (Vector3{1, 0, 0.2f}));
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheUnitCube)
{
    const Matrix4x4 o = Matrix4x4::Ortho(0, 200, 0, 100, 0, 10);
    EXPECT_EQ(o.MultiplyPoint(Vector3{200, 100, -10}), (Vector3{1, 1, 1}));
    EXPECT_EQ(o.MultiplyPoint(Vector3{0, 0, 0}), (Vector3{-1, -1, -1}));
    EXPECT_EQ(o.MultiplyPoint(Vector3{100, 50, -5}), (Vector3{0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget)
{
    const Vector3 from{1, 2, 3};
    EXPECT_EQ(Matrix4x4::LookAt(from, Vector3{1, 2, 10}, Vector3::Up()),
              Matrix4x4::TRS(from, Quaternion::Identity(), Vector3::One()));
    const Matrix4x4 m = Matrix4x4::LookAt(from, Vector3{5, 2, 3}, Vector3::Up());
    EXPECT_EQ(m.MultiplyVector(Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3::Zero()), from);
}

}  // namespace
}  // namespace engine
