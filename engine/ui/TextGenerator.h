#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontTypes.h"
#include "engine/ui/UITypes.h"

namespace engine::ui {

class Font;

/// How a text is laid out. Spacings are in hundredths of the font size: character spacing is
/// added after each character, line spacing between lines.
struct TextSettings
{
    std::shared_ptr<const Font> m_font;
    float m_fontSize = 36.0f;
    FontStyles m_style = FontStyles::Normal;
    Color m_color = Color::White();
    float m_characterSpacing = 0.0f;
    float m_lineSpacing = 0.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    /// Lines wrap at word boundaries (or inside a word longer than a line) at the box's width.
    bool m_wordWrap = true;
};

/// Characters of one line in one style, colour and size.
struct TextRun
{
    std::string m_text;
    FontStyles m_style = FontStyles::Normal;
    Color m_color = Color::White();
    float m_fontSize = 0.0f;
    int m_line = 0;
    /// From the box's left edge to the run's start.
    float m_x = 0.0f;
    float m_width = 0.0f;
    /// From the box's top edge down to the line's baseline (negative).
    float m_baseline = 0.0f;
};

struct TextLine
{
    float m_width = 0.0f;
    float m_height = 0.0f;
};

struct TextLayout
{
    std::vector<TextRun> m_runs;
    std::vector<TextLine> m_lines;
    /// The widest line, and the lines' height with their spacing.
    float m_width = 0.0f;
    float m_height = 0.0f;
};

/// Lays texts out with a font's metrics. Rich text knows "<b>", "<i>", "<color=#rrggbb>" and
/// "<color=#rrggbbaa>", "<size=N>" (pixels) and "<size=N%>", their closing tags, and "<br>";
/// any other tag stays as text, as does everything when rich text is off. "\n" breaks a line.
class TextGenerator
{
public:
    /// `boxSize` is the box the text sits in; lines wrap at its width when word wrap is on.
    static TextLayout Layout(std::string_view text, const TextSettings& settings, const Vector2& boxSize);
    /// The width of the longest line, unwrapped.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    /// The height at a box width (wrapping when word wrap is on).
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
    /// The largest whole size from `maxSize` down to `minSize` at which the text fits the box
    /// (its height, and its width when lines do not wrap); `minSize` when none does.
    static float BestFitSize(std::string_view text, TextSettings settings, const Vector2& boxSize, float minSize,
                             float maxSize);
};

}  // namespace engine::ui
