#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/Texture2D.h"
#include "engine/frontend/FrameRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_FRect;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

class Texture;

/// Draws the render step with an SDL renderer (a window's or a software surface's): cameras'
/// meshes projected back to front and flat lit, then the UI draw list with its glyphs
/// rasterised by SDL2_ttf from the font's own files at the toolkit's advances. Images are
/// uploaded once and again only when their change counter moves. The SDL renderer is not owned
/// and must outlive this object.
class SdlRenderer final : public IFrameRenderer
{
public:
    /// `surface` is the software renderer's own surface (ARGB8888), none for a window's renderer.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame() override;
    void RenderCamera(const Camera& camera, const std::vector<Renderer*>& visible) override;
    void RenderOverlay(const ui::DrawList& list) override;
    /// Copies what was drawn so far into `target` (RGB24, rows from the bottom); the overlap of
    /// the two sizes when they differ.
    void ReadBack(Texture2D& target);

    /// Image uploads since creation, for the re-upload rule.
    long long UploadCount() const { return m_uploads; }

private:
    struct CachedTexture
    {
        std::weak_ptr<const Texture> m_owner;
        SDL_Texture* m_texture = nullptr;
        std::uint32_t m_version = 0;
    };
    struct Glyph
    {
        SDL_Texture* m_texture = nullptr;
        int m_width = 0;
        int m_height = 0;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<const Texture>& texture);
    SDL_Texture* TargetFor(const Camera& camera);
    const Glyph* GlyphFor(const std::string& path, int pixelSize, bool embolden, char32_t code);
    _TTF_Font* FontFor(const std::string& path, int pixelSize);
    void DrawText(const ui::DrawTextRun& run);
    /// Draws an upright quad as a rectangle or a copy; false leaves it to the triangles.
    bool DrawAxisAligned(const ui::DrawQuad& quad, SDL_Texture* texture, const SDL_Color& colour, float height);
    /// A translucent fill straight into the software surface.
    void BlendFill(const SDL_FRect& area, const SDL_Color& colour);
    void SetClip(bool clipped, const engine::Rect& rect);
    int OutputHeight() const;
    void DropStaleTextures();

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;
    std::unordered_map<const Texture*, CachedTexture> m_textures;
    std::map<std::tuple<std::string, int, bool, char32_t>, Glyph> m_glyphs;
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    long long m_uploads = 0;
    int m_targetHeight = 0;
};

}  // namespace engine
