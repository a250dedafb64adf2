/*
 * Builds small button scenes and checks what PlayerPath's static queries report about them: which
 * buttons can be tapped, what their labels say and which object a point hits. The fixture's
 * AddButton puts each button together from a rect, an image and a child text, and its click
 * listener appends the button's name to m_clicks. The first two tests only query the scene. The
 * last one feeds the input queue and steps the engine, so a click has to travel through the event
 * system before it shows up in m_clicks.
 */
#include "devtools/PlayerPath.h"

#include <gtest/gtest.h>

#include <optional>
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
    // Input is static state shared by all tests in the process, so it is reset on both sides of
    // each test to keep a queued press from leaking into the next.
    PlayerPathTest() { engine::Input::Reset(); }
    ~PlayerPathTest() override { engine::Input::Reset(); }

    // The rect is 120 by 60 and placed from the canvas centre, so buttons at x -150 and 150 stay
    // clear of each other while two at the same position overlap completely. Later calls draw over
    // earlier ones.
    engine::SceneObject& AddButton(const std::string& name, const std::string& label, const engine::Vector2& position)
    {
        engine::ui::RectTransform& rect =
            UITestScene::AddRect(name, m_scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, position, {120, 60});
        rect.GetSceneObject()->AddComponent<engine::ui::Image>();
        // The name is captured by copy because the listener outlives this call's parameter.
        rect.GetSceneObject()->AddComponent<engine::ui::Button>()->OnClick().AddListener([this, name] { m_clicks.push_back(name); });
        engine::ui::RectTransform& text = UITestScene::AddRect("Text", rect, {0, 0}, {1, 1}, {}, {});
        auto* shown = text.GetSceneObject()->AddComponent<engine::ui::Text>();
        shown->SetText(label);
        // The label stretches over the whole button, so it is kept out of raycasts and a tap lands
        // on the button's own image.
        shown->SetRaycastTarget(false);
        return *rect.GetSceneObject();
    }

    // Declared before the scene, so the engine is constructed first and destroyed last.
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
    // Checks only the end of the covering path: seven characters back from the closing bracket,
    // eight characters long, is exactly "/Hidden)".
    EXPECT_EQ(untappable.substr(untappable.find(')', covered) - 7, 8), "/Hidden)") << untappable;
}

// Labels are read as a player reads them: by their object's path's last parts, and their first number.
TEST_F(PlayerPathTest, ShownLabelsAreFoundByPathAndReadAsTheirFirstNumber)
{
    AddButton("Slot0", "1,250 gold", {-150, 0});
    AddButton("Slot1", "12/50", {150, 0});
    AddButton("Slot2", "no number", {0, 200});
    struct Case {
        const char* path;
        std::optional<long long> number;
    };
    // The comma in "1,250" is read as part of the number, while the slash in "12/50" ends it. A
    // label without digits and a path that matches no object both give nullopt.
    const Case cases[] = {{"Slot0/Text", 1250}, {"Slot1/Text", 12}, {"Slot2/Text", std::nullopt}, {"Other/Text", std::nullopt},
                          {"lot0/Text", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerPath::ShownNumber(c.path), c.number) << c.path;
    EXPECT_EQ(PlayerPath::ShownText("Slot2/Text"), std::optional<std::string>("no number"));
    EXPECT_EQ(PlayerPath::FindButtons("Slot1").size(), 1u);
    EXPECT_TRUE(PlayerPath::FindButtons("ot1").empty()) << "a part of a name is no name";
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
    // Mouse and touch were both queued for the same tap, so the single entry also shows that
    // together they make one click, not two.
    EXPECT_EQ(m_clicks, std::vector<std::string>{"PlayButton"});
}

}  // namespace
