#pragma once

/// Whether the run loop holds a frame to its frame rate during the start-up. From "AppStart" (its
/// persistent managers log in and load the content) until the main menu replaces it, the start-up's
/// steps wait for frames rather than time, so those frames run back to back. Before it (the start
/// screen's timed wait) and after it every frame keeps to the rate, and so do the start-up's frames
/// once the content load has failed (its error popup waits for the player) or after
/// UNPACED_FRAME_LIMIT of them (a backend's real-time wait would spin a core). One per run loop.
class StartUpPacing
{
public:
    static constexpr int UNPACED_FRAME_LIMIT = 120;

    /// After each frame: true when the loop sleeps out the rest of it.
    bool KeepsToFrameRate();
    /// The start-up's load frames are running.
    static bool Loading();

private:
    int m_unpaced = 0;
};
