#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <stdexcept>

#include <glm/mat4x4.hpp>

namespace engine {

/// A 4x4 matrix acting on column vectors (p' = M * p), indexed m(row, col).
/// Projections follow the GL convention: the camera looks down -z and clip depth runs -1..1.
class Matrix4x4
{
public:
    /// A default-made matrix is the identity.
    Matrix4x4() : m_m(1.0f) {}
    explicit Matrix4x4(const glm::mat4& m) : m_m(m) {}
    Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3);
    const glm::mat4& ToGlm() const { return m_m; }

    static Matrix4x4 Identity() { return Matrix4x4{}; }
    static Matrix4x4 Zero() { return Matrix4x4{glm::mat4(0.0f)}; }
    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// An object-to-world matrix placed at `from` whose +z points at `to` (not a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    /// Throws std::out_of_range "Invalid matrix index!" outside 0..3.
    float& operator()(int row, int col)
    {
        CheckIndex(row, col);
        return m_m[col][row];
    }
    float operator()(int row, int col) const
    {
        CheckIndex(row, col);
        return m_m[col][row];
    }
    /// Rows and columns 0..3; other indices throw std::out_of_range.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);

    /// The zero matrix when this one cannot be inverted.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const { return Matrix4x4{glm::transpose(m_m)}; }
    float Determinant() const { return glm::determinant(m_m); }
    bool IsIdentity() const;
    /// Rotation of the upper 3x3 part, assuming it holds no shear.
    Quaternion Rotation() const;
    /// Lengths of the first three columns; negative scale shows as a rotation.
    Vector3 LossyScale() const;
    Vector3 GetPosition() const { return {m_m[3][0], m_m[3][1], m_m[3][2]}; }

    /// Full transform with the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Ignores translation.
    Vector3 MultiplyVector(const Vector3& vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4{a.m_m * b.m_m}; }
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v) { return Vector4{a.m_m * v.ToGlm()}; }
    /// Column by column with Vector4's approximate equality.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

private:
    static void CheckIndex(int row, int col)
    {
        if (row < 0 || row > 3 || col < 0 || col > 3)
            throw std::out_of_range("Invalid matrix index!");
    }

    glm::mat4 m_m;
};

}  // namespace engine
