#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A region of a texture drawn as a 2D image: its pixel rectangle in the texture, a pivot (a
/// fraction of its size), borders for nine-slicing (left, bottom, right, top, in pixels) and how
/// many pixels make one unit. A sprite without a texture still has a size.
class Sprite : public Asset
{
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, const engine::Rect& rect,
           const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, const Vector4& border = {})
        : Asset(std::move(name)), m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot),
          m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), m_border(border)
    {
    }

    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    const engine::Rect& Rect() const { return m_rect; }
    Vector2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const Vector4& Border() const { return m_border; }
    /// The rectangle as texture coordinates (0 to 1); the whole texture without one.
    engine::Rect UvRect() const
    {
        if (!m_texture || m_texture->Width() <= 0 || m_texture->Height() <= 0)
            return {0.0f, 0.0f, 1.0f, 1.0f};
        const float w = static_cast<float>(m_texture->Width());
        const float h = static_cast<float>(m_texture->Height());
        return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
    }

private:
    std::shared_ptr<Texture2D> m_texture;
    engine::Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    Vector4 m_border;
};

}  // namespace engine
