#pragma once

#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

/// The layouts of the match HUD's windows and of the power-play pause popup, as templates: the
/// builders make each part tree, add the window's record component to its root and wire it;
/// every animated node reads its UI clips from the built-in text asset
/// "UIAnim/MatchPrototype/<node>". The roots' records: `UICardGameWindow`,
/// `UICardGameWindowPause` (the root starts inactive), `UICardGameWindowOverlayReplica`,
/// `UIGameWindowNode` (the root starts inactive) and `PauseGame`.
class MatchWindowTemplates
{
public:
    static constexpr std::string_view CARD_GAME_WINDOW = "CardGameWindow";
    static constexpr std::string_view CARD_GAME_WINDOW_PAUSE = "CardGameWindowPause";
    static constexpr std::string_view OVERLAY_REPLICA = "CardGameWindowOverlayReplica";
    static constexpr std::string_view GAME_WINDOW = "GameWindow";
    static constexpr std::string_view PAUSE_GAME_POPUP = "PauseGamePopup";
    static constexpr std::string_view CLIP_FOLDER = "UIAnim/MatchPrototype/";

    /// One animated node's clip file and the clips the game plays on it.
    struct NodeClips
    {
        std::string_view m_file;
        std::vector<std::string_view> m_clips;
    };
    static const std::vector<NodeClips>& RequiredClips();

    /// Adds (or replaces) the five templates in Resources; needs a running engine.
    static void Register();
    /// Builds the named template into `root`, registering the templates when needed.
    static void Build(std::string_view templateName, engine::SceneObject& root);
    /// Logs an error for every clip file that is missing and every clip the game plays that its
    /// file lacks; true when nothing is missing. Needs a running engine.
    static bool CheckContent();
};
