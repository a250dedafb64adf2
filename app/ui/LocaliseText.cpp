/*
 * Writes a translated string into the label's Text and fits its font, material and spacing to the
 * current language. Localise translates first and then applies the font; a new value is written,
 * announced to the listeners and then given its suffix. The font rules go by words inside the font
 * names ("Noto", "latin", "Fish", "Italic"), so renaming a font asset changes which rule applies.
 */
#include "app/ui/LocaliseText.h"

#include "app/ui/DWKFontsManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"

namespace {

using engine::ui::FontStyles;

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// A missing font reads as an empty name, which contains none of the words ApplyFont looks for.
std::string_view NameOf(const std::shared_ptr<engine::ui::Font>& font)
{
    return font ? std::string_view(font->Name()) : std::string_view();
}

}  // namespace

engine::ui::Text* LocaliseText::TextComponent()
{
    if (!m_text)
        m_text = GetSceneObject()->GetComponent<engine::ui::Text>();
    return m_text.Get();
}

void LocaliseText::SetDefaultKey()
{
    if (engine::ui::Text* text = TextComponent())
        SetKey(text->GetText());
}

void LocaliseText::Start()
{
    // Taken before the base class starts, because ApplyFont can overwrite the spacing and later
    // restores it from here.
    if (engine::ui::Text* text = TextComponent())
        m_spacingOptions = {text->CharacterSpacing(), text->LineSpacing()};
    LocaliseTextBase::Start();
}

void LocaliseText::SetValue(const std::string& value)
{
    engine::ui::Text* text = TextComponent();
    if (!text)
        return;
    // A written "\\n" in the string tables is a line break.
    std::string shown;
    shown.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The bounds check keeps a backslash at the very end as it is. The four characters a, \,
        // n, b come out as three, with a line break in the middle.
        const bool lineBreak = value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n';
        shown += lineBreak ? '\n' : value[i];
        i += lineBreak ? 1 : 0;
    }
    text->SetText(shown);
    // The suffix below is added to the text found after both events, so a listener's own change to
    // the label is kept.
    OnTextUpdated.Raise();
    OnTextUpdatedAdapter.Raise();
    // A listener may have destroyed the label.
    if (engine::ui::Text* live = m_text.Get())
        live->SetText(live->GetText() + m_additiveText);
}

void LocaliseText::Localise()
{
    if (m_automaticTranslation)
        LocaliseTextBase::Localise();
    ApplyFont();
}

void LocaliseText::ApplyFont()
{
    engine::ui::Text* text = TextComponent();
    DWKFontsManager* fonts = SingletonsManager::p_instance()->GetSingleton<DWKFontsManager>().Get();
    if (!text || !fonts)
        return;
    const std::shared_ptr<engine::ui::Font>& current = fonts->GetCurrentFontAsset();
    const std::shared_ptr<engine::ui::Font> labelFont = text->GetFont();
    const std::string_view currentName = NameOf(current);
    const std::string_view labelName = NameOf(labelFont);
    // An italic label keeps its font, material and spacing unless the current font is a Noto one.
    if (labelFont != current && Contains(labelName, "Italic") && !Contains(currentName, "Noto"))
        return;

    // "NotoSans_Thai" gets the tight spacing; "NotoSans_latinCyrillic" also holds "Noto" but goes
    // to the second branch for its "latin".
    if (Contains(currentName, "Noto") && !Contains(currentName, "latin")) {
        text->SetCharacterSpacing(-2.0f);
        text->SetLineSpacing(-10.0f);
    } else if (Contains(currentName, "Fish") || Contains(currentName, "latin")) {
        text->SetCharacterSpacing(m_spacingOptions.characterSpacing);
        text->SetLineSpacing(m_spacingOptions.lineSpacing);
    }
    // Checked after the spacing, so a label that already has the current font still gets its
    // spacing set.
    if (labelFont == current)
        return;

    // Read before the font changes, as the new font's material is looked up by the old one's name.
    const std::string materialName = text->GetMaterial() ? text->GetMaterial()->Name() : std::string();
    const FontStyles style = text->FontStyle();
    const bool italicToNoto = Contains(labelName, "Italic") && Contains(currentName, "Noto");
    // The slant comes from a separate italic font here, so the style goes back to Normal.
    if (!italicToNoto && style == FontStyles::Italic && Contains(currentName, "Fish")) {
        text->SetFontStyle(FontStyles::Normal);
        text->SetFont(fonts->FishmongerItalicFont());
        text->SetMaterial(fonts->ItalicStrokeMat());
        return;
    }
    text->SetFont(current);
    if (auto material = fonts->GetMaterialByName(materialName))
        text->SetMaterial(std::move(material));
    if (style == FontStyles::UpperCase)
        text->SetFontStyle(FontStyles::UpperCase);
}
