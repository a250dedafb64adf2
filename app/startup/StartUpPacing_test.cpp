/*
 * Checks the pacing before the load scene, during it and past the limit, using an empty scene
 * under the load scene's name.
 */
#include "app/startup/StartUpPacing.h"

#include <gtest/gtest.h>

#include "app/startup/StartScreen.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace {

TEST(StartUpPacingTest, OnlyTheLoadFramesRunUnpacedAndNoMoreThanTheLimit)
{
    engine::Engine engine;
    engine::SceneManager::RegisterScene(std::string(StartScreen::NEXT_SCENE), [](engine::Scene) {});
    StartUpPacing pacing;
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(pacing.KeepsToFrameRate()) << "the start screen's wait counts time";

    engine::SceneManager::LoadScene(StartScreen::NEXT_SCENE);
    engine.Step(1.0f / 60.0f);
    // No content controller is created, so only the limit can end the unpaced run: calls 0 to 119
    // return false and the next returns true. Calls are counted, not engine steps.
    for (int frame = 0; frame < StartUpPacing::UNPACED_FRAME_LIMIT; ++frame)
        ASSERT_FALSE(pacing.KeepsToFrameRate()) << frame;
    EXPECT_TRUE(pacing.KeepsToFrameRate()) << "a start-up held longer keeps to the frame rate";
    engine.Shutdown();
}

}  // namespace
