#pragma once

#include <vector>

#include "engine/LiveCounter.h"
#include "engine/Renderer.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Leaves a ribbon behind its moving object: while emitting, the render step adds the object's
/// position each frame once it has moved at least MinVertexDistance from the last point, and
/// points older than Time() seconds (scaled) fall off the tail. The width is a multiplier of
/// the base width.
class TrailRenderer : public Renderer
{
public:
    /// Live instances; searches skip the class while it is 0, and order these instead of walking.
    static int LiveCount() { return LiveRegistry<TrailRenderer>::Count(); }
    static const std::vector<TrailRenderer*>& LiveObjects() { return LiveRegistry<TrailRenderer>::Objects(); }
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float width) { m_widthMultiplier = width; }
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }

    /// Drops every point.
    void Clear() { m_points.clear(); }
    int PositionCount() const { return static_cast<int>(m_points.size()); }
    /// Oldest first.
    Vector3 GetPosition(int index) const;

    Bounds GetBounds() const override;

    /// The render step's update of one trail at scaled time `now`.
    void Advance(double now);
    /// Every trail on an active object.
    static void AdvanceAll(double now);

private:
    struct Point
    {
        Vector3 m_position;
        double m_time = 0.0;
    };
    std::vector<Point> m_points;
    float m_time = 5.0f;
    float m_widthMultiplier = 1.0f;
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    LiveRegistry<TrailRenderer> m_liveRegistry{this};
};

}  // namespace engine
