/*
 * Constructs console log configurations; both colour constructors delegate to the plain one, then
 * replace its default white.
 */
#include "core/logging/ConsoleLogConfig.h"

ConsoleLogConfig::ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder)
    : m_categoryName(std::move(categoryName))
    , m_includeTimestamp(includeTimestamp)
    , m_enabledLogLevels(enabledLogLevels)
    , m_placeHolder(placeHolder)
{
}

ConsoleLogConfig::ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder, engine::Color color)
    : ConsoleLogConfig(std::move(categoryName), includeTimestamp, enabledLogLevels, placeHolder)
{
    m_color = color;
}

ConsoleLogConfig::ConsoleLogConfig(std::string categoryName, bool includeTimestamp, LogLevel enabledLogLevels, bool placeHolder, ColourEnum colour)
    : ConsoleLogConfig(std::move(categoryName), includeTimestamp, enabledLogLevels, placeHolder)
{
    // As an unsigned index a negative enum value becomes huge, so one comparison covers both ends.
    // Red (6) picks entry 6, while 9 falls back to white.
    const auto index = static_cast<std::size_t>(colour);
    m_color = index < s_colourMap.size() ? s_colourMap[index] : WHITE;
}
