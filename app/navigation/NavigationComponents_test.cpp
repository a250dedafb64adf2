/*
 * Exercises input disabling, the Android back key, scene-change buttons with and without animated
 * windows, and the result screen's targets. The tests act on a scene fixture and then run a
 * counted number of frames, because scene changes, popups and animations finish some frames after
 * the call that starts them. Several tests write the new-user-flow progress straight into the
 * saved record, since it decides whether the back key and the VIP store button respond. The last
 * test uses the save-manager fixture instead, to check that quitting reaches the disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/navigation/InputDisabler.h"
#include "app/navigation/NavigationLinks.h"
#include "app/navigation/UIAndroidBackButtonManager.h"
#include "app/navigation/ResultScreenSceneChanger.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "app/testing/ShellTestScene.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "services/AccountLinks.h"
#include "services/ErrorContext.h"
#include "storage/testing/SaveManagerFixture.h"

namespace {

class InputDisableTest : public ShellTestScene {};

TEST_F(InputDisableTest, NestedScopesTurnInputBackOnOnlyWithTheLast)
{
    {
        InputDisableScope outer;
        {
            InputDisableScope inner;
            EXPECT_FALSE(InputOn());
        }
        EXPECT_FALSE(InputOn());
        // The inner scope's destructor has already run, so the count has gone from 2 to 1 and this
        // call takes it to 0, before outer leaves its block.
        outer.Dispose();
        EXPECT_TRUE(InputOn());
        outer.Dispose();  // a second dispose must not release someone else's scope
        EXPECT_EQ(InputDisableScope::Count(), 0);
    }
    EXPECT_TRUE(InputOn());
}

TEST_F(InputDisableTest, TemporaryDisableLastsASecondAndADestroyedOwnerReleasesIt)
{
    auto* owner = engine::SceneObject::Create("Owner")->AddComponent<UIAndroidBackButtonManager>();
    owner->StartCoroutine(InputDisabler::DisableInputTemp());
    // At a step of 1/60 s, 30 frames are half a second, short of the one-second wait, and the 35
    // further ones bring it to about 1.08 s.
    Frames(30);
    EXPECT_FALSE(InputOn());
    Frames(35);
    EXPECT_TRUE(InputOn());

    owner->StartCoroutine(InputDisabler::DisableInputTemp());
    Frames(10);
    EXPECT_FALSE(InputOn());
    // Only 10 frames of the second wait have run, so input can return here only through the
    // scope's destructor, when the routine goes with its owner.
    engine::Object::DestroyImmediate(owner->GetSceneObject());
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(InputDisableScope::Count(), 0);
}

// One row: the screen to open, the new-user-flow progress to store, and whether the back key must
// then request a quit.
struct BackCase
{
    const char* m_screen;
    int m_nufProgress;
    bool m_quits;
};

// Serves both TEST_P and TEST_F cases. GetParam may be called only from the former, because the
// plain tests carry no parameter.
class BackKeyTest : public ShellTestScene, public ::testing::WithParamInterface<BackCase>
{
protected:
    BackKeyTest()
    {
        // Input state is static, so keys left by an earlier test could otherwise reach this one.
        engine::Input::Reset();
        m_back = m_shell->AddComponent<UIAndroidBackButtonManager>(); }
    void PressBack()
    {
        // Down and up fall in separate frames, so the key is released at the end and the next call
        // is a fresh press.
        engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
        Frames(1);
        engine::Input::QueueKeyUp(engine::Input::BACK_KEY);
        Frames(1);
    }
    UIAndroidBackButtonManager* m_back = nullptr;
};

// No question dialog is added here, so a hub screen requests the quit on the press itself.
TEST_P(BackKeyTest, HubScreensQuitAndTheEarlyNewUserFlowIgnoresTheKey)
{
    GoTo(GetParam().m_screen);
    Record().NUFPathProgress[0] = GetParam().m_nufProgress;
    PressBack();
    EXPECT_EQ(engine::App::IsQuitRequested(), GetParam().m_quits);
}

// The progress limit shows between OfficeMenu at 6, which quits, and TeamMenu at 5, which does
// not. MatchPrototype and SelectTour show that a progress of 10 is not enough on a screen that is
// no hub.
INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTest,
                         ::testing::Values(BackCase{"MainMenu", 10, true}, BackCase{"PlayMenu", 10, true},
                                           BackCase{"OfficeMenu", 6, true}, BackCase{"TeamMenu", 5, false},
                                           BackCase{"MatchPrototype", 10, false}, BackCase{"SelectTour", 10, false}));

// The generic popup's dialog, which answers as the player is told to.
class FakeQuestionDialog : public engine::Behaviour, public IErrorContextDialog
{
public:
    void ShowErrorContext(const ErrorContext& context) override { m_asked.push_back(context); }
    // Questions are kept rather than answered, so a test can inspect one and run a button's action
    // itself.
    std::vector<ErrorContext> m_asked;
};

TEST_F(BackKeyTest, WithTheGenericPopupAHubAsksFirstAndOnlyYesQuits)
{
    auto* dialog = m_shell->AddComponent<FakeQuestionDialog>();
    GoTo("PlayMenu");
    PressBack();
    ASSERT_EQ(dialog->m_asked.size(), 1u);
    EXPECT_FALSE(engine::App::IsQuitRequested());
    // Refers into m_asked, so it stays valid only while no further question is pushed; the second
    // press below must add none.
    const ErrorContext& question = dialog->m_asked.front();
    EXPECT_EQ(question.TitleKey, UIAndroidBackButtonManager::QUIT_TITLE);
    EXPECT_EQ(question.Button01Key, UIAndroidBackButtonManager::QUIT_YES);
    EXPECT_EQ(question.Button02Key, UIAndroidBackButtonManager::QUIT_NO);
    ASSERT_TRUE(question.ShowButton2);
    EXPECT_FALSE(question.ActionOnButton02) << "No only closes the popup";
    ASSERT_TRUE(question.ActionOnButton01);

    // While the generic popup is up (the question or another notice), the key asks nothing more.
    engine::SceneManager::RegisterScene(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), [](engine::Scene) {});
    // Opened by hand, because the fake dialog only records the question and shows no popup.
    m_manager->ShowPopup(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP));
    Frames(2);
    PressBack();
    EXPECT_EQ(dialog->m_asked.size(), 1u);
    EXPECT_FALSE(engine::App::IsQuitRequested());

    // Runs the stored Yes action, which is what requests the quit; neither press has done so up to
    // here.
    question.ActionOnButton01();
    EXPECT_TRUE(engine::App::IsQuitRequested());
}

TEST_F(BackKeyTest, SelectTourOpensThePlayMenuOneFrameLater)
{
    GoTo("SelectTour");
    // Calls the handler directly instead of queueing a key, so the frames are counted from the
    // handler itself. After one frame the newest history entry is still SelectTour.
    m_back->OnBackButtonPressed();
    Frames(1);
    EXPECT_EQ(m_manager->History().back(), "SelectTour");
    Frames(4);
    EXPECT_EQ(Active(), "PlayMenu");
}

TEST_F(BackKeyTest, ElsewhereItGoesBackOnlyWhileInputIsOn)
{
    GoTo("SinglePlayerCampaign");
    m_manager->ShowPopup("SettingsPopup");
    Frames(2);
    ASSERT_TRUE(m_manager->PopupStackContains("SettingsPopup"));

    // The same press is made with and without this scope, so input being off is the one thing that
    // keeps the popup open the first time.
    InputDisableScope scope;
    PressBack();
    Frames(2);
    EXPECT_TRUE(m_manager->PopupStackContains("SettingsPopup"));

    scope.Dispose();
    PressBack();
    Frames(2);
    EXPECT_FALSE(m_manager->PopupStackContains("SettingsPopup"));
}

TEST_F(BackKeyTest, DuringTheNewUserFlowTheTitleStillGoesBack)
{
    GoTo("Title");
    m_manager->ShowPopup("SettingsPopup");
    Frames(2);
    // Progress 3 is lower than the 5 at which TeamMenu ignores the key, yet the popup over Title
    // must still close.
    Record().NUFPathProgress[0] = 3;
    PressBack();
    Frames(2);
    EXPECT_FALSE(m_manager->PopupStackContains("SettingsPopup"));
}

class SceneButtonTest : public ShellTestScene
{
protected:
    UIChangeSceneButton* MakeButton(const std::string& target, UIChangeSceneAnimated* window = nullptr)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Button");
        object->AddComponent<engine::ui::Button>();
        auto* button = object->AddComponent<UIChangeSceneButton>();
        button->TargetScene = target;
        // A null window leaves the reference empty, and the press then acts without waiting for an
        // outro.
        button->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(window);
        return button;
    }
    // A window with 0.5 s intro and outro clips, its intro already played.
    UIChangeSceneAnimated* MakeWindow()
    {
        UIAnimationComp* comp = AnimatedObject("Window", "intro", 0.5f);
        auto* window = comp->GetSceneObject()->AddComponent<UIChangeSceneAnimated>();
        window->IntroAnimationName = "intro";
        // Both names point at the same 0.5 s clip, so the outro lasts as long as the intro.
        window->OutroAnimationName = "intro";
        window->OnWindowIntroAnimFinished.AddListener([this] { ++m_intros; });
        window->OnWindowOutroAnimFinished.AddListener([this] { ++m_outros; });
        // The counters belong to the fixture and add up over all windows of a test, so a second
        // window takes m_intros from 1 to 2 and cannot be checked against 1.
        const int before = m_intros;
        Frames(1);
        EXPECT_FALSE(InputOn());
        // The clip needs about 30 frames at 1/60 s; 41 in total take it past its end, where input
        // must be back.
        Frames(40);
        EXPECT_EQ(m_intros, before + 1);
        EXPECT_TRUE(InputOn());
        return window;
    }
    int m_intros = 0;
    int m_outros = 0;
};

TEST_F(SceneButtonTest, APopupTargetOpensOnTopOfTheScreenWithAndWithoutAWindow)
{
    GoTo("PlayMenu");
    MakeButton("EnergyUpsellPopup")->ButtonPressed();
    Frames(4);
    EXPECT_TRUE(m_manager->PopupStackContains("EnergyUpsellPopup"));
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
    m_manager->ClosePopup("EnergyUpsellPopup");
    Frames(2);

    UIChangeSceneAnimated* window = MakeWindow();
    MakeButton("EnergyUpsellPopup", window)->ButtonPressed();
    Frames(10);
    EXPECT_FALSE(InputOn());  // the outro is playing
    EXPECT_FALSE(m_manager->PopupStackContains("EnergyUpsellPopup"));
    // Forty frames in all pass the end of the outro. The popup is asked for only then, and gets
    // four more frames to load.
    Frames(30);
    EXPECT_EQ(m_outros, 1);
    EXPECT_TRUE(InputOn());
    Frames(4);
    EXPECT_TRUE(m_manager->PopupStackContains("EnergyUpsellPopup"));
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");
}

TEST_F(SceneButtonTest, AScreenTargetChangesTheScreenButTheVipStoreWaitsForTheNewUserFlow)
{
    // At progress 5 the VIP store's press is dropped, while TeamMenu opens at the same progress.
    Record().NUFPathProgress[0] = 5;
    MakeButton("StorePopupVip")->ButtonPressed();
    Frames(4);
    EXPECT_FALSE(m_manager->PopupStackContains("StorePopupVip"));

    MakeButton("TeamMenu")->ButtonPressed();
    Frames(1);  // the button waits a frame before it asks for the change
    // LeaderboardMenu is the screen this test starts on, as it never calls GoTo.
    EXPECT_EQ(m_manager->History().back(), "LeaderboardMenu");
    Frames(4);
    EXPECT_EQ(Active(), "TeamMenu");
}

// The shut store's button says so by not taking presses; past the early flow it opens the store.
TEST_F(SceneButtonTest, AVipStoreButtonShowsItselfShutDuringTheEarlyNewUserFlow)
{
    struct Case
    {
        int m_progress;
        bool m_opens;
    };
    // The limit lies between 5 and 6: the store is still shut at 5 and opens at 6.
    for (const Case c : {Case{0, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.m_progress);
        Record().NUFPathProgress[0] = c.m_progress;
        UIChangeSceneButton* store = MakeButton("StorePopupVip");
        Frames(1);
        EXPECT_EQ(store->TargetLocked(), !c.m_opens);
        EXPECT_EQ(store->GetComponent<engine::ui::Button>()->IsInteractable(), c.m_opens);
        // Called directly, this bypasses the Button's own interactable check, so a shut store has
        // to refuse the press by itself.
        store->ButtonPressed();
        Frames(4);
        EXPECT_EQ(m_manager->PopupStackContains("StorePopupVip"), c.m_opens);
        if (c.m_opens)
            m_manager->ClosePopup("StorePopupVip");
        Frames(2);
    }
    // Behind a window the store is not shut: the window's outro decides where the press leads.
    Record().NUFPathProgress[0] = 0;
    UIChangeSceneButton* windowed = MakeButton("StorePopupVip", MakeWindow());
    Frames(1);
    EXPECT_FALSE(windowed->TargetLocked());
    EXPECT_TRUE(windowed->GetComponent<engine::ui::Button>()->IsInteractable());
}

TEST_F(SceneButtonTest, OutroListenersMayCancelOrRedirectThatVeryOutro)
{
    UIChangeSceneAnimated* window = MakeWindow();
    // Runs when the outro has ended, so the outro still counts as finished in m_outros, but the
    // flag must stop the change that would follow it.
    window->OnWindowOutroAnimFinished.AddListener([window] { window->CancelSceneChange = true; });
    window->TargetScene = "TeamMenu";
    window->ButtonPressed();
    Frames(40);
    EXPECT_EQ(m_outros, 1);
    EXPECT_EQ(Active(), "LeaderboardMenu");

    UIChangeSceneAnimated* second = MakeWindow();
    // The window has to read TargetScene after its listeners have run: DraftMenu, written here,
    // must win over the TeamMenu set before the press.
    second->OnWindowOutroAnimFinished.AddListener([second] { second->TargetScene = "DraftMenu"; });
    second->TargetScene = "TeamMenu";
    second->ButtonPressed();
    Frames(45);
    EXPECT_EQ(Active(), "DraftMenu");
}

TEST_F(SceneButtonTest, BackThroughAWindowPlaysTheOutroThenGoesBack)
{
    GoTo("PlayMenu");
    // Made on the screen, so they outlive the popups they close.
    UIChangeSceneAnimated* window = MakeWindow();
    // A target that going back must not use: the current screen has to be PlayMenu still when the
    // popup has closed.
    window->TargetScene = "TeamMenu";
    UIChangeSceneButton* back = MakeButton("", window);
    m_manager->ShowPopup("SettingsPopup");
    Frames(2);
    back->DoBack();
    Frames(10);
    EXPECT_TRUE(m_manager->PopupStackContains("SettingsPopup"));
    Frames(40);
    EXPECT_FALSE(m_manager->PopupStackContains("SettingsPopup"));
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");

    // A second press goes back one step, not once per press so far.
    m_manager->ShowPopup("SettingsPopup");
    Frames(2);
    m_manager->ShowPopup("EnergyUpsellPopup");
    Frames(2);
    // SettingsPopup lies under EnergyUpsellPopup here, so one step leaves the lower popup open and
    // two steps would close both.
    back->DoBack();
    Frames(50);
    EXPECT_FALSE(m_manager->PopupStackContains("EnergyUpsellPopup"));
    EXPECT_TRUE(m_manager->PopupStackContains("SettingsPopup"));
}

class FakeMatchSetup : public engine::Behaviour, public INavigationMatchSetup
{
public:
    int CurrentCupIndex() const override { return m_index; }
    int m_index = 0;
};

TEST_F(SceneButtonTest, ResultButtonsFollowTheKindOfMatch)
{
    auto* setup = m_shell->AddComponent<FakeMatchSetup>();
    // Only -1 is multiplayer and leads both buttons to LeaderboardMenu; -2, though negative too,
    // must give the same targets as campaign cup 3.
    for (int index : {-1, -2, 3}) {
        // Set before the changer exists, because the changer fills in its buttons' targets within
        // the single frame run below. Each index gets a new changer and new buttons.
        setup->m_index = index;
        auto* changer = engine::SceneObject::Create("Results")->AddComponent<ResultScreenSceneChanger>();
        changer->m_ButtonExit = engine::Ref<UIChangeSceneButton>(MakeButton(""));
        changer->m_ButtonNext = engine::Ref<UIChangeSceneButton>(MakeButton(""));
        Frames(1);
        const bool multiplayer = index == -1;
        EXPECT_EQ(changer->m_ButtonExit.Get()->TargetScene, multiplayer ? "LeaderboardMenu" : "SinglePlayerCampaign");
        EXPECT_EQ(changer->m_ButtonNext.Get()->TargetScene, multiplayer ? "LeaderboardMenu" : "PlayMenu");
    }
}

}  // namespace

namespace {

class HubQuitTest : public storage::testing::SaveManagerFixture {};

TEST_F(HubQuitTest, QuittingFromAHubScreenLeavesTheStateSavedOnDisk)
{
    const auto spies = BindSpies({"DWK:us"});
    m_manager->ReadUserData();
    engine::SceneObject* shell = engine::SceneObject::Create("AppManager");
    auto* navigation = shell->AddComponent<UITransitionManager>();
    (void)navigation->History();
    // Naming the screen directly is enough for the back handler to see a hub; no scene has to be
    // loaded.
    navigation->CurrentScreenName("MainMenu");
    auto* back = shell->AddComponent<UIAndroidBackButtonManager>();
    // Changed after the read, so this text can reach the disk only through the save made on
    // quitting.
    spies[0]->m_text = R"({"played":"since the last save"})";

    back->OnBackButtonPressed();
    EXPECT_TRUE(engine::App::IsQuitRequested());
    // No frame runs between the call and this check, so the one save must be complete when the
    // handler returns.
    EXPECT_EQ(m_savedEvents, 1);
    Restart();
    EXPECT_EQ(StoredText("DWK:us"), R"({"played":"since the last save"})");
}

}  // namespace
