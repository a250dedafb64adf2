/*
 * Feeds layout texts through parsing, scene loading and direct application, and checks what ends
 * up on the objects, in the returned problem lines and in the console. Malformed texts run as a
 * table of parameters that needs no engine. The other tests share a fixture that registers a small
 * "Shop" scene, and each loads a scene, steps the engine once and then looks the objects up by
 * path. Where the layout is to be applied by the load itself, the text asset is added and
 * ScreenLayout::Install is called before LoadScene.
 */
#include "app/ui/ScreenLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One refused text, paired with a part of the reason expected for it. The error is matched as a
// substring, so the wording around it may change without breaking the case.
struct BadLayout
{
    const char* m_text;
    const char* m_error;
};

class ScreenLayoutRejectsTest : public ::testing::TestWithParam<BadLayout>
{
};

TEST_P(ScreenLayoutRejectsTest, AMalformedLayoutIsRefusedWithItsReason)
{
    // FromText reports through this string as well as through its empty result, and both are
    // checked: a refusal without a usable reason fails too.
    std::string error;
    EXPECT_FALSE(ScreenLayout::FromText(GetParam().m_text, error));
    EXPECT_THAT(error, HasSubstr(GetParam().m_error));
}

// Each row breaks one rule. Node numbers count from 0, so the second of two equal paths is
// reported as node 1. Text that isn't JSON and a "nodes" that isn't a list share one message.
// "A//B" fails for its empty step, 1e9 shows that a number can be refused for its size alone,
// "size" is refused without "min" and "max", and "key" is refused on a node that has no "text".
INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenLayoutRejectsTest,
    ::testing::Values(BadLayout{"not json", "needs a \"nodes\" list"}, BadLayout{R"({"nodes": {}})", "needs a \"nodes\" list"},
                      BadLayout{R"({"nodes": [{"min": [0, 0]}]})", "node 0 needs a \"path\""},
                      BadLayout{R"({"nodes": [{"path": "A//B"}]})", "node 0 needs a \"path\""},
                      BadLayout{R"({"nodes": [{"path": "A"}, {"path": "A"}]})", "node 1 (\"A\") comes twice"},
                      BadLayout{R"({"nodes": [{"path": "A", "min": [0, "x"]}]})", "are [x, y]"},
                      BadLayout{R"({"nodes": [{"path": "A", "min": [0, 1e9]}]})", "are [x, y]"},
                      BadLayout{R"({"nodes": [{"path": "A", "size": [10, 10]}]})", "needs its anchors"},
                      BadLayout{R"({"nodes": [{"path": "A", "colour": [1, 1]}]})", "malformed"},
                      BadLayout{R"({"nodes": [{"path": "A", "action": "fly"}]})", "malformed"},
                      BadLayout{R"({"nodes": [{"path": "A", "key": "K"}]})", "malformed"},
                      BadLayout{R"({"nodes": [{"path": "A", "text": 20, "colour": [1, 1, 1, 1]}]})",
                                "a label and an image need a node each"}));

// Holds a running engine and a console capture for each test. The members are constructed before
// the constructor's body runs, so the engine already exists when the scene is registered.
class ScreenLayoutTest : public ::testing::Test
{
protected:
    ScreenLayoutTest()
    {
        // The builder makes only what a layout is expected to dress: "Buy" is a button with no
        // image yet, and "Price" is a label whose text "10" lets a test tell restyling from
        // replacing.
        engine::SceneManager::RegisterScene("Shop", [](engine::Scene) {
            engine::SceneObject* root = engine::ui::CreateUIObject("Shop");
            engine::SceneObject* buy = engine::ui::CreateUIObject("Buy", root->GetTransform());
            buy->AddComponent<engine::ui::Button>();
            engine::ui::CreateUIObject("Price", root->GetTransform())->AddComponent<engine::ui::Text>()->SetText("10");
        });
    }

    // The hook is static state of SceneManager, so one left in place would outlast this fixture
    // and act on scenes loaded by later tests.
    ~ScreenLayoutTest() override { engine::SceneManager::SetSceneBuiltHook({}); }

    // Paths here start below the root, so "Buy/Label" is what a layout calls "Shop/Buy/Label".
    // Gives null when the root or any step of the path is missing.
    static engine::SceneObject* Object(const std::string& path)
    {
        engine::SceneObject* root = engine::SceneObject::Find("Shop");
        engine::Transform* found = root ? root->GetTransform()->Find(path) : nullptr;
        return found ? found->GetSceneObject() : nullptr;
    }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
};

TEST_F(ScreenLayoutTest, ASceneIsDressedAndDecoratedBeforeItAwakes)
{
    // The nodes cover made and existing objects, an image, labels and a close action.
    // "Shop/Buy/Label" follows "Shop/Buy", its parent. "Shop/Gone" is neither made nor optional,
    // so it must end in a warning while the rest still applies.
    engine::Resources::AddText("Layouts/Shop", R"({"nodes": [
        {"path": "Shop/Backdrop", "make": true, "behind": true, "min": [0, 0], "max": [1, 1], "colour": [0, 0, 1, 1]},
        {"path": "Shop/Buy", "min": [0.5, 0.1], "max": [0.5, 0.1], "size": [200, 60], "pivot": [0.5, 0], "colour": [1, 0.5, 0, 1], "button": true},
        {"path": "Shop/Buy/Label", "make": true, "min": [0, 0], "max": [1, 1], "text": 24, "key": "STORE_BUY", "bold": true},
        {"path": "Shop/Price", "min": [0, 0.8], "max": [1, 0.9], "text": 30, "align": "MiddleLeft", "ink": [0, 0, 0, 1]},
        {"path": "Shop/Close", "make": true, "min": [1, 1], "max": [1, 1], "size": [56, 56], "pivot": [1, 1], "colour": [1, 1, 1, 1], "action": "close"},
        {"path": "Shop/Gone"}
    ]})");
    ScreenLayout::Install();
    engine::SceneManager::LoadScene("Shop");
    m_engine.Step(0.02f);

    engine::SceneObject* root = engine::SceneObject::Find("Shop");
    ASSERT_NE(root, nullptr);
    // The backdrop is made after the builder has added "Buy" and "Price", so it is child 0 only
    // because "behind" moves it ahead of them.
    EXPECT_EQ(root->GetTransform()->GetChild(0)->GetSceneObject()->Name(), "Backdrop");

    auto* buy = static_cast<engine::ui::RectTransform*>(Object("Buy")->GetTransform());
    // Both anchors are the point (0.5, 0.1), so the size delta is the button's whole size, 200 by
    // 60, and not an addition to a stretched extent.
    EXPECT_EQ(buy->SizeDelta(), (engine::Vector2{200, 60}));
    EXPECT_EQ(buy->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    auto* image = Object("Buy")->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    // The image has to take the pointer for the button to be pressed, while the label over it,
    // checked below, must not.
    EXPECT_TRUE(image->RaycastTarget());
    EXPECT_EQ(Object("Buy")->GetComponent<engine::ui::Button>()->TargetGraphic(), image);

    auto* label = Object("Buy/Label")->GetComponent<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->AutoSizing());
    // The label shrinks to fit its box, so the node's 24 is the upper limit of its size and not a
    // fixed one.
    EXPECT_EQ(label->FontSizeMax(), 24.0f);
    EXPECT_EQ(label->FontStyle(), engine::ui::FontStyles::Bold);
    EXPECT_FALSE(label->RaycastTarget());
    ASSERT_NE(Object("Buy/Label")->GetComponent<LocaliseText>(), nullptr);
    EXPECT_EQ(Object("Buy/Label")->GetComponent<LocaliseText>()->Key(), "STORE_BUY");

    auto* price = Object("Price")->GetComponent<engine::ui::Text>();
    // The node gives neither a key nor a fixed text, so the builder's "10" stays and only the
    // style changes.
    EXPECT_EQ(price->GetText(), "10");
    EXPECT_EQ(price->Alignment(), engine::ui::TextAnchor::MiddleLeft);
    EXPECT_EQ(price->GetColor(), (engine::Color{0, 0, 0, 1}));

    // The made close button is a button of its own.
    EXPECT_NE(Object("Close")->GetComponent<engine::ui::Button>(), nullptr);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Layout \"Layouts/Shop\": \"Shop/Gone\" is not there"));
}

TEST_F(ScreenLayoutTest, NodesThatCannotApplyAreNamedAndTheRestApplies)
{
    std::string error;
    // The fourth node repeats the third one's path. One bad node refuses the whole text, so
    // nothing of this layout can be applied.
    const auto layout = ScreenLayout::FromText(R"({"nodes": [
        {"path": "Shop/Price", "colour": [1, 1, 1, 1]},
        {"path": "Nowhere/Child", "make": true, "min": [0, 0], "max": [1, 1]},
        {"path": "Shop/Buy", "colour": [0, 1, 0, 1], "button": true},
        {"path": "Shop/Buy", "text": 20}
    ]})", error);
    EXPECT_FALSE(layout) << "a path comes twice";
    // The same nodes without the repeat. The first two can't be applied, the third can, and the
    // fourth names an absent object but is optional.
    const auto second = ScreenLayout::FromText(R"({"nodes": [
        {"path": "Shop/Price", "colour": [1, 1, 1, 1]},
        {"path": "Nowhere/Child", "make": true, "min": [0, 0], "max": [1, 1]},
        {"path": "Shop/Buy", "colour": [0, 1, 0, 1], "button": true, "active": false},
        {"path": "Shop/ShownCard", "optional": true, "min": [0, 0], "max": [1, 1]}
    ]})", error);
    ASSERT_TRUE(second) << error;
    engine::SceneManager::LoadScene("Shop");
    m_engine.Step(0.02f);
    // Install isn't called in this test, so the scene stands as its builder left it and this call
    // alone dresses it.
    const auto problems = second->Apply(engine::SceneManager::GetActiveScene().GetRootSceneObjects(), "Shop");
    // The match is exact and in node order. "Price" already draws a text, "make" can't help where
    // the root "Nowhere" is missing, and the absent optional card adds no line.
    EXPECT_THAT(problems, ElementsAre("\"Shop/Price\" draws something else than an image", "\"Nowhere/Child\" is not there"));
    EXPECT_NE(Object("Buy")->GetComponent<engine::ui::Image>(), nullptr);
    EXPECT_FALSE(Object("Buy")->ActiveSelf());
}

// Keeps no count. What matters to the test is that the object carries an IDropHandler.
struct DropCounter : engine::Behaviour, engine::ui::IDropHandler
{
    void OnDrop(engine::ui::PointerEventData&) override {}
};

// A painted panel lets the pointer through, but a painted drop target must still catch the drop.
TEST_F(ScreenLayoutTest, APaintedDropTargetStillTakesThePointerAndAPaintedPanelDoesNot)
{
    engine::SceneManager::RegisterScene("Sell", [](engine::Scene) {
        engine::SceneObject* root = engine::ui::CreateUIObject("Sell");
        engine::ui::CreateUIObject("Target", root->GetTransform())->AddComponent<DropCounter>();
        engine::ui::CreateUIObject("Panel", root->GetTransform());
    });
    // The two nodes differ only in path and anchors and neither asks for a button, so the handler
    // on "Target" is what separates the results.
    engine::Resources::AddText("Layouts/Sell", R"({"nodes": [
        {"path": "Sell/Target", "min": [0, 0.5], "max": [1, 1], "colour": [1, 1, 1, 0.1]},
        {"path": "Sell/Panel", "min": [0, 0], "max": [1, 0.5], "colour": [1, 1, 1, 0.1]}
    ]})");
    ScreenLayout::Install();
    engine::SceneManager::LoadScene("Sell");
    m_engine.Step(0.02f);
    engine::SceneObject* root = engine::SceneObject::Find("Sell");
    ASSERT_NE(root, nullptr);
    const auto* target = root->GetTransform()->Find("Target")->GetSceneObject()->GetComponent<engine::ui::Image>();
    const auto* panel = root->GetTransform()->Find("Panel")->GetSceneObject()->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(target && panel);
    EXPECT_TRUE(target->RaycastTarget());
    EXPECT_FALSE(panel->RaycastTarget());
}

TEST_F(ScreenLayoutTest, AMalformedLayoutIsLoggedAndTheSceneLoadsAsBuilt)
{
    // An anchor must be a pair of numbers, so "low" refuses the text while it is being read,
    // before any node is applied.
    engine::Resources::AddText("Layouts/Shop", R"({"nodes": [{"path": "Shop", "min": "low"}]})");
    ScreenLayout::Install();
    engine::SceneManager::LoadScene("Shop");
    m_engine.Step(0.02f);
    // A layout that can't be read is logged as an error, whereas a single node that can't be
    // applied is a warning.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Layout \"Layouts/Shop\": node 0 (\"Shop\")"));
    ASSERT_NE(Object("Buy"), nullptr);
    // "Buy" exists but has no image: the builder's work survives and nothing was painted on it.
    EXPECT_EQ(Object("Buy")->GetComponent<engine::ui::Image>(), nullptr);
}

}  // namespace
