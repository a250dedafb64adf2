/*
 * Keeps a 2D image as rows of bytes in main memory, with optional smaller mip levels beside it.
 * Pixel writes, including those of ReadPixels, reach only the full-size level. Apply has to follow
 * them: it rebuilds the mip levels and raises the update count that tells a renderer to upload
 * again. Bulk writes and reads go through SetPixel and GetPixel, so the format is handled in those
 * two places.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Console.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel)
{
    // Clamping lets NaN through and rounding it to an integer has no defined result, so it becomes
    // 0 here. Other values are clamped and rounded: 0.5 gives 127.5, stored as 128.
    if (std::isnan(channel))
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), m_format(format), m_mipChain(mipChain)
{
    // The base class has set the size by now, but the pixels and mip levels are allocated only
    // here.
    Reinitialize(width, height, format, mipChain);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain)
{
    SetSize(width, height);
    m_format = format;
    m_mipChain = mipChain;
    // Uses Width() and Height() rather than the arguments, because SetSize has raised negative
    // values to 0. The old content is lost and every byte starts at 0.
    m_pixels.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) *
                        static_cast<std::size_t>(BytesPerPixel()),
                    0);
    m_mips.clear();
    if (!m_mipChain)
        return;
    int w = Width();
    int h = Height();
    // Halves each side down to 1 and stores every level but the full-size one: 8 x 2 gives 4 x 1,
    // 2 x 1 and 1 x 1. Apply repeats the same halving, so the two must stay in step.
    while (w > 1 || h > 1) {
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        m_mips.emplace_back(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                static_cast<std::size_t>(BytesPerPixel()),
                            0);
    }
}

// Level 0 is the full image and level n is m_mips[n - 1]; a level outside the chain falls back to
// the full image. Reinitialize clears m_mips, which ends references to the smaller levels.
const std::vector<std::uint8_t>& Texture2D::MipLevelData(int level) const
{
    if (level <= 0 || level > static_cast<int>(m_mips.size()))
        return m_pixels;
    return m_mips[static_cast<std::size_t>(level - 1)];
}

// Does no range check; callers clamp or reject the position first. In an RGBA32 texture 4 pixels
// wide, (1, 2) lies at (2 * 4 + 1) * 4 = 36.
std::size_t Texture2D::Offset(int x, int y) const
{
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(BytesPerPixel());
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    // Must precede the clamps, whose upper bound would be -1 for an empty texture. Positions
    // outside a non-empty one read the nearest edge pixel.
    if (Width() == 0 || Height() == 0)
        return {0, 0, 0, 255};
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    const std::size_t at = Offset(x, y);
    const std::uint8_t alpha = m_format == TextureFormat::RGBA32 ? m_pixels[at + 3] : 255;
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], alpha};
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    // Unlike GetPixel, a position outside is ignored rather than moved to the edge, and ReadPixels
    // relies on this to crop at the destination.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const std::size_t at = Offset(x, y);
    m_pixels[at] = color.r;
    m_pixels[at + 1] = color.g;
    m_pixels[at + 2] = color.b;
    if (m_format == TextureFormat::RGBA32)
        m_pixels[at + 3] = color.a;
}

Color32 Texture2D::Color32FromColor(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    // Row by row from y = 0, the same order SetPixels32 expects, so the result can be handed
    // straight back to it.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            out.push_back(GetPixel(x, y));
    return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels)
{
    const std::size_t expected = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
    // A wrong count changes no pixel at all; the error is logged and the caller gets false.
    if (pixels.size() != expected) {
        Console::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a " +
                       std::to_string(Width()) + " x " + std::to_string(Height()) + " texture '" + Name() + "'");
        return false;
    }
    std::size_t i = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            SetPixel(x, y, pixels[i++]);
    return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels)
{
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const Color& c : pixels)
        bytes.push_back(Color32FromColor(c));
    // The count is checked there, after the conversion.
    return SetPixels32(bytes);
}

void Texture2D::Apply(bool updateMipmaps, bool /*makeNoLongerReadable*/)
{
    if (updateMipmaps && !m_mips.empty()) {
        // Each level is the 2 × 2 box average of the one above it.
        const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
        const std::vector<std::uint8_t>* above = &m_pixels;
        int aboveW = Width();
        int aboveH = Height();
        for (std::vector<std::uint8_t>& level : m_mips) {
            const int w = std::max(aboveW / 2, 1);
            const int h = std::max(aboveH / 2, 1);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (std::size_t c = 0; c < bpp; ++c) {
                        unsigned sum = 0;
                        unsigned count = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx) {
                                // On a side that is already 1 long the same row or column is read
                                // twice, so count is 4 for every pixel: in a 4 x 1 level both
                                // values of dy read row 0.
                                const int sx = std::min(x * 2 + dx, aboveW - 1);
                                const int sy = std::min(y * 2 + dy, aboveH - 1);
                                sum += (*above)[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(aboveW) +
                                                 static_cast<std::size_t>(sx)) *
                                                    bpp +
                                                c];
                                ++count;
                            }
                        // Adding half the count rounds to nearest instead of down: a sum of 11
                        // gives (11 + 2) / 4 = 3.
                        level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                                  bpp +
                              c] = static_cast<std::uint8_t>((sum + count / 2) / count);
                    }
                }
            }
            above = &level;
            aboveW = w;
            aboveH = h;
        }
    }
    // Raised even when no mip level was rebuilt, since the full-size pixels may have changed.
    IncrementUpdateCount();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/)
{
    // NaN would pass through the clamps below, and converting it to int is undefined.
    if (std::isnan(source.x) || std::isnan(source.y) || std::isnan(source.width) || std::isnan(source.height))
        return;
    const RenderTexture* active = RenderTexture::Active();
    // Floor sends -0.5 to -1, where a plain cast would give 0. The bound of 1e8 keeps both the
    // conversion and the later x0 + x within int.
    const int x0 = static_cast<int>(std::floor(std::clamp(source.x, -1.0e8f, 1.0e8f)));
    const int y0 = static_cast<int>(std::floor(std::clamp(source.y, -1.0e8f, 1.0e8f)));
    const int w = static_cast<int>(std::clamp(source.width, 0.0f, 16384.0f));
    const int h = static_cast<int>(std::clamp(source.height, 0.0f, 16384.0f));
    // Without an active render texture the pixels come from the screen's frame buffer.
    const int sourceW = active ? active->Width() : Screen::FrameBuffer().Width();
    const int sourceH = active ? active->Height() : Screen::FrameBuffer().Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x;
            const int sy = y0 + y;
            // Source positions outside the image are skipped, so the matching destination pixels
            // keep their old colour.
            if (sx < 0 || sy < 0 || sx >= sourceW || sy >= sourceH)
                continue;
            SetPixel(destX + x, destY + y, active ? active->GetPixel(sx, sy) : Screen::FrameBuffer().GetPixel(sx, sy));
        }
}

}  // namespace engine
