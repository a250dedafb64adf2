/*
 * Gathers a label's fields into TextSettings, has TextGenerator lay the text out in the label's
 * rectangle, and turns each resulting run into a draw command in screen space. Nothing is cached
 * here: layouts and sizes are worked out again on every call from the current fields and
 * rectangle. The preferred sizes use the set font size even when auto sizing is on.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

std::shared_ptr<Font> Text::GetFont() const { return m_font ? m_font : Font::Default(); }

Vector2 Text::BoxSize() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect().size() : Vector2::Zero();
}

TextSettings Text::Settings() const
{
    TextSettings settings;
    settings.m_font = GetFont();
    settings.m_fontSize = m_fontSize;
    settings.m_style = m_fontStyle;
    settings.m_color = GetColor();
    settings.m_characterSpacing = m_characterSpacing;
    settings.m_lineSpacing = m_lineSpacing;
    settings.m_alignment = m_alignment;
    settings.m_richText = m_richText;
    settings.m_wordWrap = m_wordWrap;
    return settings;
}

float Text::ResolvedFontSize() const
{
    if (!m_autoSizing)
        return m_fontSize;
    return TextGenerator::BestFitSize(m_text, Settings(), BoxSize(), m_fontSizeMin, m_fontSizeMax);
}

TextLayout Text::GetLayout() const
{
    // The resolved size replaces the set one before layout, so rich text sizes in percent and the
    // line gap scale with the auto size too.
    TextSettings settings = Settings();
    settings.m_fontSize = ResolvedFontSize();
    return TextGenerator::Layout(m_text, settings, BoxSize());
}

float Text::PreferredWidth() const { return TextGenerator::PreferredWidth(m_text, Settings()); }

float Text::PreferredHeight() const { return TextGenerator::PreferredHeight(m_text, Settings(), BoxSize().x); }

void Text::PopulateDrawList(DrawList& list, const DrawContext& context) const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect || m_text.empty())
        return;
    const engine::Rect box = rect->GetRect();
    const Matrix4x4 toWorld = rect->LocalToWorldMatrix();
    const std::shared_ptr<Font> font = GetFont();
    const TextLayout layout = GetLayout();
    const Color tint = CanvasRendererColor();
    for (const TextRun& run : layout.m_runs) {
        DrawTextRun command;
        command.m_font = font;
        command.m_pixelSize = run.m_fontSize * context.m_pixelScale;
        command.m_style = run.m_style;
        command.m_color = {run.m_color.r * tint.r, run.m_color.g * tint.g, run.m_color.b * tint.b,
                           run.m_color.a * tint.a * context.m_alpha};
        command.m_text = run.m_text;
        // Local y grows upward and the baseline is negative, so it is added to the top edge: a top
        // at 50 and a baseline of -16 give 34.
        const Vector3 local{box.xMin() + run.m_x, box.yMax() + run.m_baseline, 0.0f};
        command.m_baselineOrigin = RectTransformUtility::WorldToScreenPoint(context.m_camera, toWorld.MultiplyPoint3x4(local));
        // Hundredths of the run's own size, then scaled: spacing 10 at size 20 and scale 2 gives
        // 4. TextGenerator's advances use the same formula, so drawn characters keep to the
        // measured widths.
        command.m_characterSpacing = m_characterSpacing * 0.01f * run.m_fontSize * context.m_pixelScale;
        command.m_clipped = context.m_clipped;
        command.m_clipRect = context.m_clipRect;
        command.m_source = this;
        list.m_commands.emplace_back(std::move(command));
    }
}

}  // namespace engine::ui
