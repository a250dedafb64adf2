/*
 * Opens the play menu with a chosen level and connection, feeds it through fakes for server,
 * leaderboard, tours and boost, and checks which nodes show, which buttons respond and what the
 * texts say. The fakes are shared state: a test sets them before opening the menu, or changes them
 * on a live menu and then calls a refresh or runs frames. Where a test needs a second menu, it
 * unloads the scene and runs a frame first, and the earlier menu reference must not be used after
 * that.
 */
#include "menus/playmenu/PlayMenuLuaFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "gamedata/tables/EventRewardTier.h"
#include "menus/testing/PlayMenuTestScene.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using namespace menus::testing;

TEST_F(PlayMenuTest, ToursUnlockAtDisplayedFifteenAndOpenOnlyOnline)
{
    struct Case
    {
        int m_level;
        bool m_online;
        bool m_locked;
        bool m_interactable;
    };
    // The rows sit on both sides of the threshold. At 14 the lock shows even online; at 15 the
    // lock goes, but offline the boxes are shown with a button that does not respond. Lock and
    // connection are therefore separate conditions.
    const Case cases[] = {{14, true, true, false}, {15, true, false, true}, {15, false, false, false}};
    for (const Case& c : cases) {
        PlayMenuLuaFunctions& menu = OpenMenu(c.m_level, c.m_online);
        EXPECT_EQ(Shown(menu.m_tourLock), c.m_locked) << c.m_level;
        EXPECT_EQ(Shown(menu.m_tourHolder[0]), !c.m_locked) << c.m_level;
        EXPECT_EQ(menu.m_toursButton.Get()->Interactable(), c.m_interactable) << c.m_level << c.m_online;
        // Checked in unlocked rows too, so the key has to be set whether or not the lock is
        // visible.
        EXPECT_EQ(menu.m_tourLockText.Get()->Key(), "MODES_UNLOCK_RULES");
        engine::SceneManager::UnloadScene(PlayMenuLuaFunctions::SCENE_NAME);
        Frames(1);
    }
}

// The cases share one menu, so each row must also undo what the row before it left, such as the
// icon that day 8 shows and the next row hides.
TEST_F(PlayMenuTest, TheDailyEventsButtonNamesTheDayOfTheBoost)
{
    struct Case
    {
        DailyBoostEffect m_effect;
        std::string m_key;
        int m_sprite;
    };
    // The sprite index is one below the day in the key: day 7 uses sprite 6 and day 8 uses sprite
    // 7. A sprite of -1 means the icon must be inactive.
    const Case cases[] = {{DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY, "DAY_7_EVENT", 6},
                          {DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES, "DAY_8_EVENT", 7},
                          {DailyBoostEffect::BOOST_EFFECT_NOT_SET, "DAILY_EVENTS_COMING_SOON", -1},
                          {DailyBoostEffect::BOOST_EFFECT_END, "DAILY_EVENTS_OFFLINE", -1}};
    PlayMenuLuaFunctions& menu = OpenMenu(10, true);
    // Eight sprites are needed because the highest index in the table is 7. Each is a separate
    // object, so comparing the pointers tells them apart.
    for (int day = 0; day < 8; ++day)
        menu.m_boostNodesSprites.push_back(std::make_shared<engine::Sprite>("day" + std::to_string(day), nullptr, engine::Rect(0, 0, 4, 4)));
    for (const Case& c : cases) {
        m_boostFake->m_effect = c.m_effect;
        menu.GASetDailyEventsButtonState();
        EXPECT_EQ(menu.m_dailyBoostDescription.Get()->Key(), c.m_key);
        const engine::ui::Image* icon = menu.m_dailyBoostIcon.Get();
        EXPECT_EQ(icon->GetSceneObject()->ActiveSelf(), c.m_sprite >= 0) << c.m_key;
        // The guard keeps -1 from being cast to an unsigned index far beyond the list.
        if (c.m_sprite >= 0) {
            EXPECT_EQ(icon->GetSprite(), menu.m_boostNodesSprites[static_cast<std::size_t>(c.m_sprite)]) << c.m_key;
        }
    }
}

TEST_F(PlayMenuTest, TheMultiplayerNodeFollowsSignInBanAndTheEvent)
{
    struct Case
    {
        const char* m_name;
        bool m_authenticated;
        bool m_banned;
        bool m_event;
        bool m_signIn;
        bool m_tournament;
        bool m_noTournament;
    };
    // A match already won makes this an established player, unlike the next test, which covers one
    // who has yet to play.
    Record().MpMatchesWon = 1;
    // In the banned row an event is running, yet the no-tournament node is expected, so the ban
    // outweighs the event. Signed out without a ban is the one row that expects the sign-in node.
    const Case cases[] = {{"signed out", false, false, false, true, false, false},
                          {"banned", false, true, true, false, false, true},
                          {"no event", true, false, false, false, false, true},
                          {"event", true, false, true, false, true, false}};
    for (const Case& c : cases) {
        m_server->FacebookStuck = true;
        // Set before the menu opens, since the expectations are read straight after opening with
        // no further refresh.
        m_leaderboard->m_active = c.m_event;
        PlayMenuLuaFunctions& menu = OpenMenu(20, true, c.m_authenticated, c.m_banned);
        EXPECT_EQ(Shown(menu.m_mpNodeFbSignin), c.m_signIn) << c.m_name;
        EXPECT_EQ(Shown(menu.m_mpNodeTournament), c.m_tournament) << c.m_name;
        EXPECT_EQ(Shown(menu.m_mpNodeNoTournament), c.m_noTournament) << c.m_name;
        // The no-tournament node is never clickable while it shows.
        if (c.m_noTournament) {
            EXPECT_FALSE(menu.m_noTournamentButton.Get()->Interactable()) << c.m_name;
        }
        engine::SceneManager::UnloadScene(PlayMenuLuaFunctions::SCENE_NAME);
        Frames(1);
    }
}

// The look counter on the leaderboard fake runs on across both menus, so the 1 expected online
// also proves that the offline menu added nothing.
TEST_F(PlayMenuTest, APlayerWhoHasJustUnlockedMultiplayerLooksForTheSeasonAndThenSeesTheTournament)
{
    // Fame level 4 opens multiplayer; no match played yet, and no season on the device.
    m_leaderboard->m_seasonOnLook = true;
    PlayMenuLuaFunctions& offline = OpenMenu(4, false);
    EXPECT_EQ(m_leaderboard->m_seasonLooks, 0) << "offline there is nobody to ask";
    EXPECT_FALSE(Shown(offline.m_mpNodeTournament));
    engine::SceneManager::UnloadScene(PlayMenuLuaFunctions::SCENE_NAME);
    Frames(1);

    PlayMenuLuaFunctions& menu = OpenMenu(4, true);
    EXPECT_EQ(m_leaderboard->m_seasonLooks, 1);
    EXPECT_TRUE(Shown(menu.m_mpNodeTournament)) << "the season found shows its entry at once";
    EXPECT_FALSE(Shown(menu.m_mpNodeNoTournament));
    // Enters a menu that is already open. A second look would raise the counter to 2.
    menu.GAOnPlayMenuEnter();
    EXPECT_EQ(m_leaderboard->m_seasonLooks, 1) << "while a season runs there is none to look for";
}

TEST_F(PlayMenuTest, AGrandTournamentShowsItsPrizeCardOnceOrItsPack)
{
    // Must come before the menu opens, because the scene builder loads the large card template
    // into m_cardInstance while it builds.
    CardTemplates::Register();
    auto* rewards = m_links->AddComponent<FakeEventRewards>();
    EventRewardTier first;
    first.PremiumCurrency = 500;
    first.CardIds = {2728};
    rewards->m_tiers = {first};
    m_leaderboard->m_active = true;
    Record().MpMatchesWon = 1;
    PlayMenuLuaFunctions& menu = OpenMenu(20, true);
    // Runs the entry again on an open menu. The single UILargeCard counted below shows that
    // repeated refreshes do not stack cards in the holder.
    menu.GAOnPlayMenuEnter();
    EXPECT_TRUE(Shown(menu.m_mpNodeGrandTournament));
    EXPECT_FALSE(Shown(menu.m_mpNodeTournament));
    EXPECT_TRUE(Shown(menu.m_multiplayerBigTimer));
    EXPECT_TRUE(Shown(menu.m_cardHolderFather));
    EXPECT_EQ(menu.m_cardHolder.Get()->GetComponentsInChildren<UILargeCard>(true).size(), 1u);
    EXPECT_EQ(menu.m_largeCardId->Value, 2728);

    struct Case
    {
        std::vector<int> m_tokens;
        bool m_champion;
        bool m_gold;
    };
    // The first token decides the pack: 11 in front gives gold and 9 in front gives champion,
    // although both rows hold the same two numbers. A first token of 3 shows neither pack.
    const Case cases[] = {{{11, 9}, false, true}, {{9, 11}, true, false}, {{3}, false, false}};
    for (const Case& c : cases) {
        // With the card ids emptied the tier has no card to show, so the card holder must hide and
        // the draft tokens take over. The menu stays open, so the refresh has to read the changed
        // tier again.
        rewards->m_tiers.front().CardIds.clear();
        rewards->m_tiers.front().DraftTokenIds = c.m_tokens;
        menu.GAUpdateMultiplayerStatus();
        EXPECT_FALSE(Shown(menu.m_cardHolderFather));
        EXPECT_EQ(Shown(menu.m_championPackHolder), c.m_champion) << c.m_tokens.front();
        EXPECT_EQ(Shown(menu.m_goldPackHolder), c.m_gold) << c.m_tokens.front();
    }
}

TEST_F(PlayMenuTest, TheDailyCupStartsWhenNoneRunsAndUnlocksAtDisplayedSeven)
{
    auto* dailyCup = m_links->AddComponent<FakeMenuDailyCup>();
    PlayMenuLuaFunctions& locked = OpenMenu(6, true);
    // The cup is started even at level 6, where the menu still shows it locked. Only a lower bound
    // is checked, so further start calls are allowed.
    EXPECT_GE(dailyCup->m_starts, 1);
    EXPECT_TRUE(Shown(locked.m_dailyCupLock));
    EXPECT_FALSE(locked.m_dailyCupButton.Get()->GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_EQ(locked.m_dailyCupLockText.Get()->Key(), "MODES_UNLOCK_RULES");
    engine::SceneManager::UnloadScene(PlayMenuLuaFunctions::SCENE_NAME);
    Frames(1);

    PlayMenuLuaFunctions& open = OpenMenu(7, true);
    EXPECT_FALSE(Shown(open.m_dailyCupLock));
    EXPECT_TRUE(open.m_dailyCupButton.Get()->GetComponent<engine::ui::Button>()->Interactable());
    EXPECT_TRUE(Shown(open.m_dailyCupNew));
    EXPECT_EQ(open.m_dailyCupTimerText.Get()->GetText(), "5h 1m");
    // The cup's expiry refreshes the menu through the hook the menu left.
    ASSERT_TRUE(dailyCup->m_refresh);
    // Dropping the level gives the refresh something visible to do: the lock was hidden at 7 and
    // comes back only if the hook works out the state again.
    Record().FameLevel = 0;
    dailyCup->m_refresh();
    EXPECT_TRUE(Shown(open.m_dailyCupLock));
}

TEST_F(PlayMenuTest, ALostConnectionShowsItsErrorOnceAndTheMultiplayerButtonFollowsTheAccount)
{
    // Online, not authenticated and banned; the steps below then change one condition at a time.
    PlayMenuLuaFunctions& menu = OpenMenu(20, true, false, true);
    // The flag is used up by the entry: it raises the error and is set back to 0, so a later entry
    // does not repeat the message.
    menu.m_connectionLost->sVal = "1";
    menu.GAOnPlayMenuEnter();
    EXPECT_EQ(menu.m_errorKey->sVal, "CONNECTION_LOST");
    EXPECT_EQ(menu.m_connectionLost->sVal, "0");

    // Added after the menu has opened, so the click has to reach a flow that did not exist when
    // the scene was built.
    auto* flow = m_links->AddComponent<FakeFlow>();
    menu.MultiplayerButtonClicked();
    EXPECT_EQ(menu.m_errorKey->sVal, "ID_USER_BANNED_STRING");
    EXPECT_EQ(flow->m_proceeds, 0);
    // The ban given to OpenMenu is left in place, so this shows that an authenticated player goes
    // ahead regardless of it.
    menu.m_connection.m_authenticated = [] { return true; };
    menu.MultiplayerButtonClicked();
    EXPECT_EQ(flow->m_proceeds, 1);
    // Offline neither button may go ahead, so the count stays at 1, and the login error is what
    // remains after both clicks.
    menu.m_connection.m_online = [] { return false; };
    menu.MultiplayerButtonClicked();
    menu.FacebookButtonOnClick();
    EXPECT_EQ(flow->m_proceeds, 1);
    EXPECT_EQ(menu.m_errorKey->sVal, "LOGIN_FAILED_ERROR");
}

TEST_F(PlayMenuTest, TheInboxPollsThreeTimesUnlessAnEventRuns)
{
    m_leaderboard->m_active = true;
    PlayMenuLuaFunctions& busy = OpenMenu(10, true);
    // 1200 frames, the same span as in the second half, where it is long enough for all three
    // polls. The zero is therefore not just a matter of looking too early.
    Frames(60 * 20);
    EXPECT_EQ(busy.InboxPolls(), 0);
    engine::SceneManager::UnloadScene(PlayMenuLuaFunctions::SCENE_NAME);
    Frames(1);

    m_leaderboard->m_active = false;
    PlayMenuLuaFunctions& menu = OpenMenu(10, true);
    Frames(60 * 20);
    EXPECT_EQ(menu.InboxPolls(), 3);
}

TEST_F(PlayMenuTest, CountdownsBelowZeroShowEmpty)
{
    // Points the menu at slot 1, whose end time lies five seconds in the past.
    m_tours->m_next = 1;
    m_tours->m_tours[1] = {false, IPlayMenuTours::TOUR_STATE::TOUR_IN_PROGRESS, Now() - 5};
    m_boostFake->m_expiry = Now() - 5;
    PlayMenuLuaFunctions& menu = OpenMenu(20, true);
    Frames(2);
    EXPECT_EQ(menu.m_tourTimerText.Get()->GetText(), "");
    EXPECT_FALSE(Shown(menu.m_tourTimerNode));
    EXPECT_EQ(menu.m_dailyBoostTimerText.Get()->GetText(), "");
    // The box follows the tour's state and not the clock: the time is up, but the state still says
    // in progress.
    EXPECT_TRUE(Shown(menu.m_tourBoxes[1].m_inProgress));
    EXPECT_TRUE(Shown(menu.m_tourBoxes[0].m_empty));

    // 3 * 3600 + 120 seconds reads as 3h 2m. The open menu must pick up the new end time on the
    // next frame and show its timer node again.
    m_tours->m_tours[1].m_serverEndingTime = Now() + 3 * 3600 + 120;
    Frames(1);
    EXPECT_EQ(menu.m_tourTimerText.Get()->GetText(), "3h 2m");
    EXPECT_TRUE(Shown(menu.m_tourTimerNode));
}

TEST_F(PlayMenuTest, TheTimersKeepTheBoostTheyFoundAndLookAgainOnlyAfterANewScene)
{
    // Half a minute of slack: the texts count real time, which a loaded machine lets pass.
    m_boostFake->m_expiry = Now() + 3 * 3600 + 150;
    PlayMenuLuaFunctions& menu = OpenMenu(20, true);
    Frames(1);
    EXPECT_EQ(menu.m_dailyBoostTimerText.Get()->GetText(), "3h 2m");

    // Gone: one look finds nothing; a boost made without a new scene waits for the next one.
    engine::Object::DestroyImmediate(m_boostFake);
    // This frame is where the look that finds nothing happens. Adding the new boost before it
    // would let that look find the boost, and the wait for a new scene would go untested.
    Frames(1);
    auto* later = m_links->AddComponent<FakeBoost>();
    // One hour instead of three, so the text alone tells which boost the timer is counting.
    later->m_expiry = Now() + 1 * 3600 + 150;
    Frames(1);
    EXPECT_EQ(menu.m_dailyBoostTimerText.Get()->GetText(), "3h 2m");
    // The scene is empty because only its loading matters. It is loaded additively so that the
    // play menu stays open.
    engine::SceneManager::RegisterScene("AnotherScene", [](engine::Scene) {});
    engine::SceneManager::LoadScene("AnotherScene", engine::LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(menu.m_dailyBoostTimerText.Get()->GetText(), "1h 2m");
}

TEST_F(PlayMenuTest, TheMainMenuPlayButtonOpensTheHub)
{
    KeepManagers();
    engine::SceneObject* mainMenu = engine::SceneObject::Create("MainMenu");
    PlayMenuScenes::AddMainMenuPlayButton(*mainMenu);
    // The button is found by the child name that AddMainMenuPlayButton gives it, so renaming it
    // there breaks this lookup.
    mainMenu->GetTransform()->Find("PlayButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // The change of screen takes some frames to finish, so the checks have to wait for it.
    Frames(5);
    EXPECT_EQ(m_navigation->CurrentScreenName(), "PlayMenu");
    EXPECT_NE(engine::Object::FindObjectOfType<PlayMenuLuaFunctions>(), nullptr);
}

}  // namespace
