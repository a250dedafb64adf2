/*
 * Tests sign-in, quitting and sign-out handling with the desktop games service in place of a
 * platform one. Engine steps are taken by hand, so each test shows whether something happens at
 * once or only on a later frame.
 */
#include "services/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempPersistentData.h"
#include "platform/gameservices/DesktopGameServices.h"

namespace {

class PlatformServicesTest : public ::testing::Test
{
protected:
    // Members are initialised before the constructor body runs, so `m_games` already exists when
    // it is installed.
    PlatformServicesTest() { NativeGameServices::Set(m_games); }
    ~PlatformServicesTest() override
    {
        // The engine goes down while the games service is still installed, and only then is the
        // global pointer cleared for the next test.
        m_engine.Shutdown();
        NativeGameServices::Set(nullptr);
    }

    engine::testing::ConsoleCapture m_console;
    engine::testing::TempPersistentData m_data;
    std::shared_ptr<DesktopGameServices> m_games = std::make_shared<DesktopGameServices>();
    engine::Engine m_engine;
    // Declared after `m_engine`, because members are initialised in order and the scene object is
    // created with the engine in place.
    PlatformServices* m_services = engine::SceneObject::Create("PlatformServices")->AddComponent<PlatformServices>();
};

TEST_F(PlatformServicesTest, TheLaunchSignInActivatesTheServiceAndLoadsTheAchievements)
{
    m_services->Initialise();
    EXPECT_TRUE(m_console.Contains("D/PlatformServices: Authenticate called. onLaunch = True"));
    EXPECT_TRUE(m_console.Contains("D/PlatformServices: ProcessAuthentication called. success = True"));
    EXPECT_EQ(m_games->Activations(), 1);
    EXPECT_EQ(m_games->AchievementLoads(), 1);

    // The second sign-in fails, so the load count has to stay at the 1 left by the launch sign-in.
    m_games->SetSignInSucceeds(false);
    bool called = false;
    m_services->Authenticate([&called](bool) { called = true; });
    EXPECT_TRUE(m_console.Contains("D/PlatformServices: Authenticate called. onLaunch = False"));
    EXPECT_TRUE(m_console.Contains("D/PlatformServices: ProcessAuthentication called. success = False"));
    EXPECT_EQ(m_games->AchievementLoads(), 1) << "a failed sign-in loads nothing";
    EXPECT_FALSE(called) << "the caller's callback is not used";
}

// No engine step is taken, so the routine must reach the quit before its first yield.
TEST_F(PlatformServicesTest, QuitWithoutListenersIsAtOnce)
{
    m_services->QuitGame();
    EXPECT_TRUE(engine::App::IsQuitRequested());
}

TEST_F(PlatformServicesTest, QuitWaitsForItsListenersToLeave)
{
    m_engine.Step(0.1f);
    const engine::ListenerId listener = m_services->OnQuittingGame.Add([] {});
    m_services->QuitGame();
    // The listener is still registered, so this frame must pass without a quit request.
    m_engine.Step(0.1f);
    EXPECT_FALSE(engine::App::IsQuitRequested());
    m_services->OnQuittingGame.Remove(listener);   // done a frame later
    m_engine.Step(0.1f);
    EXPECT_TRUE(engine::App::IsQuitRequested());
}

TEST_F(PlatformServicesTest, SigningOutClearsTheSignInKeys)
{
    engine::Preferences::SetInt(PlatformServices::GPGSRequestedSignInKey, 1);
    engine::Preferences::SetInt(PlatformServices::GPGSHasSignedInKey, 1);
    // Signing in first keeps the routine waiting; otherwise it would clear the keys on its first
    // run and the check for 1 would fail.
    m_services->Initialise();
    m_services->StartCoroutine(m_services->CheckForSignOut());
    m_engine.Step(0.1f);
    EXPECT_EQ(engine::Preferences::GetInt(PlatformServices::GPGSHasSignedInKey), 1);
    m_games->SignOut();
    m_engine.Step(0.1f);
    EXPECT_EQ(engine::Preferences::GetInt(PlatformServices::GPGSRequestedSignInKey), 0);
    EXPECT_EQ(engine::Preferences::GetInt(PlatformServices::GPGSHasSignedInKey), 0);
}

}  // namespace
