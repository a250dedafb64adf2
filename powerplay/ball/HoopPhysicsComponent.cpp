/*
 * Turns one step of the ball into a board hit, a rim hit or no hit, and separately flags a
 * downward pass through the rim. Awake orders and widens the corner markers and caches the rim
 * radius and board centre, so it has to run before the tests; the rim centre is read from its
 * marker at each call. CollisionCheck asks the board's contact record first and leaves the contact
 * to BackboardContact; the rim is tried only when the board has nothing to report.
 */
#include "powerplay/ball/HoopPhysicsComponent.h"

#include <cmath>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "powerplay/ball/BackboardPhysicsComponent.h"

using engine::Vector3;

namespace {

// A board normal within this angle of the hoop's backward direction counts as a head-on hit.
constexpr float HEAD_ON_ANGLE_RADIANS = 0.08726646f;
constexpr float HOT_ZONE_HALF_WIDTH = 0.44f;

void Move(const engine::Ref<engine::Transform>& marker, const Vector3& offset)
{
    if (engine::Transform* t = marker.Get())
        t->SetPosition(t->Position() + offset);
}

// An unset marker reads as the origin, so callers get a position in either case.
Vector3 PositionOf(const engine::Ref<engine::Transform>& marker)
{
    const engine::Transform* t = marker.Get();
    return t ? t->Position() : Vector3::Zero();
}

}  // namespace

void HoopPhysicsComponent::Awake()
{
    m_collisionEnabled = true;
    // "Left" is the smaller x whichever way the hoop faces.
    if (PositionOf(m_backboardBottomLeft).x > PositionOf(m_backboardBottomRight).x) {
        // The bottom and top pairs swap together, or the corners would no longer form an upright
        // rectangle.
        std::swap(m_backboardBottomLeft, m_backboardBottomRight);
        std::swap(m_backboardTopLeft, m_backboardTopRight);
    }
    // The ball's centre stops one radius short of the board's edges.
    Move(m_backboardBottomLeft, {-BALL_RADIUS, -BALL_RADIUS, 0.0f});
    Move(m_backboardBottomRight, {BALL_RADIUS, -BALL_RADIUS, 0.0f});
    Move(m_backboardTopLeft, {-BALL_RADIUS, BALL_RADIUS, 0.0f});
    Move(m_backboardTopRight, {BALL_RADIUS, BALL_RADIUS, 0.0f});
    // The opposite corners were moved by opposite offsets, which cancel here: heights 2.9 and 3.95
    // still give 3.425.
    m_backboardCentre = (PositionOf(m_backboardBottomLeft) + PositionOf(m_backboardTopRight)) * 0.5f;
    m_rimRadius = Vector3::Distance(PositionOf(m_rimCenter), PositionOf(m_rimEdge));
}

Vector3 HoopPhysicsComponent::GetRimCentre() const { return PositionOf(m_rimCenter); }

Vector3 HoopPhysicsComponent::GetForward() const { return GetSceneObject()->GetTransform()->Forward(); }

HoopPhysicsComponent::EHoopCollision HoopPhysicsComponent::BackboardContact(const Vector3& ballCentre, float radius,
                                                                            Vector3& intersectionPosition,
                                                                            Vector3& intersectionNormal, float& intersectionT)
{
    // The reference is used without a null check, so call this only after CollisionCheck has found
    // the board.
    const BackboardPhysicsComponent& board = *m_backboardPhysics.Get();
    const Vector3 forward = GetForward();
    const Vector3 normal = board.CollisionNormal();
    // The dot product is negated to measure from the backward direction, and clamped because
    // rounding can push it just past 1, where acos gives NaN.
    const float angle = std::acos(engine::Mathf::Clamp(-Vector3::Dot(forward, normal), -1.0f, 1.0f));
    intersectionT = 0.0f;
    if (angle < HEAD_ON_ANGLE_RADIANS) {
        // Head on: the ball goes back in front of the board plane where it hit, one radius short
        // of it; its place across the board is kept.
        intersectionPosition =
            ballCentre + forward * (Vector3::Dot(PositionOf(m_backboardBottomLeft) - ballCentre, forward) - radius);
        intersectionNormal = forward;
    } else {
        intersectionPosition = board.IntersectionPosition();
        intersectionNormal = normal;
    }
    return EHoopCollision::HoopCollisionHitBackboard;
}

HoopPhysicsComponent::EHoopCollision HoopPhysicsComponent::CollisionCheck(const Vector3& checkStart, const Vector3& checkEnd,
                                                                          float currentBallRadius, Vector3& intersectionPosition,
                                                                          Vector3& intersectionNormal, float& intersectionT,
                                                                          bool& crossedScoringLine)
{
    const Vector3 step = checkEnd - checkStart;
    if (!m_collisionEnabled || step.SqrMagnitude() < 1e-10f)
        return EHoopCollision::HoopCollisionNone;

    // This comes before the scoring test and returns, so a step with a board contact cannot also
    // set crossedScoringLine.
    if (BackboardPhysicsComponent* board = m_backboardPhysics.Get()) {
        if (board->IsHittingBall(currentBallRadius)) {
            // The ball's step starts half a radius ahead of the test segment.
            const Vector3 ballCentre = checkStart + Vector3::Normalize(step) * (0.5f * currentBallRadius);
            return BackboardContact(ballCentre, currentBallRadius, intersectionPosition, intersectionNormal, intersectionT);
        }
    }

    const Vector3 centre = GetRimCentre();
    const auto horizontalDistance = [&centre](const Vector3& p) {
        return std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.z - centre.z) * (p.z - centre.z));
    };
    // Strictly above at the start and at or below at the end: a step that begins exactly on the
    // rim plane does not count. One end inside the rim circle is enough.
    if (checkStart.y > centre.y && checkEnd.y <= centre.y &&
        (horizontalDistance(checkStart) < m_rimRadius || horizontalDistance(checkEnd) < m_rimRadius))
        crossedScoringLine = true;

    // For a radius of 0.121 this is 0.1089, so the end must lie less than that above the rim plane
    // or at most that below it.
    const float ballRadius = RIM_BALL_SHRINK_FACTOR * currentBallRadius;
    if (checkEnd.y < centre.y - ballRadius || checkEnd.y >= centre.y + ballRadius)
        return EHoopCollision::HoopCollisionNone;
    // An end farther from the centre than both radii together cannot touch the circle, so the
    // closer test is skipped.
    const Vector3 toEnd = checkEnd - centre;
    if (toEnd.Magnitude() >= ballRadius + m_rimRadius)
        return EHoopCollision::HoopCollisionNone;
    const Vector3 unit = Vector3::Normalize(toEnd);
    const Vector3 across = Vector3::Normalize({unit.x, 0.0f, unit.z});
    // The rim point in the ball's horizontal direction is the nearest one. With a rim radius of
    // 0.23 and the end level at 0.21 from the centre, the normal points inward and the contact
    // lies at 0.23 - 0.1089 = 0.1211.
    const Vector3 rimPoint = centre + across * m_rimRadius;
    const Vector3 fromRim = checkEnd - rimPoint;
    if (fromRim.Magnitude() >= ballRadius)
        return EHoopCollision::HoopCollisionNone;
    intersectionNormal = Vector3::Normalize(fromRim);
    intersectionPosition = rimPoint + intersectionNormal * ballRadius;
    // A ratio of distances, not a point solved for on the segment; the contact is pushed out from
    // the rim, so it can exceed 1.
    intersectionT = Vector3::Distance(intersectionPosition, checkStart) / step.Magnitude();
    return EHoopCollision::HoopCollisionHitRim;
}

bool HoopPhysicsComponent::ContactPointIsInBackboardHotZone(const Vector3& contactPoint) const
{
    const engine::Transform* hoop = GetSceneObject()->GetTransform();
    Vector3 right = hoop->Right();
    // A hoop turned half round has its right axis along -x; the extra half turn makes it +x again,
    // so the width stays positive. With the rim at x = 0 the zone is then -0.44 to 0.44 for both
    // facings.
    if (engine::Quaternion::Dot(hoop->Rotation(), engine::Quaternion::Identity()) <= 0.999999f)
        right = engine::Quaternion::AngleAxis(180.0f, Vector3::Up()) * right;
    const Vector3 centre = GetRimCentre();
    const float halfWidth = centre.x + HOT_ZONE_HALF_WIDTH * right.x;
    return contactPoint.y >= centre.y && contactPoint.y <= PositionOf(m_backboardTopLeft).y && contactPoint.x >= -halfWidth &&
           contactPoint.x <= halfWidth;
}
