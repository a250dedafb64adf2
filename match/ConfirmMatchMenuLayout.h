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

/// The confirm-match screen's layout, the built-in text "ConfirmMatchMenu/layout": its nodes in
/// building order, each filling its anchors (plus a size) under its parent, some with an image (a
/// button's when pressable), a label with or without a string key, a card slot, or hidden at first.
struct ConfirmMatchMenuLayout
{
    static constexpr std::string_view ASSET_NAME = "ConfirmMatchMenu/layout";
    /// The clips of the screen's animation component.
    static constexpr std::string_view CLIP_FILE = "UIAnim/ConfirmMatchMenu/Window";

    struct Node
    {
        /// Under the screen's root, parts separated by '/'.
        std::string m_path;
        engine::Vector2 m_min{0.0f, 0.0f};
        engine::Vector2 m_max{1.0f, 1.0f};
        /// Reference pixels added to the anchors' extent (a node anchored at one point has this size).
        engine::Vector2 m_size{0.0f, 0.0f};
        engine::Vector2 m_pivot{0.5f, 0.5f};
        std::optional<engine::Color> m_colour;
        bool m_button = false;
        /// A label of this size in reference pixels; none at 0.
        float m_textSize = 0.0f;
        engine::ui::TextAnchor m_align = engine::ui::TextAnchor::MiddleCenter;
        std::string m_key;
        bool m_card = false;
        bool m_active = true;
    };

    std::vector<Node> m_nodes;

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
