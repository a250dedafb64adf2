/*
 * Checks which list is returned for the running platform, and that Pair holds and compares its
 * values. The collection tests set the platform through PlatformScope, build their entries with
 * Collection and then call GetCurrentPlatformEntries. The platform is state shared through
 * engine::App, so the guard has to live as long as the calls that depend on it.
 */
#include "core/pools/PlatformSpecificCollection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pools/Pair.h"
#include "engine/App.h"

namespace {

using engine::RuntimePlatform;

class ProviderCollection : public SinglePlatformCollection<std::string>
{
};

class PlatformScope
{
public:
    explicit PlatformScope(RuntimePlatform platform) : m_saved(engine::App::Platform()) { engine::App::SetPlatform(platform); }
    // Also runs when a test returns early, so later tests find the earlier platform.
    ~PlatformScope() { engine::App::SetPlatform(m_saved); }

private:
    RuntimePlatform m_saved;
};

ProviderCollection Collection(RuntimePlatform platform, std::string element)
{
    ProviderCollection collection;
    collection.TargetPlatform = platform;
    collection.CollectionElements.push_back(std::move(element));
    return collection;
}

TEST(PlatformSpecificCollectionTest, TheFirstCollectionOfTheRunningPlatformWins)
{
    PlatformScope platform(RuntimePlatform::Android);
    PlatformSpecificCollection<ProviderCollection, std::string> all;
    all.AllPlatformCollections = {Collection(RuntimePlatform::IPhonePlayer, "ios"),
                                  Collection(RuntimePlatform::Android, "first"),
                                  Collection(RuntimePlatform::Android, "second")};
    std::vector<std::string>& entries = all.GetCurrentPlatformEntries();
    // Compares addresses: the caller gets the collection's own list, here at index 1 because index
    // 0 is for another platform.
    EXPECT_EQ(&entries, &all.AllPlatformCollections[1].CollectionElements);
    EXPECT_EQ(entries, (std::vector<std::string>{"first"}));
}

TEST(PlatformSpecificCollectionTest, NoCollectionForThePlatformGivesAFreshEmptyListEachCall)
{
    PlatformScope platform(RuntimePlatform::WindowsPlayer);
    PlatformSpecificCollection<ProviderCollection, std::string> all;
    all.AllPlatformCollections = {Collection(RuntimePlatform::Android, "android")};
    // Goes into the fallback list, which the next call clears before returning it.
    all.GetCurrentPlatformEntries().push_back("added");
    EXPECT_TRUE(all.GetCurrentPlatformEntries().empty());
    EXPECT_EQ(all.AllPlatformCollections[0].CollectionElements, (std::vector<std::string>{"android"}));
}

TEST(PairTest, HoldsBothValues)
{
    const Pair<int, std::string> pair(5, "card");
    EXPECT_EQ(pair.First, 5);
    EXPECT_EQ(pair.Second, "card");
    EXPECT_EQ(pair, (Pair<int, std::string>(5, "card")));
    // A default pair value-initialises its members, so the float is 0 rather than indeterminate.
    EXPECT_EQ((Pair<int, float>().Second), 0.0f);
}

}  // namespace
