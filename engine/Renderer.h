#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

namespace engine {

/// Draws its object with a material. Headless nothing is drawn; the renderer holds what it would
/// draw with.
class Renderer : public Component
{
public:
    /// The material as set, possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: the first call copies the shared material (named after it
    /// with " (Instance)") and makes the copy the shared material, so changing it changes no other
    /// renderer; later calls give that copy. None while there is no live shared material.
    std::shared_ptr<Material> GetMaterial();

private:
    std::shared_ptr<Material> m_sharedMaterial;
    bool m_ownMaterial = false;
};

/// A renderer that draws a sprite.
class SpriteRenderer : public Renderer
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

private:
    std::shared_ptr<Sprite> m_sprite;
};

}  // namespace engine
