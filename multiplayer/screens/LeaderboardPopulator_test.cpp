/*
 * Checks the tournament leaderboard from opening to leaving: which rows it fills, where the
 * player's highlight lands, which buttons show and how it asks for boards it does not have. The
 * fixture loads the real clips and registers the scenes, and Open sets the previous screen, loads
 * the scene and steps two frames. Updates are simulated by raising the board manager's event,
 * which refills the open screen. One test instead holds back a fake server reply to see the screen
 * before and after the boards arrive.
 */
#include "multiplayer/screens/LeaderboardPopulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "backend/testing/FakeOrvaneBackend.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/content/BuiltInResources.h"
#include "backend/UserService.h"
#include "gamedata/decks/DeckData.h"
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
#include "multiplayer/testing/LeaderboardScreenRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "multiplayer/EventRewards.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

// The game's clips from content/, so the screen's placing clip can be seen playing.
class TournamentLeaderboardTest : public ::testing::Test
{
protected:
    TournamentLeaderboardTest()
    {
        // Three steps up from this source file lead from multiplayer/screens to the folder that
        // holds both multiplayer and content. The path must be set before the resources are
        // loaded, and the resources before a scene is built, because the scene builder reads its
        // clips from them.
        engine::App::SetContentPath(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content");
        BuiltInResources::Load();
        CardTemplates::Register();
        LeaderboardPopulator::Register();
        MultiplayerModeSelectUIManager::Register();
    }
    // The content path is global, so it is cleared to keep it from reaching other tests.
    ~TournamentLeaderboardTest() override { engine::App::SetContentPath({}); }

    // The player is a zero-based index, so Boards(8, 10) gives rank 9 of 10.
    void Boards(int player, int count) { m_screens.Boards(player, count, true); }
    void Frames(int count) { m_screens.Frames(count, 0.02f); }
    LeaderboardPopulator& Open(const std::string& previousScreen)
    {
        // Has to be set before the load, since the screen picks its results or menu view from it.
        m_rig.m_links.m_previousScreen = previousScreen;
        engine::SceneManager::LoadScene(LeaderboardPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(2);
        auto* screen = engine::Object::FindObjectOfType<LeaderboardPopulator>();
        if (!screen)
            throw std::runtime_error("the tournament leaderboard did not open");
        return *screen;
    }
    static std::string Rank(const LeaderBoardNode& row) { return row.RankText->GetText(); }

    multiplayer::testing::LeaderboardScreenRig m_screens;
    // These refer to members of m_screens, which therefore has to be declared first.
    MultiplayerTestRig& m_rig = m_screens.m_rig;
    LeaderboardManager*& m_boards = m_screens.m_boards;
};

TEST_F(TournamentLeaderboardTest, InResultsThePlayerLastOfTenFillsFourRowsAgainAndTheRepeatedFifthIsHidden)
{
    Boards(9, 10);
    LeaderboardPopulator& screen = Open("ResultMenu");
    EXPECT_FALSE(screen.CameFromMenu());
    EXPECT_EQ(screen.PlayerRank(), 10);
    EXPECT_EQ(screen.PlayerTier(), 1);
    const auto& peers = screen.m_leaderboardNodesPeers;
    ASSERT_EQ(peers.size(), 5u);
    // The visible rows read #7 to #10, and the player's rank 10 is in the last of them.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Rank(peers[static_cast<std::size_t>(row)]), "#" + std::to_string(row + 7)) << row;
    EXPECT_FALSE(peers[4].EntryObj->ActiveSelf()) << "the fifth row still held the player's entry, now shown in the fourth";
    // Clip names count rows from one, so row index 3 plays the clip ending in 4.
    EXPECT_TRUE(screen.m_animComponent->IsAnimationPlaying("leaderboard_results_placing_4"));
    // The results view swaps the back button for the next button and uses the middle share button.
    EXPECT_TRUE(screen.m_nextBtn->ActiveSelf());
    EXPECT_FALSE(screen.m_backBtn->ActiveSelf());
    EXPECT_TRUE(screen.m_middleShareBtn->ActiveSelf());
    EXPECT_EQ(screen.m_leaderboardNodesLeaders[1].RankText->GetText(), "#2");
}

TEST_F(TournamentLeaderboardTest, TheSecondFillMovesThePlayersHighlightAndShowsNoTeamTwice)
{
    // Rank 9 of 10: the first fill has the player in the fourth row, the second in the third.
    Boards(8, 10);
    LeaderboardPopulator& screen = Open("ResultMenu");
    const auto& peers = screen.m_leaderboardNodesPeers;
    ASSERT_EQ(peers.size(), 5u);
    // The first pass checks the fill made on opening and the second the refill after the event,
    // which must give the same picture.
    for (int update = 0; update < 2; ++update) {
        for (int row = 0; row < 4; ++row) {
            const LeaderBoardNode& peer = peers[static_cast<std::size_t>(row)];
            EXPECT_EQ(Rank(peer), "#" + std::to_string(row + 7)) << row;
            EXPECT_TRUE(peer.EntryObj->ActiveSelf()) << row;
            // Row 2 shows rank 2 + 7 = 9, the player's own. Comparing with row == 2 also proves
            // that the highlight left the fourth row, where the first fill had put it.
            EXPECT_EQ(peer.BackgroundPlayer->ActiveSelf(), row == 2) << "row " << row << " after update " << update;
            EXPECT_FALSE(peer.BackgroundFirst->ActiveSelf()) << row;
        }
        EXPECT_FALSE(peers[4].EntryObj->ActiveSelf()) << "its entry, rank 10, shows in the fourth row";
        ASSERT_TRUE(screen.PlayerRow());
        EXPECT_EQ(Rank(*screen.PlayerRow()), "#9");
        // Refills the screen for the next pass. The raise at the end of the second pass has no
        // checks after it.
        m_boards->m_OnUpdatedOnLeaderboarScreen.Raise();
    }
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

    // Two refills on top of the opening one: a holder with more than one child would mean that an
    // old card was left behind.
    m_boards->m_OnUpdatedOnLeaderboarScreen.Raise();
    m_boards->m_OnUpdatedOnLeaderboarScreen.Raise();
    for (const LeaderBoardNode& row : screen.m_leaderboardNodesPeers)
        EXPECT_EQ(row.CardHolder->GetTransform()->ChildCount(), 1);
    for (const LeaderBoardNodeLeader& row : screen.m_leaderboardNodesLeaders)
        EXPECT_EQ(row.CardHolder->GetTransform()->ChildCount(), 1);

    // Goes through the listener bound by the scene builder. The rig's links record the requested
    // screen, so the last entry shows where the button leads.
    screen.m_backBtn->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    EXPECT_EQ(m_rig.m_links.m_screens.back(), "MultiplayerModeSelect");
}

TEST_F(TournamentLeaderboardTest, WithoutBoardsItAsksForThemAndFillsWhenTheyArrive)
{
    ASSERT_TRUE(m_boards->ShouldRequestLeaderboards());
    // The screen's request is answered with three rows (the player second) once the test lets it.
    const std::int64_t me = m_screens.Me();
    // The handler waits on this flag while the test goes on, so it is atomic, and shared ownership
    // keeps it alive for as long as the handler needs it.
    auto release = std::make_shared<std::atomic<bool>>(false);
    m_rig.Game().Server().Backend().Backend().Handle("/leaderboards/get", [release, me](const Tarnby::Orvane::Testing::FakeBackendCall&) {
        // At most 500 waits of 10 ms, about five seconds, so a test that stops early cannot block
        // the handler for good.
        for (int wait = 0; wait < 500 && !*release; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        JsonList rows;
        for (int i = 0; i < 3; ++i) {
            JsonDictionary row;
            // The reply holds users 70000, the player and 70002, with ranks 1 to 3 and scores
            // 1000, 999 and 998.
            row.Set("user_id", i == 1 ? me : 70000 + i);
            row.Set("rank", i + 1);
            row.Set("score", 1000 - i);
            row.Set("alias", "p");
            rows.emplace_back(std::move(row));
        }
        JsonDictionary reply;
        reply.Set("leaderboard", JsonValue(std::move(rows)));
        return Tarnby::Orvane::Testing::FakeBackendReply::Json(reply);
    });
    // The same three users as in the reply are given a public state, and this happens before the
    // screen sends its request.
    for (const std::int64_t user : {std::int64_t{70000}, me, std::int64_t{70002}})
        m_rig.SetPublicState(user, std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
    LeaderboardPopulator& screen = Open("MultiplayerModeSelect");
    EXPECT_FALSE(m_boards->ShouldRequestLeaderboards()) << "the screen asked for the boards";
    // The reply is still being held here, so an empty label shows that the screen opened without
    // waiting for it.
    EXPECT_EQ(Rank(screen.m_leaderboardNodesPeers[0]), "");

    *release = true;
    // Settling comes after the flag is released; until then the handler would sit in its wait
    // loop.
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_boards->GetCurrentState(), LEADERBOARD_STATE::LeaderboardSuccess);
    EXPECT_EQ(Rank(screen.m_leaderboardNodesPeers[0]), "#1");
    EXPECT_EQ(screen.PlayerRank(), 2);
}

TEST_F(TournamentLeaderboardTest, TheModeSelectOpensBothLeaderboards)
{
    engine::SceneManager::LoadScene(MultiplayerModeSelectUIManager::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(1);
    auto* modeSelect = engine::Object::FindObjectOfType<MultiplayerModeSelectUIManager>();
    ASSERT_NE(modeSelect, nullptr);
    for (const char* button : {"StandingsButton", "LeaderboardButton"})
        modeSelect->GetTransform()->Find(button)->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Comparing the complete list also catches a click that changes screens twice or in the wrong
    // order.
    EXPECT_EQ(m_rig.m_links.m_screens, (std::vector<std::string>{"TournamentLeaderboardMenu", "LeaderboardMenu"}));
}

}  // namespace
