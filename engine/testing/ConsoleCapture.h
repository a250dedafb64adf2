#pragma once

#include <string>
#include <vector>

#include "engine/Console.h"

namespace engine::testing {

struct CapturedLine
{
    LogSeverity m_severity;
    std::string m_message;
};

/// Records every console line while it lives and keeps stderr quiet.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<CapturedLine>& Lines() const { return m_lines; }
    /// True when some line of this severity contains the fragment.
    bool Contains(LogSeverity severity, const std::string& fragment) const;
    bool Contains(const std::string& fragment) const;
    int Count(LogSeverity severity) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<CapturedLine> m_lines;
    int m_id = 0;
    bool m_stderrWas = true;
};

}  // namespace engine::testing
