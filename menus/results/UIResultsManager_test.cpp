/*
 * Opens the match results screen, walks it through its steps and checks what it shows, what it
 * grants and what reaches the disk. A test writes the player's record and the match results first,
 * because Open already grants the rewards from them. RunUntilStep then advances the frames to a
 * named step, and Steps gives the order in which they ran. Two steps need the test to act: the
 * fame popup has to be closed through the navigation, and the MVP panel waits for the continue
 * click. The final test leaves the screen out and checks the MVP arithmetic alone.
 */
#include "menus/results/UIResultsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/content/BuiltInResources.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/CardGameManager.h"
#include "match/MatchSetupManager.h"
#include "match/testing/FakeResultsLinks.h"
#include "match/testing/MatchTestScene.h"
#include "menus/testing/ResultsTestScene.h"
#include "rules/challenges/ChallengeTypes.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "menus/results/FamePopUpData.h"
#include "menus/results/ResultsScenes.h"
#include "platform/device/Parameters.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServiceRegistrations.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/testing/KillHarness.h"

namespace {

using menus::testing::ResultsScreenTest;

// A win adds the MVP step and a new fame level adds the popup step, so this path has six steps.
// The lost match in the next test has five, without "mvp".
TEST_F(ResultsScreenTest, AWinThatLevelsUpRunsIntroFamePopupMvpAndRewardsThenSaves)
{
    // Has to be set before Open, since opening is what moves the stored level from 3 to 4.
    Record().Fame = FameNeeded();
    UIResultsManager& screen = Open(80, 60, 10);
    EXPECT_EQ(screen.m_loopAnimName, "results_victory_anim_cheerleader");
    EXPECT_TRUE(screen.m_screenAnim.Get()->IsAnimationPlaying("results_victory_in_cheerleaders"));
    ASSERT_TRUE(RunUntilStep("fame_popup"));
    EXPECT_EQ(Record().FameLevel, 4);
    EXPECT_EQ(screen.m_famePopUpData->PrevLevel, 3);

    // The screen waits for the popup, which becomes closable once its animation has ended.
    Frames(600);
    const FameLevelUpPopUpManager* popup = engine::Object::FindObjectOfType<FameLevelUpPopUpManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(screen.Steps().back(), "fame_popup");
    EXPECT_TRUE(popup->m_closeButton.Get()->Interactable());
    m_navigation->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
    ASSERT_TRUE(RunUntilStep("mvp"));
    EXPECT_TRUE(screen.m_mvpNextPending);
    // The services have saved their own changes; the screen saves once, when the rewards end.
    const std::size_t savesBefore = m_events.size();

    // Ends the wait that the pending flag marks, and the rewards follow.
    screen.GAResultsContinueOnClick();
    ASSERT_TRUE(RunUntilStep("rewards_done"));
    EXPECT_EQ(screen.Steps(), (std::vector<std::string>{"intro", "fame", "fame_popup", "mvp", "rewards", "rewards_done"}));
    // Looks at the tail of the event log alone. With five events before the click, the compared
    // part starts at index 5. A second save, or a finish reported ahead of the save, fails here.
    EXPECT_EQ(std::vector<std::string>(m_events.begin() + static_cast<std::ptrdiff_t>(savesBefore), m_events.end()),
              (std::vector<std::string>{"save", "rewards_finished"}));
    EXPECT_EQ(m_challenges->m_counts[static_cast<int>(ChallengeType::scoreXPoints)], 80);
    // The margin counts here, not the score: 80 - 60 = 20.
    EXPECT_EQ(m_challenges->m_counts[static_cast<int>(ChallengeType::winXMatchByYOrMorePoints)], 20);
}

TEST_F(ResultsScreenTest, ALossThatLevelsUpUsesBothCheerleaderFormsAndHasNoMvpStep)
{
    Record().Fame = FameNeeded();
    UIResultsManager& screen = Open(40, 60, 0);
    EXPECT_EQ(screen.m_loopAnimName, "results_defeat_anim_cheerleader");
    // The intro name ends in the plural "cheerleaders" while the loop name above ends in the
    // singular. The two names can't be built with one shared suffix.
    EXPECT_TRUE(screen.m_screenAnim.Get()->IsAnimationPlaying("results_defeat_in_cheerleaders"));
    ASSERT_TRUE(RunUntilStep("fame_popup"));
    Frames(600);
    m_navigation->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
    // No continue click is needed here, because a loss has no MVP panel to wait on.
    ASSERT_TRUE(RunUntilStep("rewards_done"));
    EXPECT_EQ(screen.Steps(), (std::vector<std::string>{"intro", "fame", "fame_popup", "rewards", "rewards_done"}));
    EXPECT_TRUE(Shown(screen.m_chunksEffect));
}

TEST_F(ResultsScreenTest, ALossShowsTheRetryCostAndSwapsTheRetryButtonsAfterAnEnergyPurchase)
{
    UIResultsManager& screen = Open(40, 60, 0);
    // Without a new fame level the loop name carries no cheerleader suffix.
    EXPECT_EQ(screen.m_loopAnimName, "results_defeat_anim");
    EXPECT_EQ(screen.m_retryCostGold.Get()->GetText(), "3");
    EXPECT_EQ(screen.m_retryCostGrey.Get()->GetText(), "3");
    ASSERT_TRUE(RunUntilStep("rewards_done"));
    EXPECT_TRUE(Shown(screen.m_greyRetryButton));
    EXPECT_FALSE(Shown(screen.m_goldRetryButton));
    EXPECT_TRUE(Shown(screen.m_energyButton));

    // Without the energy the retry offers the upsell; with it the same match is played again.
    screen.RetryLevel();
    Frames(3);
    // Accepts either sign of the upsell: the popup on the stack, or its name in the console.
    EXPECT_TRUE(m_navigation->PopupStackContains("EnergyUpsellPopup") || m_console.Contains("EnergyUpsellPopup"));
    // The purchase is reduced to its result, 10 energy against a cost of 3. It must be in the
    // record before the close event is raised, because the buttons are checked straight after the
    // event with no frame in between.
    Record().Energy = 10;
    m_navigation->PopupClosed.Raise("EnergyUpsellPopup");
    EXPECT_FALSE(Shown(screen.m_greyRetryButton));
    EXPECT_TRUE(Shown(screen.m_goldRetryButton));
    screen.RetryLevel();
    // The second retry goes through and leaves its cost of 3 for the match to take.
    EXPECT_EQ(CardGameManager::EnergyCostToRemove, 3);
}

TEST_F(ResultsScreenTest, FriendPointsTakePrecedenceOverGoldInTheRewardLayout)
{
    // Both amounts are present, and the points label has room for one. The gold of 9 is still
    // awarded, but the layout shows the 7 friend points and hides the gold node.
    Results().FpAwarded = 7;
    m_dailyCup->m_goldPrize = 9;
    UIResultsManager& screen = Open(80, 60, 0);
    EXPECT_EQ(Results().GoldAwarded, 9);
    EXPECT_TRUE(Shown(screen.m_layoutNoCards.m_friendPointsNode));
    EXPECT_FALSE(Shown(screen.m_layoutNoCards.m_goldNode));
    EXPECT_EQ(screen.m_layoutNoCards.m_pointsLabel.Get()->GetText(), "7");
    EXPECT_TRUE(screen.m_screenAnim.Get()->IsAnimationPlaying("results_rewards_nocards_all"));
}

// The parameter picks the layout: true wins one inventory card and so uses the layout with cards,
// false uses the one without. Bool() runs both.
class SilverAloneTest : public ResultsScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SilverAloneTest, ShowsNoCoinWithoutAnAmountInEitherLayout)
{
    const bool cards = GetParam();
    Results().InventoryCardsWon = cards ? std::vector<int>{34} : std::vector<int>{};
    Results().CashAwarded = 125;
    UIResultsManager& screen = Open(80, 60, 0);
    const UIResultsManager::RewardLayout& layout = cards ? screen.m_layoutCards : screen.m_layoutNoCards;
    EXPECT_EQ(Results().GoldAwarded, 0);
    EXPECT_FALSE(Shown(layout.m_goldNode));
    EXPECT_FALSE(Shown(layout.m_friendPointsNode));
    // The label has to be empty rather than "0", or a number would stand there without its coin.
    EXPECT_EQ(layout.m_pointsLabel.Get()->GetText(), "");
    EXPECT_EQ(layout.m_silverLabel.Get()->GetText(), "125");
}

INSTANTIATE_TEST_SUITE_P(Layouts, SilverAloneTest, ::testing::Bool());

TEST_F(ResultsScreenTest, MoreWonCardsThanHoldersFillEveryHolderAndShowTheRest)
{
    // Four athlete cards and four inventory cards make 8, two more than the 6 holders. The surplus
    // has to end in a warning and not in a write past the last holder.
    Results().AthleteCardsWon = {2728, 2856, 224, 2680};
    Results().InventoryCardsWon = {34, 34, 34, 34};
    UIResultsManager& screen = Open(80, 60, 0);
    for (const auto& holder : screen.m_winCardHolders)
        EXPECT_TRUE(Shown(holder));
    EXPECT_FALSE(Shown(screen.m_noCardsNode));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "8 cards won but 6 holders"));
}

TEST_F(ResultsScreenTest, TwoWonVariableXpCardsBothShowTheNewestOne)
{
    std::string items = DataTableFixture::ReadFixture("card_inventory_items_data.xml");
    std::string rows;
    // Adds 29 rows, ids 6 to 34, so that the table knows card 34, which the match awards below.
    for (int id = 6; id <= 34; ++id)
        rows += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"xp_" + std::to_string(id) +
                "\" sell_value=\"100\" evo_cost=\"0\" xp_value=\"50\" rarity=\"0\" anim_name=\"xp_a\"/>\n";
    // The rows go in just before the closing tag, so they stay inside the list. If the fixture
    // lacked that tag, find would give npos and insert would throw.
    items.insert(items.find("</inventory_items>"), rows);
    m_fixture.m_model.m_tables.InstallBundle({{"inventory_items_data", items}});
    ASSERT_TRUE(m_fixture.m_model.m_items->Allocate());
    // The screen draws them with its own inventory-card maker.
    CardTemplates::Register();
    Record().VariableXpCardValues = {120, 480};
    Results().InventoryCardsWon = {34, 34};

    UIResultsManager& screen = Open(80, 60, 0);
    for (int holder = 0; holder < 2; ++holder) {
        const auto* card = screen.m_winCardHolders[holder].Get()->GetComponentInChildren<UIInventoryCard>(true);
        ASSERT_NE(card, nullptr) << holder;
        // Both holders show 480, the last value in the list, and neither shows 120. The value is
        // not matched to the holder's index.
        EXPECT_EQ(card->VariableXP, 480) << holder;
    }
    EXPECT_FALSE(Shown(screen.m_winCardHolders[2]));
}

TEST_F(ResultsScreenTest, AnMvpOutsideTheLineUpGetsNothingAndIsLogged)
{
    // The fourth argument names the MVP, here an id that no card in the team has.
    UIResultsManager& screen = Open(80, 60, 0, 999999);
    ASSERT_TRUE(RunUntilStep("mvp"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the MVP 999999 is not in the line-up"));
    // The same text as for a card at its maximum level, so the label alone doesn't tell the two
    // cases apart. The logged error does.
    EXPECT_EQ(screen.m_mvpText.Get()->GetText(), "max_xp");
}

TEST_F(ResultsScreenTest, AMaximumLevelMvpShowsMaxXpAndStaysAsItIs)
{
    // With no fourth argument to Open, these tests take the first card of the team as the MVP. The
    // at() call throws if the team is empty.
    const auto mvp = m_teams->GetAllCardInstancesInTeam(true).at(0);
    mvp->SetLevel(mvp->GetCardData().GetMaxLevel());
    // Starting from 0, any experience granted by mistake shows up in the last check.
    mvp->SetExp(0);
    UIResultsManager& screen = Open(80, 60, 0);
    ASSERT_TRUE(RunUntilStep("mvp"));
    EXPECT_EQ(screen.m_mvpText.Get()->GetText(), "max_xp");
    EXPECT_EQ(mvp->GetLevel(), mvp->GetCardData().GetMaxLevel());
    EXPECT_EQ(mvp->GetExp(), 0);
}

TEST_F(ResultsScreenTest, StoredFameLevel149NeverLevelsUp)
{
    UIResultsManager& screen = Open(40, 60, 0);
    // The record is changed after Open, because opening grants rewards and could move the values.
    // The screen reads the record at the time of the call, so the new values count.
    Record().FameLevel = 148;
    Record().Fame = 0;
    EXPECT_TRUE(screen.GAWillFameLevelUp(ProgressionCurves::GetRequiredFameForNextLevel(149)));
    Record().FameLevel = 149;
    // At 149 even a million fame gives no further level, whereas at 148 the amount required for
    // 149 was enough.
    EXPECT_FALSE(screen.GAWillFameLevelUp(1'000'000));
}

// Builds a card without the data tables. With a maximum level of 10, a base of 1000 and a scale
// and curve value of 1, the experience spreads evenly over the nine steps from level 1 to 10.
std::shared_ptr<CardInstance> TestCard(int level, int maxLevel)
{
    auto data = std::make_shared<CardData>();
    data->m_cardId = 1;
    data->m_cardMetaData.max_level = maxLevel;
    data->m_cardMetaData.xp_needed_to_max_base = 1000;
    data->m_cardMetaData.xp_needed_to_max_scale = 1.0f;
    data->m_cardMetaData.feed_to_max_curve_value = 1.0f;
    return std::make_shared<CardInstance>(7, data, level);
}

TEST_F(ResultsScreenTest, TheStepsOnlyShowWhatWasGrantedWhenTheScreenOpened)
{
    Record().Fame = FameNeeded();
    const auto mvp = m_teams->GetAllCardInstancesInTeam(true).at(0);
    const int expBefore = mvp->GetExp();
    const int levelBefore = mvp->GetLevel();
    UIResultsManager& screen = Open(80, 60, 10);
    // Everything is granted before the first step shows anything.
    EXPECT_EQ(Record().FameLevel, 4);
    // Either change counts as a grant: a level gained restarts the experience, which could by
    // chance land on the old number.
    EXPECT_TRUE(mvp->GetExp() != expBefore || mvp->GetLevel() != levelBefore);
    // These values are taken after the grant and compared again at the end, so a step that granted
    // anything a second time would fail.
    const int fame = Record().Fame;
    const int exp = mvp->GetExp();
    const int gold = Record().PremiumCurrency;
    ASSERT_TRUE(RunUntilStep("fame_popup"));
    Frames(600);
    m_navigation->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
    ASSERT_TRUE(RunUntilStep("mvp"));
    screen.GAResultsContinueOnClick();
    ASSERT_TRUE(RunUntilStep("rewards_done"));
    EXPECT_EQ(Record().FameLevel, 4);
    EXPECT_EQ(Record().Fame, fame);
    EXPECT_EQ(mvp->GetExp(), exp);
    EXPECT_EQ(Record().PremiumCurrency, gold);

    // A second opening for the same match grants nothing more.
    m_setup->GrantResultsScreenRewards();
    EXPECT_EQ(Record().FameLevel, 4);
    EXPECT_EQ(mvp->GetExp(), exp);
    // A repeated grant would have made this 160.
    EXPECT_EQ(m_challenges->m_counts[static_cast<int>(ChallengeType::scoreXPoints)], 80);
}

// The match's store in a folder of its own, with the player's records bound into the save tree.
class ResultsKillTest : public ResultsScreenTest
{
protected:
    // As a member of the derived fixture it is created after the base fixture is complete, and
    // destroyed before the base fixture is.
    storage::testing::ScopedTempStore m_tempStore;
};

TEST_F(ResultsKillTest, TheMatchRewardsKilledAtAnyWriteOrAnyStepAreOnDiskWholeOrNotAtAll)
{
    SaveManager& saves = *FindSingleton<SaveManager>();
    // Each record gets a key, and the keys are how the outcome below refers to the records that
    // changed.
    storage::testing::BindSaveTree(saves, {{"DWK:nii", m_fixture.m_inventoryIdSave},
                                           {"DWK:us", SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->GetUserStateSave()},
                                           {"DWK:cc", m_fixture.m_collectionSave},
                                           {"DWK:dm", m_fixture.m_deckSave}});
    m_teams->ReloadTeams(false);
    Record().Fame = FameNeeded();
    // The game counts its session at start; here the first use would count it inside the operation.
    Parameters::SessionCount();
    // Puts a complete state on disk, with the fame already at its threshold. A run killed early is
    // compared with this state.
    saves.SaveDataTree();

    // From the grant through the fame popup, the MVP panel and the rewards to the screen's own save.
    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this] {
            // Open belongs inside the operation because it makes the grant. The results of
            // RunUntilStep are not checked here, since the verdict comes from the records on disk.
            UIResultsManager& screen = Open(80, 60, 10);
            RunUntilStep("fame_popup");
            Frames(600);
            m_navigation->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
            RunUntilStep("mvp");
            screen.GAResultsContinueOnClick();
            RunUntilStep("rewards_done");
        },
        12, 17, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:dm"}));
    EXPECT_GT(outcome.m_writes, 0);
    // The deck record is read too but isn't required to change. The check asks for the card
    // collection and the user state at least.
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:cc", "DWK:us"}));
    // A mixed outcome would be a store with one record from before the grant and another from
    // after it, such as a new fame level without the MVP's experience.
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    // Accounts for each kill: one per write plus the 12 passed above. With 4 writes, before and
    // after must add up to 16.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

// Worked cases at level 3: one point short and given 7, the card reaches level 4 with 7 - 1 = 6
// left over. Given 5000 it still stops at level 4 and keeps 4999, more than that level needs.
// Fifty short and given 7, it stays at level 3. At level 10, the maximum, nothing is awarded and
// the experience stays 0.
TEST(ResultsMvpAwardTest, OneLevelAtMostWithTheRestCarriedIntoIt)
{
    struct Case
    {
        int m_level;
        // Distance between the card's starting experience and the next level.
        int m_shortBy;
        int m_total;
        int m_expectedLevel;
        // -1 stands for a case without a new level, where the expected value is the starting
        // experience plus the total.
        int m_expectedExp;
        int m_expectedAwarded;
    };
    // 1000 experience over 10 levels: 111 and a ninth per level.
    const Case cases[] = {
        {3, 1, 1, 4, 0, 1},
        {3, 1, 7, 4, 6, 7},
        {3, 50, 7, 3, -1, 7},
        // Far more than one level still raises one level only.
        {3, 1, 5000, 4, 4999, 5000},
        {10, 0, 50, 10, 0, 0},
    };
    for (const Case& c : cases) {
        const auto card = TestCard(c.m_level, 10);
        // Taken from the curve instead of written as 111, so the cases don't depend on how the
        // ninths are rounded.
        const int span = TeamManager::GetCumulativeXPToReachLevel(*card, c.m_level + 1) -
                         TeamManager::GetCumulativeXPToReachLevel(*card, c.m_level);
        // Experience is counted from the start of the current level, so the starting value is the
        // span less the shortfall. The card at maximum level starts at 0.
        card->SetExp(c.m_level == 10 ? 0 : span - c.m_shortBy);
        const MatchSetupManager::MvpAward award = MatchSetupManager::ComputeMvpAward(*card, c.m_total);
        EXPECT_EQ(award.m_level, c.m_expectedLevel) << c.m_level << " " << c.m_total;
        EXPECT_EQ(award.m_exp, c.m_expectedExp < 0 ? span - c.m_shortBy + c.m_total : c.m_expectedExp);
        EXPECT_EQ(award.m_awarded, c.m_expectedAwarded);
    }
}

}  // namespace
