#pragma once

#include <string_view>
#include <vector>

/// The "CardFullScreen" popup's layout: the large card with the popup's clips, the info texts,
/// the skills panel and frames, the inventory card holder, the exit, full-stats and share
/// controls, and the two card renderers.
struct CardFullScreenScene
{
    /// The clips of the popup, in "UIAnim/CardFullScreen/Card".
    static constexpr std::string_view CLIP_ASSET = "UIAnim/CardFullScreen/Card";
    static const std::vector<std::string_view>& Clips();
    static constexpr std::string_view STAR_BURST_CLIP_ASSET = "UIAnim/CardFullScreen/StarBurst";
    /// The result effects' models, from the content's resources.
    static constexpr std::string_view FEED_EFFECT = "CardEffects/feed_effect";
    static constexpr std::string_view EVOLVE_EFFECT = "CardEffects/evolve_effect";
    static constexpr int STAR_COUNT = 8;
    /// The popup's canvas order: above the HUD's trays, as the other popups are.
    static constexpr int SORTING_ORDER = 10;

    static void Register();
    /// Logs an error for each clip the popup plays that its clip file lacks; true when none is missing.
    static bool CheckContent();
    /// Logs an error for each card, state or event the result effects lack; true when none is.
    static bool CheckEffects();
};
