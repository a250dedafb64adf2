#pragma once

#include <cstdint>
#include <string>

#include "engine/SharedObject.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32 };

/// Base of images a material or a raw image can show: 2D textures and render textures.
class Texture : public SharedObject
{
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Grows each time the pixels change for a renderer (an Apply, a render into it), so a front
    /// end knows when to upload them again.
    std::uint32_t UpdateCount() const { return m_updateCount; }
    void IncrementUpdateCount() { ++m_updateCount; }

protected:
    Texture(int width, int height, std::string name = {});
    void SetSize(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    std::uint32_t m_updateCount = 0;
};

}  // namespace engine
