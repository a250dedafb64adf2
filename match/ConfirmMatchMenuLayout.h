#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/ScreenLayout.h"

namespace engine {
class SceneObject;
}

/// The confirm-match screen's layout, the built-in text "ConfirmMatchMenu/layout", a screen layout
/// (ScreenLayout) whose nodes are in building order, each filling its anchors (plus a size) under
/// its parent, some with an image (a button's when pressable), a label with or without a string
/// key, or hidden at first.
struct ConfirmMatchMenuLayout
{
    static constexpr std::string_view ASSET_NAME = "ConfirmMatchMenu/layout";
    /// The clips of the screen's animation component.
    static constexpr std::string_view CLIP_FILE = "UIAnim/ConfirmMatchMenu/Window";

    ScreenLayout m_layout;

    /// None, with the reason in `error`, for a text that is not a node list.
    static std::optional<ConfirmMatchMenuLayout> FromText(std::string_view text, std::string& error);
    /// None, with the reason logged as an error, when the asset is missing or malformed.
    static std::optional<ConfirmMatchMenuLayout> Load();

    /// Creates the nodes under `root`; a node whose parent path was not made is skipped and named
    /// in the result.
    std::vector<std::string> Build(engine::SceneObject& root) const;

    /// The parts the screen fills or binds, by path.
    static const std::vector<std::string>& RequiredPaths();
    /// The share clips the screen plays.
    static const std::vector<std::string>& ShareClips();
    /// What the built-in layout and clip file lack, one line each.
    static std::vector<std::string> CheckContent();
    /// The string keys the layout's labels show.
    static std::vector<std::string> Keys();
};
