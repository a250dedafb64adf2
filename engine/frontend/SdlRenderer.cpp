/*
 * Draws the engine's frames through an SDL 2D renderer: camera views of meshes, then user
 * interface quads and text, with a way to copy the finished picture back. RenderCamera projects
 * and lights triangles on the CPU and paints them from far to near, while RenderOverlay draws its
 * commands in list order. Both turn engine textures into SDL ones through a cache that BeginFrame
 * prunes. Engine coordinates count rows from the bottom and SDL's from the top, so positions are
 * flipped with OutputHeight, which depends on the target height RenderCamera sets. Drawing code
 * expects blending to be on and puts it back after switching it off.
 */
#include "engine/frontend/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// A key light from above and in front, and the share of light every face gets.
const Vector3 LIGHT_DIRECTION = Vector3{0.3f, -1.0f, 0.5f}.Normalized();
constexpr float AMBIENT = 0.45f;
// The software renderer's fast blending paths are for this layout.
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

// Clamping comes first so that an overbright channel cannot wrap round in the cast: 1.5 gives 255,
// and 0.5 gives 127.5, which rounds to 128.
Uint8 ToByte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// One projected triangle, ready for SDL and waiting to be sorted. Positions are already in output
// pixels with y pointing down, and light is already multiplied into the vertex colours.
struct Triangle
{
    std::array<SDL_Vertex, 3> m_vertices;
    SDL_Texture* m_texture = nullptr;
    // Sum of the three corner depths, not their average; dividing by three would not change the
    // sort order. Corners at view z of -2, -3 and -4 give 9.
    float m_distance = 0.0f;
    // Speaks for the vertex alphas alone; the texture may still have transparent texels.
    bool m_opaque = true;
};

}  // namespace

// A failed TTF_Init costs the text and nothing else: FontFor then stores null fonts and DrawText
// returns early. Blending is switched on here because later fills and untextured triangles rely on
// it as the resting state.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : m_renderer(renderer), m_surface(surface)
{
    if (!TTF_WasInit() && TTF_Init() != 0)
        Console::Error(std::string("Text rendering is off: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// The renderer must still exist when this runs, since SDL frees a renderer's textures along with
// it. Glyphs and fonts can be null because failures are cached too; m_textures holds successfully
// created textures, so it needs no check.
SdlRenderer::~SdlRenderer()
{
    for (auto& [key, glyph] : m_glyphs)
        if (glyph.m_texture)
            SDL_DestroyTexture(glyph.m_texture);
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    for (auto& [key, cached] : m_textures)
        SDL_DestroyTexture(cached.m_texture);
}

// Height of whatever is being drawn to, used for every flip from bottom-up to top-down. A positive
// m_targetHeight means a camera's render texture is bound; otherwise SDL is asked each time, so a
// resized window is picked up.
int SdlRenderer::OutputHeight() const
{
    if (m_targetHeight > 0)
        return m_targetHeight;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    return height;
}

// The window is made the target before the clear, which would otherwise wipe whatever texture was
// still bound.
void SdlRenderer::BeginFrame()
{
    DropStaleTextures();
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_targetHeight = 0;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

// The cache is keyed by raw pointer and holds a weak owner, so it does not keep engine textures
// alive. This pass frees the SDL copies whose engine texture is gone. Erasing returns the next
// iterator, which is why the loop header does not advance it.
void SdlRenderer::DropStaleTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.m_owner.expired()) {
            SDL_DestroyTexture(it->second.m_texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the SDL copy of an engine texture, creating it on first use and uploading again when the
// update count has moved. Null means there is nothing to sample, and callers then draw with plain
// colour. The cache keeps ownership of the result.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture)
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return nullptr;
    auto it = m_textures.find(texture.get());
    // A new texture can be allocated at the address of a dead one between two prunings. The
    // expired owner tells them apart, so the newcomer does not inherit the old picture.
    if (it != m_textures.end() && it->second.m_owner.expired()) {
        SDL_DestroyTexture(it->second.m_texture);
        m_textures.erase(it);
        it = m_textures.end();
    }
    const auto* image = dynamic_cast<const Texture2D*>(texture.get());
    if (!image) {
        // A render texture shows what its camera drew; before that it is its cleared buffer.
        if (it != m_textures.end())
            return it->second.m_texture;
        const auto* target = dynamic_cast<const RenderTexture*>(texture.get());
        if (!target)
            return nullptr;
    }
    // An unchanged update count means the pixels on the SDL side are current, which spares the
    // conversion and upload below.
    if (it != m_textures.end() && it->second.m_version == texture->UpdateCount())
        return it->second.m_texture;
    const int width = texture->Width(), height = texture->Height();
    if (it == m_textures.end()) {
        SDL_Texture* created =
            SDL_CreateTexture(m_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!created) {
            Console::Error(std::string("Cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
        // Version 0 is a placeholder; the upload below runs in the same call and records the real
        // count.
        it = m_textures.emplace(texture.get(), CachedTexture{texture, created, 0}).first;
    }
    // Ours run from the bottom row, SDL's from the top.
    std::vector<Uint32> rows(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color32 pixel = image ? image->GetPixel(x, y) : static_cast<const RenderTexture*>(texture.get())->GetPixel(x, y);
            // With a height of 4, engine row 0 lands in row 3 and row 3 in row 0. The channels are
            // packed as 0xAARRGGBB to match TEXTURE_FORMAT.
            rows[static_cast<std::size_t>(height - 1 - y) * width + x] =
                Uint32{pixel.a} << 24 | Uint32{pixel.r} << 16 | Uint32{pixel.g} << 8 | Uint32{pixel.b};
        }
    SDL_UpdateTexture(it->second.m_texture, nullptr, rows.data(), width * 4);
    it->second.m_version = texture->UpdateCount();
    ++m_uploads;
    return it->second.m_texture;
}

// Finds or makes the SDL texture a camera draws into. It lives in the same cache as uploaded
// textures, under the render texture's pointer, so TextureFor later hands out what the camera
// drew.
SDL_Texture* SdlRenderer::TargetFor(const Camera& camera)
{
    const std::shared_ptr<RenderTexture>& target = camera.TargetTexture();
    if (!target || target->Width() <= 0 || target->Height() <= 0)
        return nullptr;
    auto it = m_textures.find(target.get());
    if (it != m_textures.end()) {
        int width = 0, height = 0, access = 0;
        SDL_QueryTexture(it->second.m_texture, nullptr, &access, &width, &height);
        // An entry is reused if its owner lives, its size matches and SDL can render into it. The
        // access test matters when the render texture was sampled before its camera ran:
        // TextureFor then cached a static copy, which cannot be a target and is replaced here.
        if (!it->second.m_owner.expired() && access == SDL_TEXTUREACCESS_TARGET && width == target->Width() &&
            height == target->Height())
            return it->second.m_texture;
        SDL_DestroyTexture(it->second.m_texture);
        m_textures.erase(it);
    }
    SDL_Texture* created = SDL_CreateTexture(m_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_TARGET,
                                             target->Width(), target->Height());
    if (!created) {
        Console::Error(std::string("Cannot make a render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(created, SDL_BLENDMODE_BLEND);
    m_textures.emplace(target.get(), CachedTexture{std::shared_ptr<const Texture>(target), created, 0});
    return created;
}

// Draws one camera's view into its render texture, or into the window if it has none. Triangles
// from all meshes are collected first and sorted together, because there is no depth buffer to
// settle which one is in front.
void SdlRenderer::RenderCamera(const Camera& camera, const std::vector<Renderer*>& visible)
{
    SDL_Texture* target = TargetFor(camera);
    // Without this return, a camera whose render texture could not be made would draw over the
    // window, as a null target means the window to SDL.
    if (camera.TargetTexture() && !target)
        return;
    SDL_SetRenderTarget(m_renderer, target);
    // Must be set before OutputHeight and SetClip are called, since both flip y by the height of
    // the current target.
    m_targetHeight = target ? camera.TargetTexture()->Height() : 0;
    const float outputHeight = static_cast<float>(OutputHeight());
    const Rect pixels = camera.PixelRect();
    SetClip(true, pixels);
    // The clear is a filled rectangle because SDL_RenderClear ignores the clip and would wipe
    // areas outside this camera's rectangle. A skybox camera gets the plain background colour too.
    if (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox) {
        const SDL_Color background = ToSdl(camera.BackgroundColor());
        SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, target ? background.a : 255);
        // Blending is off so the background replaces what was there, alpha included. A render
        // texture can thus be cleared to transparent, while the window gets alpha 255.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(m_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }

    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    std::vector<Triangle> triangles;
    for (Renderer* renderer : visible) {
        // A null entry or another kind of renderer makes the cast yield null and is skipped, as is
        // a mesh renderer with no mesh to draw.
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        std::shared_ptr<Mesh> mesh = meshRenderer ? meshRenderer->DrawnMesh() : nullptr;
        if (!mesh)
            continue;
        const std::shared_ptr<Material>& material = renderer->SharedMaterial();
        const Color tint = material ? material->GetMainColor() : Color::White();
        SDL_Texture* texture = material ? TextureFor(material->MainTexture()) : nullptr;
        const Matrix4x4 model = renderer->GetSceneObject()->GetTransform()->LocalToWorldMatrix();
        const auto& vertices = mesh->Vertices();
        const auto& colours = mesh->Colors();
        const auto& uvs = mesh->GetUVs(0);
        // Colours and texture coordinates are optional. An array whose length differs from the
        // vertex count is ignored, which keeps the lookups by vertex index below within its
        // bounds.
        const bool hasColours = colours.size() == vertices.size();
        const bool hasUvs = uvs.size() == vertices.size();
        const auto& indices = mesh->Triangles();
        // Indices left over after the last full triple are ignored: 7 indices give triangles at 0
        // and 3, and 6 fails the test because 8 is not below 7.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            Triangle triangle;
            triangle.m_texture = hasUvs ? texture : nullptr;
            Vector3 world[3];
            bool behind = false;
            for (int k = 0; k < 3; ++k) {
                const int index = indices[t + k];
                world[k] = model.MultiplyPoint3x4(vertices[index]);
                const Vector4 clip = viewProjection * Vector4{world[k].x, world[k].y, world[k].z, 1.0f};
                // A corner at or behind the eye has no usable perspective divide: w near zero
                // blows up and a negative w mirrors the point. The whole triangle is dropped, not
                // cut.
                if (clip.w <= 1e-5f) {
                    behind = true;
                    break;
                }
                const float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
                SDL_Vertex& out = triangle.m_vertices[k];
                // Maps -1..1 to the camera's pixel rectangle, then flips y. In an 800 by 600 view
                // at the origin, 0.5 on both axes gives x = 600 and y = 600 - 450 = 150.
                out.position.x = pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width;
                out.position.y = outputHeight - (pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height);
                out.tex_coord.x = hasUvs ? uvs[index].x : 0.0f;
                out.tex_coord.y = hasUvs ? 1.0f - uvs[index].y : 0.0f;
                // View space looks down negative z, so subtracting makes points farther ahead
                // count as larger distances.
                triangle.m_distance -= view.MultiplyPoint3x4(world[k]).z;
            }
            if (behind)
                continue;
            // Two-sided flat light: the placeholder meshes do not all wind the same way.
            const Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
            // Taking the absolute value lights a face the same whichever way it winds. A face
            // square to the light gets 0.45 + 0.55 = 1, and one edge-on to it keeps 0.45.
            const float light = AMBIENT + (1.0f - AMBIENT) * std::fabs(Vector3::Dot(normal, LIGHT_DIRECTION));
            for (int k = 0; k < 3; ++k) {
                const int index = indices[t + k];
                const Color base = hasColours ? colours[index] * tint : tint;
                // Light scales the colour channels but not alpha, so a shaded surface does not
                // become more transparent.
                triangle.m_vertices[k].color =
                    ToSdl(Color{base.r * light, base.g * light, base.b * light, base.a});
                triangle.m_opaque = triangle.m_opaque && triangle.m_vertices[k].color.a == 255;
            }
            triangles.push_back(triangle);
        }
    }
    // Far triangles come first so nearer ones paint over them. The stable sort keeps equal
    // distances in submission order, so coplanar triangles do not swap places from frame to frame.
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.m_distance > b.m_distance; });
    // Runs of triangles with the same texture go in one call.
    std::vector<SDL_Vertex> batch;
    for (std::size_t i = 0; i < triangles.size();) {
        batch.clear();
        SDL_Texture* texture = triangles[i].m_texture;
        // Opacity is part of the run's key because the blend mode holds for a whole call. Only
        // neighbours are merged, which preserves the depth order: textures A, A, B, A take three
        // calls.
        const bool opaque = triangles[i].m_opaque;
        for (; i < triangles.size() && triangles[i].m_texture == texture && triangles[i].m_opaque == opaque; ++i)
            batch.insert(batch.end(), triangles[i].m_vertices.begin(), triangles[i].m_vertices.end());
        // Opaque colour needs no blending, which the software renderer does pixel by pixel.
        SDL_SetRenderDrawBlendMode(m_renderer, opaque && !texture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_renderer, texture, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    }
    // Puts back the blending, clip and window target that the other drawing methods start from.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_targetHeight = 0;
}

// Takes a rectangle in bottom-up pixels and rounds it outwards, so partly covered pixels stay
// visible. With an output height of 100, y from 10.2 to 20.7 becomes 10 to 21, which SDL gets as
// top 79 and height 11.
void SdlRenderer::SetClip(bool clipped, const engine::Rect& rect)
{
    if (!clipped) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(rect.xMin())), x1 = static_cast<int>(std::ceil(rect.xMax()));
    const int y0 = static_cast<int>(std::floor(rect.yMin())), y1 = static_cast<int>(std::ceil(rect.yMax()));
    const SDL_Rect area{x0, OutputHeight() - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(m_renderer, &area);
}

// Draws the interface onto the window after any cameras have been rendered, later commands
// covering earlier ones. The clip is set anew for each command, so one command's clip does not
// leak into the next.
void SdlRenderer::RenderOverlay(const ui::DrawList& list)
{
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_targetHeight = 0;
    const float height = static_cast<float>(OutputHeight());
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    for (const ui::DrawCommand& command : list.m_commands) {
        if (const auto* run = std::get_if<ui::DrawTextRun>(&command)) {
            SetClip(run->m_clipped, run->m_clipRect);
            DrawText(*run);
            continue;
        }
        const auto& quad = std::get<ui::DrawQuad>(command);
        SetClip(quad.m_clipped, quad.m_clipRect);
        SDL_Texture* texture = TextureFor(quad.m_texture);
        const SDL_Color colour = ToSdl(quad.m_color);
        // Upright rectangles take the direct paths; anything that is refused, such as a rotated
        // quad, falls through to the two triangles below.
        if (DrawAxisAligned(quad, texture, colour, height))
            continue;
        SDL_Vertex vertices[4];
        for (int k = 0; k < 4; ++k) {
            vertices[k].position = {quad.m_positions[k].x, height - quad.m_positions[k].y};
            vertices[k].color = colour;
            vertices[k].tex_coord = {quad.m_uvs[k].x, 1.0f - quad.m_uvs[k].y};
        }
        SDL_RenderGeometry(m_renderer, texture, vertices, 4, QUAD_INDICES, 6);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// Returns true when the quad has been dealt with and false when the caller must draw it as
// triangles. The accepted corner order is bottom left, top left, top right, bottom right, and a
// quad that is flipped is refused.
bool SdlRenderer::DrawAxisAligned(const ui::DrawQuad& quad, SDL_Texture* texture, const SDL_Color& colour, float height)
{
    const auto& p = quad.m_positions;
    const auto& uv = quad.m_uvs;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (!same(p[0].x, p[1].x) || !same(p[1].y, p[2].y) || !same(p[2].x, p[3].x) || !same(p[0].y, p[3].y) ||
        p[2].x < p[0].x || p[2].y < p[0].y)
        return false;
    // SDL wants the top left corner, which is corner 1, at the x of corner 0 and the y of corner
    // 2. Corners (10, 20) and (30, 50) in a height of 100 give x 10, y 50, width 20, height 30.
    const SDL_FRect area{p[0].x, height - p[2].y, p[2].x - p[0].x, p[2].y - p[0].y};
    if (!texture && colour.a == 255) {
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_renderer, &area);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    // BlendFill writes to the window's surface directly, so it cannot serve while a render texture
    // is the target.
    if (!texture && m_surface && m_targetHeight == 0) {
        BlendFill(area, colour);
        return true;
    }
    if (!texture) {
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(m_renderer, &area);
        return true;
    }
    // The texture coordinates must be upright and unmirrored as well, since the plain copy below
    // does not flip.
    if (!same(uv[0].x, uv[1].x) || !same(uv[1].y, uv[2].y) || !same(uv[2].x, uv[3].x) || !same(uv[0].y, uv[3].y) ||
        uv[2].x < uv[0].x || uv[2].y < uv[0].y)
        return false;
    // Whole texels only: a copy samples the same texels on every SDL renderer, triangles do not.
    int width = 0, textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &textureHeight);
    const float x0 = uv[0].x * width, x1 = uv[2].x * width;
    const float y0 = (1.0f - uv[2].y) * textureHeight, y1 = (1.0f - uv[0].y) * textureHeight;
    // On a 64 texel wide texture, a coordinate of 0.25 gives 16 and passes, while 0.26 gives 16.64
    // and goes to the triangle path.
    if (!same(x0, std::round(x0)) || !same(x1, std::round(x1)) || !same(y0, std::round(y0)) || !same(y1, std::round(y1)))
        return false;
    const SDL_Rect source{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                          static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    // No texels means nothing to copy. It still counts as handled, so the caller does not try
    // triangles.
    if (source.w <= 0 || source.h <= 0)
        return true;
    // The tint is state on a texture that the cache shares between draws, so it is reset to white
    // after the copy.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyF(m_renderer, texture, &source, &area);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// Blends one translucent colour straight into the surface's pixels. SDL queues its draws, so the
// flush must come first: earlier commands would otherwise land on top of this fill. Pixels are
// handled as 32 bits laid out 0xAARRGGBB.
void SdlRenderer::BlendFill(const SDL_FRect& area, const SDL_Color& colour)
{
    // SDL blends a fill pixel by pixel through its generic path, many times slower than this.
    SDL_RenderFlush(m_renderer);
    SDL_Rect box{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)), 0, 0};
    // The far edge is rounded, not the size, so touching boxes neither gap nor overlap. From x 0.4
    // with width 1.2 the box covers 0 to 2, and a neighbour starting at 1.6 begins at 2.
    box.w = static_cast<int>(std::lround(area.x + area.w)) - box.x;
    box.h = static_cast<int>(std::lround(area.y + area.h)) - box.y;
    // Direct writes bypass SDL's own clipping. Bounding the box by the surface and the active clip
    // keeps the loop inside the pixel memory.
    SDL_Rect clip{0, 0, m_surface->w, m_surface->h};
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(m_renderer, &set);
        SDL_IntersectRect(&clip, &set, &clip);
    }
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&box, &clip, &drawn))
        return;
    const Uint32 alpha = colour.a, keep = 255 - alpha;
    // The 127 makes the division by 255 round to nearest. Colour 255 at alpha 128 over 0 gives
    // 32767 / 255 = 128. The largest sum, 65025 + 127, still gives 255, so a channel cannot spill
    // into its neighbour.
    const Uint32 red = colour.r * alpha + 127, green = colour.g * alpha + 127, blue = colour.b * alpha + 127;
    // One colour over many pixels: each channel's 256 results, looked up, cost less than the sums.
    std::array<Uint32, 256> reds, greens, blues;
    for (Uint32 v = 0; v < 256; ++v) {
        reds[v] = (red + v * keep) / 255 << 16;
        greens[v] = (green + v * keep) / 255 << 8;
        blues[v] = (blue + v * keep) / 255;
    }
    SDL_LockSurface(m_surface);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found on a byte
        // pointer before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_surface->pixels) + static_cast<std::size_t>(y) * m_surface->pitch);
        for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
            const Uint32 d = row[x];
            row[x] = 0xFF000000u | reds[(d >> 16) & 0xFF] | greens[(d >> 8) & 0xFF] | blues[d & 0xFF];
        }
    }
    SDL_UnlockSurface(m_surface);
}

// Opens a font once per path and size and keeps it until destruction. A failure is stored as null,
// so a missing font warns once and not on every glyph.
_TTF_Font* SdlRenderer::FontFor(const std::string& path, int pixelSize)
{
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    else
        Console::Warning("Cannot draw with the font '" + path + "' at " + std::to_string(pixelSize) + " px");
    m_fonts.emplace(key, font);
    return font;
}

// Returns a cached glyph, or null if it has no texture. Failures are cached as well, so a
// character that cannot be rendered is not tried again each frame.
const SdlRenderer::Glyph* SdlRenderer::GlyphFor(const std::string& path, int pixelSize, bool embolden, char32_t code)
{
    const auto key = std::make_tuple(path, pixelSize, embolden, code);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return it->second.m_texture ? &it->second : nullptr;
    Glyph glyph;
    if (TTF_Font* font = FontFor(path, pixelSize)) {
        // The style is set before each render because the bold and regular glyphs of a face share
        // one font handle, and the last style would otherwise stick.
        TTF_SetFontStyle(font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        // Rendered in white so that DrawText's colour modulation yields the exact text colour, and
        // one texture serves all colours.
        if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255})) {
            glyph.m_texture = SDL_CreateTextureFromSurface(m_renderer, surface);
            glyph.m_width = surface->w;
            glyph.m_height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    return m_glyphs.emplace(key, glyph).first->second.m_texture ? &m_glyphs[key] : nullptr;
}

// Draws a run glyph by glyph from its baseline origin. Glyphs come at a whole pixel size, but the
// pen advances by the requested size: a run at 15.6 uses 16 pixel glyphs spaced for 15.6.
void SdlRenderer::DrawText(const ui::DrawTextRun& run)
{
    if (!run.m_font || run.m_pixelSize <= 0.0f)
        return;
    // A tiny size such as 0.3 rounds to 0, so it is raised to 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.m_pixelSize)));
    const std::string& path = run.m_font->FacePath(run.m_style).string();
    // A bold style drawn from the regular face is emboldened, as the layout assumes.
    const bool embolden = ui::HasStyle(run.m_style, ui::FontStyles::Bold) &&
                          run.m_font->FacePath(run.m_style) == run.m_font->FacePath(ui::FontStyles::Normal);
    TTF_Font* font = FontFor(path, pixelSize);
    if (!font)
        return;
    // Flips the baseline, then goes up by the ascent to reach the glyph image's top: height 600,
    // baseline 100 and ascent 20 give 480.
    const float top = OutputHeight() - run.m_baselineOrigin.y - static_cast<float>(TTF_FontAscent(font));
    const SDL_Color colour = ToSdl(run.m_color);
    float pen = run.m_baselineOrigin.x;
    for (std::size_t i = 0; i < run.m_text.size();) {
        // This call moves i past the character it decodes; the loop header has no step of its own.
        const char32_t code = ui::NextCodePoint(run.m_text, i);
        if (const Glyph* glyph = GlyphFor(path, pixelSize, embolden, code)) {
            SDL_SetTextureColorMod(glyph->m_texture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(glyph->m_texture, colour.a);
            // Only the drawn position is rounded. The pen keeps its fraction, so rounding errors
            // do not add up along the line.
            const SDL_FRect area{std::round(pen), std::round(top), static_cast<float>(glyph->m_width),
                                 static_cast<float>(glyph->m_height)};
            SDL_RenderCopyF(m_renderer, glyph->m_texture, nullptr, &area);
        }
        // The pen moves even when there is no glyph to draw, so a missing character leaves its
        // gap.
        pen += run.m_font->Advance(code, run.m_pixelSize, run.m_style) + run.m_characterSpacing;
    }
}

// Copies the window's picture into the target's pixel data. If the sizes differ, the shared area
// is copied starting at the bottom left, and the rest of the target keeps its contents.
void SdlRenderer::ReadBack(Texture2D& target)
{
    SDL_SetRenderTarget(m_renderer, nullptr);
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return;
    std::vector<Uint8> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Console::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        return;
    }
    const int copyWidth = std::min(width, target.Width()), copyHeight = std::min(height, target.Height());
    const int bytes = target.BytesPerPixel();
    std::vector<std::uint8_t>& out = target.PixelData();
    for (int y = 0; y < copyHeight; ++y) {
        // SDL's last row is the engine's row 0: in a window 100 high, y = 0 reads row 99.
        const Uint8* source = &pixels[static_cast<std::size_t>(height - 1 - y) * width * 4];
        // Steps by the target's full width, not the copied width, so rows stay aligned when the
        // target is wider than the window.
        std::uint8_t* row = &out[static_cast<std::size_t>(y) * target.Width() * bytes];
        for (int x = 0; x < copyWidth; ++x)
            for (int c = 0; c < bytes; ++c)
                row[x * bytes + c] = c < 3 ? source[x * 4 + c] : 255;
    }
}

}  // namespace engine
