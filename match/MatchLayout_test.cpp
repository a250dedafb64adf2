/*
 * Checks the match layout from three sides: malformed texts are refused with a telling reason, a
 * small layout is applied to a hand-built HUD, and the built-in layout is held against its list of
 * required parts. The first two need no content files; the last loads the real content folder.
 */
#include "match/MatchLayout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/content/BuiltInResources.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// One malformed text and a fragment that its error must contain; the rest of the wording is free
// to change.
struct BadLayout
{
    const char* m_text;
    const char* m_reason;
};

class MatchLayoutRefusesTest : public ::testing::TestWithParam<BadLayout> {};

TEST_P(MatchLayoutRefusesTest, ABadLayoutIsRefusedWithItsReason)
{
    std::string error;
    EXPECT_FALSE(MatchLayout::FromText(GetParam().m_text, error));
    EXPECT_NE(error.find(GetParam().m_reason), std::string::npos) << error;
}

// Each text breaks a single rule, so the reason found belongs to that rule. "A/" is refused like a
// missing path because nothing follows its slash, and the colour case has the right number of
// entries but one is a string.
INSTANTIATE_TEST_SUITE_P(
    Texts, MatchLayoutRefusesTest,
    ::testing::Values(BadLayout{"not json", "\"nodes\""}, BadLayout{"{\"nodes\": {}}", "\"nodes\""},
                      BadLayout{"{\"nodes\": [{\"min\": [0, 0]}]}", "needs a \"path\""},
                      BadLayout{"{\"nodes\": [{\"path\": \"A/\"}]}", "needs a \"path\""},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\"}, {\"path\": \"A\"}]}", "comes twice"},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\", \"min\": [0]}]}", "[x, y]"},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\", \"colour\": [1, 1, \"x\", 1]}]}", "[r, g, b, a]"},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\", \"key\": \"K\"}]}", "key"},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\", \"text\": -3}]}", "text size"},
                      BadLayout{"{\"nodes\": [{\"path\": \"A\", \"behind\": 1}]}", "flag"}));

// The HUD starts with a button that has no image and a label whose text is already set. The four
// nodes then cover an object that gains an image, one that keeps its text, one that must be made
// and one whose parent does not exist.
TEST(MatchLayoutTest, ItPlacesWhatTheWindowsMadeAndMakesWhatTheyLack)
{
    engine::Engine engine;
    engine::testing::ConsoleCapture console;
    engine::SceneObject* root = engine::ui::CreateUIObject("HUD");
    engine::SceneObject* window = engine::ui::CreateUIObject("Window", root->GetTransform());
    engine::SceneObject* play = engine::ui::CreateUIObject("Play", window->GetTransform());
    auto* button = play->AddComponent<engine::ui::Button>();
    auto* label = engine::ui::CreateUIObject("Label", window->GetTransform())->AddComponent<engine::ui::Text>();
    label->SetText("12");

    std::string error;
    const auto layout = MatchLayout::FromText(R"({"nodes": [
        {"path": "Window/Play", "min": [0.1, 0.2], "max": [0.3, 0.4], "colour": [0, 1, 0, 1]},
        {"path": "Window/Label", "text": 40, "align": "MiddleLeft"},
        {"path": "Window/Backdrop", "colour": [0, 0, 0, 1], "behind": true},
        {"path": "Missing/Part", "colour": [1, 1, 1, 1]}]})",
                                              error);
    ASSERT_TRUE(layout) << error;
    const std::vector<std::string> skipped = layout->Apply(*root);

    // The node without a parent is named in the result and does not stop the others from being
    // applied.
    EXPECT_EQ(skipped, std::vector<std::string>{"Missing/Part"});
    const auto* rect = static_cast<const engine::ui::RectTransform*>(play->GetTransform());
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.4f);
    const auto* image = play->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->RaycastTarget()) << "a button's image takes the finger";
    EXPECT_EQ(button->TargetGraphic(), image);
    EXPECT_EQ(label->GetText(), "12") << "the code's text stays";
    EXPECT_FLOAT_EQ(label->FontSize(), 40.0f);
    engine::Transform* backdrop = window->GetTransform()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(window->GetTransform()->GetChild(0), backdrop) << "drawn behind the windows' parts";
    EXPECT_FALSE(backdrop->GetSceneObject()->GetComponent<engine::ui::Image>()->RaycastTarget());
}

// Fails when a path is added to RequiredPaths without a matching node in the built-in layout, and
// prints the paths that are lacking.
TEST(MatchLayoutTest, TheBuiltInLayoutPlacesEveryPartAPlayerReadsOrTaps)
{
    engine::Engine engine;
    engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
    BuiltInResources::Load();
    EXPECT_EQ(MatchLayout::CheckContent(), std::vector<std::string>{});
    EXPECT_FALSE(MatchLayout::Keys().empty());
    // The content path is global, so it is put back for the tests that follow. The checks above
    // are EXPECTs, which let the test run on to this line even when they fail.
    engine::App::SetContentPath({});
}

}  // namespace
