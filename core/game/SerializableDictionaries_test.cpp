/*
 * Runs the same checks over the int, float and generic string-keyed dictionaries, covering
 * replacement, missing keys and clearing. Lookups build a map beside the stored entries, so the
 * tests change keys both before and after a first lookup to show that the two stay in step.
 */
#include "core/game/GenericSerializableDictionary.h"
#include "core/game/StringFloatDictionary.h"
#include "core/game/StringIntDictionary.h"

#include <gtest/gtest.h>

namespace {

using Tarnby::Core::Collections::KeyNotFoundException;

// An empty fixture; each test creates its own TypeParam.
template <class D>
class SerializableDictionariesTest : public ::testing::Test {};

using Dictionaries = ::testing::Types<StringIntDictionary, StringFloatDictionary,
                                      GenericSerializableDictionary<std::string, int>>;
TYPED_TEST_SUITE(SerializableDictionariesTest, Dictionaries);

TYPED_TEST(SerializableDictionariesTest, SettingAPresentKeyReplacesItsValue)
{
    TypeParam dictionary;
    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    EXPECT_EQ(dictionary.Item("a"), 1);

    dictionary.SetItem("a", 3);  // after the lookup map was built

    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Item("a"), 3);
    EXPECT_EQ(dictionary.Item("b"), 2);
    // The map must hold two keys as well, not just the entries.
    EXPECT_EQ(dictionary.GetDictionary().size(), 2u);
}

TYPED_TEST(SerializableDictionariesTest, SettingAPresentKeyBeforeAnyLookup)
{
    TypeParam dictionary;
    dictionary.Add("a", 1);
    // Adding a present key replaces its value instead of failing or storing a duplicate.
    dictionary.Add("a", 4);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.Item("a"), 4);
}

TYPED_TEST(SerializableDictionariesTest, MissingKeysAndClear)
{
    TypeParam dictionary;
    EXPECT_EQ(dictionary.dictionaryName, "Dictionary");
    dictionary.Add("a", 1);
    EXPECT_THROW(dictionary.Item("z"), KeyNotFoundException);
    // Takes the value type, int or float, from the map itself, since TryGetValue fills a variable
    // of that type.
    typename std::remove_cvref_t<decltype(dictionary.GetDictionary())>::mapped_type value = 9;
    EXPECT_FALSE(dictionary.TryGetValue("z", value));
    // A failed lookup overwrites the 9 with zero.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 1);

    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    // A map left over from before the clear would still find "a" here.
    EXPECT_FALSE(dictionary.TryGetValue("a", value));
    dictionary.Add("a", 5);
    EXPECT_EQ(dictionary.Item("a"), 5);
}

TEST(StringFloatDictionaryTest, KeepsFloatValues)
{
    StringFloatDictionary lengths;
    lengths.Add("run", 0.75f);
    lengths.SetItem("run", 3.0f);
    EXPECT_FLOAT_EQ(lengths.Item("run"), 3.0f);
    EXPECT_EQ(lengths.Count(), 1);
}

}  // namespace
