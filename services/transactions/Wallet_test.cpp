#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/ConsoleCapture.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using services::testing::TransactionRig;

constexpr std::int64_t LARGEST = std::numeric_limits<std::int32_t>::max();

class WalletTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserState& user = m_rig.User();
        user.SetStat("CASH", 1000);
        user.SetStat("PREMIUM_CURRENCY", 40);
        user.SetStat("FRIENDSHIP_POINTS", 30);
        user.SetStat("ENERGY", 5);
        user.AddDraftToken(0, 2);
        m_rig.m_effects.clear();
    }

    /// Every balance the wallet can change, and the token counters.
    std::vector<std::int64_t> Balances()
    {
        const UserState& user = m_rig.User();
        const UserStateSave& record = *user.GetUserStateSave();
        std::vector<std::int64_t> all = {user.GetCash(), user.GetPremiumCurrency(), user.GetFriendshipPoints(), user.GetEnergy(),
                                         record.GoldEarned, record.GoldSpent};
        for (const auto* tokens : {&record.DraftTokens, &record.DraftTokensEarned, &record.DraftTokensSpent})
            all.insert(all.end(), tokens->begin(), tokens->end());
        return all;
    }

    TransactionRig m_rig;
};

struct RefusedCase
{
    const char* m_what;
    WalletChange m_change;
    EWalletRefusal m_refusal;
};

TEST_F(WalletTest, ARefusedChangeLeavesEveryBalanceUnchangedAndUnsavedAndSaysWhy)
{
    const std::vector<RefusedCase> cases = {
        {"a negative price", WalletChange().Spend("CASH", -5), EWalletRefusal::BAD_AMOUNT},
        {"a price of 0", WalletChange().Spend("CASH", 0), EWalletRefusal::BAD_AMOUNT},
        {"a negative grant", WalletChange().Grant("ENERGY", -1), EWalletRefusal::BAD_AMOUNT},
        {"a grant of 0", WalletChange().Grant("PREMIUM_CURRENCY", 0), EWalletRefusal::BAD_AMOUNT},
        {"a price past the int range", WalletChange().Spend("CASH", LARGEST + 1), EWalletRefusal::PASSES_RANGE},
        {"the lowest int as a signed change", WalletChange().By("PREMIUM_CURRENCY", std::numeric_limits<std::int32_t>::min()),
         EWalletRefusal::PASSES_RANGE},
        {"the lowest int64 as a signed change", WalletChange().By("CASH", std::numeric_limits<std::int64_t>::min()),
         EWalletRefusal::PASSES_RANGE},
        {"a grant whose sum passes the int range", WalletChange().Grant("CASH", LARGEST), EWalletRefusal::PASSES_RANGE},
        {"a currency the player holds no balance of", WalletChange().Grant("SILVER", 10), EWalletRefusal::UNKNOWN_CURRENCY},
        {"a stat that is no currency", WalletChange().Grant("FAME_POINTS", 10), EWalletRefusal::UNKNOWN_CURRENCY},
        {"more than the balance", WalletChange().Spend("PREMIUM_CURRENCY", 41), EWalletRefusal::CANNOT_AFFORD},
        {"more energy than is left", WalletChange().Spend("ENERGY", 6), EWalletRefusal::CANNOT_AFFORD},
        {"two prices that together pass the balance", WalletChange().Spend("CASH", 600).Spend("CASH", 600),
         EWalletRefusal::CANNOT_AFFORD},
        {"a good grant before an unaffordable price", WalletChange().Grant("ENERGY", 3).Spend("FRIENDSHIP_POINTS", 31),
         EWalletRefusal::CANNOT_AFFORD},
        {"a good price before a token change past the range", WalletChange().Spend("CASH", 10).Tokens(0, LARGEST),
         EWalletRefusal::PASSES_RANGE},
    };
    const std::vector<std::int64_t> before = Balances();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.m_what);
        EXPECT_EQ(Wallet::Check(&m_rig.User(), c.m_change), c.m_refusal);
        engine::testing::ConsoleCapture console;
        EXPECT_EQ(Wallet::Commit(c.m_change, "Test"), c.m_refusal);
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "Test: ")) << "the operation is named";
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, std::string(Wallet::Describe(c.m_refusal))));
        EXPECT_EQ(Balances(), before);
        EXPECT_TRUE(m_rig.m_effects.empty()) << "nothing is saved";
    }
}

TEST_F(WalletTest, AGoodChangeIsAppliedWholeOnceAndSavedOnce)
{
    const WalletChange change =
        WalletChange().Spend("CASH", 1000).Spend("PREMIUM_CURRENCY", 15).Grant("FRIENDSHIP_POINTS", 5).Grant("ENERGY", 100).Tokens(0, -1);
    const std::int64_t goldSpent = m_rig.User().GetUserStateSave()->GoldSpent;
    ASSERT_EQ(Wallet::Commit(change, "Test"), EWalletRefusal::NONE);

    const UserState& user = m_rig.User();
    EXPECT_EQ(user.GetCash(), 0) << "the whole balance may be spent";
    EXPECT_EQ(user.GetPremiumCurrency(), 25);
    EXPECT_EQ(user.GetUserStateSave()->GoldSpent, goldSpent + 15) << "gold spent is booked";
    EXPECT_EQ(user.GetFriendshipPoints(), 35);
    EXPECT_EQ(user.GetEnergy(), user.GetMaxEnergy()) << "a grant lands clamped to the cap";
    EXPECT_EQ(user.GetUserStateSave()->DraftTokens[0], 1);
    EXPECT_EQ(m_rig.m_effects, std::vector<std::string>{"save"});

    // The same change again is now unaffordable and changes nothing more.
    m_rig.m_effects.clear();
    EXPECT_EQ(Wallet::Commit(change, "Test"), EWalletRefusal::CANNOT_AFFORD);
    EXPECT_EQ(user.GetPremiumCurrency(), 25);
    EXPECT_TRUE(m_rig.m_effects.empty());
}

TEST_F(WalletTest, ApplyChangesWithoutSavingForATransactionThatSavesItself)
{
    ASSERT_EQ(Wallet::Apply(&m_rig.User(), WalletChange().By("CASH", -250).By("ENERGY", 0), "Test"), EWalletRefusal::NONE);
    EXPECT_EQ(m_rig.User().GetCash(), 750);
    EXPECT_EQ(m_rig.User().GetEnergy(), 5);
    EXPECT_TRUE(m_rig.m_effects.empty());
    EXPECT_EQ(Wallet::Apply(nullptr, WalletChange().Grant("CASH", 1), "Test"), EWalletRefusal::NO_PLAYER_STATE);
}

struct AffordCase
{
    const char* m_currency;
    std::int64_t m_amount;
    bool m_affordable;
};

class WalletAffordTest : public WalletTest, public ::testing::WithParamInterface<AffordCase>
{
};

TEST_P(WalletAffordTest, CanAffordAnswersAsTheChangeWouldBeChecked)
{
    const AffordCase c = GetParam();
    EXPECT_EQ(Wallet::CanAfford(c.m_currency, c.m_amount), c.m_affordable);
    EXPECT_EQ(Wallet::CanAfford(&m_rig.User(), c.m_currency, c.m_amount), c.m_affordable);
    if (c.m_amount != 0) {
        EXPECT_EQ(Wallet::Check(&m_rig.User(), WalletChange().Spend(c.m_currency, c.m_amount)) == EWalletRefusal::NONE,
                  c.m_affordable);
    }
    EXPECT_FALSE(Wallet::CanAfford(nullptr, c.m_currency, c.m_amount));
}

INSTANTIATE_TEST_SUITE_P(Prices, WalletAffordTest,
                         ::testing::Values(AffordCase{"CASH", 1000, true}, AffordCase{"CASH", 1001, false},
                                           AffordCase{"CASH", 0, true}, AffordCase{"CASH", -1, false},
                                           AffordCase{"ENERGY", 5, true}, AffordCase{"ENERGY", 6, false},
                                           AffordCase{"PREMIUM_CURRENCY", LARGEST + 1, false},
                                           AffordCase{"SILVER", 0, false}, AffordCase{"SILVER", 1, false}));

}  // namespace
