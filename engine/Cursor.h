#pragma once

namespace engine {

/// The pointer's visibility. Headless there is no pointer to draw; a front end reads the flag.
class Cursor
{
public:
    /// Visible until hidden.
    static bool Visible();
    static void SetVisible(bool visible);
    /// Back to visible.
    static void Reset();
};

}  // namespace engine
