// The set-up the frame benchmarks share: an engine and the front end's off-screen renderer at the
// window's size, a frame as the window steps it, and the app booted to its main menu.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/content/BuiltInResources.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "root/AppScenes.h"

namespace bench {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
// Frames of the stepped clock the offline start may take to reach the menu (its designed waits
// cost frames only).
constexpr int BOOT_FRAME_LIMIT = 20000;

/// Calls `body(frame, frontEnd)` with an engine and the off-screen front end at the window's size;
/// `frame()` polls, steps the engine one frame and presents. Skips the benchmark when nothing can
/// be drawn off screen.
template <class Body>
void WithOffscreenWindow(benchmark::State& state, Body body)
{
    using namespace engine;
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    {
        Engine engine;
        std::unique_ptr<SdlFrontEnd> frontEnd = SdlFrontEnd::OpenSoftware();
        const auto frame = [&] {
            frontEnd->PollEvents();
            engine.Step(FRAME_SECONDS);
            frontEnd->Present();
        };
        if (!frontEnd)
            state.SkipWithError("no off-screen drawing");
        else
            body(frame, *frontEnd);
        frontEnd.reset();
        engine.Shutdown();
    }
    Screen::Reset();
}

/// Boots the app from its start scene to the main menu (offline); the frames it took, or -1 when
/// the menu was not reached.
template <class Frame>
int BootToMainMenu(const Frame& frame)
{
    using engine::SceneManager;
    BuiltInResources::Load();
    AppScenes::Register(AppStartSettings{});
    SceneManager::LoadScene(AppScenes::START_SCENE);
    const std::string menu(AppScenes::MAIN_MENU);
    int frames = 0;
    for (; frames < BOOT_FRAME_LIMIT && !SceneManager::GetSceneByName(menu).IsLoaded(); ++frames)
        frame();
    return SceneManager::GetSceneByName(menu).IsLoaded() ? frames : -1;
}

}  // namespace bench
