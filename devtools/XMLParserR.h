#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/game/XmlDataDocument.h"
#include "engine/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/Ref.h"
#include "engine/ui/UITypes.h"

namespace engine {
class SceneObject;
class Texture2D;
class Sprite;
namespace ui {
class Canvas;
class Image;
}  // namespace ui
}  // namespace engine

/// The parsed size-inheritance block of a legacy layout element.
struct InheritDimensions
{
    std::string Source;
    std::string Direction;
    engine::Vector3 Dimensions{1.0f, 1.0f, 1.0f};
};

/// Crops the image of its object to fractions of its texture (each side's fraction cut away).
class CropImageFromTexture : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Texture2D> tex;
    float scissoringPercentageBottom = 0.0f;
    float scissoringPercentageTop = 0.0f;
    float scissoringPercentageLeft = 0.0f;
    float scissoringPercentageRight = 0.0f;
    std::shared_ptr<engine::Sprite> mySprite;
    engine::Ref<engine::ui::Image> sr;
    float initX = 0.0f;
    float initY = 0.0f;
    float finalWidth = 0.0f;
    float finalHeight = 0.0f;

    /// Makes the cropped sprite and sets it on the image; nothing without a texture.
    void CropTex();

protected:
    void Start() override;
};

/// Placed beside the importer in layout scenes; it has no behaviour of its own.
class XMLParserUIAnimations : public engine::Behaviour
{
};

/// A developer tool: imports the legacy XML UI layouts under the content folder's
/// "Resources/XML/" into UI objects under `m_canvas`. Nothing in the game calls it.
class XMLParserR : public engine::Behaviour
{
public:
    static constexpr std::string_view SELECTABLE_PROPERTY = "Selectable";

    std::string m_fileName;
    std::string m_textXml;
    engine::Ref<engine::ui::Canvas> m_canvas;
    bool m_bStartMask = false;
    std::unique_ptr<XmlDataDocument> m_xmlDoc;
    std::vector<std::filesystem::path> m_fileInfo;
    engine::Ref<engine::SceneObject> m_newParent;

    /// Imports every ".xml" file below the layouts folder.
    void LaodAllXMLFiles();
    /// Parses the layout named `m_fileName` (a resource below "XML/") and builds its objects.
    void LoadXMLFromAssets();
    void RecursiveRead(pugi::xml_node node);
    void CheckParameters(pugi::xml_node node);
    void SetDimensions(const InheritDimensions& parameters, engine::SceneObject& object);
    void SetFontToText(pugi::xml_node node, engine::SceneObject& object);
    void SetColor(pugi::xml_node node, engine::SceneObject& object);
    void SetAlpha(pugi::xml_node node, engine::SceneObject& object);
    static engine::ui::TextAnchor GetTextAlignment(std::string_view name);
    /// Three comma-separated numbers; any other count reads as 0,0,0. `flipY` negates y.
    static engine::Vector3 ConvertToVector3(std::string_view text, bool flipY);
    /// x,y,z,w read as (x, y, z, -w); any other count reads as no rotation.
    static engine::Quaternion ConvertToQuaternion(std::string_view text);
    void SetupRepetitions(pugi::xml_node node, engine::SceneObject& object);
    void SetMaskMode(pugi::xml_node node, engine::SceneObject& object);
    /// `side` "Top" sets the left and top fractions, "Bottom" the right and bottom ones.
    void SetTextureToCrop(pugi::xml_node node, engine::SceneObject& object, std::string_view side);
    static engine::SceneObject* GetUIObject(pugi::xml_node node);
    /// The name of a legacy override file; no longer read (see LoadXMLFromAssets).
    static std::string GetPath() { return "hello"; }

    /// The folder the layouts are listed from.
    static std::filesystem::path LayoutFolder();

private:
    void ApplyTexture(pugi::xml_node owner, engine::SceneObject& object, std::string_view name);
    void SetText(engine::SceneObject& object, std::string_view value);
};
