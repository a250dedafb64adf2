/*
 * Checks the reward ordering against small fake lookups in which an id directly encodes its level
 * or type. One table-driven test compares the resulting order for hand-written lists, and a second
 * covers the conversion of athlete numbers and the emptying of the input lists.
 */
#include "multiplayer/screens/RewardItemList.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

// Cards 10, 5, 3, 2 have their id as evolution level; tokens 0..3 are friend, premium, super,
// champion; items 100 evolution, 101 XP, 102 cash.
RewardLookups FakeLookups()
{
    RewardLookups lookups;
    // Ids outside 1 to 10 have no level, so card 99 in the table below can't be placed.
    lookups.m_maxEvoLevel = [](int id) { return id >= 1 && id <= 10 ? id : -1; };
    lookups.m_draftType = [](int id) { return id >= 0 && id <= 3 ? id : -1; };
    lookups.m_item = [](int id, RewardLookups::Item& item) {
        static const std::map<int, RewardLookups::Item> items{
            {100, {.EvoCost = 5, .Rarity = 1}}, {101, {.XpValue = 50}}, {102, {.SellValue = 300}}};
        const auto it = items.find(id);
        if (it == items.end())
            return false;
        item = it->second;
        return true;
    };
    lookups.m_finalEvolution = [](int athlete) { return athlete * 8 + 7; };
    return lookups;
}

RewardItem Card(int id) { return RewardItem{.CardId = id}; }
// Type and id are equal because the fake draft type of a token is its own id.
RewardItem Token(int id) { return RewardItem{.DraftTokenType = id, .DraftTokenId = id}; }
RewardItem Item(int id) { return RewardItem{.InventoryId = id}; }

TEST(RewardItemOrderingTest, MostValuableFirst)
{
    struct Case
    {
        std::string name;
        std::vector<int> cards, items, tokens;
        std::vector<RewardItem> expected;
    };
    const std::vector<Case> cases{
        {"level 10 before champion before level 5", {5, 10}, {}, {3}, {Card(10), Token(3), Card(5)}},
        {"level 3 before premium before level 2 before friend", {2, 3}, {}, {0, 1}, {Card(3), Token(1), Card(2), Token(0)}},
        {"super ties premium: first listed", {}, {}, {2, 1}, {Token(2), Token(1)}},
        {"evolution, XP, cash", {}, {102, 101, 100}, {}, {Item(100), Item(101), Item(102)}},
        {"cards and tokens before items", {}, {100}, {0}, {Token(0), Item(100)}},
        {"unknown ids are left over", {99}, {555}, {77}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Working copies, since the ordering erases what it places and the cases are const.
        std::vector<int> cards = c.cards, items = c.items, tokens = c.tokens;
        EXPECT_EQ(RewardItemOrdering::ForCardIds(cards, items, tokens, FakeLookups()), c.expected);
    }
}

TEST(RewardItemOrderingTest, ConsumesListsAndListsAthletesAsFinalEvolutions)
{
    RewardLookups lookups = FakeLookups();
    // Only ids with remainder 7 after division by 8 have a level, so a card is placed only if its
    // athlete number was converted first: 3 becomes 3 * 8 + 7 = 31 and 9 becomes 79. Level 4 puts
    // both ahead of the premium token, and the tie keeps 31 first.
    lookups.m_maxEvoLevel = [](int id) { return id % 8 == 7 ? 4 : -1; };
    std::vector<int> athletes{3, 9};
    std::vector<int> items{101};
    std::vector<int> tokens{1};
    const std::vector<RewardItem> rewards = RewardItemOrdering::ForAthletes(athletes, items, tokens, lookups);
    EXPECT_EQ(rewards, (std::vector<RewardItem>{Card(31), Card(79), Token(1), Item(101)}));
    // Everything here is known to the lookups, so nothing may be left behind.
    EXPECT_TRUE(athletes.empty());
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(tokens.empty());
}

}  // namespace
