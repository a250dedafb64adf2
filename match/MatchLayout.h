#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/ScreenLayout.h"

namespace engine {
class SceneObject;
}

/// How the match's windows look, the built-in text "MatchScene/layout", a screen layout
/// (ScreenLayout) whose nodes name paths under the match HUD, each placed in its anchors (plus a
/// size and an offset) under its parent, drawn as a flat image and styled as a label. A node the
/// windows already have keeps its components and gains what it lacks; a node they lack (a
/// backdrop, a court line) is made, behind its siblings when asked.
struct MatchLayout
{
    static constexpr std::string_view ASSET_NAME = "MatchScene/layout";

    ScreenLayout m_layout;

    /// None, with the reason in `error`, for a text that is not a node list.
    static std::optional<MatchLayout> FromText(std::string_view text, std::string& error);
    /// Null, with the reason logged as an error, when the asset is missing or malformed. Valid
    /// until the next call.
    static const MatchLayout* Load();

    /// Places and draws the nodes under `root`; a node whose parent is missing is skipped and
    /// named in the result.
    std::vector<std::string> Apply(engine::SceneObject& root) const;

    /// The nodes the built-in layout must place (the windows' parts a player reads or taps).
    static const std::vector<std::string>& RequiredPaths();
    /// The string keys of the built-in layout's labels; none when it does not load.
    static std::vector<std::string> Keys();
    /// What the built-in layout lacks, one line each.
    static std::vector<std::string> CheckContent();
};
