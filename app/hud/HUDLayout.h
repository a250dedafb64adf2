#pragma once

#include <string_view>
#include <vector>

class UIHUDManager;

namespace engine {
class SceneObject;
}

/// The persistent HUD's widgets: a canvas above the screens with the top tray (currencies,
/// energy, fame roundel, team name, VIP tag, store button) and the bottom tray's four tabs, each
/// bound to the HUD's handlers. Both trays start hidden; screens show them with UIShowHUD.
struct HUDLayout
{
    static constexpr std::string_view OBJECT_NAME = "HUD";
    /// The screens' and the HUD's canvases scale from this size.
    static constexpr float REFERENCE_WIDTH = 540.0f;
    static constexpr float REFERENCE_HEIGHT = 960.0f;
    static constexpr int SORTING_ORDER = 2;

    struct NodeClips
    {
        std::string_view m_node;
        std::vector<std::string_view> m_clips;
    };

    static UIHUDManager& Build(engine::SceneObject& parent);
    /// Logs each clip file or clip the HUD plays that is missing; true when none is.
    static bool CheckContent();
    /// Makes `root` a screen-space canvas that scales with the screen and takes pointer input.
    static void MakeScreenCanvas(engine::SceneObject& root, int sortingOrder);
};
