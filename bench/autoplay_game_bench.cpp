// Seeded matches of the auto-play harness in the game as dwk starts it: offline, a fresh device
// folder, the built-in content, fixed sixtieth-of-a-second frames to "MainMenu", then the harness
// scene with the fresh save's cards and the content's opponents, reloaded for every match. As in
// the harness, the saves are held for the run and the records are read back after each match
// (about 0.78 million instructions a match, in place of the match's two saves). Run it
// pinned, e.g. `taskset -c 3 build/bench_autoplay_game_bench`. Argument: presentation off (0) or
// on (1). Target: over 2,000 matches a second with presentation off, over 250 with it on. The
// run time follows --benchmark_min_time, so a short run under an instruction counter stays short.
// Before the timed run, the first matches of a separate game on fixed clocks and picks are
// compared with bench/autoplay_game_bench*.expected (frames, scores, every record at each save
// and at each match's start); a difference fails the run, and so does a save record that changes
// without reporting it. DWK_BENCH_WRITE_EXPECTED=1 rewrites them.
//
// Figures (matches a second, median of seven alternating before/after runs, one pinned core of a
// shared, loaded machine; min_time 1.5 s; before = the bench as first committed with its check):
//   layout and clip files read once per text, one walk for the frame's component searches:
//     presentation off  1,147 (1,093-1,168) -> 1,163 (1,138-1,182)
//     presentation on     122 (116-128)     ->   139 (132-144)
//   a content file's miss remembered (the scene's layout), the frame-hook walk loading ahead
//   (13 and 11 alternating runs on a machine at a load of 40 on 15 cores, so the ranges are wide):
//     presentation off  1,030 (649-1,101)   -> 1,060 (638-1,125)
//     presentation on      94 (82-134)      ->   101 (84-129)
//   saves serialise only the records that report a change (the run's saves are held, so the
//   timed loop serialised little before: within the noise of a loaded machine):
//     presentation off    975 (752-1,040)   -> 1,002 (885-1,112)
//     presentation on      93 (73-108)      ->    96 (77-119)
//   clip files read once into plans, layout nodes placed at once (5 runs each):
//     presentation off  1,088 (1,015-1,116) -> 1,100 (1,088-1,118)
//     presentation on     120 (110-135)     ->   136 (126-145)
//   put-back of only the changed records and those reading from them, four from kept values
//   (5 runs each):
//     presentation off  1,074 (1,049-1,115) -> 1,241 (1,205-1,273)
//     presentation on     118 (111-121)     ->   118 (113-127)
//   the above with server time from the coarse wall clock and the root canvas left alone while
//   its clocks stand still (5 runs each, load 16-22; before = the bench before the clip plans):
//     presentation off  1,118 (1,097-1,124) -> 1,312 (1,289-1,326)
//     presentation on     127 (123-130)     ->   141 (129-143)
//   athletes built with only their card's head, then the animators', colliders' and trails'
//   searches ordering their own live lists (a run before, two after, tests running on other cores):
//     presentation on     132                   ->   174-176
//   the thread-caching allocator in place of the C library's (2 runs each, loaded with
//   LD_PRELOAD before it was linked; the other allocators tried gave the same within 3 %):
//     presentation off  1,245-1,317             -> 1,386-1,419
//     presentation on     177-179               ->   213-226
//   all of the above with the clips sharing their file's graphs, the root canvases ordered
//   without a sort buffer and the audio stand-in keeping no record (5 runs each, load 5-7;
//   before = the bench at the start of these steps):
//     presentation off  1,328 (1,290-1,348) -> 1,390 (1,386-1,411)
//     presentation on     133 (127-139)     ->   229 (220-238)
//   the rectangles' world matrices remembered, the audio stand-in's call lines made only when it
//   records them, the root canvases ordered without walking up for each, and the sounds the
//   game lets go ending at once where nothing sounds for them (no output: 1.6 % of a match
//   went to growing their table) (5 runs each, load 1.5-2.5; before = the bench at the start
//   of these steps):
//     presentation off  1,414 (1,406-1,423) -> 1,413 (1,394-1,426)
//     presentation on     236 (224-239)     ->   270 (266-271)
//   the decks record put back from kept values, the managers with nothing to do leaving the
//   Update and LateUpdate passes until something gives them work (22 Update hooks a match frame
//   -> 15, 3 LateUpdate -> 1), the backend time answered again while the coarse clock stands, and
//   the match's interfaces counted, so the only live one is not searched for again (the scene
//   walks went from 2.6 % of a match to 0.1 %) (5 runs each, load 9-13 on a machine with nothing
//   else running; before = the bench at the start of these steps):
//     presentation off  1,404 (1,393-1,420) -> 1,524 (1,487-1,533)
//     presentation on     271 (240-274)     ->   276 (247-283)
//   managers off the Update pass while they have nothing to do: the back key's, the store's, the
//   athlete factory's and the backend's until something is queued or set for them, the tours',
//   the daily cup's and the timed pack's until a record reports a change, the leaderboard's and
//   the inbox's once their timers are past every wait they are compared with and nothing else
//   is due (15 Update hooks a match frame -> 7) (5 runs each; before = the bench at the start of
//   these steps):
//     presentation off  1,544 (1,520-1,548) -> 1,709 (1,621-1,753)
//     presentation on     274 (256-276)     ->   289 (277-291)
//   the event system off the Update pass while no pointer comes (7 Update hooks -> 6), fewer
//   cold lines read a frame (the fixed steps counted in a register, Time read inline, the end of
//   frame, cameras, transfers and routines' waits checked without their state), the energy
//   manager stopping at once on a frame that would read what the last one read, the server time
//   kept over the clock ticks it holds for, the coarse wall clock read without its state while no
//   source replaces it, and the hook walk loading both lines it reads of a behaviour ahead (5
//   alternating runs; before = the bench at the start of these steps; it ran faster on this
//   machine that day than in the step above):
//     presentation off  1,801 (1,760-1,816) -> 1,962 (1,879-1,991)
//     presentation on     290 (288-294)     ->   297 (294-301)
//   the frame's canvas update left out while none of the clocks it reads has moved (it ran in
//   every frame, now in about one in five: those a ball is made, starts or goes), the root
//   canvases found again only when a canvas or a parent changes, the lock timers' walk skipped
//   while no card is locked, a bare object switched on or off without gathering hooks, the hook
//   walk loading the next table slot ahead, no scene request list swapped on frames without one
//   (5 alternating runs, 3 with presentation on; before = the bench at the start of these steps):
//     presentation off  1,947 (1,906-1,950) -> 2,114 (2,096-2,131)
//     presentation on     288 (286-292)     ->   291 (289-295)
// Where a presentation-off match still goes (perf, timed loop only): the match's own updates
// (the flow node 20 %, the sequences' events 14 %, the ball 4 %), the walk itself over the 6
// Update hooks 6 % (waiting on memory: a frame's data does not stay in the first-level cache, and
// a wait taken out of one hook shows up in the next one's first read), the scene unload and
// rebuild 11 %, the canvas upkeep 8 % (its quiet check every frame and the passes in frames a
// ball comes or goes), the routines 4 %, putting the save records back 3 %, and the energy
// manager's quiet frames, mostly the server time's clock read. An experiment that left the
// canvas update out of every frame gave about 2,320. An experiment that
// took the energy manager off the pass altogether gave about 2,200: a manager whose inputs
// include the wall clock cannot stop reading it each frame without acting a frame late. With presentation on, the
// scene rebuild is 30 % (the athletes 5.5 %, the window templates 5 %, the window layout 4 %, the
// unload 6 %), the ball shots' objects made and destroyed about 3.5 %, and the animators' search,
// ordering its list again after each of those changes, 3.3 %.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/testing/FakeClock.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "root/testing/OfflineGameRig.h"
#include "rules/challenges/ChallengeManager.h"
#include "storage/SaveManager.h"

namespace {

constexpr std::uint32_t SEED = 59;
// Far more frames than any match takes; a match that needs them is reported as stalled.
constexpr int FRAME_LIMIT = 100000;
// The matches whose frames, scores and saved records are compared with the expected file.
constexpr int CHECKED_MATCHES = 16;
constexpr std::int64_t FRAME_MILLISECONDS = 17;

std::filesystem::path ExpectedFile(bool presentation)
{
    return std::filesystem::path(DWK_CONTENT_DIR).parent_path() / "bench" /
           (presentation ? "autoplay_game_bench.presentation.expected" : "autoplay_game_bench.expected");
}

// FNV-1a over every bound record's key and text, as a save would write them.
std::uint64_t RecordsHash(SaveManager& saves)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const std::string& text) {
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    for (const NamedSaveRecord& binding : saves.ObjectsToSave) {
        mix(binding.key);
        mix(binding.recordToSave ? binding.recordToSave->Save() : std::string());
    }
    return hash;
}

void StartGame(OfflineGameRig& game, bool presentation)
{
    // Named as the first-run customise screen names it, so the match-end report is complete.
    game.NameTeam("Copper Herons");
    AutoPlayScenes::Register({SEED, presentation});
    AutoPlayScenes::RoundsToPlay()->SetValue(1 << 30);
    AutoPlayScenes::LoadSimulation();
}

// The first matches as text: per match its frames, its scores, the records at each save it made
// and the records the next match starts from. Empty when the game did not start or a match stalled.
std::string PlayChecked(bool presentation)
{
    // The records hold times (energy, logins): the check's clocks move only with its frames.
    engine::testing::FakeClock clock{engine::CivilTime{2026, 6, 1, 12, 0, 0, 0}};
    OfflineGameRig game{std::filesystem::path(DWK_CONTENT_DIR)};
    const auto step = [&game, &clock] {
        game.Engine().Step(OfflineGameRig::FRAME);
        clock.AdvanceMilliseconds(FRAME_MILLISECONDS);
    };
    // The start-up's random picks (team colours, challenges) are the same in every check; the
    // challenge manager's own picks would otherwise follow the device's entropy.
    engine::Random::InitState(static_cast<int>(SEED));
    for (int frame = 0; frame < FRAME_LIMIT && !FindSingleton<ChallengeManager>(); ++frame)
        step();
    if (ChallengeManager* challenges = FindSingleton<ChallengeManager>()) {
        std::uint32_t pickState = SEED;
        challenges->SetPicker([pickState](int count) mutable {
            pickState = pickState * 1664525u + 1013904223u;
            return count > 0 ? static_cast<int>((pickState >> 8) % static_cast<std::uint32_t>(count)) : 0;
        });
    }
    int frame = 0;
    for (; frame < FRAME_LIMIT && !engine::SceneManager::GetSceneByName("MainMenu").IsLoaded(); ++frame)
        step();
    if (frame == FRAME_LIMIT)
        return {};
    StartGame(game, presentation);
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!saves)
        return {};
    std::ostringstream out;
    const int owner = 0;
    saves->DataSaved.Add([&out, saves] { out << " saved " << std::hex << RecordsHash(*saves) << std::dec; }, &owner);
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    // A record that changes without reporting it ends the run here, never in the timed loop.
    const SaveManager::ReportCheck reportCheck = SaveManager::GetReportCheck();
    SaveManager::SetReportCheck(SaveManager::ReportCheck::Fail);
    bool stalled = false;
    for (int match = 0; match < CHECKED_MATCHES && !stalled; ++match) {
        out << "match " << match << " starts " << std::hex << RecordsHash(*saves) << std::dec;
        int frames = 0;
        while (round->Value == match && frames < FRAME_LIMIT) {
            step();
            ++frames;
        }
        stalled = frames == FRAME_LIMIT;
        const auto& results = *AutoPlayScenes::Results();
        const auto at = static_cast<std::size_t>(match);
        out << " frames " << frames << " score " << results.PlayerResults.at(at) << "-" << results.OponentResults.at(at)
            << "\n";
    }
    saves->DataSaved.RemoveOwner(&owner);
    SaveManager::SetReportCheck(reportCheck);
    return stalled ? std::string() : out.str();
}

// Compares the first matches with the expected file; DWK_BENCH_WRITE_EXPECTED=1 writes it instead.
bool MatchesAsExpected(bool presentation, std::string& problem)
{
    const std::string played = PlayChecked(presentation);
    if (played.empty()) {
        problem = "the checked matches did not play";
        return false;
    }
    const std::filesystem::path file = ExpectedFile(presentation);
    if (const char* write = std::getenv("DWK_BENCH_WRITE_EXPECTED"); write && std::string(write) == "1") {
        std::ofstream(file, std::ios::binary) << played;
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == played)
        return true;
    problem = "the matches differ from " + file.string() + ":\n" + played;
    return false;
}

void BM_GameSeededMatches(benchmark::State& state)
{
    const bool presentation = state.range(0) != 0;
    engine::Console::SetFilter(engine::LogSeverity::Warning);
    // Checked once per setting, before the first timed run.
    static bool s_checked[2] = {false, false};
    if (!s_checked[presentation ? 1 : 0]) {
        s_checked[presentation ? 1 : 0] = true;
        std::string problem;
        if (!MatchesAsExpected(presentation, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    OfflineGameRig game{std::filesystem::path(DWK_CONTENT_DIR)};
    if (game.StepToMainMenu() < 0) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    StartGame(game, presentation);
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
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
