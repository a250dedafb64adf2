#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/Material.h"
#include "engine/ui/Font.h"

/// The UI fonts and their styled materials behind their resource names. Fonts come from the
/// system's free fonts, one table mapping each resource name to its file; a material is the
/// font's resource name followed by a style suffix (" sBlue" for the display fonts, "_sBlue"
/// for the Noto ones). An asset already in engine::Resources under the name wins; otherwise it is
/// made from the tables on first use and added there. Main thread only.
class FontResources
{
public:
    struct FontFile
    {
        std::string_view m_resource;
        std::string_view m_file;
    };

    static std::span<const FontFile> Fonts();

    /// None when the name is neither a resource nor in the table, or its file cannot be read.
    static std::shared_ptr<engine::ui::Font> LoadFont(std::string_view resource);
    /// None when the name is neither a resource nor a known font with a known style suffix.
    static std::shared_ptr<engine::Material> LoadMaterial(std::string_view resource);
    /// Puts a material into the resources under that name (materials are not assets themselves).
    static void AddMaterial(std::string resource, std::shared_ptr<engine::Material> material);

    /// A resource name's last part, which is the asset's name.
    static std::string_view LeafName(std::string_view resource);
};
