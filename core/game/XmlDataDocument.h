#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {
class SceneObject;
}

/// The XML document through which the game reads its XML data tables. While a text is loaded,
/// every node is handed to ProccessNode in the order the nodes join the tree: an element joins
/// its parent before its own children are read, and the document element joins last, after its
/// whole subtree. Elements named as legacy UI layout elements get a UI object attached to the
/// node (meta-property UI_OBJECT_PROPERTY, a Ref to a new scene object named after the element,
/// with a RectTransform of size 0 x 0 and the element's UI component: a Text for text lines and
/// blocks, a VerticalLayoutGroup for layout and list boxes, an Image for images, nine-grids and
/// radial slices, a Button for buttons; making one needs a running engine); every other node is
/// left alone, so for data tables this is a plain document. Load through LoadXml or Load, which
/// run that handling.
class XmlDataDocument : public pugi::xml_document
{
public:
    static constexpr std::string_view UI_OBJECT_PROPERTY = "UIObject";
    static constexpr std::string_view EDITABLE_TEXT_FIELD = "KelUIEditableTextField";

    XmlDataDocument() = default;
    ~XmlDataDocument();

    XmlDataDocument(const XmlDataDocument&) = delete;
    XmlDataDocument& operator=(const XmlDataDocument&) = delete;

    /// Replaces the document with the parsed text; a text that does not parse leaves it empty.
    pugi::xml_parse_result LoadXml(std::string_view text);
    pugi::xml_parse_result Load(const std::filesystem::path& path);

    /// The handling of one inserted node; for a node added by hand, call it after adding.
    void ProccessNode(pugi::xml_node node);

    /// Makes each child node's UI object a child of the root node's UI object; nodes without one
    /// are passed over.
    void MoveChildrenToRoot(pugi::xml_node rootNode);

    /// The UI object made for a legacy layout element, or none.
    static engine::SceneObject* UIObjectOf(pugi::xml_node node);

    static bool IsLegacyLayoutElement(std::string_view name);

private:
    using pugi::xml_document::load;
    using pugi::xml_document::load_buffer;
    using pugi::xml_document::load_buffer_inplace;
    using pugi::xml_document::load_buffer_inplace_own;
    using pugi::xml_document::load_file;
    using pugi::xml_document::load_string;
    using pugi::xml_document::reset;

    pugi::xml_parse_result Finish(pugi::xml_parse_result result);
    void ProcessInserted(pugi::xml_node node, bool childrenRead);
    void ReleaseExtendedNodes();

    // Nodes that carry meta-properties, released with the document.
    std::vector<const pugi::xml_node_struct*> m_extendedNodes;
};
