#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Draws developer lines; a front end that shows them installs one.
class IDebugLineSink
{
public:
    virtual ~IDebugLineSink() = default;
    virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

/// Developer lines and gizmos in world space, shown for one frame by whoever draws them.
/// Headless there is no sink and every line is dropped.
class DebugLines
{
public:
    /// Not owned; none removes it. Valid until replaced.
    static void SetSink(IDebugLineSink* sink);
    static IDebugLineSink* Sink();

    static void DrawLine(const Vector3& from, const Vector3& to, const Color& color = Color::White());
};

}  // namespace engine
