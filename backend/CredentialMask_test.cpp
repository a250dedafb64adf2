#include "backend/CredentialMask.h"

#include <gtest/gtest.h>

namespace Tarnby::Orvane {
namespace {

TEST(CredentialMaskTest, MasksCredentialValuesAtAnyDepth)
{
    EXPECT_EQ(MaskCredentials(R"({"msg":{"a":1,"session_id":"abc"},"token" : "t","x":"session_id"})"),
              R"({"msg":{"a":1,"session_id":"****"},"token" : "****","x":"session_id"})");
    EXPECT_EQ(MaskCredentials(R"({"token":12345,"n":1})"), R"({"token":****,"n":1})");
    EXPECT_EQ(MaskCredentials(R"({"token":{"k":"v"},"n":1})"), R"({"token":****,"n":1})");
}

TEST(CredentialMaskTest, NamesCompareIgnoringCaseAndEscapes)
{
    EXPECT_EQ(MaskCredentials(R"({"Token":"a","SESSION_ID":"b","Signature":"c","Hash":"d","Key":"e","SALT":"f"})"),
              R"({"Token":"****","SESSION_ID":"****","Signature":"****","Hash":"****","Key":"****","SALT":"****"})");
    EXPECT_EQ(MaskCredentials(R"({"\u0054oken":"a","tokens":"b"})"), R"({"\u0054oken":"****","tokens":"b"})");
    EXPECT_TRUE(IsCredentialKey("tOkEn"));
    EXPECT_FALSE(IsCredentialKey("token_type"));
}

TEST(CredentialMaskTest, TruncatedTextLeaksNothing)
{
    EXPECT_EQ(MaskCredentials(R"({"session_id":"abc)"), R"({"session_id":"****")");
    EXPECT_EQ(MaskCredentials(R"({"a":"b\"c","token")"), R"({"a":"b\"c","token")");
}

TEST(CredentialMaskTest, ExtraKeysCanBeMasked)
{
    constexpr std::array<std::string_view, 2> keys{"hash", "key"};
    EXPECT_EQ(MaskCredentials(R"({"key":"app","hash":"abcd","msg":{}})", keys), R"({"key":"****","hash":"****","msg":{}})");
}

struct NestedCase
{
    const char* m_name;
    std::string m_text;
    std::string m_masked;
};

class CredentialMaskNestedTest : public ::testing::TestWithParam<NestedCase>
{
};

TEST_P(CredentialMaskNestedTest, MasksWithinJsonTextsHeldAsStrings)
{
    EXPECT_EQ(MaskCredentials(GetParam().m_text), GetParam().m_masked);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CredentialMaskNestedTest,
    ::testing::Values(
        NestedCase{"Object", R"({"DWK:up":"{\"auth\":\"fb\",\"token\":\"t1\"}","n":1})",
                   R"({"DWK:up":"{\"auth\":\"fb\",\"token\":\"****\"}","n":1})"},
        NestedCase{"ListWithSpace", R"({"a":" [{\"session_id\":\"s1\"}]"})", R"({"a":" [{\"session_id\":\"****\"}]"})"},
        NestedCase{"TwoDeep",
                   R"({"a":"{\"b\":\"{\\\"token\\\":\\\"t2\\\"}\"}"})",
                   R"({"a":"{\"b\":\"{\\\"token\\\":\\\"****\\\"}\"}"})"},
        NestedCase{"EscapesKept", R"({"a":"{\"x\":\"\u00e9\\n\",\"token\":\"t\"}"})",
                   "{\"a\":\"{\\\"x\\\":\\\"\xc3\xa9\\\\n\\\",\\\"token\\\":\\\"****\\\"}\"}"},
        NestedCase{"NothingToMaskIsUntouched", R"({"a":"{\"x\":\"\u00e9\"}","b":"plain [x]"})",
                   R"({"a":"{\"x\":\"\u00e9\"}","b":"plain [x]"})"},
        NestedCase{"CutOff", R"({"DWK:up":"{\"token\":\"t3)", R"({"DWK:up":"{\"token\":\"****\")"},
        NestedCase{"EscapedBrace", R"({"a":"\u007b\"token\":\"t4\"}"})", R"({"a":"{\"token\":\"****\"}"})"}),
    [](const ::testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.m_name); });

TEST(CredentialMaskTest, TextNestedBeyondTheBoundIsMaskedWhole)
{
    // Each level wraps the one inside as a JSON string, escaping its quotes and backslashes.
    std::string text = R"({"token":"deep"})";
    for (int level = 0; level < 12; ++level)
    {
        std::string escaped;
        for (const char c : text)
        {
            if (c == '"' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        text = "{\"v\":\"" + escaped + "\"}";
    }
    const std::string masked = MaskCredentials(text);
    EXPECT_EQ(masked.find("deep"), std::string::npos) << masked;
    EXPECT_NE(masked.find(MASKED_VALUE), std::string::npos);
}

}  // namespace
}  // namespace Tarnby::Orvane
