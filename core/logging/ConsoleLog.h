#pragma once

#include <string_view>

#include "core/logging/ConsoleLogConfig.h"
#include "core/logging/LogLevel.h"

/// Makes (or finds) a category that writes to the engine's console, timestamped, as a placeholder
/// that the configuration asset can override. Returns its id; the same name gives the same id.
/// A class that logs under its own category keeps the id in a function-local static:
///     static const int s_category = ConsoleLog::CreateCategory("Journal");
class ConsoleLog
{
public:
    static int CreateCategory(std::string_view name);
    static int CreateCategory(std::string_view name, LogLevel levels);
    static int CreateCategory(std::string_view name, engine::Color colour);
    static int CreateCategory(std::string_view name, engine::Color colour, LogLevel levels);
    static int CreateCategory(std::string_view name, ColourEnum colour, LogLevel levels);
};
