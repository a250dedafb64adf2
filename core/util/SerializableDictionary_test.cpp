/*
 * Pins down the behaviour of the list-backed dictionary through its public methods, its enumerator
 * and, in places, the two lists themselves. Each test builds its own small dictionaries, so no
 * state passes between them. The enumerator tests matter most to a change in storage, as they fix
 * what a walk sees when pairs are added or removed under it.
 */
#include "core/util/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tarnby::Core::Collections;

using Dictionary = SerializableDictionary<std::string, int>;
using Pair = KeyValuePair<std::string, int>;

std::vector<std::string> EnumeratedKeys(const Dictionary& dictionary)
{
    std::vector<std::string> keys;
    auto e = dictionary.GetEnumerator();
    while (e->MoveNext())
        keys.push_back(e->Current().Key());
    return keys;
}

TEST(SerializableDictionaryTest, AddingAPresentKeyReplacesItsValue)
{
    Dictionary dictionary;
    dictionary.Add("k", 1);
    dictionary.Add("k", 2);

    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.Item("k"), 2);
    EXPECT_EQ(dictionary.m_keys.size(), dictionary.m_values.size());
}

TEST(SerializableDictionaryTest, RemovalKeepsInsertionOrderOfTheRest)
{
    Dictionary dictionary;
    for (const char* key : {"A", "B", "C"})
        dictionary.Add(key, 0);
    EXPECT_TRUE(dictionary.Remove("B"));
    EXPECT_FALSE(dictionary.Remove("B"));
    EXPECT_EQ(EnumeratedKeys(dictionary), (std::vector<std::string>{"A", "C"}));

    dictionary.SetItem("D", 4);
    EXPECT_EQ(EnumeratedKeys(dictionary), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(dictionary.Keys(), dictionary.m_keys);
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{0, 0, 4}));
}

TEST(SerializableDictionaryTest, EnumeratorOutsideThePairsIsOutOfRangeAndResetStartsAgain)
{
    Dictionary dictionary;
    dictionary.Add("A", 1);
    dictionary.Add("B", 2);
    auto e = dictionary.GetEnumerator();

    // The enumerator starts at position -1, which At rejects, so Current fails until the first
    // MoveNext.
    EXPECT_THROW(e->Current(), ArgumentOutOfRangeException);
    ASSERT_TRUE(e->MoveNext());
    ASSERT_TRUE(e->MoveNext());
    EXPECT_FALSE(e->MoveNext());
    // Two pairs end at position 1; the third MoveNext left the index at 2, equal to Count.
    EXPECT_THROW(e->Current(), ArgumentOutOfRangeException);
    e->Reset();
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), (Pair{"A", 1}));
    EXPECT_THROW(dictionary.At(2), ArgumentOutOfRangeException);
    EXPECT_THROW(dictionary.At(-1), ArgumentOutOfRangeException);
}

TEST(SerializableDictionaryTest, EnumerationSeesAppendsAndSkipsThePairMovedOntoAPassedPosition)
{
    Dictionary dictionary;
    for (const char* key : {"A", "B", "C"})
        dictionary.Add(key, 0);
    std::vector<std::string> seen;
    auto e = dictionary.GetEnumerator();
    // At A the list grows to A, B, C, D. At position 1 the removal of A leaves B, C, D, so the
    // next step to position 2 finds D, and Count, read afresh, is 3.
    while (e->MoveNext()) {
        seen.push_back(e->Current().Key());
        if (seen.back() == "A")
            dictionary.Add("D", 0);
        if (seen.back() == "B")
            dictionary.Remove("A");  // C moves onto B's position, already passed
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "D"}));
}

TEST(SerializableDictionaryTest, AbsentKeyReads)
{
    Dictionary dictionary;
    dictionary.Add("A", 1);
    // A value other than 0, so the check below shows that a miss writes the default.
    int value = 7;
    EXPECT_FALSE(dictionary.TryGetValue("Z", value));
    EXPECT_EQ(value, 0);
    EXPECT_THROW(dictionary.Item("Z"), KeyNotFoundException);
    EXPECT_FALSE(dictionary.ContainsKey("Z"));
    EXPECT_TRUE(dictionary.TryGetValue("A", value));
    EXPECT_EQ(value, 1);
}

TEST(SerializableDictionaryTest, PairOperationsCompareTheValue)
{
    // Covers a full match, a right key with a wrong value, and an absent key; the last two must
    // leave the pair in place.
    struct Case { Pair m_pair; bool m_contained; };
    const std::vector<Case> cases = {
        {{"A", 1}, true},
        {{"A", 2}, false},
        {{"Z", 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pair.Key() + "=" + std::to_string(c.m_pair.Value()));
        // Made anew for each case, because a matching Remove empties it.
        Dictionary dictionary;
        dictionary.Add("A", 1);
        EXPECT_EQ(dictionary.Contains(c.m_pair), c.m_contained);
        EXPECT_EQ(dictionary.Remove(c.m_pair), c.m_contained);
        EXPECT_EQ(dictionary.Count(), c.m_contained ? 0 : 1);
    }
}

TEST(SerializableDictionaryTest, PairAddClearAndCopyTo)
{
    Dictionary dictionary;
    dictionary.Add(Pair{"A", 1});
    EXPECT_EQ(dictionary.Item("A"), 1);
    EXPECT_FALSE(dictionary.IsReadOnly());
    std::vector<Pair> target(1, Pair{"", 0});
    EXPECT_THROW(dictionary.CopyTo(target, 0), NotImplementedException);
    // The throw comes before any write to the target.
    EXPECT_EQ(target[0], (Pair{"", 0}));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.m_values.empty());
}

}  // namespace
