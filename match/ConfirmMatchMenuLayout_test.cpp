/*
 * Runs small layout texts through the ConfirmMatchMenuLayout parser and builder without touching
 * the built-in asset. The first test expects each malformed text to be refused with a reason that
 * points at the trouble. The second parses a good text, builds it under a fresh root and reads the
 * resulting objects back by path.
 */
#include "match/ConfirmMatchMenuLayout.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

TEST(ConfirmMatchMenuLayoutTest, AMalformedLayoutIsRefusedWithItsReason)
{
    struct Case
    {
        const char* m_text;
        const char* m_reason;
    };
    // Each text breaks one rule, and the reason is matched as a fragment so that the wording
    // around it can change. For instance "min": [0] gives one number where a pair is needed, and
    // "active": 1 gives a number where a boolean is needed.
    const Case cases[] = {
        {"not json", "needs a \"nodes\" list"},
        {R"({"nodes": [{"min": [0, 0]}]})", "node 0 needs a \"path\""},
        {R"({"nodes": [{"path": "A"}, {"path": "A"}]})", "comes twice"},
        {R"({"nodes": [{"path": "A", "min": [0]}]})", "are [x, y]"},
        {R"({"nodes": [{"path": "A", "colour": [1, 1, "x", 1]}]})", "[r, g, b, a]"},
        {R"({"nodes": [{"path": "A", "key": "K"}]})", "malformed"},
        {R"({"nodes": [{"path": "A", "text": 20, "align": "Sideways"}]})", "malformed"},
        {R"({"nodes": [{"path": "A", "active": 1}]})", "malformed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ConfirmMatchMenuLayout::FromText(c.m_text, error)) << c.m_text;
        EXPECT_NE(error.find(c.m_reason), std::string::npos) << c.m_text << " gave: " << error;
    }
}

TEST(ConfirmMatchMenuLayoutTest, NodesAreBuiltUnderTheirParentsAndAnOrphanIsSkipped)
{
    engine::Engine engine;
    std::string error;
    const auto layout = ConfirmMatchMenuLayout::FromText(
        R"({"nodes": [
            {"path": "Panel", "min": [0, 0.5], "max": [1, 1], "colour": [1, 0, 0, 1]},
            {"path": "Panel/Play", "colour": [0, 1, 0, 1], "button": true},
            {"path": "Panel/Play/Text", "text": 40, "align": "MiddleLeft"},
            {"path": "Panel/Hidden", "active": false},
            {"path": "Missing/Child"}]})",
        error);
    // Fatal, because the layout is dereferenced straight after.
    ASSERT_TRUE(layout) << error;
    engine::SceneObject* root = engine::ui::CreateUIObject("Root");
    // No node makes "Missing", so its child is reported by its full path while the four nodes
    // before it are still built.
    EXPECT_EQ(layout->Build(*root), std::vector<std::string>{"Missing/Child"});

    engine::Transform* panel = root->GetTransform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The cast is unchecked: it relies on Build giving every node a RectTransform.
    auto* rect = static_cast<engine::ui::RectTransform*>(panel);
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0.0f, 0.5f}));
    EXPECT_FALSE(panel->GetSceneObject()->GetComponent<engine::ui::Image>()->RaycastTarget()) << "only buttons take presses";
    engine::SceneObject* play = root->GetTransform()->Find("Panel/Play")->GetSceneObject();
    EXPECT_NE(play->GetComponent<engine::ui::Button>(), nullptr);
    EXPECT_TRUE(play->GetComponent<engine::ui::Image>()->RaycastTarget());
    const auto* text = root->GetTransform()->Find("Panel/Play/Text")->GetSceneObject()->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Alignment(), engine::ui::TextAnchor::MiddleLeft);
    EXPECT_FALSE(root->GetTransform()->Find("Panel/Hidden")->GetSceneObject()->ActiveSelf());
}

}  // namespace
