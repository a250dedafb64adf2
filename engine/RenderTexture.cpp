/*
 * Holds a render texture's pixels in one row-by-row array and tracks which texture is active. The
 * array exists only between Create and Release, and pixel access checks for that first. Clear
 * creates it on demand, while SetPixel does not.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

RenderTexture* s_active = nullptr;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), m_depth(depth) {}

RenderTexture::~RenderTexture()
{
    // Keeps Active from returning a destroyed texture.
    if (s_active == this)
        s_active = nullptr;
}

bool RenderTexture::Create()
{
    // A second call keeps the pixels already drawn.
    if (!m_created) {
        m_colour.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), Color32{0, 0, 0, 0});
        m_created = true;
    }
    return true;
}

void RenderTexture::Release()
{
    m_colour.clear();
    // clear alone keeps the vector's capacity; this asks for the memory back.
    m_colour.shrink_to_fit();
    m_created = false;
}

void RenderTexture::Resize(int width, int height)
{
    // The old pixels were laid out for the old width, so they go before the size changes.
    Release();
    SetSize(std::max(width, 0), std::max(height, 0));
}

void RenderTexture::Clear(const Color& color)
{
    Create();
    // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 becomes 127.5 + 0.5 = 128.
    const Color32 c(static_cast<std::uint8_t>(Mathf::Clamp01(color.r) * 255.0f + 0.5f),
                    static_cast<std::uint8_t>(Mathf::Clamp01(color.g) * 255.0f + 0.5f),
                    static_cast<std::uint8_t>(Mathf::Clamp01(color.b) * 255.0f + 0.5f),
                    static_cast<std::uint8_t>(Mathf::Clamp01(color.a) * 255.0f + 0.5f));
    std::fill(m_colour.begin(), m_colour.end(), c);
    IncrementUpdateCount();
}

Color32 RenderTexture::GetPixel(int x, int y) const
{
    if (!m_created || x < 0 || y < 0 || x >= Width() || y >= Height())
        return {0, 0, 0, 255};
    // In an image 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9.
    return m_colour[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color32 color)
{
    if (!m_created || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    m_colour[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] = color;
}

RenderTexture* RenderTexture::Active() { return s_active; }
void RenderTexture::SetActive(RenderTexture* texture) { s_active = texture; }

}  // namespace engine
