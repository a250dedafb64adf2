#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::InputField;

TEST(InputFieldTest, TypingWhileFocusedKeepsToTheLimitAndRaisesTheEvents)
{
    engine::Engine engine;
    auto* field = engine::SceneObject::Create("Team name")->AddComponent<InputField>();
    auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::ui::Text>();
    field->SetTextComponent(label);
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
    field->ProcessText("Bé");
    field->ProcessText("arsXYZ");
    EXPECT_EQ(field->GetText(), "Béars") << "the limit counts characters, not bytes";
    EXPECT_EQ(label->GetText(), "Béars");
    field->DeleteBackward();
    field->DeleteBackward();
    field->DeleteBackward();
    field->DeleteBackward();
    EXPECT_EQ(field->GetText(), "B");
    field->Submit();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submits, std::vector<std::string>{"B"});
    EXPECT_EQ(ends, std::vector<std::string>{"B"});
    EXPECT_EQ(changes, (std::vector<std::string>{"Bé", "Béars", "Béar", "Béa", "Bé", "B"}));

    field->SetTextWithoutNotify("Hoopers United");
    EXPECT_EQ(field->GetText(), "Hoope");
    EXPECT_EQ(changes.size(), 6u);
}

}  // namespace
