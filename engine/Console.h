#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

// Lower is more severe, so a filter lets through everything at or below its level.
enum class LogSeverity { Error = 0, Warning = 1, Info = 2 };

/// The engine's console: every log line of the game ends here.
/// Lines go to stderr (unless turned off) and to every capture hook.
class Console
{
public:
    using Capture = std::function<void(LogSeverity, std::string_view message, const Object* context)>;

    static void Log(LogSeverity severity, std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr) { Log(LogSeverity::Info, message, context); }
    static void Warning(std::string_view message, const Object* context = nullptr) { Log(LogSeverity::Warning, message, context); }
    static void Error(std::string_view message, const Object* context = nullptr) { Log(LogSeverity::Error, message, context); }

    /// Lines less severe than the filter are dropped before they reach stderr or a capture.
    static void SetFilter(LogSeverity filter);
    static LogSeverity Filter();

    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    /// Returns an id for RemoveCapture. Captures are called in the order they were added.
    static int AddCapture(Capture capture);
    static void RemoveCapture(int id);

    /// Always false: there is no editor in this engine.
    static bool IsEditor() { return false; }
};

const char* ToString(LogSeverity severity);

}  // namespace engine
