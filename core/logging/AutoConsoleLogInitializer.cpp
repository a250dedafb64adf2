/*
 * Registers a console logger for each configuration in the asset when the component wakes.
 */
#include "core/logging/AutoConsoleLogInitializer.h"

#include "core/logging/ConsoleLogger.h"
#include "core/logging/Log.h"

void AutoConsoleLogInitializer::Awake()
{
    if (!m_config)
        return;
    for (const ConsoleLogConfig& config : m_config->AllConfigs())
        Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(config);
}
