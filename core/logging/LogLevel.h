#pragma once

/// A set of log levels; a logger passes a message whose level bit is in its enabled set.
enum class LogLevel : int
{
    None = 0,
    Verbose = 1,
    Info = 2,
    Warning = 4,
    Error = 8,
    Exception = 16,
    NoVerbose = 30,  // every level but Verbose: the default
    All = 31,
};

constexpr LogLevel operator|(LogLevel a, LogLevel b) { return static_cast<LogLevel>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr LogLevel operator&(LogLevel a, LogLevel b) { return static_cast<LogLevel>(static_cast<int>(a) & static_cast<int>(b)); }
constexpr LogLevel operator~(LogLevel a) { return static_cast<LogLevel>(~static_cast<int>(a) & static_cast<int>(LogLevel::All)); }
/// True when the two sets share a level.
constexpr bool HasAny(LogLevel a, LogLevel b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }
