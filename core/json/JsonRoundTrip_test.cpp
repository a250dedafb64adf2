/*
 * Checks that written trees read back as the same trees, and that the reader survives hostile
 * depth, cut text and random damage. TreeMaker builds pseudo-random values from a seed, the
 * serialiser turns them into text, and Equivalent compares the tree read back with the one
 * written, allowing for what the text form can't keep. StringsAreValidUtf8 adds the rule that
 * whatever the reader accepts holds well-formed UTF-8. The seeds are fixed, so a failure can be
 * repeated.
 */
#include "core/json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
// What reading back a written tree must give: numbers compare by value across the integer and
// double kinds (1.0 is written 1), and NaN and the infinities come back as null.
::testing::AssertionResult Equivalent(const JsonValue& written, const JsonValue& read, const std::string& path = "$")
{
    auto fail = [&](const std::string& why) { return ::testing::AssertionFailure() << path << ": " << why; };
    if (written.IsDouble() && !std::isfinite(written.AsDouble()))
        return read.IsNull() ? ::testing::AssertionSuccess() : fail("non-finite double not read as null");
    if (written.IsNumber())
    {
        if (!read.IsNumber())
            return fail("number read as another kind");
        // Compared as unsigned because a value above the signed maximum reads back wrapped:
        // 9223372036854775808 returns as the lowest int64, which has the same 64 bits.
        if (written.IsInteger() && read.IsInteger())
            return written.AsUInt64() == read.AsUInt64() ? ::testing::AssertionSuccess() : fail("integer differs");
        const double expected = written.IsInteger() ? static_cast<double>(written.AsInt64()) : written.AsDouble();
        double actual = read.IsInteger() ? static_cast<double>(read.AsInt64()) : read.AsDouble();
        if (written.IsSingle())
            actual = static_cast<float>(actual);  // a float is written with the digits it needs as a float
        // An exact comparison, but one in which -0.0 equals 0; that is needed because negative
        // zero is written as 0.
        return expected == actual ? ::testing::AssertionSuccess()
                                  : fail("number " + std::to_string(expected) + " read as " + std::to_string(actual));
    }
    // Comes after the number branch, since numbers may change between integer and double.
    if (written.Kind() != read.Kind())
        return fail("kind differs");
    if (written.IsList())
    {
        const JsonList& a = written.AsList();
        const JsonList& b = read.AsList();
        if (a.size() != b.size())
            return fail("list length differs");
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            // The path grows with each level, so a failure names the spot, such as $.k[2].
            auto result = Equivalent(a[i], b[i], path + "[" + std::to_string(i) + "]");
            if (!result)
                return result;
        }
        return ::testing::AssertionSuccess();
    }
    if (written.IsDictionary())
    {
        const JsonDictionary& a = written.AsDictionary();
        const JsonDictionary& b = read.AsDictionary();
        if (a.Count() != b.Count())
            return fail("member count differs");
        // Both iterators move together, so member order must match as well. Testing only ia is
        // enough because the counts are equal.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        {
            if (ia->first != ib->first)
                return fail("key " + ia->first + " read as " + ib->first);
            auto result = Equivalent(ia->second, ib->second, path + "." + ia->first);
            if (!result)
                return result;
        }
        return ::testing::AssertionSuccess();
    }
    return written == read ? ::testing::AssertionSuccess() : fail("value differs");
}

bool IsValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = p[i];
        // 0 marks a byte that can't start a character: a continuation byte, C0 or C1, which could
        // only begin overlong forms, or anything above F4.
        int length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The length is checked before the continuation bytes are read, which keeps the reads
        // below inside the text.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        // The shift leaves the lead byte's payload bits: 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4.
        std::uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
        {
            if ((p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes. E0 80 80 decodes
        // to 0, below 0x800, and is refused as overlong.
        const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool StringsAreValidUtf8(const JsonValue& value)
{
    if (value.IsString())
        return IsValidUtf8(value.AsString());
    if (value.IsList())
    {
        for (const JsonValue& element : value.AsList())
            if (!StringsAreValidUtf8(element))
                return false;
    }
    if (value.IsDictionary())
    {
        for (const auto& [key, member] : value.AsDictionary())
            if (!IsValidUtf8(key) || !StringsAreValidUtf8(member))
                return false;
    }
    return true;
}

class TreeMaker
{
public:
    explicit TreeMaker(std::uint64_t seed) : m_random(seed) {}

    JsonValue Make(int depth)
    {
        // Kinds 7 and 8 are the containers and are drawn only while depth is above 0. Each nested
        // call gets a depth lower by 1 to 3, possibly below 0, so the recursion ends.
        const int kind = Pick(depth > 0 ? 9 : 7);
        switch (kind)
        {
        case 0: return JsonValue();
        case 1: return JsonValue(Pick(2) == 0);
        case 2: return JsonValue(static_cast<std::int64_t>(m_random()));
        // One in four is any unsigned 64-bit value, which may exceed the signed range; the others
        // lie between -1000 and 1000.
        case 3: return Pick(4) == 0 ? JsonValue(m_random()) : JsonValue(static_cast<std::int64_t>(Pick(2001)) - 1000);
        case 4: return JsonValue(RandomDouble());
        case 5: return JsonValue(std::bit_cast<float>(static_cast<std::uint32_t>(m_random())));
        case 6: return JsonValue(Text());
        case 7:
        {
            JsonList list;
            const int count = Pick(8);
            for (int i = 0; i < count; ++i)
                list.push_back(Make(depth - 1 - Pick(3)));
            return JsonValue(std::move(list));
        }
        default:
        {
            JsonDictionary dictionary;
            const int count = Pick(8);
            // The two arguments draw from the same generator in an order that C++ leaves open, so
            // one seed may give different trees under different compilers.
            for (int i = 0; i < count; ++i)
                dictionary.Set(Text(), Make(depth - 1 - Pick(3)));
            return JsonValue(std::move(dictionary));
        }
        }
    }

    std::string Text()
    {
        std::string text;
        const int count = Pick(12);
        for (int i = 0; i < count; ++i)
        {
            switch (Pick(6))
            {
            // The literal has 10 characters, so index 10 picks its terminator and puts a NUL into
            // the text.
            case 0: text += "\"\\/\b\f\n\r\t\x01\x7F"[Pick(11)]; break;
            case 1: Append(text, 0x80 + static_cast<std::uint32_t>(Pick(0x780))); break;
            case 2:
            {
                std::uint32_t cp = 0x800 + static_cast<std::uint32_t>(Pick(0xF800));
                // Surrogates have no valid UTF-8 form, so they are replaced to keep the text well
                // formed.
                Append(text, cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp);
                break;
            }
            case 3: Append(text, 0x10000 + static_cast<std::uint32_t>(Pick(0x100000))); break;
            default: text += static_cast<char>(' ' + Pick(95)); break;
            }
        }
        return text;
    }

    // Gives 0 to count - 1; count must be above 0, as the remainder by 0 is undefined.
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(count)); }
    // A reference, so that draws made outside advance the same sequence.
    std::mt19937_64& Random() { return m_random; }

private:
    double RandomDouble()
    {
        switch (Pick(4))
        {
        case 0: return static_cast<double>(Pick(100000)) / 100.0;
        case 1: return std::numeric_limits<double>::infinity() * (Pick(2) ? 1 : -1);
        default: return std::bit_cast<double>(m_random());  // the whole range, NaNs included
        }
    }

    // Encodes one code point as UTF-8. cp must be at least 0x80, since there is no one-byte
    // branch: U+00E9 gives C0 | 3 and 80 | 29, which is C3 A9.
    static void Append(std::string& text, std::uint32_t cp)
    {
        if (cp < 0x800)
        {
            text += static_cast<char>(0xC0 | (cp >> 6));
        }
        else if (cp < 0x10000)
        {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        else
        {
            text += static_cast<char>(0xF0 | (cp >> 18));
            text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }

    std::mt19937_64 m_random;
};

TEST(JsonRoundTripTest, RandomTreesReadBackInBothModes)
{
    TreeMaker maker(20240611);
    for (int i = 0; i < 300; ++i)
    {
        const JsonValue tree = maker.Make(1 + maker.Pick(12));
        for (bool raw : {false, true})
        {
            const std::string text = JSON::Serialise(tree, false, raw);
            if (!raw)
            {
                // The upper bound also shuts out 0x7F, which Text() produces, so escaping mode has
                // to escape it.
                for (char c : text)
                    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "escaping mode wrote a byte outside printable ASCII";
            }
            ASSERT_TRUE(Equivalent(tree, JSON::Deserialise(text))) << text;
            ASSERT_TRUE(Equivalent(tree, JSON::Deserialise(JSON::Serialise(tree, true, raw))));
        }
    }
}

TEST(JsonRoundTripTest, DeepestReadableTreeReadsBack)
{
    // The list is the first level and the loop adds MAX_DEPTH - 1 dictionaries around it, which
    // gives exactly MAX_DEPTH containers.
    JsonValue tree = JsonList{"leaf"};
    for (int depth = 1; depth < JSON::MAX_DEPTH; ++depth)
    {
        JsonDictionary wrapper;
        wrapper.Set("k", std::move(tree));
        tree = JsonValue(std::move(wrapper));
    }
    EXPECT_TRUE(Equivalent(tree, JSON::Deserialise(JSON::Serialise(tree, false, false))));
}

// Counts nested lists along the last elements. An empty list is not counted: [[null]] gives 2 and
// [[]] gives 1. It is a loop, so deep trees cost no stack here.
int Depth(const JsonValue* value)
{
    int depth = 0;
    while (value->IsList() && !value->AsList().empty())
    {
        ++depth;
        value = &value->AsList().back();
    }
    return depth;
}

TEST(JsonRobustnessTest, TooDeepStructureReadsAsNullWithoutOverflowingTheStack)
{
    constexpr int levels = 200000;
    const JsonValue arrays = JSON::Deserialise(std::string(levels, '[') + std::string(levels, ']'));
    // The deepest list kept holds a null in place of what lay below it, so it is not empty and
    // counts.
    EXPECT_EQ(Depth(&arrays), JSON::MAX_DEPTH);

    std::string objects;
    for (int i = 0; i < levels; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(levels, '}');
    const JsonValue read = JSON::Deserialise(objects);
    const JsonValue* value = &read;
    int depth = 0;
    while (value->IsDictionary())
    {
        ++depth;
        value = &value->AsDictionary().At("a");
    }
    EXPECT_EQ(depth, JSON::MAX_DEPTH);
    EXPECT_TRUE(value->IsNull());

    // Without the closers nothing is complete, so the whole text gives null and not a shortened
    // tree.
    EXPECT_TRUE(JSON::Deserialise(std::string(levels, '[')).IsNull());
}

TEST(JsonRobustnessTest, SkippedDeepStructureEndsAtItsOwnCloser)
{
    // Brackets inside the skipped string must not count.
    const std::string text = std::string(600, '[') + R"("]]\"]")" + std::string(600, ']') + ",5]";
    const JsonValue value = JSON::Deserialise(text);
    EXPECT_EQ(Depth(&value), JSON::MAX_DEPTH);
    ASSERT_TRUE(value.IsList());
    EXPECT_EQ(value.AsList().size(), 1u);
}

TEST(JsonRobustnessTest, EveryPrefixOfADocumentReadsWithoutError)
{
    TreeMaker maker(7);
    JsonDictionary record;
    for (int i = 0; i < 12; ++i)
        record.Set(maker.Text(), maker.Make(4));
    const std::string text = JSON::Serialise(record, false, true);  // raw mode: \u escapes only for controls
    // Cuts that end inside a \u escape; outside strings the writer puts no backslash.
    std::vector<bool> insideEscape(text.size() + 1, false);
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] != '\\')
            continue;
        // With the backslash at i, lengths i + 2 to i + 5 keep the u and 0 to 3 of its digits; at
        // i + 6 the escape is complete. A cut at i + 1 leaves a lone backslash, which must not
        // throw.
        if (text[i + 1] == 'u')
            for (std::size_t cut = i + 2; cut < i + 6; ++cut)
                insideEscape[cut] = true;
        // Steps over the escaped character, so the second half of a double backslash is not taken
        // for the start of an escape.
        ++i;
    }
    for (std::size_t length = 0; length <= text.size(); ++length)
    {
        if (insideEscape[length])
        {
            EXPECT_THROW(JSON::Deserialise(std::string_view(text).substr(0, length)), FormatException) << length;
            continue;
        }
        const JsonValue value = JSON::Deserialise(std::string_view(text).substr(0, length));
        if (length < text.size())
        {
            ASSERT_FALSE(value.IsDictionary()) << "a cut object must not read as complete at " << length;
        }
    }
    EXPECT_TRUE(Equivalent(JsonValue(record), JSON::Deserialise(text)));
}

TEST(JsonRobustnessTest, InvalidUtf8ReadsAsValidTextThatRoundTrips)
{
    TreeMaker maker(99);
    for (int i = 0; i < 2000; ++i)
    {
        std::string text = "[\"";
        const int count = maker.Pick(10);
        for (int k = 0; k < count; ++k)
            text += static_cast<char>(0x80 + maker.Pick(0x80));
        text += "\"]";
        // The last random byte may be a lead that swallows the closing quote, which leaves the
        // array unfinished. The value is therefore not required to be a list; null passes both
        // checks as well.
        const JsonValue value = JSON::Deserialise(text);
        ASSERT_TRUE(StringsAreValidUtf8(value));
        for (bool raw : {false, true})
            ASSERT_TRUE(Equivalent(value, JSON::Deserialise(JSON::Serialise(value, false, raw))));
    }
}

TEST(JsonRobustnessTest, MutatedDocumentsNeverCrashAndWhatIsReadRoundTrips)
{
    TreeMaker maker(12345);
    std::vector<std::string> seeds;
    // The remainders by 2 and 3 bring in all four combinations of the two settings.
    for (int i = 0; i < 8; ++i)
        seeds.push_back(JSON::Serialise(maker.Make(5), i % 2 == 0, i % 3 == 0));
    seeds.push_back(R"({"a":[1,2.5,"\u00e9\ud83d\ude00",{"b":null}],"c":true})");

    for (int i = 0; i < 3000; ++i)
    {
        std::string text = seeds[static_cast<std::size_t>(maker.Pick(static_cast<int>(seeds.size())))];
        const int edits = 1 + maker.Pick(6);
        // An earlier edit may have emptied the text, and Pick can't take a count of 0.
        for (int e = 0; e < edits && !text.empty(); ++e)
        {
            const std::size_t at = static_cast<std::size_t>(maker.Pick(static_cast<int>(text.size())));
            switch (maker.Pick(4))
            {
            case 0: text[at] = static_cast<char>(maker.Random()()); break;
            // The literal has 16 characters; index 16 is its terminator, so a NUL can be inserted
            // too.
            case 1: text.insert(at, 1, "{}[]\":,\\u0.eE-\xFF\xC3"[maker.Pick(17)]); break;
            case 2: text.erase(at, 1 + static_cast<std::size_t>(maker.Pick(4))); break;
            default: text.resize(at); break;
            }
        }
        JsonValue value;
        try
        {
            value = JSON::Deserialise(text);
        }
        catch (const FormatException&)
        {
            continue;
        }
        // Damage may change what is read, so the result is not compared with the seed; it must
        // only be well formed and survive being written and read again.
        ASSERT_TRUE(StringsAreValidUtf8(value)) << text;
        for (bool raw : {false, true})
            ASSERT_TRUE(Equivalent(value, JSON::Deserialise(JSON::Serialise(value, false, raw)))) << text;
    }
}
}
