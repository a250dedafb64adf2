#pragma once

namespace engine {
class SceneObject;
}

/// The entries of the card screens this folder builds, for a hub screen to carry: buttons that
/// open "FeedMenu", "EvolveMenu" and "CardLimitPopup" through the navigation.
struct CardScreenEntries
{
    static constexpr const char* FEED_BUTTON = "FeedButton";
    static constexpr const char* EVOLVE_BUTTON = "EvolveButton";
    static constexpr const char* CARD_LIMIT_BUTTON = "CardLimitButton";

    /// Adds the three buttons under `parent`.
    static void AddTeamHubEntries(engine::SceneObject& parent);
};
