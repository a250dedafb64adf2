#include "platform/device/InvariantText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(InvariantTextTest, IntegersTakeBlanksAndOneSign)
{
    EXPECT_EQ(InvariantText::ParseInt32("2"), 2);
    EXPECT_EQ(InvariantText::ParseInt32(" -17 "), -17);
    EXPECT_EQ(InvariantText::ParseInt32("+5"), 5);
    EXPECT_EQ(InvariantText::ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(InvariantText::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    for (const char* bad : {"", " ", "2147483648", "1.0", "0x10", "++1", "+-1", "1 2", "3a"})
        EXPECT_FALSE(InvariantText::ParseInt32(bad).has_value()) << bad;
}

TEST(InvariantTextTest, FloatingPointNumbersUseThePointAndThePlatformSpellings)
{
    EXPECT_EQ(InvariantText::ParseSingle("1.5"), 1.5f);
    EXPECT_EQ(InvariantText::ParseSingle(" -2.5e3 "), -2500.0f);
    EXPECT_EQ(InvariantText::ParseDouble("+.25"), 0.25);
    EXPECT_EQ(InvariantText::ParseSingle("1e60"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(InvariantText::ParseDouble("1e-400"), 0.0);
    EXPECT_EQ(InvariantText::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(*InvariantText::ParseSingle("NaN")));
    for (const char* bad : {"", "1,5", "inf", "nan", "1.5f", "e3"})
        EXPECT_FALSE(InvariantText::ParseSingle(bad).has_value()) << bad;
}

TEST(InvariantTextTest, BooleansAreTrueOrFalseInAnyCase)
{
    EXPECT_EQ(InvariantText::ParseBoolean("true"), true);
    EXPECT_EQ(InvariantText::ParseBoolean(" FALSE "), false);
    EXPECT_EQ(InvariantText::ParseBoolean("True"), true);
    for (const char* bad : {"", "yes", "1", "0", "truee"})
        EXPECT_FALSE(InvariantText::ParseBoolean(bad).has_value()) << bad;
}

}  // namespace
