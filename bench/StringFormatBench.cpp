/*
 * Times StringUtils' number and text formatting by itself, then log calls at two severities that
 * take the same kind of text.
 */
#include <benchmark/benchmark.h>

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"

namespace {

void BM_FormatGroupedNumber(benchmark::State& state)
{
    std::int64_t value = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtils::Format("{0:n0}", value));
        ++value;
    }
}
BENCHMARK(BM_FormatGroupedNumber);

void BM_FormatThousandSeperator(benchmark::State& state)
{
    // Nine digits for the first 12,345,679 passes; then the value reaches 1,000,000,000 and the
    // text grows.
    std::int64_t value = 987654321;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtils::FormatThousandSeperator(value));
        ++value;
    }
}
BENCHMARK(BM_FormatThousandSeperator);

void BM_FormatTypicalLogText(benchmark::State& state)
{
    int cards = 412;
    for (auto _ : state) {
        // The same text and arguments as BM_LogInfoLine, so the gap between the two is what
        // logging adds to formatting.
        benchmark::DoNotOptimize(StringUtils::Format("Loaded {0} cards in {1:F2}s from {2}", cards, 1.2345, "core_data"));
        ++cards;
    }
}
BENCHMARK(BM_FormatTypicalLogText);

void BM_LogInfoLine(benchmark::State& state)
{
    // A static switch that outlasts this function, hence turned on again after the loop for
    // whatever runs next.
    engine::Console::SetStderrEnabled(false);
    const int category = ConsoleLog::CreateCategory("Bench");
    int cards = 412;
    for (auto _ : state) {
        Log::Info(category, "Loaded {0} cards in {1:F2}s from {2}", cards, 1.2345, "core_data");
        ++cards;
    }
    engine::Console::SetStderrEnabled(true);
}
BENCHMARK(BM_LogInfoLine);

void BM_LogVerboseDropped(benchmark::State& state)
{
    // Created ahead of the loop, so the timing covers the Verbose calls alone.
    const int category = ConsoleLog::CreateCategory("BenchQuiet");
    int cards = 412;
    for (auto _ : state) {
        Log::Verbose(category, "Loaded {0} cards", cards);
        ++cards;
    }
}
BENCHMARK(BM_LogVerboseDropped);

}  // namespace

BENCHMARK_MAIN();
