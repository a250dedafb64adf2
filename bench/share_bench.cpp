// One screenshot share at a phone's portrait size: the end-of-frame capture, the PNG encoding and
// the file write, up to the desktop share sheet's request.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/testing/TempPersistentData.h"
#include "multiplayer/social/ScreenshotManager.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// A screen of flat panels, gradients and some noise, as a menu's picture compresses.
void PaintMenu()
{
    engine::Texture2D& frame = engine::Screen::FrameBuffer();
    std::uint32_t noise = 12345;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const bool panel = (y / 240) % 2 == 0;
            const auto grain = static_cast<std::uint8_t>((noise >> 24) & 0x0F);
            frame.SetPixel(x, y, engine::Color32(static_cast<std::uint8_t>(panel ? 30 + grain : x * 255 / WIDTH),
                                                 static_cast<std::uint8_t>(panel ? 60 : y * 255 / HEIGHT),
                                                 static_cast<std::uint8_t>(120 + grain), 255));
        }
}

void BM_ShareScreenshot(benchmark::State& state)
{
    engine::testing::TempPersistentData data;
    platform::testing::DesktopDeviceScope device;
    engine::Engine engine;
    engine::Console::SetStderrEnabled(false);
    engine::Screen::SetResolution(WIDTH, HEIGHT);
    PaintMenu();
    auto* manager = engine::SceneObject::Create("ScreenshotManager")->AddComponent<ScreenshotManager>();
    for (auto _ : state) {
        bool done = false;
        manager->GAShareScreenshotOnClick(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, [&done] { done = true; }, false);
        while (!done)
            engine.Step(1.0f / 60.0f);
    }
    engine::Screen::Reset();
}
BENCHMARK(BM_ShareScreenshot)->Unit(benchmark::kMillisecond);

// The encoding alone, to tell it from the capture and the synced write.
void BM_EncodeScreenToPng(benchmark::State& state)
{
    engine::Screen::SetResolution(WIDTH, HEIGHT);
    PaintMenu();
    const engine::Texture2D& frame = engine::Screen::FrameBuffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ImageConversion::EncodeToPNG(frame));
    engine::Screen::Reset();
}
BENCHMARK(BM_EncodeScreenToPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
