/*
 * Registers a console callback that copies each message into a list, which the queries scan from
 * the start with a case-sensitive substring match.
 */
#include "engine/testing/ConsoleCapture.h"

namespace engine::testing {

ConsoleCapture::ConsoleCapture()
    : m_stderrWas(Console::StderrEnabled())
{
    Console::SetStderrEnabled(false);
    // The callback captures this, so it must be removed before the object dies. The message
    // arrives as a view and is copied to outlast the call.
    m_id = Console::AddCapture([this](LogSeverity severity, std::string_view message, const Object*) {
        m_lines.push_back({severity, std::string(message)});
    });
}

ConsoleCapture::~ConsoleCapture()
{
    Console::RemoveCapture(m_id);
    // Restores the setting found at construction, not plain true, so an inner capture leaves
    // stderr quiet for the outer one.
    Console::SetStderrEnabled(m_stderrWas);
}

bool ConsoleCapture::Contains(LogSeverity severity, const std::string& fragment) const
{
    for (const CapturedLine& line : m_lines)
        if (line.m_severity == severity && line.m_message.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool ConsoleCapture::Contains(const std::string& fragment) const
{
    for (const CapturedLine& line : m_lines)
        if (line.m_message.find(fragment) != std::string::npos)
            return true;
    return false;
}

int ConsoleCapture::Count(LogSeverity severity) const
{
    int count = 0;
    for (const CapturedLine& line : m_lines)
        count += line.m_severity == severity ? 1 : 0;
    return count;
}

}  // namespace engine::testing
