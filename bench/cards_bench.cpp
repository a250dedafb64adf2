// Card model start-up and factory paths: reading a 2,000-card definitions file and making
// 10,000 owned cards from it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchCardModel.h"
#include "engine/Console.h"

namespace {

constexpr int CARDS = 2000;
constexpr int OWNED_CARDS = 10000;

using bench::CardModel;

void BM_LoadCardDefinitions(benchmark::State& state)
{
    // The model and its text are built before the loop, so only parsing is timed. Each pass loads
    // the same text into the same database.
    CardModel model(CARDS);
    for (auto _ : state)
    {
        if (!model.m_database->LoadFromText(model.m_text))
            state.SkipWithError("definitions did not load cleanly");
        benchmark::DoNotOptimize(model.m_database->GetNumCards());
    }
    state.counters["cards"] = model.m_database->GetNumCards();
    state.counters["file_bytes"] = static_cast<double>(model.m_text.size());
}
BENCHMARK(BM_LoadCardDefinitions)->Unit(benchmark::kMillisecond);

void BM_InstantiateOwnedCards(benchmark::State& state)
{
    CardModel model(CARDS);
    model.m_database->LoadFromText(model.m_text);
    for (auto _ : state)
    {
        // Declared inside the loop, so freeing the 10,000 cards is timed along with making them.
        std::vector<std::unique_ptr<CardInstance>> owned;
        owned.reserve(OWNED_CARDS);
        // 7919 shares no factor with 2000, so 2,000 steps visit each definition once, out of
        // order: i = 1 gives index 1919 and second argument 2. As 40 divides 2000, each pair
        // recurs five times.
        for (int i = 0; i < OWNED_CARDS; ++i)
            owned.push_back(model.m_database->InstantiateCard((i * 7919) % CARDS, 1 + i % 40));
        benchmark::DoNotOptimize(owned.back()->GetStat(CardStat::StatAttack));
    }
    state.SetItemsProcessed(state.iterations() * OWNED_CARDS);
}
BENCHMARK(BM_InstantiateOwnedCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
