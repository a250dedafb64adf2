/*
 * Opens the play menu through its fixture, presses the tours button and, after three frames for
 * the screen change, checks that the tour slots became the current screen and their component
 * exists.
 */
#include <gtest/gtest.h>

#include "app/navigation/UITransitionManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "menus/testing/PlayMenuTestScene.h"
#include "progression/tours/TourLuaFunctions.h"

namespace {

using menus::testing::PlayMenuTest;

TEST_F(PlayMenuTest, TheToursButtonOpensTheTourSlots)
{
    KeepManagers();
    TourLuaFunctions::Register();
    PlayMenuLuaFunctions& menu = OpenMenu(15, true);
    menu.m_toursButton.Get()->OnClick().Invoke();
    Frames(3);
    EXPECT_EQ(m_navigation->CurrentScreenName(), TourLuaFunctions::SCENE_NAME);
    EXPECT_NE(engine::Object::FindObjectOfType<TourLuaFunctions>(), nullptr);
}

}  // namespace
