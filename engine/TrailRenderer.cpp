#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount())
        return Vector3::Zero();
    return m_points[static_cast<std::size_t>(index)].m_position;
}

Bounds TrailRenderer::GetBounds() const
{
    Bounds bounds(GetTransform()->Position(), Vector3::Zero());
    for (const Point& point : m_points)
        bounds.Encapsulate(point.m_position);
    bounds.Expand(m_widthMultiplier);
    return bounds;
}

void TrailRenderer::Advance(double now)
{
    std::erase_if(m_points, [&](const Point& p) { return now - p.m_time > static_cast<double>(m_time); });
    if (!m_emitting)
        return;
    const Vector3 here = GetTransform()->Position();
    if (m_points.empty() || (here - m_points.back().m_position).Magnitude() >= m_minVertexDistance)
        m_points.push_back({here, now});
}

void TrailRenderer::AdvanceAll(double now)
{
    if (LiveCount() == 0)
        return;
    // Run every frame: the search's answer is copied out, so it is kept here until something is
    // made, switched or destroyed. Advancing moves no object.
    // The structure version starts above 0, so the first frame searches.
    static std::vector<TrailRenderer*> s_trails;
    static std::uint64_t s_foundAt = 0;
    if (s_foundAt != detail::g_structureVersion) {
        s_trails = Object::FindObjectsOfType<TrailRenderer>();
        s_foundAt = detail::g_structureVersion;
    }
    for (TrailRenderer* trail : s_trails)
        trail->Advance(now);
}

}  // namespace engine
