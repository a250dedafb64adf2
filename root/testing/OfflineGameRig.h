#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Console.h"

#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"

namespace engine {
class Engine;
}

/// The game started as `dwk` starts it with no backend settings (the built-in content, the app's
/// scenes, a fresh device folder of its own), stepped by fixed frames. One at a time; the static
/// state a start-up leaves behind is cleared at both ends.
class OfflineGameRig
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    /// `content`: the built-in content folder. As the game runs, only errors reach the log once the
    /// app manager has woken; `keepWarnings` keeps warnings and info lines too.
    explicit OfflineGameRig(const std::filesystem::path& content, bool keepWarnings = false);
    ~OfflineGameRig();
    OfflineGameRig(const OfflineGameRig&) = delete;
    OfflineGameRig& operator=(const OfflineGameRig&) = delete;

    /// Steps until "MainMenu" is loaded; the frames it took, or -1 when it was not reached within
    /// `frameLimit`.
    int StepToMainMenu(int frameLimit = 7200);
    /// Names the player's team as the customise screen does; a fresh save's team has no name
    /// until then. False when the game has no team manager yet.
    bool NameTeam(const std::string& name);
    engine::Engine& Engine() { return *m_engine; }

private:
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    std::unique_ptr<engine::Engine> m_engine;
    engine::LogSeverity m_filterWas;
};
