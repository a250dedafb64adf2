#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/logging/ILogConfig.h"
#include "core/logging/ILogger.h"
#include "core/logging/LogLevel.h"
#include "core/util/FormatArg.h"

/// The logging facade: every subsystem logs by category id. A category is made once by name
/// (ConsoleLog::CreateCategory) and has an ordered list of loggers; an id without loggers
/// (including -1) drops everything silently. Messages take up to four format arguments; with
/// none the message is written as it stands, braces included.
/// Main thread only: the maps are not guarded and each logger reuses one builder.
class Log
{
public:
    using LoggerList = std::vector<std::unique_ptr<ILogger>>;

    template <class... Args>
    static void Verbose(int category, std::string_view message, const Args&... args)
    {
        TryLog(LogLevel::Verbose, category, nullptr, message, args...);
    }
    template <class... Args>
    static void Info(int category, std::string_view message, const Args&... args)
    {
        TryLog(LogLevel::Info, category, nullptr, message, args...);
    }
    template <class... Args>
    static void Warning(int category, std::string_view message, const Args&... args)
    {
        TryLog(LogLevel::Warning, category, nullptr, message, args...);
    }
    template <class... Args>
    static void Error(int category, std::string_view message, const Args&... args)
    {
        TryLog(LogLevel::Error, category, nullptr, message, args...);
    }
    template <class... Args>
    static void Exception(int category, std::string_view message, const Args&... args)
    {
        TryLog(LogLevel::Exception, category, nullptr, message, args...);
    }

    /// Hands the message to every logger of the category that takes the level, in list order.
    template <class... Args>
    static void TryLog(LogLevel level, int category, const engine::Object* context, std::string_view message, const Args&... args)
    {
        static_assert(sizeof...(Args) <= 4, "a log message takes at most four format arguments");
        const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
        TryLogArgs(level, category, context, message, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    static void TryLogArgs(LogLevel level, int category, const engine::Object* context, std::string_view message,
                           std::span<const FormatArg> args);

    /// A new id (from 1, in creation order) for a new name; -1 when the name is registered already.
    static int CreateCategoryId(std::string_view name);
    /// The registered id, or -1.
    static int GetCategoryId(std::string_view name);
    /// True when the category holds a logger whose exact class is `type`.
    static bool LoggerOfTypeExistsAtCategory(int category, std::type_index type);
    template <class T>
    static bool LoggerOfTypeExistsAtCategory(int category)
    {
        return LoggerOfTypeExistsAtCategory(category, std::type_index(typeid(T)));
    }

    /// Initialises the logger with the configuration and appends it to the category's list.
    static void AddLogger(std::unique_ptr<ILogger> logger, const ILogConfig& config, int id);

    /// The category named by the configuration, made if needed, with a logger of class T:
    /// a configuration that is not a placeholder re-initialises the category's placeholder
    /// loggers of class T; a placeholder leaves an existing logger of class T as it is;
    /// otherwise a new T is added. Returns the category id.
    template <class T>
    static int CreateOrGetCategoryWithLogger(const ILogConfig& config)
    {
        return CreateOrGetCategoryWithLogger(config, std::type_index(typeid(T)), [] () -> std::unique_ptr<ILogger> { return std::make_unique<T>(); });
    }

    /// The category's loggers, or the list holding only the empty logger for an id without any.
    /// The list lives for the process; it may grow while you hold it.
    static const LoggerList& Loggers(int category);

private:
    static int CreateOrGetCategoryWithLogger(const ILogConfig& config, std::type_index type, std::unique_ptr<ILogger> (*make)());
};
