/*
 * Pins down which texts count as numbers in the data tables and which are refused. Integer and
 * float cases are lists of a text with its expected result, each run as a test of its own through
 * a parameterised suite. Separate tests cover the independence from the current culture and the
 * limits of a byte.
 */
#include "gamedata/tables/DataNumberParser.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/util/CultureInfo.h"


namespace {

// An empty m_expected means that the text must be refused.
struct IntCase
{
    std::string m_text;
    std::optional<int> m_expected;
};

class DataNumberParserIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(DataNumberParserIntTest, ReadsDecimalIntegersOnly)
{
    EXPECT_EQ(DataNumberParser::TryParseInt(GetParam().m_text), GetParam().m_expected);
}

// The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int. The
// twenty nines go past 64 bits as well, but the parser gives up at the tenth digit. Cases are
// named by index, since test names cannot hold characters such as "-" or a space.
INSTANTIATE_TEST_SUITE_P(Texts, DataNumberParserIntTest,
                         ::testing::Values(IntCase{"12", 12}, IntCase{" 12 ", 12}, IntCase{"\t-7\n", -7}, IntCase{"+3", 3},
                                           IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", -2147483647 - 1},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"99999999999999999999", std::nullopt},
                                           IntCase{"", std::nullopt}, IntCase{" ", std::nullopt}, IntCase{"12.0", std::nullopt},
                                           IntCase{"1,000", std::nullopt}, IntCase{"1 2", std::nullopt}, IntCase{"-", std::nullopt},
                                           IntCase{"0x10", std::nullopt}, IntCase{"--1", std::nullopt}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct FloatCase
{
    std::string m_text;
    std::optional<float> m_expected;
};

class DataNumberParserFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DataNumberParserFloatTest, ReadsInvariantFloats)
{
    // Compared exactly, without a tolerance, so "0.1" must give the very float that 0.1f is.
    EXPECT_EQ(DataNumberParser::TryParseFloat(GetParam().m_text), GetParam().m_expected);
}

// The refusals come from different steps: "0,5", "NaN" and "abc" fail the character filter, "--1"
// the check for a second sign, "1.2.3" and "1e" the converter, and "1e40" the test for infinity.
INSTANTIATE_TEST_SUITE_P(Texts, DataNumberParserFloatTest,
                         ::testing::Values(FloatCase{"0.5", 0.5f}, FloatCase{" -1.25 ", -1.25f}, FloatCase{"+2", 2.0f},
                                           FloatCase{"1.5e2", 150.0f}, FloatCase{"2E-1", 0.2f}, FloatCase{".5", 0.5f},
                                           FloatCase{"5.", 5.0f}, FloatCase{"0.1", 0.1f}, FloatCase{"0,5", std::nullopt},
                                           FloatCase{"1,000.5", std::nullopt}, FloatCase{"", std::nullopt},
                                           FloatCase{"NaN", std::nullopt}, FloatCase{"Infinity", std::nullopt},
                                           FloatCase{"1e40", std::nullopt}, FloatCase{"1.2.3", std::nullopt},
                                           FloatCase{"--1", std::nullopt}, FloatCase{"1e", std::nullopt}, FloatCase{"abc", std::nullopt}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DataNumberParserTest, FloatsIgnoreThePlayersCulture)
{
    // With the separators exchanged, a parser that followed the culture would read "0,5" as a
    // half.
    NumberFormatInfo comma;
    comma.m_numberDecimalSeparator = ",";
    comma.m_numberGroupSeparator = ".";
    const CultureInfo& previous = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(CultureInfo::Register(CultureInfo("xx-COMMA", comma, DateTimeFormatInfo{})));
    // EXPECT rather than ASSERT matters here: a failed check still goes on to the line that
    // restores the previous culture.
    EXPECT_EQ(DataNumberParser::TryParseFloat("0.5"), 0.5f);
    EXPECT_EQ(DataNumberParser::TryParseFloat("0,5"), std::nullopt);
    CultureInfo::SetCurrentCulture(previous);
}

TEST(DataNumberParserTest, BytesRunFrom0To255)
{
    EXPECT_EQ(DataNumberParser::TryParseByte("0"), 0);
    EXPECT_EQ(DataNumberParser::TryParseByte(" 255 "), 255);
    // 256 and -1 are the first integers beyond each end of the range.
    EXPECT_EQ(DataNumberParser::TryParseByte("256"), std::nullopt);
    EXPECT_EQ(DataNumberParser::TryParseByte("-1"), std::nullopt);
}

}  // namespace
