#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "match/CardGameManager.h"

class CardGameHoopEffects;

/// Moves one basket ball along its control points in one game second and reports its landing
/// on the frame after the journey completes. A ball destroyed any other way still leaves the
/// count of balls in flight.
class CardGameBallPathComponent : public engine::Behaviour
{
public:
    void SetPathPoints(std::vector<engine::Vector3> points);
    const std::vector<engine::Vector3>& GetPathPoints() const { return m_curveNodesVector; }
    float GetCurrentPathDistance() const { return m_currentPathDistance; }
    /// The uniform spline through the points at `progress` in [0, 1]; the end segments mirror
    /// their neighbour point. Needs two points or more (else the origin, or the one point).
    engine::Vector3 GetPointOnCurve(float progress) const;
    /// x and y on the spline of P1..P2 at t; z is P0's.
    static engine::Vector3 PointOnCurve(float t, const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                        const engine::Vector3& p3);

    void SetGoalValue(int value) { m_goalValue = value; }
    int GetGoalValue() const { return m_goalValue; }
    void SetIsPlayerShot(bool player) { m_isPlayerShot = player; }
    bool GetIsPlayerShot() const { return m_isPlayerShot; }
    void SetEventType(CardGameManager::PinballEventType type) { m_eventType = type; }
    CardGameManager::PinballEventType GetEventType() const { return m_eventType; }
    void SetShooterInstanceId(int id) { m_shooterInstanceId = id; }
    int GetShooterInstanceId() const { return m_shooterInstanceId; }
    void SetAngularVelocity(const engine::Vector3& velocity) { m_angularVelocity = velocity; }
    engine::Vector3 GetAngularVelocity() const { return m_angularVelocity; }
    /// A ball that nobody sees keeps its journey and landing but moves nothing and needs no points.
    void SetUnseen(bool unseen) { m_unseen = unseen; }
    bool GetUnseen() const { return m_unseen; }
    void SetPaused(bool paused) { m_paused = paused; }
    bool GetPaused() const { return m_paused; }
    float GetFracJourney() const { return m_fracJourney; }

    // Set by the launcher.
    engine::Ref<CardGameHoopEffects> m_hoopEffects;
    engine::Ref<CardGameManager> m_cardGameManager;
    /// The spinning model; none for a ball that flies unseen.
    engine::Ref<engine::SceneObject> m_ballMesh;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float m_fracJourney = 0.0f;
    float m_currentPathDistance = 0.0f;
    engine::Vector3 m_angularVelocity{};
    engine::Vector3 m_currentRotation{};
    std::vector<engine::Vector3> m_curveNodesVector;
    int m_goalValue = 0;
    bool m_isPlayerShot = false;
    CardGameManager::PinballEventType m_eventType = CardGameManager::PinballEventType::PETNone;
    int m_shooterInstanceId = -1;
    bool m_paused = false;
    bool m_landed = false;
    bool m_unseen = false;
};
