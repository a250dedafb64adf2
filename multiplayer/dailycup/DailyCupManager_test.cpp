/*
 * Runs a real DailyCupManager inside a small engine, with fakes for the player state, the backend
 * and the menus. The fakes record what the manager asks for, such as logins, requests, screens,
 * challenges and saves, and keep its callbacks so that a test can answer them when it chooses.
 * Tests then check those records and the shared save record. Time has two sources: the server time
 * is set by hand, while engine steps give the manager its turn to check the expiry.
 */
#include "multiplayer/dailycup/DailyCupManager.h"

#include <gtest/gtest.h>

#include "core/game/SharedVariables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "multiplayer/DailyBoostManager.h"
#include "multiplayer/dailycup/testing/FakeDailyCupLinks.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/DailyBoostData.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using multiplayer::testing::FakeDailyCupLinks;
using multiplayer::testing::RecordingMultiplayerLinks;

// A team text that can be read; its team name is HOME, which the match button test relies on.
constexpr const char* TEAM = "4,2656,1,2736,2,2464,3,2896,4,904,5,HOME,1,2,3,4";

// Opponent i gets the id "10" followed by i and the rank 20 + i, so index 2 is player "102" with
// rank 22 and each one can be told apart.
std::vector<DailyCupsOpponent> Opponents(int count, const char* state = TEAM)
{
    std::vector<DailyCupsOpponent> opponents;
    for (int i = 0; i < count; ++i)
        opponents.push_back({"10" + std::to_string(i), 20 + i, state});
    return opponents;
}

class DailyCupManagerTest : public ::testing::Test
{
protected:
    // The links and the user state are in place before the manager is created, and the manager
    // gets the test's record and error key before the first engine step. Otherwise it would fall
    // back to the save manager's record and the shared key, and the tests would look at the wrong
    // objects.
    DailyCupManagerTest()
    {
        MultiplayerLinks::Install(&m_links);
        m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_user->SetFameLevel(9);
        m_services.m_userState = m_user;
        m_cup = engine::SceneObject::Create("Cup")->AddComponent<DailyCupManager>();
        m_cup->m_dailyCupManagerSave = m_save;
        m_cup->m_errorKey = m_errorKey;
        m_engine.Step(0.0f);
    }
    // The installed links point into this fixture and the clock sources are global, so both are
    // put back before the next test runs.
    ~DailyCupManagerTest() override
    {
        MultiplayerLinks::Install(nullptr);
        engine::Clock::ResetSources();
    }

    /// The device's clock reads this local time of day (UTC, no offset).
    static void LocalTimeOfDay(int hour, int minute, int second)
    {
        // The ticks are worked out once and captured by value, so the wall clock stands still at
        // this time.
        const std::int64_t ticks = engine::Clock::FromCivil({2026, 12, 28, hour, minute, second, 0});
        engine::Clock::SetWallSource([ticks] { return ticks; });
        engine::Clock::SetLocalUtcOffsetOverride(0);
    }
    // Advances the engine in quarter-second steps: 1.25 seconds makes five. The small slack keeps
    // a rounding error in the argument from adding a step.
    void Seconds(float seconds)
    {
        for (float done = 0.0f; done < seconds - 1e-3f; done += 0.25f)
            m_engine.Step(0.25f);
    }
    void FourOpponents() { m_cup->OnDailyCupRequestOpponentsTaskFinished(Opponents(4)); }

    // Declared first, so the engine is built before the other members and destroyed after them.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_services;
    DeckModelFixture m_decks;
    RecordingMultiplayerLinks m_links;
    FakeDailyCupLinks m_cupLinks;
    std::shared_ptr<DailyCupManagerSave> m_save = std::make_shared<DailyCupManagerSave>();
    std::shared_ptr<StringVar> m_errorKey = std::make_shared<StringVar>("PopupText");
    UserState* m_user = nullptr;
    DailyCupManager* m_cup = nullptr;
};

TEST_F(DailyCupManagerTest, OffProductionANewCupEndsAtLocalMidnightAndItsExpiryLeavesTheSelectScreen)
{
    // Half a minute before midnight, so the new cup must end 30 seconds after the current server
    // time.
    LocalTimeOfDay(23, 59, 30);
    m_cup->StartDailyCup();
    const std::int64_t now = m_services.m_serverTime;
    EXPECT_EQ(m_save->CupExpiry, now + 30);
    EXPECT_TRUE(m_save->CupInitialised);
    EXPECT_EQ(m_save->PremiumCurrencyRewards, (std::vector<std::int32_t>{3, 5, 7, 12}));
    EXPECT_EQ(m_cupLinks.m_requestLevels, std::vector<int>{9});

    m_links.m_activeScene = DailyCupManager::SELECT_SCREEN;
    // Zero seconds are left here, which does not yet expire the cup; one second later the rest is
    // -1 and it does. The steps after each change let Update notice the new time.
    m_services.m_serverTime = now + 30;
    Seconds(2.0f);
    EXPECT_FALSE(m_cup->IsDailyCupExpired()) << "the cup's last second still counts";
    m_services.m_serverTime = now + 31;
    Seconds(1.25f);
    EXPECT_TRUE(m_cup->IsDailyCupExpired());
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"PlayMenu"});
}

TEST_F(DailyCupManagerTest, OnProductionTheCupSharesTheBoostsExpiryAndExpiringOnThePlayMenuRefreshesIt)
{
    auto* boost = engine::SceneObject::Create("Boost")->AddComponent<DailyBoostManager>();
    boost->m_dailyBoostData = std::make_shared<DailyBoostData>();
    // 500 seconds ahead is the boost's own expiry, not local midnight, so the check below shows
    // which of the two the cup took.
    boost->m_dailyBoostData->ExpiryTime = m_services.m_serverTime + 500;
    m_cupLinks.m_production = true;
    int refreshes = 0;
    m_cup->SetRefreshPlayMenuButtons([&] { ++refreshes; });

    m_cup->StartDailyCup();
    EXPECT_EQ(m_save->CupExpiry, m_services.m_serverTime + 500);
    // One second past the shared expiry, the first moment at which the cup counts as expired.
    m_services.m_serverTime += 501;
    Seconds(1.5f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(m_links.m_screens.empty());
    Seconds(3.0f);
    EXPECT_EQ(refreshes, 1) << "an expired cup is checked no more";
}

TEST_F(DailyCupManagerTest, FourWinsCompleteTheCupCountItOnceAndLogBothChallenges)
{
    int wins = 0;
    DailyCupManager::DailyCupWon.Add([&] { ++wins; }, this);
    m_cup->StartDailyCup();
    for (int match = 0; match < 4; ++match) {
        // Checked before each win, so a cup that completes too early fails with the number of the
        // match.
        EXPECT_FALSE(m_cup->IsDailyCupComplete()) << match;
        m_cup->AdvanceCurrentMatch();
    }
    // The event is static and outlives the test, while its handler refers to the local counter, so
    // it has to be removed here.
    DailyCupManager::DailyCupWon.RemoveOwner(this);

    EXPECT_TRUE(m_cup->IsDailyCupComplete());
    EXPECT_EQ(m_cup->GetNextMatchIndex(), 4);
    EXPECT_EQ(wins, 1);
    // The leading number is the challenge event: 0 for each won match, and 29 once, after the
    // fourth.
    EXPECT_EQ(m_links.m_challenges, (std::vector<std::string>{"0x1x1", "0x1x1", "0x1x1", "0x1x1", "29x1x1"}));
    EXPECT_EQ(m_cupLinks.m_analytics, (std::vector<std::string>{"played", "entry won", "played", "played", "played"}));
    // One save for each win; starting the cup adds none.
    EXPECT_EQ(m_links.m_saves, 4);
}

TEST_F(DailyCupManagerTest, ThePrizeIsTheNextMatchsRewardAndZeroBeyondTheList)
{
    m_cup->StartDailyCup();
    // 0 and 3 are the ends of the reward list, paying 3 and 12. 4 is the index after the last win
    // and -1 lies before the list; both must give 0.
    for (int index : {0, 3, 4, -1}) {
        m_save->NextDailyCupMatchIndex = index;
        const int expected = index == 0 ? 3 : index == 3 ? 12 : 0;
        EXPECT_EQ(m_cup->GetGoldPrizeAmount(), expected) << index;
    }
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "no reward for match 4"));
}

TEST_F(DailyCupManagerTest, TheCupButtonOpensTheSelectScreenOnceTheCupHasItsOpponents)
{
    m_cup->StartDailyCup();
    FourOpponents();
    ASSERT_TRUE(m_cup->IsDailyCupActive());
    EXPECT_EQ(m_cup->GetMatchupData(2)->m_rank, 22);
    EXPECT_EQ(m_cup->GetMatchupData(2)->m_playerId, "102");
    EXPECT_EQ(m_cup->GetMatchupData(4), nullptr);

    m_cup->OnDailyCupClicked();
    // -2 is DAILY_CUP_INDEX, by which the menus tell the daily cup from other cups.
    EXPECT_EQ(m_links.m_cups, std::vector<int>{-2});
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"DailyCupMatchSelectMenu"});
    EXPECT_TRUE(m_cupLinks.m_logins.empty());

    // The ban is set after a press that worked, so the cup still has its opponents and only the
    // ban can stop the second press. The screen count stays at the one from before.
    m_cupLinks.m_banned = true;
    m_cup->OnDailyCupClicked();
    EXPECT_EQ(m_links.m_popups, std::vector<std::string>{"ErrorPopup"});
    EXPECT_EQ(m_errorKey->sVal, "banned_user");
    EXPECT_EQ(m_links.m_screens.size(), 1u);
}

TEST_F(DailyCupManagerTest, AfterAFailedLoginOrRequestTheNextPressAsksAgain)
{
    m_cup->OnDailyCupClicked();
    m_cup->OnDailyCupClicked();
    ASSERT_EQ(m_cupLinks.m_logins.size(), 1u) << "one request at a time";
    // Answers the kept login callback with a failure, which must end the pending request so that
    // the next press logs in again.
    m_cupLinks.m_logins[0](false);
    EXPECT_FALSE(m_cup->DataRequestActive());

    m_cup->OnDailyCupClicked();
    ASSERT_EQ(m_cupLinks.m_logins.size(), 2u);
    m_cupLinks.m_logins[1](true);
    ASSERT_EQ(m_cupLinks.m_requestCallbacks.size(), 1u);
    // A failed request is reported through this call; its success callback is never run.
    m_cup->OnDailyCupRequestOpponentsTaskFailed();
    EXPECT_FALSE(m_cup->DataRequestActive());

    m_cup->OnDailyCupClicked();
    ASSERT_EQ(m_cupLinks.m_logins.size(), 3u);
    m_cupLinks.m_logins[2](true);
    // On success the opponents are delivered first and the callback runs after, so the list is
    // filled when the callback opens the select screen.
    FourOpponents();
    m_cupLinks.m_requestCallbacks.back()();
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"DailyCupMatchSelectMenu"});
    EXPECT_FALSE(m_cup->DataRequestActive());
}

TEST_F(DailyCupManagerTest, FewerThanFourReadableTeamsLeaveNoOpponentsAndEndThePress)
{
    m_cup->OnDailyCupClicked();
    m_cupLinks.m_logins[0](true);
    std::vector<DailyCupsOpponent> opponents = Opponents(4);
    // One bad team out of four is enough to drop all of them, since a cup needs four opponents.
    opponents[1].OpponentPublicUserState = "not,a,team";
    m_cup->OnDailyCupRequestOpponentsTaskFinished(opponents);
    // The callback still arrives after the dropped list and must end the press without opening a
    // screen.
    m_cupLinks.m_requestCallbacks.back()();

    EXPECT_TRUE(m_cup->GetAllMatchupData().empty());
    EXPECT_FALSE(m_cup->DataRequestActive());
    EXPECT_TRUE(m_links.m_screens.empty()) << "no select screen without opponents";
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "unreadable team"));
}

TEST_F(DailyCupManagerTest, APressOnTheLoadingScreenOpensTheCupWhenTheOpponentsArrive)
{
    m_cup->OnDailyCupClicked();
    m_cupLinks.m_logins[0](true);
    // The player has moved to the loading screen before the reply. The arrival of the opponents
    // and the callback both run there, and the single screen entry shows that the select screen is
    // not opened twice.
    m_links.m_activeScene = DailyCupManager::LOADING_MENU;
    FourOpponents();
    m_cupLinks.m_requestCallbacks.back()();
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"DailyCupMatchSelectMenu"}) << "opened once";
    EXPECT_GE(m_links.m_saves, 1);
}

TEST_F(DailyCupManagerTest, AMatchButtonPlaysItsOpponentAndSavedDecksAreRebuilt)
{
    FourOpponents();
    // There is no match 7, so the press must do nothing.
    m_cup->HandleMatchSelectButtonPress(7);
    EXPECT_TRUE(m_links.m_screens.empty());
    m_cup->HandleMatchSelectButtonPress(1);
    ASSERT_EQ(m_links.m_opponents.size(), 1u);
    EXPECT_EQ(m_links.m_opponents[0], m_cup->GetMatchupData(1)->m_deckData);
    EXPECT_EQ(m_links.m_opponents[0]->GetTeamName(), "HOME");
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"ConfirmMatchMenu"});

    // Puts the record in the state it has after being read, with matches but no decks;
    // initializeLists has to build them again.
    for (MatchUp& match : m_save->CurrentDailyCupMatches)
        match.m_deckData.reset();
    // Amounts that differ from the default 3, 5, 7 and 12, so the last check proves that the saved
    // rewards are used.
    m_save->PremiumCurrencyRewards = {1, 2, 3, 4};
    m_cup->initializeLists();
    EXPECT_TRUE(m_cup->GetMatchupData(3)->m_deckData);
    EXPECT_EQ(m_cup->GetPremiumCurrencyRewards(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(DailyCupManagerTest, ThePlayersTeamIsPostedOnlyWhenSignedInAndOnline)
{
    m_cupLinks.m_canPost = false;
    m_cup->PostPublicUserState();
    EXPECT_TRUE(m_cupLinks.m_posts.empty());
    m_cupLinks.m_canPost = true;
    m_cup->PostPublicUserState();
    // The post carries the fame level set in the fixture, 9, and the default team's text.
    EXPECT_EQ(m_cupLinks.m_posts, std::vector<std::string>{std::string("9 ") + *m_links.m_defaultDeck});
}

}  // namespace
