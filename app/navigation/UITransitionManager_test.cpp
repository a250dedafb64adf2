/*
 * Steps an engine frame by frame and checks how the navigation manager moves between screens and
 * popups: which scenes are loaded and active, what the history and the popup stack hold, and which
 * calls reach the shell. The fixture starts on OfficeMenu, with the manager and a recording fake
 * on one object. GoTo and Open bring a test to a settled screen or popup; the test then makes its
 * requests and steps an exact number of frames. Those counts are part of what is checked, since
 * loads and unloads complete on later steps than the request.
 */
#include "app/navigation/UITransitionManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/navigation/NavigationLinks.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float FRAME = 1.0f / 60.0f;

// The fixture registers these names with an empty loader, so a scene a test wants to reach has to
// be listed here. NoSuchScreen and NoSuchPopup are absent, which is what sends their tests down
// the error path.
const char* const SCENES[] = {"OfficeMenu",    "MainMenu",          "TeamMenu",
                              "PlayMenu",      "ResultMenu",        "MatchPrototype",
                              "LeaderboardMenu", "MultiplayerModeSelect", "CupMatchSelectMenu",
                              "SinglePlayerCampaign", "EvolveMenu", "ErrorPopup",
                              "StorePopupVip", "PurchaseConfirmationPopup", "EnergyUpsellPopup",
                              "CardLimitPopup", "FlashSale",        "CardFullScreen",
                              "SettingsPopup", "Salary Cap Reached Popup", "EvolvePopup"};

// The HUD and the app manager in one, recording what navigation asks of them.
class FakeShell : public engine::Behaviour, public INavigationHUD, public INavigationAppManager
{
public:
    // Calls are recorded as short tags and compared as an ordered list. The getters record
    // nothing, so reading the overlay or the stadium does not disturb that list.
    void BringEnergyToBarDefaultZDepth() override { m_calls.push_back("EnergyDefault"); }
    void BringTopFrameToFront() override { m_calls.push_back("TopFront"); }
    void BringEnergyBarToFront() override { m_calls.push_back("EnergyFront"); }
    void BringTopFrameToDefaultZDepth() override { m_calls.push_back("TopDefault"); }
    engine::SceneObject* LoadingScreen() override { return m_overlay.Get(); }
    // The bool is dropped, so tests can tell which panel was asked for but not with what argument.
    void ShowGameLoadingInScreen(bool) override { m_calls.push_back("MatchIn"); }
    void ShowGameLoadingOutScreen(bool) override { m_calls.push_back("MatchOut"); }
    void ShowGenericLoadingScreen(bool) override { m_calls.push_back("Generic"); }
    engine::SceneObject* BackgroundStadiumChild() override { return m_stadium.Get(); }
    engine::Behaviour* BackgroundStadiumCamera() override { return nullptr; }

    // The fixture fills m_overlay for each test; m_stadium stays empty except in the stadium test.
    engine::Ref<engine::SceneObject> m_overlay;
    engine::Ref<engine::SceneObject> m_stadium;
    std::vector<std::string> m_calls;
};

class NavigationTest : public ::testing::Test
{
protected:
    NavigationTest()
    {
        // A fixed step of 1000 seconds is far longer than the simulated time of any test here,
        // which stays under a second, so fixed updates do not mix with the counted frames.
        engine::Time::SetFixedDeltaTime(1000.0f);
        for (const char* name : SCENES)
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        // The load needs a step to complete. It has to be done before the history is first read
        // below, or OfficeMenu would not be the first entry that the tests expect.
        engine::SceneManager::LoadScene("OfficeMenu");
        Frames(1);

        engine::SceneObject* shell = engine::SceneObject::Create("AppManager");
        m_manager = shell->AddComponent<UITransitionManager>();
        // Nothing passes the fake to the manager; sharing the object is the only link made here.
        m_shell = shell->AddComponent<FakeShell>();
        engine::SceneObject* overlay = engine::SceneObject::Create("Loading", shell->GetTransform());
        // Starts hidden, so an active overlay in a test means the manager showed it.
        overlay->SetActive(false);
        m_shell->m_overlay = engine::Ref<engine::SceneObject>(overlay);
        // SceneChanged reports popups as well as screens, so m_changed can hold both kinds of
        // name, while m_closed holds popups only.
        m_manager->SceneChanged.Add([this](const std::string& name) { m_changed.push_back(name); });
        m_manager->PopupClosed.Add([this](const std::string& name) { m_closed.push_back(name); });
        m_manager->AnimCleaner.Add([this] { ++m_animCleans; });
        // The history starts with the screen active at its first read.
        (void)m_manager->History();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(FRAME);
    }
    // Through the queued change, up to the screen being current.
    void GoTo(const std::string& screen)
    {
        m_manager->ChangeToScreen(screen, false, false);
        // The change starts its load on the second step and the new screen is current on the
        // third.
        Frames(3);
        // A failed ASSERT returns from this helper only; the calling test carries on from wherever
        // navigation got to. The same holds for Open.
        ASSERT_EQ(m_manager->CurrentScreenName(), screen);
    }
    void Open(const std::string& popup)
    {
        // Asked between frames, it is active after the second.
        m_manager->ShowPopup(popup);
        Frames(2);
        ASSERT_EQ(m_manager->CurrentPopUpName(), popup);
    }
    // Names run from the bottom popup to the top one, so the last entry is the one a back press
    // closes first.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const SceneReference& entry : m_manager->PopUpStack())
            names.push_back(entry.Name());
        return names;
    }
    // The active scene can differ from CurrentScreenName(): an open popup is the active scene
    // while the screen beneath it stays current.
    static std::string Active() { return engine::SceneManager::GetActiveScene().Name(); }
    static bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name).IsLoaded(); }

    // Declared ahead of the engine, so it is constructed first and destroyed last, and console
    // output during the engine's whole life falls within the capture.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    UITransitionManager* m_manager = nullptr;
    FakeShell* m_shell = nullptr;
    std::vector<std::string> m_changed;
    std::vector<std::string> m_closed;
    int m_animCleans = 0;
};

TEST_F(NavigationTest, AScreenChangeRunsOnTheSecondStepAndALaterCallReplacesIt)
{
    m_manager->ChangeToScreen("MainMenu", false, false);
    Frames(1);
    m_manager->ChangeToScreen("TeamMenu", false, false);
    Frames(1);
    // The second request restarts the wait: two steps have passed since MainMenu was asked for,
    // but only one since TeamMenu, so no load has begun.
    EXPECT_FALSE(m_manager->LoadInProgress);

    Frames(1);
    EXPECT_TRUE(m_manager->LoadInProgress);
    EXPECT_EQ(m_animCleans, 1);
    EXPECT_EQ(Active(), "OfficeMenu");
    // The history takes the new name when the load starts, one step before the scene becomes
    // active.
    EXPECT_THAT(m_manager->History(), ElementsAre("OfficeMenu", "TeamMenu"));

    Frames(1);
    EXPECT_EQ(Active(), "TeamMenu");
    EXPECT_EQ(m_manager->CurrentScreenName(), "TeamMenu");
    EXPECT_EQ(m_manager->PreviousScreen(), "OfficeMenu");
    EXPECT_FALSE(m_manager->LoadInProgress);
    EXPECT_THAT(m_changed, ElementsAre("TeamMenu"));
    EXPECT_FALSE(Loaded("MainMenu"));
}

TEST_F(NavigationTest, TheHistoryHoldsEachScreenOnceAndBackReturnsThroughIt)
{
    GoTo("MainMenu");
    GoTo("TeamMenu");
    GoTo("MainMenu");
    // Returning to a known screen cuts off what came after it: OfficeMenu, MainMenu, TeamMenu plus
    // MainMenu becomes OfficeMenu, MainMenu, with no second MainMenu at the end.
    EXPECT_THAT(m_manager->History(), ElementsAre("OfficeMenu", "MainMenu"));

    GoTo("TeamMenu");
    EXPECT_TRUE(m_manager->BackPressed());
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "MainMenu");
    EXPECT_THAT(m_manager->History(), ElementsAre("OfficeMenu", "MainMenu"));

    m_manager->ClearHistory();
    EXPECT_FALSE(m_manager->BackPressed());
    EXPECT_FALSE(m_manager->IsBackAvailable());
}

TEST_F(NavigationTest, AChangeToTheCurrentScreenLoadsNothingButStillStoresItsTime)
{
    // A screen that has not been timed yet answers -1.
    EXPECT_EQ(m_manager->GetLoadTime("OfficeMenu"), -1.0f);
    m_manager->ChangeToScreen("OfficeMenu", false, false);
    Frames(2);
    EXPECT_FALSE(m_manager->LoadInProgress);
    EXPECT_EQ(m_manager->LoadTimeToMeasure(), "OfficeMenu");
    Frames(1);
    EXPECT_EQ(m_manager->LoadTimeToMeasure(), "");
    // The time covers all three steps since the request, 3/60 = 0.05 seconds, even though no scene
    // was loaded; the tolerance absorbs float rounding.
    EXPECT_NEAR(m_manager->GetLoadTime("OfficeMenu"), 3 * FRAME, 1e-4f);
    EXPECT_THAT(m_changed, IsEmpty());
}

struct OverlayCase
{
    const char* m_screen;
    bool m_overlayShown;
    std::vector<std::string> m_shellCalls;
};

class OverlayTest : public NavigationTest, public ::testing::WithParamInterface<OverlayCase>
{
};

TEST_P(OverlayTest, TheOverlayAndItsPanelFollowTheScreenName)
{
    const OverlayCase& c = GetParam();
    m_manager->ChangeToScreen(c.m_screen, false, false);
    Frames(1);
    // Calls from the first step are thrown away, so the comparison sees only those made on the
    // step that starts the load.
    m_shell->m_calls.clear();
    Frames(1);
    EXPECT_EQ(m_shell->m_overlay->ActiveSelf(), c.m_overlayShown);
    EXPECT_EQ(m_shell->m_calls, c.m_shellCalls);

    Frames(1);
    EXPECT_FALSE(m_shell->m_overlay->ActiveSelf());
    // Zero or more separates a stored time from the -1 of an untimed screen.
    EXPECT_GE(m_manager->GetLoadTime(c.m_screen), 0.0f);
}

// TeamMenu loads with no overlay and no shell calls. The other three show it, reset the energy
// bar, then ask for one panel: the match-in panel for MatchPrototype, match-out for ResultMenu,
// generic for LeaderboardMenu. The screen name doubles as the test name, so it must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, OverlayTest,
    ::testing::Values(OverlayCase{"TeamMenu", false, {}},
                      OverlayCase{"LeaderboardMenu", true, {"EnergyDefault", "Generic"}},
                      OverlayCase{"MatchPrototype", true, {"EnergyDefault", "MatchIn"}},
                      OverlayCase{"ResultMenu", true, {"EnergyDefault", "MatchOut"}}),
    [](const auto& info) { return std::string(info.param.m_screen); });

TEST_F(NavigationTest, PopupsStackAndCloseTopFirst)
{
    Open("StorePopupVip");
    Open("PurchaseConfirmationPopup");
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip", "PurchaseConfirmationPopup"));
    EXPECT_THAT(m_changed, ElementsAre("StorePopupVip", "PurchaseConfirmationPopup"));
    EXPECT_TRUE(m_manager->IsPopupVisible());

    EXPECT_TRUE(m_manager->BackPressed());
    // The name and the active scene move to the popup below inside BackPressed itself; the unload
    // and the PopupClosed event follow within two steps.
    EXPECT_EQ(m_manager->CurrentPopUpName(), "StorePopupVip");
    EXPECT_EQ(Active(), "StorePopupVip");
    Frames(2);
    EXPECT_THAT(m_closed, ElementsAre("PurchaseConfirmationPopup"));
    EXPECT_FALSE(Loaded("PurchaseConfirmationPopup"));
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip"));
    EXPECT_FALSE(m_manager->LoadInProgress);

    EXPECT_TRUE(m_manager->BackPressed());
    Frames(2);
    EXPECT_THAT(m_closed, ElementsAre("PurchaseConfirmationPopup", "StorePopupVip"));
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_EQ(m_manager->CurrentPopUpName(), "");
    EXPECT_EQ(Active(), "OfficeMenu");
    EXPECT_EQ(m_manager->CurrentScreenName(), "OfficeMenu");
}

TEST_F(NavigationTest, ThePopupsOfTheTopTrayRaiseIt)
{
    Open("EnergyUpsellPopup");
    EXPECT_THAT(m_shell->m_calls, ElementsAre("TopFront", "EnergyFront"));
    m_shell->m_calls.clear();
    // The tray goes back to its default depth during the call, without waiting for the popup's
    // scene to unload.
    EXPECT_TRUE(m_manager->BackPressed());
    EXPECT_THAT(m_shell->m_calls, ElementsAre("TopDefault", "EnergyDefault"));
}

TEST_F(NavigationTest, APopupRequestedWhileAScreenLoadsOpensAfterItAsAPopup)
{
    m_manager->ChangeToScreen("TeamMenu", false, false);
    Frames(2);
    ASSERT_TRUE(m_manager->LoadInProgress);
    // No "popup" in its name: it still opens as the popup it was asked as.
    m_manager->ShowPopup("FlashSale");
    // Asked second, this popup is still not loaded several steps after FlashSale has opened, and
    // the manager is not left marked as loading.
    m_manager->ShowPopup("CardFullScreen");
    Frames(1);
    EXPECT_EQ(m_manager->CurrentScreenName(), "TeamMenu");
    Frames(1);
    EXPECT_EQ(m_manager->CurrentScreenName(), "TeamMenu");
    EXPECT_THAT(Stack(), ElementsAre("FlashSale"));
    EXPECT_EQ(m_manager->CurrentPopUpName(), "FlashSale");
    EXPECT_TRUE(Loaded("TeamMenu"));
    Frames(5);
    EXPECT_FALSE(Loaded("CardFullScreen"));
    EXPECT_FALSE(m_manager->LoadInProgress);
}

TEST_F(NavigationTest, RequestsMadeWhileAPopupClosesGoOutWhenTheCloseCompletes)
{
    Open("SettingsPopup");
    ASSERT_TRUE(m_manager->BackPressed());
    m_manager->ShowPopup("StorePopupVip");
    // Neither request can start while SettingsPopup is closing. The popup goes first and is on the
    // stack by the third step; the screen change needs three more.
    m_manager->ChangeToScreen("TeamMenu", false, false);
    Frames(2);
    EXPECT_THAT(m_closed, ElementsAre("SettingsPopup"));
    Frames(1);
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip"));
    EXPECT_EQ(m_manager->CurrentPopUpName(), "StorePopupVip");
    // The queued screen change waited for the popup, and goes out after it.
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "TeamMenu");
    // A screen change takes the open popups with it, including one opened just before.
    EXPECT_THAT(Stack(), IsEmpty());
}

struct BackCase
{
    const char* m_name;
    std::vector<std::string> m_screens;
    // Null means that no popup is opened before going back.
    const char* m_popup;
    bool m_handled;
};

class BackTest : public NavigationTest, public ::testing::WithParamInterface<BackCase>
{
};

TEST_P(BackTest, GoingBackFollowsTheRulesOfTheActiveScene)
{
    for (const std::string& screen : GetParam().m_screens)
        GoTo(screen);
    // Open takes a std::string, which must not be built from a null pointer.
    if (GetParam().m_popup)
        Open(GetParam().m_popup);
    EXPECT_EQ(m_manager->BackPressed(), GetParam().m_handled);
}

// An empty screen list leaves the test on OfficeMenu, with nothing to go back to. The two
// leaderboard rows end on the same active scene and differ only in the screen before it, so the
// answer depends on the history too. The cup row expects false although that press does start the
// campaign, so false does not mean that nothing happened.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BackTest,
    ::testing::Values(BackCase{"OnlyOneScreen", {}, nullptr, false},
                      BackCase{"OneScreenAndAPopup", {}, "SettingsPopup", true},
                      BackCase{"IgnoredScreen", {"ResultMenu"}, nullptr, false},
                      BackCase{"IgnoredPopup", {}, "FlashSale", false},
                      BackCase{"LeaderboardFromElsewhere", {"LeaderboardMenu"}, nullptr, false},
                      BackCase{"LeaderboardFromModeSelect", {"MultiplayerModeSelect", "LeaderboardMenu"}, nullptr, true},
                      BackCase{"CupSelectLeadsToTheCampaignButSaysNo", {"CupMatchSelectMenu"}, nullptr, false}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(NavigationTest, BackIsRefusedWhileALoadIsUnderWay)
{
    GoTo("TeamMenu");
    m_manager->ShowPopup("SettingsPopup");
    // No frame has passed, so the popup is still loading. IsBackAvailable() does not take that
    // into account, so true from it is no promise that BackPressed() will act.
    EXPECT_TRUE(m_manager->IsBackAvailable());
    EXPECT_FALSE(m_manager->BackPressed());
}

TEST_F(NavigationTest, TheCampaignPreloadActivatesOnlyAtNinetyPercentWithTheGoAhead)
{
    m_manager->StartLoadingTest();
    // Ten steps are far more than an ordinary load takes, yet without the go-ahead the scene is
    // not activated and the AnimCleaner event is not raised.
    Frames(10);
    EXPECT_FALSE(Loaded("SinglePlayerCampaign"));
    EXPECT_EQ(Active(), "OfficeMenu");
    EXPECT_EQ(m_animCleans, 0);

    m_manager->ContinueToCampaign();
    // The go-ahead raises AnimCleaner on the next step, and the scene becomes active on the one
    // after.
    Frames(1);
    EXPECT_EQ(m_animCleans, 1);
    EXPECT_FALSE(Loaded("SinglePlayerCampaign"));
    Frames(1);
    EXPECT_EQ(Active(), "SinglePlayerCampaign");
    // The entry screens set the history themselves.
    EXPECT_EQ(m_manager->CurrentScreenName(), "OfficeMenu");
    EXPECT_THAT(m_changed, IsEmpty());
}

TEST_F(NavigationTest, AGoAheadGivenEarlyStillWaitsForTheLoad)
{
    m_manager->StartLoadingTest();
    m_manager->ContinueToCampaign();
    // With the go-ahead given before any progress, activation comes on the fourth step, one later
    // than an ordinary screen change.
    Frames(3);
    EXPECT_FALSE(Loaded("SinglePlayerCampaign"));
    Frames(1);
    EXPECT_EQ(Active(), "SinglePlayerCampaign");
}

TEST_F(NavigationTest, BackOnTheCupSelectScreenLetsTheCampaignThrough)
{
    GoTo("CupMatchSelectMenu");
    // The press returns false but still drops CupMatchSelectMenu from the history and releases the
    // campaign load, which needs the same four steps as above.
    EXPECT_FALSE(m_manager->BackPressed());
    EXPECT_THAT(m_manager->History(), ElementsAre("OfficeMenu"));
    Frames(4);
    EXPECT_EQ(Active(), "SinglePlayerCampaign");

    // Back on the campaign map goes to the play menu with a fresh history.
    m_manager->BackPressed();
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
    EXPECT_THAT(m_manager->History(), ElementsAre("PlayMenu"));
}

TEST_F(NavigationTest, AnUnknownNameIsLoggedAndTheNextRequestStillWorks)
{
    m_manager->ChangeToScreen("NoSuchScreen", false, false);
    // As long as a valid change would take. Afterwards the failed name must not stay in the
    // history, nor the loading flag stay set.
    Frames(3);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "NoSuchScreen"));
    EXPECT_FALSE(m_manager->LoadInProgress);
    EXPECT_THAT(m_manager->History(), ElementsAre("OfficeMenu"));

    m_manager->ShowPopup("NoSuchPopup");
    // No frame is stepped here: with nothing else under way, ShowPopup reports an unknown name
    // during the call.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "NoSuchPopup"));
    EXPECT_FALSE(m_manager->IsPopupVisible());
    Open("SettingsPopup");
    GoTo("TeamMenu");
}

TEST_F(NavigationTest, AnUnknownNameWaitingInTheQueueDoesNotHoldBackTheOthers)
{
    m_manager->ShowPopup("SettingsPopup");
    m_manager->ShowPopup("NoSuchPopup");
    m_manager->ShowPopup("StorePopupVip");
    Frames(2);
    // StorePopupVip is on the stack within the two steps that SettingsPopup itself needs, so the
    // failed name between them costs no extra step.
    EXPECT_THAT(Stack(), ElementsAre("SettingsPopup", "StorePopupVip"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "NoSuchPopup"));
}

struct PopupCase
{
    const char* m_name;
    const char* m_screen;
    std::vector<std::string> m_open;
    const char* m_requested;
    int m_maxDeckSize;
    // The expected stack one step after the request, bottom popup first.
    std::vector<std::string> m_stack;
};

class ShowPopupTest : public NavigationTest, public ::testing::WithParamInterface<PopupCase>
{
};

TEST_P(ShowPopupTest, SpecialNamesAreOpenedByTheirRules)
{
    const PopupCase& c = GetParam();
    storage::testing::FakePlayerStateServices services;
    auto record = std::make_shared<UserStateSave>();
    record->Reset();
    auto* state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    state->SetUserStateSave(record);
    state->SetMaxDeckSize(c.m_maxDeckSize);
    services.m_userState = state;

    if (std::string(c.m_screen) != "OfficeMenu")
        GoTo(c.m_screen);
    for (const std::string& popup : c.m_open)
        Open(popup);
    m_manager->ShowPopup(c.m_requested);
    // One step is enough because a popup joins the stack before it becomes the active scene.
    Frames(1);
    EXPECT_EQ(Stack(), c.m_stack);
    services.m_userState = nullptr;
}

// ErrorPopup and the salary cap popup open once at most, while an ordinary popup may be stacked on
// itself, so names in the stack are not unique. A deck limit of 249 lets CardLimitPopup open; from
// 250 it becomes ErrorPopup. At 300 with an error already open, that replacement meets the
// single-error rule and the stack stays at one entry.
INSTANTIATE_TEST_SUITE_P(
    Names, ShowPopupTest,
    ::testing::Values(
        PopupCase{"SecondErrorPopup", "OfficeMenu", {"ErrorPopup", "SettingsPopup"}, "ErrorPopup", 100,
                  {"ErrorPopup", "SettingsPopup"}},
        PopupCase{"SecondSalaryCapPopup", "OfficeMenu", {"Salary Cap Reached Popup"}, "Salary Cap Reached Popup", 100,
                  {"Salary Cap Reached Popup"}},
        PopupCase{"ASecondOrdinaryPopupStacks", "OfficeMenu", {"SettingsPopup"}, "SettingsPopup", 100,
                  {"SettingsPopup", "SettingsPopup"}},
        PopupCase{"CardLimitBelowTheMaximum", "OfficeMenu", {}, "CardLimitPopup", 249, {"CardLimitPopup"}},
        PopupCase{"CardLimitAtTheMaximum", "OfficeMenu", {}, "CardLimitPopup", 250, {"ErrorPopup"}},
        PopupCase{"CardLimitAtTheMaximumOverAnError", "OfficeMenu", {"ErrorPopup"}, "CardLimitPopup", 300,
                  {"ErrorPopup"}},
        PopupCase{"PurchaseConfirmationOnTheMainMenu", "MainMenu", {}, "PurchaseConfirmationPopup", 100, {}},
        PopupCase{"TheCurrentScreen", "OfficeMenu", {}, "OfficeMenu", 100, {}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(NavigationTest, TheCardLimitAtTheMaximumShowsTheDeckSizeError)
{
    storage::testing::FakePlayerStateServices services;
    auto record = std::make_shared<UserStateSave>();
    record->Reset();
    auto* state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    state->SetUserStateSave(record);
    state->SetMaxDeckSize(250);
    services.m_userState = state;
    m_manager->ShowPopup("CardLimitPopup");
    // The key is set within ShowPopup, before any step, so it is ready when the error popup loads.
    EXPECT_EQ(m_manager->m_errorKey->sVal, "MAX_DECK_SIZE_POPUP");
    services.m_userState = nullptr;
}

TEST_F(NavigationTest, ResetToPlayMenuLeavesTheStackAndNamesConsistent)
{
    GoTo("TeamMenu");
    Open("SettingsPopup");
    Open("ErrorPopup");
    m_manager->ResetToPlayMenu();
    // The reset needs two steps, not the three of a queued screen change, and takes both popups
    // down with it.
    Frames(2);
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
    EXPECT_EQ(m_manager->CurrentPopUpName(), "");
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_THAT(m_manager->History(), ElementsAre("PlayMenu"));
    EXPECT_FALSE(m_manager->LoadInProgress);
    EXPECT_FALSE(Loaded("ErrorPopup"));
    GoTo("TeamMenu");
}

TEST_F(NavigationTest, AResetDuringAPopupOpenLeavesNavigationFree)
{
    m_manager->ShowPopup("SettingsPopup");
    m_manager->ResetToPlayMenu();
    Frames(2);
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
    EXPECT_THAT(Stack(), IsEmpty());
    // A loading flag left over from the abandoned popup would make BackPressed refuse; the Open
    // below shows that new requests get through as well.
    EXPECT_FALSE(m_manager->LoadInProgress);
    Open("StorePopupVip");
}

TEST_F(NavigationTest, CloseErrorPopUpHandsTheTopBackToThePopupBelow)
{
    Open("StorePopupVip");
    Open("ErrorPopup");
    m_manager->CloseErrorPopUp();
    EXPECT_THAT(Stack(), ElementsAre("StorePopupVip"));
    EXPECT_EQ(m_manager->CurrentPopUpName(), "StorePopupVip");
    EXPECT_EQ(Active(), "StorePopupVip");
    Frames(1);
    EXPECT_FALSE(Loaded("ErrorPopup"));
    // Unlike a back press, CloseErrorPopUp raises no PopupClosed event, so listeners do not hear
    // of this close.
    EXPECT_THAT(m_closed, IsEmpty());
    EXPECT_TRUE(m_manager->BackPressed());
}

TEST_F(NavigationTest, APopupClosedWhileItOpensClosesOnceOpen)
{
    m_manager->ShowPopup("SettingsPopup");
    // The popup is still loading, so the close is remembered: opening takes its usual two steps,
    // and by the third the popup is gone and reported closed once.
    m_manager->ClosePopup("SettingsPopup");
    Frames(3);
    EXPECT_FALSE(Loaded("SettingsPopup"));
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_THAT(m_closed, ElementsAre("SettingsPopup"));
    EXPECT_EQ(m_manager->CurrentPopUpName(), "");
    EXPECT_FALSE(m_manager->LoadInProgress);
}

TEST_F(NavigationTest, ClosingTheEvolvePopupAfterAnEvolveGoesToTheEvolveMenu)
{
    Open("EvolvePopup");
    Open("SettingsPopup");
    m_manager->DoingEvolve(true);
    // SettingsPopup is on top with EvolvePopup beneath it. With the evolve flag set, this single
    // press empties the whole stack and leads to EvolveMenu, instead of uncovering EvolvePopup.
    ASSERT_TRUE(m_manager->BackPressed());
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "EvolveMenu");
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_EQ(m_manager->CurrentPopUpName(), "");
    EXPECT_FALSE(m_manager->LoadInProgress);
}

TEST_F(NavigationTest, FromAMatchBackToTheCampaignMapTheFlowBreaksToThePlayMenu)
{
    GoTo("MatchPrototype");
    EXPECT_FALSE(m_manager->CheckForFlowBreak());
    m_manager->StartLoadingTest();
    m_manager->ContinueToCampaign();
    Frames(4);
    ASSERT_EQ(Active(), "SinglePlayerCampaign");
    // The preload leaves the history alone, so the test adds the campaign itself. The list then
    // ends in MatchPrototype, SinglePlayerCampaign.
    m_manager->AddSceneToHistory("SinglePlayerCampaign");
    // More than a query: when it returns true, it has also requested the change to PlayMenu.
    EXPECT_TRUE(m_manager->CheckForFlowBreak());
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
}

TEST_F(NavigationTest, TheStadiumIsHiddenAfterTheWait)
{
    engine::SceneObject* stadium = engine::SceneObject::Create("Stadium");
    engine::Object::DontDestroyOnLoad(stadium);
    m_shell->m_stadium = engine::Ref<engine::SceneObject>(stadium);
    m_manager->StartCoroutine(m_manager->WaitHideBackgoundStadium(0.5f));
    // The wait of 0.5 seconds is 30 frames. After 20 frames (0.33 s) the stadium still shows,
    // after 35 (0.58 s) it is hidden; the gap on both sides keeps the test off the exact boundary.
    Frames(20);
    EXPECT_TRUE(stadium->ActiveSelf());
    Frames(15);
    EXPECT_FALSE(stadium->ActiveSelf());
}

TEST_F(NavigationTest, LeaderboardDataClearsItsWaitingFlag)
{
    m_manager->m_waitingOnLeaderBoardData = true;
    // The flag is cleared even though false is passed.
    m_manager->OnLeaderBoardDataReceived(false);
    EXPECT_FALSE(m_manager->WaitingForLeaderboardData());
    EXPECT_TRUE(m_console.Contains("PreServer Save leaderboard"));
}

struct HistoryEditCase
{
    const char* m_name;
    // Picks the edit: true calls AddSceneToHistoryBack, false AddSceneToHistory.
    bool m_back;
    const char* m_screen;
    std::vector<std::string> m_history;
    const char* m_current;
    const char* m_previous;
};

class HistoryEditTest : public NavigationTest, public ::testing::WithParamInterface<HistoryEditCase>
{
};

TEST_P(HistoryEditTest, EditsKeepTheCurrentScreenLast)
{
    const HistoryEditCase& c = GetParam();
    GoTo("MainMenu");
    GoTo("TeamMenu");
    if (c.m_back)
        m_manager->AddSceneToHistoryBack(c.m_screen);
    else
        m_manager->AddSceneToHistory(c.m_screen);
    // No frame is stepped after the edit, so the current and previous names follow the last two
    // history entries, not the scene that is active.
    EXPECT_EQ(m_manager->History(), c.m_history);
    EXPECT_EQ(m_manager->CurrentScreenName(), c.m_current);
    EXPECT_EQ(m_manager->PreviousScreen(), c.m_previous);
}

// Each row edits OfficeMenu, MainMenu, TeamMenu. AddSceneToHistory appends a new name, or cuts the
// list back to a known one. AddSceneToHistoryBack takes the given name out instead: removing
// MainMenu leaves TeamMenu current, while removing TeamMenu, the last entry, makes MainMenu
// current.
INSTANTIATE_TEST_SUITE_P(
    Edits, HistoryEditTest,
    ::testing::Values(
        HistoryEditCase{"NewScreen", false, "PlayMenu", {"OfficeMenu", "MainMenu", "TeamMenu", "PlayMenu"}, "PlayMenu",
                        "TeamMenu"},
        HistoryEditCase{"KnownScreen", false, "MainMenu", {"OfficeMenu", "MainMenu"}, "MainMenu", "OfficeMenu"},
        HistoryEditCase{"KnownScreenBack", true, "MainMenu", {"OfficeMenu", "TeamMenu"}, "TeamMenu", "OfficeMenu"},
        HistoryEditCase{"OnlyScreenBack", true, "TeamMenu", {"OfficeMenu", "MainMenu"}, "MainMenu", "OfficeMenu"}),
    [](const auto& info) { return std::string(info.param.m_name); });

}  // namespace
