#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

class BackboardPhysicsComponent;

/// One hoop of the court: the rim as a circle (a centre marker and a marker on the rim), the
/// backboard as four corner markers, and the backboard's contact record. The markers and the
/// record are wired by the court's template; the set-up runs when the component is created
/// (Awake). The hoop's forward direction is its own object's forward axis, pointing from the
/// court into the board. Main thread only.
class HoopPhysicsComponent : public engine::Behaviour
{
public:
    enum class EHoopCollision
    {
        HoopCollisionNotSet = -1,
        HoopCollisionNone = 0,
        HoopCollisionHitRim = 1,
        HoopCollisionHitBackboard = 2,
        HoopCollisionMissedBackboard = 3,
        NumHoopCollisions = 4,
    };

    /// The ball counts with this fraction of its radius against the rim.
    static constexpr float RIM_BALL_SHRINK_FACTOR = 0.9f;
    static constexpr float BALL_RADIUS = 0.121f;

    /// Tests one ball step from `checkStart` (half a radius behind the ball) to `checkEnd`. A
    /// recorded backboard contact wins and is consumed; otherwise the downward crossing of the rim plane inside the rim sets
    /// `crossedScoringLine` (written only when true) and the end point alone is tested against the
    /// rim. With collisions off, or a step shorter than 1e-5 m, nothing is reported.
    EHoopCollision CollisionCheck(const engine::Vector3& checkStart, const engine::Vector3& checkEnd, float currentBallRadius,
                                  engine::Vector3& intersectionPosition, engine::Vector3& intersectionNormal,
                                  float& intersectionT, bool& crossedScoringLine);

    void SetCollisionEnabled(bool enabled) { m_collisionEnabled = enabled; }
    bool CollisionEnabled() const { return m_collisionEnabled; }
    float GetRimRadius() const { return m_rimRadius; }
    engine::Vector3 GetRimCentre() const;
    engine::Vector3 GetBackboardCentre() const { return m_backboardCentre; }
    engine::Vector3 GetForward() const;

    /// Whether a board contact lies in the area above the rim from which a bank shot drops in.
    bool ContactPointIsInBackboardHotZone(const engine::Vector3& contactPoint) const;

    engine::Ref<BackboardPhysicsComponent> m_backboardPhysics;
    engine::Ref<engine::Transform> m_backboardBottomLeft;
    engine::Ref<engine::Transform> m_backboardBottomRight;
    engine::Ref<engine::Transform> m_backboardTopLeft;
    engine::Ref<engine::Transform> m_backboardTopRight;
    engine::Ref<engine::Transform> m_rimCenter;
    engine::Ref<engine::Transform> m_rimEdge;

protected:
    void Awake() override;

private:
    EHoopCollision BackboardContact(const engine::Vector3& ballCentre, float radius, engine::Vector3& intersectionPosition,
                                    engine::Vector3& intersectionNormal, float& intersectionT);

    bool m_collisionEnabled = true;
    engine::Vector3 m_backboardCentre = engine::Vector3::Zero();
    float m_rimRadius = 0.0f;
};
