/*
 * Checks that the logging asset takes effect before ordinary components wake. The main test loads
 * a scene with a component that logs in Awake beside the initializer, steps the engine once and
 * reads the captured console lines. The others pin the execution order and the case without an
 * asset.
 */
#include "core/logging/AutoConsoleLogInitializer.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

constexpr const char* PROBE_CATEGORY = "InitializerProbe";

// A component of the default order that logs as it wakes, as a library service would.
class WakingLogger : public engine::Behaviour
{
protected:
    void Awake() override
    {
        // By now the asset has made this category, so its Error-only level applies rather than the
        // defaults asked for here.
        const int category = ConsoleLog::CreateCategory(PROBE_CATEGORY);
        Log::Info(category, "awake info");
        Log::Error(category, "awake error");
    }
};

TEST(AutoConsoleLogInitializerTest, RunsBeforeTheSingletonBases)
{
    EXPECT_EQ(engine::TypeRegistry::Of<AutoConsoleLogInitializer>().ExecutionOrder(), -31999);
}

TEST(AutoConsoleLogInitializerTest, AssetIsAppliedBeforeOtherComponentsWake)
{
    engine::Engine engine;
    // The timestamp is off so that the whole message can be compared.
    auto asset = std::make_shared<LogConfigCollection>(
        std::vector<ConsoleLogConfig>{ConsoleLogConfig(PROBE_CATEGORY, false, LogLevel::Error, false)}, "LogConfig");
    engine::SceneManager::RegisterScene("Boot", [asset](engine::Scene) {
        engine::SceneObject* boot = engine::SceneObject::Create("Boot");
        boot->AddComponent<WakingLogger>();  // added first, woken second
        boot->AddComponent<AutoConsoleLogInitializer>()->SetConfig(asset);
    });
    engine::testing::ConsoleCapture capture;
    engine::SceneManager::LoadScene("Boot");
    engine.Step(1.0f / 60.0f);

    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_message, std::string("[") + PROBE_CATEGORY + "] awake error");
    // Asking for the category again must not attach a second logger.
    EXPECT_EQ(Log::Loggers(Log::GetCategoryId(PROBE_CATEGORY)).size(), 1u);
}

TEST(AutoConsoleLogInitializerTest, WithoutAnAssetNothingChanges)
{
    engine::Engine engine;
    engine::SceneObject* boot = engine::SceneObject::Create("Boot");
    EXPECT_NO_THROW(boot->AddComponent<AutoConsoleLogInitializer>());
}

}  // namespace
