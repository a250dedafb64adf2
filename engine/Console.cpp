/*
 * Filters each log line, writes it to stderr if enabled, and hands it to the captures. Filter,
 * stderr switch and capture list share one state, built on first use, so logging also works during
 * static initialisation.
 */
#include "engine/Console.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct CaptureEntry
{
    int m_id;
    Console::Capture m_capture;
};

struct ConsoleState
{
    LogSeverity m_filter = LogSeverity::Info;
    bool m_stderr = true;
    int m_nextId = 1;
    std::vector<CaptureEntry> m_captures;
};

ConsoleState& State()
{
    static ConsoleState state;
    return state;
}

}  // namespace

const char* ToString(LogSeverity severity)
{
    switch (severity) {
    case LogSeverity::Error: return "Error";
    case LogSeverity::Warning: return "Warning";
    case LogSeverity::Info: return "Info";
    }
    // Reached only for a value outside the enumerators.
    return "Info";
}

void Console::Log(LogSeverity severity, std::string_view message, const Object* context)
{
    ConsoleState& state = State();
    if (static_cast<int>(severity) > static_cast<int>(state.m_filter))
        return;
    if (state.m_stderr) {
        const char* prefix = severity == LogSeverity::Error ? "E " : severity == LogSeverity::Warning ? "W " : "I ";
        // The view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    // A capture may add or remove captures; call the list as it stood.
    std::vector<CaptureEntry> captures = state.m_captures;
    // Working on a copy means a capture removed during this loop still gets the current line, and
    // one added first sees the next.
    for (const CaptureEntry& entry : captures)
        entry.m_capture(severity, message, context);
}

void Console::SetFilter(LogSeverity filter) { State().m_filter = filter; }
LogSeverity Console::Filter() { return State().m_filter; }
void Console::SetStderrEnabled(bool enabled) { State().m_stderr = enabled; }
bool Console::StderrEnabled() { return State().m_stderr; }

int Console::AddCapture(Capture capture)
{
    ConsoleState& state = State();
    // Ids count up and aren't reused after a removal, so an old id can't remove a newer capture.
    const int id = state.m_nextId++;
    state.m_captures.push_back({id, std::move(capture)});
    return id;
}

void Console::RemoveCapture(int id)
{
    auto& captures = State().m_captures;
    std::erase_if(captures, [id](const CaptureEntry& entry) { return entry.m_id == id; });
}

}  // namespace engine
