/*
 * Checks that JsonObjectWriter and JsonIntListText produce the same bytes as JSON::Serialise. Each
 * member goes both to a writer and to a JsonDictionary in the same order, and the writer's text
 * must equal the dictionary's compact text. The last test keeps several writers alive at once on
 * one thread, with codec calls in between, to exercise the leasing of buffers.
 */
#include "core/json/JsonObjectWriter.h"

#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
std::string Codec(const JsonDictionary& dictionary) { return JSON::Serialise(JsonValue(dictionary), false, false); }

TEST(JsonObjectWriterTest, WritesTheBytesTheCodecWritesForTheSameMembers)
{
    const std::string longText(300, 'x');
    const std::string escapes = "q\"b\\s/\n\t\x01\x7F";
    const std::string unicode = "\xC3\xA9\xF0\x9F\x8F\x80 \xE2\x82\xAC";
    // Two kinds of ill-formed UTF-8: a two-byte lead followed by a parenthesis, and the three-byte
    // form of the surrogate U+D800.
    const std::string broken = "ok\xC3(\xED\xA0\x80";
    const std::string keyAtSixteen(16, 'k');
    const std::string keyAtFifteen(15, 'j');

    JsonObjectWriter writer;
    JsonDictionary expected;
    // The writer gets the value in its own type, so overload resolution is tested too: "abc" takes
    // the const char* overload, while bool and floating-point values fall to the JsonValue one.
    // Keys must stay distinct, since the writer cannot replace a member as the dictionary does.
    const auto both = [&](std::string_view key, const auto& value) {
        writer.Member(key, value);
        expected.Set(key, JsonValue(value));
    };
    both("i", std::int32_t{-7});
    both("min", std::numeric_limits<std::int64_t>::min());
    both("umax", std::numeric_limits<std::uint64_t>::max());
    both("u8", std::uint8_t{200});
    both(keyAtFifteen, std::int16_t{12});
    both(keyAtSixteen, std::int32_t{0});
    both("a \"quoted\" key", 1);
    both("cl\xC3\xA9", 2);
    both("empty", std::string());
    both("short", std::string("fifteen chars!!"));
    both("long", longText);
    both("escapes", escapes);
    both("unicode", unicode);
    both("broken", broken);
    both("literal", "abc");
    both("flag", true);
    both("double", 0.1);
    both("single", 0.3f);
    both("nan", std::nan(""));
    both("list", JsonList{1, "two", JsonList{}, nullptr});
    JsonDictionary inner;
    inner.Set("x", 1.5);
    inner.Set("y", JsonList{false});
    both("object", JsonValue(inner));
    both("null", JsonValue());
    EXPECT_EQ(writer.Text(), Codec(expected));

    JsonObjectWriter none;
    EXPECT_EQ(none.Text(), "{}");
}

TEST(JsonObjectWriterTest, KeysAndTextsOfEveryShortLengthKeepEveryByteInPlace)
{
    const std::string keys = "abcdefghijklmnopq";
    const std::string texts = "ZYXWVUTSRQPONMLKJ";
    JsonObjectWriter writer;
    JsonDictionary expected;
    // Lengths 0 to 17, the empty key included. Keys are prefixes and texts are suffixes, so length
    // 3 pairs "abc" with "LKJ" and a misplaced byte shows.
    for (std::size_t length = 0; length <= keys.size(); ++length)
    {
        const std::string key = keys.substr(0, length);
        const std::string text = texts.substr(texts.size() - length);
        writer.Member(key, std::string_view(text));
        expected.Set(key, JsonValue(text));
    }
    EXPECT_EQ(writer.Text(), Codec(expected));
}

TEST(JsonObjectWriterTest, IntegerListTextIsTheCodecsText)
{
    std::vector<std::vector<std::int32_t>> cases{
        {}, {0}, {7, -1, 42}, {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
    // Long enough for the text to be made in several pieces, with every length of number.
    std::vector<std::int32_t>& longList = cases.emplace_back();
    // Runs minimum, 7919, -2, minimum, 31676, -5 and so on; the 200 minimums alone take 2200
    // characters, far more than one 256-byte block.
    for (std::int32_t i = 0; i < 600; ++i)
        longList.push_back(i % 3 == 0 ? std::numeric_limits<std::int32_t>::min() : (i % 2 ? i * 7919 : -i));
    for (const std::vector<std::int32_t>& values : cases)
    {
        const JsonList list(values.begin(), values.end());
        EXPECT_EQ(JsonIntListText(values), JSON::Serialise(JsonValue(list), false, false));
    }
}

TEST(JsonObjectWriterTest, WritersNestAndInterleaveWithTheCodec)
{
    const std::string big(100000, 'b');  // grows past every kept buffer
    JsonObjectWriter outer;
    outer.Member("before", 1);
    std::string innerText;
    {
        // The outer writer still holds its slot, so this lease must take another one.
        JsonObjectWriter inner;
        inner.Member("big", big);
        // The codec's own buffer is another's: this must not disturb either writer.
        inner.Member("codec", JSON::Serialise(JsonValue(JsonList{1, 2}), true, false));
        innerText = inner.Text();
    }
    outer.Member("inner", innerText);
    // The formatted codec call above may have left the thread's formatting on; Member has to
    // switch it off, or this list would not come out compact.
    outer.Member("formatted", JsonValue(JsonList{3}));
    const std::string text = outer.Text();

    JsonDictionary innerExpected;
    innerExpected.Set("big", big);
    innerExpected.Set("codec", JSON::Serialise(JsonValue(JsonList{1, 2}), true, false));
    JsonDictionary expected;
    expected.Set("before", 1);
    expected.Set("inner", Codec(innerExpected));
    expected.Set("formatted", JsonList{3});
    EXPECT_EQ(innerText, Codec(innerExpected));
    EXPECT_EQ(text, Codec(expected));

    // The buffers kept from the writers above serve the next ones unharmed.
    JsonObjectWriter again;
    // The outer writer is still alive, so this one reuses the slot the inner writer released, and
    // nothing of the big text may show.
    again.Member("k", "v");
    EXPECT_EQ(again.Text(), R"({"k":"v"})");
}
}
