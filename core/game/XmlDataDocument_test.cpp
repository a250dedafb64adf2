/*
 * Checks which XML nodes get UI objects, in what order, and when their properties go away. Most
 * tests load a small text, look nodes up by name and ask UIObjectOf or MetaPropertyExtender what
 * is attached to them. Tests whose text holds legacy elements create an engine first, because
 * attaching a scene object needs one; the rest do without.
 */
#include "core/game/XmlDataDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneManager.h"

#include "core/game/MetaPropertyExtender.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Tells a node with no properties at all from one that merely lacks the UI object. Both cases
// throw a runtime_error, so the message decides, and this helper depends on its exact wording.
bool CarriesProperties(pugi::xml_node node)
{
    try {
        MetaPropertyExtender::GetMetaProperty(node.internal_object(), XmlDataDocument::UI_OBJECT_PROPERTY);
        return true;
    } catch (const std::runtime_error& e) {
        return std::string(e.what()) != "This host does not carry a meta-properties holder.";
    }
}

std::string EditableText(pugi::xml_node node)
{
    // Throws if the property is missing or is not a std::string, which fails the calling test.
    return std::any_cast<std::string>(
        MetaPropertyExtender::GetMetaProperty(node.internal_object(), XmlDataDocument::EDITABLE_TEXT_FIELD));
}

TEST(XmlDataDocumentTest, DataTableWithOrdinaryNamesIsAPlainDocument)
{
    // No engine here: ordinary names create no scene objects, so a plain data table loads without
    // one.
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml(R"(<?xml version="1.0"?>
        <strips><strip id="1" name="home"><colour>red</colour></strip><strip id="2"/></strips>)"));

    EXPECT_STREQ(document.document_element().name(), "strips");
    EXPECT_EQ(document.document_element().child("strip").attribute("name").as_string(), std::string("home"));
    for (const pugi::xpath_node& found : document.select_nodes("//*"))
        EXPECT_FALSE(CarriesProperties(found.node())) << found.node().name();
}

TEST(XmlDataDocumentTest, EditableTextFieldKeepsItsTextAsItStoodWhenItJoinedTheTree)
{
    engine::Engine engine;
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml(
        "<KelUIEditableTextField>outer<KelUINode><KelUIEditableTextField>inner</KelUIEditableTextField>"
        "</KelUINode></KelUIEditableTextField>"));

    const pugi::xml_node root = document.document_element();
    const pugi::xml_node nested = root.child("KelUINode").child("KelUIEditableTextField");
    // A nested element joins before its children are read; the document element joins last.
    EXPECT_EQ(EditableText(nested), "");
    // The root is handled last with its children read, so its text is "outer" plus the "inner"
    // found two levels down.
    EXPECT_EQ(EditableText(root), "outerinner");

    // The property holds a copy of the text, so editing the node does not change it until
    // ProccessNode takes the text again.
    nested.text().set("typed");
    document.ProccessNode(nested);
    EXPECT_EQ(EditableText(nested), "typed");
}

TEST(XmlDataDocumentTest, LegacyElementsGetAnObjectNamedAfterThemInInsertionOrder)
{
    engine::Engine engine;
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml(
        "<KelUINode><KelUIImage/><panel><KelUIButton/></panel>text<KelUITextLine>hi</KelUITextLine></KelUINode>"));

    const pugi::xml_node root = document.document_element();
    struct Case { pugi::xml_node m_node; const char* m_objectName; };
    // The panel has no object, yet the button inside it does: an ordinary element does not stop
    // the walk into its children. The last row is the text node "hi", which is passed over because
    // it is not an element.
    const Case cases[] = {
        {root, "KelUINode"},
        {root.child("KelUIImage"), "KelUIImage"},
        {root.child("panel"), nullptr},
        {root.child("panel").child("KelUIButton"), "KelUIButton"},
        {root.child("KelUITextLine"), "KelUITextLine"},
        {root.child("KelUITextLine").first_child(), nullptr},
    };
    for (const auto& c : cases) {
        engine::SceneObject* object = XmlDataDocument::UIObjectOf(c.m_node);
        if (c.m_objectName == nullptr) {
            EXPECT_EQ(object, nullptr) << c.m_node.name();
            continue;
        }
        ASSERT_NE(object, nullptr) << c.m_objectName;
        EXPECT_EQ(object->Name(), c.m_objectName);
    }

    // The document element joins the tree after its subtree, so its object comes last.
    std::vector<std::string> created;
    // Loading gives no object a parent, so all four are roots of the scene and their order shows
    // the order of creation.
    for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
        created.push_back(object->Name());
    EXPECT_EQ(created, (std::vector<std::string>{"KelUIImage", "KelUIButton", "KelUITextLine", "KelUINode"}));
}

TEST(XmlDataDocumentTest, EachLegacyElementGetsAZeroSizedRectangleAndItsUIComponent)
{
    enum class Expect { NONE, TEXT, LAYOUT, IMAGE, BUTTON };
    struct Case { const char* m_element; Expect m_component; };
    // One row for each name in the legacy list. NONE means that the object gets its rectangle and
    // no further component.
    const Case cases[] = {
        {"KelUINode", Expect::NONE}, {"KelUIImage", Expect::IMAGE}, {"KelUITextLine", Expect::TEXT},
        {"KelUITextBlock", Expect::TEXT}, {"KelUINineGrid", Expect::IMAGE}, {"KelUIMask", Expect::NONE},
        {"KelUIButton", Expect::BUTTON}, {"KelUILayoutBox", Expect::LAYOUT},
        {"ZUNUIDragTriggerButton", Expect::NONE}, {"ZUNUIDragInteractionWindow", Expect::NONE},
        {"ZUNUIDragTarget", Expect::NONE}, {"KelUIEditableTextField", Expect::NONE},
        {"KelUIInteractionPane", Expect::NONE}, {"KelUIListBox", Expect::LAYOUT}, {"KelUIListBox2", Expect::LAYOUT},
        {"KelUIMaskEnd", Expect::NONE}, {"ZUNUIPaletteImage", Expect::NONE},
        {"ZUNUIRadialSliceImage", Expect::IMAGE}, {"KelUI3DScene", Expect::NONE},
    };
    engine::Engine engine;
    std::string text = "<layout>";
    // Puts all the elements side by side under <layout>, an ordinary name that gets no object of
    // its own.
    for (const Case& c : cases)
        text += std::string("<") + c.m_element + "/>";
    text += "</layout>";
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml(text));

    pugi::xml_node node = document.document_element().first_child();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_element);
        // The siblings are walked in step with the table; this stops the test if the two ever
        // drift apart.
        ASSERT_STREQ(node.name(), c.m_element);
        engine::SceneObject* object = XmlDataDocument::UIObjectOf(node);
        ASSERT_NE(object, nullptr);
        // The RectTransform serves as the object's transform, so it is reached through
        // GetTransform and cast.
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform());
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->SizeDelta(), engine::Vector2(0.0f, 0.0f));
        EXPECT_EQ(object->GetComponent<engine::ui::Text>() != nullptr, c.m_component == Expect::TEXT);
        EXPECT_EQ(object->GetComponent<engine::ui::VerticalLayoutGroup>() != nullptr, c.m_component == Expect::LAYOUT);
        EXPECT_EQ(object->GetComponent<engine::ui::Image>() != nullptr, c.m_component == Expect::IMAGE);
        EXPECT_EQ(object->GetComponent<engine::ui::Button>() != nullptr, c.m_component == Expect::BUTTON);
        // The count rules out extras: 1 is the rectangle alone, 2 is the rectangle and the one UI
        // component.
        EXPECT_EQ(object->GetAllComponents().size(), c.m_component == Expect::NONE ? 1u : 2u);
        node = node.next_sibling();
    }
}

TEST(XmlDataDocumentTest, MoveChildrenToRootParentsTheChildObjects)
{
    engine::Engine engine;
    XmlDataDocument document;
    // The root has four child nodes, but the text and <other/> carry no object, so two are moved.
    // KelUIMaskEnd sits one level deeper to show that only direct children are taken.
    ASSERT_TRUE(document.LoadXml("<KelUINode><KelUIImage/>text<other/><KelUIMask><KelUIMaskEnd/></KelUIMask></KelUINode>"));
    const pugi::xml_node root = document.document_element();

    document.MoveChildrenToRoot(root);

    engine::Transform* rootTransform = XmlDataDocument::UIObjectOf(root)->GetTransform();
    ASSERT_EQ(rootTransform->ChildCount(), 2);
    // The objects keep the document order of their nodes.
    EXPECT_EQ(rootTransform->GetChild(0)->Name(), "KelUIImage");
    EXPECT_EQ(rootTransform->GetChild(1)->Name(), "KelUIMask");
    EXPECT_EQ(XmlDataDocument::UIObjectOf(root.child("KelUIMask").child("KelUIMaskEnd"))->GetTransform()->Parent(),
              nullptr) << "grandchildren stay where they are";
    document.MoveChildrenToRoot(root.child("other"));  // a node without an object: nothing happens
}

TEST(XmlDataDocumentTest, ReloadingReleasesThePropertiesOfTheOldNodes)
{
    engine::Engine engine;
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml("<KelUINode/>"));
    // Kept only as a lookup key, since the node it points to is freed by the next load.
    const pugi::xml_node_struct* old = document.document_element().internal_object();
    // The new element has an ordinary name on purpose of the check: even if it lands at the old
    // address, it brings no property of its own, so a hit could only be a leftover.
    ASSERT_TRUE(document.LoadXml("<table/>"));
    std::any value;
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(old, XmlDataDocument::UI_OBJECT_PROPERTY, value));
}

TEST(XmlDataDocumentTest, TextThatDoesNotParseLeavesTheDocumentEmpty)
{
    XmlDataDocument document;
    // A good load comes first, so the test shows that the failed one also clears the earlier
    // content.
    ASSERT_TRUE(document.LoadXml("<a><b/></a>"));
    // The closing tag does not match <b>. The parser has already built some nodes by then, and
    // Finish must discard them.
    const auto result = document.LoadXml("<a><b></a>");
    EXPECT_FALSE(result);
    EXPECT_FALSE(document.first_child());
}

TEST(XmlDataDocumentTest, LegacyNames)
{
    // This is the last name in the list, so the search has to reach the end to find it.
    EXPECT_TRUE(XmlDataDocument::IsLegacyLayoutElement("KelUI3DScene"));
    EXPECT_TRUE(XmlDataDocument::IsLegacyLayoutElement("ZUNUIRadialSliceImage"));
    // Differs from a listed name only in the case of its first letter: names are matched exactly.
    EXPECT_FALSE(XmlDataDocument::IsLegacyLayoutElement("kelUIImage"));
    EXPECT_FALSE(XmlDataDocument::IsLegacyLayoutElement("strip"));
}

}  // namespace
