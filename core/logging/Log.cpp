/*
 * Keeps a process-wide registry of category names, ids and loggers, and passes each message to the
 * loggers of its category that accept the level. Names and logger lists sit in separate maps, so
 * an id can exist without loggers, and a lookup then falls back to the shared default list. Set-up
 * goes through CreateOrGetCategoryWithLogger, which registers or finds the name and then
 * re-initialises placeholders, leaves the list alone or appends a logger.
 */
#include "core/logging/Log.h"

#include <string>
#include <unordered_map>

#include "core/logging/EmptyLogger.h"

namespace {

struct LogState
{
    // Node-based maps: a list stays where it is while other categories are added.
    std::unordered_map<int, Log::LoggerList> m_loggers;
    std::unordered_map<std::string, int> m_registeredCategoryIDs;
    int m_currentId = 0;
    Log::LoggerList m_defaultLoggers;

    LogState() { m_defaultLoggers.push_back(std::make_unique<EmptyLogger>()); }
};

LogState& State()
{
    // Built on the first call, so static initialisers in other source files can already create
    // categories.
    static LogState state;
    return state;
}

bool HasLoggerOfType(const Log::LoggerList& list, std::type_index type)
{
    for (const auto& logger : list)
        if (std::type_index(typeid(*logger)) == type)
            return true;
    return false;
}

}  // namespace

void Log::TryLogArgs(LogLevel level, int category, const engine::Object* context, std::string_view message, std::span<const FormatArg> args)
{
    const LoggerList& loggers = Loggers(category);
    // By index: a logger may add loggers to this list while it writes.
    for (std::size_t i = 0; i < loggers.size(); ++i) {
        // The raw pointer stays valid if the list grows during Log: a reallocation moves the
        // unique_ptrs, not the loggers. The size is read again on each pass, so a logger added
        // meanwhile gets this message too.
        ILogger* logger = loggers[i].get();
        if (logger->CanLog(level))
            logger->Log(level, context, message, args);
    }
}

int Log::CreateCategoryId(std::string_view name)
{
    LogState& state = State();
    const std::string key(name);
    if (state.m_registeredCategoryIDs.contains(key))
        return -1;
    // Counted up only after the duplicate check, so a refused name uses up no id.
    const int id = ++state.m_currentId;
    state.m_registeredCategoryIDs.emplace(key, id);
    return id;
}

int Log::GetCategoryId(std::string_view name)
{
    const LogState& state = State();
    const auto found = state.m_registeredCategoryIDs.find(std::string(name));
    return found == state.m_registeredCategoryIDs.end() ? -1 : found->second;
}

bool Log::LoggerOfTypeExistsAtCategory(int category, std::type_index type)
{
    const LogState& state = State();
    const auto found = state.m_loggers.find(category);
    return found != state.m_loggers.end() && HasLoggerOfType(found->second, type);
}

void Log::AddLogger(std::unique_ptr<ILogger> logger, const ILogConfig& config, int id)
{
    // Initialised before it is appended: if this throws, the list is unchanged.
    logger->Initialize(config);
    State().m_loggers[id].push_back(std::move(logger));
}

const Log::LoggerList& Log::Loggers(int category)
{
    const LogState& state = State();
    const auto found = state.m_loggers.find(category);
    return found == state.m_loggers.end() ? state.m_defaultLoggers : found->second;
}

int Log::CreateOrGetCategoryWithLogger(const ILogConfig& config, std::type_index type, std::unique_ptr<ILogger> (*make)())
{
    const int newId = CreateCategoryId(config.CategoryName());
    const bool isNew = newId != -1;
    const int id = isNew ? newId : GetCategoryId(config.CategoryName());
    const bool typeExists = LoggerOfTypeExistsAtCategory(id, type);
    if (!isNew) {
        if (!config.PlaceHolder()) {
            // A configuration from the asset takes over the placeholders written in code.
            bool replaced = false;
            // For a category registered without loggers, operator[] makes an empty list, the loop
            // does nothing and a logger is added below.
            for (const auto& logger : State().m_loggers[id]) {
                if (logger->IsPlaceHolder() && std::type_index(typeid(*logger)) == type) {
                    logger->Initialize(config);
                    replaced = true;
                }
            }
            if (replaced)
                return id;
        } else if (typeExists) {
            return id;
        }
    }
    // Reached for a new name, for a placeholder whose class is not in the list yet, and for a real
    // configuration that found no placeholder to replace.
    AddLogger(make(), config, id);
    return id;
}
