// Frames of a match as the window draws them, 540 x 960, with the front end's GL renderer off
// screen (Mesa's software GL: the same renderer the window uses): the app booted in-process to the
// main menu (offline), the player's next campaign match entered as `dwk --play-match` enters it,
// then frames of the card game and frames during a power play (a clutch handed to the court, the
// plays running on their own). The match's random stream is seeded as `--play-match 1` seeds it,
// so every run draws the same plays. Each benchmark iteration is one frame; the counters give the mean
// and the 99th percentile of the frame times in milliseconds. Target: 16.7 ms. A frame is timed
// until its drawing is done, as a window's swap waits for it.
// BM_MatchPlayedInWindow plays the same in a real window (run it under scripts/with-display.sh):
// every frame from the main menu on, the match's load and intro included, with a clutch handed
// to the court whenever the card game is back. Target: no frame over 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/OffscreenFrames.h"
#include "bench/ScratchData.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/App.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "match/GameFlowNode.h"
#include "match/MatchQuickStart.h"
#include "match/MatchScene.h"

namespace {

using namespace engine;

// The match's intro, before the card game runs.
constexpr int SETTLE_FRAMES = 300;
// Frames a power play may take, on its own, to hand back to the card game.
constexpr int PLAY_FRAME_LIMIT = 12000;
constexpr int MATCH_SEED = 1;

GameFlowNode* Flow()
{
    const std::vector<GameFlowNode*> found = Object::FindObjectsOfType<GameFlowNode>();
    return found.empty() ? nullptr : found.front();
}

void Report(benchmark::State& state, std::vector<double> frameMs)
{
    if (frameMs.empty())
        return;
    double sum = 0.0;
    for (const double ms : frameMs)
        sum += ms;
    std::sort(frameMs.begin(), frameMs.end());
    const std::size_t p99 = std::min(frameMs.size() - 1, frameMs.size() * 99 / 100);
    state.counters["mean_ms"] = sum / static_cast<double>(frameMs.size());
    state.counters["p99_ms"] = frameMs[p99];
}

// Boots to the main menu, enters the match and lets its intro play; false when it was not reached.
template <class Frame>
bool EnterMatch(const Frame& frame)
{
    bool ready = bench::BootToMainMenu(frame) >= 0 && MatchQuickStart::EnterNextCampaignMatch();
    const std::string match(MatchScene::SCENE_NAME);
    for (int frames = 0; ready && frames < bench::BOOT_FRAME_LIMIT && !SceneManager::GetSceneByName(match).IsLoaded(); ++frames)
        frame();
    ready = ready && SceneManager::GetSceneByName(match).IsLoaded();
    if (ready)
        Random::InitState(MATCH_SEED);
    for (int i = 0; ready && i < SETTLE_FRAMES; ++i)
        frame();
    return ready;
}

// Boots to the main menu and enters the match; `powerPlay` hands a clutch to the court and keeps
// handing one over whenever the card game is back.
void RunMatchFrames(benchmark::State& state, bool powerPlay)
{
    bench::WithOffscreenWindow(state, [&](const auto& frame, SdlFrontEnd& frontEnd) {
        if (!frontEnd.DrawsWithGl())
            state.counters["sdl_fallback"] = 1;
        if (!EnterMatch(frame)) {
            state.SkipWithError("the match was not reached");
            return;
        }
        std::vector<double> frameMs;
        int courtFrames = 0;
        for (auto _ : state) {
            if (powerPlay) {
                state.PauseTiming();
                GameFlowNode* flow = Flow();
                if (flow && flow->GetGameState() == GameFlowNode::EGameState::GameStateCardGame)
                    flow->StartClutchEvent(false);
                courtFrames += flow && flow->GetGameState() == GameFlowNode::EGameState::GameStateMatch ? 1 : 0;
                state.ResumeTiming();
            }
            const auto start = std::chrono::steady_clock::now();
            frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (powerPlay)
            state.counters["court_frames"] = courtFrames;
        Report(state, std::move(frameMs));
    });
}

// Each iteration is the first frame of one power play: the card game is let run until it is back,
// a clutch is handed to the court, and that frame is timed. `first_play_ms` is the match's first
// power play (nothing of the court drawn before it), `later_first_ms` the mean of the others.
void BM_MatchPowerPlayFirstFrame(benchmark::State& state)
{
    bench::WithOffscreenWindow(state, [&](const auto& frame, SdlFrontEnd&) {
        if (!EnterMatch(frame)) {
            state.SkipWithError("the match was not reached");
            return;
        }
        const auto inCardGame = [] {
            const GameFlowNode* flow = Flow();
            return flow && flow->GetGameState() == GameFlowNode::EGameState::GameStateCardGame;
        };
        std::vector<double> firstMs;
        for (auto _ : state) {
            state.PauseTiming();
            for (int i = 0; i < PLAY_FRAME_LIMIT && !inCardGame(); ++i)
                frame();
            GameFlowNode* flow = Flow();
            if (!flow || !inCardGame()) {
                state.ResumeTiming();
                state.SkipWithError("the card game did not come back");
                break;
            }
            flow->StartClutchEvent(false);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            frame();
            firstMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (firstMs.empty())
            return;
        state.counters["first_play_ms"] = firstMs.front();
        if (firstMs.size() > 1) {
            double sum = 0.0;
            for (std::size_t i = 1; i < firstMs.size(); ++i)
                sum += firstMs[i];
            state.counters["later_first_ms"] = sum / static_cast<double>(firstMs.size() - 1);
            state.counters["later_first_max_ms"] = *std::max_element(firstMs.begin() + 1, firstMs.end());
        }
    });
}
BENCHMARK(BM_MatchPowerPlayFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_MatchCardGameFrame(benchmark::State& state) { RunMatchFrames(state, false); }
BENCHMARK(BM_MatchCardGameFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_MatchPowerPlayFrame(benchmark::State& state) { RunMatchFrames(state, true); }
BENCHMARK(BM_MatchPowerPlayFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The store popup over the main menu, the heaviest screen to draw: frames once its intro has
// played (the main menu's own start-up and the popup's intro settle first).
void BM_StorePopupFrame(benchmark::State& state)
{
    bench::WithOffscreenWindow(state, [&](const auto& frame, SdlFrontEnd&) {
        UITransitionManager* transitions = nullptr;
        if (bench::BootToMainMenu(frame) >= 0) {
            for (int i = 0; i < SETTLE_FRAMES; ++i)
                frame();
            transitions = FindSingleton<UITransitionManager>();
        }
        if (!transitions) {
            state.SkipWithError("the main menu was not reached");
            return;
        }
        transitions->ShowPopup("StorePopupVip");
        for (int i = 0; i < SETTLE_FRAMES; ++i)
            frame();
        if (!SceneManager::GetSceneByName("StorePopupVip").IsLoaded()) {
            state.SkipWithError("the store popup did not open");
            return;
        }
        std::vector<double> frameMs;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        Report(state, std::move(frameMs));
    });
}
BENCHMARK(BM_StorePopupFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

constexpr double LONG_FRAME_MS = 33.0;
// The card game's frames before each clutch (the benchmark's argument): a player's turn or two, or
// one frame, the soonest a clutch can come, before the court has been readied.
constexpr int CARD_FRAMES_BEFORE_PLAY = 90;
constexpr int SOONEST_PLAY = 1;

// Each iteration is one frame in the window after the main menu is up: the match is entered in
// the first, and a clutch is handed over once the card game has run the argument's count of
// frames. `max_ms` is the worst frame and `worst_frame` its index; `first_play_ms` is the first
// frame of the match's first power play, `later_first_max_ms` the worst first frame of the later
// ones, `load_ms` the longest frame until the card game first runs (the match's load and intro),
// `card_max_ms` and `play_max_ms` the longest frames of the card game and of the power plays
// after their first.
void BM_MatchPlayedInWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under scripts/with-display.sh 540x960x24");
        return;
    }
    {
        Engine engine;
        std::unique_ptr<SdlFrontEnd> window = SdlFrontEnd::OpenWindow("dwk frame bench");
        if (!window || !window->DrawsWithGl()) {
            state.SkipWithError("no GL window");
            window.reset();
            engine.Shutdown();
            Screen::Reset();
            return;
        }
        const auto frame = [&] {
            window->PollEvents();
            engine.Step(bench::FRAME_SECONDS);
            window->Present();
        };
        std::vector<double> frameMs;
        double firstPlayMs = 0.0, laterFirstMaxMs = 0.0, loadMs = 0.0, cardMaxMs = 0.0, playMaxMs = 0.0;
        int plays = 0, cardFrames = 0;
        bool cardGameSeen = false;
        const bool menu = bench::BootToMainMenu(frame) >= 0;
        bool entered = false;
        for (auto _ : state) {
            if (!menu)
                break;
            state.PauseTiming();
            GameFlowNode* flow = Flow();
            const bool inCardGame = flow && flow->GetGameState() == GameFlowNode::EGameState::GameStateCardGame;
            cardFrames = inCardGame ? cardFrames + 1 : 0;
            const bool playStarts = cardFrames > state.range(0);
            plays += playStarts ? 1 : 0;
            cardGameSeen = cardGameSeen || inCardGame;
            state.ResumeTiming();
            // A card hands the clutch over inside a frame, so its set-up is the frame's.
            const auto start = std::chrono::steady_clock::now();
            if (playStarts)
                flow->StartClutchEvent(false);
            if (!entered)
                entered = MatchQuickStart::EnterNextCampaignMatch();
            frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            frameMs.push_back(ms);
            if (playStarts && plays == 1)
                firstPlayMs = ms;
            else if (playStarts)
                laterFirstMaxMs = std::max(laterFirstMaxMs, ms);
            else if (!cardGameSeen)
                loadMs = std::max(loadMs, ms);
            else if (inCardGame)
                cardMaxMs = std::max(cardMaxMs, ms);
            else
                playMaxMs = std::max(playMaxMs, ms);
        }
        if (!menu)
            state.SkipWithError("the main menu was not reached");
        else if (!entered)
            state.SkipWithError("the match was not entered");
        const auto longest = std::max_element(frameMs.begin(), frameMs.end());
        state.counters["max_ms"] = longest == frameMs.end() ? 0.0 : *longest;
        state.counters["worst_frame"] = static_cast<double>(longest - frameMs.begin());
        state.counters["over_33ms"] = static_cast<double>(
            std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > LONG_FRAME_MS; }));
        state.counters["plays"] = plays;
        state.counters["first_play_ms"] = firstPlayMs;
        state.counters["later_first_max_ms"] = laterFirstMaxMs;
        state.counters["load_ms"] = loadMs;
        state.counters["card_max_ms"] = cardMaxMs;
        state.counters["play_max_ms"] = playMaxMs;
        Report(state, std::move(frameMs));
        window.reset();
        engine.Shutdown();
    }
    Screen::Reset();
}
BENCHMARK(BM_MatchPlayedInWindow)->Arg(CARD_FRAMES_BEFORE_PLAY)->Arg(SOONEST_PLAY)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace

int main(int argc, char** argv)
{
    // The built-in content is the tree's; saves and preferences go to a scratch folder.
    App::SetContentPath(DWK_CONTENT_DIR);
    return bench::RunWithScratchData("dwk_match_frame_bench_", argc, argv);
}
