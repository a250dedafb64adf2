#include "devtools/WalkSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

using engine::ui::UITestScene;

class WalkStepsTest : public ::testing::Test
{
protected:
    engine::ui::RectTransform& AddButton(const std::string& name, const engine::Vector2& position)
    {
        engine::ui::RectTransform& rect =
            UITestScene::AddRect(name, m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, {120, 60});
        rect.GetSceneObject()->AddComponent<engine::ui::Image>();
        rect.GetSceneObject()->AddComponent<engine::ui::Button>();
        return rect;
    }

    engine::Engine m_engine;
    UITestScene m_scene;
};

// A wait is ready on the second look at a button that stands still, and takes the first of the
// names that shows.
TEST_F(WalkStepsTest, AButtonStandingStillIsReadyOnTheSecondLook)
{
    engine::ui::RectTransform& store = AddButton("StoreButton", {150, 0});
    AddButton("PlayButton", {-150, 0});
    WalkSteps::ButtonWait wait({"Missing", "StoreButton", "PlayButton"});
    EXPECT_FALSE(wait.Ready());
    EXPECT_TRUE(wait.Ready());
    EXPECT_EQ(wait.Found(), store.GetSceneObject());
}

TEST_F(WalkStepsTest, NoButtonIsNeverReady)
{
    WalkSteps::ButtonWait wait({"PlayButton"});
    for (int look = 0; look < 100; ++look)
        EXPECT_FALSE(wait.Ready());
    EXPECT_EQ(wait.Found(), nullptr);
}

// A button that keeps sliding is tapped where it is after a second of looks.
TEST_F(WalkStepsTest, AButtonThatKeepsMovingIsReadyAfterASecond)
{
    engine::ui::RectTransform& play = AddButton("PlayButton", {0, 0});
    WalkSteps::ButtonWait wait({"PlayButton"});
    int looks = 0;
    for (; looks < 200 && !wait.Ready(); ++looks)
        play.SetAnchoredPosition({static_cast<float>(looks + 1), 0.0f});
    EXPECT_EQ(looks, 61);
    EXPECT_EQ(wait.Found(), play.GetSceneObject());
}

}  // namespace
