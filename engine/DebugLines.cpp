/*
 * Hands each line to the one installed sink, and does nothing while that pointer is null.
 */
#include "engine/DebugLines.h"

namespace engine {

namespace {
IDebugLineSink* s_sink = nullptr;
}

void DebugLines::SetSink(IDebugLineSink* sink) { s_sink = sink; }

IDebugLineSink* DebugLines::Sink() { return s_sink; }

void DebugLines::DrawLine(const Vector3& from, const Vector3& to, const Color& color)
{
    if (s_sink)
        s_sink->DrawLine(from, to, color);
}

}  // namespace engine
