#pragma once

#include <string>

#include "core/logging/ConsoleLogConfig.h"
#include "core/logging/TLogger.h"
#include "core/util/StringBuilder.h"

/// Writes each message as one line on the engine's console: "[Category]<HH:mm:ss.fff> text"
/// (the time only when the configuration includes it; local time). Information for Verbose and
/// Info, a warning for Warning, an error for Error and Exception.
/// One reused builder per logger, so a logger is for the main thread only.
class ConsoleLogger final : public TLogger<ConsoleLogConfig>
{
public:
    void Initialize(const ILogConfig& config) override;
    bool IsPlaceHolder() const override { return Config().PlaceHolder(); }
    void Log(LogLevel level, const engine::Object* context, std::string_view message, std::span<const FormatArg> args) override;

    /// "<color=#RRGGBBAA>" of the configured colour, used when lines are coloured (inside an editor).
    const std::string& ColorString() const { return m_colorString; }

private:
    std::string m_colorString;
    bool m_shouldColourize = false;
    StringBuilder m_sharedStringBuilder;
};
