/*
 * Drives the menu stack through real scene objects, comparing three things that can differ: a
 * menu's open flag, its panel's visibility and the stack's contents. Most steps call the manager
 * directly; a frame is stepped only where Start or the key handling in Update has to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/navigation/UIManagerDemo.h"
#include "app/navigation/UIManagerSinglePlayer.h"
#include "app/navigation/UIMenu.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using ::testing::ElementsAre;

// The panel is shown or hidden before the component is added, because UIMenu's Awake takes its
// open state from the panel. A hidden panel keeps the default, closed.
UIMenu* MakeMenu(const std::string& name, bool shown)
{
    engine::SceneObject* panel = engine::SceneObject::Create(name);
    panel->SetActive(shown);
    return panel->AddComponent<UIMenu>();
}

class MenuStackTest : public ::testing::Test
{
protected:
    MenuStackTest()
    {
        engine::Time::SetFixedDeltaTime(1000.0f);
        m_single = MakeMenu("single_player_menu", true);
        m_cup = MakeMenu("cup_match_select_menu", false);
        m_confirm = MakeMenu("confirm_match_menu", false);
        m_manager = engine::SceneObject::Create("UIManager")->AddComponent<UIManagerSinglePlayer>();
        // Setting the references after AddComponent works because Menus() gathers them on first
        // use; they must be in place before that call.
        m_manager->m_singlePlayerMenu = m_single;
        m_manager->m_cupMatchSelectMenu = m_cup;
        m_manager->m_confirmMatchMenu = m_confirm;
    }

    static bool Shown(const UIMenu* menu) { return menu->GetSceneObject()->ActiveSelf(); }

    // Declared ahead of the engine, so it is built before it and destroyed after it, and covers
    // the engine's whole life.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    UIMenu* m_single = nullptr;
    UIMenu* m_cup = nullptr;
    UIMenu* m_confirm = nullptr;
    UIManagerSinglePlayer* m_manager = nullptr;
};

TEST_F(MenuStackTest, MenusAreKeyedByTheNamesOfTheirObjects)
{
    const UIMenuMap& menus = m_manager->Menus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].first, "single_player_menu");
    EXPECT_EQ(menus[2].first, "confirm_match_menu");
    EXPECT_TRUE(m_single->IsOpen());
    EXPECT_FALSE(m_cup->IsOpen());
    // History is asked for, yet an unknown name returns before anything is pushed or closed, so
    // the stack stays empty.
    EXPECT_EQ(m_manager->OpenMenu("no_such_menu", true), nullptr);
    EXPECT_TRUE(m_manager->NavigationStack().empty());
}

TEST_F(MenuStackTest, OpeningWithoutHistoryAndGoingBackLeavesTheUnpushedMenuOpen)
{
    m_manager->OpenMenu("single_player_menu", true);
    EXPECT_EQ(m_manager->OpenMenu("cup_match_select_menu", true), m_cup);
    EXPECT_FALSE(Shown(m_single));
    m_manager->OpenMenu("confirm_match_menu", false);
    EXPECT_FALSE(Shown(m_cup));
    EXPECT_TRUE(Shown(m_confirm));

    // The stack holds single and cup, as confirm was never pushed. GoBack therefore closes the
    // already closed cup, pops it and reopens single, without touching confirm.
    m_manager->GoBack();
    EXPECT_TRUE(Shown(m_single));
    EXPECT_TRUE(Shown(m_confirm));
    EXPECT_EQ(m_manager->m_currentMenu.Get(), m_single);
    EXPECT_THAT(m_manager->NavigationStack(), ElementsAre(engine::Ref<UIMenu>(m_single)));

    // One entry is left, fewer than the two GoBack needs, so nothing changes.
    m_manager->GoBack();
    EXPECT_TRUE(Shown(m_single));
}

TEST_F(MenuStackTest, AnEnterListenerDecidesInsteadOfThePanel)
{
    int enters = 0;
    int exits = 0;
    m_cup->OnMenuEnter.Add([&] { ++enters; });
    m_cup->OnMenuExit.Add([&] { ++exits; });
    m_manager->OpenMenu("cup_match_select_menu", true);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(m_cup->IsOpen());
    // The listener replaces SetActive and this one only counts, so the menu is open by its flag
    // while its panel stays hidden.
    EXPECT_FALSE(Shown(m_cup));

    // The current menu opened again is closed and reopened, and pushed a second time.
    m_manager->OpenMenu("cup_match_select_menu", true);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(m_manager->NavigationStack().size(), 2u);
}

TEST_F(MenuStackTest, TheBackKeyGoesBackAndAnOverrideResetsTheStack)
{
    m_manager->OpenMenu("single_player_menu", true);
    m_manager->OpenMenu("cup_match_select_menu", true);
    engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
    // One step delivers the queued key to the manager's Update, which pops cup and reopens single.
    m_engine.Step(1 / 60.0f);
    EXPECT_TRUE(Shown(m_single));
    EXPECT_FALSE(Shown(m_cup));

    m_manager->OpenMenu("confirm_match_menu", true);
    // Cuts the stack from single and confirm to confirm alone, which leaves the following GoBack
    // nothing to return to.
    m_manager->OverrideNavigationHistory(m_confirm);
    m_manager->GoBack();
    EXPECT_TRUE(Shown(m_confirm));
    m_manager->OverrideNavigationHistory(nullptr);
    EXPECT_TRUE(m_manager->NavigationStack().empty());
}

TEST(UIManagerDemoTest, TheSetUpMenuIsTheOnlyOpenOneWhenTheSceneStarts)
{
    engine::testing::ConsoleCapture console;
    engine::Engine engine;
    UIMenu* office = MakeMenu("office_menu", true);
    UIMenu* play = MakeMenu("play_menu", false);
    UIMenu* loading = MakeMenu("loading_menu", true);
    auto* manager = engine::SceneObject::Create("UIManager")->AddComponent<UIManagerDemo>();
    manager->m_officeMenu = office;
    manager->m_playMenu = play;
    manager->m_loadingMenu = loading;
    // Has to be set before the first step, since Start returns at once without a current menu.
    manager->m_currentMenu = play;
    // Start runs within this step: office and loading close, play opens and is pushed, and the six
    // references left unset are skipped.
    engine.Step(1 / 60.0f);

    EXPECT_FALSE(office->IsOpen());
    EXPECT_TRUE(play->IsOpen());
    EXPECT_FALSE(loading->GetSceneObject()->ActiveSelf());
    EXPECT_THAT(manager->NavigationStack(), ElementsAre(engine::Ref<UIMenu>(play)));
    EXPECT_EQ(UIManagerDemo::Instance(), manager);
}

}  // namespace
