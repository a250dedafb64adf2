/*
 * Loads named lists from the draft list fixture and checks the weights, ids and failures DraftList
 * reports, then its random draws. The card model fixture supplies the item ids for which item
 * weights are read, so the expected values depend on both sets of data. Tests that count or repeat
 * draws seed the engine's random state first, which makes their results the same on each run.
 */
#include "gamedata/cards/DraftList.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;
using CardType = DraftList::CardType;
using CardEvoLevel = DraftList::CardEvoLevel;

// Keeps the lists as parsed JSON, so that a test can copy one and change a key before loading it.
class DraftListTest : public ::testing::Test
{
protected:
    DraftListTest()
    {
        const JsonValue root = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
        // Copied into a member because root ends with the constructor.
        m_lists = root.AsDictionary().At("DWKDraftLists").AsList();
    }

    // Throws for an unknown name, so that a misspelt one cannot pass for a list that fails to
    // load. The reference points into m_lists.
    const JsonDictionary& Data(const std::string& name) const
    {
        for (const JsonValue& list : m_lists)
            if (list.AsDictionary().At("name").AsString() == name)
                return list.AsDictionary();
        throw std::logic_error("no draft list " + name);
    }

    ConsoleCapture m_console;
    CardModelFixture m_model;
    JsonList m_lists;
};

TEST_F(DraftListTest, LoadsWeightsIdsAndLists)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("premium_draft")));
    EXPECT_EQ(list.Name(), "premium_draft");
    EXPECT_EQ(list.GetTypeWeights(), (std::vector<float>{60.0f, 20.0f, 15.5f, 4.5f}));
    ASSERT_EQ(list.GetEvoWeights().size(), 21u);
    // Indexes follow EVO_WEIGHT_KEYS: 0 is Bronze and 9 is Platinum_3.
    EXPECT_FLOAT_EQ(list.GetEvoWeights()[0], 10.0f);
    EXPECT_FLOAT_EQ(list.GetEvoWeights()[9], 1.0f);
    EXPECT_EQ(list.GetCashWeights(), (std::vector<float>{3.0f, 1.0f}));
    EXPECT_EQ(list.GetEvoCardWeights(), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(list.GetXPCardWeights(), (std::vector<float>{2.0f, 1.0f}));  // 2.7 cut to 2
    EXPECT_EQ(list.GetBannedAthleteIDs(), (std::vector<int>{40, 16, 999}));
    EXPECT_EQ(list.GetSelectFromAthleteIDs(), (std::vector<int>{17, 32}));
    EXPECT_FLOAT_EQ(list.GetSelectFromListChance(), 0.25f);
}

// 24 is listed as undraftable only, so the check finds it and the banned list does not; 25 is in
// neither list.
TEST_F(DraftListTest, BannedIncludesUndraftableButTheBannedListDoesNot)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("premium_draft")));
    EXPECT_TRUE(list.IsAtheleteCardBanned(24));
    EXPECT_TRUE(list.IsAtheleteCardBanned(40));
    EXPECT_FALSE(list.IsAtheleteCardBanned(25));
    EXPECT_EQ(std::count(list.GetBannedAthleteIDs().begin(), list.GetBannedAthleteIDs().end(), 24), 0);
}

TEST_F(DraftListTest, CanDraftOnlyLevelsWithWeight)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("premium_draft")));
    EXPECT_TRUE(list.CanDraftEvoLevel(CardEvoLevel::EvoBronze0));
    EXPECT_TRUE(list.CanDraftEvoLevel(CardEvoLevel::EvoPlatinum3));
    // The member has to exist for the load to succeed, so false here means a weight that is not
    // above 0.
    EXPECT_FALSE(list.CanDraftEvoLevel(CardEvoLevel::EvoDiamond0));
}

struct LoadCase
{
    const char* m_name;
    bool m_loads;
    // Separate from m_loads because a missing key fails silently, while a malformed value also
    // leaves a warning.
    bool m_logged;
};

class DraftListLoadTest : public DraftListTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(DraftListLoadTest, RequiredKeysAndBadWeights)
{
    DraftList list;
    EXPECT_EQ(list.Load(Data(GetParam().m_name)), GetParam().m_loads);
    EXPECT_EQ(m_console.Contains(LogSeverity::Warning, "not loaded"), GetParam().m_logged);
    // Holds for the failed loads too, as the name is stored before the step that fails.
    EXPECT_EQ(list.Name(), GetParam().m_name);
}

INSTANTIATE_TEST_SUITE_P(Lists, DraftListLoadTest,
                         ::testing::Values(LoadCase{"no_undraftable", true, false}, LoadCase{"no_favoured", false, false},
                                           LoadCase{"missing_member", false, true}, LoadCase{"broken_number", false, true}));

TEST_F(DraftListTest, MissingNameFailsTheLoad)
{
    JsonDictionary data = Data("premium_draft");
    data.Remove("name");
    DraftList list;
    EXPECT_FALSE(list.Load(data));
}

TEST_F(DraftListTest, AWeightThatIsNoObjectIsLoggedAndFails)
{
    JsonDictionary data = Data("premium_draft");
    // The key is present, so the load passes the check for it and fails on the kind of value.
    data.Set("evo_weights", JsonValue(5));
    DraftList list;
    EXPECT_FALSE(list.Load(data));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"evo_weights\" is not an object"));
}

TEST_F(DraftListTest, ZeroWeightTypesAreNeverDrawn)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("xp_only")));
    engine::Random::InitState(5);
    // One draw of another type ends the test, and the seed makes such a failure repeatable.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(list.GetWeightedType(), CardType::CardTypeExp);
}

TEST_F(DraftListTest, AllZeroWeightsDrawNoneAndSayWhy)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("all_zero")));
    EXPECT_EQ(list.GetWeightedType(), std::nullopt);
    EXPECT_EQ(list.GetWeightedEvoLevel(), std::nullopt);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "no positive card type weight"));
    // A list that was never loaded has empty weight vectors and draws none in the same way.
    DraftList empty;
    EXPECT_EQ(empty.GetWeightedCashCard(), std::nullopt);
}

// The expected share is the weight over the sum: 3 / (3 + 1) = 0.75 for cash item 0 and 2 / (2 +
// 1) for experience item 2. Over 4000 draws the standard deviation is about 0.007, so the
// tolerance of 0.03 spans about four of them.
TEST_F(DraftListTest, SeededItemPicksFollowTheWeights)
{
    DraftList list;
    ASSERT_TRUE(list.Load(Data("premium_draft")));
    engine::Random::InitState(2024);
    std::map<int, int> cash;
    std::map<int, int> evo;
    std::map<int, int> xp;
    for (int i = 0; i < 4000; ++i)
    {
        // Each of the three kinds has a positive weight, so the results can be dereferenced
        // unchecked.
        ++cash[*list.GetWeightedCashCard()];
        ++evo[*list.GetWeightedEvoCard()];
        ++xp[*list.GetWeightedXPCard()];
    }
    EXPECT_NEAR(cash[0] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(evo, (std::map<int, int>{{3, 4000}}));  // item 5 has weight 0
    EXPECT_NEAR(xp[2] / 4000.0, 2.0 / 3.0, 0.03);

    engine::Random::InitState(2024);
    const int first = *list.GetWeightedCashCard();
    // Seeding again restarts the sequence, so the first draw has to repeat.
    engine::Random::InitState(2024);
    EXPECT_EQ(*list.GetWeightedCashCard(), first);
}

}  // namespace
