#include "platform/device/UrlEscaping.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase
{
    const char* m_text;
    const char* m_expected;
};

class UrlEscapingTest : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(UrlEscapingTest, OnlyUnreservedCharactersStayAsTheyAre)
{
    EXPECT_EQ(UrlEscaping::EscapeDataString(GetParam().m_text), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UrlEscapingTest,
    ::testing::Values(EscapeCase{"", ""}, EscapeCase{"AZaz09-._~", "AZaz09-._~"},
                      EscapeCase{"15-03-2024 12:00", "15-03-2024%2012%3A00"},
                      EscapeCase{"a&b=c?d/e+f#g%h", "a%26b%3Dc%3Fd%2Fe%2Bf%23g%25h"},
                      EscapeCase{"[]", "%5B%5D"}, EscapeCase{"\xC3\xA9\xE4\xB8\xAD", "%C3%A9%E4%B8%AD"},
                      EscapeCase{"\x7F\x01", "%7F%01"}));

}  // namespace
