// Frames of a match as the window draws them, 540 x 960, with the front end's GL renderer off
// screen (Mesa's software GL: the same renderer the window uses): the app booted in-process to the
// main menu (offline), the player's next campaign match entered as `dwk --play-match` enters it,
// then frames of the card game and frames during a power play (a clutch handed to the court, the
// plays running on their own). The match's random stream is seeded as `--play-match 1` seeds it,
// so every run draws the same plays. Each benchmark iteration is one frame; the counters give the mean
// and the 99th percentile of the frame times in milliseconds. Target: 16.7 ms. A frame is timed
// until its drawing is done, as a window's swap waits for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/OffscreenFrames.h"
#include "bench/ScratchData.h"
#include "engine/App.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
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

}  // namespace

int main(int argc, char** argv)
{
    // The built-in content is the tree's; saves and preferences go to a scratch folder.
    App::SetContentPath(DWK_CONTENT_DIR);
    return bench::RunWithScratchData("dwk_match_frame_bench_", argc, argv);
}
