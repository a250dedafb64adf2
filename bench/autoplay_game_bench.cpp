// Seeded matches of the auto-play harness in the game as dwk starts it: offline, a fresh device
// folder, the built-in content, fixed sixtieth-of-a-second frames to "MainMenu", then the harness
// scene with the fresh save's cards and the content's opponents, reloaded for every match. As in
// the harness, the saves are held for the run and the records are read back after each match
// (about 0.78 million instructions a match, in place of the match's two saves). Run it
// pinned, e.g. `taskset -c 3 build/bench_autoplay_game_bench`. Argument: presentation off (0) or
// on (1). Target, presentation off: over 1,000 matches a second. The run time follows
// --benchmark_min_time, so a short run under an instruction counter stays short.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "root/testing/OfflineGameRig.h"

namespace {

constexpr std::uint32_t SEED = 59;
// Far more frames than any match takes; a match that needs them is reported as stalled.
constexpr int FRAME_LIMIT = 100000;

void BM_GameSeededMatches(benchmark::State& state)
{
    const bool presentation = state.range(0) != 0;
    engine::Console::SetFilter(engine::LogSeverity::Warning);
    OfflineGameRig game{std::filesystem::path(DWK_CONTENT_DIR)};
    if (game.StepToMainMenu() < 0) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    // Named as the first-run customise screen names it, so the match-end report is complete.
    game.NameTeam("Copper Herons");
    AutoPlayScenes::Register({SEED, presentation});
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    AutoPlayScenes::RoundsToPlay()->SetValue(1 << 30);
    AutoPlayScenes::LoadSimulation();
    engine::Engine& engine = game.Engine();
    long frames = 0;
    for (auto _ : state) {
        // One match: from its scene's load to the harness reloading the scene for the next round.
        const int playing = round->Value;
        int matchFrames = 0;
        while (round->Value == playing && matchFrames < FRAME_LIMIT) {
            engine.Step(OfflineGameRig::FRAME);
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
    engine::Console::SetFilter(engine::LogSeverity::Info);
}
BENCHMARK(BM_GameSeededMatches)->ArgName("presentation")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
