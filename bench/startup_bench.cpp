// Start-up with the game's own content: from the engine's creation to the "MainMenu" scene being
// loaded, in-process, offline, with a fresh device folder each time. The clock is stepped a
// sixtieth of a second per frame, so the designed waits (the start screen's half second, the
// offline wait for a backend) cost frames, not time. Target: under 200 ms.
// BM_StartUpInWindow is the start a player sees, in a real window with its sound (run it under
// scripts/with-display.sh): the clock is real and frames are paced as the game paces them (60 Hz,
// the start-up's load frames back to back); `start_screen_ms` is from before the engine is made to
// the start screen's first frame shown, `main_menu_ms` to the main menu's first frame shown,
// `after_wait_frames` the frames from the start screen's designed half second to the main menu,
// `after_wait_ms` their time, `longest_ms` the longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/startup/StartUpPacing.h"
#include "root/AppScenes.h"
#include "backend/CoreObjectManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "gamedata/tables/DataTableSource.h"
#include "platform/device/ConfigManager.h"
#include "services/DWKServerService.h"
#include "store/KeyValueStorage.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Two minutes of game time: far past anything the start-up waits for.
constexpr int FRAME_LIMIT = 7200;

struct Boot
{
    int m_frames = 0;
    int m_problems = 0;
    std::string m_firstProblem;
    bool m_reached = false;
};

Boot BootToMainMenu()
{
    Boot boot;
    const int capture = engine::Console::AddCapture([&boot](engine::LogSeverity severity, std::string_view message, const engine::Object*) {
        if (severity == engine::LogSeverity::Info)
            return;
        if (boot.m_problems++ == 0)
            boot.m_firstProblem = std::string(message);
    });
    engine::Console::SetFilter(engine::LogSeverity::Warning);
    auto engine = std::make_unique<engine::Engine>();
    const engine::ListenerId listener = engine::SceneManager::SceneLoaded().Add([&boot](engine::Scene scene, engine::LoadSceneMode) {
        boot.m_reached = boot.m_reached || scene.Name() == AppScenes::MAIN_MENU;
    });
    BuiltInResources::Load();
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    while (!boot.m_reached && boot.m_frames < FRAME_LIMIT) {
        engine->Step(FRAME);
        ++boot.m_frames;
        // The app manager lets only errors through; the run is clean only without warnings too.
        engine::Console::SetFilter(engine::LogSeverity::Warning);
    }
    engine::SceneManager::SceneLoaded().Remove(listener);
    engine.reset();
    engine::Console::RemoveCapture(capture);
    engine::Console::SetFilter(engine::LogSeverity::Info);
    return boot;
}

void Reset()
{
    Tarnby::Core::Storage::KeyValueStorage::Dispose();
    DWKAssetBundleManager::ResetForNewRun();
    DataTableSource::SetCoreDataBundle(nullptr);
    Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
    ConfigManager::Instance()->Clear();
    DWKServerService::ResetService();
}

void BM_StartUpToMainMenu(benchmark::State& state)
{
    engine::Console::SetStderrEnabled(false);
    engine::App::SetContentPath(DWK_CONTENT_DIR);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dwk_startup_bench_" + std::to_string(::getpid()));
    int run = 0;
    Boot last;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        engine::App::SetPersistentDataPath(root / std::to_string(run++));
        state.ResumeTiming();
        last = BootToMainMenu();
        if (!last.m_reached) {
            state.SkipWithError("\"MainMenu\" was not reached");
            break;
        }
        if (last.m_problems > 0) {
            state.SkipWithError(("the start-up logged " + std::to_string(last.m_problems) + " warnings or errors, first: " +
                                 last.m_firstProblem).c_str());
            break;
        }
    }
    Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    engine::App::SetContentPath({});
    engine::Console::SetStderrEnabled(true);
    state.counters["frames"] = last.m_frames;
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpInWindow(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under scripts/with-display.sh 540x960x24");
        return;
    }
    engine::Console::SetStderrEnabled(false);
    engine::App::SetContentPath(DWK_CONTENT_DIR);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dwk_startup_window_bench_" + std::to_string(::getpid()));
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    int run = 0;
    double startScreen = 0.0, mainMenu = 0.0, afterWaitMs = 0.0, longest = 0.0;
    int afterWait = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        engine::App::SetPersistentDataPath(root / std::to_string(run++));
        state.ResumeTiming();
        const Clock::time_point launch = Clock::now();
        bool reached = false, waited = false;
        {
            auto engine = std::make_unique<engine::Engine>();
            BuiltInResources::Load();
            AppScenes::Register({});
            std::unique_ptr<engine::SdlFrontEnd> window = engine::SdlFrontEnd::OpenWindow("dwk start-up bench");
            if (!window) {
                state.SkipWithError("no window");
                break;
            }
            window->OpenAudio(engine::App::ContentPath() / BuiltInResources::FOLDER);
            StartUpPacing pacing;
            Clock::time_point waitOver{};
            const engine::ListenerId listener = engine::SceneManager::SceneLoaded().Add([&](engine::Scene scene, engine::LoadSceneMode) {
                reached = reached || scene.Name() == AppScenes::MAIN_MENU;
                waited = waited || scene.Name() == AppScenes::APP_START;
            });
            engine::SceneManager::LoadScene(AppScenes::START_SCENE);
            Clock::time_point last = Clock::now();
            longest = 0.0;
            afterWait = 0;
            for (int frames = 0; !reached && frames < FRAME_LIMIT; ++frames) {
                const Clock::time_point frameStart = Clock::now();
                window->PollEvents();
                engine->Step(frames == 0 ? 0.0f : std::chrono::duration<float>(frameStart - last).count());
                window->Present();
                const Clock::time_point shown = Clock::now();
                last = frameStart;
                if (frames == 0)
                    startScreen = ms(launch, shown);
                longest = std::max(longest, ms(frameStart, shown));
                afterWait += waited ? 1 : 0;
                if (waited && waitOver == Clock::time_point{})
                    waitOver = frameStart;
                if (reached) {
                    mainMenu = ms(launch, shown);
                    afterWaitMs = ms(waitOver, shown);
                } else if (pacing.KeepsToFrameRate()) {
                    std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / 60));
                }
            }
            engine::SceneManager::SceneLoaded().Remove(listener);
            window.reset();
            engine->Shutdown();
        }
        engine::Screen::Reset();
        if (!reached) {
            state.SkipWithError("\"MainMenu\" was not reached");
            break;
        }
    }
    Reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    engine::App::SetContentPath({});
    engine::Console::SetStderrEnabled(true);
    state.counters["start_screen_ms"] = startScreen;
    state.counters["main_menu_ms"] = mainMenu;
    state.counters["after_wait_frames"] = afterWait;
    state.counters["after_wait_ms"] = afterWaitMs;
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_StartUpInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
