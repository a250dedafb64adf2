#pragma once

#include <memory>

#include "engine/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A texture (or a plain colour without one) over the rectangle, showing the part of it given by
/// a UV rectangle (which may scroll or repeat it).
class RawImage : public Graphic
{
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    engine::Rect UvRect() const { return m_uvRect; }
    void SetUvRect(const engine::Rect& rect) { m_uvRect = rect; }
    /// Makes the rectangle the texture's size times the UV rectangle's.
    void SetNativeSize();

    void PopulateDrawList(DrawList& list, const DrawContext& context) const override;

private:
    std::shared_ptr<Texture> m_texture;
    engine::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
