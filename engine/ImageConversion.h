#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace engine {

/// PNG and JPEG files to and from textures. A file's top row becomes the texture's top row (the
/// last, as textures run from the bottom).
class ImageConversion
{
public:
    /// Decodes PNG or JPEG bytes into `texture`: its new size, RGBA32 when the image has alpha,
    /// else RGB24, no mip chain unless it had one. Damaged or unknown data is logged and leaves the
    /// texture as it was (false).
    static bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes);
    /// A new texture named `name`, or none (logged) for data that is not an image.
    static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, std::string name = {});
    /// Every pixel kept (alpha too for RGBA32). Empty (logged) for an empty texture.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
    /// Quality 1 to 100; alpha is dropped. Empty (logged) for an empty texture.
    static std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);
};

}  // namespace engine
