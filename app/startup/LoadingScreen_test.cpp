/*
 * Puts a loading panel beside a menu hub and checks that the version label is filled at the start
 * and that the next menu opens after the wait, not before.
 */
#include "app/startup/LoadingScreen.h"

#include <gtest/gtest.h>

#include "app/navigation/UIManagerDemo.h"
#include "app/navigation/UIMenu.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"

namespace {

TEST(LoadingScreenTest, ShowsTheVersionAndOpensTheNextMenuOnceItsWaitIsOver)
{
    engine::testing::ConsoleCapture console;
    engine::Engine engine;
    // The version is shared by the whole app, so the old value is kept and put back at the end.
    const std::string version = engine::App::Version();
    engine::App::SetVersion("1.2.3");
    engine::SceneObject* hub = engine::SceneObject::Create("Hub");
    auto* menus = hub->AddComponent<UIManagerDemo>();
    engine::SceneObject* office = engine::SceneObject::Create("office_menu");
    office->SetActive(false);
    menus->m_officeMenu = engine::Ref<UIMenu>(office->AddComponent<UIMenu>());

    engine::SceneObject* panel = engine::SceneObject::Create("Loading");
    // The panel stays inactive until its menu and label are assigned, so that its Start already
    // finds them.
    panel->SetActive(false);
    auto* loading = panel->AddComponent<LoadingScreen>();
    loading->m_afterLoadingMenu = menus->m_officeMenu;
    loading->m_versionLabel = engine::Ref<engine::ui::Text>(engine::SceneObject::Create("Version")->AddComponent<engine::ui::Text>());
    panel->SetActive(true);

    // The wait is 0.5 seconds: 0.3 is too short, and the second step brings the total to 0.6.
    engine.Step(0.3f);
    EXPECT_EQ(loading->m_versionLabel->GetText(), "1.2.3");
    EXPECT_FALSE(menus->m_officeMenu->IsOpen());
    engine.Step(0.3f);
    EXPECT_TRUE(menus->m_officeMenu->IsOpen());
    engine.Shutdown();
    engine::App::SetVersion(version);
}

}  // namespace
