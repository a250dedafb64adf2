/*
 * Checks UserState's rules as a table of small cases. Each case may first shape a freshly reset
 * save record and the fake services. The shared test body then attaches the record to a new
 * UserState component and hands both to the case, which calls the component and compares the
 * record's fields and the getters' answers. As the component writes into the very record the
 * fixture holds, stored effects are visible without any save or reload. Two plain tests at the end
 * cover a component without a record and the list resize helper.
 */
#include "storage/playerstate/UserState.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using Ints = std::vector<std::int32_t>;

// One rule case: shape the record, apply the rule, check the record (and the rule's answer).
struct RuleCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* m_name;
    // May be null when the defaults after Reset are enough; the test body checks for that before
    // calling it.
    std::function<void(UserStateSave&, storage::testing::FakePlayerStateServices&)> m_arrange;
    std::function<void(UserState&, UserStateSave&)> m_actAndCheck;

    // GoogleTest finds this hook by argument-dependent lookup and prints the case's name in
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const RuleCase& rule, std::ostream* os) { *os << rule.m_name; }
};

// Members are built in the order they are declared and destroyed in reverse, so the engine exists
// before the other members and outlives them. GoogleTest makes a new fixture for each case, so no
// record or service setting leaks from one case to the next.
class UserStateRuleTest : public ::testing::TestWithParam<RuleCase>
{
protected:
    engine::Engine m_engine;
    storage::testing::FakePlayerStateServices m_services;
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<UserStateSave> m_record = std::make_shared<UserStateSave>();
};

// The order matters: the reset gives known defaults, the case then changes them, and only after
// that does the component get the record. Whatever the component reads while attaching therefore
// already has the case's shape.
TEST_P(UserStateRuleTest, AppliesTheRule)
{
    m_record->Reset();
    // Calling an empty std::function would throw std::bad_function_call, and many cases pass
    // nullptr here.
    if (GetParam().m_arrange)
        GetParam().m_arrange(*m_record, m_services);
    auto* userState = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    userState->SetUserStateSave(m_record);
    GetParam().m_actAndCheck(*userState, *m_record);
}

// The expected numbers often rest on the defaults left by Reset, such as 10000 cash, fame level 0,
// 40 inventory slots and 124 elite matches. Changing those defaults changes what these cases must
// expect.
const RuleCase RULE_CASES[] = {
    // Currencies.
    {"CashBelowZeroIsZero", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.SetCash(-5);
         EXPECT_EQ(r.Cash, 0);
     }},
    {"CashAboveTheCapIsTheCap", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.SetCash(2'000'000'000);
         EXPECT_EQ(r.Cash, 999'999'999);
     }},
    {"AddedCashStopsAtTheCap", [](UserStateSave& r, auto&) { r.Cash = 999'999'995; },
     [](UserState& u, const UserStateSave& r) {
         // Only 4 of the 10 fit: 999,999,995 + 4 reaches the cap and the rest is dropped.
         u.AddStat("CASH", 10);
         EXPECT_EQ(r.Cash, 999'999'999);
     }},
    {"AGrantPastTheIntegerRangeStopsAtTheCapInsteadOfWrapping", [](UserStateSave& r, auto&) {
         r.Cash = 999'999'995;
         r.PremiumCurrency = 99'999'000;
     },
     [](UserState& u, const UserStateSave& r) {
         // 999,999,995 + 2,000,000,000 does not fit in 32 bits and would turn negative if it
         // wrapped, which the lower clamp would then make zero. The expected result is the cap.
         u.AddStat("CASH", 2'000'000'000);
         EXPECT_EQ(r.Cash, 999'999'999);
         u.AddStat("PREMIUM_CURRENCY", std::numeric_limits<std::int32_t>::max());
         EXPECT_EQ(r.PremiumCurrency, 99'999'999);
         // Fame may go negative through AddStat, so it has no floor at zero here. It stops at the
         // smallest 32-bit integer, and the further -1 must not wrap round to a large positive
         // number.
         u.AddStat("FAME_POINTS", std::numeric_limits<std::int32_t>::min());
         u.AddStat("FAME_POINTS", -1);
         EXPECT_EQ(r.Fame, std::numeric_limits<std::int32_t>::min());
     }},
    {"FriendshipPointsClamp", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.SetFriendshipPoints(100'000);
         EXPECT_EQ(r.FriendshipPoints, 99'999);
         // 99,999 - 200,000 is below zero, so the balance ends at 0, not at a debt.
         u.AddStat("FRIENDSHIP_POINTS", -200'000);
         EXPECT_EQ(r.FriendshipPoints, 0);
     }},
    {"EnergyClampsToTheCurrentMaximum", nullptr,
     [](UserState& u, const UserStateSave& r) {
         // At fame level 0 the maximum is 14, so 20 is cut to 14. The limit depends on the fame
         // level, unlike the fixed caps of the currencies.
         u.SetEnergy(20);
         EXPECT_EQ(r.Energy, 14);
         u.SetStat("ENERGY", -3);
         EXPECT_EQ(r.Energy, 0);
     }},
    {"PremiumAboveTheCapBooksTheRequestedGainAsEarned", [](UserStateSave& r, auto&) { r.PremiumCurrency = 100; },
     [](UserState& u, const UserStateSave& r) {
         u.SetPremiumCurrency(150'000'000);
         EXPECT_EQ(r.PremiumCurrency, 99'999'999);
         // The gain is booked from the requested value, not from the capped balance: 150,000,000 -
         // 100 = 149,999,900, although the balance itself only rises to 99,999,999.
         EXPECT_EQ(r.GoldEarned, 149'999'900);
         EXPECT_EQ(r.GoldEarnedIngame, 149'999'900);
         EXPECT_EQ(r.GoldSpent, 0);
     }},
    {"PremiumDecreaseBooksSpent", [](UserStateSave& r, auto&) { r.PremiumCurrency = 100; },
     [](UserState& u, const UserStateSave& r) {
         // Going from 100 to 40 books the difference, 60, as spent and leaves the earned total
         // alone.
         u.SetStat("PREMIUM_CURRENCY", 40);
         EXPECT_EQ(r.PremiumCurrency, 40);
         EXPECT_EQ(r.GoldSpent, 60);
         EXPECT_EQ(r.GoldEarned, 0);
     }},
    {"PremiumSetToTheSameValueBooksNothing", [](UserStateSave& r, auto&) { r.PremiumCurrency = 100; },
     [](UserState& u, const UserStateSave& r) {
         u.SetPremiumCurrency(100);
         EXPECT_EQ(r.GoldSpent, 0);
         EXPECT_EQ(r.GoldEarned, 0);
         EXPECT_EQ(r.GoldEarnedIngame, 0);
     }},
    {"GoldBoughtMovesOutOfEarnedInGame",
     [](UserStateSave& r, auto&) {
         r.GoldBought = 50;
         r.GoldEarnedIngame = 300;
     },
     [](UserState& u, const UserStateSave& r) {
         // The bought total rises by 80 - 50 = 30, and the same 30 leaves the earned-in-game
         // total: 300 - 30 = 270. This keeps bought gold from being counted as earned as well.
         u.SetStat("PREMIUM_CURRENCY_BOUGHT", 80);
         EXPECT_EQ(r.GoldBought, 80);
         EXPECT_EQ(r.GoldEarnedIngame, 270);
         EXPECT_EQ(u.GetStat("PREMIUM_CURRENCY_BOUGHT"), 80);
     }},
    {"StatNamesAreCaseSensitive", nullptr,
     [](UserState& u, const UserStateSave& r) {
         // An unknown name reads as -1. Writing or adding to one does nothing, which is why cash
         // is still at its default of 10000 below.
         EXPECT_EQ(u.GetStat("cash"), -1);
         u.SetStat("cash", 5);
         u.AddStat("GOLD", 5);
         EXPECT_EQ(r.Cash, 10000);
         // Setting fame directly takes a negative value as it is; the floor at zero belongs to
         // SetFameLevel.
         u.SetStat("FAME_POINTS", -40);
         u.AddStat("IAP_POINTS", 7);
         EXPECT_EQ(r.Fame, -40);
         EXPECT_EQ(u.GetStat("IAP_POINTS"), 7);
     }},
    // Fame.
    {"FameLevelsOneToThreeSpend29And62",
     [](UserStateSave& r, auto&) {
         r.FameLevel = 1;
         r.Fame = 5000;
     },
     [](UserState& u, const UserStateSave& r) {
         // Each level passed on the way is paid for: level 2 costs 29 and level 3 costs 62, so
         // 5000 becomes 4909. Energy and its maximum follow the new level, 14 + 3 = 17.
         u.SetFameLevel(3);
         EXPECT_EQ(r.FameLevel, 3);
         EXPECT_EQ(r.Fame, 5000 - 29 - 62);
         EXPECT_EQ(r.Energy, 17);
         EXPECT_EQ(r.MaxEnergy, 17);
         EXPECT_EQ(r.MaxTeamValue, 18);
     }},
    {"FameSpentPastZeroIsFloored",
     [](UserStateSave& r, auto&) {
         r.FameLevel = 1;
         r.Fame = 50;
     },
     [](UserState& u, const UserStateSave& r) {
         // 50 - 29 - 62 would be -41, so fame ends at 0 while the level is still granted.
         u.SetFameLevel(3);
         EXPECT_EQ(r.Fame, 0);
     }},
    {"FirstLevelCostsSix", [](UserStateSave& r, auto&) { r.Fame = 100; },
     [](UserState& u, const UserStateSave& r) {
         u.SetFameLevel(1);
         EXPECT_EQ(r.Fame, 94);
     }},
    {"LoweringTheLevelClearsFame",
     [](UserStateSave& r, auto&) {
         r.FameLevel = 3;
         r.Fame = 500;
     },
     [](UserState& u, const UserStateSave& r) {
         // Going down refunds nothing: the 500 fame is lost, and energy is set to the lower
         // level's maximum of 15.
         u.SetFameLevel(1);
         EXPECT_EQ(r.FameLevel, 1);
         EXPECT_EQ(r.Fame, 0);
         EXPECT_EQ(r.Energy, 15);
     }},
    {"SettingTheSameLevelOnlyFloorsFame",
     [](UserStateSave& r, auto&) {
         r.FameLevel = 2;
         r.Fame = -5;
         r.Energy = 3;
     },
     [](UserState& u, const UserStateSave& r) {
         // No level is gained, so no cost is taken. The call still has two effects: fame of -5 is
         // raised to 0 and energy is refilled from 3 to 16.
         u.SetFameLevel(2);
         EXPECT_EQ(r.Fame, 0);
         EXPECT_EQ(r.Energy, 16);
     }},
    {"LevelUpRefillsForTheStoredLevel",
     [](UserStateSave& r, auto&) {
         r.FameLevel = 9;
         r.Energy = 1;
     },
     [](UserState& u, const UserStateSave& r) {
         // The level is not raised by this call. It refills for level 9 as already stored: energy
         // 14 + 9 = 23 and team value 15 + 9 = 24.
         u.OnFameLevelUp();
         EXPECT_EQ(r.Energy, 23);
         EXPECT_EQ(r.MaxEnergy, 23);
         EXPECT_EQ(r.MaxTeamValue, 24);
     }},
    {"MultiplayerOpensAtTheSettingOrAfterAnyMatch", [](UserStateSave& r, auto&) { r.FameLevel = 2; },
     [](UserState& u, const UserStateSave&) {
         // Level 2 is just below the level that opens multiplayer, and 3 just reaches it.
         EXPECT_FALSE(u.IsMulitplayerUnlocked());
         u.SetFameLevel(3);
         EXPECT_TRUE(u.IsMulitplayerUnlocked());
         // Back at level 0 the level no longer qualifies, so the single lost match alone must keep
         // multiplayer open.
         u.SetFameLevel(0);
         u.SetMultiPlayerMatchesLost(1);
         EXPECT_TRUE(u.IsMulitplayerUnlocked());
     }},
    {"SocialUpsellFollowsTheCappedFibonacciSpacing", nullptr,
     [](UserState& u, UserStateSave& r) {
         // On a reset record the upsell is due at once.
         EXPECT_TRUE(u.ShowSocialUpsell());
         r.NextSocialUpsellSequenceTracker = 4;
         r.SocialUpsellCounter = 5;
         EXPECT_TRUE(u.ShowSocialUpsell());
         // The counter is still 5, which was enough at tracker 4 but is too few at 6. A counter of
         // 12 is enough there, so the spacing grows with the tracker.
         r.NextSocialUpsellSequenceTracker = 6;
         EXPECT_FALSE(u.ShowSocialUpsell());
         r.SocialUpsellCounter = 12;
         EXPECT_TRUE(u.ShowSocialUpsell());
     }},
    // Draft tokens.
    {"SpendingMoreTokensThanHeldStopsAtZeroButCountsAll", [](UserStateSave& r, auto&) { r.DraftTokens[3] = 1; },
     [](UserState& u, const UserStateSave& r) {
         // Only one token is held, so the holding stops at 0, but the spent count rises by the
         // full 2 that were asked for.
         u.AddDraftToken(3, -2);
         EXPECT_EQ(r.DraftTokens[3], 0);
         EXPECT_EQ(r.DraftTokensSpent[3], 2);
         EXPECT_EQ(u.GetNumDraftTokensSpent(3), 2);
     }},
    {"EarnedTokensAreCounted", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.AddDraftToken(2, 3);
         EXPECT_EQ(r.DraftTokens[2], 3);
         EXPECT_EQ(r.DraftTokensEarned[2], 3);
         EXPECT_EQ(r.DraftTokensSpent[2], 0);
     }},
    {"TokenArraysGrowTo16BeforeAnyChange",
     [](UserStateSave& r, auto&) {
         // Arrays of 11 and 15 entries stand for records that are shorter than the 16 entries the
         // component works with.
         r.DraftTokens.assign(11, 1);
         r.DraftTokensEarned.assign(11, 1);
         r.DraftTokensSpent.assign(15, 1);
     },
     [](UserState& u, const UserStateSave& r) {
         // Id 20 lies outside even the grown arrays, so no token is added. The call still pads all
         // three to 16 with zeros and keeps the old entries.
         u.AddDraftToken(20, 1);
         EXPECT_EQ(r.DraftTokens, (Ints{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
         EXPECT_EQ(r.DraftTokensEarned.size(), 16u);
         EXPECT_EQ(r.DraftTokensSpent.size(), 16u);
         EXPECT_EQ(u.GetNumDraftTokensSpent(16), 0);
     }},
    {"NegativeTokenIdChangesNothing", [](UserStateSave& r, auto&) { r.DraftTokens.assign(11, 1); },
     [](UserState& u, const UserStateSave& r) {
         // The id is refused before the arrays are grown, so the length stays 11.
         u.AddDraftToken(-1, 5);
         EXPECT_EQ(r.DraftTokens.size(), 11u);
     }},
    {"TokenCountsShorterThanTheHeldArrayStillRecordTheChange",
     [](UserStateSave& r, auto&) {
         r.DraftTokens.assign(20, 0);
         r.DraftTokensSpent.assign(16, 0);
     },
     [](UserState& u, const UserStateSave& r) {
         // Id 18 is valid for the 20 held entries but lies past the 16 spent ones. The spent array
         // grows to 18 + 1 = 19 entries, so the change is not lost.
         u.AddDraftToken(18, -1);
         ASSERT_EQ(r.DraftTokensSpent.size(), 19u);
         EXPECT_EQ(r.DraftTokensSpent[18], 1);
     }},
    {"TokensAreCountedByTheTableRowsDraftType",
     [](UserStateSave& r, auto&) {
         r.DraftTokens[1] = 2;
         r.DraftTokens[7] = 3;
         r.DraftTokens[10] = 4;
         r.DraftTokens[12] = 50;  // beyond the table's 11 rows
         r.DraftTokens[0] = 1;
         r.DraftTokens[4] = 6;
     },
     [](UserState& u, const UserStateSave&) {
         // Rows 1, 7 and 10 are premium, giving 2 + 3 + 4 = 9. The 50 tokens at index 12 have no
         // table row and so belong to no type.
         EXPECT_EQ(u.GetNumPremiumDraftTokens(), 9);
         EXPECT_EQ(u.GetNumFriendDraftTokens(), 1);
         EXPECT_EQ(u.GetNumFriendFiveDraftTokens(), 6);
         EXPECT_EQ(u.GetNumSuperDraftTokens(), 0);
         EXPECT_EQ(u.GetNumChampionDraftTokens(), 0);
         EXPECT_EQ(u.GetNumAllGoldDraftTokens(), 0);
         // The answer is the token id, here the lowest held one of that type. Having none is
         // std::nullopt, not 0, because 0 is a valid id.
         EXPECT_EQ(u.GetFirstDraftTokenOfType(DraftType::DraftTypePremium), 1);
         EXPECT_EQ(u.GetFirstDraftTokenOfType(DraftType::DraftTypeSuper), std::nullopt);
     }},
    {"FirstTokenSearchStopsAtAMissingRow",
     [](UserStateSave& r, storage::testing::FakePlayerStateServices& services) {
         r.DraftTokens[7] = 3;
         services.m_draftTokenTypes[5] = std::nullopt;
     },
     [](UserState& u, const UserStateSave&) {
         // The search walks the ids upwards and gives up at the missing row 5, so it never reaches
         // the tokens at 7. The count below skips the missing row and still finds all 3.
         EXPECT_EQ(u.GetFirstDraftTokenOfType(DraftType::DraftTypePremium), std::nullopt);
         EXPECT_EQ(u.GetNumPremiumDraftTokens(), 3);
     }},
    // Inventory and variable XP cards.
    {"InventoryCountsStopAtZeroAndIgnoreUnknownIds", [](UserStateSave& r, auto&) { r.InventoryItems[2] = 4; },
     [](UserState& u, const UserStateSave& r) {
         u.AddInventoryItem(2, -10);
         u.AddInventoryItem(3, 2);
         // Ids -1 and 40 lie just outside the 40 slots. They are ignored and must not make the
         // array grow.
         u.AddInventoryItem(-1, 2);
         u.AddInventoryItem(40, 2);
         EXPECT_EQ(r.InventoryItems[2], 0);
         EXPECT_EQ(u.GetNumInventoryItem(3), 2);
         EXPECT_EQ(r.InventoryItems.size(), 40u);
     }},
    {"VariableXpValuesReadClamped", [](UserStateSave& r, auto&) { r.VariableXpCardValues = {250'000, 0, 40}; },
     [](UserState& u, const UserStateSave&) {
         // Reads are kept between 1 and 100,000. An index outside the list, on either side, also
         // answers 1.
         EXPECT_EQ(u.GetVariableXPCardValue(0), 100'000);
         EXPECT_EQ(u.GetVariableXPCardValue(1), 1);
         EXPECT_EQ(u.GetVariableXPCardValue(2), 40);
         EXPECT_EQ(u.GetVariableXPCardValue(3), 1);
         EXPECT_EQ(u.GetVariableXPCardValue(-1), 1);
     }},
    {"MissingVariableXpValuesAreTen", [](UserStateSave& r, auto&) { r.InventoryItems[34] = 3; },
     [](UserState& u, const UserStateSave& r) {
         // Slot 34 holds the number of variable XP cards. With a count of 3 and no values at all,
         // each missing value becomes 10.
         u.ValidateVariableXPCards();
         EXPECT_EQ(r.VariableXpCardValues, (Ints{10, 10, 10}));
     }},
    {"MissingVariableXpValuesCopyTheFirst",
     [](UserStateSave& r, auto&) {
         r.InventoryItems[34] = 4;
         r.VariableXpCardValues = {7, 9};
     },
     [](UserState& u, const UserStateSave& r) {
         // The list is two values short of the count of 4. The gaps are filled with the first
         // value, 7, rather than the last one or the default of 10.
         u.ValidateVariableXPCards();
         EXPECT_EQ(r.VariableXpCardValues, (Ints{7, 9, 7, 7}));
     }},
    {"ExtraVariableXpValuesRaiseTheCount",
     [](UserStateSave& r, auto&) {
         r.InventoryItems[34] = 1;
         r.VariableXpCardValues = {7, 9};
     },
     [](UserState& u, const UserStateSave& r) {
         // When the values outnumber the count, the count gives way: 1 becomes 2, so no card with
         // a value is lost.
         u.ValidateVariableXPCards();
         EXPECT_EQ(r.InventoryItems[34], 2);
         EXPECT_EQ(r.VariableXpCardValues.size(), 2u);
     }},
    {"DamagedVariableXpCountDoesNotFillMemory", [](UserStateSave& r, auto&) { r.InventoryItems[34] = 2'000'000'000; },
     [](UserState& u, const UserStateSave& r) {
         // Padding the list to a count of two billion would exhaust memory, so the count is cut to
         // the limit before the list is filled to match.
         u.ValidateVariableXPCards();
         EXPECT_EQ(r.InventoryItems[34], UserState::MAX_VARIABLE_XP_CARDS);
         EXPECT_EQ(r.VariableXpCardValues.size(), static_cast<std::size_t>(UserState::MAX_VARIABLE_XP_CARDS));
     }},
    // Elite progress.
    {"EliteIndexCountsTheLeadingCompletedMatches", [](UserStateSave& r, auto&) { r.EliteMatchesCompleted.clear(); },
     [](UserState& u, const UserStateSave& r) {
         // Setting takes a match id, and 125 is index 0 of the elite array; the status getter
         // below takes the index. The emptied array is first sized to the 124 matches.
         u.SetEliteMatchComplete(125, MatchComplete::MatchGoldComplete);
         EXPECT_EQ(r.EliteNextMatchIndex, 1);
         // Match 127 is index 2, and index 1 is still open. The next index stays 1, because only
         // the unbroken run of completed matches at the start counts.
         u.SetEliteMatchComplete(127, MatchComplete::MatchBronzeComplete);
         EXPECT_EQ(r.EliteNextMatchIndex, 1);
         EXPECT_EQ(r.EliteMatchesCompleted.size(), 124u);
         EXPECT_EQ(u.GetEliteMatchCompleteStatus(0), MatchComplete::MatchGoldComplete);
         EXPECT_EQ(u.GetEliteMatchCompleteStatus(2), MatchComplete::MatchBronzeComplete);
         // Filling the gap joins the run: indices 0, 1 and 2 are done, so the next index jumps
         // from 1 to 3.
         u.SetEliteMatchComplete(126, MatchComplete::MatchSilverComplete);
         EXPECT_EQ(r.EliteNextMatchIndex, 3);
     }},
    {"EliteIndexIsTheLengthWhenAllAreDone",
     [](UserStateSave& r, storage::testing::FakePlayerStateServices& services) {
         services.m_numSinglePlayerMatches = 2;
         r.EliteMatchesCompleted = {1, 0, 5};
     },
     [](UserState& u, const UserStateSave& r) {
         // The array is cut to the 2 matches, dropping the 5, and id 126 then writes silver (2) at
         // index 1. With nothing left open the next index equals the length, one past the last
         // entry.
         u.SetEliteMatchComplete(126, MatchComplete::MatchSilverComplete);
         EXPECT_EQ(r.EliteMatchesCompleted, (Ints{1, 2}));
         EXPECT_EQ(r.EliteNextMatchIndex, 2);
     }},
    {"EliteStatusOfAnEmptyArrayIsNotComplete", [](UserStateSave& r, auto&) { r.EliteMatchesCompleted.clear(); },
     [](UserState& u, const UserStateSave&) {
         EXPECT_EQ(u.GetEliteMatchCompleteStatus(0), MatchComplete::MatchNotComplete);
         EXPECT_TRUE(u.GetEliteMatchCompleteStatuses().empty());
     }},
    // Sales.
    {"ExpiredFirstTimeOfferIsClosedOnTheWay",
     [](UserStateSave& r, storage::testing::FakePlayerStateServices& services) {
         r.CurrentSaleType = SaleType::SALE_FIRST_TIME_OFFER;
         r.SaleExpiry = services.m_serverTime - 1;
     },
     [](UserState& u, const UserStateSave& r) {
         // This query also writes: finding the offer expired by one second, it ends the sale,
         // clears the expiry and marks the offer as had. The checks of the record below depend on
         // this call coming first.
         EXPECT_TRUE(u.HasHadFirstTimeOfferSale());
         EXPECT_EQ(r.CurrentSaleType, SaleType::SALE_NONE);
         EXPECT_EQ(r.SaleExpiry, 0);
         EXPECT_TRUE(r.HasHadNufSale);
         EXPECT_FALSE(u.ShowFirstTimeOffer());
     }},
    {"FirstTimeOfferStillRunsAtItsExpirySecond",
     [](UserStateSave& r, storage::testing::FakePlayerStateServices& services) {
         r.CurrentSaleType = SaleType::SALE_FIRST_TIME_OFFER;
         // The limit is inclusive: an offer whose expiry equals the server time is still running,
         // so the query must leave the record alone.
         r.SaleExpiry = services.m_serverTime;
     },
     [](UserState& u, const UserStateSave& r) {
         EXPECT_FALSE(u.HasHadFirstTimeOfferSale());
         EXPECT_EQ(r.CurrentSaleType, SaleType::SALE_FIRST_TIME_OFFER);
         EXPECT_TRUE(u.ShowFirstTimeOffer());
     }},
    {"OtherSalesMarkTheFirstTimeOfferAsHad", nullptr,
     [](UserState& u, const UserStateSave& r) {
         // Starting the first-time offer does not mark it as had. Starting another kind of sale
         // does, and it replaces the running offer.
         u.StartNewSale(SaleType::SALE_FIRST_TIME_OFFER, 10);
         EXPECT_FALSE(r.HasHadNufSale);
         u.StartNewSale(SaleType::SALE_BONUS, 20);
         EXPECT_TRUE(r.HasHadNufSale);
         EXPECT_EQ(u.GetSaleType(), SaleType::SALE_BONUS);
         EXPECT_EQ(u.GetSaleExpiryTime(), 20);
         EXPECT_TRUE(u.HasHadFirstTimeOfferSale());
         EXPECT_FALSE(u.ShowFirstTimeOffer());
     }},
    {"FirstPurchaseEndsARunningFirstTimeOffer", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.StartNewSale(SaleType::SALE_FIRST_TIME_OFFER, 10);
         EXPECT_TRUE(u.ShowFirstTimeOffer());
         // The purchase closes the running offer as well as recording that something was bought,
         // so the offer cannot show again.
         u.OnFirstIAPPurchase();
         EXPECT_TRUE(r.HasBoughtIap);
         EXPECT_TRUE(r.HasHadNufSale);
         EXPECT_EQ(r.CurrentSaleType, SaleType::SALE_NONE);
         EXPECT_EQ(r.SaleExpiry, 0);
         EXPECT_FALSE(u.ShowFirstTimeOffer());
     }},
    // Plain reads and writes with a twist.
    {"DailyDraftExpiryReadsAsThirtyTwoBits", [](UserStateSave& r, auto&) { r.DailyDraftCooldownExpiry = 0x1'0000'0005; },
     [](UserState& u, const UserStateSave& r) {
         // The stored value needs more than 32 bits, and the getter returns its low half:
         // 0x1'0000'0005 reads as 5. Writing stores the value as given, negative ones included.
         EXPECT_EQ(u.GetDailyDraftCooldownExpiry(), 5);
         u.SetDailyDraftCooldownExpiry(-2);
         EXPECT_EQ(r.DailyDraftCooldownExpiry, -2);
     }},
    {"PathProgressOutsideTheTenSlotsIsIgnored", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.SetNUFPathProgress(9, 4);
         // Slots run from 0 to 9. The write to 10 is dropped, and reading it answers 0.
         u.SetNUFPathProgress(10, 4);
         EXPECT_EQ(r.NUFPathProgress[9], 4);
         EXPECT_EQ(u.GetNUFPathProgress(10), 0);
     }},
    {"StripsAndVariableXpCardsAreLists", nullptr,
     [](UserState& u, const UserStateSave& r) {
         u.SetStripUnlocked(4);
         // Unlocking twice stores the id twice; the list is not a set, so its length is not the
         // number of different strips.
         u.SetStripUnlocked(4);
         EXPECT_EQ(r.UnlockedStrips, (Ints{4, 4}));
         EXPECT_TRUE(u.IsStripUnlocked(4));
         EXPECT_FALSE(u.IsStripUnlocked(5));
         u.AddVariableXPCard(30);
         u.AddVariableXPCard(60);
         // Removal goes by position, not by value: position 0 takes out the 30. Position 5 is past
         // the end and changes nothing.
         u.RemoveVariableXPCard(0);
         u.RemoveVariableXPCard(5);
         EXPECT_EQ(u.GetVariableXPCards(), Ints{60});
         EXPECT_EQ(u.GetNumVariableXPCards(), 1);
         EXPECT_EQ(u.GetSinglePlayerCampaingMatches(), 124);
     }},
};

// The generator takes each test's suffix from the case, giving names such as
// Rules/UserStateRuleTest.AppliesTheRule/CashBelowZeroIsZero, so one rule can be run by filter.
INSTANTIATE_TEST_SUITE_P(Rules, UserStateRuleTest, ::testing::ValuesIn(RULE_CASES),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.m_name); });

// SetUserStateSave is not called here. Both a getter and a writing call must report the missing
// record by exception instead of following a null pointer.
TEST(UserStateTest, WithoutARecordOperationsThrowInsteadOfCrashing)
{
    engine::Engine engine;
    auto* userState = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    EXPECT_THROW(userState->GetCash(), std::logic_error);
    EXPECT_THROW(userState->SetFameLevel(2), std::logic_error);
}

// Growing from 3 to 5 adds two value-initialised entries, and shrinking to 2 drops from the back,
// so the remaining entries keep their positions.
TEST(UserStateTest, ListResizePadsWithDefaultsAndCutsTheEnd)
{
    std::vector<int> list{1, 2, 3};
    UserState::listResize(list, 5);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 0, 0}));
    UserState::listResize(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

}  // namespace
