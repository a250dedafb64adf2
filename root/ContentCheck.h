#pragma once

#include <string>
#include <vector>

#include "app/content/DWKDataController.h"

namespace engine {
class Engine;
}

/// What the content check found.
struct ContentCheckResult
{
    /// Every warning and error logged while the content loaded, in order, then every broken
    /// content rule (ContentCheckRules.h).
    std::vector<std::string> m_problems;
    std::vector<LoadStepReport> m_steps;
    bool m_initialised = false;
    int m_resourcesAdded = 0;

    bool Clean() const { return m_initialised && m_problems.empty(); }
};

/// Loads the built-in content of App::ContentPath() through the game's real loaders, offline, as
/// start-up does: the built-in resources, then the bundle chain and the whole load order, with a
/// card database, the built-in opponents, the localisation and audio managers in the scene, and the
/// power-play court's template; then checks the content rules. The player's save is not touched.
/// Steps the running engine (a few milliseconds apart) until the load has finished or `frameLimit`
/// frames have passed.
ContentCheckResult RunContentCheck(engine::Engine& engine, int frameLimit = 2000);
