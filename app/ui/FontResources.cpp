/*
 * Resolves UI font and material names, first through engine::Resources and then through fixed
 * tables. A font name missing from the resources is looked up in the font table and loaded from
 * its system file; a material name is split into a font's resource name and a style suffix, from
 * which a FontStyleMaterial is built. Both results are added to the resources under the full
 * requested name, so later requests can find them there. Materials pass in and out through a small
 * asset wrapper, and one registered by hand under a name takes precedence over the style table.
 */
#include "app/ui/FontResources.h"

#include <array>

#include "app/ui/FontStyleMaterial.h"
#include "engine/Resources.h"
#include "engine/Shader.h"

namespace {

constexpr std::string_view DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::string_view DEJAVU_OBLIQUE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
// One collection covers the Han, kana and Hangul sets; its first face is read.
constexpr std::string_view NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr std::string_view NOTO_THAI = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";

// Several names may share a file, as the four CJK sets do; LoadFont still makes a font per name,
// because it stores the result by resource name and not by path.
constexpr std::array<FontResources::FontFile, 8> FONT_FILES{{
    {"Fonts/Fishmonger ECB Plain SDF", DEJAVU},
    {"Fonts/Fishmonger ECB Italic SDF", DEJAVU_OBLIQUE},
    {"Fonts/Latin+Cyrillic/NotoSans_latinCyrillic", DEJAVU},
    {"Fonts/ChineseSimp/NotoSans_ChineseSimplified", NOTO_CJK},
    {"Fonts/ChineseTrad/NotoSans_ChineseTrad", NOTO_CJK},
    {"Fonts/Japanese/NotoSans_Japanese", NOTO_CJK},
    {"Fonts/Korean/NotoSans_korean", NOTO_CJK},
    {"Fonts/Thai/NotoSans_Thai", NOTO_THAI},
}};

struct Style
{
    std::string_view m_word;
    engine::Color m_face;
    engine::Color m_outline;
    float m_outlineWidth;
};

constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Face and outline of each styled variant; the glows are a white face in a coloured outline.
constexpr std::array<Style, 11> STYLES{{
    {"Material", WHITE, BLACK, 0.0f},
    {"stroke", WHITE, BLACK, 0.2f},
    {"stroke2", WHITE, BLACK, 0.35f},
    {"sLight", WHITE, {1.0f, 0.95f, 0.7f, 1.0f}, 0.25f},
    {"sGreen", WHITE, {0.1f, 0.75f, 0.2f, 1.0f}, 0.25f},
    {"sBlue", WHITE, {0.1f, 0.4f, 0.95f, 1.0f}, 0.25f},
    {"sBlue2", WHITE, {0.3f, 0.75f, 1.0f, 1.0f}, 0.25f},
    {"UBlue", {0.55f, 0.8f, 1.0f, 1.0f}, {0.05f, 0.15f, 0.5f, 1.0f}, 0.2f},
    {"UPurple", {0.85f, 0.6f, 1.0f, 1.0f}, {0.3f, 0.05f, 0.45f, 1.0f}, 0.2f},
    {"sOrange", WHITE, {1.0f, 0.55f, 0.05f, 1.0f}, 0.25f},
    {"sRed", WHITE, {0.9f, 0.1f, 0.1f, 1.0f}, 0.25f},
}};

// Holds a material in the resources, which keep assets only.
class MaterialAsset final : public engine::Asset
{
public:
    // The base is initialised before the member, so the name is read from the pointer before it is
    // moved away. A null material gives an empty name.
    explicit MaterialAsset(std::shared_ptr<engine::Material> material)
        : engine::Asset(material ? material->Name() : std::string()), m_material(std::move(material))
    {
    }
    std::shared_ptr<engine::Material> m_material;
};

// Matches the whole name, case included. The result points into the constant table, so it stays
// valid for the life of the program.
const FontResources::FontFile* FindFont(std::string_view resource)
{
    for (const FontResources::FontFile& font : FONT_FILES)
        if (font.m_resource == resource)
            return &font;
    return nullptr;
}

}  // namespace

FontStyleMaterial::FontStyleMaterial(std::string name, const engine::Color& face, const engine::Color& outline,
                                     float outlineWidth)
    : engine::Material(std::make_shared<engine::Shader>("UI/Text SDF")),
      m_faceColor(face),
      m_outlineColor(outline),
      m_outlineWidth(outlineWidth)
{
    SetName(std::move(name));
}

std::span<const FontResources::FontFile> FontResources::Fonts() { return FONT_FILES; }

std::string_view FontResources::LeafName(std::string_view resource)
{
    // In "Fonts/Thai/NotoSans_Thai" the last slash is at index 10, so the view starts at 11:
    // "NotoSans_Thai". The view shares the caller's characters and must not outlive them.
    const std::size_t slash = resource.rfind('/');
    return slash == std::string_view::npos ? resource : resource.substr(slash + 1);
}

std::shared_ptr<engine::ui::Font> FontResources::LoadFont(std::string_view resource)
{
    if (auto loaded = engine::Resources::Load<engine::ui::Font>(resource))
        return loaded;
    const FontFile* font = FindFont(resource);
    if (!font)
        return nullptr;
    auto made = engine::ui::Font::Load(std::filesystem::path(font->m_file), std::string(LeafName(resource)));
    // A failed load is not stored, so the next request for the name tries the file again.
    if (made)
        engine::Resources::Add(std::string(resource), made);
    return made;
}

std::shared_ptr<engine::Material> FontResources::LoadMaterial(std::string_view resource)
{
    if (auto held = engine::Resources::Load<MaterialAsset>(resource))
        return held->m_material;
    for (const FontFile& font : FONT_FILES) {
        // The two extra characters are the separator and at least one letter of the style, which
        // keeps suffix[0] and substr(1) below in range.
        if (!resource.starts_with(font.m_resource) || resource.size() < font.m_resource.size() + 2)
            continue;
        // "Fonts/Thai/NotoSans_Thai_sBlue" leaves "_sBlue": the leaf holds "Noto", so '_' is
        // expected and "sBlue" picks the style. The base material of the same set is asked for
        // with a space.
        const std::string_view suffix = resource.substr(font.m_resource.size());
        // The base material is " Material" in every set; the other styles take the set's separator.
        const char separator = LeafName(font.m_resource).find("Noto") != std::string_view::npos ? '_' : ' ';
        for (const Style& style : STYLES) {
            const char expected = style.m_word == "Material" ? ' ' : separator;
            // The word is compared whole, so "stroke2" does not stop at the "stroke" entry.
            if (suffix[0] != expected || suffix.substr(1) != style.m_word)
                continue;
            auto made = std::make_shared<FontStyleMaterial>(std::string(LeafName(resource)), style.m_face,
                                                            style.m_outline, style.m_outlineWidth);
            AddMaterial(std::string(resource), made);
            return made;
        }
    }
    return nullptr;
}

void FontResources::AddMaterial(std::string resource, std::shared_ptr<engine::Material> material)
{
    engine::Resources::Add(std::move(resource), std::make_shared<MaterialAsset>(std::move(material)));
}
