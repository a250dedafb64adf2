#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {

/// An image in memory: rows from the bottom up, three bytes (red, green, blue) a pixel in RGB24,
/// four (with alpha) in RGBA32. Starts black (transparent black in RGBA32). With a mip chain it
/// keeps the smaller levels too, rebuilt by Apply.
class Texture2D : public Texture
{
public:
    /// Negative sizes count as 0.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

    TextureFormat Format() const { return m_format; }
    bool MipChain() const { return m_mipChain; }
    /// 1 without a mip chain; else every halving down to 1 × 1.
    int MipmapCount() const { return static_cast<int>(m_mips.size()) + 1; }
    int BytesPerPixel() const { return m_format == TextureFormat::RGBA32 ? 4 : 3; }

    /// Level 0, in the format's byte layout.
    const std::vector<std::uint8_t>& PixelData() const { return m_pixels; }
    std::vector<std::uint8_t>& PixelData() { return m_pixels; }
    /// Level `level` (1 .. MipmapCount() - 1) as Apply last built it; level 0 is PixelData().
    const std::vector<std::uint8_t>& MipLevelData(int level) const;

    /// RGB24 answers alpha 255. Coordinates outside the image are clamped to its edge; an empty
    /// image answers opaque black.
    Color32 GetPixel(int x, int y) const;
    /// RGB24 drops the alpha. Outside the image does nothing.
    void SetPixel(int x, int y, Color32 color);

    /// All pixels, rows from the bottom.
    std::vector<Color32> GetPixels32() const;
    /// Needs exactly Width() × Height() pixels; any other count is logged and changes nothing.
    bool SetPixels32(std::span<const Color32> pixels);
    bool SetPixels(std::span<const Color> pixels);

    /// Hands the pixels to the renderer: rebuilds the mip levels (when asked and there is a chain)
    /// and counts an update.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    /// New size and format, all pixels black; the name stays.
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    /// Copies `source` (pixels, origin at the bottom left) of the active render texture, or of the
    /// screen's frame buffer when none is active, to (destX, destY) of this texture. What lies
    /// outside either image is skipped. Apply is still needed to count the change.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    static Color32 Color32FromColor(const Color& color);

private:
    std::size_t Offset(int x, int y) const;

    TextureFormat m_format;
    bool m_mipChain;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::vector<std::uint8_t>> m_mips;
};

}  // namespace engine
