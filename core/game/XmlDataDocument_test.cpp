#include "core/game/XmlDataDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneManager.h"

#include "devtools/MetaPropertyExtender.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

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
    return std::any_cast<std::string>(
        MetaPropertyExtender::GetMetaProperty(node.internal_object(), XmlDataDocument::EDITABLE_TEXT_FIELD));
}

TEST(XmlDataDocumentTest, DataTableWithOrdinaryNamesIsAPlainDocument)
{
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
    EXPECT_EQ(EditableText(root), "outerinner");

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
    for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
        created.push_back(object->Name());
    EXPECT_EQ(created, (std::vector<std::string>{"KelUIImage", "KelUIButton", "KelUITextLine", "KelUINode"}));
}

TEST(XmlDataDocumentTest, MoveChildrenToRootParentsTheChildObjects)
{
    engine::Engine engine;
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml("<KelUINode><KelUIImage/>text<other/><KelUIMask><KelUIMaskEnd/></KelUIMask></KelUINode>"));
    const pugi::xml_node root = document.document_element();

    document.MoveChildrenToRoot(root);

    engine::Transform* rootTransform = XmlDataDocument::UIObjectOf(root)->GetTransform();
    ASSERT_EQ(rootTransform->ChildCount(), 2);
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
    const pugi::xml_node_struct* old = document.document_element().internal_object();
    ASSERT_TRUE(document.LoadXml("<table/>"));
    std::any value;
    EXPECT_FALSE(MetaPropertyExtender::TryGetMetaProperty(old, XmlDataDocument::UI_OBJECT_PROPERTY, value));
}

TEST(XmlDataDocumentTest, TextThatDoesNotParseLeavesTheDocumentEmpty)
{
    XmlDataDocument document;
    ASSERT_TRUE(document.LoadXml("<a><b/></a>"));
    const auto result = document.LoadXml("<a><b></a>");
    EXPECT_FALSE(result);
    EXPECT_FALSE(document.first_child());
}

TEST(XmlDataDocumentTest, LegacyNames)
{
    EXPECT_TRUE(XmlDataDocument::IsLegacyLayoutElement("KelUI3DScene"));
    EXPECT_TRUE(XmlDataDocument::IsLegacyLayoutElement("ZUNUIRadialSliceImage"));
    EXPECT_FALSE(XmlDataDocument::IsLegacyLayoutElement("kelUIImage"));
    EXPECT_FALSE(XmlDataDocument::IsLegacyLayoutElement("strip"));
}

}  // namespace
