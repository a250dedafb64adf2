/*
 * Checks the list of bindings behind the save tree: it starts with ten keys, takes more through
 * Bind, and stays in the order of SaveManager::SAVE_TREE_KEYS. The list is reached through static
 * calls, so the ten-key expectation needs to run before anything else binds a key in the same
 * process. The end of the test builds default records and checks that they follow the order of the
 * keys.
 */
#include "storage/SaveTreeBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "storage/SaveManager.h"
#include "storage/testing/SaveManagerFixture.h"

namespace {

using storage::testing::SpyRecord;

std::vector<std::string_view> BoundKeys()
{
    std::vector<std::string_view> keys;
    for (const SaveTreeBindings::Entry& entry : SaveTreeBindings::Entries())
        keys.push_back(entry.m_key);
    return keys;
}

TEST(SaveTreeBindingsTest, StoragesOwnRecordsAreBoundAndOthersJoinInTreeOrderWhateverTheOrderOfTheCalls)
{
    EXPECT_EQ(BoundKeys(), (std::vector<std::string_view>{"DWK:nii", "DWK:us", "DWK:fim", "DWK:plu", "DWK:elm",
                                                          "DWK:rcd", "DWK:csp", "DWK:CSE", "DWK:TCP", "DWK:EPS"}));

    SaveTreeBindings::Bind<SpyRecord>("DWK:CHA", SaveRecordType::ChallengeManagement);
    SaveTreeBindings::Bind<SpyRecord>("DWK:cc", SaveRecordType::CardCollection);
    // Binding the same key again adds no second entry: ten keys plus two new ones give the 12
    // expected below.
    SaveTreeBindings::Bind<SpyRecord>("DWK:cc", SaveRecordType::CardCollection);
    EXPECT_THROW(SaveTreeBindings::Bind<SpyRecord>("DWK:zzz", SaveRecordType::UserState), std::invalid_argument);

    const std::vector<std::string_view> keys = BoundKeys();
    EXPECT_EQ(keys.size(), 12u);
    EXPECT_EQ(keys[2], "DWK:cc");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "DWK:CHA"), 1);
    // A key missing from the tree would rank as the array's size, behind the known keys.
    const auto rank = [](std::string_view key) {
        return std::find(SaveManager::SAVE_TREE_KEYS.begin(), SaveManager::SAVE_TREE_KEYS.end(), key) -
               SaveManager::SAVE_TREE_KEYS.begin();
    };
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [&](auto a, auto b) { return rank(a) < rank(b); }));
    const std::vector<NamedSaveRecord> records = SaveTreeBindings::MakeDefault();
    ASSERT_EQ(records.size(), 12u);
    EXPECT_NE(dynamic_cast<SpyRecord*>(records[2].recordToSave.get()), nullptr);
    EXPECT_EQ(records[2].saveRecordType, SaveRecordType::CardCollection);
}

}  // namespace
