/*
 * Checks the input field at two levels: first by calling it directly and recording its events,
 * then through simulated clicks and queued input in a scene. Both tests compare whole recorded
 * lists, so an extra, missing or misplaced event fails them.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"

namespace {

using engine::ui::InputField;

TEST(InputFieldTest, TypingWhileFocusedKeepsToTheLimitAndRaisesTheEvents)
{
    engine::Engine engine;
    auto* field = engine::SceneObject::Create("Team name")->AddComponent<InputField>();
    auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::ui::Text>();
    field->SetTextComponent(label);
    // The limit is set before any typing and stays in force for the silent change at the end.
    field->SetCharacterLimit(5);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    std::vector<std::string> submits;
    field->OnValueChanged().AddListener([&](const std::string& text) { changes.push_back(text); });
    field->OnEndEdit().AddListener([&](const std::string& text) { ends.push_back(text); });
    field->OnSubmit().AddListener([&](const std::string& text) { submits.push_back(text); });

    field->ProcessText("ignored");
    EXPECT_TRUE(field->GetText().empty()) << "nothing is typed without focus";
    field->ActivateInputField();
    // Two characters in three bytes. The next call offers six more and only "ars" fits; a limit
    // counted in bytes would have stopped at "Béar".
    field->ProcessText("Bé");
    field->ProcessText("arsXYZ");
    EXPECT_EQ(field->GetText(), "Béars") << "the limit counts characters, not bytes";
    EXPECT_EQ(label->GetText(), "Béars");
    field->DeleteBackward();
    field->DeleteBackward();
    field->DeleteBackward();
    // The fourth deletion must remove both bytes of "é" to leave "B".
    field->DeleteBackward();
    EXPECT_EQ(field->GetText(), "B");
    field->Submit();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submits, std::vector<std::string>{"B"});
    EXPECT_EQ(ends, std::vector<std::string>{"B"});
    // Two changes from typing and four from deleting. The text typed without focus and the submit
    // add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bé", "Béars", "Béar", "Béa", "Bé", "B"}));

    field->SetTextWithoutNotify("Hoopers United");
    EXPECT_EQ(field->GetText(), "Hoope");
    // Still the six changes from before, although the text was replaced and cut to five
    // characters.
    EXPECT_EQ(changes.size(), 6u);
}

// A player types into the field in the window, then taps a button beside it: the name is handed
// over (end edit) before the button's click.
TEST(InputFieldTest, TypedTextArrivesAndATapElsewhereEndsTheEditBeforeTheClick)
{
    // Input is shared between tests, so it is reset before and after to keep queued text and keys
    // from leaking.
    engine::Input::Reset();
    engine::Engine engine;
    engine::ui::UITestScene scene;
    engine::ui::UITestDriver driver(engine);
    std::vector<std::string> log;
    engine::ui::RectTransform& fieldRect =
        engine::ui::UITestScene::AddRect("Field", scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 60});
    // The graphic gives the raycaster something to hit; the field alone draws nothing.
    fieldRect.GetSceneObject()->AddComponent<engine::ui::Image>();
    auto* field = fieldRect.GetSceneObject()->AddComponent<InputField>();
    field->OnEndEdit().AddListener([&](const std::string& text) { log.push_back("end:" + text); });
    engine::ui::RectTransform& playRect =
        engine::ui::UITestScene::AddRect("Play", scene.CanvasRect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 60});
    playRect.GetSceneObject()->AddComponent<engine::ui::Image>();
    playRect.GetSceneObject()->AddComponent<engine::ui::Button>()->OnClick().AddListener([&] { log.push_back("play"); });

    ASSERT_TRUE(driver.Click("Canvas/Field"));
    EXPECT_TRUE(field->IsFocused());
    // Both texts and the key arrive in a single step: the pieces join to "Rim Rockets" before
    // Backspace takes the last letter.
    engine::Input::QueueText("Rim ");
    engine::Input::QueueText("Rockets");
    engine::Input::QueueKeyDown(engine::KeyCode::Backspace);
    driver.Step();
    EXPECT_EQ(field->GetText(), "Rim Rocket");
    // Typing and deleting alone must not end the edit.
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(driver.Click("Canvas/Play"));
    EXPECT_FALSE(field->IsFocused());
    // The press on the button takes the focus away from the field, so its end-edit entry comes
    // ahead of the click.
    EXPECT_EQ(log, (std::vector<std::string>{"end:Rim Rocket", "play"}));
    EXPECT_EQ(scene.Events().CurrentSelectedGameObject(), nullptr);
    engine::Input::Reset();
}

}  // namespace
