#pragma once

#include <span>
#include <string_view>

#include "core/logging/LogLevel.h"
#include "core/util/FormatArg.h"

namespace engine {
class Object;
}

class ILogConfig;

/// One output of a log category.
class ILogger
{
public:
    virtual ~ILogger() = default;
    /// Throws ArgumentException for a configuration of another class than the logger's.
    virtual void Initialize(const ILogConfig& config) = 0;
    virtual bool CanLog(LogLevel level) const = 0;
    virtual bool IsPlaceHolder() const = 0;
    /// With no arguments the message is written as it stands; with some it is a composite format
    /// string ("{0}" to "{3}"), and a FormatException from it passes to the caller.
    /// `context` is an optional scene object the console associates with the line.
    virtual void Log(LogLevel level, const engine::Object* context, std::string_view message, std::span<const FormatArg> args) = 0;
};
