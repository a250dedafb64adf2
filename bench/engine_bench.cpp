// Engine teardown: destroying one clone at once while other routines run, and unloading a scene
// of many roots. Neither may grow with what else is running, nor faster than the roots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <time.h>

#include "bench/ScratchData.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using namespace engine;

constexpr int CLONE_OBJECTS = 50;
constexpr float FRAME = 1.0f / 60.0f;

// This thread's processor time: on a busy machine a longer step is more often preempted, which
// the wall-clock figure counts and this one does not.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Routine Idle()
{
    for (;;)
        co_yield NextFrame;
}

// Runs one routine for as long as it lives, as a screen's widgets do.
class Busy : public Behaviour
{
protected:
    void Awake() override { StartCoroutine(Idle()); }
};

class Plain : public Behaviour
{
};

// A root and 49 descendants, each with a Busy behaviour.
std::shared_ptr<Template> CloneTemplate()
{
    return std::make_shared<Template>("Widget", [](SceneObject& root) {
        root.AddComponent<Busy>();
        Transform* parent = root.GetTransform();
        for (int i = 1; i < CLONE_OBJECTS; ++i) {
            SceneObject* child = SceneObject::Create("Part", parent);
            child->AddComponent<Busy>();
            if (i % 7 == 0)
                parent = child->GetTransform();
        }
    });
}

void BM_DestroyImmediateOfAClone(benchmark::State& state)
{
    Engine engine;
    Time::SetFixedDeltaTime(1000.0f);
    const auto widget = CloneTemplate();
    // The unrelated routines: one each on objects of their own.
    for (int i = 0; i < state.range(0); ++i)
        SceneObject::Create("Elsewhere")->AddComponent<Busy>();
    engine.Step(FRAME);
    int made = 0;
    for (auto _ : state) {
        SceneObject* clone = Object::Instantiate(widget);
        const auto start = std::chrono::steady_clock::now();
        Object::DestroyImmediate(clone);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Now and then a frame, as the game has between clones, to tidy the engine's lists.
        if (++made % 64 == 0)
            engine.Step(FRAME);
    }
    state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DestroyImmediateOfAClone)->Arg(0)->Arg(2000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each root carries one behaviour; `Root` picks whether it also runs a routine.
template <class Root>
void BM_UnloadScene(benchmark::State& state)
{
    Engine engine;
    Time::SetFixedDeltaTime(1000.0f);
    const int roots = static_cast<int>(state.range(0));
    SceneManager::RegisterScene("Roots", [roots](Scene) {
        for (int i = 0; i < roots; ++i)
            SceneObject::Create("Root")->AddComponent<Root>();
    });
    double processorSeconds = 0.0;
    for (auto _ : state) {
        SceneManager::LoadScene("Roots", LoadSceneMode::Additive);
        engine.Step(FRAME);
        SceneManager::UnloadScene("Roots");
        // The frame that carries out the unload; with the scene gone it does nothing else.
        const double processorStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(FRAME);
        const auto end = std::chrono::steady_clock::now();
        processorSeconds += ThreadSeconds() - processorStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["roots"] = roots;
    state.counters["step_cpu_ms"] = benchmark::Counter(processorSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UnloadScene<Plain>)
    ->Name("BM_UnloadSceneOfRoots")
    ->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene<Busy>)
    ->Name("BM_UnloadSceneOfRootsEachRunningARoutine")
    ->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithScratchData("dwk_engine_bench_", argc, argv); }
