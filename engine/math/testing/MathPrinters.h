/*
 * Writes math values as text for GoogleTest, which calls PrintTo when it has to show a value. The
 * overloads stream the components straight to the given stream and add no line break, so a value
 * stays within its message.
 */
#pragma once

#include "engine/math/Math.h"

#include <ostream>

// Readable values in failed expectations; found by argument-dependent lookup.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os)
{
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
// A stream writes a byte-sized integer as a character, so without the casts 65 would show as A.
inline void PrintTo(const Color32& c, std::ostream* os)
{
    *os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os)
{
    // Keeps the matrix on one line; the identity prints as [1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1].
    for (int row = 0; row < 4; ++row)
        *os << (row == 0 ? "[" : " ") << m(row, 0) << " " << m(row, 1) << " " << m(row, 2) << " " << m(row, 3)
            << (row == 3 ? "]" : ";");
}

}  // namespace engine
