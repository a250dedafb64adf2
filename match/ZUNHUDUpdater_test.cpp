/*
 * Drives the HUD updater through a loaded match and checks what reaches the match window, the
 * pause window and the shared pause record. Each test calls LoadWithWindows first, because the
 * fixture's accessors dereference the scene parts without a null check. The tests then call the
 * updater and read labels, active flags and playing clips back from the windows. Where an outcome
 * depends on time passing, they step the scene with Frames or run a single HUD update by hand.
 */
#include "match/ZUNHUDUpdater.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/cards/UICard.h"
#include "app/content/BuiltInResources.h"
#include "app/cards/CardButtonProperties.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/testing/MatchTestScene.h"
#include "match/GamePauseData.h"

namespace {

/// A match with its windows, their clips read from the project's content.
class HUDTest : public MatchTestScene
{
protected:
    // The framework builds a new fixture for each test, so the resources are loaded before the
    // test body asks for the match.
    HUDTest() { BuiltInResources::Load(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources"); }

    void LoadWithWindows() { LoadMatch({true}); }
    ZUNHUDUpdater& HUD() { return *m_parts.m_hud; }
    UICardGameWindow& Window() { return *m_parts.m_cardGameWindow; }
    UICardGameWindowPause& Pause() { return *m_parts.m_cardGameWindowPause; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
    // A label that is not bound reads as "(none)", so the comparison fails with a readable text
    // instead of a null dereference.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label ? label->GetText() : "(none)"; }
    static std::string KeyOf(const engine::Ref<LocaliseText>& label) { return label ? label->Key() : "(none)"; }
};

TEST_F(HUDTest, ScoresNamesClockAndQuarterReachEveryPlaceThatShowsThem)
{
    LoadWithWindows();
    // The two scores differ, so a label wired to the wrong side would fail.
    HUD().SetPlayerScore(12);
    HUD().SetOpponentScore(9);
    HUD().SetTeamNames("Hawks", "Owls");
    for (const engine::Ref<engine::ui::Text>* label :
         {&Window().PlayerScoreText, &Window().PlayerScoreOutlineText, &Window().LoadingOutPlayerScore, &Pause().PlayerScoreText})
        EXPECT_EQ(TextOf(*label), "12");
    for (const engine::Ref<engine::ui::Text>* label : {&Window().OpponentScoreText, &Window().OpponentScoreOutlineText,
                                                       &Window().LoadingOutOpponentScore, &Pause().OpponentScoreText})
        EXPECT_EQ(TextOf(*label), "9");
    for (const engine::Ref<engine::ui::Text>* label :
         {&Window().PlayerTeamName, &Window().LoadingOutPlayerTeamName, &Pause().PlayerTeamName})
        EXPECT_EQ(TextOf(*label), "Hawks");
    EXPECT_EQ(TextOf(Window().OpponentTeamName), "Owls");
    EXPECT_EQ(TextOf(Pause().OpponentTeamName), "Owls");
    // The record is fetched after the setters have run, so these values must have come through the
    // HUD calls above.
    const GamePauseData& record = *GamePauseData::Shared();
    EXPECT_EQ(record.PlayerScore, 12);
    EXPECT_EQ(record.OpponentScore, 9);
    EXPECT_EQ(record.PlayerName, "Hawks");
    EXPECT_EQ(record.OpponentName, "Owls");

    struct ClockCase
    {
        float m_time, m_max, m_fill;
    };
    // 360 of 720 fills half the roundel. A time of -3 out of 30 would give -0.1, so it must be
    // held at 0, and 30 of 30 is the full end of the range.
    for (const ClockCase& c : {ClockCase{360, 720, 0.5f}, ClockCase{-3, 30, 0.0f}, ClockCase{30, 30, 1.0f}}) {
        HUD().UpdateMatchTime(c.m_time, c.m_max);
        for (const engine::Ref<engine::ui::Image>* roundel :
             {&Window().TimeRoundel, &Window().TimeRoundelRed, &Pause().TimeRoundel, &Pause().TimeRoundelRed})
            EXPECT_FLOAT_EQ((*roundel)->FillAmount(), c.m_fill) << c.m_time;
    }
    // The shown quarter stays within 1 to 4: 0 is raised to 1, 5 is lowered to 4, and 3 passes
    // through as it is.
    for (const auto& [quarter, shown] : {std::pair{0, "1"}, std::pair{5, "4"}, std::pair{3, "3"}}) {
        HUD().SetQuarter(quarter);
        EXPECT_EQ(TextOf(Window().QuarterNum), shown);
        EXPECT_EQ(TextOf(Pause().QuarterNum), shown);
    }
}

TEST_F(HUDTest, SetUpBarsTapsOnTheCardGameLineUpAndTellsThePauseCardsWhoseTheyAre)
{
    LoadWithWindows();
    // Cards in the match window must refuse taps after set-up, while the pause window's card
    // checked at the end must accept them.
    for (const auto* cards : {&Window().PlayerCardNodes, &Window().OpponentCardNodes})
        for (const engine::Ref<UICard>& card : *cards)
            EXPECT_FALSE(card->Button->Interactable());
    // The cast gives null when the button carries another kind of properties, so the assertions
    // below stop the test before either pointer is used.
    const auto* player = dynamic_cast<CardButtonProperties*>(Pause().PlayerCardNodes[1]->GetButtonProperties());
    const auto* opponent = dynamic_cast<CardButtonProperties*>(Pause().OpponentCardNodes[1]->GetButtonProperties());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_TRUE(player->IsPlayersAthlete());
    // The player's side is matched by the card instance itself, the opponent's by an index equal
    // to the node's PlayerID.
    EXPECT_EQ(player->GetCardInstance(), Pause().PlayerCardNodes[1]->GetCardInstance());
    EXPECT_FALSE(opponent->IsPlayersAthlete());
    EXPECT_EQ(opponent->CardIndex(), Pause().OpponentCardNodes[1]->PlayerID());
    EXPECT_TRUE(Pause().PlayerCardNodes[1]->Button->Interactable());
}

TEST_F(HUDTest, ARingLevelShowsExactlyItsRingAndMinusOneShowsNone)
{
    LoadWithWindows();
    // The level is a zero-based index, so 2 shows the third ring and hides the others.
    ZUNHUDUpdater::SetRings(2, Window().PlayerRings);
    for (std::size_t i = 0; i < Window().PlayerRings.size(); ++i)
        EXPECT_EQ(Window().PlayerRings[i]->ActiveSelf(), i == 2) << i;
    // No index equals -1. Calling it straight after level 2 also proves that a ring already shown
    // is switched off again.
    ZUNHUDUpdater::SetRings(-1, Window().PlayerRings);
    for (const auto& ring : Window().PlayerRings)
        EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(HUDTest, BannerKeysLoseTheirMessageMarksAndTheRetryBannerIsTheRetryVariant)
{
    LoadWithWindows();
    UIGameWindow& game = HUD().GameWindowUI();
    // The leading "[ID_" and the closing "]" are removed, leaving the bare key that the label is
    // expected to hold.
    HUD().ShowInstructionAnim("[ID_INSTRUCTION_SHOT_01]");
    EXPECT_EQ(KeyOf(game.BannerInstructionText), "INSTRUCTION_SHOT_01");
    EXPECT_TRUE(game.FeedbackNodeAnimations->IsAnimationPlaying("show_feedback"));
    HUD().ShowSuccessAnim("[ID_SHOT_01_SUCCESS_OK_00]");
    EXPECT_EQ(KeyOf(game.BannerSuccessText), "SHOT_01_SUCCESS_OK_00");
    EXPECT_TRUE(game.FeedbackNodeAnimations->IsAnimationPlaying("banner_success"));

    // A key without marks must pass through whole, and false selects the plain failure clip.
    HUD().ShowFailureAnim("PLAIN_FAIL_KEY", false, "", "");
    EXPECT_EQ(KeyOf(game.BannerFailTitle), "PLAIN_FAIL_KEY");
    EXPECT_TRUE(game.FeedbackNodeAnimations->IsAnimationPlaying("banner_fail"));
    // With true the same stripped key must reach both the failure title and the retry label, and
    // the retry clip plays in place of "banner_fail".
    HUD().ShowFailureAnim("[ID_SHOT_01_FAILURE_00]", true, "{0}", "3");
    EXPECT_EQ(KeyOf(game.BannerFailTitle), "SHOT_01_FAILURE_00");
    EXPECT_EQ(KeyOf(game.RetryFeedbackText), "SHOT_01_FAILURE_00");
    EXPECT_TRUE(game.FeedbackNodeAnimations->IsAnimationPlaying("banner_fail_retry"));
    EXPECT_TRUE(game.FeedbackNode->ActiveSelf());
}

TEST_F(HUDTest, ASecondLetterboxShowPlaysItsClipOnce)
{
    LoadWithWindows();
    UIAnimationComp& letterbox = *HUD().GameWindowUI().Letterbox;
    // One counter serves both clips, so it should read 1 after the repeated show and 2 after the
    // repeated hide.
    int starts = 0;
    for (const char* name : {"frames_in", "frames_out"}) {
        UIAnimComponentAnimation* clip = letterbox.GetAnimation(name);
        ASSERT_NE(clip, nullptr) << name;
        clip->UseOnStartEvent = true;
        clip->OnStart.Add([&starts] { ++starts; });
    }
    HUD().ShowInputLetterbox(true);
    // Frames pass between the two shows, so the repeat is not merely a second call within one
    // frame.
    Frames(2);
    HUD().ShowInputLetterbox(true);
    EXPECT_EQ(starts, 1);
    Frames(30);
    EXPECT_TRUE(letterbox.GetSceneObject()->ActiveSelf());
    // Both hides come in the same frame and may add just one start between them.
    HUD().ShowInputLetterbox(false);
    HUD().ShowInputLetterbox(false);
    EXPECT_EQ(starts, 2);
}

TEST_F(HUDTest, APointPopupFollowsItsWorldPointAndHidesBehindTheCamera)
{
    LoadWithWindows();
    // The size fixes the expected position: a point straight ahead of the camera lands at the
    // centre of 800 by 600, which is (400, 300).
    engine::Screen::SetResolution(800, 600, false);
    auto* camera = engine::SceneObject::Create("CourtCamera")->AddComponent<engine::Camera>();
    // The updater is given the test's own camera, so the projection depends on nothing else in the
    // scene.
    HUD().m_courtCamera = camera;
    UIGameWindow& game = HUD().GameWindowUI();
    HUD().SetCurrentWindow(ZUNHUDUpdater::CurrentMatchWindow::GameWindow);

    HUD().ShowFeedbackAnim("popup_2pts", {0.0f, 0.0f, 10.0f}, 2);
    EXPECT_TRUE(game.Popup2Points->ActiveSelf());
    EXPECT_NEAR(game.Popup2Points->GetTransform()->Position().x, 400.0f, 0.5f);
    EXPECT_NEAR(game.Popup2Points->GetTransform()->Position().y, 300.0f, 0.5f);
    EXPECT_EQ(TextOf(game.PopupOpponentPointsNum), "2");
    EXPECT_TRUE(game.FeedbackNodeAnimations->IsAnimationPlaying("popup_2pts"));

    // The camera turns away while the clip plays: the next frame hides the popup.
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // The updater is run directly, so the popup has to be hidden by this one update.
    HUD().UpdateManager();
    EXPECT_FALSE(game.Popup2Points->ActiveSelf());

    // The camera is still turned away, so a popup started now must be hidden from the outset,
    // without waiting for an update.
    HUD().ShowFeedbackAnim("popup_3pts", {0.0f, 0.0f, 10.0f}, 3);
    EXPECT_FALSE(game.Popup3Points->ActiveSelf());

    // Another clip moves no popup.
    const engine::Vector3 before = game.PopupDunk->GetTransform()->Position();
    // With the camera turned round, z = -10 lies in front of it, so being out of sight is not what
    // keeps the popup still.
    HUD().ShowFeedbackAnim("hud_countdown", {0.0f, 0.0f, -10.0f}, 0);
    EXPECT_EQ(game.PopupDunk->GetTransform()->Position(), before);
}

TEST_F(HUDTest, EveryPlaySetUpHidesTheFeedbackChildren)
{
    LoadWithWindows();
    UIGameWindow& game = HUD().GameWindowUI();
    HUD().SetCurrentWindow(ZUNHUDUpdater::CurrentMatchWindow::GameWindow);
    // The popup is switched on by hand, so hiding it cannot depend on a clip having shown it.
    game.Popup2Points->SetActive(true);
    game.CountdownText->GetSceneObject()->SetActive(true);
    HUD().ShowCountdownNumberAnim(3);
    EXPECT_EQ(TextOf(game.CountdownText), "3");
    // The test calls nothing on the HUD here; the hiding must come from the HUD's own response to
    // the event.
    GameFlowNode::OpportunitySetup.Raise("shot_01", "layout", false, 1);
    EXPECT_FALSE(game.Popup2Points->ActiveSelf());
    EXPECT_FALSE(game.CountdownText->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(game.FeedbackNodeAnimations->IsAnimationPlaying("hud_countdown"));
}

TEST_F(HUDTest, ASecondPauseClickInOneFrameDoesNothingAndResumeRestoresTheSpeed)
{
    LoadWithWindows();
    // A speed of 3 can be told apart from the 1 that pausing sets, so the remembered value shows
    // which of them was stored.
    Flow().SetPlaySpeed(3.0f);
    HUD().GACardGamePauseOnClick();
    EXPECT_TRUE(m_parts.m_cardGame->IsExternallyPaused());
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), 1.0f);
    EXPECT_TRUE(Pause().IsActive());
    EXPECT_FALSE(Window().IsInView());
    // The match window leaves the view by being moved sideways, so its local x is checked as well
    // as its own flag.
    EXPECT_FLOAT_EQ(Window().GetSceneObject()->GetTransform()->LocalPosition().x, UICardGameWindow::OUT_OF_VIEW_X);

    // The pause change is pending: the second click would have remembered the reset speed.
    EXPECT_FALSE(HUD().GAPauseGame());
    // Had the second call been accepted, this would read 1, and resuming would no longer bring
    // back 3.
    EXPECT_FLOAT_EQ(HUD().PrevSpeed(), 3.0f);
    // The pending change needs frames to settle before the resume is asked for.
    Frames(2);
    HUD().GAResumeGame();
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), 3.0f);
    EXPECT_FALSE(m_parts.m_cardGame->IsExternallyPaused());
}

TEST_F(HUDTest, ResumingWithoutAPauseLeavesThePlaySpeed)
{
    LoadWithWindows();
    // Before a first pause the stored speed is -1, a marker rather than a speed; resuming must not
    // write it over the 2 set below.
    EXPECT_FLOAT_EQ(HUD().PrevSpeed(), -1.0f);
    Flow().SetPlaySpeed(2.0f);
    HUD().GAResumeGame();
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), 2.0f);
}

}  // namespace
