/*
 * Maps the current language to a font and a set of eleven materials, and restyles labels to match.
 * Initialise runs on Awake and on language changes while the component is enabled; it records the
 * language and font and fills the material cache, but touches no label. Labels change when they
 * are passed to CheckCurrentFont, which reads that state and gets the material from
 * GetMaterialByName. Both decide by searching for words in font and material names, so renaming a
 * resource can change how labels look.
 */
#include "app/ui/DWKFontsManager.h"

#include <array>

#include "app/ui/FontResources.h"
#include "platform/localisation/LocalisationManager.h"

namespace {

using engine::ui::FontStyles;
using Tarnby::Localisation::LocalisationManager;

// Folder and stem joined give the font's resource name; a style suffix added to that gives a
// material's.
struct LanguageFont
{
    std::string_view m_folder;
    std::string_view m_stem;
};

constexpr LanguageFont CHINESE_SIMPLIFIED{"Fonts/ChineseSimp/", "NotoSans_ChineseSimplified"};
constexpr LanguageFont CHINESE_TRADITIONAL{"Fonts/ChineseTrad/", "NotoSans_ChineseTrad"};
constexpr LanguageFont JAPANESE{"Fonts/Japanese/", "NotoSans_Japanese"};
constexpr LanguageFont KOREAN{"Fonts/Korean/", "NotoSans_korean"};
constexpr LanguageFont THAI{"Fonts/Thai/", "NotoSans_Thai"};
constexpr LanguageFont LATIN_CYRILLIC{"Fonts/Latin+Cyrillic/", "NotoSans_latinCyrillic"};
constexpr LanguageFont DEFAULT_FONT{"Fonts/", "Fishmonger ECB Plain SDF"};

// The order matters: the first entry is the fallback material, and a search by word takes the
// first name that contains it. "_sBlue" therefore has to stand before "_sBlue2", and "_stroke"
// before "_stroke2".
constexpr std::array<std::string_view, 11> NOTO_SUFFIXES{" Material", "_stroke",  "_sLight", "_sGreen",
                                                          "_sBlue",    "_sBlue2",  "_UBlue",  "_UPurple",
                                                          "_sOrange",  "_sRed",    "_stroke2"};
// These use a space where the Noto names use an underscore, and the order differs, so an index
// does not mean the same style in both tables.
constexpr std::array<std::string_view, 11> DEFAULT_SUFFIXES{" Material", " sLight", " sGreen",  " sBlue",
                                                            " sBlue2",   " UBlue",  " UPurple", " sOrange",
                                                            " sRed",     " stroke2", " stroke"};

// Returns one of the constants above by reference, and callers compare its address to tell which
// font it is, so a copy would break them. An unknown language gets the default font.
const LanguageFont& FontOfLanguage(std::string_view language)
{
    if (language == "chinese_simplified")
        return CHINESE_SIMPLIFIED;
    if (language == "chinese_traditional")
        return CHINESE_TRADITIONAL;
    if (language == "japanese")
        return JAPANESE;
    if (language == "korean")
        return KOREAN;
    if (language == "thai")
        return THAI;
    if (language == "russian" || language == "ukrainian" || language == "polish" || language == "vietnamese" ||
        language == "turkish" || language == "greek")
        return LATIN_CYRILLIC;
    return DEFAULT_FONT;
}

std::string ResourceOf(const LanguageFont& font) { return std::string(font.m_folder) + std::string(font.m_stem); }

// Entry i belongs to suffix i, as in "Fonts/Thai/" + "NotoSans_Thai" + "_sGreen" at index 3. A
// material that fails to load leaves a null there and shifts nothing.
DWKFontsManager::MaterialSet LoadSet(const LanguageFont& font)
{
    const auto& suffixes = &font == &DEFAULT_FONT ? DEFAULT_SUFFIXES : NOTO_SUFFIXES;
    DWKFontsManager::MaterialSet set;
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = FontResources::LoadMaterial(ResourceOf(font) + std::string(suffixes[i]));
    return set;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// No font gives an empty name, in which none of the searched words is found.
std::string_view NameOf(const std::shared_ptr<engine::ui::Font>& font)
{
    return font ? std::string_view(font->Name()) : std::string_view();
}

}  // namespace

void DWKFontsManager::Awake()
{
    ComponentSingleton::Awake();
    m_italicStrokeMat = FontResources::LoadMaterial(ITALIC_STROKE_MATERIAL);
    m_defaultMaterial = FontResources::LoadMaterial(ResourceOf(DEFAULT_FONT) + " Material");
    Initialise();
}

void DWKFontsManager::OnEnable()
{
    LocalisationManager::CallOnLanguageChange(*this, &DWKFontsManager::OnLaguageChange);
}

// A disabled manager keeps its last language, font and sets.
void DWKFontsManager::OnDisable() { LocalisationManager::OnLanguageChangedEvent().RemoveOwner(this); }

void DWKFontsManager::Initialise()
{
    const auto defaultFont = FontResources::LoadFont(DEFAULT_FONT_RESOURCE);
    m_defaultFontName = defaultFont ? defaultFont->Name() : std::string();
    LocalisationManager* localisation = LocalisationManager::Instance();
    m_currentLanguage = localisation ? localisation->CurrentLanguage() : std::string();

    const LanguageFont& font = FontOfLanguage(m_currentLanguage);
    m_currentFont = FontResources::LoadFont(ResourceOf(font));
    // Languages on the default font share one set, while those on the Latin and Cyrillic font each
    // store their own under the language name.
    const std::string key = &font == &DEFAULT_FONT ? std::string(DEFAULT_SET_KEY) : m_currentLanguage;
    if (!m_materialsDict.contains(key))
        m_materialsDict.emplace(key, LoadSet(font));
}

std::shared_ptr<engine::ui::Font> DWKFontsManager::FishmongerItalicFont() const
{
    return FontResources::LoadFont(ITALIC_FONT_RESOURCE);
}

DWKFontsManager::MaterialSet DWKFontsManager::GetChineseSimplifiedMaterials() const { return LoadSet(CHINESE_SIMPLIFIED); }
DWKFontsManager::MaterialSet DWKFontsManager::GetChineseTraditionalMaterials() const { return LoadSet(CHINESE_TRADITIONAL); }
DWKFontsManager::MaterialSet DWKFontsManager::GetJapaneseMaterials() const { return LoadSet(JAPANESE); }
DWKFontsManager::MaterialSet DWKFontsManager::GetKoreanMaterials() const { return LoadSet(KOREAN); }
DWKFontsManager::MaterialSet DWKFontsManager::GetThaiMaterials() const { return LoadSet(THAI); }
DWKFontsManager::MaterialSet DWKFontsManager::GetLatinCyrillicMaterials() const { return LoadSet(LATIN_CYRILLIC); }
DWKFontsManager::MaterialSet DWKFontsManager::GetDefaultMaterials() const { return LoadSet(DEFAULT_FONT); }

std::shared_ptr<engine::Material> DWKFontsManager::GetMaterialByName(std::string_view MatName) const
{
    // A language on the default font has no entry under its own name, since its set is stored
    // under DEFAULT_SET_KEY, so "english" takes the fallback and loads the default set.
    const auto stored = m_materialsDict.find(m_currentLanguage);
    const MaterialSet set = stored != m_materialsDict.end() ? stored->second : GetDefaultMaterials();

    const auto firstNamed = [&set](std::string_view word) -> std::shared_ptr<engine::Material> {
        for (const auto& material : set)
            if (material && Contains(material->Name(), word))
                return material;
        return nullptr;
    };

    // Tried first because "stroke" is also found in "stroke2". If the set has no such material,
    // the loop below settles for the first "stroke" one.
    if (Contains(MatName, "stroke2")) {
        if (auto material = firstNamed("stroke2"))
            return material;
    }
    // "sBlue2" before "sBlue", so that the longer word is not taken for the shorter one.
    for (const std::string_view word : {"stroke", "sLight", "sBlue2", "sBlue", "sGreen", "UBlue", "UPurple"}) {
        // A style word found in the name ends the search, even when the set has no material for it
        // and the result is null.
        if (Contains(MatName, word))
            return firstNamed(word);
    }
    // Reached by names with none of the listed words, such as one ending in "_sRed". The entry can
    // be null.
    return set[0];
}

void DWKFontsManager::CheckCurrentFont(engine::ui::Text* text) const
{
    if (!text)
        return;
    const std::shared_ptr<engine::ui::Font> labelFont = text->GetFont();
    const std::string_view labelName = NameOf(labelFont);
    const std::string_view currentName = NameOf(m_currentFont);
    if (labelFont != m_currentFont && Contains(labelName, "Italic") && !Contains(currentName, "Noto"))
        return;

    // Read before the font is set, so the lookup below goes by the style the label came with.
    const std::string materialName = text->GetMaterial() ? text->GetMaterial()->Name() : std::string();
    // This spacing lasts only on a label that already has the current font; one that switches ends
    // with both values at zero.
    if (Contains(currentName, "Noto") && !Contains(currentName, "latin")) {
        text->SetCharacterSpacing(0.0f);
        text->SetLineSpacing(0.0f);
    } else if (Contains(currentName, "Fish") || Contains(currentName, "latin")) {
        text->SetCharacterSpacing(-4.0f);
        text->SetLineSpacing(-30.0f);
    }
    if (labelFont == m_currentFont)
        return;

    // The Noto fonts have no italic resource here, so the italic face becomes a style flag. The
    // next branch turns that flag back into the italic font when the display font returns.
    if (Contains(labelName, "Italic") && Contains(currentName, "Noto")) {
        text->SetFontStyle(FontStyles::Italic);
    } else if (Contains(currentName, "Fish") && text->FontStyle() == FontStyles::Italic) {
        text->SetFontStyle(FontStyles::Normal);
        text->SetFont(FishmongerItalicFont());
        text->SetMaterial(m_italicStrokeMat);
        text->SetCharacterSpacing(0.0f);
        text->SetLineSpacing(0.0f);
        return;
    }
    text->SetFont(m_currentFont);
    // With no matching material, none is set here.
    if (auto material = GetMaterialByName(materialName))
        text->SetMaterial(std::move(material));
    text->SetCharacterSpacing(0.0f);
    text->SetLineSpacing(0.0f);
}

void DWKFontsManager::SetLanguageFont(engine::ui::Text* text, std::string_view language) const
{
    if (!text)
        return;
    // Only Russian of the Latin and Cyrillic languages shows in the Noto font here.
    const LanguageFont& font = language == "russian" ? LATIN_CYRILLIC
                               : &FontOfLanguage(language) == &LATIN_CYRILLIC ? DEFAULT_FONT
                                                                              : FontOfLanguage(language);
    // Only the font changes; material and spacing stay as they are. "polish" maps to the Latin and
    // Cyrillic font in the table but gets the default one here.
    text->SetFont(FontResources::LoadFont(ResourceOf(font)));
}
