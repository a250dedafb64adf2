#include "devtools/PlayerPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

using engine::ui::UITestScene;

class PlayerPathTest : public ::testing::Test
{
protected:
    PlayerPathTest() { engine::Input::Reset(); }
    ~PlayerPathTest() override { engine::Input::Reset(); }

    engine::SceneObject& AddButton(const std::string& name, const std::string& label, const engine::Vector2& position)
    {
        engine::ui::RectTransform& rect =
            UITestScene::AddRect(name, m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, {120, 60});
        rect.GetSceneObject()->AddComponent<engine::ui::Image>();
        rect.GetSceneObject()->AddComponent<engine::ui::Button>()->OnClick().AddListener([this, name] { m_clicks.push_back(name); });
        engine::ui::RectTransform& text = UITestScene::AddRect("Text", rect, {0, 0}, {1, 1}, {}, {});
        auto* shown = text.GetSceneObject()->AddComponent<engine::ui::Text>();
        shown->SetText(label);
        shown->SetRaycastTarget(false);
        return *rect.GetSceneObject();
    }

    engine::Engine m_engine;
    UITestScene m_scene;
    std::vector<std::string> m_clicks;
};

TEST_F(PlayerPathTest, ButtonsAreFoundByNameOrLabelOnlyWhenAPlayerCouldTapThem)
{
    AddButton("PlayButton", "Play", {-150, 0});
    AddButton("StoreButton", "Store", {150, 0});
    AddButton("Hidden", "Play", {150, 0});  // drawn over the store button
    engine::SceneObject& away = AddButton("Away", "Away", {5000, 0});
    EXPECT_EQ(PlayerPath::FindButtons("PlayButton").size(), 1u);
    ASSERT_EQ(PlayerPath::FindButtons("play").size(), 2u) << "the label, without case; the covering one is on top";
    EXPECT_TRUE(PlayerPath::FindButtons("StoreButton").empty()) << "covered";
    EXPECT_TRUE(PlayerPath::FindButtons("Away").empty()) << "off screen";
    EXPECT_FALSE(PlayerPath::ScreenPoint(away));
    // The cover is named by its path, so a part deep in another screen can be told apart.
    const std::string untappable = PlayerPath::Untappables();
    const auto covered = untappable.find("StoreButton 'Store' (covered by ");
    ASSERT_NE(covered, std::string::npos) << untappable;
    EXPECT_EQ(untappable.substr(untappable.find(')', covered) - 7, 8), "/Hidden)") << untappable;
}

// The walker taps through the engine's input queue, as the window's mouse does: the click comes
// from the event system's own frame.
TEST_F(PlayerPathTest, ATapIsAPressAndAReleaseThroughTheInputQueue)
{
    engine::SceneObject& play = AddButton("PlayButton", "Play", {0, 0});
    const engine::Vector2 point = *PlayerPath::ScreenPoint(play);
    EXPECT_EQ(PlayerPath::TapTarget(point), &play);
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButtonDown(0);
    engine::Input::QueueTouch(0, point, engine::TouchPhase::Began);
    m_engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(m_clicks.empty());
    engine::Input::QueueMouseButtonUp(0);
    engine::Input::QueueTouch(0, point, engine::TouchPhase::Ended);
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_clicks, std::vector<std::string>{"PlayButton"});
}

}  // namespace
