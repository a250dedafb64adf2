/*
 * Drives a loaded match scene frame by frame and checks the pause window from outside: taps go
 * through the card widgets' own click events, and results are read from the clips that play, the
 * card the team manager holds for full screen and the match clock. Most window tests open it
 * through the HUD and wait for the opening to end, because the resume button is barred until then.
 * The sound tests need no match; they use a desktop audio system and a test profile to show that a
 * muted switch outlives a reload.
 */
#include "match/UICardGameWindowPause.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/cards/UICard.h"
#include "app/content/BuiltInResources.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/PauseGame.h"
#include "match/UICardGameWindow.h"
#include "match/ZUNHUDUpdater.h"
#include "match/testing/MatchTestScene.h"
#include "match/GamePauseData.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "storage/profile/testing/ProfileTestRig.h"

namespace {

// Clips are looked up by these exact strings, so a change of format would leave the window asking
// for names that no clip has.
TEST(PauseWindowNamesTest, ArrowsNameTheTeamAndTheTwoDigitSlotAndSkillsCountTheCaptainsRow)
{
    struct Case
    {
        bool m_players;
        int m_slot;
        const char* m_name;
    };
    // Slots count from zero and are padded to two digits: slot 3 gives "03", and 4 is the last
    // slot of a five-card line-up.
    for (const Case& c : {Case{true, 0, "pause_arrow_player_00"}, Case{false, 3, "pause_arrow_opponent_03"},
                          Case{true, 4, "pause_arrow_player_04"}})
        EXPECT_EQ(UICardGameWindowPause::ArrowAnimName(c.m_players, c.m_slot), c.m_name);
    EXPECT_EQ(UICardGameWindowPause::SkillsAnimName(false), "pause_select_card_2_skills");
    EXPECT_EQ(UICardGameWindowPause::SkillsAnimName(true), "pause_select_card_3_skills");
}

class PauseWindowTest : public MatchTestScene
{
protected:
    // The constructor runs before the test body, so the resources are there by the time LoadMatch
    // builds the scene.
    PauseWindowTest() { BuiltInResources::Load(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources"); }

    // These accessors dereference scene parts directly, so LoadMatch has to come first in a test.
    UICardGameWindowPause& Pause() { return *m_parts.m_cardGameWindowPause; }
    UICardGameWindow& Window() { return *m_parts.m_cardGameWindow; }
    UIAnimationComp& WindowClips() { return *Pause().m_windowAnimations; }

    // Waits for the end of the opening, not just for the window to show. A failed ASSERT leaves
    // this helper only; the calling test carries on after it.
    void OpenPause()
    {
        m_parts.m_hud->GACardGamePauseOnClick();
        RunUntil([this] { return Pause().CalledStoryNuff(); }, 2.0f);
        ASSERT_TRUE(Pause().CalledStoryNuff());
    }
    // Invokes the widget's own click event instead of calling OnCardClick, so the wiring made by
    // Initialise is tested as well.
    void Tap(bool players, int slot)
    {
        UICard& card = *(players ? Pause().PlayerCardNodes : Pause().OpponentCardNodes)[static_cast<std::size_t>(slot)];
        card.Button->OnClick().Invoke();
    }
    // Looks at the card's own animation component. The darken and player-selected clips play
    // there, while the arrows and the skills panel play on the window, which WindowClips covers.
    bool CardPlays(bool players, int slot, const std::string& clip)
    {
        const UICard& card = *(players ? Pause().PlayerCardNodes : Pause().OpponentCardNodes)[static_cast<std::size_t>(slot)];
        return card.CardMedAnimations->IsAnimationPlaying(clip);
    }
};

TEST_F(PauseWindowTest, OpeningDarkensTheCardsThatAreNoLongerDuelOptions)
{
    LoadMatch({true}, [](MatchSceneParts& parts) {
        // The query is in place before the window opens, because the opening decides which cards
        // to darken. The player's slots 0, 3 and 4 are out of the duel; for the opponent it is
        // slot 4 alone.
        parts.m_cardGameWindowPause->m_oneOnOneOptions = [](bool players) {
            return players ? std::vector<int>{1, 2} : std::vector<int>{0, 1, 2, 3};
        };
    });
    // Calls the HUD handler without OpenPause, so that the checks below see the window while it is
    // still opening.
    m_parts.m_hud->GACardGamePauseOnClick();
    EXPECT_TRUE(Pause().m_root->ActiveSelf());
    EXPECT_FALSE(Pause().m_resumeButton->Interactable());
    EXPECT_TRUE(WindowClips().IsAnimationPlaying("pause_in"));
    // Slot 0 is missing from {1, 2} and darkens, slot 1 is in it and does not. For the opponent, 3
    // is the last slot still listed and 4 the first one left out.
    EXPECT_TRUE(CardPlays(true, 0, "card_med_darken_on"));
    EXPECT_TRUE(CardPlays(true, 1, "card_med_darken_off"));
    EXPECT_TRUE(CardPlays(false, 3, "card_med_darken_off"));
    EXPECT_TRUE(CardPlays(false, 4, "card_med_darken_on"));

    int launched = 0;
    // The listener is added after the opening has begun and is still called once, which places the
    // event at the end of the opening.
    Pause().PauseMenuLaunched.Add([&launched] { ++launched; });
    RunUntil([this] { return Pause().CalledStoryNuff(); }, 2.0f);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(Pause().m_resumeButton->Interactable());
}

TEST_F(PauseWindowTest, BeforeAnyDuelEveryCardOpensUndarkened)
{
    LoadMatch({true});
    OpenPause();
    // The slot is streamed into the message so that a failure tells which card was darkened.
    for (int slot = 0; slot < UICardGameWindowPause::LINE_UP_SIZE; ++slot) {
        EXPECT_FALSE(CardPlays(true, slot, "card_med_darken_on")) << slot;
        EXPECT_FALSE(CardPlays(false, slot, "card_med_darken_on")) << slot;
    }
}

TEST_F(PauseWindowTest, TappingACardShowsItsArrowAndAnotherCardSwapsThePanel)
{
    LoadMatch({true});
    OpenPause();
    // With nothing selected yet, one tap starts three clips: the arrow and the panel on the
    // window, and the selection on the card itself.
    Tap(true, 0);
    EXPECT_TRUE(WindowClips().IsAnimationPlaying("pause_arrow_player_00"));
    EXPECT_TRUE(WindowClips().IsAnimationPlaying("pause_select_card"));
    EXPECT_TRUE(CardPlays(true, 0, "pause_player_selected"));
    EXPECT_EQ(Pause().SelectedPlayerIndex(), 0);
    EXPECT_TRUE(Pause().SelectedPlayerIsPlayersTeam());

    // Gives the first selection time to finish; a tap made while it still plays would be ignored.
    Frames(40);
    Tap(false, 3);
    EXPECT_TRUE(WindowClips().IsAnimationPlaying("pause_arrow_opponent_03"));
    EXPECT_TRUE(WindowClips().IsAnimationPlaying("pause_select_another_card_out"));
    // A selection is a slot together with a team. Both halves have to change here, from the
    // player's 0 to the opponent's 3.
    EXPECT_EQ(Pause().SelectedPlayerIndex(), 3);
    EXPECT_FALSE(Pause().SelectedPlayerIsPlayersTeam());
    Frames(40);
    EXPECT_FALSE(WindowClips().IsAnimationPlaying("pause_select_another_card_out"));
}

TEST_F(PauseWindowTest, TheSameCardTappedTwiceOpensItFullScreenOnceItsSelectionHasPlayed)
{
    LoadMatch({true});
    OpenPause();
    Tap(true, 2);
    // Still selecting: the second tap is ignored.
    Tap(true, 2);
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), nullptr);

    // Waits for the selection clip itself, since that is what holds back the second tap.
    RunUntil([this] { return !WindowClips().IsAnimationPlaying("pause_select_card"); }, 2.0f);
    Tap(true, 2);
    ASSERT_NE(m_teams->GetFullscreenCardInstance(), nullptr);
    // Compares pointers: the full-screen card must be the very instance the card game plays with,
    // not a copy.
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), m_parts.m_cardGame->GetCardInstances(true)[2]);
    EXPECT_TRUE(m_teams->GetFullscreenCardIsPlayer());

    // The tutorial driving the window bars the full-screen card.
    m_teams->SetCardToFullScreen(nullptr, false);
    // Slot 2 is still selected, so this tap would open the card again without the flag. The held
    // card was cleared just before, so a leftover cannot be mistaken for a new opening.
    Pause().SetDoingPauseNuff(true);
    Tap(true, 2);
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), nullptr);
}

TEST_F(PauseWindowTest, TheOpponentsCardOpensFromItsLineUp)
{
    LoadMatch({true});
    OpenPause();
    Tap(false, 1);
    RunUntil([this] { return !WindowClips().IsAnimationPlaying("pause_select_card"); }, 2.0f);
    Tap(false, 1);
    const auto& shown = m_teams->GetFullscreenCardInstance();
    ASSERT_NE(shown, nullptr);
    // Slot 1 exists in both line-ups, so the ID together with the team flag below shows that the
    // card came from the opponent's list.
    EXPECT_EQ(shown->GetID(), m_parts.m_cardGame->GetCardInstances(false)[1]->GetID());
    EXPECT_FALSE(m_teams->GetFullscreenCardIsPlayer());
}

TEST_F(PauseWindowTest, ResumeClosesTheWindowAndTheCardGameRunsAgain)
{
    LoadMatch({true});
    const float start = m_parts.m_cardGame->GetMatchTimeRemaining();
    // The clock has to be counting down before the pause; otherwise the unchanged time checked
    // below would prove nothing.
    RunUntil([this, start] { return m_parts.m_cardGame->GetMatchTimeRemaining() < start; }, 5.0f);
    OpenPause();
    const float paused = m_parts.m_cardGame->GetMatchTimeRemaining();
    Frames(10);
    EXPECT_FLOAT_EQ(m_parts.m_cardGame->GetMatchTimeRemaining(), paused);
    Pause().GACardGamePauseResume();
    // The card window is back in view at once, while the pause window is still playing its closing
    // and turns inactive later.
    EXPECT_TRUE(Window().IsInView());
    EXPECT_FLOAT_EQ(Window().GetSceneObject()->GetTransform()->LocalPosition().x, 0.0f);
    RunUntil([this] { return !Pause().IsActive(); }, 2.0f);
    EXPECT_FALSE(Pause().m_root->ActiveSelf());
    EXPECT_FALSE(m_parts.m_cardGame->IsExternallyPaused());
    // A fresh reading taken after the closing, so that the drop below can come only from the
    // resumed game.
    const float remaining = m_parts.m_cardGame->GetMatchTimeRemaining();
    Frames(10);
    EXPECT_LT(m_parts.m_cardGame->GetMatchTimeRemaining(), remaining);
}

TEST_F(PauseWindowTest, SkillEffectsKeepTheWindowLiveOutOfViewOnlyWhileTheGameRuns)
{
    LoadMatch({true});
    // Hidden on purpose, to show that SetActiveForSkills turns the card holders back on.
    Pause().PlayerHolders[0]->SetActive(false);
    Pause().SetActiveForSkills(true);
    EXPECT_TRUE(Pause().m_root->ActiveSelf());
    EXPECT_FLOAT_EQ(Pause().m_root->GetTransform()->LocalPosition().x, UICardGameWindowPause::SKILLS_X);
    EXPECT_TRUE(Pause().PlayerHolders[0]->ActiveSelf());
    Pause().SetActiveForSkills(false);
    EXPECT_FALSE(Pause().m_root->ActiveSelf());
    // The offset is undone on the way out, so the window is not left 2000 units aside.
    EXPECT_FLOAT_EQ(Pause().m_root->GetTransform()->LocalPosition().x, 0.0f);

    OpenPause();
    // The end of a skill effect must not hide a window that the player has opened.
    Pause().SetActiveForSkills(false);
    EXPECT_TRUE(Pause().m_root->ActiveSelf());
}

TEST_F(PauseWindowTest, AFocusReturnLetsAnInterruptedOpeningFinish)
{
    LoadMatch({true});
    m_parts.m_hud->GACardGamePauseOnClick();
    // Losing focus mid-opening froze every clip and sequence.
    FindUIAnimationManager()->PauseAllAnimations(true);
    FindUIAnimSequenceManager()->PauseAllSequences(true);
    Frames(40);
    // Forty frames without an end to the opening show that the freeze really holds, so the finish
    // further down is due to the focus return.
    EXPECT_FALSE(Pause().CalledStoryNuff());
    // Focus is dropped and given back with a frame in between, so that the window sees a real
    // return.
    engine::App::SetFocused(false);
    Frames(1);
    engine::App::SetFocused(true);
    Frames(1);
    RunUntil([this] { return Pause().CalledStoryNuff(); }, 2.0f);
    EXPECT_TRUE(Pause().CalledStoryNuff());
}

/// The sound switches against a signed-in profile kept in the key-value store.
class PauseSoundTest : public ::testing::Test
{
protected:
    // The audio system and the loaded profile are set up before the AudioManager is created, so it
    // finds both from its first moment.
    PauseSoundTest() : m_audio(std::make_shared<DesktopAudioSystem>())
    {
        NativeAudio::SetSystem(m_audio);
        m_rig.Manager().LoadLocalProfile();
        engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
    }
    // The audio system is registered globally. It is withdrawn here, before the fixture's members
    // are destroyed, so that the next test does not inherit it.
    ~PauseSoundTest() override { NativeAudio::SetSystem(nullptr); }

    static PauseSoundSwitches Switches(engine::SceneObject& root)
    {
        PauseSoundSwitches sound;
        // Loops over the addresses of the four fields, so that each gets an object of its own
        // under the given root.
        for (auto* object : {&sound.m_musicOffObject, &sound.m_musicOnObject, &sound.m_sfxOffObject, &sound.m_sfxOnObject})
            *object = engine::SceneObject::Create("Switch", root.GetTransform());
        return sound;
    }

    std::shared_ptr<DesktopAudioSystem> m_audio;
    storage::testing::ProfileTestRig m_rig;
};

TEST_F(PauseSoundTest, MutingMusicChangesOnlyTheMusicSwitchAndSurvivesARestart)
{
    engine::SceneObject* root = engine::SceneObject::Create("Pause");
    // No window object or line-ups are set, as the sound switches work without them.
    auto* pause = root->AddComponent<UICardGameWindowPause>();
    pause->m_sound = Switches(*root);
    pause->SetupSoundButtons();
    EXPECT_TRUE(pause->m_sound.m_musicOnObject->ActiveSelf());
    EXPECT_FALSE(pause->m_sound.m_musicOffObject->ActiveSelf());

    pause->MusicOnClick();
    EXPECT_TRUE(pause->m_sound.m_musicOffObject->ActiveSelf());
    EXPECT_FALSE(pause->m_sound.m_musicOnObject->ActiveSelf());
    // The effects pair is checked too, to catch a music tap that reaches the wrong switch.
    EXPECT_TRUE(pause->m_sound.m_sfxOnObject->ActiveSelf());
    EXPECT_FALSE(pause->m_sound.m_sfxOffObject->ActiveSelf());
    EXPECT_TRUE(FindSingleton<AudioManager>()->MusicMuted());
    EXPECT_FALSE(FindSingleton<AudioManager>()->SfxMuted());

    // A restart reads the profile back from the store: the power-play popup shows it too.
    m_rig.Manager().LoadLocalProfile();
    auto* popup = engine::SceneObject::Create("PauseGamePopup")->AddComponent<PauseGame>();
    // The popup gets switch objects of its own, so what they show must come from the reloaded
    // profile and not from the pause window.
    popup->m_sound = Switches(*popup->GetSceneObject());
    GamePauseData::Shared()->PlayerName = "Hawks";
    GamePauseData::Shared()->OpponentScore = 41;
    popup->m_playerNameText = engine::SceneObject::Create("Name")->AddComponent<engine::ui::Text>();
    popup->m_opponentScoreText = engine::SceneObject::Create("Score")->AddComponent<engine::ui::Text>();
    // The popup fills its switches and labels during this frame, which is why the shared pause
    // data is set beforehand.
    m_rig.Frame();
    EXPECT_TRUE(popup->m_sound.m_musicOffObject->ActiveSelf());
    EXPECT_TRUE(popup->m_sound.m_sfxOnObject->ActiveSelf());
    EXPECT_EQ(popup->m_playerNameText->GetText(), "Hawks");
    EXPECT_EQ(popup->m_opponentScoreText->GetText(), "41");
}

}  // namespace
