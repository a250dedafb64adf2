/*
 * Works out world-space boxes for the collider shapes from their transform, and finds the body a
 * collider belongs to by walking up the parents, starting with its own object.
 */
#include "engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/BoundsTransform.h"

namespace engine {

// With no shape of its own, the base class gives a box of zero size.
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
    // Mirrored axes have negative scale, hence the absolute values: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    return m_radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Bounds SphereCollider::GetBounds() const
{
    const float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3{r, r, r} * 2.0f);
}

Bounds BoxCollider::GetBounds() const
{
    return TransformBounds(GetTransform()->LocalToWorldMatrix(), Bounds(m_center, m_size));
}

}  // namespace engine
