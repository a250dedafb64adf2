/*
 * Covers the set-up side of a match: which cup a selection belongs to, what the match costs and is
 * worth in XP, whether it is a tournament, and the map state saved before it. The fixture gives
 * the component a small generated table, a shared selection variable and a cost rule whose answers
 * the tests control. The cost and tournament tests call SetCup first, since it picks the mode, and
 * then refresh or halve the cost or update the flags.
 */
#include "match/MatchSetupManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/testing/CardModelFixture.h"
#include "model/CampaignMapLinks.h"
#include "model/MapState.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// Eight campaign matches: rows 0-3 are cup 0 of map block 0, rows 4-7 cup 1 of map block 1;
// ids start at 200 so that ids and positions differ.
std::string MatchesTable()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<single_player_matches>\n";
    // A campaign selection is a position, not an id: selecting 7 means the row with id 207. The
    // numbered clutch list shows which row was read.
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        text += "<single_player_match id=\"" + std::to_string(200 + i) + "\" map_block=\"" + std::to_string(i / 4) +
                "\" locator_index=\"0\" cup_id=\"" + std::to_string(i / 4) +
                "\" checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"-1\" inventory_reward=\"-1\""
                " draft_token_reward=\"-1\" premium_currency_reward=\"0\" opponent_id=\"" + n +
                "\" clutch_rewards_draft_list=\"clutch_" + n + "\" victory_draft_list=\"victory\" elite_opponent_id=\"" +
                std::to_string(10 + i) +
                "\" elite_bronze_inventory_reward=\"1\" elite_silver_inventory_reward=\"2\" elite_gold_inventory_reward=\"3\"/>\n";
    }
    return text + "</single_player_matches>\n";
}

class MatchSetupManagerTest : public ::testing::Test
{
protected:
    MatchSetupManagerTest()
    {
        m_model.m_tables.InstallBundle({{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), MatchesTable()}});
        m_table = std::make_unique<SinglePlayerMatchesDataResource>();
        m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
        m_setup->m_matchesTable = m_table.get();
        m_setup->m_selectedMatchID = m_selected;
        // Replaces the real cost calculation. It reads both members at the time of the call, so
        // tests can change them between refreshes. The cost after skills is returned, and the one
        // before them goes out through beforeSkills.
        m_setup->m_energyCostRule = [this](std::int32_t, bool, std::int32_t& beforeSkills) {
            beforeSkills = m_costBeforeSkills;
            return m_cost;
        };
    }
    ~MatchSetupManagerTest() override { CampaignMapMode::EliteModeStatic = false; }

    CardModelFixture m_model;
    std::unique_ptr<SinglePlayerMatchesDataResource> m_table;
    std::shared_ptr<IntVariable> m_selected = std::make_shared<IntVariable>("SelectedMatchID");
    MatchSetupManager* m_setup = nullptr;
    int m_cost = 10;
    int m_costBeforeSkills = 10;
};

TEST_F(MatchSetupManagerTest, TheCampaignCupIsTheSelectedMatchsCupWithItsFirstRow)
{
    // Row 7 is in cup 7 / 4 = 1, whose first id is 204. The selection decides the cup, not the 0
    // passed to SetCup.
    m_selected->SetValue(7);
    m_setup->SetCup(0);
    EXPECT_EQ(m_setup->GetCurrentCupIndex(), 1);
    EXPECT_EQ(m_setup->GetCurrentCupFirstMatchIndex(), 204);

    EXPECT_EQ(m_setup->GetFirstMatchId(0), 200);
    // An unknown cup gives 0, but an unknown map block gives -1, so callers cannot test both the
    // same way.
    EXPECT_EQ(m_setup->GetFirstMatchId(9), 0);
    EXPECT_EQ(m_setup->HighestCupIdInMapBlock(0), 0);
    EXPECT_EQ(m_setup->HighestCupIdInMapBlock(1), 1);
    EXPECT_EQ(m_setup->HighestCupIdInMapBlock(5), -1);
}

TEST_F(MatchSetupManagerTest, MultiplayerAndDailyCupHaveNoCupAndAFixedCostUntilRefreshed)
{
    m_setup->SetCup(MatchSetupManager::MULTIPLAYER);
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 10);
    EXPECT_EQ(m_setup->GetOriginalEnergyCost(), 10);
    EXPECT_EQ(m_setup->GetCurrentMatchXPCardValue(), 10);
    EXPECT_EQ(m_setup->GetCurrentCupFirstMatchIndex(), -1);
    EXPECT_EQ(m_setup->GetCurrentMatchIndex(), -1);
    EXPECT_EQ(m_setup->GetMatchClutchCardDraftList(), "multiplayer_draft");

    // Energy follows the cost after skills and XP the cost before them, so a skill that changes
    // the price of a match leaves its XP alone.
    m_cost = 7;
    m_costBeforeSkills = 6;
    m_setup->RefreshEnergyCost();
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 7);
    EXPECT_EQ(m_setup->GetOriginalEnergyCost(), 7);
    EXPECT_EQ(m_setup->GetCurrentMatchXPCardValue(), 6);

    m_setup->SetCup(MatchSetupManager::DAILY_CUP);
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 0);
    EXPECT_EQ(m_setup->GetCurrentCupFirstMatchIndex(), -1);
}

TEST_F(MatchSetupManagerTest, TheDailyCupIsFreeAndRewardsFifteenPercentMore)
{
    // 10 * 1.15 = 11.5 gives 12 and 17 * 1.15 = 19.55 gives 20, so fractions are not cut off. The
    // original cost is raised from m_cost in the same way and stays 12 in both cases.
    struct Case
    {
        int m_beforeSkills;
        int m_expectedXp;
    };
    for (const Case& c : {Case{10, 12}, Case{17, 20}}) {
        m_setup->SetCup(MatchSetupManager::DAILY_CUP);
        m_cost = 10;
        m_costBeforeSkills = c.m_beforeSkills;
        m_setup->RefreshEnergyCost();
        EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 0);
        EXPECT_EQ(m_setup->GetOriginalEnergyCost(), 12);
        EXPECT_EQ(m_setup->GetCurrentMatchXPCardValue(), c.m_expectedXp) << c.m_beforeSkills;
    }
}

TEST_F(MatchSetupManagerTest, TheRetryHalvesTheCostOncePerSetUp)
{
    m_setup->SetCup(MatchSetupManager::MULTIPLAYER);
    m_cost = 7;
    m_setup->RefreshEnergyCost();
    // 7 / 2 = 3.5 becomes 4. The second call must change nothing, as halving again would give 2; a
    // refresh clears the flag and restores the full 7.
    m_setup->SetEnergyToRetry();
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 4);
    EXPECT_TRUE(m_setup->HasHalvedEnergyForRetry());
    m_setup->SetEnergyToRetry();
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 4);
    EXPECT_EQ(m_setup->GetOriginalEnergyCost(), 7);

    m_setup->RefreshEnergyCost();
    EXPECT_FALSE(m_setup->HasHalvedEnergyForRetry());
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 7);
}

TEST_F(MatchSetupManagerTest, AnEliteMatchReadsTheSlotOfItsCampaignMatch)
{
    // Slot 5 holds 2, silver. Its neighbours hold 0 and 3, so a lookup one slot off would give a
    // different medal.
    FindSingleton<UserState>()->GetUserStateSave()->EliteMatchesCompleted = {0, 0, 0, 0, 0, 2, 3};
    CampaignMapMode::EliteModeStatic = true;
    m_cost = 9;
    m_costBeforeSkills = 8;
    m_setup->SetCup(0);
    // 130 is the elite id of campaign match 5: the medal and clutch list come from slot 5 and row
    // 5, while the current match index keeps 130.
    m_setup->SetSinglePlayerCupMatchIndex(130);

    EXPECT_TRUE(m_setup->GetEliteMode());
    EXPECT_EQ(m_setup->GetEliteMatchPreviousCompleteStatus(), MatchComplete::MatchSilverComplete);
    EXPECT_EQ(m_setup->GetMatchClutchCardDraftList(), "clutch_5");
    EXPECT_EQ(m_setup->GetCurrentMatchIndex(), 130);
    EXPECT_EQ(m_setup->GetCurrentMatchEnergyCost(), 9);
    EXPECT_EQ(m_setup->GetOriginalEnergyCost(), 9);
    EXPECT_EQ(m_setup->GetCurrentMatchXPCardValue(), 8);
}

TEST_F(MatchSetupManagerTest, OnlyAMultiplayerMatchOnAnEventLeaderboardIsATournament)
{
    m_setup->SetCup(MatchSetupManager::MULTIPLAYER);
    // Set beforehand so that the later check shows the flag being cleared by an update.
    m_setup->SetMatchTournamentFinished(true);
    m_setup->UpdateTournamentFlags("DWK_MatchUps");
    EXPECT_FALSE(m_setup->GetMatchIsTournament());
    m_setup->UpdateTournamentFlags("event_board");
    EXPECT_TRUE(m_setup->GetMatchIsTournament());
    EXPECT_FALSE(m_setup->GetMatchIsTournamentFinished());

    m_selected->SetValue(2);
    m_setup->SetCup(0);
    m_setup->UpdateTournamentFlags("event_board");
    EXPECT_FALSE(m_setup->GetMatchIsTournament());
}

TEST_F(MatchSetupManagerTest, TheMapSnapshotIsTheCurrentMapScrolledToTheSelectedMatch)
{
    EXPECT_EQ(m_setup->GetPreMatchMapState(), nullptr);
    // Match 5 lies in the second cup, so the first cup counts as played and the second as current.
    FindSingleton<UserState>()->SetSinglePlayerNextMatchIndex(5);
    m_selected->SetValue(5);
    m_setup->CreatePreviousMapState(false);
    const MapState* normal = m_setup->GetPreMatchMapState();
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(normal->B().size(), 2u);
    EXPECT_EQ(normal->B()[0].GetCompleteStatus(), FlagState::CompleteStatus::Played);
    EXPECT_EQ(normal->B()[1].GetCompleteStatus(), FlagState::CompleteStatus::Current);
    EXPECT_EQ(normal->ScrollIndex(), 5);

    // Taking it again replaces it; the elite map has its own flags.
    m_selected->SetValue(130);
    m_setup->CreatePreviousMapState(true);
    EXPECT_EQ(m_setup->GetPreMatchMapState(), normal) << "one snapshot, refilled";
    EXPECT_EQ(normal->ScrollIndex(), 130);
    EXPECT_EQ(normal->B().size(), 2u);

    // The pointer fetched earlier is used again here, which works because a refill changes the
    // same object and does not replace it.
    m_setup->m_matchesTable = nullptr;
    m_setup->CreatePreviousMapState(false);
    EXPECT_TRUE(normal->B().empty()) << "without a campaign table the old flags are not kept";
}

}  // namespace
