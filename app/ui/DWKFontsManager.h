#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/ComponentSingleton.h"
#include "engine/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

/// Picks the UI font and its eleven styled materials for the current language and switches text
/// labels over to them, keeping each label's styled look. Initialises when created and again at
/// every language change while enabled; material sets are loaded once per language key and kept
/// for the run. One live instance, found through the singleton registry. Main thread only.
class DWKFontsManager : public ComponentSingleton
{
public:
    using MaterialSet = std::array<std::shared_ptr<engine::Material>, 11>;

    static constexpr std::string_view DEFAULT_FONT_RESOURCE = "Fonts/Fishmonger ECB Plain SDF";
    static constexpr std::string_view ITALIC_FONT_RESOURCE = "Fonts/Fishmonger ECB Italic SDF";
    static constexpr std::string_view ITALIC_STROKE_MATERIAL = "Fonts/Fishmonger ECB Italic SDF stroke";
    /// The key the default font's set is stored under (spelled as the game stores it).
    static constexpr std::string_view DEFAULT_SET_KEY = "defalult";

    /// Takes the current language and its font, and loads its material set when not yet held.
    void Initialise();
    /// The language-changed handler.
    void OnLaguageChange() { Initialise(); }

    /// None when the language's font resource cannot be loaded.
    const std::shared_ptr<engine::ui::Font>& GetCurrentFontAsset() const { return m_currentFont; }
    const std::string& CurrentLanguage() const { return m_currentLanguage; }
    const std::string& DefaultFontName() const { return m_defaultFontName; }
    /// Loaded at each read; none when missing.
    std::shared_ptr<engine::ui::Font> FishmongerItalicFont() const;
    const std::shared_ptr<engine::Material>& ItalicStrokeMat() const { return m_italicStrokeMat; }
    const std::map<std::string, MaterialSet, std::less<>>& MaterialsDict() const { return m_materialsDict; }

    // Each loads its set afresh; a missing material is a null entry.
    MaterialSet GetChineseSimplifiedMaterials() const;
    MaterialSet GetChineseTraditionalMaterials() const;
    MaterialSet GetJapaneseMaterials() const;
    MaterialSet GetKoreanMaterials() const;
    MaterialSet GetThaiMaterials() const;
    MaterialSet GetLatinCyrillicMaterials() const;
    MaterialSet GetDefaultMaterials() const;

    /// The current font's material of the same style as `MatName` (by the style word in the
    /// name); the set's base material when the name has no style it maps; none when the style
    /// has no material in the set.
    std::shared_ptr<engine::Material> GetMaterialByName(std::string_view MatName) const;
    /// Switches the label to the current font, its material and its spacing. A label in the
    /// italic display font keeps it unless the current font is a Noto one.
    void CheckCurrentFont(engine::ui::Text* text) const;
    /// The label's font becomes that language's own (for the language list's entries).
    void SetLanguageFont(engine::ui::Text* text, std::string_view language) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::ui::Font> m_currentFont;
    std::string m_currentLanguage;
    std::string m_defaultFontName;
    std::map<std::string, MaterialSet, std::less<>> m_materialsDict;
    std::shared_ptr<engine::Material> m_italicStrokeMat;
    std::shared_ptr<engine::Material> m_defaultMaterial;
};
