/*
 * Checks that a side-path story opens on the first visit only, on screens with and without a
 * window. Visit builds a bare root, lets the registered scripts attach to it, plays the intro and
 * reads the launched story from StoryManager's static launch parameters. Those parameters and the
 * step state outlive a test, so the fixture resets them.
 */
#include "tutorial/NUFSidePathScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/navigation/UIChangeSceneAnimated.h"
#include "app/testing/ShellTestScene.h"
#include "cards/CardScreenTutorials.h"
#include "cards/evolve/EvolveMenu.h"
#include "cards/gallery/Gallery.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "tutorial/NUFCardScreens.h"

namespace {

/// Screens stand-ins carrying the side-path scripts as the card screens' builders add them.
class NUFSidePathScenesTest : public ShellTestScene
{
protected:
    NUFSidePathScenesTest()
    {
        Record().NUFPathProgress.fill(0);
        // An empty scene under the story's name lets the launch find something to load without
        // building the real popup.
        engine::SceneManager::RegisterScene(std::string(StoryManager::SCENE_NAME), [](engine::Scene) {});
        NUFCardScreens::Register();
    }
    ~NUFSidePathScenesTest() override
    {
        CardScreenTutorials::Clear();
        StoryManager::s_launchParameters = {};
        // The sub-step is shared state, so it goes back to 0 for the next test.
        NUFControllerBase::NUFStepState(0);
    }
    /// A visit of the screen: its root with the script, started, then gone. The story launched, or -1.
    int Visit(const char* scene, bool withWindow)
    {
        // Clearing the parameters first keeps the story of an earlier visit from being read as
        // this one's.
        StoryManager::s_launchParameters = {};
        engine::SceneObject* root = engine::ui::CreateUIObject(scene);
        UIChangeSceneAnimated* window = withWindow ? root->AddComponent<UIChangeSceneAnimated>() : nullptr;
        CardScreenTutorials::AddTo(scene, *root);
        // Lets the script start: with a window it now waits for the intro, without one it has
        // already run.
        Frames(2);
        const int beforeIntro = StoryManager::s_launchParameters.StoryId;
        if (window)
            window->OnWindowIntroAnimFinished.Invoke();
        const int launched = StoryManager::s_launchParameters.StoryId;
        engine::Object::Destroy(root);
        Frames(1);
        // A story that opens before the intro gives -2, which matches neither a story id nor the
        // -1 for none, so both expectations of the test fail on it.
        if (window && beforeIntro != StoryManager::LaunchParameters{}.StoryId)
            return -2;
        return launched == StoryManager::LaunchParameters{}.StoryId ? -1 : launched;
    }
};

struct SidePathCase
{
    const char* m_scene;
    bool m_withWindow;
    int m_slot;
    int m_story;
};

TEST_F(NUFSidePathScenesTest, TheFirstVisitShowsThePathStoryAndSavesItAndTheSecondShowsNothing)
{
    // Each scene comes twice, with and without a window, and must give the same slot and story
    // both times: slot 1 with 2000000, slot 7 with 8000000.
    const SidePathCase cases[] = {{EvolveMenu::SCENE_NAME, true, 1, 2000000}, {EvolveMenu::SCENE_NAME, false, 1, 2000000},
                                  {Gallery::SCENE_NAME, true, 7, 8000000}, {Gallery::SCENE_NAME, false, 7, 8000000}};
    for (const SidePathCase& c : cases) {
        SCOPED_TRACE(std::string(c.m_scene) + (c.m_withWindow ? " with a window" : " without one"));
        // The two cases of a scene share a slot; without this reset the second would find 1 there
        // and launch nothing.
        Record().NUFPathProgress.fill(0);
        EXPECT_EQ(Visit(c.m_scene, c.m_withWindow), c.m_story);
        EXPECT_EQ(Record().NUFPathProgress[static_cast<std::size_t>(c.m_slot)], 1);
        EXPECT_EQ(Visit(c.m_scene, c.m_withWindow), -1);
        EXPECT_EQ(Record().NUFPathProgress[0], 0) << "the main path is not touched";
    }
}

}  // namespace
