/*
 * Checks the decimal type through its public interface: text in and out, raw words, ordering, and
 * conversion to and from floating point and integers. Parsing is driven by a table whose rows give
 * a text and the text expected back, so each accepted row also exercises formatting. The remaining
 * tests build values by constructor or Parse and concentrate on limits, ties and refused input.
 */
#include "core/types/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ParseCase
{
    const char* m_text;
    const char* m_expected;  // nullptr: refused
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the input
// text of a failing row.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.m_text << '"'; }

class DecimalParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParseTest, ParsesInvariantTextAndFormatsItBack)
{
    const ParseCase& c = GetParam();
    const auto value = Decimal::Parse(c.m_text);
    if (c.m_expected == nullptr) {
        // The streamed part is evaluated only when the expectation fails, and then value does hold
        // a decimal, so dereferencing it is valid.
        EXPECT_FALSE(value.has_value()) << value->ToString();
        return;
    }
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->ToString(), c.m_expected);
}

// The rows include the largest value and the one just above it, which has no fraction digits to
// give up and is refused. The two long rows starting with 1.000 are exact ties at the 29th
// fraction digit: the one ending in 05 rounds down to an even 0, the one ending in 15 up to an
// even 2.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalParseTest,
                         ::testing::Values(ParseCase{"0", "0"}, ParseCase{"1.50", "1.50"},
                                           ParseCase{"  -12.345 ", "-12.345"}, ParseCase{"+7", "7"},
                                           ParseCase{"7-", "-7"}, ParseCase{"1,234,567.5", "1234567.5"},
                                           ParseCase{".5", "0.5"}, ParseCase{"0.000", "0.000"},
                                           ParseCase{"79228162514264337593543950335", "79228162514264337593543950335"},
                                           ParseCase{"79228162514264337593543950336", nullptr},
                                           ParseCase{"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
                                           ParseCase{"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
                                           ParseCase{"1.00000000000000000000000000015", "1.0000000000000000000000000002"},
                                           ParseCase{"", nullptr}, ParseCase{"-", nullptr}, ParseCase{"1e5", nullptr},
                                           ParseCase{"1.2.3", nullptr}, ParseCase{"abc", nullptr}));

TEST(DecimalTest, BitsRoundTripAndRejectStrayFlags)
{
    const Decimal value(0x12345678u, 0x9ABCDEF0u, 0x0FEDCBA9u, true, 5);
    const auto bits = value.GetBits();
    // Sign in bit 31 plus scale 5 in bits 16 to 23.
    EXPECT_EQ(bits[3], 0x80050000u);
    const auto back = Decimal::FromBits(bits);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetBits(), bits);
    EXPECT_FALSE(Decimal::FromBits({1, 0, 0, 0x001D0000u}).has_value());  // scale 29
    EXPECT_FALSE(Decimal::FromBits({1, 0, 0, 0x00000001u}).has_value());
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), std::out_of_range);
}

TEST(DecimalTest, EqualityAndOrderAreNumeric)
{
    EXPECT_EQ(*Decimal::Parse("1.5"), *Decimal::Parse("1.50"));
    EXPECT_EQ(*Decimal::Parse("-0.0"), Decimal());
    EXPECT_LT(*Decimal::Parse("-2"), *Decimal::Parse("-1.999"));
    // The whole parts are equal here, so the result depends on bringing the fractions to a common
    // scale.
    EXPECT_LT(*Decimal::Parse("0.1"), *Decimal::Parse("0.10000000000000000000000001"));
    EXPECT_GT(Decimal::MaxValue(), Decimal(INT64_MAX));
    EXPECT_LT(Decimal::MinValue(), Decimal(INT64_MIN));
}

TEST(DecimalTest, ConvertsFromFloatingPointWithFifteenDigits)
{
    EXPECT_EQ(Decimal::FromDouble(0.1)->ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(1.0)->ToString(), "1");
    EXPECT_EQ(Decimal::FromDouble(100.0)->ToString(), "100");
    EXPECT_EQ(Decimal::FromDouble(-2.0 / 3.0)->ToString(), "-0.666666666666667");
    // Takes the path that appends zeros to the 15 digits; 1e29 below would need 30 digits and is
    // refused.
    EXPECT_EQ(Decimal::FromDouble(1e20)->ToString(), "100000000000000000000");
    EXPECT_EQ(Decimal::FromSingle(0.1f)->ToString(), "0.1");
    EXPECT_FALSE(Decimal::FromDouble(1e29).has_value());
    EXPECT_FALSE(Decimal::FromDouble(std::nan("")).has_value());
    // Trimming resets the scale of a zero result, so no fraction digits are printed.
    EXPECT_EQ(Decimal::FromDouble(1e-30)->ToString(), "0");
}

TEST(DecimalTest, ConvertsToFloatingPointAndWholeNumbers)
{
    EXPECT_DOUBLE_EQ(Decimal::Parse("1.25")->ToDouble(), 1.25);
    EXPECT_FLOAT_EQ(Decimal::Parse("-3.5")->ToSingle(), -3.5f);
    EXPECT_EQ(Decimal::Parse("2.5")->Round().ToString(), "2");
    EXPECT_EQ(Decimal::Parse("3.5")->Round().ToString(), "4");
    EXPECT_EQ(Decimal::Parse("-2.7")->Truncate().ToString(), "-2");
    // The fraction is cut before the range check, and the whole part is exactly the 2^63 allowed
    // for negative values.
    EXPECT_EQ(Decimal::Parse("-9223372036854775808.9")->ToInt64(), INT64_MIN);
    EXPECT_FALSE(Decimal::Parse("9223372036854775808")->ToInt64().has_value());
    EXPECT_FALSE(Decimal::Parse("-1")->ToUInt64().has_value());
    EXPECT_EQ(Decimal(UINT64_MAX).ToUInt64(), UINT64_MAX);
}

}  // namespace
