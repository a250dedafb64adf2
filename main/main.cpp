#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/content/BuiltInResources.h"
#include "app/content/ContentCheck.h"
#include "engine/App.h"
#include "engine/Engine.h"

namespace {

// Without a target frame rate the loop still sleeps, so an idle game does not spin a core.
constexpr int DEFAULT_FRAME_RATE = 60;
// Nothing boots the app shell yet, so by default one frame shows the loop starts and stops.
constexpr long DEFAULT_FRAME_LIMIT = 1;

// "--frames N" or DWK_FRAMES=N stops after N frames; 0 runs until the game quits.
long FrameLimit(int argc, char** argv)
{
    const char* text = std::getenv("DWK_FRAMES");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0)
            text = argv[i + 1];
    if (!text)
        return DEFAULT_FRAME_LIMIT;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return end != text && frames >= 0 ? frames : DEFAULT_FRAME_LIMIT;
}

bool HasFlag(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

// "--check-content": loads the built-in content through the game's loaders; any warning fails it.
int CheckContent(engine::Engine& engine)
{
    const ContentCheckResult result = RunContentCheck(engine);
    for (const std::string& problem : result.m_problems)
        std::printf("%s\n", problem.c_str());
    int done = 0;
    for (const LoadStepReport& step : result.m_steps)
    {
        if (step.m_outcome == LoadStepOutcome::Done)
            ++done;
        else
            std::printf("%s: %.*s\n", step.m_outcome == LoadStepOutcome::Failed ? "failed" : "skipped",
                        static_cast<int>(step.m_name.size()), step.m_name.data());
    }
    std::printf("content check: %d resources, %d of %zu load steps done, %zu problems\n", result.m_resourcesAdded, done,
                result.m_steps.size(), result.m_problems.size());
    engine.Shutdown();
    return result.Clean() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;

    engine::App::SetContentPath(DWK_CONTENT_DIR);
    const long frameLimit = FrameLimit(argc, argv);
    engine::Engine engine;
    if (HasFlag(argc, argv, "--check-content"))
        return CheckContent(engine);
    // The built-in resources are in before anything that reads them (the localisation manager first).
    BuiltInResources::Load();

    auto last = Clock::now();
    long frames = 0;
    while (!engine::App::IsQuitRequested()) {
        const auto frameStart = Clock::now();
        engine.Step(std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;
        if (frameLimit > 0 && ++frames >= frameLimit)
            engine::App::Quit();
        const int rate = engine::App::TargetFrameRate() > 0 ? engine::App::TargetFrameRate() : DEFAULT_FRAME_RATE;
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / rate));
    }
    engine.Shutdown();
    return 0;
}
