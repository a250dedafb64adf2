/*
 * Tests the attribute readers on small one-element documents, checking the return value, the
 * result and the console together. Results start from a value the reader would not leave behind,
 * such as -1 or "old", where the test has to show that a reset took place.
 */
#include "gamedata/tables/RapidXmlHelpers.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

class RapidXmlHelpersTest : public ::testing::Test
{
protected:
    // The returned node is a handle into m_document, so the next call to Row replaces the document
    // and ends the use of earlier nodes. Here each node is used up within the statement or loop
    // pass that asked for it.
    pugi::xml_node Row(const char* xml)
    {
        EXPECT_TRUE(m_document.load_string(xml));
        return m_document.document_element();
    }

    pugi::xml_document m_document;
    ConsoleCapture m_console;
};

TEST_F(RapidXmlHelpersTest, IntReadsDecimalTextWithSpaces)
{
    int result = -1;
    EXPECT_TRUE(RapidXmlHelpers::GetIntValueFromAttributes("n", Row(R"(<r n=" 12 "/>)"), result));
    EXPECT_EQ(result, 12);
    EXPECT_TRUE(m_console.Lines().empty());
}

TEST_F(RapidXmlHelpersTest, IntThatDoesNotParseLogsTheAttributeAndKeepsTheDefault)
{
    // An empty text is present but not a number, and "12.0" is refused although its value is
    // whole.
    for (const char* xml : {R"(<r n=""/>)", R"(<r n="12.0"/>)"})
    {
        // Without this, the second pass could succeed on the message left by the first.
        m_console.Clear();
        int result = -1;
        EXPECT_FALSE(RapidXmlHelpers::GetIntValueFromAttributes("n", Row(xml), result)) << xml;
        EXPECT_EQ(result, 0) << xml;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"n\" can't be parsed to int")) << xml;
    }
}

TEST_F(RapidXmlHelpersTest, MissingAttributeLogsOnceThatItDoesNotExist)
{
    int number = -1;
    EXPECT_FALSE(RapidXmlHelpers::GetIntValueFromAttributes("n", Row("<r other=\"1\"/>"), number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"n\" does not exists"));

    // Clears the int reader's error so that the count below covers the bool read alone.
    m_console.Clear();
    bool flag = true;
    EXPECT_FALSE(RapidXmlHelpers::GetBoolValueFromAttributes("b", Row("<r/>"), flag));
    EXPECT_FALSE(flag);
    // The bool reader goes through the int reader, so this also shows that the error is not logged
    // a second time on the way back.
    ASSERT_EQ(m_console.Lines().size(), 1u);
    EXPECT_EQ(m_console.Lines()[0].m_message, "Attribute \"b\" does not exists");
    EXPECT_EQ(m_console.Lines()[0].m_severity, LogSeverity::Error);
}

TEST_F(RapidXmlHelpersTest, FloatUsesAFullStopOnly)
{
    float result = -1.0f;
    EXPECT_TRUE(RapidXmlHelpers::GetFloatValueFromAttributes("f", Row(R"(<r f="0.5"/>)"), result));
    EXPECT_EQ(result, 0.5f);

    // The result still holds 0.5 from the read above, so the 0 checked next proves that a failed
    // parse resets it.
    EXPECT_FALSE(RapidXmlHelpers::GetFloatValueFromAttributes("f", Row(R"(<r f="0,5"/>)"), result));
    EXPECT_EQ(result, 0.0f);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"f\" can't be parsed to float"));
}

TEST_F(RapidXmlHelpersTest, BoolIsAnyIntegerOtherThanZero)
{
    bool result = false;
    EXPECT_TRUE(RapidXmlHelpers::GetBoolValueFromAttributes("b", Row(R"(<r b="2"/>)"), result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(RapidXmlHelpers::GetBoolValueFromAttributes("b", Row(R"(<r b="0"/>)"), result));
    EXPECT_FALSE(result);

    // Starts as true because false is the value expected after the failure.
    result = true;
    EXPECT_FALSE(RapidXmlHelpers::GetBoolValueFromAttributes("b", Row(R"(<r b="true"/>)"), result));
    EXPECT_FALSE(result);
    // The message names int, since the bool reader leaves parsing and logging to the int reader.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"b\" can't be parsed to int"));
}

TEST_F(RapidXmlHelpersTest, StringPresentButEmptyIsRead)
{
    // The old text must be gone in both cases below; only the return value tells an empty
    // attribute from a missing one.
    std::string result = "old";
    EXPECT_TRUE(RapidXmlHelpers::GetStringValueFromAttributes("s", Row(R"(<r s=""/>)"), result));
    EXPECT_EQ(result, "");
    EXPECT_TRUE(m_console.Lines().empty());

    result = "old";
    EXPECT_FALSE(RapidXmlHelpers::GetStringValueFromAttributes("s", Row("<r/>"), result));
    EXPECT_EQ(result, "");
    EXPECT_TRUE(RapidXmlHelpers::AttributeExists("s", Row(R"(<r s="x"/>)")));
}

}  // namespace
