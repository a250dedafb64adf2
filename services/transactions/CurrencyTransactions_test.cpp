#include <gtest/gtest.h>

#include <limits>

#include "engine/Random.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using services::testing::TransactionRig;

class CurrencyTransactionsTest : public ::testing::Test
{
protected:
    template <class T>
    T& Service()
    {
        return *m_rig.Manager().GetService<T>();
    }

    TransactionRig m_rig;
    std::vector<std::string>& m_effects = m_rig.m_effects;
};

TEST_F(CurrencyTransactionsTest, OnlyAMultiCardPremiumDraftPaidInGoldRecordsASuperDraft)
{
    struct Case
    {
        int m_numCards;
        int m_premiumCost;
        int m_tokenCost;
        bool m_recorded;
    };
    m_rig.LoadLists({TransactionRig::ListSpec{"premium_draft"}}, "10");
    for (const Case& c : {Case{1, 300, 0, false}, Case{5, 0, 1, false}, Case{5, 300, 0, true}}) {
        SCOPED_TRACE(c.m_numCards);
        engine::Random::InitState(c.m_numCards);
        m_rig.Manager().LastDraftedIds().clear();
        ASSERT_TRUE(m_rig.Manager().DoDraft(c.m_numCards, 0, c.m_premiumCost, c.m_tokenCost, "premium_draft"));
        EXPECT_EQ(m_rig.User().GetUserStateSave()->HasBoughtSuperDraft, c.m_recorded);
    }
}

TEST_F(CurrencyTransactionsTest, TokensPointsAndFameChangeWithTheirAfterEffects)
{
    Service<ModifyDraftTokenCountsService>().DraftTokenAdded.Add([&] { m_effects.push_back("token"); });
    m_rig.Manager().AddDraftToken(0, 1);
    EXPECT_EQ(m_effects, (std::vector<std::string>{"save", "token"}));
    const auto& record = *m_rig.User().GetUserStateSave();
    ASSERT_FALSE(record.DraftTokens.empty());
    EXPECT_EQ(record.DraftTokens[0], 1);
    EXPECT_EQ(record.DraftTokensEarned[0], 1);

    m_effects.clear();
    ASSERT_TRUE(Service<AddIAPPointsService>().AddIAPPoints(40));
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 40);
    EXPECT_EQ(m_effects, std::vector<std::string>{"save"});
    m_effects.clear();
    EXPECT_FALSE(Service<AddIAPPointsService>().AddIAPPoints(std::numeric_limits<int>::max()));
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 40);
    EXPECT_TRUE(m_effects.empty());
    ASSERT_TRUE(Service<SetIAPPointsService>().SetIAPPoints(5));
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 5);

    int fameEvents = 0;
    const auto listener = SetFameLevelService::FameLevelModified.Add([&] { ++fameEvents; });
    m_rig.User().SetFame(30);
    ASSERT_TRUE(Service<SetFameLevelService>().SetFameLevel(4));
    SetFameLevelService::FameLevelModified.Remove(listener);
    EXPECT_EQ(m_rig.User().GetFameLevel(), 4);
    EXPECT_EQ(m_rig.User().GetFame(), 0);
    EXPECT_EQ(fameEvents, 1);
}

}  // namespace
