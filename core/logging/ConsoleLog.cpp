/*
 * Creates console log categories from a name and optional levels and colour. The shorter overloads
 * fill in white or NoVerbose and forward to the engine::Color one.
 */
#include "core/logging/ConsoleLog.h"

#include <string>

#include "core/logging/ConsoleLogger.h"
#include "core/logging/Log.h"

int ConsoleLog::CreateCategory(std::string_view name) { return CreateCategory(name, ConsoleLogConfig::WHITE, LogLevel::NoVerbose); }

int ConsoleLog::CreateCategory(std::string_view name, LogLevel levels) { return CreateCategory(name, ConsoleLogConfig::WHITE, levels); }

int ConsoleLog::CreateCategory(std::string_view name, engine::Color colour) { return CreateCategory(name, colour, LogLevel::NoVerbose); }

int ConsoleLog::CreateCategory(std::string_view name, engine::Color colour, LogLevel levels)
{
    const ConsoleLogConfig config(std::string(name), true, levels, true, colour);
    return Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(config);
}

// Builds its own configuration because the ConsoleLogConfig constructor is what turns the enum
// into a colour.
int ConsoleLog::CreateCategory(std::string_view name, ColourEnum colour, LogLevel levels)
{
    const ConsoleLogConfig config(std::string(name), true, levels, true, colour);
    return Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(config);
}
