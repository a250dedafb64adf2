#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"

#include <gtest/gtest.h>

#include "app/cards/CardTemplates.h"
#include "app/hud/UIHUDManager.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/EventRewards.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;
using LeaderboardReadResult = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult;
using LeaderboardScore = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardScore;

/// Holds the share's completion until the test lets it go.
class HeldShare : public engine::Behaviour, public ILeaderboardScreenParts
{
public:
    void ShareScreenshot(std::function<void()> done) override { m_done = std::move(done); }
    void DressOpponentUniform(int, const engine::Color&, const engine::Color&) override {}

    std::function<void()> m_done;
};

class LeaderboardMenuTest : public ::testing::Test
{
protected:
    LeaderboardMenuTest()
    {
        engine::Object::DestroyImmediate(m_rig.m_leaderboards->GetSceneObject());
        m_rig.m_leaderboards = nullptr;
        engine::SceneObject* managers = engine::SceneObject::Create("Boards");
        m_boards = managers->AddComponent<LeaderboardManager>();
        auto* rewards = managers->AddComponent<EventRewardManager>();
        rewards->EventRewards = std::make_shared<EventRewards>();
        rewards->ParseRewardsFromOrvaneMessage(JSON::Deserialise(R"([{"min_rank": 1, "max_rank": 3}, {"min_rank": 4, "max_rank": 50}])").AsList());
        m_rig.Game().State().SetPVPEventExpiryTime(m_rig.Game().Manager().GetServerTime() + 3600);
        CardTemplates::Register();
        LeaderboardPopulatorGeneral::Register();
        LeagueInfoLuaFunctions::Register();
    }

    std::int64_t Me()
    {
        return m_rig.Game().Server().Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>()->CurrentUser()->OrvaneID();
    }
    // Both boards of `count` rows with the player at `player` (0 based), rank = row + 1.
    void Boards(int player, int count)
    {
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
            m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
    }
    LeaderboardPopulatorGeneral& Open(const std::string& previousScreen)
    {
        m_rig.m_links.m_activeScene = LeaderboardPopulatorGeneral::SCENE_NAME;
        m_rig.m_links.m_previousScreen = previousScreen;
        engine::SceneManager::LoadScene(LeaderboardPopulatorGeneral::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(1);
        auto* screen = engine::Object::FindObjectOfType<LeaderboardPopulatorGeneral>();
        if (!screen)
            throw std::runtime_error("the leaderboard menu did not open");
        return *screen;
    }
    static std::string Rank(const LeaderBoardNodeGeneral& row) { return row.RankText->GetText(); }
    static bool Shown(const LeaderBoardNodeGeneral& row) { return row.EntryObj->ActiveSelf(); }

    MultiplayerTestRig m_rig;
    LeaderboardManager* m_boards = nullptr;
};

TEST_F(LeaderboardMenuTest, InResultsThePlayerLastOfTenShowsInTheFourthRowAndTheFifthIsHidden)
{
    Boards(9, 10);
    LeaderboardPopulatorGeneral& screen = Open("ResultMenu");
    EXPECT_FALSE(screen.CameFromMenu());
    EXPECT_EQ(screen.PlayerRank(), 10);
    EXPECT_EQ(screen.PlayerTier(), 1);
    const auto& peers = screen.m_leaderboardNodesPeers;
    ASSERT_EQ(peers.size(), 5u);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Rank(peers[static_cast<std::size_t>(row)]), "#" + std::to_string(row + 7));
    EXPECT_FALSE(Shown(peers[4]));
    EXPECT_EQ(screen.UserPeerIndex() - screen.StartPeerIndex(), 3) << "the fourth placing clip";
    EXPECT_EQ(Rank(screen.m_leaderboardNodesLeader[1]), "#2");
}

TEST_F(LeaderboardMenuTest, FromAMenuThePlayerThirdOfTenIsInTheThirdRowAndEachRowKeepsOneCard)
{
    Boards(2, 10);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");
    EXPECT_TRUE(screen.CameFromMenu());
    const auto& peers = screen.m_leaderboardNodesPeers;
    EXPECT_EQ(Rank(peers[2]), "#3");
    EXPECT_EQ(screen.StartPeerIndex(), 0);
    EXPECT_FALSE(Shown(peers[4])) << "a menu keeps one row free";

    screen.Populate();
    screen.Populate();
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(peers[row].CardHolder->GetTransform()->ChildCount(), 1) << row;
}

TEST_F(LeaderboardMenuTest, AShareHidesTheHudAndRestoresItAsItWas)
{
    Boards(0, 3);
    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    auto* share = engine::SceneObject::Create("Share")->AddComponent<HeldShare>();
    hud->ShowEnergyBar(true);
    hud->ShowNavigationHUD(false);
    hud->ShowTopHUD(true);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");

    screen.GAShareScreenshotOnClick();
    Frames(3);
    ASSERT_TRUE(share->m_done) << "the capture was asked for";
    EXPECT_FALSE(hud->ShowEnergyBar());
    EXPECT_FALSE(hud->ShowTopHUD());
    share->m_done();
    EXPECT_TRUE(hud->ShowEnergyBar());
    EXPECT_FALSE(hud->ShowNavigationHUD());
    EXPECT_TRUE(hud->ShowTopHUD());
}

TEST_F(LeaderboardMenuTest, TheLeaguePopupLightsOnlyThePlayersLeague)
{
    m_rig.Game().State().SetPVPEventPartition(2);
    engine::SceneManager::LoadScene(LeagueInfoLuaFunctions::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(2);
    auto* popup = engine::Object::FindObjectOfType<LeagueInfoLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_partitionsCanvasGroups.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(popup->m_partitionsCanvasGroups[i]->Alpha(), i == 1 ? 1.0f : 0.5f) << i;
}

}  // namespace
