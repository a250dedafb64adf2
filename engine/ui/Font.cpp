/*
 * Opens up to four FreeType faces per font and measures text from their unscaled design units.
 * Loading requires the regular face in slot 0, so the metric methods can fall back on it without a
 * null check; the bold, italic and bold-italic slots may stay empty. A metric is a value in font
 * units, divided by the units per em and multiplied by the pixel size.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/Console.h"

namespace engine::ui {
namespace {

FT_Library Library()
{
    // One library for the process; it lives until exit, like the default font.
    static FT_Library s_library = [] {
        // A failed initialisation is kept as null, so every later Open returns null instead of
        // retrying.
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        return library;
    }();
    return s_library;
}

constexpr float BOLD_EXTRA = 0.07f;

}  // namespace

struct Font::Face
{
    FT_Face m_face = nullptr;
    std::filesystem::path m_path;
    float m_unitsPerEm = 1000.0f;
    // Filled by const metric calls, hence mutable; keyed by character alone, since an advance in
    // em holds for every size.
    mutable std::unordered_map<char32_t, float> m_advances;

    ~Face()
    {
        if (m_face)
            FT_Done_Face(m_face);
    }

    static std::unique_ptr<Face> Open(const std::filesystem::path& path)
    {
        FT_Library library = Library();
        if (!library || path.empty())
            return nullptr;
        auto face = std::make_unique<Face>();
        if (FT_New_Face(library, path.c_str(), 0, &face->m_face) != 0) {
            // A null handle keeps the destructor from passing a face that never opened to
            // FT_Done_Face.
            face->m_face = nullptr;
            return nullptr;
        }
        face->m_path = path;
        if (face->m_face->units_per_EM > 0)
            face->m_unitsPerEm = static_cast<float>(face->m_face->units_per_EM);
        return face;
    }

    // Advance in em.
    float AdvanceEm(char32_t character) const
    {
        if (auto it = m_advances.find(character); it != m_advances.end())
            return it->second;
        float em = 0.0f;
        const FT_UInt glyph = FT_Get_Char_Index(m_face, character);
        // Unscaled loading gives the advance in font units and needs no pixel size set first: 1024
        // units in a 2048-unit em give 0.5. A character the face lacks has index 0 and gets the
        // missing glyph's advance; a failed load is cached as 0.
        if (FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_SCALE) == 0)
            em = static_cast<float>(m_face->glyph->advance.x) / m_unitsPerEm;
        m_advances.emplace(character, em);
        return em;
    }
};

Font::Font(std::string name, std::array<std::unique_ptr<Face>, 4> faces) : Asset(std::move(name)), m_faces(std::move(faces)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& regular, std::string name)
{
    return Load(Faces{regular, {}, {}, {}}, std::move(name));
}

std::shared_ptr<Font> Font::Load(const Faces& faces, std::string name)
{
    std::array<std::unique_ptr<Face>, 4> opened;
    opened[0] = Face::Open(faces.m_regular);
    if (!opened[0]) {
        Console::Error("Cannot read the font '" + faces.m_regular.string() + "'");
        return nullptr;
    }
    const std::filesystem::path* styled[3] = {&faces.m_bold, &faces.m_italic, &faces.m_boldItalic};
    for (int i = 0; i < 3; ++i) {
        if (styled[i]->empty())
            continue;
        opened[i + 1] = Face::Open(*styled[i]);
        if (!opened[i + 1])
            Console::Warning("Cannot read the font face '" + styled[i]->string() + "'; the regular face stands in");
    }
    if (name.empty())
        name = faces.m_regular.stem().string();
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(opened)));
}

std::shared_ptr<Font> Font::Default()
{
    // A failed load is kept too, so later calls return the same null without trying again.
    static const std::shared_ptr<Font> s_default = [] {
        const std::filesystem::path dir = DEFAULT_FONT_DIRECTORY;
        return Load(Faces{dir / "DejaVuSans.ttf", dir / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Oblique.ttf",
                          dir / "DejaVuSans-BoldOblique.ttf"},
                    "DejaVuSans");
    }();
    return s_default;
}

const Font::Face& Font::FaceFor(FontStyles style) const
{
    const bool bold = HasStyle(style, FontStyles::Bold);
    const bool italic = HasStyle(style, FontStyles::Italic);
    const int index = bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
    if (m_faces[index])
        return *m_faces[index];
    // Bold italic without its own face prefers the bold one and loses the slant; with only an
    // italic face given, the regular face is used.
    if (bold && italic && m_faces[1])
        return *m_faces[1];
    return *m_faces[0];
}

float Font::Advance(char32_t character, float size, FontStyles style) const
{
    const bool bold = HasStyle(style, FontStyles::Bold);
    const Face& face = FaceFor(style);
    float em = face.AdvanceEm(character);
    // A bold style drawn from the regular face is emboldened, which widens it.
    if (bold && &face == m_faces[0].get())
        em += BOLD_EXTRA;
    // At size 20, an advance of 0.5 em gives 10 pixels, or 11.4 when widened for bold.
    return em * size;
}

float Font::LineHeight(float size) const
{
    // Read from the regular face whatever the style: 2400 units in a 2000-unit em at size 10 give
    // 12.
    return static_cast<float>(m_faces[0]->m_face->height) / m_faces[0]->m_unitsPerEm * size;
}

float Font::Ascender(float size) const
{
    return static_cast<float>(m_faces[0]->m_face->ascender) / m_faces[0]->m_unitsPerEm * size;
}

const std::filesystem::path& Font::FacePath(FontStyles style) const { return FaceFor(style).m_path; }

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(m_faces[0]->m_face, character) != 0; }

}  // namespace engine::ui
