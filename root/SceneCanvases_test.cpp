#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/content/DWKDataController.h"
#include "root/AppScenes.h"
#include "backend/CoreObjectManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/World.h"
#include "engine/net/Ping.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "gamedata/tables/DataTableSource.h"
#include "platform/device/ConfigManager.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"
#include "services/DWKServerService.h"
#include "store/KeyValueStorage.h"

namespace {

namespace fs = std::filesystem;

// Scenes that draw no screen-space UI of their own.
const std::set<std::string, std::less<>> NOT_UI_SCENES = {
    "AppStart",                 // the persistent managers
    "StartScreen",              // opens "AppStart" and goes
    "MatchPrototype",           // the match draws in world space
    "simulationMenu", "MatchSimulation",
};

// UI scenes this check leaves out, with why.
const std::map<std::string, std::string, std::less<>> SKIPPED = {
};

/// The offline start-up to the main menu, so every manager a screen asks for is there; then each
/// registered scene is loaded beside it and its graphics are looked at.
class SceneCanvasesTest : public ::testing::Test
{
protected:
    SceneCanvasesTest()
    {
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        DWKAssetBundleManager::ResetForNewRun();
        DWKServerService::ResetService();
        engine::net::Ping::SetStandInVerdict(std::nullopt);
        ConfigManager::Instance()->Clear();
        m_engine = std::make_unique<engine::Engine>();
        BuiltInResources::Load();
    }

    ~SceneCanvasesTest() override
    {
        m_engine.reset();
        Tarnby::Core::Storage::KeyValueStorage::Dispose();
        DWKAssetBundleManager::ResetForNewRun();
        DataTableSource::SetCoreDataBundle(nullptr);
        Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
        ConfigManager::Instance()->Clear();
        DWKServerService::ResetService();
        engine::App::SetContentPath({});
        engine::Console::SetFilter(engine::LogSeverity::Info);
        engine::Input::SetMultiTouchEnabled(m_multiTouch);
    }

    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < 20000 && !done() && std::chrono::steady_clock::now() < deadline; ++frame)
        {
            m_engine->Step(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static bool Loaded(std::string_view scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }

    static bool UnderCanvas(const engine::Transform* transform)
    {
        for (; transform; transform = transform->Parent())
            if (transform->GetSceneObject()->GetComponent<engine::ui::Canvas>())
                return true;
        return false;
    }

    bool m_multiTouch = engine::Input::MultiTouchEnabled();
    engine::testing::ConsoleCapture m_console;
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    std::unique_ptr<engine::Engine> m_engine;
};

TEST_F(SceneCanvasesTest, EveryUISceneDrawsUnderAScreenCanvas)
{
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.02f));

    std::vector<std::string> names;
    for (const auto& [name, builder] : engine::detail::World::Current()->m_sceneBuilders)
        names.push_back(name);
    ASSERT_GT(names.size(), 50u);

    for (const std::string& name : names)
    {
        // The main menu is up already.
        if (NOT_UI_SCENES.count(name) || SKIPPED.count(name) || name == AppScenes::MAIN_MENU)
            continue;
        SCOPED_TRACE(name);
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
        m_engine->Step(0.02f);
        engine::Scene scene = engine::SceneManager::GetSceneByName(name);
        // A scene that closes itself at once can't be looked at: it belongs in SKIPPED.
        ASSERT_TRUE(scene.IsLoaded()) << name << " went away before it could be looked at";
        std::vector<std::string> bare;
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            for (engine::ui::Graphic* graphic : root->GetComponentsInChildren<engine::ui::Graphic>(true))
                if (!UnderCanvas(graphic->GetTransform()))
                    bare.push_back(graphic->Name());
        // A button needs a canvas's raycaster to be pressed, drawn or not.
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>(true))
                if (!UnderCanvas(control->GetTransform()))
                    bare.push_back(control->Name());
        EXPECT_TRUE(bare.empty()) << name << ": " << bare.size() << " graphics and controls without a canvas, first "
                                  << (bare.empty() ? "" : bare.front());
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
}

}  // namespace
