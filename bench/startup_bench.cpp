// Start-up with the game's own content: from the engine's creation to the "MainMenu" scene being
// loaded, in-process, offline, with a fresh device folder each time. The clock is stepped a
// sixtieth of a second per frame, so the designed waits (the start screen's half second, the
// offline wait for a backend) cost frames, not time. Target: under 200 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "root/AppScenes.h"
#include "backend/CoreObjectManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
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

}  // namespace

BENCHMARK_MAIN();
