#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UITypes.h"

namespace engine {
class SceneObject;
}

/// How the match's windows look, the built-in text "MatchScene/layout": nodes by path under the
/// match HUD, each placed in its anchors (plus a size and an offset) under its parent, drawn as a
/// flat image and styled as a label. A node the windows already have keeps its components and
/// gains what it lacks; a node they lack (a backdrop, a court line) is made, behind its siblings
/// when asked.
struct MatchLayout
{
    static constexpr std::string_view ASSET_NAME = "MatchScene/layout";

    struct Node
    {
        /// Under the HUD, parts separated by '/'.
        std::string m_path;
        engine::Vector2 m_min{0.0f, 0.0f};
        engine::Vector2 m_max{1.0f, 1.0f};
        /// Reference pixels added to the anchors' extent.
        engine::Vector2 m_size{0.0f, 0.0f};
        engine::Vector2 m_offset{0.0f, 0.0f};
        engine::Vector2 m_pivot{0.5f, 0.5f};
        std::optional<engine::Color> m_colour;
        /// A radial image (clock roundels), filled clockwise from the top.
        bool m_radial = false;
        /// A label of this size in reference pixels; none at 0.
        float m_textSize = 0.0f;
        engine::Color m_textColour = engine::Color::White();
        engine::ui::TextAnchor m_align = engine::ui::TextAnchor::MiddleCenter;
        /// The label shows this string key (the code may later fill it otherwise).
        std::string m_key;
        /// Drawn behind the siblings the windows made.
        bool m_behind = false;
        /// False: hidden until the code shows it.
        bool m_active = true;
    };

    std::vector<Node> m_nodes;

    /// None, with the reason in `error`, for a text that is not a node list.
    static std::optional<MatchLayout> FromText(std::string_view text, std::string& error);
    /// None, with the reason logged as an error, when the asset is missing or malformed.
    static std::optional<MatchLayout> Load();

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
