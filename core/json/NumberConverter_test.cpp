#include "core/json/NumberConverter.h"
#include "core/json/UTF8StringBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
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
    int readCount = -1;
    EXPECT_EQ(NumberConverter::ReadInt64(Bytes(c.m_text), c.m_offset, readCount), c.m_value) << c.m_text;
    EXPECT_EQ(readCount, c.m_readCount) << c.m_text;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberConverterReadTest,
                         ::testing::Values(ReadCase{"123", 0, 123, 3}, ReadCase{"-45,", 0, -45, 3},
                                           ReadCase{"x77y", 1, 77, 2}, ReadCase{"-", 0, 0, 1},
                                           ReadCase{"-a", 0, 0, 1}, ReadCase{"a", 0, 0, 0},
                                           ReadCase{"0007", 0, 7, 4},
                                           ReadCase{"99999999999999999999", 0, 7766279631452241919, 20}));

TEST(NumberConverterTest, ReadPastTheEndIsOutOfRange)
{
    int readCount = 0;
    EXPECT_THROW(NumberConverter::ReadInt64(Bytes("12"), 2, readCount), std::out_of_range);
}

TEST(NumberConverterTest, WritesIntoTheBuilderAndCountsTheBytes)
{
    UTF8StringBuilder builder;
    EXPECT_EQ(NumberConverter::WriteInt64(builder, -9223372036854775807 - 1), 20);
    EXPECT_EQ(NumberConverter::WriteUInt64(builder, 0), 1);
    EXPECT_EQ(NumberConverter::WriteDouble(builder, 2.5), 3);
    EXPECT_EQ(NumberConverter::WriteSingle(builder, 0.3f), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
              "-922337203685477580802.50.3");
}

TEST(NumberConverterTest, WritesEveryDigitCountLikeTheStandardLibrary)
{
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 20; ++digits)
    {
        for (std::uint64_t value : {power - 1, power, power + 1, power * 9 / 5})
        {
            UTF8StringBuilder builder;
            NumberConverter::WriteUInt64(builder, value);
            NumberConverter::WriteInt64(builder, -static_cast<std::int64_t>(value >> 1));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(builder.Data()), builder.Offset()),
                      std::to_string(value) + std::to_string(-static_cast<std::int64_t>(value >> 1)));
        }
        if (digits < 20)
            power *= 10;
    }
}

TEST(UTF8StringBuilderTest, EncodesCodePointsByRange)
{
    UTF8StringBuilder builder;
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
    builder.AddPadding('x', 5);
    EXPECT_EQ(builder.Length(), 256u);
    EXPECT_EQ(builder.Data()[0], 0xAA);
    EXPECT_EQ(lent[9], 0xAA);

    builder.AddPadding('y', 256 - builder.Offset() + 1);
    EXPECT_EQ(builder.Length(), 512u);
    builder.AddPadding('z', 2000);
    EXPECT_EQ(builder.Length(), 257u + 2000u);
    EXPECT_NE(builder.TakeGrownBuffer(), nullptr);

    UTF8StringBuilder fresh;
    fresh.AddCharacter(std::uint8_t{1});
    EXPECT_EQ(fresh.Length(), 1u);
}
}
