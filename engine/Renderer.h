#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/MaterialProperties.h"
#include "engine/Sprite.h"
#include "engine/math/Bounds.h"

namespace engine {

/// Draws its object with a material. Headless nothing is drawn; the renderer holds what it would
/// draw with, and cameras list the renderers they see (see Camera).
class Renderer : public Component
{
public:
    /// A disabled renderer is not drawn and no camera lists it.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    /// The material as set, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: the first call copies the shared material (named after it
    /// with " (Instance)") and makes the copy the shared material, so changing it changes no other
    /// renderer; later calls give that copy. None while there is no live shared material.
    std::shared_ptr<Material> GetMaterial();

    /// Values drawn over the material's for this renderer only; an empty block clears them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }
    /// Copies the block as last set (empty when none was).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_propertyBlock; }

    /// The world-space box around what it draws: the object's position with no size unless the
    /// kind of renderer knows its geometry.
    virtual Bounds GetBounds() const;

protected:
    /// `local` placed by the object's transform, as an axis-aligned box.
    Bounds WorldBounds(const Bounds& local) const;

private:
    std::shared_ptr<Material> m_sharedMaterial;
    MaterialPropertyBlock m_propertyBlock;
    bool m_ownMaterial = false;
    bool m_enabled = true;
};

/// A renderer that draws a sprite.
class SpriteRenderer : public Renderer
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Bounds GetBounds() const override;

private:
    std::shared_ptr<Sprite> m_sprite;
};

}  // namespace engine
