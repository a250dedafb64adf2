/*
 * Loads XML and attaches UI objects to the elements whose names are in the legacy list. LoadXml
 * and Load both drop the properties of the old nodes, parse, and pass the result to Finish, which
 * walks the finished tree and calls ProcessInserted on each node in the order a streaming reader
 * would have used. The properties live outside the tree in MetaPropertyExtender, keyed by node
 * address, and m_extendedNodes remembers which addresses were used. They must therefore be
 * released before the nodes are freed.
 */
#include "core/game/XmlDataDocument.h"

#include <array>
#include <initializer_list>
#include <string>

#include "core/game/MetaPropertyExtender.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The size is written out and has to change with the list: too small does not compile, too large
// leaves empty names at the end. A new name gets only a RectTransform unless AddUIComponent has a
// branch for it.
constexpr std::array<std::string_view, 19> kLegacyLayoutElements = {
    "KelUINode", "KelUIImage", "KelUITextLine", "KelUITextBlock", "KelUINineGrid",
    "KelUIMask", "KelUIButton", "KelUILayoutBox", "ZUNUIDragTriggerButton",
    "ZUNUIDragInteractionWindow", "ZUNUIDragTarget", "KelUIEditableTextField",
    "KelUIInteractionPane", "KelUIListBox", "KelUIListBox2", "KelUIMaskEnd",
    "ZUNUIPaletteImage", "ZUNUIRadialSliceImage", "KelUI3DScene",
};

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (const auto candidate : names)
        if (candidate == name)
            return true;
    return false;
}

// The one UI component a legacy element stands for, if any.
void AddUIComponent(engine::SceneObject& object, std::string_view element)
{
    if (IsOneOf(element, {"KelUITextLine", "KelUITextBlock"}))
        object.AddComponent<engine::ui::Text>();
    else if (IsOneOf(element, {"KelUILayoutBox", "KelUIListBox", "KelUIListBox2"}))
        object.AddComponent<engine::ui::VerticalLayoutGroup>();
    else if (IsOneOf(element, {"KelUIImage", "KelUINineGrid", "ZUNUIRadialSliceImage"}))
        object.AddComponent<engine::ui::Image>();
    else if (element == "KelUIButton")
        object.AddComponent<engine::ui::Button>();
}

// Every text below the node, in document order.
std::string InnerText(pugi::xml_node node)
{
    std::string text;
    // Walks depth first without recursion: down to a first child, else on to the next sibling,
    // else up until an ancestor has one. For <f>a<g>b</g>c</f> it collects "abc".
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            text += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // The climb stops at the starting node, so the walk never strays into that node's own
        // siblings.
        while (n && !n.next_sibling() && n != node)
            n = n.parent();
        if (!n || n == node)
            break;
        n = n.next_sibling();
    }
    return text;
}

}  // namespace

XmlDataDocument::~XmlDataDocument()
{
    // Runs before the base destructor frees the nodes, while their addresses still belong to this
    // document.
    ReleaseExtendedNodes();
}

bool XmlDataDocument::IsLegacyLayoutElement(std::string_view name)
{
    for (const auto legacy : kLegacyLayoutElements) {
        if (legacy == name)
            return true;
    }
    return false;
}

pugi::xml_parse_result XmlDataDocument::LoadXml(std::string_view text)
{
    // Must come before the parse, which frees the old nodes: a new node could get an old address
    // and would then seem to carry the old node's properties.
    ReleaseExtendedNodes();
    return Finish(load_buffer(text.data(), text.size()));
}

pugi::xml_parse_result XmlDataDocument::Load(const std::filesystem::path& path)
{
    ReleaseExtendedNodes();
    return Finish(load_file(path.c_str()));
}

pugi::xml_parse_result XmlDataDocument::Finish(pugi::xml_parse_result result)
{
    if (!result) {
        reset();  // half a table is worse than none
        return result;
    }
    // Replays the order in which a streaming parse would have inserted the nodes.
    const pugi::xml_node root = document_element();
    // For <a><b><c/></b><d/></a> the order is b, c, d, a: parents before children inside the root,
    // and the root itself after everything below it.
    for (pugi::xml_node top = first_child(); top; top = top.next_sibling()) {
        if (top != root) {
            ProcessInserted(top, true);
            continue;
        }
        for (pugi::xml_node n = root.first_child(); n;) {
            // Passes false although the whole tree is already parsed, because at this point a
            // streaming reader would not have seen the children.
            ProcessInserted(n, false);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            // Climbs to the nearest ancestor with a next sibling; arriving at the root means that
            // the subtree is done.
            while (n != root && !n.next_sibling())
                n = n.parent();
            if (n == root)
                break;
            n = n.next_sibling();
        }
        ProcessInserted(root, true);
    }
    return result;
}

void XmlDataDocument::ProccessNode(pugi::xml_node node)
{
    ProcessInserted(node, true);
}

void XmlDataDocument::ProcessInserted(pugi::xml_node node, bool childrenRead)
{
    if (node.type() != pugi::node_element || !IsLegacyLayoutElement(node.name()))
        return;
    // An xml_node is only a handle, so the key is the address of the node behind it, which is the
    // same for every handle to that node.
    const pugi::xml_node_struct* host = node.internal_object();
    m_extendedNodes.push_back(host);
    engine::SceneObject* object = engine::SceneObject::Create(node.name());
    object->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({0.0f, 0.0f});
    MetaPropertyExtender::SetMetaProperty(host, UI_OBJECT_PROPERTY, engine::Ref<engine::SceneObject>(object));
    AddUIComponent(*object, node.name());
    // EDITABLE_TEXT_FIELD is a string_view, so this compares the characters and not the pointers.
    if (node.name() == EDITABLE_TEXT_FIELD) {
        // The text as it stands when the node joins the tree: its children are not read yet.
        MetaPropertyExtender::SetMetaProperty(host, EDITABLE_TEXT_FIELD,
                                              childrenRead ? InnerText(node) : std::string());
    }
}

engine::SceneObject* XmlDataDocument::UIObjectOf(pugi::xml_node node)
{
    if (!node)
        return nullptr;
    std::any value;
    if (!MetaPropertyExtender::TryGetMetaProperty(node.internal_object(), UI_OBJECT_PROPERTY, value))
        return nullptr;
    // The pointer form of any_cast yields null for a value of another type instead of throwing.
    const auto* object = std::any_cast<engine::Ref<engine::SceneObject>>(&value);
    return object ? object->Get() : nullptr;
}

void XmlDataDocument::MoveChildrenToRoot(pugi::xml_node rootNode)
{
    engine::SceneObject* root = UIObjectOf(rootNode);
    if (root == nullptr)
        return;
    // Only the scene objects are moved; the XML tree keeps its shape, so stepping through the
    // siblings stays valid. Grandchildren are not visited.
    for (pugi::xml_node child = rootNode.first_child(); child; child = child.next_sibling()) {
        if (engine::SceneObject* object = UIObjectOf(child))
            object->GetTransform()->SetParent(root->GetTransform());
    }
}

void XmlDataDocument::ReleaseExtendedNodes()
{
    // A node handled again through ProccessNode is listed twice, so its host is passed to
    // ReleaseHost twice.
    for (const auto* host : m_extendedNodes)
        MetaPropertyExtender::ReleaseHost(host);
    m_extendedNodes.clear();
}
