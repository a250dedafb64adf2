#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Asset.h"
#include "engine/ui/FontTypes.h"

namespace engine::ui {

/// A font asset read from TrueType files through FreeType: a regular face and, where given, bold,
/// italic and bold-italic faces. Metrics are the fonts' own design metrics scaled linearly to a
/// pixel size (no hinting), so layouts are the same on every machine. A style without a face of
/// its own uses the regular face; bold is then 7% of the size wider per character.
class Font : public Asset
{
public:
    struct Faces
    {
        std::filesystem::path m_regular;
        std::filesystem::path m_bold;
        std::filesystem::path m_italic;
        std::filesystem::path m_boldItalic;
    };

    ~Font() override;

    /// None, with an error logged, when the regular face cannot be read; a missing style face
    /// is logged as a warning and left out.
    static std::shared_ptr<Font> Load(const Faces& faces, std::string name = {});
    static std::shared_ptr<Font> Load(const std::filesystem::path& regular, std::string name = {});
    /// DejaVu Sans from the system's fonts, with its bold and oblique faces; loaded once a
    /// process. None when the font is not installed.
    static std::shared_ptr<Font> Default();
    static constexpr const char* DEFAULT_FONT_DIRECTORY = "/usr/share/fonts/truetype/dejavu";

    /// Pixels the pen moves after the character at that size.
    float Advance(char32_t character, float size, FontStyles style = FontStyles::Normal) const;
    /// Baseline-to-baseline distance at that size.
    float LineHeight(float size) const;
    /// Above the baseline (positive) and below it (negative), at that size.
    float Ascender(float size) const;
    bool HasCharacter(char32_t character) const;
    /// The file of the face a style is drawn from (the regular face's when it has none of its own).
    const std::filesystem::path& FacePath(FontStyles style) const;

private:
    struct Face;
    Font(std::string name, std::array<std::unique_ptr<Face>, 4> faces);
    const Face& FaceFor(FontStyles style) const;

    std::array<std::unique_ptr<Face>, 4> m_faces;
};

}  // namespace engine::ui
