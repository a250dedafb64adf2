/*
 * Drives the account popups and the main menu's account controls through the real scene builders
 * and navigation, against a server rig that the tests step by hand. The fixture puts navigation
 * and the account managers on one shell object. Each test then calls button handlers directly,
 * runs frames, and reads the results from the popup stack, the backend's recorded calls and the
 * events' listeners. Scenes have to be registered before a popup is shown, and frames have to run
 * before a popup's opening or closing is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/AccountScenes.h"
#include "app/account/GenericErrorPopup.h"
#include "app/account/MainMenuLuaFunctions.h"
#include "app/account/PopupOrvaneSingInLuaFunctions.h"
#include "app/account/RestoreProfileLuaFunctions.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/SharedVariables.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AccountSession.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

using services::testing::ServerManagerRig;

/// The account managers, navigation and the account scenes over a server manager whose backend
/// connects only when asked.
class AccountPopupsTest : public ::testing::Test
{
protected:
    // Runs after all members are built, so the rig exists before the first scene object is
    // created. The Facebook manager is looked up only after AddManagers, which creates it. The
    // closing frame has zero length, so it steps the engine without moving time on.
    AccountPopupsTest()
    {
        AccountScenes::Register();
        // A bare object is enough here, because the tests only ask whether this popup is on the
        // stack.
        engine::SceneManager::RegisterScene("ErrorPopup", [](engine::Scene) { engine::SceneObject::Create("ErrorPopup"); });
        engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene) {
            AccountScenes::AddMainMenuControls(*engine::SceneObject::Create("MainMenu"));
        });
        engine::SceneObject* shell = engine::SceneObject::Create("Shell");
        // Added before the account managers because ErrorContextDialog looks navigation up in its
        // Start and subscribes to PopupClosed there.
        m_transitions = shell->AddComponent<UITransitionManager>();
        AccountScenes::AddManagers(*shell);
        m_facebook = engine::Object::FindObjectOfType<FacebookManager>();
        m_rig.Frame(0.0f);
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper: the
    // failure is recorded, but the calling test carries on.
    void ConnectAsGuest()
    {
        ASSERT_TRUE(m_rig.ConnectBackend());
        m_rig.Frame(0.0f);
        ASSERT_TRUE(m_rig.Settle());
        ASSERT_TRUE(AccountSession::UserIsAnonymous());
    }
    // Each frame advances 0.1, so Frames(3) covers 0.3 and Frames(12) covers 1.2.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Frame(0.1f);
    }
    /// Opens the popup and runs frames until navigation has it on top.
    template <class T>
    T* Open(std::string_view popup)
    {
        m_transitions->ShowPopup(popup);
        Frames(3);
        // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
        // value. The result can therefore still be null.
        EXPECT_TRUE(m_transitions->PopupStackContains(popup)) << popup;
        return engine::Object::FindObjectOfType<T>();
    }
    // Counts recorded backend calls whose path matches exactly; each comparison adds 0 or 1.
    std::size_t Calls(const std::string& path)
    {
        std::size_t count = 0;
        for (const auto& call : m_rig.Backend().Backend().Calls())
            count += call.m_path == path;
        return count;
    }
    // Counts entries where PopupStackContains would only say yes or no, so a popup opened twice
    // shows up as 2.
    std::size_t OnStack(std::string_view popup) const
    {
        std::size_t count = 0;
        for (const auto& reference : m_transitions->PopUpStack())
            count += reference.Name() == popup;
        return count;
    }

    // Members are destroyed in reverse order, so the console capture is built before the rig and
    // outlasts it. The two raw pointers own nothing; their components belong to scene objects.
    engine::testing::ConsoleCapture m_console;
    ServerManagerRig m_rig;
    UITransitionManager* m_transitions = nullptr;
    FacebookManager* m_facebook = nullptr;
};

TEST_F(AccountPopupsTest, TheSignInPopupUpgradesOnceForSeveralPressesAndClosesWhenDone)
{
    ConnectAsGuest();
    auto* popup = Open<PopupOrvaneSingInLuaFunctions>(PopupOrvaneSingInLuaFunctions::SCENE_NAME);
    ASSERT_NE(popup, nullptr);
    // The managers may already have listeners here, so the test compares against this baseline.
    // Three presses must raise it by one, and closing must bring it back.
    const std::size_t listeners = m_facebook->RestoreCallback.Count();
    for (int press = 0; press < 3; ++press)
        popup->FacebookButtonOnClick();
    EXPECT_FALSE(popup->m_inviteButton->Interactable());
    EXPECT_EQ(m_facebook->RestoreCallback.Count(), listeners + 1);

    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_facebook->SignInInProgress(); }));
    Frames(12);
    EXPECT_EQ(Calls("/user/v1/upgrade"), 1u);
    EXPECT_FALSE(m_transitions->PopupStackContains(PopupOrvaneSingInLuaFunctions::SCENE_NAME));
    // Leaving the stack and unloading the scene are checked apart, because the first alone does
    // not show that the popup's objects are gone.
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(PopupOrvaneSingInLuaFunctions::SCENE_NAME).IsLoaded());
    EXPECT_EQ(m_facebook->RestoreCallback.Count(), listeners);
}

TEST_F(AccountPopupsTest, ASignInPressWhileOfflineShowsLoginFailedAndKeepsThePopup)
{
    // ConnectAsGuest is not called, so the press meets a backend that has not connected. The error
    // popup then joins the sign-in popup on the stack instead of replacing it, and the player can
    // try again.
    Open<PopupOrvaneSingInLuaFunctions>(PopupOrvaneSingInLuaFunctions::SCENE_NAME)->FacebookButtonOnClick();
    Frames(3);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LOGIN_FAILED_ERROR");
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup"));
    EXPECT_TRUE(m_transitions->PopupStackContains(PopupOrvaneSingInLuaFunctions::SCENE_NAME));
}

TEST_F(AccountPopupsTest, TheRestorePopupActsOnceAndClosesThroughNavigation)
{
    ConnectAsGuest();
    auto* popup = Open<RestoreProfileLuaFunctions>(RestoreProfileLuaFunctions::SCENE_NAME);
    ASSERT_NE(popup, nullptr);
    // Three presses on two buttons with no frame between them. One upgrade call and no Google
    // sign-in show that the first press blocks both buttons, not just its own.
    popup->FacebookButtonOnClick();
    popup->FacebookButtonOnClick();
    popup->GoogleButtonOnClick();
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_facebook->SignInInProgress(); }));
    Frames(6);
    EXPECT_EQ(Calls("/user/v1/upgrade"), 1u);
    EXPECT_EQ(m_rig.Social().Google().SignInCount(), 0);
    EXPECT_FALSE(m_transitions->PopupStackContains(RestoreProfileLuaFunctions::SCENE_NAME));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(RestoreProfileLuaFunctions::SCENE_NAME).IsLoaded());
    // A load still in progress would mean that the close left navigation halfway through a
    // transition.
    EXPECT_FALSE(m_transitions->LoadInProgress);
}

TEST_F(AccountPopupsTest, TheRestorePopupsGoogleButtonStartsTheSignInAndOfflineReportsLoginFailed)
{
    Open<RestoreProfileLuaFunctions>(RestoreProfileLuaFunctions::SCENE_NAME)->GoogleButtonOnClick();
    Frames(6);
    // The count of 0 shows that the offline press stopped before reaching Google. Unlike the
    // sign-in popup, the restore popup also closes in this case.
    EXPECT_EQ(m_rig.Social().Google().SignInCount(), 0);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LOGIN_FAILED_ERROR");
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup"));
    EXPECT_FALSE(m_transitions->PopupStackContains(RestoreProfileLuaFunctions::SCENE_NAME));

    // The same press once connected: the sign-in count goes from 0 to 1, so the earlier failure
    // left nothing blocking a new attempt.
    ConnectAsGuest();
    Open<RestoreProfileLuaFunctions>(RestoreProfileLuaFunctions::SCENE_NAME)->GoogleButtonOnClick();
    EXPECT_EQ(m_rig.Social().Google().SignInCount(), 1);
}

TEST_F(AccountPopupsTest, TheMainMenuShowsTheNoCloudSaveNoticeOnceAndStopsListening)
{
    ConnectAsGuest();
    engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Additive);
    Frames(2);
    auto* menu = engine::Object::FindObjectOfType<MainMenuLuaFunctions>();
    ASSERT_NE(menu, nullptr);
    // A guest has an account to restore but no Facebook link, so only the restore button shows.
    EXPECT_TRUE(menu->m_restoreButton->ActiveSelf());
    EXPECT_FALSE(menu->m_likeButton->ActiveSelf());

    // Three raises from two events with no frame between them, as if several upgrades finished
    // together. The notice may reach the stack only once.
    GoogleManager::OnUpgradeUser.Raise();
    m_facebook->RestoreCallback.Raise();
    GoogleManager::OnUpgradeUser.Raise();
    Frames(3);
    EXPECT_EQ(OnStack(CloudSaveManager::NO_CLOUD_SAVE_POPUP), 1u);
    // The event is static and outlives the menu, so a listener left behind would still be called
    // after the menu is gone.
    EXPECT_TRUE(GoogleManager::OnUpgradeUser.Empty());
}

TEST_F(AccountPopupsTest, TheMainMenuHidesTheRestoreButtonAndShowsTheLikeButtonAfterAFacebookUpgrade)
{
    ConnectAsGuest();
    engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Additive);
    Frames(2);
    auto* menu = engine::Object::FindObjectOfType<MainMenuLuaFunctions>();
    ASSERT_NE(menu, nullptr);
    m_facebook->LogInForUpgrade();
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_facebook->SignInInProgress(); }));
    Frames(2);
    EXPECT_FALSE(menu->m_restoreButton->ActiveSelf());
    EXPECT_TRUE(menu->m_likeButton->ActiveSelf());

    // Here the menu goes away without the notice being raised by hand, which checks that unloading
    // also leaves the static event without listeners.
    engine::SceneManager::UnloadScene("MainMenu");
    Frames(2);
    EXPECT_TRUE(GoogleManager::OnUpgradeUser.Empty());
}

TEST_F(AccountPopupsTest, TheRestorePopupOpensWhenForcedUnlessThePlayerIsBanned)
{
    engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Additive);
    Frames(2);
    auto* menu = engine::Object::FindObjectOfType<MainMenuLuaFunctions>();
    ASSERT_NE(menu, nullptr);
    // No player state: no social upsell is due.
    menu->FBLaunchRestoreProfilePopup(false);
    Frames(3);
    EXPECT_FALSE(m_transitions->PopupStackContains(RestoreProfileLuaFunctions::SCENE_NAME));

    // The ban has to win even over a forced launch. The case that opens the popup comes last,
    // since a popup already on the stack would spoil the two checks for its absence.
    m_rig.Manager().m_UserIsBanned = true;
    menu->FBLaunchRestoreProfilePopup(true);
    Frames(3);
    EXPECT_FALSE(m_transitions->PopupStackContains(RestoreProfileLuaFunctions::SCENE_NAME));

    m_rig.Manager().m_UserIsBanned = false;
    menu->FBLaunchRestoreProfilePopup(true);
    Frames(3);
    EXPECT_TRUE(m_transitions->PopupStackContains(RestoreProfileLuaFunctions::SCENE_NAME));
}

TEST_F(AccountPopupsTest, TheGenericErrorPopupShowsTheContextAndRunsOneActionOnce)
{
    auto* dialog = engine::Object::FindObjectOfType<ErrorContextDialog>();
    ASSERT_NE(dialog, nullptr);
    int retries = 0;
    int cancels = 0;
    // The first callback belongs to button 1 and the second to button 2, so the counters tell
    // which button was answered.
    dialog->ShowErrorContext(ErrorContext::CreateOfflineContext([&] { ++retries; }, true, [&] { ++cancels; }));
    Frames(3);
    ASSERT_TRUE(m_transitions->PopupStackContains(IErrorContextDialog::GENERIC_ERROR_POPUP));
    auto* popup = engine::Object::FindObjectOfType<GenericErrorPopup>();
    ASSERT_NE(popup, nullptr);
    // An exact match also shows that no error code in brackets was added to the message.
    EXPECT_EQ(popup->m_message->GetText(), std::string(ErrorContext::OFFLINE_TEXT));
    EXPECT_TRUE(popup->m_button02->ActiveSelf());
    EXPECT_TRUE(popup->m_noWifiIcon->ActiveSelf());

    // Presses 2, 1, 2 arrive before any frame. The first takes the pending context and cancels;
    // the other two find nothing pending, leaving cancels at 1 and retries at 0.
    popup->Button02OnClick();
    popup->Button01OnClick();
    popup->Button02OnClick();
    Frames(3);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(m_transitions->PopupStackContains(IErrorContextDialog::GENERIC_ERROR_POPUP));
}

}  // namespace

namespace {

TEST_F(AccountPopupsTest, TheGenericErrorPopupClosedByTheBackKeyAnswersWithItsLastButton)
{
    auto* dialog = engine::Object::FindObjectOfType<ErrorContextDialog>();
    int retries = 0;
    int cancels = 0;
    dialog->ShowErrorContext(ErrorContext::CreateOfflineContext([&] { ++retries; }, true, [&] { ++cancels; }));
    Frames(3);
    ASSERT_TRUE(m_transitions->PopupStackContains(IErrorContextDialog::GENERIC_ERROR_POPUP));
    // Navigation closes the popup here without any button handler. The dialog hears of it through
    // PopupClosed and answers with button 2, because this context shows that button.
    m_transitions->BackPressed();
    Frames(3);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(dialog->Pending());
}

}  // namespace
