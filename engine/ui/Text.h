#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

/// A text label laid out in its rectangle with a font asset (the default font when none is set).
/// With auto sizing the size used is the largest whole size up to FontSizeMax (down to
/// FontSizeMin) at which the text fits the rectangle. Its preferred width is the unwrapped
/// text's, its preferred height that of the text wrapped at the rectangle's width.
class Text : public Graphic, public ILayoutElement
{
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { SetLayoutValue(m_text, std::move(text)); }
    /// The font set, or the default font.
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font) { SetLayoutValue(m_font, std::move(font)); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { SetLayoutValue(m_fontSize, size); }
    FontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyles style) { SetLayoutValue(m_fontStyle, style); }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { SetLayoutValue(m_alignment, alignment); }
    /// In hundredths of the font size.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { SetLayoutValue(m_lineSpacing, spacing); }
    float CharacterSpacing() const { return m_characterSpacing; }
    void SetCharacterSpacing(float spacing) { SetLayoutValue(m_characterSpacing, spacing); }
    void SetRichText(bool value) { SetLayoutValue(m_richText, value); }
    bool WordWrapping() const { return m_wordWrap; }
    void SetWordWrapping(bool value) { SetLayoutValue(m_wordWrap, value); }
    bool AutoSizing() const { return m_autoSizing; }
    void SetAutoSizing(bool value) { SetLayoutValue(m_autoSizing, value); }
    void SetFontSizeMin(float size) { SetLayoutValue(m_fontSizeMin, size); }
    float FontSizeMax() const { return m_fontSizeMax; }
    void SetFontSizeMax(float size) { SetLayoutValue(m_fontSizeMax, size); }

    /// The size the text is laid out at: the auto size, or FontSize.
    float ResolvedFontSize() const;
    /// The text laid out in the current rectangle.
    TextLayout GetLayout() const;
    TextSettings Settings() const;

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

    void PopulateDrawList(DrawList& list, const DrawContext& context) const override;

private:
    Vector2 BoxSize() const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    float m_fontSize = 36.0f;
    FontStyles m_fontStyle = FontStyles::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 0.0f;
    float m_characterSpacing = 0.0f;
    bool m_richText = true;
    bool m_wordWrap = true;
    bool m_autoSizing = false;
    float m_fontSizeMin = 18.0f;
    float m_fontSizeMax = 72.0f;
};

}  // namespace engine::ui
