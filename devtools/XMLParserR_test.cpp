/*
 * Runs the importer on layouts written to a temporary content folder and checks the resulting
 * objects, their parents and their component values. The fixture redirects the content path and
 * the working folder, and the tests write their files before calling LaodAllXMLFiles. Objects are
 * then looked up by name, so names within a test's layouts have to differ. The value converters
 * are also called directly with malformed text.
 */
#include "devtools/XMLParserR.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ui/LocaliseText.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::ui::RectTransform;

// The order of elements matters here. Panel states its dimensions before its list, so Half can
// inherit from a known width. Masked follows the group that holds Masking, and AfterTheMask
// follows the end of the section. The bare element has to stay last, because the test fetches it
// as the last child.
constexpr const char* MENU_LAYOUT = R"(<?xml version="1.0"?>
<KelUINode>
  <name>Root</name>
  <children>
    <KelUIImage>
      <name>Picture</name>
      <position>10,20,0</position>
      <draw_point>0.5,0.25,0</draw_point>
      <colour>300,128,0</colour>
      <rotation>1,2</rotation>
    </KelUIImage>
    <KelUINode>
      <name>Panel</name>
      <dimensions>400,100,0</dimensions>
      <children>
        <KelUINode>
          <name>Half</name>
          <children>
            <KelUIInheritDimensionsParameters>
              <source>parent</source>
              <direction>width</direction>
              <dimensions>0.5,1,1</dimensions>
            </KelUIInheritDimensionsParameters>
          </children>
        </KelUINode>
      </children>
    </KelUINode>
    <KelUITextBlock>
      <name>Title</name>
      <text_string>Menu [ID_MENU_ID_TITLE] here</text_string>
    </KelUITextBlock>
    <KelUIEditableTextField>
      <name>Entry</name>
      <max_text_width>300</max_text_width>
      <text_string>[ID_ENTRY]</text_string>
    </KelUIEditableTextField>
    <KelUINode>
      <name>MaskGroup</name>
      <mask_mode>MASK</mask_mode>
      <children>
        <KelUIImage>
          <name>Masking</name>
          <mask_mode>MASKING</mask_mode>
        </KelUIImage>
      </children>
    </KelUINode>
    <KelUIImage>
      <name>Masked</name>
      <mask_mode>MASKED</mask_mode>
    </KelUIImage>
    <KelUIMaskEnd>
      <name>End</name>
      <mask_mode>MASK_END</mask_mode>
    </KelUIMaskEnd>
    <KelUIImage>
      <name>AfterTheMask</name>
      <mask_mode>MASKED</mask_mode>
    </KelUIImage>
    <KelUIImage/>
  </children>
</KelUINode>
)";

// Both the content path and the working folder belong to the whole process, so the fixture saves
// them and puts them back around each test.
class XMLParserRTest : public ::testing::Test
{
protected:
    // The Menus folder is made up front because Write does not create folders. The canvas has to
    // be set before any import, or the root objects would have no parent to go under.
    XMLParserRTest()
    {
        m_folder = m_temp.Path();
        fs::create_directories(m_folder / "content" / "Resources" / "XML" / "Menus");
        m_oldContent = engine::App::ContentPath();
        engine::App::SetContentPath(m_folder / "content");
        m_oldWorking = fs::current_path();
        fs::current_path(m_folder);
        m_parser = SceneObject::Create("Importer")->AddComponent<XMLParserR>();
        m_parser->m_canvas = &m_scene.GetCanvas();
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time m_temp goes away.
    ~XMLParserRTest() override
    {
        fs::current_path(m_oldWorking);
        engine::App::SetContentPath(m_oldContent);
    }

    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // importer reads it.
    void Write(const fs::path& relative, const std::string& text)
    {
        std::ofstream(m_folder / relative) << text;
    }
    void WriteLayout(const std::string& relative, const std::string& text)
    {
        Write(fs::path("content") / "Resources" / "XML" / relative, text);
    }

    // Searches rectangles only and returns the first match, or null when no object has the name.
    SceneObject* Find(const std::string& name) const
    {
        for (RectTransform* rect : engine::Object::FindObjectsOfType<RectTransform>(true))
            if (rect->GetSceneObject()->Name() == name)
                return rect->GetSceneObject();
        return nullptr;
    }
    // The named object has to exist, since the result of Find is used unchecked. An object without
    // a parent gives an empty string.
    std::string ParentName(const std::string& name) const
    {
        const engine::Transform* parent = Find(name)->GetTransform()->Parent();
        return parent ? parent->GetSceneObject()->Name() : "";
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // scene and outlives it.
    engine::testing::TempFolder m_temp;
    engine::Engine m_engine;
    engine::ui::UITestScene m_scene;
    engine::testing::ConsoleCapture m_console;
    // Points at a component owned by its scene object; the fixture does not delete it.
    XMLParserR* m_parser = nullptr;
    fs::path m_folder;
    fs::path m_oldContent;
    fs::path m_oldWorking;
};

TEST_F(XMLParserRTest, ALayoutBecomesAHierarchyUnderTheCanvasWithItsParameters)
{
    WriteLayout("Menus/menu.xml", MENU_LAYOUT);
    // A complete layout under another extension: only the ".xml" test in the listing keeps it out.
    WriteLayout("notes.txt", "<KelUINode><name>Ignored</name><children><KelUINode/></children></KelUINode>");
    m_parser->LaodAllXMLFiles();
    // The log shows the bare name, although the resource is loaded as "Menus/menu".
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "File name: menu"));
    ASSERT_NE(Find("Root"), nullptr) << "a layout in a sub-folder is read from the resource of the same sub-folder";
    EXPECT_EQ(Find("Ignored"), nullptr);

    EXPECT_EQ(ParentName("Root"), m_scene.GetCanvas().GetSceneObject()->Name());
    EXPECT_EQ(ParentName("Picture"), "Root");
    EXPECT_EQ(ParentName("Half"), "Panel");

    auto* picture = Find("Picture")->GetComponent<RectTransform>();
    // The layout's "10,20,0" with y negated; the pivot below is 1 - 0.25 = 0.75 in y.
    EXPECT_EQ(picture->AnchoredPosition(), (engine::Vector2{10.0f, -20.0f}));
    EXPECT_EQ(picture->Pivot(), (engine::Vector2{0.5f, 0.75f}));
    const engine::Color colour = Find("Picture")->GetComponent<engine::ui::Image>()->GetColor();
    // 300 keeps its low 8 bits: 300 - 256 = 44.
    EXPECT_FLOAT_EQ(colour.r, 44.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    EXPECT_EQ(Find("Picture")->GetTransform()->LocalRotation(), engine::Quaternion::Identity()) << "a malformed rotation";
    // Half of Panel's width of 400. Half states no dimensions itself, so the inherited size is
    // allowed to apply.
    EXPECT_FLOAT_EQ(Find("Half")->GetComponent<RectTransform>()->SizeDelta().x, 200.0f);

    const auto* title = Find("Title")->GetComponent<LocaliseText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Key(), "MENU_TITLE");
    EXPECT_EQ(Find("Entry")->GetComponent<LocaliseText>(), nullptr) << "an editable field keeps its own text";
    // The layout asks for a width of 300, which is not applied to an editable field.
    EXPECT_FLOAT_EQ(Find("Entry")->GetComponent<RectTransform>()->SizeDelta().x, 0.0f);

    const auto* mask = Find("Masking")->GetComponent<engine::ui::Mask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->ShowMaskGraphic());
    // Masked is a child of Root, and so is the group around Masking; that match moves it under the
    // mask.
    EXPECT_EQ(ParentName("Masked"), "Masking");
    EXPECT_EQ(ParentName("AfterTheMask"), "Root") << "the mask section had ended";

    // The element written without children is a parameter of its list: its object stays where it was made.
    const pugi::xml_node bare = m_parser->m_xmlDoc->document_element().child("children").last_child();
    ASSERT_STREQ(bare.name(), "KelUIImage");
    const SceneObject* bareObject = XMLParserR::GetUIObject(bare);
    ASSERT_NE(bareObject, nullptr);
    EXPECT_EQ(bareObject->GetTransform()->Parent(), nullptr);
}

// The fixture makes the temporary folder the working folder, so "hello" lies exactly where a
// relative path of that name would find it.
TEST_F(XMLParserRTest, AFileNamedHelloInTheWorkingFolderNoLongerReplacesTheLayouts)
{
    WriteLayout("first.xml", "<KelUINode><name>First</name><children><KelUINode><name>A</name></KelUINode></children></KelUINode>");
    Write("hello", "<KelUINode><name>Hello</name><children><KelUINode><name>B</name></KelUINode></children></KelUINode>");
    m_parser->LaodAllXMLFiles();
    EXPECT_NE(Find("First"), nullptr);
    EXPECT_EQ(Find("Hello"), nullptr);
}

TEST_F(XMLParserRTest, BadValuesReadAsZeroAndBadLayoutsAreSkipped)
{
    EXPECT_EQ(XMLParserR::ConvertToVector3("1,2", false), engine::Vector3{});
    // The unreadable y reads as 0 and is then negated; -0 and 0 compare equal, while x and z keep
    // their values.
    EXPECT_EQ(XMLParserR::ConvertToVector3("1,x,3", true), (engine::Vector3{1.0f, -0.0f, 3.0f}));
    EXPECT_EQ(XMLParserR::ConvertToVector3(" 4, 5 ,6", true), (engine::Vector3{4.0f, -5.0f, 6.0f}));
    EXPECT_EQ(XMLParserR::ConvertToQuaternion("1,2,3,4"), (engine::Quaternion{1.0f, 2.0f, 3.0f, -4.0f}));
    EXPECT_EQ(XMLParserR::GetTextAlignment("KEL_TEXT_HORI_JUSTIFY_RIGHT"), engine::ui::TextAnchor::MiddleRight);
    EXPECT_EQ(XMLParserR::GetTextAlignment("anything"), engine::ui::TextAnchor::MiddleCenter);

    // The files are read in sorted order, so broken.xml fails first and fine.xml shows that the
    // run goes on after it.
    WriteLayout("broken.xml", "<KelUINode><name>Broken</name><children>");
    WriteLayout("fine.xml", "<KelUINode><name>Fine</name><children><KelUINode/></children></KelUINode>");
    m_parser->LaodAllXMLFiles();
    EXPECT_NE(Find("Fine"), nullptr) << "a layout that does not parse leaves the others alone";
}

}  // namespace
