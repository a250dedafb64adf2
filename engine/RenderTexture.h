#pragma once

#include <cstdint>
#include <vector>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

/// An image a camera renders into. Headless its colour buffer is kept in memory (RGBA, rows from
/// the bottom) so that a render's clear can be read back; a front end may draw into it too.
/// Made at run time and destroyable like a material; Release frees the buffers, which come back
/// (cleared) at the next Create or render.
class RenderTexture : public Texture
{
public:
    /// Negative sizes count as 0; depth is the depth buffer's bits (0, 16, 24 or 32).
    RenderTexture(int width, int height, int depth = 16);
    ~RenderTexture() override;

    int Depth() const { return m_depth; }
    bool IsCreated() const { return m_created; }
    bool Create();
    void Release();
    /// Changes the size (negative sizes count as 0); the buffers are released and come back
    /// cleared at the next Create or render.
    void Resize(int width, int height);

    /// Fills the colour buffer (creating it first) and counts an update.
    void Clear(const Color& color);
    /// Opaque black outside the image or before Create.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    /// Where Texture2D::ReadPixels reads from; none means the screen. The engine does not own it.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

private:
    int m_depth;
    bool m_created = false;
    std::vector<Color32> m_colour;
};

}  // namespace engine
