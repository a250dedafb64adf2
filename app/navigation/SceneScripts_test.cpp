/*
 * Checks that the parts handed to Attach reach the attacher registered under the same scene name,
 * and that other part types throw. The registry outlives a single test and the lambdas capture
 * test locals by reference, so the fixture empties it after each test.
 */
#include "app/navigation/SceneScripts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/testing/ShellTestScene.h"
#include "engine/SceneObject.h"

namespace {

class SceneScriptsTest : public ShellTestScene
{
protected:
    ~SceneScriptsTest() override { SceneScripts::Clear(); }
};

TEST_F(SceneScriptsTest, TheSceneScriptGetsTheRootAndThePartsTheBuilderHandsOver)
{
    std::vector<std::string> seen;
    SceneScripts::Register<engine::SceneObject, engine::SceneObject*>(
        "Menu", [&](engine::SceneObject& root, engine::SceneObject& window, engine::SceneObject* badge) {
            seen = {root.Name(), window.Name(), badge ? badge->Name() : "none"};
        });
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    engine::SceneObject* window = engine::SceneObject::Create("Window", root->GetTransform());
    // A typed variable is needed here: Attach deduces its part types from the arguments and takes
    // them by non-const reference, so a bare nullptr would not compile.
    engine::SceneObject* badge = nullptr;

    SceneScripts::Attach("Menu", *root, *window, badge);
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "Window", "none"}));
    // Another scene's builder runs no script of this one.
    seen.clear();
    SceneScripts::Attach("Store", *root, *window, badge);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SceneScriptsTest, ABuilderHandingOverOtherPartsIsAProgrammingError)
{
    int attached = 0;
    SceneScripts::Register<>("Menu", [&](engine::SceneObject&) { ++attached; });
    engine::SceneObject* root = engine::SceneObject::Create("Root");

    // Attach deduces one SceneObject part where none was registered, so the any_cast yields null
    // and it throws before the lambda runs. That is why the count below is 1 and not 2.
    EXPECT_THROW(SceneScripts::Attach("Menu", *root, *root), std::logic_error);
    SceneScripts::Attach("Menu", *root);
    EXPECT_EQ(attached, 1);
    SceneScripts::Clear();
    SceneScripts::Attach("Menu", *root);
    EXPECT_EQ(attached, 1);
}

}  // namespace
