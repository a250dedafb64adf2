#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontTypes.h"

namespace engine::ui {

class Font;
class Graphic;

/// One textured quad in screen pixels (origin at the bottom left). Corners run bottom left, top
/// left, top right, bottom right; a triangle repeats its last corner. No texture means white.
struct DrawQuad
{
    std::shared_ptr<const Texture> m_texture;
    Color m_color = Color::White();
    std::array<Vector2, 4> m_positions{};
    std::array<Vector2, 4> m_uvs{};
    /// Only the part inside the clip rectangle (screen pixels) shows.
    bool m_clipped = false;
    engine::Rect m_clipRect;
    const Graphic* m_source = nullptr;
};

/// One run of text on one line in one style, placed at its baseline start in screen pixels.
struct DrawTextRun
{
    std::shared_ptr<const Font> m_font;
    /// Pixels on the screen (the font size times the canvas's scale).
    float m_pixelSize = 0.0f;
    FontStyles m_style = FontStyles::Normal;
    Color m_color = Color::White();
    std::string m_text;
    Vector2 m_baselineOrigin;
    /// Extra advance after each character, in screen pixels.
    float m_characterSpacing = 0.0f;
    bool m_clipped = false;
    engine::Rect m_clipRect;
    const Graphic* m_source = nullptr;
};

using DrawCommand = std::variant<DrawQuad, DrawTextRun>;

/// What the canvases draw in one frame, back to front.
struct DrawList
{
    std::vector<DrawCommand> m_commands;
};

/// The renderer behind the toolkit: it draws a draw list into the frame.
class IUIRenderer
{
public:
    virtual ~IUIRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
};

/// Every running root canvas, in drawing order, with its graphics in hierarchy order.
DrawList BuildDrawList();

}  // namespace engine::ui
