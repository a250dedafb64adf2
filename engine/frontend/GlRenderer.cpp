/*
 * Draws the engine's frames with OpenGL 3.3: lit meshes and trails for each camera, then the UI's
 * command list over them. BeginFrame drops the GPU copies of objects that are gone and clears the
 * output, RenderCamera draws into the output or a render texture, and RenderOverlay turns UI
 * commands into vertices grouped in runs, which FlushUi draws in order. GPU copies of meshes and
 * textures are made on first use and uploaded again when the source's version moves. UI that stays
 * the same from frame to frame is copied from a cached layer, and a block that scrolls as one is
 * copied from a texture of its own. These UI paths share m_uiVertices and m_uiRuns, so each must
 * start from empty lists.
 */
#include "engine/frontend/GlRenderer.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "engine/Shader.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// A key light from above and in front, and the share of light every face gets.
const Vector3 KEY_LIGHT = Vector3{0.3f, -1.0f, 0.5f}.Normalized();
// The key light gets the rest, 1 - 0.42 = 0.58: a face square to it is lit with 1.0 in all, one
// edge-on to it keeps 0.42.
constexpr float AMBIENT = 0.42f;
// Must agree with the array sizes of uLightDirections and uLightColours in the mesh fragment
// shader, written there as a plain 4.
constexpr int MAX_LIGHTS = 4;
// Side of a square glyph page in pixels; at four bytes a pixel a page takes 4 MiB. A glyph this
// wide or tall gets no place and is not drawn.
constexpr int GLYPH_PAGE_SIZE = 1024;
// The material properties that colour a surface, first found first.
constexpr const char* TINTS[] = {Material::MAIN_COLOR, "_BaseColor", "_SkinTint"};
constexpr const char* TEXTURES[] = {"_PlayerStrip", Material::MAIN_TEXTURE, "_BaseMap", "_MainTexture"};
// Figures (surfaces of a shader named "Athlete...") are lit as in a studio, by lights placed around
// the camera that looks at them, so a portrait reads as round from whatever side it is taken: a
// warm key from the upper left, a cool fill from the right and a rim from behind, in the athlete
// shader's rim colour where the material has one.
constexpr const char* FIGURE_SHADER_PREFIX = "Athlete";
constexpr const char* RIM_COLOUR = "Color_5D3E85F4";
// Toward each light in the camera's axes: right, up, and toward the camera.
const Vector3 FIGURE_KEY{-0.9f, 0.55f, 0.35f};
const Vector3 FIGURE_FILL{0.85f, 0.1f, 0.5f};
// The negative last part puts this light beyond the figure, seen from the camera.
const Vector3 FIGURE_RIM{0.3f, 0.5f, -0.8f};
const Color FIGURE_KEY_COLOUR{1.0f, 0.95f, 0.88f, 1.0f};
const Color FIGURE_FILL_COLOUR{0.16f, 0.19f, 0.25f, 1.0f};
// For a figure whose material names no rim colour. The shader multiplies it by the strength below,
// 0.9 * 0.8 = 0.72, before the edge and facing factors.
const Color FIGURE_RIM_COLOUR{0.9f, 0.9f, 0.9f, 1.0f};
constexpr float FIGURE_RIM_STRENGTH = 0.8f;
// A decal over the main texture (an athlete's shirt number): its colour and cover pages, read through
// the mesh's second uv channel inside one tile of the pages. The tile's offset is measured from the
// page's top left, as atlas cells are counted; a mesh without that channel shows no decal.
constexpr const char* DECAL_TEXTURE = "_NumberTexture";
constexpr const char* DECAL_ALPHA = "_NumberAlpha";
constexpr const char* DECAL_TILE = "_TilePos";
constexpr const char* DECAL_TILE_SIZE = "_TileSize";
// Position 3, normal 3, colour 4, uv 2 and decal uv 2. MeshFor's attribute offsets and the order
// in which it packs a vertex must agree with this sum.
constexpr int VERTEX_FLOATS = 14;
// The UI's still layers are cached once they cover this many screens of pixels, and a cache that
// holds takes in what settled above it after this many frames.
constexpr float CACHE_WORTH_SCREENS = 1.5f;
constexpr int CACHE_GROW_FRAMES = 30;
// A run of commands that moves as one (a scrolled list) is drawn once into a texture of its own
// when it has this many commands and kept moving for this many frames; its commands count as
// moved together when their offsets agree this closely (pixels).
constexpr std::size_t GROUP_MIN_COMMANDS = 8;
constexpr int GROUP_SETTLE_FRAMES = 2;
// Subtracting float positions leaves small rounding differences between corners that moved by the
// same amount; an exact test would break a group up.
constexpr float MOVE_TOLERANCE = 0.01f;
// Both limits hold for the group's texture; a run beyond either is drawn command by command. On a
// 1920x1080 screen the area limit is 4 * 2,073,600 = 8,294,400 pixels: a 1000x4000 list fits, a
// 3000x3000 one does not.
constexpr int GROUP_MAX_SIDE = 4096;
constexpr float GROUP_MAX_SCREENS = 4.0f;

// The mesh program comes in two builds of one source: the numbered one (NUMBERED defined) also
// reads the second uv channel and lays a shirt number over the surface. Software GL pays for a
// branch's texture reads even where the branch is not taken, so only numbered surfaces use it.
const char* SHADER_VERSION = "#version 330 core\n";
const char* NUMBERED_DEFINE = "#define NUMBERED\n";
const char* FIGURE_DEFINE = "#define FIGURE\n";
const char* NUMBERED_FIGURE_DEFINE = "#define NUMBERED\n#define FIGURE\n";

// Locations 0 to 4 are fixed because MeshFor and the trail set-up bind their attributes by number.
// The normal is passed on unnormalised: interpolation across a triangle changes its length anyway,
// so the fragment shader normalises it. The world position goes along for the eye direction, and
// for a face normal where the mesh has none.
const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv1;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec2 vUv;
#ifdef NUMBERED
out vec2 vUv1;
#endif
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    vUv = aUv;
#ifdef NUMBERED
    vUv1 = aUv1;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Two-sided light: the built-in shapes and models do not all wind the same way, so a face is lit
// from whichever side the light meets it.
const char* MESH_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec2 vUv;
uniform vec4 uTint;
uniform sampler2D uTexture;
#ifdef NUMBERED
in vec2 vUv1;
uniform sampler2D uDecal;
uniform sampler2D uDecalAlpha;
uniform vec4 uDecalTile;
#endif
uniform vec3 uLightDirections[4];
uniform vec3 uLightColours[4];
uniform int uLightCount;
uniform float uAmbient;
uniform int uHasNormals;
uniform int uUnlit;
#ifdef FIGURE
uniform vec3 uEye;
uniform vec3 uFigureLights[3];
uniform vec3 uFigureColours[3];
uniform vec3 uRimColour;
#endif
out vec4 fragColour;
void main()
{
    vec4 base = uTint * vColour * texture(uTexture, vUv);
#ifdef NUMBERED
    if (all(greaterThanEqual(vUv1, vec2(0.0))) && all(lessThanEqual(vUv1, vec2(1.0)))) {
        vec2 cell = uDecalTile.xy + vec2(vUv1.x * uDecalTile.z, 1.0 - uDecalTile.w + vUv1.y * uDecalTile.w);
        base.rgb = mix(base.rgb, texture(uDecal, cell).rgb, texture(uDecalAlpha, cell).r);
    }
#endif
    if (uUnlit == 1) {
        fragColour = base;
        return;
    }
    vec3 n = uHasNormals == 1 && dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal)
                                                              : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#ifdef FIGURE
    // One-sided toward the eye; a sky-to-floor ambient, a wrapped key, the fill, a small highlight
    // of the key and a rim along the silhouette.
    vec3 v = normalize(uEye - vWorld);
    n = faceforward(n, -v, n);
    vec3 light = mix(vec3(0.08, 0.07, 0.09), vec3(0.24, 0.25, 0.29), 0.5 + 0.5 * n.y);
    light += uFigureColours[0] * max((dot(n, uFigureLights[0]) + 0.1) / 1.1, 0.0);
    light += uFigureColours[1] * max(dot(n, uFigureLights[1]), 0.0);
    float shine = 0.12 * pow(max(dot(n, normalize(uFigureLights[0] + v)), 0.0), 24.0);
    float edge = pow(1.0 - max(dot(n, v), 0.0), 2.5);
    vec3 rim = uRimColour * uFigureColours[2] * edge * max(dot(n, uFigureLights[2]) + 0.6, 0.0);
    fragColour = vec4(base.rgb * light + vec3(shine) + rim, base.a);
#else
    vec3 light = vec3(uAmbient);
    for (int i = 0; i < uLightCount; ++i)
        light += uLightColours[i] * abs(dot(n, -uLightDirections[i]));
    fragColour = vec4(base.rgb * min(light, vec3(1.25)), base.a);
#endif
}
)";

// Positions are pixels counted from the bottom left: in a target 800 wide, x = 600 becomes 600 /
// 800 * 2 - 1 = 0.5 in clip space. uScreenSize must therefore be the size of the target being
// drawn into, which for the moving group is not the screen's.
const char* UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
void main()
{
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program serves solid quads, images and glyphs: glyphs are stored in white and take their
// colour from the vertex.
const char* UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

// Gives 0 when the source does not compile, after logging the driver's message as far as it fits
// the buffer. A shader that is returned belongs to the caller, who deletes it.
unsigned Compile(GLenum kind, const char* defines, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version before anything else, so the defines can only go between it and the
    // source.
    const char* parts[] = {SHADER_VERSION, defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Console::Error(std::string("A shader does not compile: ") + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Both stages get the same defines, so an output that the vertex stage writes only under NUMBERED
// meets its input in the fragment stage. Gives 0 when a stage or the link fails, with the reason
// logged.
unsigned Link(const char* vertexSource, const char* fragmentSource, const char* defines = "")
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, defines, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource);
    if (!vertex || !fragment)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only flagged here and goes with its program, so deleting the program
    // later frees all three.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Console::Error(std::string("A shader program does not link: ") + log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The layer cache's kind of target: an RGBA texture drawn into through a frame buffer of its own,
// left bound. The draw states built ahead for the cache are built on one of these.
void MakeLayerTarget(int width, int height, unsigned& colour, unsigned& framebuffer)
{
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Level 0 is the only one there is. Without this the texture would be incomplete to a filter
    // that reads mipmaps, which is what GL gives a new texture by default.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Colour is all it needs: the UI is drawn with the depth test off.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
}

// A sampler bound to a unit overrides the filter and wrap of the texture bound there, so the same
// texture can repeat on a mesh and clamp in the UI without its own parameters changing.
unsigned MakeSampler(GLint filter, GLint wrap)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

// The first property the material has decides, whatever its value. White, for none of them or no
// material, leaves texture and vertex colour as they are. The alpha found here also decides in
// DrawView whether a surface is sorted as blended.
Color TintOf(const Material* material)
{
    if (!material)
        return Color::White();
    for (const char* name : TINTS)
        if (material->HasVector(name))
            return material->GetColor(name);
    return Color::White();
}

// Goes on past a name whose texture is null, where TintOf stops at the first property that exists.
// Finding none is no error: TextureFor turns null into the white pixel.
std::shared_ptr<Texture> TextureOf(const Material* material)
{
    if (!material)
        return nullptr;
    for (const char* name : TEXTURES)
        if (auto texture = material->GetTexture(name))
            return texture;
    return nullptr;
}

// DrawView takes trails out before asking this. A renderer of another kind gets null, which
// MeshFor passes on and DrawView skips.
std::shared_ptr<Mesh> MeshOf(const Renderer& renderer)
{
    if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer))
        return plain->DrawnMesh();
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        return skinned->SharedMesh();
    return nullptr;
}

// The pixels a quad may cover, for weighing what a cached layer saves.
float CoveredArea(const ui::DrawQuad& quad)
{
    // The box round all four corners, cut to the clip rectangle: a quad over x 0 to 100 and y 0 to
    // 50, clipped to x 60 to 200, counts 40 * 50 = 2000. A turned quad counts its whole box, which
    // is more than it covers.
    float x0 = quad.m_positions[0].x, x1 = x0, y0 = quad.m_positions[0].y, y1 = y0;
    for (const Vector2& p : quad.m_positions) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (quad.m_clipped) {
        x0 = std::max(x0, quad.m_clipRect.xMin());
        x1 = std::min(x1, quad.m_clipRect.xMax());
        y0 = std::max(y0, quad.m_clipRect.yMin());
        y1 = std::min(y1, quad.m_clipRect.yMax());
    }
    // A quad wholly outside its clip has a negative side; without the zeros two negative sides
    // would multiply into a positive area.
    return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0);
}

// What a pixel box leaves of a quad. Only Cut fills the cut corners and uvs; NotUpright means
// nothing was decided and the quad still needs a scissor.
enum class Clipping { Inside, Outside, Cut, NotUpright };

// An upright quad (corners bottom left, top left, top right, bottom right on the pixel axes, its
// uvs along the same axes) cut to a pixel box {x, y, width, height}. The cut edges lie on pixel
// borders, so the pixels it covers are those a scissor of the box would leave, and its uvs are
// where the whole quad's would be there.
Clipping ClipUpright(const Vector2* positions, const Vector2* uvs, const int* box, Vector2* cutPositions, Vector2* cutUvs)
{
    const Vector2* p = positions;
    const Vector2* t = uvs;
    // Compared exactly: cutting along the axes would change the shape of a quad that is turned
    // even slightly, so that one goes to the scissor.
    if (p[0].x != p[1].x || p[2].x != p[3].x || p[0].y != p[3].y || p[1].y != p[2].y || t[0].x != t[1].x ||
        t[2].x != t[3].x || t[0].y != t[3].y || t[1].y != t[2].y)
        return Clipping::NotUpright;
    const float bx0 = static_cast<float>(box[0]), bx1 = static_cast<float>(box[0] + box[2]);
    const float by0 = static_cast<float>(box[1]), by1 = static_cast<float>(box[1] + box[3]);
    const float x0 = p[0].x, x1 = p[2].x, y0 = p[0].y, y1 = p[1].y;
    // A mirrored quad has x0 > x1 or y0 > y1, so the ends are ordered before they are compared
    // with the box.
    if (std::min(x0, x1) >= bx0 && std::max(x0, x1) <= bx1 && std::min(y0, y1) >= by0 && std::max(y0, y1) <= by1)
        return Clipping::Inside;
    // Clamping each end by itself keeps a mirrored quad mirrored: x from 90 to 10 in a box from 20
    // to 60 becomes 60 to 20. std::clamp needs its low bound not above the high one, which holds
    // because AddQuad passes no empty box.
    const float cx0 = std::clamp(x0, bx0, bx1), cx1 = std::clamp(x1, bx0, bx1);
    const float cy0 = std::clamp(y0, by0, by1), cy1 = std::clamp(y1, by0, by1);
    if (cx0 == cx1 || cy0 == cy1)
        return Clipping::Outside;
    // The uv at a cut position, in proportion along the edge: with x from 0 to 200 and u from 0 to
    // 1, a cut at x = 50 gives u = 0.25. An end that was not cut returns its own uv untouched, so
    // no rounding creeps in there.
    const auto along = [](float from, float to, float a, float b, float at) {
        return at == from ? a : at == to ? b : a + (b - a) * ((at - from) / (to - from));
    };
    const float u0 = along(x0, x1, t[0].x, t[2].x, cx0), u1 = along(x0, x1, t[0].x, t[2].x, cx1);
    const float v0 = along(y0, y1, t[0].y, t[1].y, cy0), v1 = along(y0, y1, t[0].y, t[1].y, cy1);
    cutPositions[0] = {cx0, cy0};
    cutPositions[1] = {cx0, cy1};
    cutPositions[2] = {cx1, cy1};
    cutPositions[3] = {cx1, cy0};
    cutUvs[0] = {u0, v0};
    cutUvs[1] = {u0, v1};
    cutUvs[2] = {u1, v1};
    cutUvs[3] = {u1, v0};
    return Clipping::Cut;
}

// How far `now` lies from `then`, when it is the same command placed elsewhere.
bool OffsetOf(const ui::DrawCommand& now, const ui::DrawCommand& then, Vector2& by)
{
    // A quad and a text run are different alternatives of the variant, and std::get below would
    // throw on the wrong one. `by` is left as it was.
    if (now.index() != then.index())
        return false;
    // Only the first corner, or the baseline's origin, is measured. Whether the rest of the
    // command moved the same way is for SameMoved to tell.
    if (const auto* quad = std::get_if<ui::DrawQuad>(&now)) {
        by = quad->m_positions[0] - std::get<ui::DrawQuad>(then).m_positions[0];
        return true;
    }
    by = std::get<ui::DrawTextRun>(now).m_baselineOrigin - std::get<ui::DrawTextRun>(then).m_baselineOrigin;
    return true;
}

bool Near(const Vector2& a, const Vector2& b) { return std::abs(a.x - b.x) < MOVE_TOLERANCE && std::abs(a.y - b.y) < MOVE_TOLERANCE; }

bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

// Compares everything in a command that can change its pixels; the clip rectangle counts only when
// the command is clipped. New pixels inside the same texture do not show here, so callers compare
// ContentVersion as well.
bool SameCommand(const ui::DrawCommand& a, const ui::DrawCommand& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* quad = std::get_if<ui::DrawQuad>(&a)) {
        const auto& other = std::get<ui::DrawQuad>(b);
        return quad->m_texture == other.m_texture && quad->m_color == other.m_color && quad->m_positions == other.m_positions &&
               quad->m_uvs == other.m_uvs && quad->m_clipped == other.m_clipped &&
               (!quad->m_clipped || SameRect(quad->m_clipRect, other.m_clipRect));
    }
    const auto& run = std::get<ui::DrawTextRun>(a);
    const auto& other = std::get<ui::DrawTextRun>(b);
    return run.m_font == other.m_font && run.m_pixelSize == other.m_pixelSize && run.m_style == other.m_style &&
           run.m_color == other.m_color && run.m_text == other.m_text && run.m_baselineOrigin == other.m_baselineOrigin &&
           run.m_characterSpacing == other.m_characterSpacing && run.m_clipped == other.m_clipped &&
           (!run.m_clipped || SameRect(run.m_clipRect, other.m_clipRect));
}

// `now` is `then` moved by `by`, under the same clip as `clip` (of the group's first command).
bool SameMoved(const ui::DrawCommand& now, const ui::DrawCommand& then, const Vector2& by, bool clipped, const Rect& clip)
{
    if (now.index() != then.index())
        return false;
    if (const auto* quad = std::get_if<ui::DrawQuad>(&now)) {
        const auto& other = std::get<ui::DrawQuad>(then);
        // The clip must be the group's in both frames: the content slides under a clip that stays,
        // and the group's copy is drawn with one clip only.
        if (quad->m_texture != other.m_texture || !(quad->m_color == other.m_color) || quad->m_uvs != other.m_uvs ||
            quad->m_clipped != clipped || other.m_clipped != clipped ||
            (clipped && (!SameRect(quad->m_clipRect, clip) || !SameRect(other.m_clipRect, clip))))
            return false;
        // Every corner has to have moved alike, so a quad that also grew or turned does not pass.
        for (std::size_t k = 0; k < quad->m_positions.size(); ++k)
            if (!Near(quad->m_positions[k] - other.m_positions[k], by))
                return false;
        return true;
    }
    const auto& run = std::get<ui::DrawTextRun>(now);
    const auto& other = std::get<ui::DrawTextRun>(then);
    return run.m_font == other.m_font && run.m_pixelSize == other.m_pixelSize && run.m_style == other.m_style &&
           run.m_color == other.m_color && run.m_text == other.m_text && run.m_characterSpacing == other.m_characterSpacing &&
           run.m_clipped == clipped && other.m_clipped == clipped &&
           (!clipped || (SameRect(run.m_clipRect, clip) && SameRect(other.m_clipRect, clip))) &&
           Near(run.m_baselineOrigin - other.m_baselineOrigin, by);
}

}  // namespace

// A GL context must be current, since epoxy asks the driver for its version, given as ten times
// the major number plus the minor: 3.3 is 33. Null means the context is too old or not desktop GL,
// or that Initialise failed, in which case the destructor runs over the partly built renderer.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool offscreen)
{
    if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
        Console::Warning("The GL context is older than 3.3 core: drawing without it");
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Initialise(offscreen))
        return nullptr;
    return renderer;
}

bool GlRenderer::Initialise(bool offscreen)
{
    m_offscreen = offscreen;
    // SDL_ttf may already be running in this process. When it does not start, the renderer still
    // works: FontFor then hands out null fonts and AddText draws nothing.
    if (!TTF_WasInit() && TTF_Init() != 0)
        Console::Error(std::string("Text rendering is off: ") + TTF_GetError());
    m_uiProgram = Link(UI_VERTEX, UI_FRAGMENT);
    if (!LoadMeshProgram(m_plainMesh, "") || !LoadMeshProgram(m_numberedMesh, NUMBERED_DEFINE) ||
        !LoadMeshProgram(m_plainFigure, FIGURE_DEFINE) || !LoadMeshProgram(m_numberedFigure, NUMBERED_FIGURE_DEFINE) ||
        !m_uiProgram)
        return false;
    m_uiScreenSize = glGetUniformLocation(m_uiProgram, "uScreenSize");
    m_uiTexture = glGetUniformLocation(m_uiProgram, "uTexture");

    // Multiplying by this one white pixel changes nothing, so surfaces without a texture and plain
    // coloured quads need no program of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Repeating suits mesh textures, whose uvs may run past 1. Clamping is for the UI, glyphs and
    // decals, where filtering at a border would otherwise mix in the opposite edge.
    m_repeatSampler = MakeSampler(GL_LINEAR, GL_REPEAT);
    m_clampSampler = MakeSampler(GL_LINEAR, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVbo);
    // Each glVertexAttribPointer call records the buffer bound at that moment, so the buffer is
    // bound before the attributes are set. A vertex is position at float 0, uv at 2 and colour at
    // 4, as AddQuad fills UiVertex.
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));

    // Trails: position, a constant normal, colour and uv as the mesh program reads them; no decal.
    glGenVertexArrays(1, &m_trailVao);
    glGenBuffers(1, &m_trailVbo);
    glBindVertexArray(m_trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_trailVbo);
    // Position 3, normal 3, colour 4, uv 2. DrawTrails packs its vertices in this order and
    // divides by the same 12 to count them.
    constexpr GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindVertexArray(0);
    // Rows are packed without padding. Under GL's default alignment of 4, an RGB image 3 pixels
    // wide, 9 bytes a row, would be read as rows of 12 and come out skewed. Set once here and
    // relied on by every later upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL keeps an error recorded until it is asked for, so this one check answers for all the
    // calls above.
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::LoadMeshProgram(MeshProgram& program, const char* defines)
{
    program.m_program = Link(MESH_VERTEX, MESH_FRAGMENT, defines);
    if (!program.m_program)
        return false;
    // A uniform that a build does not use has location -1, and GL ignores a value set at -1. That
    // is why DrawView and SetLights can set the decal, figure and light uniforms on every program
    // without asking which build it is.
    const auto at = [&program](const char* name) { return glGetUniformLocation(program.m_program, name); };
    program.m_model = at("uModel");
    program.m_viewProjection = at("uViewProjection");
    program.m_normalMatrix = at("uNormalMatrix");
    program.m_tint = at("uTint");
    program.m_texture = at("uTexture");
    program.m_lightDirections = at("uLightDirections");
    program.m_lightColours = at("uLightColours");
    program.m_lightCount = at("uLightCount");
    program.m_ambient = at("uAmbient");
    program.m_hasNormals = at("uHasNormals");
    program.m_unlit = at("uUnlit");
    program.m_decal = at("uDecal");
    program.m_decalAlpha = at("uDecalAlpha");
    program.m_decalTile = at("uDecalTile");
    program.m_eye = at("uEye");
    program.m_figureLights = at("uFigureLights");
    program.m_figureColours = at("uFigureColours");
    program.m_rimColour = at("uRimColour");
    return true;
}

// Saves a switch when items of the same kind follow one another. m_mesh knows only of switches
// made here: code that calls glUseProgram itself, as DrawView, SetLights and FlushUi do, leaves it
// behind, so DrawView sets it anew before it draws the first item.
void GlRenderer::UseMeshProgram(const MeshProgram& program)
{
    if (m_mesh == &program)
        return;
    glUseProgram(program.m_program);
    m_mesh = &program;
}

// The GL context must still be current, so the renderer has to go before its context.
GlRenderer::~GlRenderer()
{
    // A null entry is a font that did not open; FontFor keeps those too.
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    for (auto& [key, mesh] : m_meshes) {
        glDeleteVertexArrays(1, &mesh.m_vao);
        glDeleteBuffers(1, &mesh.m_vbo);
        glDeleteBuffers(1, &mesh.m_ebo);
    }
    for (auto& [key, texture] : m_textures)
        glDeleteTextures(1, &texture.m_texture);
    for (auto& [key, target] : m_targets) {
        glDeleteFramebuffers(1, &target.m_framebuffer);
        glDeleteTextures(1, &target.m_colour);
        glDeleteRenderbuffers(1, &target.m_depth);
    }
    if (!m_glyphPages.empty())
        glDeleteTextures(static_cast<GLsizei>(m_glyphPages.size()), m_glyphPages.data());
    for (const unsigned framebuffer : {m_layer.m_framebuffer, m_group.m_framebuffer})
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
    for (const unsigned colour : {m_layer.m_colour, m_group.m_colour})
        if (colour)
            glDeleteTextures(1, &colour);
    // GL ignores the name 0 when deleting, so an off-screen output that was never made needs no
    // test.
    glDeleteFramebuffers(1, &m_outputFramebuffer);
    glDeleteRenderbuffers(1, &m_outputColour);
    glDeleteRenderbuffers(1, &m_outputDepth);
    glDeleteVertexArrays(1, &m_uiVao);
    glDeleteBuffers(1, &m_uiVbo);
    glDeleteVertexArrays(1, &m_trailVao);
    glDeleteBuffers(1, &m_trailVbo);
    glDeleteSamplers(1, &m_repeatSampler);
    glDeleteSamplers(1, &m_clampSampler);
    glDeleteTextures(1, &m_white);
    for (const MeshProgram* program : MeshPrograms())
        glDeleteProgram(program->m_program);
    glDeleteProgram(m_uiProgram);
}

// A target height of 0 stands for the output, so the screen's height is given unless a camera is
// drawing into a texture.
int GlRenderer::OutputHeight() const { return m_targetHeight > 0 ? m_targetHeight : Screen::Height(); }

// Framebuffer 0 is the window's own. Off screen a framebuffer with two render buffers takes its
// place, made at first use and given new storage when the screen's size changes, which loses the
// picture it held.
void GlRenderer::BindOutput()
{
    if (!m_offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // At least 1 each way: an attachment with no width or height would make the framebuffer
    // incomplete.
    const int width = std::max(1, Screen::Width()), height = std::max(1, Screen::Height());
    if (!m_outputFramebuffer || width != m_outputWidth || height != m_outputHeight) {
        if (!m_outputFramebuffer) {
            glGenFramebuffers(1, &m_outputFramebuffer);
            glGenRenderbuffers(1, &m_outputColour);
            glGenRenderbuffers(1, &m_outputDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, m_outputColour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_outputDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_outputFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_outputColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_outputDepth);
        m_outputWidth = width;
        m_outputHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_outputFramebuffer);
}

void GlRenderer::BeginFrame()
{
    // Comes before anything in this frame looks up a GPU copy.
    DropStale();
    // After the first frame drawn, which puts the first screen up as soon as it can.
    if (m_firstFrameDrawn && !m_layerStatesBuilt) {
        BuildLayerStatesAhead();
        m_layerStatesBuilt = true;
    }
    m_drawCallsLastFrame = m_drawCalls;
    m_drawCalls = 0;
    // RenderCamera sets it when it draws to the output. DrawCachedLayer then leaves its cache
    // alone, since that holds the black background too and would cover the camera's picture.
    m_cameraDrewOutput = false;
    BindOutput();
    m_targetHeight = 0;
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // glClear obeys both the scissor and the depth mask, so a state left over from earlier drawing
    // would leave part of the output uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws once with each mix of blending, scissor and image kind into a small target of its own, so
// that the code software GL builds per draw state is ready before the first layer is cached. It
// leaves marks on the output and changes GL state, so it has to run before BeginFrame binds and
// clears.
void GlRenderer::BuildLayerStatesAhead()
{
    // Odd sizes, as the screen's and most images' are: the sampling code differs for powers of two.
    constexpr int SIZE = 3;
    unsigned colour = 0, framebuffer = 0;
    MakeLayerTarget(SIZE, SIZE, colour, framebuffer);

    // The images a layer is drawn from: with and without alpha, a power of two on a side or not.
    std::array<unsigned, 4> images{};
    glGenTextures(static_cast<GLsizei>(images.size()), images.data());
    // Sized for the largest image, 3 * 3 * 4 = 36 bytes; the others read only the front of it.
    const std::uint8_t pixels[SIZE * SIZE * 4] = {};
    for (std::size_t i = 0; i < images.size(); ++i) {
        // In order: 3x3 with alpha, 3x3 without, 1x1 with, 1x1 without.
        const bool alpha = i % 2 == 0;
        const int side = i < 2 ? SIZE : 1;
        glBindTexture(GL_TEXTURE_2D, images[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, side, side, 0, alpha ? GL_RGBA : GL_RGB,
                     GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }

    // A triangle wholly outside the layer: every state is built, no pixel is touched.
    const UiVertex outside[3] = {{-30, -30, 0, 0, 1, 1, 1, 1}, {-20, -30, 1, 0, 1, 1, 1, 1}, {-30, -20, 0, 1, 1, 1, 1, 1}};
    glViewport(0, 0, SIZE, SIZE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glUseProgram(m_uiProgram);
    glUniform2f(m_uiScreenSize, static_cast<float>(SIZE), static_cast<float>(SIZE));
    glUniform1i(m_uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_clampSampler);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(outside), outside, GL_STREAM_DRAW);
    // Two blendings, two scissor states and four images make 16 draws. The two blendings are those
    // FlushUi switches between.
    for (const bool premultiplied : {false, true}) {
        glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const bool clipped : {false, true}) {
            if (clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 1, 1);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            for (const unsigned image : images) {
                glBindTexture(GL_TEXTURE_2D, image);
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);

    // The layer's copy onto the output (see CopyCachedLayer), onto pixels BeginFrame clears next.
    BindOutput();
    // BindOutput above has made the off-screen framebuffer if there was none yet; its name is
    // needed on the next line.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_offscreen ? m_outputFramebuffer : 0);
    glBlitFramebuffer(0, 0, SIZE, SIZE, 0, 0, SIZE, SIZE, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Takes the small framebuffer off both the read and the draw side before it is deleted.
    BindOutput();
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteTextures(static_cast<GLsizei>(images.size()), images.data());
}

// The maps are keyed by address. Once an owner has expired a new object may be given the same
// address, and it must not inherit the old one's GPU copy. MeshFor, TextureFor and TargetFor test
// the owner again, for objects that go in the middle of a frame.
void GlRenderer::DropStale()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.m_owner.expired()) {
            glDeleteVertexArrays(1, &it->second.m_vao);
            glDeleteBuffers(1, &it->second.m_vbo);
            glDeleteBuffers(1, &it->second.m_ebo);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.m_owner.expired()) {
            glDeleteTextures(1, &it->second.m_texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (it->second.m_owner.expired()) {
            glDeleteFramebuffers(1, &it->second.m_framebuffer);
            glDeleteTextures(1, &it->second.m_colour);
            glDeleteRenderbuffers(1, &it->second.m_depth);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or makes the GPU copy of a mesh and uploads it again when the mesh's version has moved; a
// mesh without vertices or triangles gives null. The pointer leads into m_meshes, and DrawView
// keeps several while it asks for more, so entries must stay where they are when others are added.
const GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh)
{
    if (!mesh || mesh->Triangles().empty() || mesh->Vertices().empty())
        return nullptr;
    auto it = m_meshes.find(mesh.get());
    if (it != m_meshes.end() && it->second.m_owner.expired()) {
        glDeleteVertexArrays(1, &it->second.m_vao);
        glDeleteBuffers(1, &it->second.m_vbo);
        glDeleteBuffers(1, &it->second.m_ebo);
        m_meshes.erase(it);
        it = m_meshes.end();
    }
    if (it != m_meshes.end() && it->second.m_version == mesh->Version())
        return &it->second;
    if (it == m_meshes.end()) {
        GpuMesh created;
        created.m_owner = mesh;
        glGenVertexArrays(1, &created.m_vao);
        glGenBuffers(1, &created.m_vbo);
        glGenBuffers(1, &created.m_ebo);
        glBindVertexArray(created.m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, created.m_vbo);
        // Bound while the vertex array is bound, the index buffer becomes part of it, so DrawMesh
        // has to bind the vertex array only.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, created.m_ebo);
        constexpr GLsizei stride = VERTEX_FLOATS * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
        it = m_meshes.emplace(mesh.get(), created).first;
    }
    const auto& vertices = mesh->Vertices();
    const auto& normals = mesh->Normals();
    const auto& colours = mesh->Colors();
    const auto& uvs = mesh->GetUVs(0);
    const auto& decalUvs = mesh->GetUVs(1);
    std::vector<float> data;
    data.reserve(vertices.size() * VERTEX_FLOATS);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A list whose length differs from the vertices' is ignored as a whole and a default
        // stands in: no normal, white, uv (0, 0). The decal's default of (-1, -1) lies outside 0
        // to 1, where the numbered shader lays no decal.
        const Vector3 n = normals.size() == vertices.size() ? normals[i] : Vector3::Zero();
        const Color c = colours.size() == vertices.size() ? colours[i] : Color::White();
        const Vector2 uv = uvs.size() == vertices.size() ? uvs[i] : Vector2{0.0f, 0.0f};
        const Vector2 decal = decalUvs.size() == vertices.size() ? decalUvs[i] : Vector2{-1.0f, -1.0f};
        data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y,
                                 decal.x, decal.y});
    }
    // Copied into GL's own unsigned type, because DrawMesh tells glDrawElements to read
    // GL_UNSIGNED_INT.
    std::vector<GLuint> indices(mesh->Triangles().begin(), mesh->Triangles().end());
    GpuMesh& gpu = it->second;
    // Must precede the index upload: which index buffer GL_ELEMENT_ARRAY_BUFFER means depends on
    // the vertex array in use, so under another one the upload would go into that mesh's indices.
    glBindVertexArray(gpu.m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.m_vbo);
    const GLenum usage = mesh->IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), usage);
    gpu.m_indexCount = static_cast<int>(indices.size());
    // Noted after the upload, so the next call with the same version returns early.
    gpu.m_version = mesh->Version();
    // Normals only count when every vertex has one.
    gpu.m_hasNormals = normals.size() == vertices.size();
    return &gpu;
}

// The order of the tests matters. What a camera drew exists only on the GPU, so its target is
// looked for first; then comes a copy of the current version, and only then an upload. The white
// pixel answers for a null or empty texture and for kinds that have no pixels to read here.
unsigned GlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture)
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return m_white;
    // A render texture that a camera has drawn shows what it drew.
    if (auto target = m_targets.find(texture.get()); target != m_targets.end() && !target->second.m_owner.expired())
        return target->second.m_colour;
    auto it = m_textures.find(texture.get());
    if (it != m_textures.end() && it->second.m_owner.expired()) {
        glDeleteTextures(1, &it->second.m_texture);
        m_textures.erase(it);
        it = m_textures.end();
    }
    // The entry outlives a change of content: the same GL name is filled again, so a name handed
    // out earlier in the frame then shows the new pixels.
    if (it != m_textures.end() && it->second.m_version == texture->UpdateCount())
        return it->second.m_texture;
    const auto* image = dynamic_cast<const Texture2D*>(texture.get());
    const auto* cleared = dynamic_cast<const RenderTexture*>(texture.get());
    if (!image && !cleared)
        return m_white;
    if (it == m_textures.end()) {
        GLuint created = 0;
        glGenTextures(1, &created);
        it = m_textures.emplace(texture.get(), GpuTexture{texture, created, 0}).first;
    }
    const int width = texture->Width(), height = texture->Height();
    // Uses whichever texture unit is active and leaves the texture bound there; callers bind the
    // name they get back in any case.
    glBindTexture(GL_TEXTURE_2D, it->second.m_texture);
    // Ours run from the bottom row, as GL's do.
    if (image && static_cast<int>(image->PixelData().size()) >= width * height * image->BytesPerPixel()) {
        const bool alpha = image->Format() == TextureFormat::RGBA32;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, alpha ? GL_RGBA : GL_RGB,
                     GL_UNSIGNED_BYTE, image->PixelData().data());
    } else {
        // Taken for a render texture that no camera has drawn, and for an image holding fewer
        // bytes than its size and format call for, where glTexImage2D would read past the end. A
        // pixel at a time is slower, but goes through GetPixel.
        std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = image ? image->GetPixel(x, y) : cleared->GetPixel(x, y);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    it->second.m_version = texture->UpdateCount();
    // Counts uploads of whole images made here; glyphs and the storage of render targets are left
    // out.
    ++m_uploads;
    return it->second.m_texture;
}

// Null means the camera draws to the output, but also that its texture has no size or GL refuses
// the framebuffer. RenderCamera tells these apart by asking the camera for its texture again.
GlRenderer::GpuTarget* GlRenderer::TargetFor(const Camera& camera)
{
    const std::shared_ptr<RenderTexture>& target = camera.TargetTexture();
    if (!target || target->Width() <= 0 || target->Height() <= 0)
        return nullptr;
    auto it = m_targets.find(target.get());
    // A texture whose size has changed gets a new target, since colour and depth must match it;
    // what the old target showed is gone until the camera draws again.
    if (it != m_targets.end() && (it->second.m_owner.expired() || it->second.m_width != target->Width() ||
                                  it->second.m_height != target->Height())) {
        glDeleteFramebuffers(1, &it->second.m_framebuffer);
        glDeleteTextures(1, &it->second.m_colour);
        glDeleteRenderbuffers(1, &it->second.m_depth);
        m_targets.erase(it);
        it = m_targets.end();
    }
    if (it != m_targets.end())
        return &it->second;
    GpuTarget created;
    created.m_owner = std::shared_ptr<const Texture>(target);
    created.m_width = target->Width();
    created.m_height = target->Height();
    glGenTextures(1, &created.m_colour);
    glBindTexture(GL_TEXTURE_2D, created.m_colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, created.m_width, created.m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenRenderbuffers(1, &created.m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, created.m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, created.m_width, created.m_height);
    glGenFramebuffers(1, &created.m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, created.m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, created.m_colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, created.m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Console::Error("Cannot make a render target of " + std::to_string(created.m_width) + "x" +
                       std::to_string(created.m_height));
        glDeleteFramebuffers(1, &created.m_framebuffer);
        glDeleteTextures(1, &created.m_colour);
        glDeleteRenderbuffers(1, &created.m_depth);
        // The framebuffer just deleted was the one bound, so the output is put back.
        BindOutput();
        return nullptr;
    }
    return &m_targets.emplace(target.get(), created).first->second;
}

void GlRenderer::SetLights()
{
    std::array<float, MAX_LIGHTS * 3> directions{}, colours{};
    int count = 0;
    // Writes the next slot without checking for room; callers must keep count below MAX_LIGHTS.
    const auto add = [&](const Vector3& direction, const Color& colour, float intensity) {
        directions[count * 3] = direction.x;
        directions[count * 3 + 1] = direction.y;
        directions[count * 3 + 2] = direction.z;
        colours[count * 3] = colour.r * intensity;
        colours[count * 3 + 1] = colour.g * intensity;
        colours[count * 3 + 2] = colour.b * intensity;
        ++count;
    };
    // Added first, so it has its slot whatever the scene holds; the scene's lights share the three
    // that are left.
    add(KEY_LIGHT, Color::White(), 1.0f - AMBIENT);
    // The scene's own directional lights add to the key light, softened so a bright one does not
    // wash the court out.
    for (const Light* light : Object::FindObjectsOfType<Light>()) {
        if (count == MAX_LIGHTS)
            break;
        // A light of intensity 1 square to a face adds 0.35. Together with the 1.0 of ambient and
        // key light that makes 1.35, which the shader caps at 1.25.
        if (light->Type() == LightType::Directional && light->IsActiveAndEnabled())
            add(light->GetSceneObject()->GetTransform()->Forward().Normalized(), light->GetColor(), 0.35f * light->Intensity());
    }
    // Uniform values belong to one program and not to the context, so each build gets its own
    // copy. Slots past count stay zero and the shader's loop does not reach them.
    for (const MeshProgram* program : MeshPrograms()) {
        glUseProgram(program->m_program);
        glUniform3fv(program->m_lightDirections, MAX_LIGHTS, directions.data());
        glUniform3fv(program->m_lightColours, MAX_LIGHTS, colours.data());
        glUniform1i(program->m_lightCount, count);
        glUniform1f(program->m_ambient, AMBIENT);
    }
}

void GlRenderer::RenderCamera(const Camera& camera, const std::vector<Renderer*>& visible)
{
    GpuTarget* target = TargetFor(camera);
    // A camera whose texture cannot be drawn into draws nothing, instead of landing on the output.
    if (camera.TargetTexture() && !target)
        return;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
        // Being above 0 also tells DrawView that it draws into a texture, where the background
        // keeps its alpha.
        m_targetHeight = target->m_height;
        // Every drawing takes a number not used before, which ContentVersion hands out. A UI quad
        // showing this texture thus counts as changed, and the cached layer does not go on showing
        // the old picture.
        target->m_drawn = ++m_targetDrawings;
    } else {
        BindOutput();
        m_targetHeight = 0;
        m_cameraDrewOutput = true;
    }
    const Rect pixels = camera.PixelRect();
    // The origin rounds down and the size rounds up: a width of 0.5 still gets one pixel, and only
    // a zero or negative size is turned away below.
    const int x = static_cast<int>(std::floor(pixels.x)), y = static_cast<int>(std::floor(pixels.y));
    const int width = static_cast<int>(std::ceil(pixels.width)), height = static_cast<int>(std::ceil(pixels.height));
    if (width <= 0 || height <= 0)
        return;
    DrawView(camera, visible, x, y, width, height, true);
}

// Draws the renderers into one corner pixel of the output, so their meshes and textures are
// uploaded and their draw states built before they are first seen. DrawView is told not to clear,
// which leaves the rest of the output alone.
void GlRenderer::Prepare(const Camera& camera, const std::vector<Renderer*>& renderers)
{
    BindOutput();
    m_targetHeight = 0;
    // Software GL builds a draw state's code the first time it is drawn, whatever the pixels.
    DrawView(camera, renderers, 0, 0, 1, 1, false);
    // DrawView ends with the scissor off. Without it the clear below would wipe the whole output
    // instead of the one pixel that was drawn.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawView(const Camera& camera, const std::vector<Renderer*>& visible, int x, int y, int width, int height,
                          bool clear)
{
    glViewport(x, y, width, height);
    // The viewport does not bound glClear, the scissor does: a camera on the left half of the
    // output then clears that half only.
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (clear ? camera.ClearFlags() : CameraClearFlags::Nothing) {
    case CameraClearFlags::SolidColor:
    case CameraClearFlags::Skybox: {
        const Color background = camera.BackgroundColor();
        // In a render texture the background's alpha is kept, so what shows the texture later can
        // be see-through there; the output itself stays opaque.
        glClearColor(background.r, background.g, background.b, m_targetHeight > 0 ? background.a : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }

    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * view;
    std::vector<DrawItem> opaque, blended;
    std::vector<TrailRenderer*> trails;
    for (Renderer* renderer : visible) {
        // Trails have no mesh to look up. They are set aside and built to face this camera once
        // the meshes are drawn.
        if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) {
            trails.push_back(trail);
            continue;
        }
        const GpuMesh* mesh = MeshFor(MeshOf(*renderer));
        if (!mesh)
            continue;
        const Vector3 centre = renderer->GetSceneObject()->GetTransform()->Position();
        // The camera looks along negative z in view space, so a centre at z = -5 is 5 away. The
        // distance is that of the object's position, one value for the whole mesh. On the next
        // line only the tint's alpha decides, with 0.999 and above counting as opaque; an alpha in
        // the texture does not move a surface to the blended list.
        DrawItem item{mesh, renderer, -view.MultiplyPoint3x4(centre).z};
        (TintOf(renderer->SharedMaterial().get()).a < 0.999f ? blended : opaque).push_back(item);
    }
    // Near first for opaque surfaces (the depth test skips what they hide), far first for blended ones.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.m_distance < b.m_distance; });
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.m_distance > b.m_distance; });

    // The camera's uniforms go to every program; each draw then picks its own.
    const Transform* eye = camera.GetSceneObject()->GetTransform();
    const Vector3 right = eye->Right(), up = eye->Up(), back = -eye->Forward();
    std::array<float, 9> figureLights{}, figureColours{};
    const Vector3 towards[] = {FIGURE_KEY, FIGURE_FILL, FIGURE_RIM};
    // The rim's slot carries only its strength. Its colour differs from material to material, so
    // DrawMesh sets it and the shader multiplies the two.
    const Color colours[] = {FIGURE_KEY_COLOUR, FIGURE_FILL_COLOUR, Color{FIGURE_RIM_STRENGTH, FIGURE_RIM_STRENGTH, FIGURE_RIM_STRENGTH, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        // From the camera's axes to the world's. For a camera looking along +z with y up, back is
        // (0, 0, -1), so FIGURE_RIM (0.3, 0.5, -0.8) becomes about (0.30, 0.51, 0.81): further
        // along the view, behind the figure.
        const Vector3 world = (right * towards[i].x + up * towards[i].y + back * towards[i].z).Normalized();
        figureLights[i * 3] = world.x;
        figureLights[i * 3 + 1] = world.y;
        figureLights[i * 3 + 2] = world.z;
        figureColours[i * 3] = colours[i].r;
        figureColours[i * 3 + 1] = colours[i].g;
        figureColours[i * 3 + 2] = colours[i].b;
    }
    const Vector3 eyePosition = eye->Position();
    for (const MeshProgram* program : MeshPrograms()) {
        glUseProgram(program->m_program);
        glUniformMatrix4fv(program->m_viewProjection, 1, GL_FALSE, &viewProjection.ToGlm()[0][0]);
        // The samplers are given units, not textures: 0 for the main texture, 1 and 2 for the
        // decal's colour and cover. BindDecal must use the same numbers.
        glUniform1i(program->m_texture, 0);
        glUniform1i(program->m_decal, 1);
        glUniform1i(program->m_decalAlpha, 2);
        glUniform1i(program->m_unlit, 0);
        glUniform3f(program->m_eye, eyePosition.x, eyePosition.y, eyePosition.z);
        glUniform3fv(program->m_figureLights, 3, figureLights.data());
        glUniform3fv(program->m_figureColours, 3, figureColours.data());
    }
    // Leaves the plain program in use.
    SetLights();
    // Has to name the program that SetLights left in use, the last of MeshPrograms. With another
    // one last, the first UseMeshProgram would skip a switch that is needed.
    m_mesh = &m_plainMesh;
    glBindSampler(1, m_clampSampler);
    glBindSampler(2, m_clampSampler);
    // Left active for the item loops, since DrawMesh binds the main texture to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_repeatSampler);
    glEnable(GL_DEPTH_TEST);
    // A surface at exactly the depth already stored still draws, so a second one in the same place
    // goes over the first.
    glDepthFunc(GL_LEQUAL);
    // Culling would punch holes into models wound the other way, and a trail's strip may show the
    // camera either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that cover adds up: 0.5 over an opaque 1.0 gives 0.5 + 1.0 *
    // 0.5 = 1.0. With the colour's factors it would be 0.25 + 0.5 = 0.75, and a render texture
    // would turn see-through wherever something blended was drawn.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawItem& item : opaque)
        DrawMesh(item);
    // Blended surfaces and trails are still hidden by opaque ones in front, but store no depth, so
    // one does not cut away another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended)
        DrawMesh(item);
    DrawTrails(camera, trails);
    // Back on before anyone clears: with the mask off, glClear would leave the depth buffer as it
    // is.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    BindOutput();
    m_targetHeight = 0;
    glViewport(0, 0, Screen::Width(), Screen::Height());
}

void GlRenderer::DrawMesh(const DrawItem& item)
{
    const Material* material = item.m_renderer->SharedMaterial().get();
    const Matrix4x4 model = item.m_renderer->GetSceneObject()->GetTransform()->LocalToWorldMatrix();
    // The inverse transpose keeps normals square to the surface under uneven scale: where a model
    // is stretched by 2 along x, the normal's x is halved rather than doubled.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model.ToGlm())));
    const Color tint = TintOf(material);
    // Both pages are needed, colour and cover; with only one of them the surface is drawn by the
    // build without a decal.
    const bool numbered = material && material->GetTexture(DECAL_TEXTURE) && material->GetTexture(DECAL_ALPHA);
    const Shader* shader = material ? material->GetShader().get() : nullptr;
    const bool figure = shader && shader->Name().starts_with(FIGURE_SHADER_PREFIX);
    if (figure) {
        UseMeshProgram(numbered ? m_numberedFigure : m_plainFigure);
        const Color rim = material->HasVector(RIM_COLOUR) ? material->GetColor(RIM_COLOUR) : FIGURE_RIM_COLOUR;
        // glUniform writes into the program in use, so this has to follow UseMeshProgram, which
        // also makes m_mesh hold the matching locations.
        glUniform3f(m_mesh->m_rimColour, rim.r, rim.g, rim.b);
    } else {
        UseMeshProgram(numbered ? m_numberedMesh : m_plainMesh);
    }
    glUniformMatrix4fv(m_mesh->m_model, 1, GL_FALSE, &model.ToGlm()[0][0]);
    glUniformMatrix3fv(m_mesh->m_normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4f(m_mesh->m_tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1i(m_mesh->m_hasNormals, item.m_mesh->m_hasNormals ? 1 : 0);
    // Glows and ribbons shine by themselves.
    const bool unlit = shader && shader->Name().starts_with("Unlit");
    // Set for every item, since a uniform keeps its value from the last draw with the same
    // program.
    glUniform1i(m_mesh->m_unlit, unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(TextureOf(material)));
    if (numbered)
        BindDecal(*material);
    glBindVertexArray(item.m_mesh->m_vao);
    glDrawElements(GL_TRIANGLES, item.m_mesh->m_indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

// m_mesh must already be a numbered build. Without tile properties the decal spans the whole page.
// With offset (0.5, 0) and size (0.25, 0.25) the shader reads u from 0.5 to 0.75 and v from 0 + 1
// - 0.25 = 0.75 up to 1, a cell in the page's top row; an offset of -0.25 in y is the row below.
void GlRenderer::BindDecal(const Material& material)
{
    const Vector4 tile = material.HasVector(DECAL_TILE) ? material.GetVector(DECAL_TILE) : Vector4{0, 0, 0, 0};
    const Vector4 size = material.HasVector(DECAL_TILE_SIZE) ? material.GetVector(DECAL_TILE_SIZE) : Vector4{1, 1, 0, 0};
    glUniform4f(m_mesh->m_decalTile, tile.x, tile.y, size.x, size.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(material.GetTexture(DECAL_TEXTURE)));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, TextureFor(material.GetTexture(DECAL_ALPHA)));
    // Back to unit 0, where DrawMesh binds the next main texture.
    glActiveTexture(GL_TEXTURE0);
}

// Builds each trail as a flat ribbon turned toward the camera, directly in world space, hence the
// identity model matrix. DrawView calls it last, with depth writing still off.
void GlRenderer::DrawTrails(const Camera& camera, const std::vector<TrailRenderer*>& trails)
{
    if (trails.empty())
        return;
    UseMeshProgram(m_plainMesh);
    const Vector3 eye = camera.GetSceneObject()->GetTransform()->Position();
    const Matrix4x4 identity = Matrix4x4::Identity();
    glUniformMatrix4fv(m_mesh->m_model, 1, GL_FALSE, &identity.ToGlm()[0][0]);
    glUniform1i(m_mesh->m_unlit, 1);
    glUniform1i(m_mesh->m_hasNormals, 0);
    glBindVertexArray(m_trailVao);
    // The array buffer binding is not part of the vertex array's state, and glBufferData below
    // fills whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, m_trailVbo);
    std::vector<float> strip;
    for (const TrailRenderer* trail : trails) {
        const int count = trail->PositionCount();
        // One point has no direction, and the age below would divide by count - 1 = 0.
        if (count < 2)
            continue;
        const Color tint = TintOf(trail->SharedMaterial().get());
        const float halfWidth = 0.5f * trail->WidthMultiplier();
        strip.clear();
        for (int i = 0; i < count; ++i) {
            const Vector3 point = trail->GetPosition(i);
            // The direction at a point runs from the one before to the one after; the first and
            // last points use the single neighbour they have.
            const Vector3 along = trail->GetPosition(std::min(i + 1, count - 1)) - trail->GetPosition(std::max(i - 1, 0));
            // Square to both the path and the line of sight, so the ribbon turns its full width to
            // the eye.
            Vector3 side = Vector3::Cross(along, eye - point);
            // Where the path points straight at the eye, or points coincide, there is no side to
            // take; the ribbon closes to nothing there instead of a near-zero vector being
            // normalised.
            side = side.Magnitude() > 1e-6f ? side.Normalized() * halfWidth : Vector3::Zero();
            // The tail fades out and narrows toward its oldest point.
            const float age = static_cast<float>(i) / static_cast<float>(count - 1);
            for (const float s : {-1.0f, 1.0f}) {
                // The scale runs from 0.3 at index 0 to 1.0 at the last point: a half width of 0.1
                // starts at 0.03 and ends at 0.1.
                const Vector3 corner = point + side * (s * (0.3f + 0.7f * age));
                // In order: position, a fixed upward normal, white with the age as alpha, then uv
                // with the age along the trail and 0 or 1 across it.
                strip.insert(strip.end(), {corner.x, corner.y, corner.z, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, age, age,
                                           s < 0 ? 0.0f : 1.0f});
            }
        }
        glUniform4f(m_mesh->m_tint, tint.r, tint.g, tint.b, tint.a);
        glBindTexture(GL_TEXTURE_2D, TextureFor(TextureOf(trail->SharedMaterial().get())));
        // Giving the buffer new storage for each trail lets GL keep the data of the one just
        // drawn, instead of waiting for that draw before overwriting it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(), GL_STREAM_DRAW);
        // Two vertices a point: 10 points give 20 vertices and a strip of 18 triangles.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size() / 12));
        ++m_drawCalls;
    }
    glUniform1i(m_mesh->m_unlit, 0);
}

// Opens a face once for each path and pixel size. A failure is stored as null as well, so it is
// logged once and not again for each piece of text in each frame.
_TTF_Font* GlRenderer::FontFor(const std::string& path, int pixelSize)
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

// Gives the glyph's place in the atlas, drawing it there the first time. A glyph with nothing to
// show, for want of a font or because it is too large, is stored as not drawn and gives null from
// then on without being tried again.
const GlRenderer::Glyph* GlRenderer::GlyphFor(const std::string& path, int pixelSize, bool embolden, char32_t code)
{
    const auto key = std::make_tuple(path, pixelSize, embolden, code);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return it->second.m_drawn ? &it->second : nullptr;
    Glyph glyph;
    TTF_Font* font = FontFor(path, pixelSize);
    SDL_Surface* rendered = nullptr;
    if (font) {
        // Bold and plain glyphs of one face and size share a font object, so the style left by the
        // last glyph cannot be relied on.
        TTF_SetFontStyle(font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
    }
    // On a little-endian machine this packed format lies in memory as the bytes R, G, B, A, the
    // order in which GL_RGBA with unsigned bytes reads them.
    SDL_Surface* pixels = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rendered)
        SDL_FreeSurface(rendered);
    // Strictly smaller than the page, to leave room for the gap: a glyph 1023 wide plus 1 just
    // fills the 1024.
    if (pixels && pixels->w > 0 && pixels->h > 0 && pixels->w < GLYPH_PAGE_SIZE && pixels->h < GLYPH_PAGE_SIZE) {
        // Shelves across atlas pages: a new row when the glyph does not fit, a new page when no row does.
        if (m_glyphPages.empty() || m_penX + pixels->w + 1 > GLYPH_PAGE_SIZE) {
            m_penX = 0;
            // Moves past the tallest glyph of the row and a gap of one pixel: after a row 20 high
            // at 0 the next begins at 21. The gap keeps linear filtering from picking up a
            // neighbour.
            m_penY += m_rowHeight + 1;
            m_rowHeight = 0;
        }
        if (m_glyphPages.empty() || m_penY + pixels->h + 1 > GLYPH_PAGE_SIZE) {
            GLuint page = 0;
            glGenTextures(1, &page);
            glBindTexture(GL_TEXTURE_2D, page);
            // The gaps between glyphs are never written, and storage made without data has
            // undefined content, so the page starts out transparent.
            std::vector<std::uint8_t> clear(static_cast<std::size_t>(GLYPH_PAGE_SIZE) * GLYPH_PAGE_SIZE * 4, 0);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLYPH_PAGE_SIZE, GLYPH_PAGE_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         clear.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            m_glyphPages.push_back(page);
            // Only the newest page takes glyphs. Earlier ones stay as they are, since stored
            // glyphs still point into them.
            m_penX = m_penY = m_rowHeight = 0;
        }
        // The surface runs from the top row; GL's rows from the bottom, so the glyph is flipped.
        std::vector<std::uint8_t> flipped(static_cast<std::size_t>(pixels->w) * pixels->h * 4);
        // Source rows are stepped by the surface's pitch, which may be wider than its pixels,
        // while the copy is packed tight. With 3 rows, row 0 lands in row 2 and row 2 in row 0.
        SDL_LockSurface(pixels);
        for (int row = 0; row < pixels->h; ++row)
            std::copy_n(static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::size_t>(row) * pixels->pitch,
                        pixels->w * 4, &flipped[static_cast<std::size_t>(pixels->h - 1 - row) * pixels->w * 4]);
        SDL_UnlockSurface(pixels);
        glBindTexture(GL_TEXTURE_2D, m_glyphPages.back());
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_penX, m_penY, pixels->w, pixels->h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glyph.m_page = m_glyphPages.back();
        glyph.m_width = pixels->w;
        glyph.m_height = pixels->h;
        // After the flip, v0 is the glyph's bottom edge and v1 its top, which is how AddText pairs
        // them with the corners.
        glyph.m_u0 = static_cast<float>(m_penX) / GLYPH_PAGE_SIZE;
        glyph.m_v0 = static_cast<float>(m_penY) / GLYPH_PAGE_SIZE;
        glyph.m_u1 = static_cast<float>(m_penX + pixels->w) / GLYPH_PAGE_SIZE;
        glyph.m_v1 = static_cast<float>(m_penY + pixels->h) / GLYPH_PAGE_SIZE;
        glyph.m_drawn = true;
        m_penX += pixels->w + 1;
        m_rowHeight = std::max(m_rowHeight, pixels->h);
    }
    if (pixels)
        SDL_FreeSurface(pixels);
    const Glyph& stored = m_glyphs.emplace(key, glyph).first->second;
    return stored.m_drawn ? &stored : nullptr;
}

void GlRenderer::AddQuad(unsigned texture, const Vector2* positions, const Vector2* uvs, const Color& colour, bool clipped,
                         const Rect& clip, bool premultiplied)
{
    int box[4] = {0, 0, 0, 0};
    Vector2 cutPositions[4], cutUvs[4];
    if (clipped) {
        // Rounded outward to whole pixels, as a scissor needs: x from 10.3 to 50.2 becomes 10 to
        // 51, a width of 41.
        const int x0 = static_cast<int>(std::floor(clip.xMin())), x1 = static_cast<int>(std::ceil(clip.xMax()));
        const int y0 = static_cast<int>(std::floor(clip.yMin())), y1 = static_cast<int>(std::ceil(clip.yMax()));
        box[0] = x0;
        box[1] = y0;
        box[2] = std::max(0, x1 - x0);
        box[3] = std::max(0, y1 - y0);
        // An empty clip hides the quad. Leaving here also keeps an empty box from ClipUpright.
        if (box[2] == 0 || box[3] == 0)
            return;
        // An upright quad is cut to the box here, so it joins its neighbours' draw instead of
        // needing a scissor of its own.
        switch (ClipUpright(positions, uvs, box, cutPositions, cutUvs)) {
        case Clipping::Outside: return;
        case Clipping::Inside: clipped = false; break;
        case Clipping::Cut:
            clipped = false;
            // These now point at the arrays above, which last until the vertices are copied at the
            // end.
            positions = cutPositions;
            uvs = cutUvs;
            break;
        case Clipping::NotUpright: break;
        }
    }
    // Only the last run can be joined. Adding to an earlier one would save a draw, but would put
    // this quad beneath what was added since. The box matters only while a scissor is still
    // needed.
    const bool sameRun = !m_uiRuns.empty() && m_uiRuns.back().m_texture == texture && m_uiRuns.back().m_clipped == clipped &&
                         m_uiRuns.back().m_premultiplied == premultiplied &&
                         (!clipped || std::equal(box, box + 4, m_uiRuns.back().m_clip));
    if (!sameRun) {
        UiRun run;
        run.m_texture = texture;
        run.m_clipped = clipped;
        run.m_premultiplied = premultiplied;
        std::copy(box, box + 4, run.m_clip);
        run.m_first = static_cast<int>(m_uiVertices.size());
        m_uiRuns.push_back(run);
    }
    // Two triangles meeting along the diagonal from bottom left to top right, with corners counted
    // as bottom left, top left, top right, bottom right.
    static constexpr int CORNERS[6] = {0, 1, 2, 0, 2, 3};
    for (const int k : CORNERS)
        m_uiVertices.push_back({positions[k].x, positions[k].y, uvs[k].x, uvs[k].y, colour.r, colour.g, colour.b, colour.a});
    // The vertices of a run lie side by side in m_uiVertices, so its first index and this count
    // are all FlushUi needs.
    m_uiRuns.back().m_count += 6;
}

void GlRenderer::AddText(const ui::DrawTextRun& run)
{
    if (!run.m_font || run.m_pixelSize <= 0.0f)
        return;
    // Glyphs are drawn at whole pixel sizes, 15.6 at 16, while the pen below advances by the exact
    // size.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(run.m_pixelSize)));
    const std::string& path = run.m_font->FacePath(run.m_style).string();
    // A bold style drawn from the regular face is emboldened, as the layout assumes.
    const bool embolden = ui::HasStyle(run.m_style, ui::FontStyles::Bold) &&
                          run.m_font->FacePath(run.m_style) == run.m_font->FacePath(ui::FontStyles::Normal);
    TTF_Font* font = FontFor(path, pixelSize);
    if (!font)
        return;
    // All glyphs of the run hang from this one line, the font's ascent above the baseline, with y
    // counted upward: a baseline at 100 and an ascent of 12 put the top at 112, and a glyph
    // picture 15 high reaches down to 97.
    const float top = std::round(run.m_baselineOrigin.y + static_cast<float>(TTF_FontAscent(font)));
    float pen = run.m_baselineOrigin.x;
    for (std::size_t i = 0; i < run.m_text.size();) {
        // Moves i past the bytes it reads; the loop has no step of its own.
        const char32_t code = ui::NextCodePoint(run.m_text, i);
        if (const Glyph* glyph = GlyphFor(path, pixelSize, embolden, code)) {
            // Edges on whole pixels match the glyph's texels to the screen's pixels and keep text
            // sharp. The pen keeps its fraction, so rounding does not add up: 10.4 is drawn at 10,
            // and after an advance of 7.4 the pen is at 17.8 and draws at 18.
            const float left = std::round(pen), right = left + static_cast<float>(glyph->m_width);
            const float bottom = top - static_cast<float>(glyph->m_height);
            const Vector2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
            const Vector2 uvs[4] = {{glyph->m_u0, glyph->m_v0}, {glyph->m_u0, glyph->m_v1}, {glyph->m_u1, glyph->m_v1},
                                    {glyph->m_u1, glyph->m_v0}};
            AddQuad(glyph->m_page, corners, uvs, run.m_color, run.m_clipped, run.m_clipRect);
        }
        // A code without a picture, such as a space, still moves the pen.
        pen += run.m_font->Advance(code, run.m_pixelSize, run.m_style) + run.m_characterSpacing;
    }
}

void GlRenderer::RenderOverlay(const ui::DrawList& list)
{
    m_firstFrameDrawn = true;
    BindOutput();
    m_targetHeight = 0;
    m_uiVertices.clear();
    m_uiRuns.clear();
    const std::size_t count = list.m_commands.size();
    // Text runs keep 0: all that decides their look is in the command itself. Quads need a version
    // because their texture's pixels can change while the command stays equal.
    std::vector<std::uint32_t> versions(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (const auto* quad = std::get_if<ui::DrawQuad>(&list.m_commands[i]))
            versions[i] = ContentVersion(quad->m_texture);
    // How many commands from the start are as they were last frame.
    std::size_t still = 0;
    // Stops at the first difference, since what follows is drawn over it and cannot be cached
    // beneath. With 100 commands of which only the one at index 40 changed, `still` is 40.
    while (still < count && still < m_previous.size() && versions[still] == m_previousVersions[still] &&
           SameCommand(list.m_commands[still], m_previous[still]))
        ++still;
    // This call and the next draw through the shared vertex lists and leave them empty, so both
    // have to come before the loop adds this frame's quads. The group is also found by comparing
    // with m_previous, which is replaced below.
    const std::size_t group = PrepareMovingGroup(list, versions, still);
    // The layer already shows the commands before this index, so the loop starts here.
    std::size_t i = DrawCachedLayer(list, still);
    m_previous = list.m_commands;
    m_previousVersions = std::move(versions);
    for (; i < count; ++i) {
        // Once the cached layer has taken in the group's first command, i starts beyond it and
        // what is left of the group is drawn command by command. Without a group the index is one
        // that i never reaches.
        if (i == group) {
            AddGroupCopy();
            // One less than the group's length, because the loop adds one itself: a group of 12 at
            // index 40 continues at 52.
            i += m_group.m_commands.size() - 1;
            continue;
        }
        AddCommand(list.m_commands[i]);
    }
    FlushUi(Screen::Width(), Screen::Height());
}

void GlRenderer::AddCommand(const ui::DrawCommand& command)
{
    if (const auto* run = std::get_if<ui::DrawTextRun>(&command)) {
        AddText(*run);
        return;
    }
    const auto& quad = std::get<ui::DrawQuad>(command);
    // With no alpha the blending leaves the target as it is; returning here also spares the upload
    // of the quad's texture.
    if (quad.m_color.a <= 0.0f)
        return;
    AddQuad(TextureFor(quad.m_texture), quad.m_positions.data(), quad.m_uvs.data(), quad.m_color, quad.m_clipped,
            quad.m_clipRect);
}

// A number that moves when the texture's pixels may have changed. It means something only against
// an earlier number of the same texture, so RenderOverlay compares the command, with its texture,
// alongside.
std::uint32_t GlRenderer::ContentVersion(const std::shared_ptr<const Texture>& texture) const
{
    if (!texture)
        return 0;
    // What a camera draws into a texture changes without the texture's counter moving.
    if (auto target = m_targets.find(texture.get()); target != m_targets.end())
        return target->second.m_drawn;
    return texture->UpdateCount();
}

// Puts the start of the list on the output from the cache, filling the cache first when that pays,
// and gives the number of commands dealt with. With 0 the caller draws the whole list.
std::size_t GlRenderer::DrawCachedLayer(const ui::DrawList& list, std::size_t still)
{
    const int width = Screen::Width(), height = Screen::Height();
    // The pixels the still commands cover, up to each.
    std::vector<float> area(still + 1, 0.0f);
    // A running sum: area[i] is what the first i commands cover, overlaps counted again each time.
    // Text and fully transparent quads add nothing.
    for (std::size_t i = 0; i < still; ++i) {
        const auto* quad = std::get_if<ui::DrawQuad>(&list.m_commands[i]);
        area[i + 1] = area[i] + (quad && quad->m_color.a > 0.0f ? CoveredArea(*quad) : 0.0f);
    }

    // The cache holds the first m_count commands as they were drawn last frame; under a camera's
    // picture, or at another size, it cannot stand for them.
    const bool usable = !m_cameraDrewOutput && m_layer.m_width == width && m_layer.m_height == height;
    // When a command inside the cached part has changed the whole cache is dropped, since one
    // command cannot be taken out of a finished picture.
    if (!usable || still < m_layer.m_count)
        m_layer.m_count = 0;
    // Copying the cache costs a screen of pixels: worth it only over layers that cover more.
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    // The sums never fall along the list, so this ends either at `still` or at 0: all the still
    // commands are worth caching, or none. On a 1000x800 screen they must cover 1.5 * 800,000 =
    // 1,200,000 pixels.
    std::size_t wanted = still;
    while (wanted > 0 && area[wanted] < CACHE_WORTH_SCREENS * screen)
        --wanted;
    if (m_layer.m_count > 0) {
        // A cache that still holds is kept while more settles under it (a blinking caret above
        // would otherwise have it drawn again and again); after a while it takes the rest in.
        m_layer.m_growFrames = wanted > m_layer.m_count ? m_layer.m_growFrames + 1 : 0;
        // A cache of 40 commands with 60 of them still is copied as it is for 29 frames, and in
        // the 30th it is drawn anew with 60. A frame in which no more than the cached part holds
        // still starts the count over.
        if (m_layer.m_growFrames < CACHE_GROW_FRAMES) {
            CopyCachedLayer();
            return m_layer.m_count;
        }
    }
    m_layer.m_growFrames = 0;
    if (!usable || wanted == 0) {
        m_layer.m_count = 0;
        // A new screen size costs one frame without the cache: the old texture goes and the size
        // is noted, which makes the cache usable in the next frame. While a camera draws to the
        // output, texture and size are both kept.
        if (!m_cameraDrewOutput && m_layer.m_framebuffer && (m_layer.m_width != width || m_layer.m_height != height)) {
            glDeleteFramebuffers(1, &m_layer.m_framebuffer);
            glDeleteTextures(1, &m_layer.m_colour);
            m_layer.m_framebuffer = m_layer.m_colour = 0;
        }
        if (!m_cameraDrewOutput) {
            m_layer.m_width = width;
            m_layer.m_height = height;
        }
        return 0;
    }
    // The first `wanted` commands held still since last frame: drawn into the cache once, they are
    // copied from it while they keep holding.
    if (!m_layer.m_framebuffer)
        MakeLayerTarget(width, height, m_layer.m_colour, m_layer.m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_layer.m_framebuffer);
    // Under the canvases, with no camera drawn, the output holds what BeginFrame cleared it to.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (std::size_t i = 0; i < wanted; ++i)
        AddCommand(list.m_commands[i]);
    FlushUi(width, height);
    // The cached commands have been drawn; left in the lists they would be drawn a second time
    // with the commands above them.
    m_uiVertices.clear();
    m_uiRuns.clear();
    BindOutput();
    m_layer.m_count = wanted;
    CopyCachedLayer();
    return wanted;
}

void GlRenderer::CopyCachedLayer()
{
    // The cache stands for everything drawn over the cleared output, so it replaces the output's
    // pixels outright: a copy, not a blended quad.
    BindOutput();
    const GLuint output = m_offscreen ? m_outputFramebuffer : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_layer.m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
    // Blits are cut by the scissor as well.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, m_layer.m_width, m_layer.m_height, 0, 0, m_layer.m_width, m_layer.m_height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Puts the output back on both the read and the draw side.
    BindOutput();
}

// Gives the index of the first command that the group's texture can stand for this frame, or NONE.
// Either the stored group is still in the list at some offset, or a run has moved as one for long
// enough and is drawn into the texture now.
std::size_t GlRenderer::PrepareMovingGroup(const ui::DrawList& list, const std::vector<std::uint32_t>& versions,
                                           std::size_t still)
{
    // The largest index there is, which no command has.
    constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    const std::size_t count = list.m_commands.size();
    if (m_group.m_filled) {
        const std::size_t first = m_group.m_first, length = m_group.m_commands.size();
        Vector2 by;
        // Compared with the commands as they were when the texture was filled, not with last
        // frame's, so small errors do not pile up over a long scroll. An offset of zero matches
        // too, so a list that comes to rest keeps its texture. The length test guards the indexing
        // below.
        bool same = first + length <= count && OffsetOf(list.m_commands[first], m_group.m_commands[0], by);
        for (std::size_t k = 0; same && k < length; ++k)
            same = versions[first + k] == m_group.m_versions[k] &&
                   SameMoved(list.m_commands[first + k], m_group.m_commands[k], by, m_group.m_clipped, m_group.m_clip);
        if (same) {
            m_group.m_by = by;
            return first;
        }
        // Its textures are let go with it.
        m_group.m_filled = false;
        m_group.m_commands.clear();
        m_group.m_versions.clear();
    }
    // A run that moved as one since last frame, starting where the still commands end.
    std::size_t end = still;
    Vector2 by;
    // Looks at the first command that did not hold still. If only its colour or text changed, its
    // offset is zero and no group starts there.
    if (still < count && still < m_previous.size() && OffsetOf(list.m_commands[still], m_previous[still], by) &&
        (by.x != 0.0f || by.y != 0.0f)) {
        const auto clipOf = [](const ui::DrawCommand& command) {
            if (const auto* quad = std::get_if<ui::DrawQuad>(&command))
                return std::make_pair(quad->m_clipped, quad->m_clipRect);
            const auto& run = std::get<ui::DrawTextRun>(command);
            return std::make_pair(run.m_clipped, run.m_clipRect);
        };
        const auto [clipped, clip] = clipOf(list.m_commands[still]);
        // The first command's offset and clip are the measure for the rest; the run ends at the
        // first command that moved otherwise, has another clip or looks different.
        while (end < count && end < m_previous.size() && versions[end] == m_previousVersions[end] &&
               SameMoved(list.m_commands[end], m_previous[end], by, clipped, clip))
            ++end;
        if (end - still >= GROUP_MIN_COMMANDS) {
            // The same start and length as in the last frame count one frame more, anything else
            // starts again at 1. With two frames to settle, the texture is filled in the second
            // frame of an unchanged run.
            if (m_group.m_candidateFirst == still && m_group.m_candidateCount == end - still)
                ++m_group.m_candidateFrames;
            else
                m_group.m_candidateFrames = 1;
            m_group.m_candidateFirst = still;
            m_group.m_candidateCount = end - still;
            if (m_group.m_candidateFrames >= GROUP_SETTLE_FRAMES && FillMovingGroup(list, versions, still, end))
                return still;
            return NONE;
        }
    }
    // No run was long enough, so the next candidate starts counting from nothing.
    m_group.m_candidateFrames = 0;
    return NONE;
}

bool GlRenderer::FillMovingGroup(const ui::DrawList& list, const std::vector<std::uint32_t>& versions, std::size_t first,
                                 std::size_t end)
{
    // Drawn whole, without the clip it moves under: what scrolls into view later is there too.
    m_uiVertices.clear();
    m_uiRuns.clear();
    for (std::size_t i = first; i < end; ++i) {
        // A copy, so the clip is taken off here and the frame's own list keeps it.
        ui::DrawCommand whole = list.m_commands[i];
        std::visit([](auto& command) { command.m_clipped = false; }, whole);
        AddCommand(whole);
    }
    // The run may hold nothing that draws, such as quads without alpha only.
    if (m_uiVertices.empty())
        return false;
    float x0 = m_uiVertices[0].x, x1 = x0, y0 = m_uiVertices[0].y, y1 = y0;
    for (const UiVertex& v : m_uiVertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // The origin is a whole pixel, so the vertices keep their fractions and cover the same pixels
    // in the texture as on screen: x from 12.3 to 110.6 gives origin 12, width 111 - 12 = 99 and
    // vertices from 0.3 to 98.6.
    const float originX = std::floor(x0), originY = std::floor(y0);
    const int width = static_cast<int>(std::ceil(x1) - originX), height = static_cast<int>(std::ceil(y1) - originY);
    if (width <= 0 || height <= 0 || width > GROUP_MAX_SIDE || height > GROUP_MAX_SIDE ||
        static_cast<float>(width) * static_cast<float>(height) > GROUP_MAX_SCREENS * static_cast<float>(Screen::Width() * Screen::Height())) {
        // Emptied on this way out too, since RenderOverlay goes on to collect its own quads in
        // these lists.
        m_uiVertices.clear();
        m_uiRuns.clear();
        return false;
    }
    for (UiVertex& v : m_uiVertices) {
        v.x -= originX;
        v.y -= originY;
    }
    // The texture is kept for the next group of the same size; only a change of size gives it new
    // storage.
    if (!m_group.m_framebuffer || m_group.m_width != width || m_group.m_height != height) {
        if (!m_group.m_framebuffer) {
            glGenTextures(1, &m_group.m_colour);
            glGenFramebuffers(1, &m_group.m_framebuffer);
        }
        glBindTexture(GL_TEXTURE_2D, m_group.m_colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, m_group.m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_group.m_colour, 0);
        m_group.m_width = width;
        m_group.m_height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_group.m_framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // Drawn over nothing, the texture holds the run premultiplied by its cover, as it is copied.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // A red quad at alpha 0.5 ends up in here as (0.5, 0, 0, 0.5). AddGroupCopy marks its quad as
    // premultiplied so that the half is not applied a second time.
    glClear(GL_COLOR_BUFFER_BIT);
    // Takes the texture's size, not the screen's, because the vertices now count from the
    // texture's corner.
    FlushUi(width, height);
    m_uiVertices.clear();
    m_uiRuns.clear();
    BindOutput();
    const auto& head = list.m_commands[first];
    // Every command of the run was found to have the first one's clip, so one is kept for the
    // whole group.
    if (const auto* quad = std::get_if<ui::DrawQuad>(&head)) {
        m_group.m_clipped = quad->m_clipped;
        m_group.m_clip = quad->m_clipRect;
    } else {
        m_group.m_clipped = std::get<ui::DrawTextRun>(head).m_clipped;
        m_group.m_clip = std::get<ui::DrawTextRun>(head).m_clipRect;
    }
    m_group.m_first = first;
    m_group.m_commands.assign(list.m_commands.begin() + static_cast<std::ptrdiff_t>(first),
                              list.m_commands.begin() + static_cast<std::ptrdiff_t>(end));
    m_group.m_versions.assign(versions.begin() + static_cast<std::ptrdiff_t>(first),
                              versions.begin() + static_cast<std::ptrdiff_t>(end));
    m_group.m_origin = {originX, originY};
    // The texture shows the run where it stands this frame, so the offset starts at zero;
    // PrepareMovingGroup updates it in later frames.
    m_group.m_by = {0.0f, 0.0f};
    m_group.m_filled = true;
    return true;
}

// Adds the group as one quad under the clip its commands shared. With an origin of 12 and an
// offset of 7.6 it is placed at 12 + 8 = 20.
void GlRenderer::AddGroupCopy()
{
    // Moved by whole pixels, the copy's pixels are the texture's own; the run lands within half a
    // pixel of where it was placed.
    const float x = m_group.m_origin.x + std::round(m_group.m_by.x), y = m_group.m_origin.y + std::round(m_group.m_by.y);
    const float w = static_cast<float>(m_group.m_width), h = static_cast<float>(m_group.m_height);
    const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    const Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    AddQuad(m_group.m_colour, corners, uvs, Color::White(), m_group.m_clipped, m_group.m_clip, true);
}

// Uploads all the collected vertices at once, then draws the runs in the order they were added,
// since later quads cover earlier ones. Width and height are those of the target, which the caller
// has bound. The lists stay filled: a caller that goes on collecting must empty them.
void GlRenderer::FlushUi(int width, int height)
{
    if (m_uiVertices.empty())
        return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Mirrors the blending set just above, so it is switched only where a run differs from the one
    // before.
    bool premultiplied = false;
    glUseProgram(m_uiProgram);
    glUniform2f(m_uiScreenSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, m_clampSampler);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uiVertices.size() * sizeof(UiVertex)), m_uiVertices.data(),
                 GL_STREAM_DRAW);
    for (const UiRun& run : m_uiRuns) {
        // Only a quad that is not upright still carries a clip here; the others were cut to theirs
        // in AddQuad. The box is in pixels of the target.
        if (run.m_clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.m_clip[0], run.m_clip[1], run.m_clip[2], run.m_clip[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (run.m_premultiplied != premultiplied) {
            premultiplied = run.m_premultiplied;
            // Premultiplied colours already hold their alpha, so they are added with factor one.
            glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, run.m_texture);
        glDrawArrays(GL_TRIANGLES, run.m_first, run.m_count);
        ++m_drawCalls;
    }
    // Left off with depth writing on, because later clears and blits obey these states.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderer::FinishFrame() { glFinish(); }

void GlRenderer::ReadBack(Texture2D& target)
{
    BindOutput();
    const int width = Screen::Width(), height = Screen::Height();
    if (width <= 0 || height <= 0)
        return;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // A window's frame is in the back buffer until it is swapped, so this has to run before the
    // swap. The off-screen framebuffer reads from its colour attachment without being told.
    if (!m_offscreen)
        glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        Console::Error("Cannot read the frame back");
        return;
    }
    // Nothing is scaled: an 800x600 frame read into a 640x480 texture gives the 640x480 pixels at
    // its bottom left. In a larger texture the pixels beyond the frame keep what they held.
    const int copyWidth = std::min(width, target.Width()), copyHeight = std::min(height, target.Height());
    const int bytes = target.BytesPerPixel();
    std::vector<std::uint8_t>& out = target.PixelData();
    for (int y = 0; y < copyHeight; ++y) {
        // The two rows step by different widths, the screen's here and the target's below; mixing
        // them up would skew the picture.
        const std::uint8_t* source = &pixels[static_cast<std::size_t>(y) * width * 4];
        std::uint8_t* row = &out[static_cast<std::size_t>(y) * target.Width() * bytes];
        // Colour bytes are copied and a fourth one is set to 255, so the texture is opaque
        // whatever alpha the blending left in the output.
        for (int x = 0; x < copyWidth; ++x)
            for (int c = 0; c < bytes; ++c)
                row[x * bytes + c] = c < 3 ? source[x * 4 + c] : 255;
    }
}

}  // namespace engine
