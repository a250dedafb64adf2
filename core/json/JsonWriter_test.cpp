/*
 * Pins down the exact text the serialiser produces for each kind of value, in escaped and raw
 * mode, compact and formatted, and checks that much of it reads back to the same content. Two
 * parameterised suites hold the tables of string and number cases, while the remaining tests cover
 * containers, map keys, layout and the byte output. The last test depends on state that outlives a
 * call, the serialiser's reusable buffer, so its steps must run in their order.
 */
#include "core/json/Json.h"
#include "core/json/JsonSerialiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{
std::string Escaped(const JsonValue& value) { return JSON::Serialise(value, false, false); }
// Compact output that keeps characters outside ASCII as their UTF-8 bytes; quotes, backslashes and
// control characters are still escaped.
std::string Raw(const JsonValue& value) { return JSON::Serialise(value, false, true); }

TEST(JsonWriterTest, WritesNullEmptyContainersAndLiterals)
{
    EXPECT_EQ(Escaped(JsonValue()), "null");
    EXPECT_EQ(Escaped(JsonDictionary()), "{}");
    EXPECT_EQ(Escaped(JsonList()), "[]");
    EXPECT_EQ(Escaped(JsonList{true, false, nullptr}), "[true,false,null]");
}

TEST(JsonWriterTest, WritesMembersInInsertionOrder)
{
    JsonDictionary dictionary;
    dictionary.Set("b", 1);
    dictionary.Set("a", 2);
    dictionary.Set("b", 3);
    EXPECT_EQ(Escaped(dictionary), R"({"b":3,"a":2})");
}

// Escaping is the same for a character wherever it falls in a long text: the text written in
// one piece equals its characters written one by one.
TEST(JsonWriterTest, LongTextsDenseWithEscapesAreWrittenAsTheirCharactersAre)
{
    // Each piece is made of whole characters. A sequence split between two pieces would be
    // replaced when written alone but valid once joined, and the two results could not match.
    const std::vector<std::string> pieces{"a", "\"", "\\", "\n", "\xC3\xA9", "\x01", "bc", "\xF0\x9F\x8F\x80",
                                          "\x7F", "/", "\"\"", "long run of plain text"};
    // A fixed seed gives the same text on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    std::string text;
    std::string escaped = "\"";
    std::string raw = "\"";
    for (int i = 0; i < 3000; ++i)
    {
        // The unsigned product wraps modulo 2^32, which this generator relies on. The index below
        // comes from the upper bits, since the low bits of such a generator repeat after short
        // periods.
        state = state * 1103515245u + 12345u;
        const std::string& piece = pieces[(state >> 16) % pieces.size()];
        text += piece;
        const std::string one = Escaped(piece);
        // Drops the quotes around the piece: a line feed is written as four characters, quote,
        // backslash, n, quote, and the middle two are kept.
        escaped += one.substr(1, one.size() - 2);
        const std::string oneRaw = Raw(piece);
        raw += oneRaw.substr(1, oneRaw.size() - 2);
    }
    escaped += '"';
    raw += '"';
    EXPECT_EQ(Escaped(text), escaped);
    EXPECT_EQ(Raw(text), raw);
    // Three levels of text in text read back to the first.
    const std::string nested = Escaped(Escaped(Escaped(text)));
    EXPECT_EQ(JSON::Deserialise(JSON::Deserialise(JSON::Deserialise(nested).AsString()).AsString()).AsString(), text);
}

struct StringCase
{
    const char* m_name;
    // A std::string rather than a pointer, because the NUL case needs its length of 1; a C string
    // would end before it.
    std::string m_text;
    std::string m_escaped;  // the written string, quotes included
    std::string m_raw;
};

class JsonWriterStringTest : public ::testing::TestWithParam<StringCase>
{
};

TEST_P(JsonWriterStringTest, WritesTheBytesOfEachMode)
{
    const StringCase& c = GetParam();
    EXPECT_EQ(Escaped(c.m_text), c.m_escaped) << c.m_name;
    EXPECT_EQ(Raw(c.m_text), c.m_raw) << c.m_name;
}

// Surrogates take the most care. The bytes ED A0 BD and ED B8 80 encode D83D and DE00, which
// together make U+1F600, so raw mode writes the four-byte form F0 9F 98 80. A lone surrogate
// vanishes at the end of the text but becomes U+FFFD before other text. A cut sequence gives one
// U+FFFD for its two bytes, not one for each. Delete is escaped only in escaped mode, and the
// slash in neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWriterStringTest,
    ::testing::Values(
        StringCase{"tab", "\tx", R"("\tx")", R"("\tx")"},
        StringCase{"short escapes", "\b\f\n\r\t\"\\/", R"("\b\f\n\r\t\"\\/")", R"("\b\f\n\r\t\"\\/")"},
        StringCase{"e acute", "\xC3\xA9", R"("\u00e9")", "\"\xC3\xA9\""},
        StringCase{"other control", "\x01", R"("\u0001")", R"("\u0001")"},
        StringCase{"delete", "\x7F", R"("\u007f")", "\"\x7F\""},
        StringCase{"NUL", std::string("\0", 1), R"("\u0000")", R"("\u0000")"},
        StringCase{"three-byte character", "\xE2\x82\xAC", R"("\u20ac")", "\"\xE2\x82\xAC\""},
        StringCase{"outside the basic plane", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\""},
        StringCase{"surrogate pair in three-byte form", "\xED\xA0\xBD\xED\xB8\x80", R"("\ud83d\ude00")",
                   "\"\xF0\x9F\x98\x80\""},
        StringCase{"lone surrogate at the end is dropped", "a\xED\xA0\xBD", R"("a")", R"("a")"},
        StringCase{"lone surrogate inside becomes U+FFFD", "a\xED\xB8\x80z", R"("a\ufffdz")", "\"a\xEF\xBF\xBDz\""},
        StringCase{"invalid byte becomes U+FFFD", "a\xFFz", R"("a\ufffdz")", "\"a\xEF\xBF\xBDz\""},
        StringCase{"cut sequence is one U+FFFD", "a\xE2\x82", R"("a\ufffd")", "\"a\xEF\xBF\xBD\""},
        StringCase{"long plain text",
                   "The quick brown fox jumps over the lazy dog, again and again and again.",
                   "\"The quick brown fox jumps over the lazy dog, again and again and again.\"",
                   "\"The quick brown fox jumps over the lazy dog, again and again and again.\""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(JsonWriterTest, RawModeEscapesEveryControlCharacterAsEscapedModeDoes)
{
    // Starts at NUL, which the count-and-character string constructor below keeps as a real
    // character between "a" and "b".
    for (int c = 0; c < 0x20; ++c)
    {
        const std::string text = "a" + std::string(1, static_cast<char>(c)) + "b";
        const std::string raw = Raw(text);
        // Both modes agree on ASCII, and a strict reader takes no raw control byte.
        EXPECT_EQ(raw, Escaped(text)) << c;
        for (const char byte : raw)
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20u) << c;
        EXPECT_EQ(JSON::Deserialise(raw), JsonValue(text)) << c;
    }
}

struct NumberCase
{
    // The C++ type of the initialiser picks the kind: 0 is an integer, 1.0 a double, and 0.1f a
    // double marked as single precision.
    JsonValue m_value;
    const char* m_expected;
};

class JsonWriterNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(JsonWriterNumberTest, WritesTheShortestText)
{
    EXPECT_EQ(Escaped(GetParam().m_value), GetParam().m_expected);
}

// Plain notation covers decimal exponents from -4 up to 14: 0.0001 and 1e14 stay plain, while
// 0.00001 and 1e15 switch to "1E-5" and "1E+15". 0.1f must give "0.1"; with the digits of a double
// it would be 0.10000000149011612. Negative zero loses its sign, and NaN and the infinities become
// null, since JSON has no text for them. The std::uint8_t 200 is a number, not a character.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonWriterNumberTest,
    ::testing::Values(NumberCase{0.1f, "0.1"}, NumberCase{0.1, "0.1"}, NumberCase{1.0, "1"}, NumberCase{0.5, "0.5"},
                      NumberCase{123456.789, "123456.789"}, NumberCase{0.0001, "0.0001"},
                      NumberCase{0.00001, "1E-5"}, NumberCase{1e15, "1E+15"}, NumberCase{1e14, "100000000000000"},
                      NumberCase{-0.0, "0"}, NumberCase{1e21, "1E+21"}, NumberCase{1e-7, "1E-7"},
                      NumberCase{-1.5e-300, "-1.5E-300"}, NumberCase{5e-324, "5E-324"},
                      NumberCase{std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
                      NumberCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                      NumberCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                      NumberCase{std::numeric_limits<double>::infinity(), "null"},
                      NumberCase{-std::numeric_limits<float>::infinity(), "null"}, NumberCase{0, "0"},
                      NumberCase{-42, "-42"}, NumberCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                      NumberCase{std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
                      NumberCase{std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
                      NumberCase{std::uint8_t{200}, "200"}, NumberCase{std::int16_t{-300}, "-300"}));

TEST(JsonWriterTest, MapKeysAreWrittenByTheirTextAndCharactersAsStrings)
{
    const std::map<int, int> byId = {{1, 10}, {2, 20}};
    EXPECT_EQ(Escaped(JsonDictionary::FromMap(byId)), R"({"1":10,"2":20})");
    // The map itself sorts its keys, so "a" comes first although "b" is listed first; the
    // dictionary keeps the order in which the map enumerates.
    const std::map<std::string, std::string> names = {{"b", "x"}, {"a", "y"}};
    EXPECT_EQ(Escaped(JsonDictionary::FromMap(names)), R"({"a":"y","b":"x"})");
    // A single character beyond FFFF is written as a surrogate pair. The lone surrogate D800
    // becomes U+FFFD here, whereas one that ends a longer text is dropped.
    EXPECT_EQ(Escaped(JsonList{U'x', char16_t{0xE9}, U'\U0001F600', char16_t{0xD800}}),
              R"(["x","\u00e9","\ud83d\ude00","\ufffd"])");
}

TEST(JsonWriterTest, EverythingWrittenReadsBackWithoutDroppingTheRecord)
{
    JsonDictionary record;
    record.Set("tiny", 0.00001);
    record.Set("huge", 1e15);
    // Written as null, so it reads back as a null under its key; the entry itself must stay in the
    // record.
    record.Set("nan", std::nan(""));
    record.Set("count", 3);
    const JsonValue back = JSON::Deserialise(JSON::Serialise(record, false, false));
    ASSERT_TRUE(back.IsDictionary());
    EXPECT_EQ(back.AsDictionary().At("tiny").AsDouble(), 0.00001);
    // The text is "1E+15", with no decimal point. It must still read back as a double, because
    // AsDouble throws on an integer.
    EXPECT_EQ(back.AsDictionary().At("huge").AsDouble(), 1e15);
    EXPECT_TRUE(back.AsDictionary().At("nan").IsNull());
    EXPECT_EQ(back.AsDictionary().At("count").AsInt64(), 3);
}

TEST(JsonWriterTest, FormattingWritesLineFeedsAndTabs)
{
    JsonDictionary dictionary;
    dictionary.Set("a", JsonList{1, 2});
    // A list opens on a line of its own, even after a key, which leaves a space before the line
    // feed. At the root this gives the leading line feed expected for the empty list below, while
    // a dictionary at the root starts at once.
    EXPECT_EQ(JSON::Serialise(dictionary, true, false), "{\n\t\"a\": \n\t[\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(JSON::Serialise(dictionary, false, false), R"({"a":[1,2]})");
    EXPECT_EQ(JSON::Serialise(JsonDictionary(), true, false), "{\n\n}");
    EXPECT_EQ(JSON::Serialise(JsonList(), true, false), "\n[\n\n]");
    // The indent level outlives the call, so every level entered must be left again; otherwise the
    // next formatted output would start too deep.
    EXPECT_EQ(JSON::s_indentLevel, 0);
}

TEST(JsonWriterTest, BytesAndTextHoldTheSameOutput)
{
    // Raw mode with a two-byte character makes the compare cover bytes above 7F as well as ASCII.
    const JsonValue value = JsonList{"\xC3\xA9", 1.5, JsonDictionary()};
    const std::vector<std::uint8_t> bytes = JSON::SerialiseToUtf8(value, false, true);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), JSON::Serialise(value, false, true));
    EXPECT_EQ(JSON::Serialise(value, false, true), "[\"\xC3\xA9\",1.5,{}]");
}

TEST(JsonWriterTest, ReusesTheThreadBufferAndDropsOneGrownTooLarge)
{
    JSON::Serialiser::GetBuffer().m_data.reset();  // start from a fresh buffer, whatever ran before
    JSON::Serialise(JsonValue(1), false, false);
    // Kept only for comparing addresses: an equal pointer later means that the buffer was reused
    // and not allocated anew.
    const std::uint8_t* first = JSON::Serialiser::GetBuffer().m_data.get();
    JSON::Serialise(JsonValue(2), false, false);
    EXPECT_EQ(JSON::Serialiser::GetBuffer().m_data.get(), first);
    EXPECT_EQ(JSON::Serialiser::GetBuffer().m_length, JSON::Serialiser::INITIAL_BUFFER_LENGTH);

    // The text and its two quotes make 600002 bytes. Afterwards the first buffer is back at its
    // initial length, so the large one served this call alone.
    const std::string big = JSON::Serialise(std::string(600000, 'x'), false, false);
    EXPECT_EQ(big.size(), 600002u);
    EXPECT_EQ(JSON::Serialiser::GetBuffer().m_data.get(), first);
    EXPECT_EQ(JSON::Serialiser::GetBuffer().m_length, JSON::Serialiser::INITIAL_BUFFER_LENGTH);

    // Growth to a moderate size is kept: 65536 bytes cannot hold 100002, and the next power of
    // two, 131072, remains as the buffer's length after the call.
    const std::string medium = JSON::Serialise(std::string(100000, 'x'), false, false);
    EXPECT_EQ(medium.size(), 100002u);
    EXPECT_EQ(JSON::Serialiser::GetBuffer().m_length, 131072u);
}
}
