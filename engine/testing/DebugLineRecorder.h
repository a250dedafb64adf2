#pragma once

#include <vector>

#include "engine/DebugLines.h"

namespace engine::testing {

/// Installs itself as the debug line sink while it lives and keeps every line drawn.
class DebugLineRecorder final : public IDebugLineSink
{
public:
    struct Line
    {
        Vector3 m_from;
        Vector3 m_to;
        Color m_color;
    };

    DebugLineRecorder() { DebugLines::SetSink(this); }
    ~DebugLineRecorder() override { DebugLines::SetSink(nullptr); }
    DebugLineRecorder(const DebugLineRecorder&) = delete;
    DebugLineRecorder& operator=(const DebugLineRecorder&) = delete;

    void DrawLine(const Vector3& from, const Vector3& to, const Color& color) override { m_lines.push_back({from, to, color}); }

    std::vector<Line> m_lines;
};

}  // namespace engine::testing
