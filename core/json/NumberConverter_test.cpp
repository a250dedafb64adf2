/*
 * Tests the number converter and the UTF-8 builder it writes into. Integer reading is checked
 * against a table of cases, integer writing against std::to_string, and floating-point writing
 * against the double-conversion library's shortest output. Written and ConverterText turn the same
 * double into text by the two routes, so one string comparison covers digits, notation and sign.
 * The last two tests exercise the builder alone: its encoding at the range limits and its growth
 * steps.
 */
#include "core/json/NumberConverter.h"
#include "core/json/UTF8StringBuilder.h"

#include <double-conversion/double-to-string.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The span only views the text, so the characters must outlive it; the callers here pass string
// literals.
std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct ReadCase
{
    const char* m_text;
    std::size_t m_offset;
    std::int64_t m_value;
    int m_readCount;
};

class NumberConverterReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(NumberConverterReadTest, ReadsDigitsAndCountsTheBytes)
{
    const ReadCase& c = GetParam();
    // Starts at -1 so that a call which leaves the count untouched fails even where 0 is expected.
    int readCount = -1;
    EXPECT_EQ(NumberConverter::ReadInt64(Bytes(c.m_text), c.m_offset, readCount), c.m_value) << c.m_text;
    EXPECT_EQ(readCount, c.m_readCount) << c.m_text;
}

// A lone '-' is consumed and reads as 0 with count 1, while "a" consumes nothing. Twenty nines
// exceed 2^64: taking away 5 * 2^64 (92233720368547758080) leaves 7766279631452241919, and all 20
// bytes still count as read.
INSTANTIATE_TEST_SUITE_P(Cases, NumberConverterReadTest,
                         ::testing::Values(ReadCase{"123", 0, 123, 3}, ReadCase{"-45,", 0, -45, 3},
                                           ReadCase{"x77y", 1, 77, 2}, ReadCase{"-", 0, 0, 1},
                                           ReadCase{"-a", 0, 0, 1}, ReadCase{"a", 0, 0, 0},
                                           ReadCase{"0007", 0, 7, 4},
                                           ReadCase{"99999999999999999999", 0, 7766279631452241919, 20}));

TEST(NumberConverterTest, ReadPastTheEndIsOutOfRange)
{
    int readCount = 0;
    // An offset equal to the length already counts as past the end.
    EXPECT_THROW(NumberConverter::ReadInt64(Bytes("12"), 2, readCount), std::out_of_range);
}

TEST(NumberConverterTest, WritesIntoTheBuilderAndCountsTheBytes)
{
    UTF8StringBuilder builder;
    // The minimum is spelled as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal. Its text is 19 digits and the sign, hence 20.
    EXPECT_EQ(NumberConverter::WriteInt64(builder, -9223372036854775807 - 1), 20);
    EXPECT_EQ(NumberConverter::WriteUInt64(builder, 0), 1);
    EXPECT_EQ(NumberConverter::WriteDouble(builder, 2.5), 3);
    EXPECT_EQ(NumberConverter::WriteSingle(builder, 0.3f), 3);
    // The four writes share one builder, so the texts must follow each other without a separator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
              "-922337203685477580802.50.3");
}

TEST(NumberConverterTest, WritesEveryDigitCountLikeTheStandardLibrary)
{
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 20; ++digits)
    {
        // For a power of 1000 the samples are 999, 1000, 1001 and 1800, so both sides of the
        // change in digit count are covered.
        for (std::uint64_t value : {power - 1, power, power + 1, power * 9 / 5})
        {
            UTF8StringBuilder builder;
            NumberConverter::WriteUInt64(builder, value);
            // Halving the value first makes it fit a signed 64-bit integer, so the negation cannot
            // overflow.
            NumberConverter::WriteInt64(builder, -static_cast<std::int64_t>(value >> 1));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
                      std::to_string(value) + std::to_string(-static_cast<std::int64_t>(value >> 1)));
        }
        // At 20 digits the power is 10^19, which still fits 64 unsigned bits; another factor of
        // ten would not.
        if (digits < 20)
            power *= 10;
    }
}

std::string Written(double value)
{
    UTF8StringBuilder builder;
    const int count = NumberConverter::WriteDouble(builder, value);
    // The builder starts empty, so its offset must equal the count the call returned.
    EXPECT_EQ(static_cast<std::size_t>(count), builder.Offset());
    return std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset());
}

std::string ConverterText(double value)
{
    using Conv = double_conversion::DoubleToStringConverter;
    // The -4 and 15 bound the decimal exponents written without an exponent part: 0.0001 and
    // 100000000000000 stay plain, while 0.00001 becomes 1E-5 and 10^15 becomes 1E+15. UNIQUE_ZERO
    // writes negative zero as "0".
    const Conv converter(Conv::EMIT_POSITIVE_EXPONENT_SIGN | Conv::UNIQUE_ZERO, "Infinity", "NaN", 'E', -4, 15, 0, 0);
    char text[64];
    double_conversion::StringBuilder builder(text, sizeof text);
    converter.ToShortest(value, &builder);
    // The length comes from position(), so the text needs no terminator at this point.
    return std::string(text, static_cast<std::size_t>(builder.position()));
}

// Short decimals take a quicker path than the converter: it must give the converter's text.
TEST(NumberConverterTest, WritesDoublesAsTheShortestConverterDoes)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    std::vector<double> values = {0.0001, 0.00011, 0.000099999, 0.1, 0.5, 1.0, 9.999, 10.0, 99999999999999.0,
                                  99999999999999.9, 100000000000000.0, 12345678.9, 0.30000000000000004,
                                  1234567890.123456, 0.0009765625, 4503599627370496.5, 57.123, 1e-5,
                                  // Edges of the range and of the notations, and the words.
                                  0.0, 5e-324, 2.225073858507201e-308, 2.2250738585072014e-308, 1e308,
                                  1.7976931348623157e308, 1e15, 1e21, 123456789012345.67, 0.00012345678901234567,
                                  26.285714285714285, std::nan(""), HUGE_VAL};
    // The shift by 0 to 56 bits varies the number of digits: a value below 10^17 shifted by 50
    // bits is at most 88.
    for (int i = 0; i < 20000; ++i)
    {
        // Decimals of up to seventeen digits at every scale, their neighbours, and any bits.
        const auto digits = static_cast<double>(random() % 100000000000000000ull >> (random() % 57));
        const double decimal = digits / std::pow(10.0, static_cast<int>(random() % 20));
        values.push_back(decimal);
        // The next double up usually needs many more digits than the decimal itself: after 0.3
        // comes 0.30000000000000004.
        values.push_back(std::nextafter(decimal, 1e300));
        values.push_back(std::bit_cast<double>(random()));
    }
    for (const double value : values)
    {
        // Hexfloat shows the exact value on failure, which a rounded decimal would hide.
        EXPECT_EQ(Written(value), ConverterText(value)) << std::hexfloat << value;
        EXPECT_EQ(Written(-value), ConverterText(-value)) << std::hexfloat << -value;
    }
}

TEST(NumberConverterTest, WritesSinglesAsTheShortestConverterDoes)
{
    using Conv = double_conversion::DoubleToStringConverter;
    const Conv converter(Conv::EMIT_POSITIVE_EXPONENT_SIGN | Conv::UNIQUE_ZERO, "Infinity", "NaN", 'E', -4, 15, 0, 0);
    std::mt19937 random(5);
    // Includes the smallest subnormal, the smallest normal and the largest float, and 2^24, above
    // which floats no longer hold every integer.
    std::vector<float> values = {0.0f, 0.62f, 0.1f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, 1e15f, 1e-5f,
                                 16777216.0f, std::nanf(""), HUGE_VALF};
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (const float single : values)
        for (const float value : {single, -single})
        {
            char text[64];
            double_conversion::StringBuilder expected(text, sizeof text);
            // The single-precision call matters: 0.1f widened to double would give
            // 0.10000000149011612 rather than 0.1.
            converter.ToShortestSingle(value, &expected);
            UTF8StringBuilder builder;
            const int count = NumberConverter::WriteSingle(builder, value);
            EXPECT_EQ(static_cast<std::size_t>(count), builder.Offset());
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
                      std::string(text, static_cast<std::size_t>(expected.position())))
                << std::hexfloat << value;
        }
}

TEST(UTF8StringBuilderTest, EncodesCodePointsByRange)
{
    UTF8StringBuilder builder;
    // The middle three are the last code points that fit two, three and four bytes. 0x110000 is
    // past the end of Unicode and must add nothing.
    for (char32_t cp : {U'A', char32_t{0x7FF}, char32_t{0xFFFF}, char32_t{0x10FFFF}, char32_t{0x110000}})
        builder.AddCharacter(cp);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
              "A\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF");
    EXPECT_EQ(UTF8StringBuilder::GetNumberOfEncodedBytes(0x110000), 0);
    EXPECT_EQ(UTF8StringBuilder::GetNumberOfEncodedBytes(0x800), 3);
}

TEST(UTF8StringBuilderTest, GrowsToAtLeast256ThenDoublesAndLeavesTheLentBufferAlone)
{
    std::vector<std::uint8_t> lent(10, 0xAA);
    UTF8StringBuilder builder(lent.data(), lent.size(), 8);
    // Five bytes from position 8 need 13, more than the 10 lent, so the builder moves to its own
    // buffer before writing any of them. That is why lent[9] keeps its 0xAA although it was free,
    // and why the bytes before the position are carried over.
    builder.AddPadding('x', 5);
    EXPECT_EQ(builder.Length(), 256u);
    EXPECT_EQ(builder.Data()[0], 0xAA);
    EXPECT_EQ(lent[9], 0xAA);

    // Brings the offset from 13 to 257, one byte past the buffer, which forces a doubling.
    builder.AddPadding('y', 256 - builder.Offset() + 1);
    EXPECT_EQ(builder.Length(), 512u);
    builder.AddPadding('z', 2000);
    // Doubling 512 would not hold 2257 bytes, so the length is exactly what is needed.
    EXPECT_EQ(builder.Length(), 257u + 2000u);
    EXPECT_NE(builder.TakeGrownBuffer(), nullptr);

    UTF8StringBuilder fresh;
    fresh.AddCharacter(std::uint8_t{1});
    EXPECT_EQ(fresh.Length(), 1u);
}
}
