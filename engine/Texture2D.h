#pragma once

#include <cstdint>
#include <vector>

namespace engine {

enum class TextureFormat { RGB24 };

struct Rgb24
{
    std::uint8_t m_r = 0;
    std::uint8_t m_g = 0;
    std::uint8_t m_b = 0;

    friend bool operator==(const Rgb24&, const Rgb24&) = default;
};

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

    /// Coordinates outside the image are clamped to its edge; an empty image answers black.
    Rgb24 GetPixel(int x, int y) const;
    /// Outside the image does nothing.
    void SetPixel(int x, int y, Rgb24 color);

private:
    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipChain;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
