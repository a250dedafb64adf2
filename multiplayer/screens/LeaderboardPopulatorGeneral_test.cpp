/*
 * Checks the general leaderboard menu and the league popup by loading their registered scenes and
 * reading what ends up on them. A test usually fills the boards through the shared rig, opens the
 * screen with a chosen previous screen, steps some frames and then looks at rows, cards or HUD
 * flags. The previous screen's name decides whether the menu behaves as a results view or as a
 * menu view, so it has to be set before the scene loads. The last test applies the real layout
 * file and measures the cards against their holders and labels.
 */
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cards/CardTemplates.h"
#include "app/hud/UIHUDManager.h"
#include "app/ui/ScreenLayout.h"
#include "engine/Resources.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/testing/LeaderboardScreenRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "multiplayer/EventRewards.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

/// Holds the share's completion until the test lets it go.
class HeldShare : public engine::Behaviour, public ILeaderboardScreenParts
{
public:
    // Keeps the callback without calling it, so a test can look at the screen while the capture is
    // still pending and then finish it by calling m_done.
    void ShareScreenshot(std::function<void()> done) override { m_done = std::move(done); }

    // Empty until a share is requested, which is how the test can tell that the request got
    // through.
    std::function<void()> m_done;
};

class LeaderboardMenuTest : public ::testing::Test
{
protected:
    // The templates and both scenes have to be registered before a test loads a scene by name, so
    // it is done here and not in the tests.
    LeaderboardMenuTest()
    {
        CardTemplates::Register();
        LeaderboardPopulatorGeneral::Register();
        LeagueInfoLuaFunctions::Register();
    }

    // The player is a zero-based index into the board: Boards(9, 10) puts the player tenth of ten.
    void Boards(int player, int count) { m_screens.Boards(player, count, false); }
    void Frames(int count) { m_screens.Frames(count, 0.1f); }
    // The links are set before the load because the screen reads the previous screen's name to
    // choose its view. One frame is stepped so the screen has started before a test reads it. A
    // missing screen throws, since gtest's fatal assertions cannot be used in a function that
    // returns a value.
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

    multiplayer::testing::LeaderboardScreenRig m_screens;
    // Both references point into m_screens, so m_screens has to stay declared above them: members
    // are initialised in the order of declaration.
    MultiplayerTestRig& m_rig = m_screens.m_rig;
    LeaderboardManager*& m_boards = m_screens.m_boards;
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
    // Row 0 reads #7 and row 3 reads #10, so the window ends at the player, who has rank 10.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Rank(peers[static_cast<std::size_t>(row)]), "#" + std::to_string(row + 7));
    EXPECT_FALSE(Shown(peers[4]));
    // The difference counts from zero, so 3 means the fourth row.
    EXPECT_EQ(screen.UserPeerIndex() - screen.StartPeerIndex(), 3) << "the fourth placing clip";
    EXPECT_EQ(Rank(screen.m_leaderboardNodesLeader[1]), "#2");
}

TEST_F(LeaderboardMenuTest, FromAMenuThePlayerThirdOfTenIsInTheThirdRowAndEachRowKeepsOneCard)
{
    // Index 2 is rank 3, and because the window starts at index 0 the player also lands in row 2.
    Boards(2, 10);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");
    EXPECT_TRUE(screen.CameFromMenu());
    const auto& peers = screen.m_leaderboardNodesPeers;
    EXPECT_EQ(Rank(peers[2]), "#3");
    EXPECT_EQ(screen.StartPeerIndex(), 0);
    EXPECT_FALSE(Shown(peers[4])) << "a menu keeps one row free";

    // Opening has already filled the rows once. A refill that added a card without removing the
    // old one would leave more than one child in the holder.
    screen.Populate();
    screen.Populate();
    for (std::size_t row = 0; row < 4; ++row)
        EXPECT_EQ(peers[row].CardHolder->GetTransform()->ChildCount(), 1) << row;
}

// Offline no board has arrived: the rows keep what they show as laid out and the coach says nothing.
TEST_F(LeaderboardMenuTest, WithoutTheBoardsTheRowsStayAsLaidOutAndTheCoachIsHidden)
{
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");
    ASSERT_TRUE(screen.m_coachNode);
    EXPECT_FALSE(screen.m_coachNode->ActiveSelf());
    // Both lists hold the same row type, so one loop over their addresses covers leaders and
    // peers.
    for (const auto* rows : {&screen.m_leaderboardNodesLeader, &screen.m_leaderboardNodesPeers})
        for (const LeaderBoardNodeGeneral& row : *rows) {
            EXPECT_TRUE(Shown(row));
            EXPECT_EQ(Rank(row), "");
        }
    // With no board to look the player up in, the rank reads 1, not 0 or a negative number.
    EXPECT_EQ(screen.PlayerRank(), 1);
}

TEST_F(LeaderboardMenuTest, AShareHidesTheHudAndRestoresItAsItWas)
{
    Boards(0, 3);
    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    auto* share = engine::SceneObject::Create("Share")->AddComponent<HeldShare>();
    // The three flags are deliberately mixed: a restore that simply turned everything back on
    // would fail the navigation check at the end.
    hud->ShowEnergyBar(true);
    hud->ShowNavigationHUD(false);
    hud->ShowTopHUD(true);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");

    screen.GAShareScreenshotOnClick();
    // The request is not made within the click itself as far as this test assumes, so some frames
    // are stepped before m_done is looked at.
    Frames(3);
    ASSERT_TRUE(share->m_done) << "the capture was asked for";
    EXPECT_FALSE(hud->ShowEnergyBar());
    EXPECT_FALSE(hud->ShowTopHUD());
    // No frame is stepped after this call, so the HUD has to come back within the callback itself.
    share->m_done();
    EXPECT_TRUE(hud->ShowEnergyBar());
    EXPECT_FALSE(hud->ShowNavigationHUD());
    EXPECT_TRUE(hud->ShowTopHUD());
}

TEST_F(LeaderboardMenuTest, TheLeaguePopupLightsOnlyThePlayersLeague)
{
    // Partitions count from one and the canvas groups from zero, so partition 2 lights index 1 and
    // the other four stay at half alpha.
    m_rig.Game().State().SetPVPEventPartition(2);
    engine::SceneManager::LoadScene(LeagueInfoLuaFunctions::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(2);
    auto* popup = engine::Object::FindObjectOfType<LeagueInfoLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_partitionsCanvasGroups.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(popup->m_partitionsCanvasGroups[i]->Alpha(), i == 1 ? 1.0f : 0.5f) << i;
}

// Tells whether something at or below root reaches the draw list. A command is a variant, so the
// visitor reads m_source from whichever kind it holds; commands without a source graphic are
// skipped.
bool DrawsIn(const engine::SceneObject& root)
{
    for (const engine::ui::DrawCommand& command : engine::ui::BuildDrawList().m_commands) {
        const engine::ui::Graphic* source = std::visit([](const auto& c) { return c.m_source; }, command);
        if (source && source->GetSceneObject()->GetTransform()->IsChildOf(root.GetTransform()))
            return true;
    }
    return false;
}

TEST_F(LeaderboardMenuTest, TheMenuAndTheLeaguePopupAreCanvasesAndThePopupsCloseButtonClosesIt)
{
    engine::Screen::SetResolution(1080, 1920);
    // The manager has to exist before the popup opens, because the popup stack checked below
    // belongs to it.
    auto* transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
    Boards(0, 3);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");
    EXPECT_NE(screen.GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(DrawsIn(*screen.GetSceneObject()));

    transitions->ShowPopup(LeagueInfoLuaFunctions::SCENE_NAME);
    Frames(2);
    auto* popup = engine::Object::FindObjectOfType<LeagueInfoLuaFunctions>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_TRUE(transitions->PopupStackContains(LeagueInfoLuaFunctions::SCENE_NAME));
    // Invoking the button's own click event covers the wiring from the button to the popup stack,
    // which a direct call to close the popup would miss.
    popup->GetSceneObject()->GetTransform()->Find("CloseButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Closing is given two frames before both effects are checked: the name has left the stack and
    // the popup object is gone.
    Frames(2);
    EXPECT_FALSE(transitions->PopupStackContains(LeagueInfoLuaFunctions::SCENE_NAME));
    EXPECT_EQ(engine::Object::FindObjectOfType<LeagueInfoLuaFunctions>(), nullptr);
}

}  // namespace

namespace {

// The object must have a RectTransform, because the cast is unchecked. The test below reads
// element 0 as the corner with the lowest x and y and element 2 as the one with the highest.
std::array<engine::Vector3, 4> Corners(const engine::SceneObject& object)
{
    return static_cast<const engine::ui::RectTransform*>(object.GetTransform())->GetWorldCorners();
}

// Each row's captain card stays in its holder, clear of the rank and the team's name.
TEST_F(LeaderboardMenuTest, EachRowsCardStaysInItsHolderBesideTheTeamsName)
{
    // The screen as the game lays it out.
    std::ifstream file(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "Layouts" /
                       (std::string(LeaderboardPopulatorGeneral::SCENE_NAME) + ".json"));
    std::stringstream layout;
    layout << file.rdbuf();
    // A file that could not be opened leaves the stream empty, so the test stops here and does not
    // go on to measure a screen without its layout.
    ASSERT_FALSE(layout.str().empty());
    // The layout text and the hook go in before Open, so they are in place when the scene is
    // built.
    engine::Resources::AddText(ScreenLayout::AssetName(LeaderboardPopulatorGeneral::SCENE_NAME), layout.str());
    ScreenLayout::Install();
    // The resolution is global, so the old size is kept to be put back at the end.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH), static_cast<int>(ScreenLayout::DESIGN_HEIGHT), false);
    Boards(2, 10);
    LeaderboardPopulatorGeneral& screen = Open("MultiplayerModeSelect");
    Frames(2);
    // Counts the rows really measured. Rows are skipped below, and without the final check the
    // test would pass even if it had skipped them all.
    int checked = 0;
    for (const auto* rows : {&screen.m_leaderboardNodesLeader, &screen.m_leaderboardNodesPeers})
        for (const LeaderBoardNodeGeneral& row : *rows) {
            if (!Shown(row) || row.CardHolder->GetTransform()->ChildCount() != 1)
                continue;
            const auto card = Corners(*row.CardHolder->GetTransform()->GetChild(0)->GetSceneObject());
            const auto holder = Corners(*row.CardHolderObject);
            EXPECT_GT(card[2].x - card[0].x, 1.0f) << "the card has a size";
            // Half a unit of slack allows for rounding: a holder from 100 to 200 accepts a card
            // from 99.5 to 200.5.
            EXPECT_GE(card[0].x, holder[0].x - 0.5f);
            EXPECT_LE(card[2].x, holder[2].x + 0.5f);
            EXPECT_GE(card[0].y, holder[0].y - 0.5f);
            EXPECT_LE(card[2].y, holder[2].y + 0.5f);
            for (const engine::ui::Text* label : {row.TeamNameText.Get(), row.RankText.Get()})
                if (label) {
                    const auto text = Corners(*label->GetSceneObject());
                    // The card may sit on either side of the label. A card ending at 60 passes
                    // beside text starting at 59.6, because 60 is not above 60.1.
                    EXPECT_TRUE(card[2].x <= text[0].x + 0.5f || card[0].x >= text[2].x - 0.5f)
                        << label->GetSceneObject()->Name() << ": card " << card[0].x << "-" << card[2].x << ", text "
                        << text[0].x << "-" << text[2].x;
                }
            ++checked;
        }
    EXPECT_GE(checked, 4);
    // The hook and the resolution outlive the test, so both are reset for whichever test runs
    // next.
    engine::SceneManager::SetSceneBuiltHook({});
    engine::Screen::SetResolution(width, height, false);
}

}  // namespace
