/*
 * Tests the way out of the results screen, mostly through its Continue handler, with fakes for the
 * story panel, the rate prompt and the sale. The fixture switches the rate prompt off and brings a
 * screen to the end of its rewards, so a test's first press can meet the step it is about. The
 * tests then press Continue or raise a fake's event, and check the step log, the navigation, the
 * player's record or the audio calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Behaviour.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "match/MatchResultsdata.h"
#include "match/MatchSetupManager.h"
#include "economy/ResultsLinks.h"
#include "menus/results/UIResultsManager.h"
#include "menus/testing/ResultsTestScene.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// Keeps just the text key of each launch, and leaves its events public so that a test can raise
// the player's tap itself.
class FakeStory : public engine::Behaviour, public IResultsStory
{
public:
    void LaunchStoryScreen(StoryManager::Character, StoryManager::CenterCharacterPos, const std::string& text, bool, bool) override
    {
        m_texts.push_back(text);
    }
    engine::Event<>& StoryContinueOnClick() override { return m_continue; }
    engine::Event<>& StoryWindowClosed() override { return m_closed; }

    std::vector<std::string> m_texts;
    engine::Event<> m_continue, m_closed;
};

// Opens nothing; a test raises m_closed to play the part of the prompt closing.
class FakeRateGame : public engine::Behaviour, public IResultsRateGame
{
public:
    engine::Event<>& RateGameClosed() override { return m_closed; }
    engine::Event<> m_closed;
};

// Logs each scene it is asked about and answers with m_opens. The default false lets the route go
// on to its own screen.
class FakeSale : public engine::Behaviour, public IResultsNewUserSale
{
public:
    bool AttemptLaunch(const std::string& nextScene, bool) override
    {
        m_attempts.push_back(nextScene);
        return m_opens;
    }
    std::vector<std::string> m_attempts;
    bool m_opens = false;
};

class LeavingResultsTest : public menus::testing::ResultsScreenTest
{
protected:
    LeavingResultsTest()
    {
        m_story = m_links->AddComponent<FakeStory>();
        m_rate = m_links->AddComponent<FakeRateGame>();
        m_sale = m_links->AddComponent<FakeSale>();
        m_saves = m_links->AddComponent<CloudSaveManager>();
        m_saves->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(std::int64_t{77}));
        // The routes need these scenes to exist; their builders are empty because the tests look
        // at the screen's name and not its content.
        for (const char* screen : {"PlayMenu", "LeaderboardMenu", "DailyCupMatchSelectMenu"})
            engine::SceneManager::RegisterScene(screen, [](engine::Scene) {});
        // A marker above zero keeps the rate prompt shut, so that a winning test is not stopped by
        // it. The rate test writes its own markers over this one.
        Record().NUFPathProgress[3] = 1;
    }
    /// A finished result screen, with the rewards shown (the MVP panel dismissed after a win).
    UIResultsManager& Finished(int player, int opponent, bool online = true)
    {
        UIResultsManager& screen = Open(player, opponent, 0);
        // Captured by value because the screen keeps the function after this call has returned.
        screen.m_isOnline = [online] { return online; };
        // After a win the sequence waits at the MVP panel, and this press dismisses it. The test's
        // own first press therefore goes on to the popups or to leaving.
        if (player > opponent) {
            EXPECT_TRUE(RunUntilStep("mvp"));
            screen.GAResultsContinueOnClick();
        }
        // An EXPECT and not an ASSERT, because ASSERT macros need a function that returns void.
        EXPECT_TRUE(RunUntilStep("rewards_done"));
        return screen;
    }
    // Looks at the last step, which Route adds only when a match setup is present.
    bool Left() const { return !m_screen->Steps().empty() && m_screen->Steps().back() == "left"; }

    FakeStory* m_story = nullptr;
    FakeRateGame* m_rate = nullptr;
    FakeSale* m_sale = nullptr;
    CloudSaveManager* m_saves = nullptr;
};

TEST_F(LeavingResultsTest, TheRatePromptComesAtTenWinsThenAtFortyUntilItIsAnswered)
{
    struct Case
    {
        int m_wins;
        int m_marker;
        bool m_prompt;
        int m_stored;
    };
    // The rows sit on both sides of the thresholds: 9 and 10 wins at marker 0, then 39 and 40 at
    // marker -1. Prompts store (10 + 20) / -30 = -1 and (40 + 20) / -30 = -2; a refused one leaves
    // the marker alone. At marker 1 even 500 wins do not prompt.
    const Case cases[] = {{9, 0, false, 0}, {10, 0, true, -1}, {39, -1, false, -1}, {40, -1, true, -2}, {500, 1, false, 1}};
    UIResultsManager& screen = Finished(80, 60);
    for (const Case& c : cases) {
        // Splits the wins over both counters, so a row passes only if single-player and
        // multiplayer wins are added together.
        Record().SpMatchesWon = c.m_wins - 2;
        Record().MpMatchesWon = 2;
        Record().NUFPathProgress[3] = c.m_marker;
        EXPECT_EQ(screen.ShowRateGame(), c.m_prompt) << c.m_wins;
        EXPECT_EQ(Record().NUFPathProgress[3], c.m_stored) << c.m_wins;
    }
    // Closing the prompt presses Continue again, which leaves.
    Record().NotificationUpsellState = 1;
    // Two rows prompted, but the handler was added once. The last row left the marker at 1, so
    // this press does not open the prompt again and goes through to leaving.
    m_rate->m_closed.Raise();
    EXPECT_TRUE(Left());
}

TEST_F(LeavingResultsTest, AfterALossTheTipsComeInTurnAndTheTapOnLeaves)
{
    UIResultsManager& screen = Finished(40, 60);
    screen.GAResultsContinueOnClick();
    // A new profile has no stored tip number, so the tips begin at 0.
    EXPECT_EQ(m_story->m_texts, std::vector<std::string>{"GAME_LOST_TIPS_00"});
    EXPECT_FALSE(Left());
    EXPECT_EQ(m_saves->LocalProfile()->GetInt("game_lost_tip_id"), 1);
    // The tap on the tip leaves directly, without a second Continue press.
    m_story->m_continue.Raise();
    EXPECT_TRUE(Left());
    EXPECT_FALSE(m_setup->GetShowedLostTip());
    // The handler went with the leaving.
    EXPECT_EQ(m_story->m_continue.Count(), 0u);
}

TEST_F(LeavingResultsTest, ATieIsALossAndATipPastTheTableStartsAgainAtZero)
{
    EXPECT_EQ(UIResultsManager::LostTipKey(7), "GAME_LOST_TIPS_07");
    EXPECT_EQ(UIResultsManager::LostTipKey(123), "GAME_LOST_TIPS_123");
    // Tip 5 has no text here, so the lookup fails and the number falls back to 0.
    m_saves->LocalProfile()->Set("game_lost_tip_id", std::int32_t{5});
    UIResultsManager& screen = Finished(60, 60);
    screen.GAResultsContinueOnClick();
    // No string table has tip 05 here.
    EXPECT_EQ(m_story->m_texts, std::vector<std::string>{"GAME_LOST_TIPS_00"});
    // The stored number follows the tip shown, giving 1 and not 6.
    EXPECT_EQ(m_saves->LocalProfile()->GetInt("game_lost_tip_id"), 1);
}

TEST_F(LeavingResultsTest, TheNotificationUpsellIsOfferedOncePerScreen)
{
    // Both values sit exactly on their limits of 6, which are inclusive.
    Record().NUFPathProgress[0] = 6;
    Record().SpMatchesWon = 6;
    UIResultsManager& screen = Finished(80, 60);
    screen.GAResultsContinueOnClick();
    EXPECT_FALSE(Left());
    // The record still meets the conditions, so only the screen's own flag stops a second offer.
    screen.GAResultsContinueOnClick();
    EXPECT_TRUE(Left());
}

TEST_F(LeavingResultsTest, EachKindOfMatchRoutesToItsScreenWithPlayMenuWhenOffline)
{
    struct Case
    {
        int m_cup;
        bool m_online;
        std::string m_screen;
        std::vector<std::string> m_saleAttempts;
    };
    // A multiplayer match never asks the sale, and a daily cup asks it only when online. The fake
    // declines, so the daily cup screen still opens.
    const Case cases[] = {
        {MatchSetupManager::MULTIPLAYER, true, "LeaderboardMenu", {}},
        {MatchSetupManager::MULTIPLAYER, false, "PlayMenu", {}},
        {MatchSetupManager::DAILY_CUP, true, "DailyCupMatchSelectMenu", {"DailyCupMatchSelectMenu"}},
        {MatchSetupManager::DAILY_CUP, false, "PlayMenu", {}},
    };
    KeepManagers();
    for (const Case& c : cases) {
        m_sale->m_attempts.clear();
        m_setup->m_currentCupIndex = c.m_cup;
        UIResultsManager& screen = Finished(80, 60, c.m_online);
        screen.GAResultsContinueOnClick();
        // The score of 80 must be gone as soon as the press returns, since the route clears the
        // results before it changes screen.
        EXPECT_EQ(Results().PlayerScore, 0);
        Frames(5);
        EXPECT_EQ(m_navigation->CurrentScreenName(), c.m_screen) << c.m_cup << " " << c.m_online;
        EXPECT_EQ(m_sale->m_attempts, c.m_saleAttempts) << c.m_cup;
    }
}

TEST_F(LeavingResultsTest, ACampaignWinOpensTheNewUserSaleInsteadOfTheCampaign)
{
    // Index 0 is neither the multiplayer nor the daily cup value, so it takes the campaign route.
    m_setup->m_currentCupIndex = 0;
    m_sale->m_opens = true;
    UIResultsManager& screen = Finished(80, 60);
    screen.GAResultsContinueOnClick();
    EXPECT_EQ(m_sale->m_attempts, std::vector<std::string>{"SinglePlayerCampaign"});
    // Gives a wrongly started campaign time to appear; the same 20 frames are enough for the real
    // entry further down.
    Frames(20);
    const auto& history = m_navigation->History();
    EXPECT_EQ(std::count(history.begin(), history.end(), "SinglePlayerCampaign"), 0);

    // Without the sale the campaign is entered after its preload.
    m_sale->m_opens = false;
    // Called directly because the screen has already left, and another Continue press would stop
    // at the m_left check.
    screen.ReturnToMenu();
    Frames(20);
    EXPECT_EQ(m_navigation->History().back(), "SinglePlayerCampaign");
}

TEST_F(LeavingResultsTest, NextTappedTwiceEntersTheCampaignOnceAndLaterScenesStillLoad)
{
    // Registers a scene only when it is not there yet, so that this test can follow others that
    // added it.
    for (const char* scene : {"SinglePlayerCampaign", "LaterPopup"})
        if (!engine::SceneManager::IsSceneRegistered(scene))
            engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
    m_setup->m_currentCupIndex = 0;
    UIResultsManager& screen = Finished(80, 60);
    // An impatient player taps Next again while the map is on its way.
    screen.GAResultsContinueOnClick();
    // Two frames put the second tap inside the campaign's delay, before the first entry has
    // finished.
    Frames(2);
    screen.GAResultsContinueOnClick();
    Frames(20);
    const auto& history = m_navigation->History();
    EXPECT_EQ(std::count(history.begin(), history.end(), "SinglePlayerCampaign"), 1);
    // Must hold before the popup is tried, since the popup check means something only once the
    // campaign load is complete.
    ASSERT_TRUE(engine::SceneManager::GetSceneByName("SinglePlayerCampaign").IsLoaded());
    // A second campaign preload would have held every later load behind it: the map's story never came.
    m_navigation->ShowPopup("LaterPopup");
    Frames(5);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("LaterPopup").IsLoaded());
}

TEST_F(LeavingResultsTest, LeavingFadesOutTheSoundEffectsButNotTheMusic)
{
    const auto audio = std::make_shared<DesktopAudioSystem>();
    // Set before the audio manager is added, so that its sounds go to the system whose calls are
    // checked.
    NativeAudio::SetSystem(audio);
    AudioManager* manager = m_links->AddComponent<AudioManager>();
    m_setup->m_currentCupIndex = MatchSetupManager::DAILY_CUP;
    UIResultsManager& screen = Finished(80, 60);
    manager->PlayFameCounter();
    // Starts a one-shot cheer beside the counter, so the fade is tested on more than the one sound
    // the manager hands out a handle for.
    manager->PlaySoundEvent(AudioConstants::SFX_MENU_RESULTS_CROWD_CHEER);
    const AudioEventHandle counter = manager->FameCounter();
    const AudioEventHandle music = manager->MenuMusic();
    ASSERT_TRUE(audio->IsValid(counter));
    ASSERT_TRUE(audio->IsValid(music));
    // Drops the calls made while the screen ran, so the count below covers only the leaving.
    audio->ClearCalls();

    screen.GAResultsContinueOnClick();
    EXPECT_TRUE(Left());
    EXPECT_EQ(std::count(audio->Calls().begin(), audio->Calls().end(), "stop all bus:/sfx fading"), 1);
    EXPECT_FALSE(audio->IsValid(counter));
    EXPECT_FALSE(audio->IsValid(audio->InstancesOf(AudioConstants::SFX_MENU_RESULTS_CROWD_CHEER).back()->m_handle));
    EXPECT_TRUE(audio->IsValid(music));
    // Takes the system out again so that it does not stay in place for later tests.
    NativeAudio::SetSystem(nullptr);
}

}  // namespace
