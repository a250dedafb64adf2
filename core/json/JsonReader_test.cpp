#include "core/json/Json.h"
#include "core/util/StringUtils.h"

#include <double-conversion/string-to-double.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace
{
// Raw mode shows the tree's structure and text without escapes.
std::string ReadBack(std::string_view text) { return JSON::Serialise(JSON::Deserialise(text), false, true); }

struct StructureCase
{
    // Goes into the failure message only; the generated test names use the index, since gtest
    // names may not hold spaces.
    const char* m_name;
    std::string m_input;
    std::string m_expected;
};

class JsonReaderStructureTest : public ::testing::TestWithParam<StructureCase>
{
};

TEST_P(JsonReaderStructureTest, ReadsTheTreeTheLenientRulesGive)
{
    EXPECT_EQ(ReadBack(GetParam().m_input), GetParam().m_expected) << GetParam().m_name;
}

// Damage is expected to stay as local as the reader can keep it. In [{"a" 1}] the inner object
// fails at the missing colon and becomes null, the 1 is then read as the outer array's next
// element, and the leftover closing brace adds a second null. In [[1,x],2] the stray closer ends
// the outer array too, so the 2 is never reached. A container that is still open when the text
// ends gives null as a whole, but an unterminated string at the top keeps its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderStructureTest,
    ::testing::Values(
        StructureCase{"empty object", "{}", "{}"},
        StructureCase{"empty array", "[]", "[]"},
        StructureCase{"empty text", "", "null"},
        StructureCase{"whitespace only", " \t\r\n ", "null"},
        StructureCase{"literals", "[true,false,null]", "[true,false,null]"},
        StructureCase{"literals are case-sensitive", "[TRUE]", "null"},
        StructureCase{"repeated key keeps the last value", R"({"a":1,"a":2})", R"({"a":2})"},
        StructureCase{"repeated key stays at its first position", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        StructureCase{"members without a comma", R"({"a":1 "b":2})", R"({"a":1,"b":2})"},
        StructureCase{"doubled and trailing commas", "[1,,2,]", "[1,2]"},
        StructureCase{"leading commas in an object", R"({,"a":1,,})", R"({"a":1})"},
        StructureCase{"stray closer in an array is null", "[1,}]", "[1,null]"},
        StructureCase{"inner object without a colon", R"([{"a" 1}])", "[null,1,null]"},
        StructureCase{"nested array ends its parent at its stray closer", "[[1,x],2]", "[null]"},
        StructureCase{"bare word value is null", R"({"a":tru})", R"({"a":null})"},
        StructureCase{"signs and leading points are bare words", R"({"a":+5,"b":.5})", R"({"a":null,"b":null})"},
        StructureCase{"junk after a number drops the object", R"({"a":1x})", "null"},
        StructureCase{"junk after a number drops the array", "[1x]", "null"},
        StructureCase{"exponent reads as a double", R"({"a":1e5})", R"({"a":100000})"},
        StructureCase{"text after the first value is ignored", "{} word", "{}"},
        StructureCase{"lone number", "123", "123"},
        StructureCase{"lone word", "true", "true"},
        StructureCase{"unterminated string at the top", "\"abc", "\"abc\""},
        StructureCase{"unterminated string in an array", "[\"abc", "null"},
        StructureCase{"object cut after its key", R"({"a")", "null"},
        StructureCase{"object cut inside a value", R"({"a":"b)", "null"},
        StructureCase{"array cut after an element", "[1", "null"},
        StructureCase{"0xFF ends the text", std::string("[1\xFF,2]"), "null"},
        StructureCase{"0xFF ends a string", std::string("\"a\xFF" "b\""), "\"a\""},
        StructureCase{"number the converter rejects is null", "[-.]", "[null]"},
        StructureCase{"nested containers", R"({"a":[1,{"b":[]}],"c":{}})", R"({"a":[1,{"b":[]}],"c":{}})"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// m_kind decides which of the two values is checked; the other is a filler 0 in the table.
struct NumberCase
{
    const char* m_input;
    EJsonKind m_kind;
    std::int64_t m_integer;
    double m_double;
};

class JsonReaderNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonReaderNumberTest, ReadsTheKindAndValue)
{
    const NumberCase& c = GetParam();
    const JsonValue value = JSON::Deserialise(std::string_view(c.m_input));
    ASSERT_EQ(value.Kind(), c.m_kind) << c.m_input;
    if (c.m_kind == EJsonKind::INTEGER)
        EXPECT_EQ(value.AsInt64(), c.m_integer) << c.m_input;
    else
        EXPECT_EQ(value.AsDouble(), c.m_double) << c.m_input;
}

// Named because -9223372036854775808 can't be written as one literal: the minus is applied to a
// number that is already too large for the signed type.
constexpr std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t INT64_HIGHEST = std::numeric_limits<std::int64_t>::max();

// Integers wrap modulo 2^64 instead of failing or turning into doubles: 18446744073709551617 is
// 2^64 + 1 and reads as 1, and one below the lowest value reads as the highest. A point or an
// exponent makes the number a double, even when it is whole. Ties round to the even significand:
// 9007199254740993 lies halfway between ...992 and ...994 and goes down, while 9007199254740995
// lies halfway between ...994 and ...996 and goes up.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderNumberTest,
    ::testing::Values(NumberCase{"1", EJsonKind::INTEGER, 1, 0}, NumberCase{"-3", EJsonKind::INTEGER, -3, 0},
                      NumberCase{"1.0", EJsonKind::DOUBLE, 0, 1.0}, NumberCase{"007", EJsonKind::INTEGER, 7, 0},
                      NumberCase{"-0", EJsonKind::INTEGER, 0, 0}, NumberCase{"-", EJsonKind::INTEGER, 0, 0},
                      NumberCase{"1.5e3", EJsonKind::DOUBLE, 0, 1500.0},
                      NumberCase{"1E+15", EJsonKind::DOUBLE, 0, 1e15}, NumberCase{"1E-5", EJsonKind::DOUBLE, 0, 1e-5},
                      NumberCase{"-2e2", EJsonKind::DOUBLE, 0, -200.0},
                      NumberCase{"12ab.5", EJsonKind::DOUBLE, 0, 12.0},
                      NumberCase{"9223372036854775807", EJsonKind::INTEGER, INT64_HIGHEST, 0},
                      NumberCase{"9223372036854775808", EJsonKind::INTEGER, INT64_LOWEST, 0},
                      NumberCase{"-9223372036854775808", EJsonKind::INTEGER, INT64_LOWEST, 0},
                      NumberCase{"-9223372036854775809", EJsonKind::INTEGER, INT64_HIGHEST, 0},
                      NumberCase{"18446744073709551617", EJsonKind::INTEGER, 1, 0},
                      NumberCase{"0.1", EJsonKind::DOUBLE, 0, 0.1},
                      NumberCase{"1.7976931348623157E+308", EJsonKind::DOUBLE, 0, 1.7976931348623157e308},
                      NumberCase{"5E-324", EJsonKind::DOUBLE, 0, 5e-324},
                      NumberCase{"21.649122807017545", EJsonKind::DOUBLE, 0, 21.649122807017545},
                      NumberCase{"0.30000000000000004", EJsonKind::DOUBLE, 0, 0.30000000000000004},
                      NumberCase{"-9007199254740993.0", EJsonKind::DOUBLE, 0, -9007199254740992.0},
                      NumberCase{"9007199254740995.0", EJsonKind::DOUBLE, 0, 9007199254740996.0},
                      NumberCase{"1.2345678901234567E+20", EJsonKind::DOUBLE, 0, 1.2345678901234567e20},
                      NumberCase{"1844674407370955.1615", EJsonKind::DOUBLE, 0, 1844674407370955.1615},
                      NumberCase{"0.1000000000000000055511151231257827", EJsonKind::DOUBLE, 0, 0.1}));

// Decimals of 16 to 19 digits at exponents around the exact range, and numbers exactly halfway
// between two doubles, read as the converter reads them.
TEST(JsonReaderTest, ReadsLongDecimalsAsTheConverterDoes)
{
    using Conv = double_conversion::StringToDoubleConverter;
    // With no flags the converter accepts no junk and gives NaN for text it can't read; the two
    // null pointers mean it knows no words for infinity or NaN.
    const Conv converter(Conv::NO_FLAGS, 0.0, std::nan(""), nullptr, nullptr);
    // The fixed seed makes each run test the same texts.
    std::mt19937_64 random(17);
    for (int i = 0; i < 40000; ++i)
    {
        std::string text;
        if (i % 4 == 0)
        {
            // Halfway between neighbours whose spacing is 2^spacing, from 2^50 to 2^63.
            const int spacing = static_cast<int>(random() % 13) - 2;
            // Setting bit 52 gives a full 53-bit significand. Doubling it and adding 1 makes a
            // 54-bit odd number, which falls exactly between two neighbouring doubles once scaled.
            const std::uint64_t odd = 2 * ((std::uint64_t{1} << 52) | (random() >> 12)) + 1;
            // The tie's value is odd * 2^(spacing - 1). For a spacing of 1 or more that is a whole
            // number, at most 54 + 9 = 63 bits long, so the shift can't overflow. The E0 makes it
            // read as a double and not as an integer.
            if (spacing >= 1)
                text = std::to_string(odd << (spacing - 1)) + "E0";
            else
            {
                // Dividing by 2^n is the same as multiplying by 5^n and moving the decimal point n
                // places. For spacing -1, n is 2: odd / 4 is written as odd * 25 with two
                // decimals. The largest factor is 125, which still fits in 64 bits.
                std::uint64_t scaled = odd;
                for (int k = 0; k < 1 - spacing; ++k)
                    scaled *= 5;
                text = std::to_string(scaled);
                text.insert(text.size() - static_cast<std::size_t>(1 - spacing), ".");
            }
        }
        else if (i % 4 == 1)
        {
            // 19 digits next to a halfway point at the smallest exact scale (10^-27), where only a
            // remainder tells them from the tie.
            const double low = std::bit_cast<double>(0x3E112E0BE826D695ull + (random() >> 40));
            // The midpoint needs one more significand bit than a double has, so the sum is made in
            // long double.
            const long double halfway = (static_cast<long double>(low) + std::nextafter(low, 1.0)) / 2;
            char exact[64];
            // One digit before the point and 18 after it make 19 digits. With an exponent of -9
            // the number is a 19-digit integer times 10^-27.
            std::snprintf(exact, sizeof exact, "%.18Le", halfway);
            text = exact;
        }
        else
        {
            const std::string digits = std::to_string(random() % 10000000000000000000ull);
            // Exponents run from -45 to 24.
            const int exponent = static_cast<int>(random() % 70) - 45;
            text = digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent);
            // Some texts get the plain form without an exponent. More than four digits guarantees
            // that something follows the point.
            if (i % 3 == 0 && digits.size() > 4)
                text = digits.substr(0, 3) + "." + digits.substr(3);
        }
        int processed = 0;
        const double expected = converter.StringToDouble(text.data(), static_cast<int>(text.size()), &processed);
        // The array makes the closing bracket end the number, as it would inside a document. Each
        // text has a point or an exponent, so a double is required.
        const JsonValue value = JSON::Deserialise("[" + text + "]");
        ASSERT_TRUE(value.IsList() && value.AsList().size() == 1 && value.AsList()[0].IsDouble()) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value.AsList()[0].AsDouble()), std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

// Edge doubles written and read back give the same bits; the words read as null as before.
TEST(JsonReaderTest, EdgeDoublesRoundTrip)
{
    for (const double value : {0.0, -0.0, 5e-324, 2.225073858507201e-308, 2.2250738585072014e-308, 1e308,
                               1.7976931348623157e308, 0.1, 1.0 / 3.0, 26.285714285714285, 123456789012345.67,
                               9007199254740993.0, 1e21, 1e-7})
        for (const double signed_value : {value, -value})
        {
            JsonList list;
            list.push_back(signed_value);
            const std::string text = JSON::Serialise(list, false, true);
            const JsonValue read = JSON::Deserialise(text);
            ASSERT_TRUE(read.IsList() && read.AsList().size() == 1) << text;
            const JsonValue& number = read.AsList()[0];
            // A whole double may be written without a point and then reads as an integer, so both
            // kinds are brought back to double before their bits are compared.
            const double back = number.IsInteger() ? static_cast<double>(number.AsInt64()) : number.AsDouble();
            // Zero is written as "0" whatever its sign, and reads as the integer 0.
            if (signed_value == 0)
                EXPECT_EQ(text, "[0]");
            else
                EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(signed_value)) << text;
        }
    // JSON has no spelling for these three, so they must be written as null.
    for (const double word : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        JsonList list;
        list.push_back(word);
        EXPECT_EQ(JSON::Serialise(list, false, true), "[null]");
    }
}

struct StringCase
{
    const char* m_name;
    // Includes the quotes; some cases leave the closing one out or hide it.
    std::string m_input;  // a JSON string literal
    std::string m_expected;
};

class JsonReaderStringTest : public ::testing::TestWithParam<StringCase>
{
};

TEST_P(JsonReaderStringTest, ReadsTheText)
{
    const JsonValue value = JSON::Deserialise(GetParam().m_input);
    ASSERT_TRUE(value.IsString()) << GetParam().m_name;
    EXPECT_EQ(value.AsString(), GetParam().m_expected) << GetParam().m_name;
}

// Surrogates are joined whether they come as escapes or as three-byte sequences: D83D and DE00
// give U+1F600, which is F0 9F 98 80. One without its partner becomes U+FFFD, EF BF BD. Bytes are
// decoded without checking them: C3 takes the quote 0x22 as its second byte, 3 * 64 + 0x22 is
// U+00E2, and the string then runs to the end of the text. Expected texts that hold a NUL are
// built with an explicit length, as the literal would otherwise stop there.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderStringTest,
    ::testing::Values(
        StringCase{"escaped e acute", R"("\u00e9")", "\xC3\xA9"},
        StringCase{"raw e acute", "\"\xC3\xA9\"", "\xC3\xA9"},
        StringCase{"upper-case hex digits", R"("\u00E9")", "\xC3\xA9"},
        StringCase{"short escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        StringCase{"unknown escape drops both bytes", R"("a\xb")", "ab"},
        StringCase{"escaped surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        StringCase{"lone escaped high surrogate", R"("\ud83dx")", "\xEF\xBF\xBDx"},
        StringCase{"lone escaped low surrogate", R"("\ude00x")", "\xEF\xBF\xBDx"},
        StringCase{"escaped high surrogate at the end", R"("\ud83d")", "\xEF\xBF\xBD"},
        StringCase{"escaped NUL", R"("a\u0000b")", std::string("a\0b", 3)},
        StringCase{"raw four-byte character", "\"\xF0\x9F\x98\x80\"", "\xF0\x9F\x98\x80"},
        StringCase{"continuation byte without a lead", "\"\x80\"", "\xC2\x80"},
        StringCase{"overlong NUL", "\"\xC0\x80\"", std::string("\0", 1)},
        StringCase{"lead byte swallows the quote", "\"\xC3\"", "\xC3\xA2"},
        StringCase{"surrogates encoded in three bytes pair up", "\"\xED\xA0\xBD\xED\xB8\x80\"", "\xF0\x9F\x98\x80"},
        StringCase{"lone surrogate encoded in three bytes", "\"\xED\xA0\x80\"", "\xEF\xBF\xBD"},
        StringCase{"backslash at the end", "\"ab\\", "ab"},
        StringCase{"control bytes stay", "\"\x01\x1F\"", "\x01\x1F"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Fewer than four hex digits must throw at any depth, and also where the text ends inside the
// escape, although other cut texts give null or a shortened string.
TEST(JsonReaderTest, BadUnicodeEscapeRaisesAFormatError)
{
    for (const char* text : {R"("\u12")", R"("\u12)", R"("\uzzzz")", R"({"a":["\u00"]})", "\"\\u"})
        EXPECT_THROW(JSON::Deserialise(std::string_view(text)), FormatException) << text;
}

TEST(JsonReaderTest, GivesTheBuilderBackToThePoolAlsoWhenAnErrorPassesThrough)
{
    // This first read settles the pool, so the count taken after it is the level to return to. The
    // second text fails after an escape has already been read, in the middle of the string; a
    // builder lost on that path would change the count.
    JSON::Deserialise(std::string_view(R"(["a\"b"])"));
    const std::size_t idle = StringUtils::PoolSize();
    EXPECT_THROW(JSON::Deserialise(std::string_view(R"(["a\"b\u00"])")), FormatException);
    EXPECT_EQ(StringUtils::PoolSize(), idle);
}

TEST(JsonReaderTest, ReadsFromBytesAndAbsentInputGivesNull)
{
    const std::vector<std::uint8_t> bytes = {'[', '1', ']'};
    const JsonValue value = JSON::Deserialise(std::span<const std::uint8_t>(bytes));
    ASSERT_TRUE(value.IsList());
    EXPECT_EQ(value.AsList().at(0).AsInt64(), 1);
    // A default span and a default view hold a null pointer and a length of 0.
    EXPECT_TRUE(JSON::Deserialise(std::span<const std::uint8_t>()).IsNull());
    EXPECT_TRUE(JSON::Deserialise(std::string_view()).IsNull());
}

TEST(JsonReaderTest, SkipsALeadingByteOrderMarkOnly)
{
    EXPECT_EQ(ReadBack("\xEF\xBB\xBF{\"a\":[1]}"), R"({"a":[1]})");
    EXPECT_EQ(ReadBack("\xEF\xBB\xBF \n7"), "7");
    EXPECT_EQ(ReadBack("\xEF\xBB\xBF"), "null");
    EXPECT_EQ(ReadBack("\xEF\xBB"), "null");
    // The first mark is skipped, while the second one is inside the string and must stay part of
    // its text.
    const std::vector<std::uint8_t> bytes = {0xEF, 0xBB, 0xBF, '"', 0xEF, 0xBB, 0xBF, '"'};
    EXPECT_EQ(JSON::Deserialise(std::span<const std::uint8_t>(bytes)), JsonValue("\xEF\xBB\xBF"));
    // Anywhere else it is a stray word, as before.
    EXPECT_EQ(ReadBack(" \xEF\xBB\xBF{}"), "null");
    // The literal is split because a hex escape takes all hex digits that follow, and the 1 would
    // be one of them.
    EXPECT_EQ(ReadBack("[\xEF\xBB\xBF" "1]"), "null");
}

TEST(JsonReaderTest, ReadsMembersInTextOrder)
{
    const JsonValue value = JSON::Deserialise(std::string_view(R"({"z":1,"a":2,"m":3})"));
    std::string keys;
    for (const auto& [key, member] : value.AsDictionary())
        keys += key;
    // Sorted keys would give "amz", so this tells text order from sorted order.
    EXPECT_EQ(keys, "zam");
}

// Siblings of one shape are read without a check for repeats while their keys follow the last
// sibling's: a repeat anywhere, at any depth, still keeps one member with the last value.
TEST(JsonReaderTest, RepeatedKeysInObjectsOfTheirSiblingsShape)
{
    // The repeat comes early in the second object, after the full shape in the third, and among
    // reordered keys in the fourth.
    EXPECT_EQ(ReadBack(R"([{"a":1,"b":2},{"a":3,"a":4,"b":5},{"a":1,"b":2,"a":9},{"b":1,"a":2,"b":3}])"),
              R"([{"a":1,"b":2},{"a":4,"b":5},{"a":9,"b":2},{"b":3,"a":2}])");
    // Here the third object first follows the shape, then leaves it with c, and repeats b only
    // after that.
    EXPECT_EQ(ReadBack(R"([{"a":1,"b":2},{"a":1,"b":2},{"a":1,"b":2,"c":3,"b":4}])"),
              R"([{"a":1,"b":2},{"a":1,"b":2},{"a":1,"b":4,"c":3}])");
    std::string deep;
    std::string expected;
    for (int i = 0; i < 40; ++i)
    {
        // Each round leaves one object open behind "n", which is why 40 closing braces follow the
        // loop.
        deep += R"({"k":[{"x":1,"y":2},{"x":3,"x":4}],"n":)";
        expected += R"({"k":[{"x":1,"y":2},{"x":4}],"n":)";
    }
    deep += "0" + std::string(40, '}');
    expected += "0" + std::string(40, '}');
    EXPECT_EQ(ReadBack(deep), expected);
}

TEST(JsonReaderTest, ReadsManyMembersAndKeepsTheLastOfRepeatedKeys)
{
    std::string text = "{";
    for (int i = 0; i < 500; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The loop leaves a comma behind its last member, so this one can follow directly. It repeats
    // k7 as the 501st member, so the count must stay 500 and k7 must keep position 7 with the new
    // value.
    text += "\"k7\":-1}";
    const JsonValue value = JSON::Deserialise(text);
    const JsonDictionary& dictionary = value.AsDictionary();
    ASSERT_EQ(dictionary.Count(), 500u);
    EXPECT_EQ(dictionary.At("k7").AsInt64(), -1);
    EXPECT_EQ(dictionary.At("k499").AsInt64(), 499);
    EXPECT_EQ(dictionary.begin()[7].first, "k7");
}
}
