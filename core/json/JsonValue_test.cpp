/*
 * Checks that the ordered dictionary keeps first-insertion order through replacement, removal and
 * copying, and that a value gives up its content only as the kind it holds. Most dictionary checks
 * flatten the keys into one string, so a wrong order, a lost key and an extra key all show in a
 * single compare. The last test covers ownership: copies share nothing, and a value may be
 * replaced by a part of its own tree.
 */
#include "core/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Puts a comma after every key, the last included, so an empty dictionary gives an empty string
// and three keys give "b,a,c,".
std::string Keys(const JsonDictionary& dictionary)
{
    std::string keys;
    for (const auto& [key, value] : dictionary)
        keys += key + ",";
    return keys;
}

TEST(JsonDictionaryTest, EnumeratesInInsertionOrderAndReplacesInPlace)
{
    JsonDictionary dictionary;
    dictionary.Set("b", 1);
    dictionary.Set("a", 2);
    dictionary["c"] = 3;
    dictionary.Set("b", 4);
    EXPECT_EQ(Keys(dictionary), "b,a,c,");
    EXPECT_EQ(dictionary.At("b").AsInt64(), 4);
    EXPECT_EQ(dictionary.Count(), 3u);
}

TEST(JsonDictionaryTest, RemoveKeepsTheOrderOfTheRest)
{
    JsonDictionary dictionary;
    for (const char* key : {"a", "b", "c", "d"})
        dictionary.Set(key, key);
    EXPECT_TRUE(dictionary.Remove("b"));
    EXPECT_FALSE(dictionary.Remove("b"));
    EXPECT_EQ(Keys(dictionary), "a,c,d,");
    EXPECT_FALSE(dictionary.ContainsKey("b"));
    EXPECT_EQ(dictionary.At("d").AsString(), "d");
}

TEST(JsonDictionaryTest, LargeDictionaryFindsEveryKeyAndKeysAreCaseSensitive)
{
    JsonDictionary dictionary;
    // A thousand entries go far past the 16 up to which keys are scanned, so lookups from here on
    // depend on the index.
    for (int i = 0; i < 1000; ++i)
        dictionary.Set("key" + std::to_string(i), i);
    dictionary.Set("key500", -1);
    dictionary.Set("KEY500", 7);
    ASSERT_EQ(dictionary.Count(), 1001u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(dictionary.At("key" + std::to_string(i)).AsInt64(), i == 500 ? -1 : i);
    // Keys went in from key0 upwards, so key500 sits at position 500; storing -1 under it must not
    // have moved it to the end.
    EXPECT_EQ(dictionary.begin()[500].first, "key500");
    EXPECT_EQ(dictionary.Find("missing"), nullptr);
    EXPECT_THROW(dictionary.At("missing"), std::out_of_range);

    // Removal shifts the later entries down, so lookups afterwards fail if the index still holds
    // old positions. Of 1001 entries 11 remain, fewer than the scan limit.
    for (int i = 0; i < 990; ++i)
        dictionary.Remove("key" + std::to_string(i));
    EXPECT_EQ(Keys(dictionary), "key990,key991,key992,key993,key994,key995,key996,key997,key998,key999,KEY500,");
    EXPECT_EQ(dictionary.At("KEY500").AsInt64(), 7);

    const JsonDictionary copy = dictionary;
    EXPECT_EQ(copy, dictionary);
    EXPECT_EQ(copy.At("key995").AsInt64(), 995);
}

TEST(JsonValueTest, HoldsEachKindAndRefusesAnother)
{
    EXPECT_TRUE(JsonValue().IsNull());
    EXPECT_TRUE(JsonValue(true).AsBool());
    EXPECT_EQ(JsonValue(-5).AsInt64(), -5);
    EXPECT_EQ(JsonValue(std::uint64_t{18446744073709551615u}).AsUInt64(), 18446744073709551615u);
    EXPECT_TRUE(JsonValue(std::uint32_t{1}).IsUnsigned());
    EXPECT_EQ(JsonValue(2.5).AsDouble(), 2.5);
    EXPECT_TRUE(JsonValue(2.5f).IsSingle());
    EXPECT_EQ(JsonValue("text").AsString(), "text");
    EXPECT_TRUE(JsonValue(JsonList{1, "a"}).IsList());
    EXPECT_TRUE(JsonValue(JsonDictionary()).IsDictionary());
    // Numbers are not converted between kinds: the integer 1 refuses AsDouble, just as the double
    // 1.0 refuses AsInt64 below.
    EXPECT_THROW(JsonValue(1).AsDouble(), JsonKindError);
    EXPECT_THROW(JsonValue().AsString(), JsonKindError);
    EXPECT_THROW(JsonValue(1.0).AsInt64(), JsonKindError);
}

TEST(JsonValueTest, CopiesDeeplyAndMovesIntoItsOwnSubtree)
{
    JsonDictionary inner;
    inner.Set("x", JsonList{1, 2, 3});
    JsonValue original = JsonList{JsonValue(std::move(inner)), "long enough to live on the heap, surely"};
    JsonValue copy = original;
    // Replaces the list in the copy with an integer; the original must still hold its three
    // elements.
    copy.AsList()[0].AsDictionary().Set("x", 0);
    EXPECT_EQ(original.AsList()[0].AsDictionary().At("x").AsList().size(), 3u);

    // Assigning a child to its own parent must not read freed memory.
    original = std::move(original.AsList()[1]);
    EXPECT_EQ(original.AsString(), "long enough to live on the heap, surely");
}
}
