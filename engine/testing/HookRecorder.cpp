/*
 * Keeps a pointer to the newest log, to which behaviours send their hooks as text; the queries
 * split or compare those lines. Each log restores its predecessor when destroyed, so logs must end
 * in reverse order of creation.
 */
#include "engine/testing/HookRecorder.h"

#include <algorithm>

namespace engine::testing {
namespace {

HookLog* s_current = nullptr;

}  // namespace

HookLog::HookLog() : m_previous(s_current) { s_current = this; }

HookLog::~HookLog() { s_current = m_previous; }

HookLog* HookLog::Current() { return s_current; }

std::vector<std::string> HookLog::Of(std::string_view hook) const
{
    std::vector<std::string> found;
    for (const std::string& line : m_lines) {
        // Searching from the right lets object names contain dots: "A.B.Update" splits into "A.B"
        // and "Update".
        const std::size_t dot = line.rfind('.');
        if (dot != std::string::npos && std::string_view(line).substr(dot + 1) == hook)
            found.push_back(line);
    }
    return found;
}

std::vector<std::string> HookLog::For(std::string_view objectName) const
{
    std::vector<std::string> found;
    for (const std::string& line : m_lines) {
        const std::size_t dot = line.rfind('.');
        if (dot != std::string::npos && std::string_view(line).substr(0, dot) == objectName)
            found.push_back(line.substr(dot + 1));
    }
    return found;
}

int HookLog::Count(std::string_view line) const
{
    // Counts whole lines equal to the argument, such as "Player.Update"; a bare hook name finds
    // nothing.
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

void HookLog::Record(RecordingBehaviour& behaviour, std::string_view hook)
{
    m_lines.push_back(behaviour.Name() + "." + std::string(hook));
    // Runs after the push, so a callback reading the log already finds this hook in it.
    if (m_onHook)
        m_onHook(behaviour, hook);
}

void RecordingBehaviour::Record(std::string_view hook)
{
    // With no log alive the hook is dropped, so behaviours can run outside a log's lifetime.
    if (HookLog* log = HookLog::Current())
        log->Record(*this, hook);
}

}  // namespace engine::testing
