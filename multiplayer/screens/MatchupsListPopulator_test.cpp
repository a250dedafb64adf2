/*
 * Checks the rival list by opening its registered scene on a test rig and reading the widgets
 * back. The fixture swaps in a leaderboard manager, registers the scene and sets an event that is
 * still running; tests then write matches, cash or an expiry time into the rig's state. That state
 * has to be written before the screen opens or be followed by a refill, because rows are copied
 * into widgets and not read live. Popups, clips and screen changes are recorded by the rig's links
 * and compared as lists.
 */
#include "multiplayer/screens/MatchupsListPopulator.h"

#include <gtest/gtest.h>

#include "app/cards/CardTemplates.h"
#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "model/MatchUpManagerSave.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

// Builds a team string in which the name, the colour id and the ring count vary and the rest stays
// fixed. The ring count is the last field.
std::string TeamWithRings(int rings, const std::string& name = "VORLINS", int colours = 6)
{
    return "4,2728,3,2856,5,224,6,2680,5,2712,1," + name + "," + std::to_string(colours) + ",0,2," + std::to_string(rings);
}

class RivalMenuTest : public ::testing::Test
{
protected:
    RivalMenuTest()
    {
        // The rig's leaderboards make way for a new component, and the rig's pointer is cleared so
        // that it does not refer to the destroyed one.
        engine::Object::DestroyImmediate(m_rig.m_leaderboards->GetSceneObject());
        m_rig.m_leaderboards = nullptr;
        engine::SceneObject::Create("Boards")->AddComponent<LeaderboardManager>();
        CardTemplates::Register();
        MatchupsListPopulator::Register();
        ExpireIn(3600);
    }

    // Counts from the rig's server time: 0 is an event that has just ended, a negative value one
    // already past.
    void ExpireIn(std::int64_t seconds) { m_rig.Game().State().SetPVPEventExpiryTime(m_rig.Game().Manager().GetServerTime() + seconds); }
    // Replaces the stored matches with one per entry. Entry i gets match id i + 1 and rank 1000 *
    // (i + 1), so the first row reads #1,000; nullopt is a rival without a team string.
    void Matchups(const std::vector<std::optional<std::string>>& states)
    {
        m_rig.Save().CurrentMatches.clear();
        for (std::size_t i = 0; i < states.size(); ++i) {
            MatchUp match;
            match.m_matchId = static_cast<int>(i) + 1;
            match.m_playerId = std::to_string(100 + i);
            match.m_rank = 1000 * static_cast<int>(i + 1);
            match.m_publicUserState = states[i];
            m_rig.Save().CurrentMatches.push_back(std::move(match));
        }
        m_rig.Save().NewMatchesAllowed = false;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
    }
    MatchupsListPopulator& Open()
    {
        // One frame is stepped before the screen is looked up. A reference cannot be empty, so a
        // screen that did not open ends the test with an exception.
        engine::SceneManager::LoadScene(MatchupsListPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(1);
        auto* screen = engine::Object::FindObjectOfType<MatchupsListPopulator>();
        if (!screen)
            throw std::runtime_error("the rival menu did not open");
        return *screen;
    }
    // Gives one flag per badge in level order, so a single true at index 3 is the fourth badge.
    static std::vector<bool> Badges(const MultiplayerScreens::RingBadges& badges)
    {
        std::vector<bool> shown;
        for (const auto& badge : badges)
            shown.push_back(badge->ActiveSelf());
        return shown;
    }

    MultiplayerTestRig m_rig;
};

TEST_F(RivalMenuTest, AnExpiryAtTheServerTimeHidesTheTimeAndOneSecondMoreShowsIt)
{
    ExpireIn(0);
    EXPECT_FALSE(Open().m_bannerTimeText->GetSceneObject()->ActiveSelf());
    // Open finds the screen by type, so the first one has to be gone before the second is opened.
    engine::SceneManager::UnloadScene(MatchupsListPopulator::SCENE_NAME);
    Frames(1);

    ExpireIn(1);
    MatchupsListPopulator& screen = Open();
    EXPECT_TRUE(screen.m_bannerTimeText->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen.m_bannerTimeText->GetText(), "0m 1s");
}

TEST_F(RivalMenuTest, RowsShowRankNameAndRingLevelAndRefillsKeepOneCardPerHolder)
{
    Matchups({TeamWithRings(0, "ZERO"), TeamWithRings(24), TeamWithRings(25)});
    MatchupsListPopulator& screen = Open();
    EXPECT_EQ(screen.m_rankTxtObjs[0]->GetText(), "#1,000");
    EXPECT_EQ(screen.m_teamNameTxtObjs[0]->GetText(), "ZERO");
    EXPECT_EQ(Badges(screen.m_rankRings.m_rival1), std::vector<bool>(5, false));
    // 24 and 25 rings lie on either side of a level boundary: the fourth badge for one, the fifth
    // for the other.
    EXPECT_EQ(Badges(screen.m_rankRings.m_rival2), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(Badges(screen.m_rankRings.m_rival3), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(screen.m_rankTxtObjs[3]->GetText(), "") << "a missing fourth rival leaves its row as laid out";

    // Two refills with no frame in between: an old card has to leave its holder at once, or the
    // child count would be above 1.
    screen.ChangeUi();
    screen.ChangeUi();
    for (std::size_t row = 0; row < 3; ++row)
        EXPECT_EQ(screen.m_cardHolders[row]->GetTransform()->ChildCount(), 1) << row;
    EXPECT_EQ(screen.m_cardHolders[3]->GetTransform()->ChildCount(), 0);
}

TEST_F(RivalMenuTest, ARowWithoutARivalSaysSoAndOffersNoMatchUntilOneArrives)
{
    Matchups({TeamWithRings(3, "FIRST"), TeamWithRings(3, "SECOND"), TeamWithRings(3, "THIRD")});
    MatchupsListPopulator& screen = Open();
    // Reaches a part through the card holder's parent, which is the row. A part that is not found
    // reads as hidden.
    const auto row = [&screen](std::size_t i, const char* part) {
        engine::Transform* found = screen.m_cardHolders[i]->GetTransform()->Parent()->Find(part);
        return found ? found->GetSceneObject()->ActiveSelf() : false;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row(i, "PlayButton")) << i;
        EXPECT_TRUE(row(i, "TeamName")) << i;
        EXPECT_FALSE(row(i, "NoRival")) << i;
    }
    EXPECT_FALSE(row(3, "PlayButton"));
    EXPECT_FALSE(row(3, "TeamName"));
    EXPECT_TRUE(row(3, "NoRival"));

    Matchups({TeamWithRings(3, "FIRST"), TeamWithRings(3, "SECOND"), TeamWithRings(3, "THIRD"), TeamWithRings(3)});
    // The stored list alone does not touch the row; the event raised by this refill switches it
    // from notice to play button.
    screen.ChangeUi();
    EXPECT_TRUE(row(3, "PlayButton"));
    EXPECT_FALSE(row(3, "NoRival"));
}

TEST_F(RivalMenuTest, HostileTeamStringsNeverCrashAndShowNoNameOrCard)
{
    // Two strings that are too short, one with a colour id far out of range, and a rival with no
    // string at all.
    Matchups({std::string("4,1"), std::string("x"), TeamWithRings(3, "FARCOLOUR", 9999), std::nullopt});
    MatchupsListPopulator& screen = Open();
    EXPECT_EQ(screen.m_teamNameTxtObjs[0]->GetText(), "");
    EXPECT_EQ(screen.m_cardHolders[0]->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(screen.m_teamNameTxtObjs[2]->GetText(), "FARCOLOUR") << "a colour id outside the table falls back to row 0";
    EXPECT_EQ(screen.m_cardHolders[2]->GetTransform()->ChildCount(), 1);
}

TEST_F(RivalMenuTest, ARefreshCostingAllTheCashLeavesNoneAndShowsTheDoubledPrice)
{
    m_rig.StoreFourMatchups(false);
    // Cash equals the price exactly, which is enough. The first refresh takes 500 and moves the
    // price to 1,000; the second finds 0 cash, shows the popup and takes nothing.
    m_rig.Game().State().SetCash(500);
    MatchupsListPopulator& screen = Open();
    EXPECT_EQ(screen.m_refreshCostTxt->GetText(), "500");
    screen.RefreshMatchups();
    EXPECT_EQ(m_rig.Game().State().GetCash(), 0);
    EXPECT_EQ(screen.m_refreshCostTxt->GetText(), "1,000");
    EXPECT_TRUE(m_rig.m_links.m_popups.empty());

    screen.RefreshMatchups();
    EXPECT_EQ(m_rig.m_links.m_popups, std::vector<std::string>{MatchupsListPopulator::NOT_ENOUGH_SILVER_POPUP});
    EXPECT_EQ(m_rig.Game().State().GetCash(), 0);
}

TEST_F(RivalMenuTest, BackPlaysTheOutClipThenGoesToModeSelectOrAfterTheEventToNoTournament)
{
    MatchupsListPopulator& screen = Open();
    screen.BackOnClick();
    // The same open screen is used again: the destination is worked out at each click, so the
    // ended event changes it.
    ExpireIn(-5);
    screen.BackOnClick();
    EXPECT_EQ(m_rig.m_links.m_clips, (std::vector<std::string>{"multiplayer_rival_menu_out", "multiplayer_rival_menu_out"}));
    EXPECT_EQ(m_rig.m_links.m_screens, (std::vector<std::string>{"MultiplayerModeSelect", "MultiplayerNoTournament"}));
}

TEST_F(RivalMenuTest, PlayingARivalStartsThatMatchup)
{
    m_rig.StoreFourMatchups(false);
    // Row index 2 is the third match, which carries id 3.
    Open().OnPlayMatchup(2);
    ASSERT_NE(m_rig.m_matchUps->CurrentMatchup(), nullptr);
    EXPECT_EQ(m_rig.m_matchUps->CurrentMatchup()->m_matchId, 3);
}

}  // namespace

namespace {

TEST_F(RivalMenuTest, APlayerWithoutARowShowsRankZeroAndTheLabelKeepsOneReplacement)
{
    MatchupsListPopulator& screen = Open();
    LocaliseText* rank = screen.m_rankingTextLocalise.Get();
    EXPECT_TRUE(rank->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(rank->Key(), "EVENT_RANK_TEMPLATE");
    // Opening the screen has already filled the label, so this second call shows that the
    // replacement is overwritten and not added to.
    screen.SetRankText();
    ASSERT_EQ(rank->Replacements().size(), 1u);
    EXPECT_EQ(rank->Replacements().front().Value, "0");
}

}  // namespace
