#include "engine/math/Matrix4x4.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
    : m_m(column0.ToGlm(), column1.ToGlm(), column2.ToGlm(), column3.ToGlm())
{
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    Matrix4x4 m = Rotate(rotation);
    for (int row = 0; row < 3; ++row)
    {
        m(row, 0) *= scale.x;
        m(row, 1) *= scale.y;
        m(row, 2) *= scale.z;
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position)
{
    Matrix4x4 m;
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q)
{
    // Same expansion as Quaternion * Vector3, so points transform identically either way.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m(0, 0) = 1.0f - (yy + zz);
    m(1, 0) = xy + wz;
    m(2, 0) = xz - wy;
    m(0, 1) = xy - wz;
    m(1, 1) = 1.0f - (xx + zz);
    m(2, 1) = yz + wx;
    m(0, 2) = xz + wy;
    m(1, 2) = yz - wx;
    m(2, 2) = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale)
{
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    return Matrix4x4{glm::perspectiveRH_NO(fov * Mathf::Deg2Rad, aspect, zNear, zFar)};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    return Matrix4x4{glm::orthoRH_NO(left, right, bottom, top, zNear, zFar)};
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    if (index < 0 || index > 3)
        throw std::out_of_range("Invalid column index!");
    const glm::vec4& c = m_m[index];
    return {c.x, c.y, c.z, c.w};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    if (index < 0 || index > 3)
        throw std::out_of_range("Invalid row index!");
    return {m_m[0][index], m_m[1][index], m_m[2][index], m_m[3][index]};
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    if (index < 0 || index > 3)
        throw std::out_of_range("Invalid row index!");
    for (int col = 0; col < 4; ++col)
        m_m[col][index] = row[col];
}

Matrix4x4 Matrix4x4::Inverse() const
{
    if (glm::determinant(m_m) == 0.0f)
        return Zero();
    return Matrix4x4{glm::inverse(m_m)};
}

bool Matrix4x4::IsIdentity() const
{
    return m_m == glm::mat4(1.0f);
}

Quaternion Matrix4x4::Rotation() const
{
    const Vector3 forward{m_m[2][0], m_m[2][1], m_m[2][2]};
    const Vector3 up{m_m[1][0], m_m[1][1], m_m[1][2]};
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3{m_m[0][0], m_m[0][1], m_m[0][2]}.Magnitude(), Vector3{m_m[1][0], m_m[1][1], m_m[1][2]}.Magnitude(),
            Vector3{m_m[2][0], m_m[2][1], m_m[2][2]}.Magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const
{
    const Matrix4x4& m = *this;
    const float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
    const float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
    const float z = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
    const float w = 1.0f / (m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3));
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const
{
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const
{
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int i = 0; i < 4; ++i)
    {
        if (!(a.GetColumn(i) == b.GetColumn(i)))
            return false;
    }
    return true;
}

}  // namespace engine
