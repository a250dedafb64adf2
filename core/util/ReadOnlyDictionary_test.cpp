/*
 * Checks that a read-only view passes reads through to the dictionary it wraps and refuses
 * changes. The usual set-up has three layers, a standard map, a MapDictionary over it and the view
 * on top, and the tests change or inspect the bottom layer to see what the top one shows. The last
 * test covers MapDictionary by itself, with a map of its own.
 */
#include "core/util/ReadOnlyDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

namespace {

using namespace Tarnby::Core::Collections;

using Store = std::map<std::string, int>;
using Pair = KeyValuePair<std::string, int>;

std::vector<Pair> Enumerate(const ICollection<Pair>& collection)
{
    std::vector<Pair> pairs;
    auto e = collection.GetEnumerator();
    while (e->MoveNext())
        pairs.push_back(e->Current());
    return pairs;
}

TEST(ReadOnlyDictionaryTest, ShowsPairsItsOwnerAddsAfterTheViewWasMade)
{
    Store store{{"a", 1}};
    MapDictionary<Store> live(store);
    const ReadOnlyDictionary<std::string, int> view(live);

    // Written to the map itself, past both wrappers, so the reads below pass only if neither layer
    // keeps a copy of the pairs.
    store["b"] = 2;

    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Item("b"), 2);
    EXPECT_EQ(Enumerate(view), (std::vector<Pair>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_TRUE(view.IsReadOnly());
}

TEST(ReadOnlyDictionaryTest, EveryChangeFailsAndTheWrappedDictionaryKeepsItsPairs)
{
    Store store{{"a", 1}, {"b", 2}};
    MapDictionary<Store> live(store);
    ReadOnlyDictionary<std::string, int> readOnly(live);
    // The mutators are private in the view class, so the calls compile only through the interface.
    IDictionary<std::string, int>& view = readOnly;

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Add", [&] { view.Add("c", 3); }},
        {"Remove", [&] { view.Remove("a"); }},
        {"Item write", [&] { view.SetItem("a", 9); }},
        {"pair Add", [&] { view.Add(Pair{"c", 3}); }},
        {"Clear", [&] { view.Clear(); }},
        {"pair Remove", [&] { view.Remove(Pair{"a", 1}); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        try {
            change();
            ADD_FAILURE() << "no error";
        } catch (const NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "This dictionary is read-only");
        }
        // Compared after every attempt, so a call that changes the map before throwing is caught
        // under its own name.
        EXPECT_EQ(store, (Store{{"a", 1}, {"b", 2}}));
    }
}

TEST(ReadOnlyDictionaryTest, ReadsReportWhatTheWrappedDictionaryReports)
{
    std::unordered_map<std::string, int> store{{"a", 1}};
    MapDictionary<std::unordered_map<std::string, int>> live(store);
    const ReadOnlyDictionary<std::string, int> view(live);

    EXPECT_THROW(view.Item("missing"), KeyNotFoundException);
    int value = -1;
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 1);

    std::vector<Pair> copy(3, Pair{"", 0});
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy[1], (Pair{"a", 1}));
    // Index 4 lies past the three slots and is out of range. Index 3 is the very end, which leaves
    // no room for the one pair, so a different exception is expected.
    EXPECT_THROW(view.CopyTo(copy, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(view.CopyTo(copy, 3), ArgumentException);
}

TEST(ReadOnlyDictionaryTest, ViewMadeWithoutADictionaryIsEmptyForGood)
{
    ReadOnlyDictionary<std::string, int> view;
    IDictionary<std::string, int>& asInterface = view;

    EXPECT_THROW(asInterface.Add("a", 1), NotSupportedException);
    EXPECT_EQ(view.Count(), 0);
    // Starts at 5 so that the 0 afterwards shows the failed lookup overwrote it.
    int value = 5;
    EXPECT_FALSE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(view.GetEnumerator()->MoveNext());
}

TEST(MapDictionaryTest, BehavesAsADictionaryOverItsMap)
{
    MapDictionary<Store> dictionary;
    dictionary.Add("a", 1);
    EXPECT_THROW(dictionary.Add("a", 2), ArgumentException);
    dictionary.SetItem("a", 3);
    EXPECT_EQ(dictionary.Item("a"), 3);
    // The key holds 3 by now, so a pair with the old value 1 must not match.
    EXPECT_FALSE(dictionary.Remove(Pair{"a", 1}));
    EXPECT_TRUE(dictionary.Remove(Pair{"a", 3}));
    EXPECT_EQ(dictionary.Count(), 0);

    auto e = dictionary.GetEnumerator();
    EXPECT_FALSE(e->MoveNext());
    EXPECT_THROW(e->Current(), std::logic_error);
}

}  // namespace
