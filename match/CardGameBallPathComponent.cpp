/*
 * Carries a ball along a spline and hands its points to the match when the flight ends. The
 * launcher fills in the path and the setters, then Update adds each frame's time to a fraction of
 * the journey and looks up the position for it. Completion and landing fall in different frames:
 * one frame clamps the fraction to 1 and places the ball at the end, the next reports the basket,
 * gives up the in-flight count and destroys the object. OnDestroy repeats the count removal, which
 * covers balls that go without landing.
 */
#include "match/CardGameBallPathComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "match/CardGameHoopEffects.h"

namespace {

// Measured in journey fraction, which equals seconds here; it is far below a frame of 1/60, so it
// absorbs rounding without cutting a frame off the flight.
constexpr float JOURNEY_END_TOLERANCE = 1e-4f;

}  // namespace

// The distance is the sum of the straight gaps between points, not the length of the curve, and it
// does not affect the speed. The journey fraction is left as it is.
void CardGameBallPathComponent::SetPathPoints(std::vector<engine::Vector3> points)
{
    m_curveNodesVector = std::move(points);
    m_currentPathDistance = 0.0f;
    for (std::size_t i = 1; i < m_curveNodesVector.size(); ++i)
        m_currentPathDistance += (m_curveNodesVector[i] - m_curveNodesVector[i - 1]).Magnitude();
}

engine::Vector3 CardGameBallPathComponent::PointOnCurve(float t, const engine::Vector3& p0, const engine::Vector3& p1,
                                                        const engine::Vector3& p2, const engine::Vector3& p3)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const auto spline = [&](float a, float b, float c, float d) {
        // Catmull-Rom form: t = 0 gives b and t = 1 gives c, so the curve passes through the
        // control points.
        return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (3.0f * b - a - 3.0f * c + d) * t3);
    };
    return {spline(p0.x, p1.x, p2.x, p3.x), spline(p0.y, p1.y, p2.y, p3.y), p0.z};
}

engine::Vector3 CardGameBallPathComponent::GetPointOnCurve(float progress) const
{
    const std::vector<engine::Vector3>& points = m_curveNodesVector;
    if (points.size() < 2)
        return points.empty() ? engine::Vector3{} : points.front();
    const int segments = static_cast<int>(points.size()) - 1;
    // With four points there are three segments: progress 0.5 gives floor(1.5) = 1 and t = (0.5 -
    // 1/3) / (1/3) = 0.5. Progress 1 would give segment 3, so the clamp keeps it at 2, where t
    // becomes 1.
    const int i = std::clamp(static_cast<int>(std::floor(segments * progress)), 0, segments - 1);
    const float t = (progress - static_cast<float>(i) / segments) / (1.0f / segments);
    const engine::Vector3& p1 = points[static_cast<std::size_t>(i)];
    const engine::Vector3& p2 = points[static_cast<std::size_t>(i + 1)];
    const engine::Vector3 p0 = i > 0 ? points[static_cast<std::size_t>(i - 1)] : p1 - (p2 - p1);
    const engine::Vector3 p3 = i + 2 <= segments ? points[static_cast<std::size_t>(i + 2)] : p2 + (p2 - p1);
    return PointOnCurve(t, p0, p1, p2, p3);
}

void CardGameBallPathComponent::Update()
{
    if ((m_curveNodesVector.empty() && !m_unseen) || m_paused || m_landed)
        return;
    if (m_fracJourney >= 1.0f) {
        // Set before the calls out, so that another Update cannot report the same basket twice.
        m_landed = true;
        if (CardGameManager* manager = m_cardGameManager.Get())
            manager->OnBallInHoop(m_goalValue, m_isPlayerShot, m_eventType, m_shooterInstanceId);
        if (CardGameHoopEffects* hoops = m_hoopEffects.Get())
            hoops->RemoveBallCountReference(this);
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    const float dt = engine::Time::DeltaTime();
    m_fracJourney = m_fracJourney + dt;
    // Sixty frames of a sixtieth sum to a hair under one in floats; that is a whole second.
    if (m_fracJourney >= 1.0f - JOURNEY_END_TOLERANCE)
        m_fracJourney = 1.0f;
    if (m_unseen)
        return;
    GetTransform()->SetPosition(GetPointOnCurve(m_fracJourney));
    m_currentRotation = m_currentRotation + m_angularVelocity * dt;
    if (engine::SceneObject* mesh = m_ballMesh.Get())
        mesh->GetTransform()->SetLocalEulerAngles(m_currentRotation);
}

void CardGameBallPathComponent::OnDestroy()
{
    // A ball removed by a scene unload or a clean-up must not hold the queued events for ever.
    if (CardGameHoopEffects* hoops = m_hoopEffects.Get())
        hoops->RemoveBallCountReference(this);
}
