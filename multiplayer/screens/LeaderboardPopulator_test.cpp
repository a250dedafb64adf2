#include "multiplayer/screens/LeaderboardPopulator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/content/BuiltInResources.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/EventRewards.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;
using LeaderboardReadResult = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult;
using LeaderboardScore = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardScore;

// The game's clips from content/, so the screen's placing clip can be seen playing.
class TournamentLeaderboardTest : public ::testing::Test
{
protected:
    TournamentLeaderboardTest()
    {
        engine::App::SetContentPath(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content");
        BuiltInResources::Load();
        engine::Object::DestroyImmediate(m_rig.m_leaderboards->GetSceneObject());
        m_rig.m_leaderboards = nullptr;
        engine::SceneObject* managers = engine::SceneObject::Create("Boards");
        m_boards = managers->AddComponent<LeaderboardManager>();
        auto* rewards = managers->AddComponent<EventRewardManager>();
        rewards->EventRewards = std::make_shared<EventRewards>();
        rewards->ParseRewardsFromOrvaneMessage(JSON::Deserialise(R"([{"min_rank": 1, "max_rank": 3}, {"min_rank": 4, "max_rank": 50}])").AsList());
        m_rig.Game().State().SetPVPEventExpiryTime(m_rig.Game().Manager().GetServerTime() + 3600);
        CardTemplates::Register();
        LeaderboardPopulator::Register();
        MultiplayerModeSelectUIManager::Register();
    }
    ~TournamentLeaderboardTest() override { engine::App::SetContentPath({}); }

    std::int64_t Me()
    {
        return m_rig.Game().Server().Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>()->CurrentUser()->OrvaneID();
    }
    // Both boards of `count` rows with the player at `player` (0 based), rank = row + 1, as the
    // answer to a request already sent (so the screen asks for none).
    void Boards(int player, int count)
    {
        m_boards->RequestLeaderboards(false);
        ASSERT_TRUE(m_rig.Settle());
        ASSERT_FALSE(m_boards->ShouldRequestLeaderboards());
        LeaderboardReadResult reply;
        for (int i = 0; i < count; ++i)
            reply.AddScore(LeaderboardScore(i == player ? Me() : 70000 + i, 1000 - i, i + 1, "p", std::nullopt, std::nullopt, std::nullopt));
        const std::string name = m_rig.Game().State().GetLeaderboardName();
        m_boards->OnLeaderboardResults(reply, name, ScoreRequestType::TopScores);
        m_boards->OnLeaderboardResults(reply, name, ScoreRequestType::All);
        ASSERT_TRUE(m_rig.Settle());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(0.02f);
    }
    LeaderboardPopulator& Open(const std::string& previousScreen)
    {
        m_rig.m_links.m_previousScreen = previousScreen;
        engine::SceneManager::LoadScene(LeaderboardPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        auto* screen = engine::Object::FindObjectOfType<LeaderboardPopulator>();
        if (!screen)
            throw std::runtime_error("the tournament leaderboard did not open");
        return *screen;
    }
    static std::string Rank(const LeaderBoardNode& row) { return row.RankText->GetText(); }

    MultiplayerTestRig m_rig;
    LeaderboardManager* m_boards = nullptr;
};

TEST_F(TournamentLeaderboardTest, InResultsThePlayerLastOfTenFillsFourRowsAgainAndTheLastKeepsTheFirstPass)
{
    Boards(9, 10);
    LeaderboardPopulator& screen = Open("ResultMenu");
    EXPECT_FALSE(screen.CameFromMenu());
    EXPECT_EQ(screen.PlayerRank(), 10);
    EXPECT_EQ(screen.PlayerTier(), 1);
    const auto& peers = screen.m_leaderboardNodesPeers;
    ASSERT_EQ(peers.size(), 5u);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Rank(peers[static_cast<std::size_t>(row)]), "#" + std::to_string(row + 7)) << row;
    EXPECT_EQ(Rank(peers[4]), "#10") << "the second pass leaves the fifth row as the first one filled it";
    EXPECT_TRUE(screen.m_animComponent->IsAnimationPlaying("leaderboard_results_placing_4"));
    EXPECT_TRUE(screen.m_nextBtn->ActiveSelf());
    EXPECT_FALSE(screen.m_backBtn->ActiveSelf());
    EXPECT_TRUE(screen.m_middleShareBtn->ActiveSelf());
    EXPECT_EQ(screen.m_leaderboardNodesLeaders[1].RankText->GetText(), "#2");
}

TEST_F(TournamentLeaderboardTest, FromAMenuTheBackButtonShowsAndEveryUpdateLeavesOneCardPerRow)
{
    Boards(2, 10);
    LeaderboardPopulator& screen = Open("MultiplayerModeSelect");
    EXPECT_TRUE(screen.CameFromMenu());
    EXPECT_TRUE(screen.m_backBtn->ActiveSelf());
    EXPECT_FALSE(screen.m_nextBtn->ActiveSelf());
    EXPECT_TRUE(screen.m_rigthShareBtn->ActiveSelf());
    ASSERT_TRUE(screen.PlayerRow());
    EXPECT_EQ(Rank(*screen.PlayerRow()), "#3");

    m_boards->m_OnUpdatedOnLeaderboarScreen.Raise();
    m_boards->m_OnUpdatedOnLeaderboarScreen.Raise();
    for (const LeaderBoardNode& row : screen.m_leaderboardNodesPeers)
        EXPECT_EQ(row.CardHolder->GetTransform()->ChildCount(), 1);
    for (const LeaderBoardNodeLeader& row : screen.m_leaderboardNodesLeaders)
        EXPECT_EQ(row.CardHolder->GetTransform()->ChildCount(), 1);

    screen.m_backBtn->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(m_rig.m_links.m_screens.back(), "MultiplayerModeSelect");
}

TEST_F(TournamentLeaderboardTest, TheModeSelectOpensBothLeaderboards)
{
    engine::SceneManager::LoadScene(MultiplayerModeSelectUIManager::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(1);
    auto* modeSelect = engine::Object::FindObjectOfType<MultiplayerModeSelectUIManager>();
    ASSERT_NE(modeSelect, nullptr);
    for (const char* button : {"StandingsButton", "LeaderboardButton"})
        modeSelect->GetTransform()->Find(button)->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(m_rig.m_links.m_screens, (std::vector<std::string>{"TournamentLeaderboardMenu", "LeaderboardMenu"}));
}

}  // namespace
