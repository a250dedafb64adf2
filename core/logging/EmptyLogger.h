#pragma once

#include "core/logging/ILogger.h"

/// The logger of every category id without loggers: it takes nothing.
class EmptyLogger final : public ILogger
{
public:
    void Initialize(const ILogConfig&) override {}
    bool CanLog(LogLevel) const override { return false; }
    bool IsPlaceHolder() const override { return false; }
    void Log(LogLevel, const engine::Object*, std::string_view, std::span<const FormatArg>) override {}
};
