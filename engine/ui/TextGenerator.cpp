/*
 * Lays text out in three passes: markup is parsed into a flat list of styled glyphs, the glyphs
 * are distributed over lines, and the lines are measured, aligned and cut into runs. Vertical
 * positions start at 0 at the box's top and go negative downwards. The preferred sizes and the
 * best-fit search go through the same Layout, so what they measure agrees with what is drawn.
 */
#include "engine/ui/TextGenerator.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/Mathf.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

struct Glyph
{
    char32_t m_code = 0;
    bool m_break = false;
    FontStyles m_style = FontStyles::Normal;
    Color m_color;
    float m_size = 0.0f;
    std::string m_utf8;
};

// Malformed input yields the replacement character's bytes, so broken bytes do not reach a run.
char32_t NextCode(std::string_view text, std::size_t& i, std::string& bytes)
{
    const std::size_t start = i;
    bool bad = false;
    const char32_t code = NextCodePoint(text, i, &bad);
    if (bad)
        bytes = "\xEF\xBF\xBD";
    else
        bytes.assign(text.substr(start, i - start));
    return code;
}

// The value may stand in double quotes. With six digits alpha keeps its 255, and `out` is written
// on success alone.
bool ParseHexColor(std::string_view value, Color& out)
{
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9))
        return false;
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k + 1 < value.size(); k += 2) {
        const std::string pair(value.substr(1 + k, 2));
        char* end = nullptr;
        const unsigned long v = std::strtoul(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2)
            return false;
        bytes[k / 2] = static_cast<unsigned>(v);
    }
    out = Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

// With a base of 20, "150%" gives 30. Trailing text, infinities and negative numbers are refused
// and leave `out` untouched.
bool ParseSize(std::string_view value, float base, float& out)
{
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    }
    if (value.empty())
        return false;
    const std::string number(value);
    char* end = nullptr;
    const float v = std::strtof(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(v) || v < 0.0f)
        return false;
    out = percent ? base * v / 100.0f : v;
    return true;
}

// Colours and sizes are stacks whose bottom entry comes from the settings; closing tags never pop
// it, so back() stays valid after stray closers. Bold and italic are counts, so nested tags need
// as many closers. Percent sizes refer to the settings' size, so nested ones do not multiply.
std::vector<Glyph> Parse(std::string_view text, const TextSettings& settings)
{
    std::vector<Glyph> glyphs;
    std::vector<Color> colors{settings.m_color};
    std::vector<float> sizes{settings.m_fontSize};
    int bold = 0;
    int italic = 0;
    const bool upper = HasStyle(settings.m_style, FontStyles::UpperCase);
    auto styleNow = [&] {
        FontStyles style = settings.m_style;
        if (bold > 0)
            style = style | FontStyles::Bold;
        if (italic > 0)
            style = style | FontStyles::Italic;
        return style;
    };
    auto push = [&](char32_t code, std::string bytes, bool isBreak) {
        if (upper && code >= 'a' && code <= 'z') {
            code = code - 'a' + 'A';
            bytes = std::string(1, static_cast<char>(code));
        }
        glyphs.push_back({code, isBreak, styleNow(), colors.back(), sizes.back(), std::move(bytes)});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (settings.m_richText && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = Mathf::Max(0, bold - 1);
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i")
                    italic = Mathf::Max(0, italic - 1);
                else if (tag == "br")
                    push('\n', "\n", true);
                else if (tag == "/color") {
                    if (colors.size() > 1)
                        colors.pop_back();
                } else if (tag == "/size") {
                    if (sizes.size() > 1)
                        sizes.pop_back();
                } else if (tag.starts_with("color=")) {
                    Color color;
                    known = ParseHexColor(tag.substr(6), color);
                    if (known)
                        colors.push_back(color);
                } else if (tag.starts_with("size=")) {
                    float size = 0.0f;
                    known = ParseSize(tag.substr(5), settings.m_fontSize, size);
                    if (known)
                        sizes.push_back(size);
                } else {
                    known = false;
                }
                // After an unknown tag just its '<' is taken as text and scanning resumes inside
                // it: in "<a<b>" the "<b>" still turns bold on.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        std::string bytes;
        const char32_t code = NextCode(text, i, bytes);
        // Dropping the carriage return makes "\r\n" a single break.
        if (code == '\r')
            continue;
        push(code, std::move(bytes), code == '\n');
    }
    return glyphs;
}

struct Placed
{
    const Glyph* m_glyph;
    float m_advance;
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

}  // namespace

TextLayout TextGenerator::Layout(std::string_view text, const TextSettings& settings, const Vector2& boxSize)
{
    TextLayout layout;
    const Font* font = settings.m_font.get();
    if (!font)
        return layout;
    const std::vector<Glyph> glyphs = Parse(text, settings);
    // A negative width turns wrapping off; a width of zero still wraps.
    const float wrapWidth = settings.m_wordWrap ? boxSize.x : -1.0f;
    const float lineGap = settings.m_lineSpacing * 0.01f * settings.m_fontSize;

    // Starting with one line gives empty text the height of a line and keeps lines.back() valid.
    std::vector<std::vector<Placed>> lines(1);
    auto advanceOf = [&](const Glyph& g) {
        return font->Advance(g.m_code, g.m_size, g.m_style) + settings.m_characterSpacing * 0.01f * g.m_size;
    };
    // Trailing spaces do not count, so they neither widen a line nor shift its alignment.
    auto widthOf = [](const std::vector<Placed>& line) {
        float width = 0.0f;
        std::size_t end = line.size();
        while (end > 0 && IsSpace(line[end - 1].m_glyph->m_code))
            --end;
        for (std::size_t k = 0; k < end; ++k)
            width += line[k].m_advance;
        return width;
    };
    for (const Glyph& glyph : glyphs) {
        if (glyph.m_break) {
            lines.emplace_back();
            continue;
        }
        const Placed placed{&glyph, advanceOf(glyph)};
        std::vector<Placed>& line = lines.back();
        // A space never forces a wrap, and a line's first character is accepted even when it is
        // wider than the box. The small tolerance absorbs float rounding.
        if (wrapWidth >= 0.0f && !IsSpace(glyph.m_code) && !line.empty() &&
            widthOf(line) + placed.m_advance > wrapWidth + 0.001f) {
            // Break after the last space when there is one, else inside the word.
            std::size_t cut = line.size();
            for (std::size_t k = line.size(); k > 0; --k)
                if (IsSpace(line[k - 1].m_glyph->m_code)) {
                    cut = k;
                    break;
                }
            // With room for "one t", the "w" of "two" overflows: cut is 4, "t" is carried to the
            // next line and this one shrinks to "one".
            std::vector<Placed> carried(line.begin() + static_cast<std::ptrdiff_t>(cut), line.end());
            line.resize(cut);
            while (!line.empty() && IsSpace(line.back().m_glyph->m_code))
                line.pop_back();
            // Just spaces stood before the word, so moving it down would leave an empty line. It
            // stays here without them and is broken inside instead.
            if (line.empty() && !carried.empty()) {
                line = std::move(carried);
                carried.clear();
            }
            lines.emplace_back(std::move(carried));
        }
        // emplace_back may have moved the lines, leaving `line` dangling, so the current one is
        // fetched again.
        lines.back().push_back(placed);
    }

    // Relies on the anchors being numbered in rows of three, top to bottom and left to right: 5 is
    // column 2, row 1, giving 1.0 across and 0.5 down.
    const float alignX = (static_cast<int>(settings.m_alignment) % 3) * 0.5f;
    const float alignY = (static_cast<int>(settings.m_alignment) / 3) * 0.5f;
    float y = 0.0f;
    std::vector<float> baselines;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float maxSize = 0.0f;
        for (const Placed& p : lines[n])
            maxSize = Mathf::Max(maxSize, p.m_glyph->m_size);
        // An empty line, as between two breaks, takes the settings' size so that it keeps its
        // height.
        if (maxSize <= 0.0f)
            maxSize = settings.m_fontSize;
        TextLine line;
        line.m_width = widthOf(lines[n]);
        line.m_height = font->LineHeight(maxSize);
        if (n > 0)
            y -= lineGap;
        // y is the line's top here. With line heights of 24 and a gap of 4 it runs 0, -24, -28,
        // -52, so the block is 52 high.
        baselines.push_back(y - font->Ascender(maxSize));
        y -= line.m_height;
        layout.m_width = Mathf::Max(layout.m_width, line.m_width);
        layout.m_lines.push_back(line);
    }
    layout.m_height = -y;
    // A text 40 high at the bottom of a box of 100 moves down by 60. A text taller than the box
    // gives a negative offset and moves up instead.
    const float blockOffset = (boxSize.y - layout.m_height) * alignY;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float x = (boxSize.x - layout.m_lines[n].m_width) * alignX;
        const float baseline = baselines[n] - blockOffset;
        std::size_t end = lines[n].size();
        while (end > 0 && IsSpace(lines[n][end - 1].m_glyph->m_code))
            --end;
        for (std::size_t k = 0; k < end; ++k) {
            const Glyph& g = *lines[n][k].m_glyph;
            // Each line starts a new run even in an unchanged style, since a run has a single
            // start and baseline.
            const bool same = !layout.m_runs.empty() && k > 0 && layout.m_runs.back().m_line == static_cast<int>(n) &&
                              layout.m_runs.back().m_style == g.m_style && layout.m_runs.back().m_color == g.m_color &&
                              layout.m_runs.back().m_fontSize == g.m_size;
            if (!same) {
                TextRun run;
                run.m_style = g.m_style;
                run.m_color = g.m_color;
                run.m_fontSize = g.m_size;
                run.m_line = static_cast<int>(n);
                run.m_x = x;
                run.m_baseline = baseline;
                layout.m_runs.push_back(run);
            }
            layout.m_runs.back().m_text += g.m_utf8;
            layout.m_runs.back().m_width += lines[n][k].m_advance;
            x += lines[n][k].m_advance;
        }
    }
    return layout;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings)
{
    TextSettings unwrapped = settings;
    unwrapped.m_wordWrap = false;
    return Layout(text, unwrapped, {0.0f, 0.0f}).m_width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings, float width)
{
    return Layout(text, settings, {width, 0.0f}).m_height;
}

// A binary search, which relies on a text that fits at one size also fitting at smaller ones.
// `settings` is a copy because each trial overwrites its font size.
float TextGenerator::BestFitSize(std::string_view text, TextSettings settings, const Vector2& boxSize, float minSize,
                                 float maxSize)
{
    auto fits = [&](int size) {
        settings.m_fontSize = static_cast<float>(size);
        const TextLayout layout = Layout(text, settings, boxSize);
        return layout.m_height <= boxSize.y + 0.001f && (settings.m_wordWrap || layout.m_width <= boxSize.x + 0.001f);
    };
    int low = Mathf::CeilToInt(Mathf::Max(1.0f, minSize));
    int high = Mathf::FloorToInt(maxSize);
    // From here on `low` is a size that fits, and the loop keeps it so. Bounds are rounded inward:
    // 18.2 to 18.9 becomes 19 and 18, which holds no whole size.
    if (high < low || !fits(low))
        return minSize;
    while (low < high) {
        // Rounding up makes `low = mid` advance: with 10 and 11 left, mid is 11. Rounded down it
        // would be 10, and the loop would not end.
        const int mid = low + (high - low + 1) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid - 1;
    }
    return static_cast<float>(low);
}

}  // namespace engine::ui
