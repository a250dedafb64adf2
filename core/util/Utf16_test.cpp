/*
 * Checks counting, cutting, indexing and conversion, mostly on one mixed string whose characters
 * take one to four bytes. Its units are a at 0, é at 1, € at 2, the surrogate pair at 3 and 4, and
 * b at 5, six in all. Length and Substring run from tables of cases, while the other tests state
 * their expectations directly.
 */
#include "core/util/Utf16.h"

#include <gtest/gtest.h>

#include "core/util/Exceptions.h"
#include "core/testing/TestText.h"

namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes, a surrogate pair), "b".
const std::string MIXED = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
// U+FFFD in UTF-8, as it appears in results where half a pair was cut or a surrogate stood alone.
const std::string REPLACEMENT = "\xEF\xBF\xBD";

struct LengthCase
{
    std::string m_text;
    std::size_t m_units;
};

// GoogleTest finds this by argument type and uses it to describe a case. Bytes are shown in hex
// because several texts are not valid UTF-8.
void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << std::hex;
    for (const char ch : c.m_text)
        *os << static_cast<int>(static_cast<unsigned char>(ch)) << ' ';
    *os << std::dec << "is " << c.m_units << " units";
}

class Utf16LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf16LengthTest, CountsCodeUnits) { EXPECT_EQ(Utf16::Length(GetParam().m_text), GetParam().m_units); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf16LengthTest,
                         ::testing::Values(LengthCase{"", 0}, LengthCase{"abc", 3}, LengthCase{MIXED, 6},
                                           LengthCase{"\xFF\xFE", 2},          // stray bytes count one each
                                           LengthCase{"\xC3", 1},              // cut-off sequence
                                           LengthCase{"\xED\xA0\x80", 3},      // encoded surrogate is malformed
                                           LengthCase{"\xC0\xAF", 2}));        // overlong form is malformed

struct SubstringCase
{
    std::size_t m_start;
    std::size_t m_length;
    std::string m_expected;
};

// The signed cast prints npos as -1 instead of a huge number.
void PrintTo(const SubstringCase& c, std::ostream* os) { *os << "from " << c.m_start << " length " << static_cast<long long>(c.m_length); }

class Utf16SubstringTest : public ::testing::TestWithParam<SubstringCase> {};

TEST_P(Utf16SubstringTest, CutsByCodeUnits)
{
    const SubstringCase& c = GetParam();
    EXPECT_EQ(Utf16::Substring(MIXED, c.m_start, c.m_length), c.m_expected);
}

// Start 6 equals the length of the mixed string, so it is a valid, empty range and does not throw.
INSTANTIATE_TEST_SUITE_P(Ranges, Utf16SubstringTest,
                         ::testing::Values(SubstringCase{0, 1, "a"}, SubstringCase{1, 2, "\xC3\xA9\xE2\x82\xAC"},
                                           SubstringCase{3, 2, "\xF0\x9F\x98\x80"}, SubstringCase{0, 0, ""},
                                           SubstringCase{6, Utf16::npos, ""}, SubstringCase{5, Utf16::npos, "b"},
                                           // Half a pair at either end keeps its unit as U+FFFD.
                                           SubstringCase{3, 1, REPLACEMENT}, SubstringCase{4, 2, REPLACEMENT + "b"}));

TEST(Utf16Test, SubstringOutsideTheTextThrows)
{
    // Start 4 lies past the three units. In the next check the start is fine, but only two units
    // remain after it and three are asked for.
    EXPECT_THROW(Utf16::Substring("abc", 4), ArgumentOutOfRangeException);
    EXPECT_THROW(Utf16::Substring("abc", 1, 3), ArgumentOutOfRangeException);
}

TEST(Utf16Test, AtGivesUnitsIncludingSurrogates)
{
    EXPECT_EQ(Utf16::At(MIXED, 0), u'a');
    EXPECT_EQ(Utf16::At(MIXED, 2), u'\u20AC');
    // Indices 3 and 4 are the high and low halves of the same four-byte character; 6 is one past
    // the last unit.
    EXPECT_EQ(Utf16::At(MIXED, 3), char16_t{0xD83D});
    EXPECT_EQ(Utf16::At(MIXED, 4), char16_t{0xDE00});
    EXPECT_THROW(Utf16::At(MIXED, 6), ArgumentOutOfRangeException);
}

TEST(Utf16Test, SplitAtKeepsBothSides)
{
    // Unit 2 falls between é and €, a clean boundary, so no replacement appears, although the cut
    // is at byte 3.
    const auto [left, right] = Utf16::SplitAt(MIXED, 2);
    EXPECT_EQ(left, "a\xC3\xA9");
    // The literal is split before b because a hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(right, "\xE2\x82\xAC\xF0\x9F\x98\x80" "b");
}

TEST(Utf16Test, ConvertsBothWays)
{
    const std::u16string units = Utf16::ToUtf16(MIXED);
    EXPECT_EQ(units, u"a\u00E9\u20AC\U0001F600b");
    EXPECT_EQ(Utf16::FromUtf16(units), MIXED);
    EXPECT_EQ(Utf16::FromUtf16(std::u16string{u'x', char16_t{0xD800}, u'y'}), "x" + REPLACEMENT + "y");
}

}  // namespace
