// Seeded simulated matches of the auto-play harness, headless: presentation off, one thread
// (run it pinned, e.g. `taskset -c 0 build/bench_autoplay_bench`), a fixed sixtieth of a second
// per frame, the harness's five-fold play speed, the match scene reloaded for every match, and
// the neighbour services as the test suites' in-memory fakes. Target: over 1,000 matches a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "match/testing/MatchTestScene.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr std::uint32_t SEED = 59;
// Far more frames than any match takes; a match that needs them is reported as stalled.
constexpr int FRAME_LIMIT = 100000;

// The test fixtures name their data files relative to the build folder, where this program lives.
void EnterBuildFolder()
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::filesystem::current_path(self.parent_path());
}

// The persistent managers of a match as the match suites set them up, kept across scene loads.
struct MatchWorld
{
    MatchWorld()
    {
        EnterBuildFolder();
        m_fixture = std::make_unique<DeckModelFixture>();
        MatchTestScene::BuildBaseScene(*m_fixture);
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(root);
    }

    std::unique_ptr<DeckModelFixture> m_fixture;
};

void BM_SeededMatches(benchmark::State& state)
{
    MatchWorld world;
    AutoPlayScenes::Register({SEED, false});
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    AutoPlayScenes::RoundsToPlay()->SetValue(1 << 30);
    round->SetValue(0);
    AutoPlayScenes::LoadSimulation();
    engine::Engine& engine = *engine::Engine::Current();
    long frames = 0;
    for (auto _ : state) {
        // One match: from its scene's load to the harness reloading the scene for the next round.
        const int playing = round->Value;
        int matchFrames = 0;
        while (round->Value == playing && matchFrames < FRAME_LIMIT) {
            engine.Step(FRAME);
            ++matchFrames;
        }
        if (matchFrames == FRAME_LIMIT) {
            state.SkipWithError("a match did not end");
            break;
        }
        frames += matchFrames;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["matches_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_match"] =
        state.iterations() > 0 ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_SeededMatches)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
