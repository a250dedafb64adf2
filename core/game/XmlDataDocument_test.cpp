#include "core/game/XmlDataDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "devtools/MetaPropertyExtender.h"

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
