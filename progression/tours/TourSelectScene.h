#pragma once

#include <string_view>

/// The "SelectPlayer" screen's layout: the five slots with their placeholders and drop targets,
/// the grid with its page buttons, the tour's duration, reward and strength bar, the chemistry
/// and sub-positions, and the start and back buttons.
struct TourSelectScene
{
    static constexpr std::string_view CLIPS = "UIAnim/SelectPlayer/Window";
    static constexpr std::string_view PULSE_CLIPS = "UIAnim/SelectPlayer/Pulse";

    static void Register();
    /// Logs an error per clip the screen plays that its files lack; true when none is missing.
    static bool CheckContent();
};
