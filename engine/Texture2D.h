#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

enum class TextureFormat { RGB24 };

/// An image in memory: rows from the bottom up, three bytes (red, green, blue) a pixel.
/// Starts black.
class Texture2D
{
public:
    /// Negative sizes count as 0.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    bool MipChain() const { return m_mipChain; }

    const std::vector<std::uint8_t>& PixelData() const { return m_pixels; }
    std::vector<std::uint8_t>& PixelData() { return m_pixels; }

    /// Alpha is always 255. Coordinates outside the image are clamped to its edge; an empty image
    /// answers opaque black.
    Color32 GetPixel(int x, int y) const;
    /// Alpha is dropped. Outside the image does nothing.
    void SetPixel(int x, int y, Color32 color);

private:
    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipChain;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
