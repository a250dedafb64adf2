#include "core/game/MathUtils.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void MathUtils::ClosestPointPointSegment(const engine::Vector3& point, const engine::Vector3& segmentA,
                                         const engine::Vector3& segmentB, bool clamp, float& t,
                                         engine::Vector3& outputPoint)
{
    const engine::Vector3 d = segmentB - segmentA;
    const float lengthSquared = engine::Vector3::Dot(d, d);
    if (lengthSquared == 0.0f) {
        t = 0.0f;  // no direction to project on
        outputPoint = segmentA;
        return;
    }
    t = engine::Vector3::Dot(point - segmentA, d) / lengthSquared;
    if (clamp) {
        if (t < 0.0f)
            t = 0.0f;
        if (t > 1.0f)
            t = 1.0f;
    }
    outputPoint = segmentA + d * t;
}

float MathUtils::GetAngle(float x, float y)
{
    return engine::Mathf::Atan2(x, y);
}

bool MathUtils::IsVectorLeftOfFacing(const engine::SceneObject& object, const engine::Vector3& vector)
{
    engine::Vector3 right = object.GetTransform()->Right();
    right.y = 0.0f;
    // Normalize gives the zero vector at a length of 1e-5 or less, and a zero dot is not left.
    return engine::Vector3::Dot(engine::Vector3::Normalize(right), engine::Vector3::Normalize(vector)) < 0.0f;
}

float MathUtils::NormaliseAngle(float angle)
{
    // Truncation in float avoids an out-of-range integer cast for huge angles.
    const float turns = std::trunc(angle / kTwoPi);
    float wrapped = angle - kTwoPi * turns;
    if (wrapped < 0.0f)
        wrapped += kTwoPi;
    return wrapped;
}
