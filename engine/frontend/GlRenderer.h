#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/frontend/FrameRenderer.h"

struct _TTF_Font;

namespace engine {

class Mesh;
class Material;
class Texture;
class TrailRenderer;

/// Draws the render step with OpenGL 3.3 core: each camera's meshes with a depth buffer, lit by
/// a key light (and the scene's directional lights) over an ambient share, figures by a key, fill
/// and rim around the camera, tinted and textured
/// (a team's strip texture before the main one); trails as ribbons
/// facing the camera; then the UI draw list over the frame with its glyphs rasterised by SDL2_ttf
/// into atlas pages. Meshes and images are uploaded once and again only when their change
/// counters move. It needs its context current for its whole life. Off screen it draws into a
/// frame buffer of its own at the Screen's size; otherwise into the context's default one.
class GlRenderer final : public IFrameRenderer
{
public:
    /// None, with the reason logged, when the context lacks what it needs.
    static std::unique_ptr<GlRenderer> Create(bool offscreen);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame() override;
    void RenderCamera(const Camera& camera, const std::vector<Renderer*>& visible) override;
    void RenderOverlay(const ui::DrawList& list) override;
    /// Draws them into one pixel of the output, then clears that pixel as BeginFrame left it.
    void Prepare(const Camera& camera, const std::vector<Renderer*>& renderers) override;
    void ReadBack(Texture2D& target) override;
    void FinishFrame() override;
    long long UploadCount() const override { return m_uploads; }

private:
    struct GpuMesh
    {
        std::weak_ptr<const Mesh> m_owner;
        std::uint32_t m_version = 0;
        unsigned m_vao = 0, m_vbo = 0, m_ebo = 0;
        int m_indexCount = 0;
        bool m_hasNormals = false;
    };
    struct GpuTexture
    {
        std::weak_ptr<const Texture> m_owner;
        unsigned m_texture = 0;
        std::uint32_t m_version = 0;
    };
    struct GpuTarget
    {
        std::weak_ptr<const Texture> m_owner;
        unsigned m_framebuffer = 0, m_colour = 0, m_depth = 0;
        int m_width = 0, m_height = 0;
        /// Which of the renderer's camera drawings last went into it.
        std::uint32_t m_drawn = 0;
    };
    struct Glyph
    {
        unsigned m_page = 0;
        float m_u0 = 0, m_v0 = 0, m_u1 = 0, m_v1 = 0;
        int m_width = 0, m_height = 0;
        bool m_drawn = false;
    };
    struct UiVertex
    {
        float x, y, u, v, r, g, b, a;
    };
    struct UiRun
    {
        unsigned m_texture = 0;
        bool m_clipped = false;
        /// Drawn from a texture whose colours are already multiplied by their cover.
        bool m_premultiplied = false;
        int m_clip[4] = {0, 0, 0, 0};
        int m_first = 0, m_count = 0;
    };
    struct DrawItem
    {
        const GpuMesh* m_mesh = nullptr;
        const Renderer* m_renderer = nullptr;
        float m_distance = 0.0f;
    };

    GlRenderer() = default;
    bool Initialise(bool offscreen);
    void BindOutput();
    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    GpuTarget* TargetFor(const Camera& camera);
    struct MeshProgram
    {
        unsigned m_program = 0;
        int m_model = -1, m_viewProjection = -1, m_normalMatrix = -1, m_tint = -1, m_texture = -1;
        int m_lightDirections = -1, m_lightColours = -1, m_lightCount = -1, m_ambient = -1, m_hasNormals = -1;
        int m_unlit = -1, m_decal = -1, m_decalAlpha = -1, m_decalTile = -1;
        int m_eye = -1, m_figureLights = -1, m_figureColours = -1, m_rimColour = -1;
    };

    bool LoadMeshProgram(MeshProgram& program, const char* defines);
    void UseMeshProgram(const MeshProgram& program);
    /// The camera's view of `visible`, set up as RenderCamera draws it, inside the bound output's
    /// pixels (x, y, width, height).
    void DrawView(const Camera& camera, const std::vector<Renderer*>& visible, int x, int y, int width, int height,
                  bool clear);
    void DrawMesh(const DrawItem& item);
    void BindDecal(const Material& material);
    void DrawTrails(const Camera& camera, const std::vector<TrailRenderer*>& trails);
    /// Sets the lights on both mesh programs; the plain one is left in use.
    void SetLights();
    const Glyph* GlyphFor(const std::string& path, int pixelSize, bool embolden, char32_t code);
    _TTF_Font* FontFor(const std::string& path, int pixelSize);
    void AddText(const ui::DrawTextRun& run);
    void AddQuad(unsigned texture, const Vector2* positions, const Vector2* uvs, const Color& colour, bool clipped,
                 const Rect& clip, bool premultiplied = false);
    void FlushUi(int width, int height);
    void AddCommand(const ui::DrawCommand& command);
    /// Draws the list's leading commands that held still since last frame from the layer cache,
    /// drawing them into it first when it does not hold them yet; returns how many it drew.
    std::size_t DrawCachedLayer(const ui::DrawList& list, std::size_t still);
    /// Where the cached moving run starts in the list (drawing it into its texture first when a
    /// run has just settled into moving as one), or size_t(-1) when there is none.
    std::size_t PrepareMovingGroup(const ui::DrawList& list, const std::vector<std::uint32_t>& versions, std::size_t still);
    bool FillMovingGroup(const ui::DrawList& list, const std::vector<std::uint32_t>& versions, std::size_t first,
                         std::size_t end);
    void AddGroupCopy();
    void CopyCachedLayer();
    /// What moves when a texture's pixels change: its counter, or a camera's drawing into it.
    std::uint32_t ContentVersion(const std::shared_ptr<const Texture>& texture) const;
    void DropStale();
    int OutputHeight() const;
    /// Software GL builds the code for a draw state the first time it is drawn with: the states
    /// the layer cache is drawn and copied with are drawn once ahead, after the first frame, rather
    /// than on the first frame of the first screen that holds still enough to be cached (they took
    /// the main menu's second frame past 33 ms).
    void BuildLayerStatesAhead();

    bool m_offscreen = false;
    unsigned m_uiProgram = 0;
    // Surfaces without a shirt number draw with a plain program, numbered ones with a numbered one;
    // figures with the figure builds of each. m_mesh is the one in use while a camera draws.
    MeshProgram m_plainMesh, m_numberedMesh, m_plainFigure, m_numberedFigure;
    /// The plain program last: a loop that sets them all leaves it in use, as m_mesh then says.
    std::array<const MeshProgram*, 4> MeshPrograms() const { return {&m_numberedFigure, &m_plainFigure, &m_numberedMesh, &m_plainMesh}; }
    const MeshProgram* m_mesh = &m_plainMesh;
    unsigned m_white = 0;
    unsigned m_repeatSampler = 0, m_clampSampler = 0;
    unsigned m_uiVao = 0, m_uiVbo = 0;
    unsigned m_trailVao = 0, m_trailVbo = 0;
    unsigned m_outputFramebuffer = 0, m_outputColour = 0, m_outputDepth = 0;
    int m_outputWidth = 0, m_outputHeight = 0;
    int m_targetHeight = 0;
    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    std::unordered_map<const Texture*, GpuTarget> m_targets;
    std::map<std::tuple<std::string, int, bool, char32_t>, Glyph> m_glyphs;
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    std::vector<unsigned> m_glyphPages;
    int m_penX = 0, m_penY = 0, m_rowHeight = 0;
    std::vector<UiVertex> m_uiVertices;
    std::vector<UiRun> m_uiRuns;
    int m_uiScreenSize = -1, m_uiTexture = -1;
    // What lies under the moving part of the UI (a popup's backdrop, the screen around a scrolled
    // list) seldom changes: drawn once into a texture, it is copied instead of drawn again, layer
    // over layer, each frame. Last frame's commands tell what held still.
    struct UiLayerCache
    {
        unsigned m_framebuffer = 0, m_colour = 0;
        int m_width = 0, m_height = 0;
        std::size_t m_count = 0;
        int m_growFrames = 0;
    };
    // A run of commands that moves as one, as a scrolled list's content does, drawn once into a
    // texture of its own and copied, moved by whole pixels, while it keeps its shape.
    struct UiGroupCache
    {
        unsigned m_framebuffer = 0, m_colour = 0;
        int m_width = 0, m_height = 0;
        bool m_filled = false;
        std::size_t m_first = 0;
        std::vector<ui::DrawCommand> m_commands;
        std::vector<std::uint32_t> m_versions;
        bool m_clipped = false;
        Rect m_clip;
        Vector2 m_origin, m_by;
        std::size_t m_candidateFirst = 0, m_candidateCount = 0;
        int m_candidateFrames = 0;
    };
    UiGroupCache m_group;
    std::vector<ui::DrawCommand> m_previous;
    std::vector<std::uint32_t> m_previousVersions;
    UiLayerCache m_layer;
    bool m_firstFrameDrawn = false;
    bool m_layerStatesBuilt = false;
    bool m_cameraDrewOutput = false;
    long long m_uploads = 0;
    std::uint32_t m_targetDrawings = 0;
    int m_drawCalls = 0;
    int m_drawCallsLastFrame = 0;
};

}  // namespace engine
