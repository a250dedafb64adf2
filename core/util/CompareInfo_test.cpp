#include "core/util/CompareInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

TEST(CompareInfoTest, AccentsAndCaseSortBesideTheirBaseLetter)
{
    struct Case
    {
        std::string a, b;
        int expected;
    };
    const std::vector<Case> cases = {
        {"ABEL", "BAKER", -1},
        {"\xC3\x89LAN", "ZORN", -1},            // "ÉLAN" before "ZORN", not after it
        {"\xC3\x89LAN", "EMERY", -1},           // É weighs as E before the next letter decides
        {"ELAN", "\xC3\x89LAN", -1},            // then unaccented first
        {"elan", "ELAN", -1},                   // then lower case first
        {"\xC3\x96ZIL", "OZIL", 1},
        {"STRA\xC3\x9F" "E", "STRASSE", 1},      // ß reads as "ss"
        {"\xC5\x81UKASZ", "LUKE", -1},          // Ł is an L: "LUKA…" before "LUKE"
        {"SMITH", "SMITHSON", -1},
        {"", "A", -1},
        {"SAME", "SAME", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Sign(CompareInfo::Compare(c.a, c.b)), c.expected);
        EXPECT_EQ(Sign(CompareInfo::Compare(c.b, c.a)), -c.expected);
    }
}

TEST(CompareInfoTest, MalformedBytesCompareWithoutFailing)
{
    const std::string broken = "A\xFF";
    const std::string other = "A\xFE";
    EXPECT_NE(CompareInfo::Compare(broken, other), 0);
    EXPECT_EQ(Sign(CompareInfo::Compare(broken, other)), -Sign(CompareInfo::Compare(other, broken)));
}
