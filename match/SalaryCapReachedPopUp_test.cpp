/*
 * Checks how the message is built, how long the launch record lives and that the close button
 * works. The first test calls BuildMessage directly with a fake translator, the second loads the
 * scene by hand on its own engine, and the third goes through the shell fixture's transition
 * manager.
 */
#include "match/SalaryCapReachedPopUp.h"

#include <gtest/gtest.h>

#include "app/testing/ShellTestScene.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestDriver.h"

namespace {

using Data = SalaryCapReachedPopUp::SalaryCapReachedPopUpData;

// Knows only the two bare keys, so a bracket or "ID_" left on a key turns up as "?" in the result.
std::string Upper(std::string_view key)
{
    return key == "team_limit_warningtxt" ? "TEAM TOO DEAR" : key == "TOO_MANY_CARDS_POPUP" ? "TOO MANY" : "?";
}

TEST(SalaryCapReachedPopUpTest, MessageFillsTheTemplateInOrderWhenBothLimitsFail)
{
    const std::string both = "[ID_team_limit_warningtxt]\n\n[ID_TOO_MANY_CARDS_POPUP]";
    // The flags are the team value's, then the deck size's; only with both false is the template
    // used.
    EXPECT_EQ(SalaryCapReachedPopUp::BuildMessage({false, false, both}, Upper), "TEAM TOO DEAR \n\n TOO MANY");
    EXPECT_EQ(SalaryCapReachedPopUp::BuildMessage({true, false, "[ID_TOO_MANY_CARDS_POPUP]"}, Upper), "TOO MANY");
    EXPECT_EQ(SalaryCapReachedPopUp::BuildMessage({false, true, "[ID_team_limit_warningtxt]"}, Upper), "TEAM TOO DEAR");
}

TEST(SalaryCapReachedPopUpTest, PopupShowsTheLaunchedMessageAndForgetsItWhenClosed)
{
    engine::Engine engine;
    engine::testing::ConsoleCapture console;
    SalaryCapReachedPopUp::Register();
    SalaryCapReachedPopUp::LaunchPopup({true, false, "[ID_TOO_MANY_CARDS_POPUP]"});
    ASSERT_TRUE(SalaryCapReachedPopUp::LaunchData());
    engine::SceneManager::LoadScene(SalaryCapReachedPopUp::SCENE_NAME, engine::LoadSceneMode::Additive);
    // The label is read after these steps, since Start has to run first to fill it.
    engine.Step(0.0f);
    engine.Step(0.0f);
    engine::SceneObject* text = engine::SceneObject::Find("PopUpText");
    ASSERT_TRUE(text);
    // Without a localisation manager the key itself shows.
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->GetText(), "TOO_MANY_CARDS_POPUP");
    engine::SceneObject::Destroy(engine::SceneObject::Find(SalaryCapReachedPopUp::SCENE_NAME));
    // Gives the destroyed scene object a step to go, after which OnDestroy must have emptied the
    // slot.
    engine.Step(0.0f);
    EXPECT_FALSE(SalaryCapReachedPopUp::LaunchData());
}

// Gives the shell test a suite name of its own; the engine, the manager and Frames come from the
// base.
class SalaryCapPopupShellTest : public ShellTestScene
{
};

TEST_F(SalaryCapPopupShellTest, ItsCloseButtonTappedClosesThePopup)
{
    SalaryCapReachedPopUp::Register();
    SalaryCapReachedPopUp::LaunchPopup({false, true, "[ID_team_limit_warningtxt]"});
    Frames(3);
    ASSERT_TRUE(m_manager->PopupStackContains(SalaryCapReachedPopUp::SCENE_NAME));
    engine::ui::UITestDriver driver(m_engine);
    ASSERT_TRUE(driver.Click(std::string(SalaryCapReachedPopUp::SCENE_NAME) + "/Panel/" + SalaryCapReachedPopUp::CLOSE_BUTTON));
    Frames(3);
    // Closing has to show in three places: the popup stack, the loaded scene and the launch
    // record.
    EXPECT_FALSE(m_manager->PopupStackContains(SalaryCapReachedPopUp::SCENE_NAME));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(SalaryCapReachedPopUp::SCENE_NAME).IsLoaded());
    EXPECT_FALSE(SalaryCapReachedPopUp::LaunchData());
}

}  // namespace
