/*
 * Runs the whole game for a test and takes it down again. The constructor clears the static state,
 * builds the engine, loads the built-in content and asks for the start scene; the caller then
 * steps frames until the main menu is up. The destructor drops the engine first and only then the
 * storage, tables and settings it ran on.
 */
#include "root/testing/OfflineGameRig.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "backend/CoreObjectManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/net/Ping.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/device/ConfigManager.h"
#include "root/AppScenes.h"
#include "services/DWKServerService.h"
#include "store/KeyValueStorage.h"

namespace {

void ClearStartUpState()
{
    DWKAssetBundleManager::ResetForNewRun();
    DWKServerService::ResetService();
    engine::net::Ping::SetStandInVerdict(std::nullopt);
    ConfigManager::Instance()->Clear();
}

}  // namespace

OfflineGameRig::OfflineGameRig(const std::filesystem::path& content, bool keepWarnings)
    : m_filterWas(engine::Console::Filter())
{
    engine::App::SetContentPath(content);
    // Cleared before the engine exists, so that it starts on none of the values an earlier run
    // left.
    ClearStartUpState();
    m_engine = std::make_unique<engine::Engine>();
    // As dwk starts: the built-in resources before anything that reads them, then the scenes.
    BuiltInResources::Load();
    AppStartSettings settings;
    settings.m_keepWarnings = keepWarnings;
    AppScenes::Register(std::move(settings));
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
}

OfflineGameRig::~OfflineGameRig()
{
    // The engine goes before the shared state below is taken away, while whatever its teardown
    // still reads is in place.
    m_engine.reset();
    Tarnby::Core::Storage::KeyValueStorage::Dispose();
    DataTableSource::SetCoreDataBundle(nullptr);
    Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
    ClearStartUpState();
    engine::App::SetContentPath({});
    // The app manager's filter would hide the next test's lines.
    engine::Console::SetFilter(m_filterWas);
}

int OfflineGameRig::StepToMainMenu(int frameLimit)
{
    // A frame is stepped before the scene is checked, so the result counts from 1 and a limit of 0
    // gives -1 without a step. The default 7200 frames are 120 seconds of game time.
    for (int frame = 1; frame <= frameLimit; ++frame) {
        m_engine->Step(FRAME);
        if (engine::SceneManager::GetSceneByName(AppScenes::MAIN_MENU).IsLoaded())
            return frame;
    }
    return -1;
}

bool OfflineGameRig::NameTeam(const std::string& name)
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams)
        return false;
    teams->SetPlayersTeamName(name);
    return true;
}
