#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Bounds Collider::GetBounds() const { return Bounds(GetTransform()->Position(), Vector3::Zero()); }

Rigidbody* Collider::AttachedRigidbody() const
{
    for (Transform* t = GetTransform(); t; t = t->Parent())
        if (auto* body = t->GetSceneObject()->GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

Vector3 SphereCollider::WorldCenter() const { return GetTransform()->TransformPoint(m_center); }

float SphereCollider::WorldRadius() const
{
    const Vector3 scale = GetTransform()->LossyScale();
    return m_radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Bounds SphereCollider::GetBounds() const
{
    const float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3{r, r, r} * 2.0f);
}

Bounds BoxCollider::GetBounds() const
{
    const Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    const Vector3 half = m_size * 0.5f;
    const Vector3 lo = m_center - half;
    const Vector3 hi = m_center + half;
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(toWorld.MultiplyPoint3x4(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    return world;
}

}  // namespace engine
