#include "engine/Texture2D.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_format(format), m_mipChain(mipChain),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3, 0)
{
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    if (m_width == 0 || m_height == 0)
        return {0, 0, 0, 255};
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 3;
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], 255};
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 3;
    m_pixels[at] = color.r;
    m_pixels[at + 1] = color.g;
    m_pixels[at + 2] = color.b;
}

}  // namespace engine
