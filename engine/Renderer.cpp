/*
 * Manages a renderer's shared or own material and works out world-space boxes. Sprite bounds are
 * built in local units and then pass through the object's transform.
 */
#include "engine/Renderer.h"

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/BoundsTransform.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_sharedMaterial = std::move(material);
    // The new material may be shared, so the next GetMaterial has to copy again.
    m_ownMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    // The pointer can be set while the material is already destroyed; Ref tells the two apart.
    if (!m_sharedMaterial || !Ref<Material>(m_sharedMaterial.get()))
        return nullptr;
    if (!m_ownMaterial) {
        auto copy = std::make_shared<Material>(*m_sharedMaterial);
        copy->SetName(m_sharedMaterial->Name() + " (Instance)");
        m_sharedMaterial = std::move(copy);
        m_ownMaterial = true;
    }
    return m_sharedMaterial;
}

Bounds Renderer::GetBounds() const { return Bounds(GetTransform()->Position(), Vector3::Zero()); }

Bounds Renderer::WorldBounds(const Bounds& local) const
{
    return TransformBounds(GetTransform()->LocalToWorldMatrix(), local);
}

Bounds SpriteRenderer::GetBounds() const
{
    if (!m_sprite)
        return Renderer::GetBounds();
    const float ppu = m_sprite->PixelsPerUnit();
    const Vector2 size{m_sprite->Rect().width / ppu, m_sprite->Rect().height / ppu};
    const Vector2 pivot = m_sprite->Pivot();
    // The pivot sits at the local origin. A 200 by 100 sprite at 100 pixels per unit is 2 by 1,
    // and pivot (0, 0) puts its centre at (1, 0.5).
    const Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    return WorldBounds(Bounds(centre, Vector3{size.x, size.y, 0.0f}));
}

}  // namespace engine
