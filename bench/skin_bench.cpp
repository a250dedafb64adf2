// Rebuilding one team uniform on the main thread: the 512 square recolour through the palette and
// the mip chain regenerated, as a colour-set choice in the customise menu does.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/skin/FlexibleUIData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"

namespace {

void BM_RebuildOneUniform(benchmark::State& state)
{
    engine::Engine engine;
    const int size = static_cast<int>(state.range(0));
    auto strip = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
            strip->SetPixel(x, y, {v, v, v, 255});
        }
    engine::Resources::Add("IndexTextures/bench_strip", strip);
    FlexibleUIData skin("Skin");
    skin.StripTextureNames = {"bench_strip"};
    skin.UniformTextureSize = size;
    skin.LoadOponentStrip(0);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        skin.SetOponentColors({flip ? 1.0f : 0.2f, 0.1f, 0.3f, 1.0f}, {0.0f, 0.4f, flip ? 0.9f : 0.5f, 1.0f});
        skin.UpdateOpponentUniform();
        benchmark::DoNotOptimize(skin.OpponentTeamUniform->PixelData().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size) * size);
    state.counters["builds"] = skin.m_opponentUniformBuilds;
}
BENCHMARK(BM_RebuildOneUniform)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
