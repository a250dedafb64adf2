#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/FontTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {
class SceneObject;
class Transform;
}

/// A screen's look, the built-in text "Layouts/<scene name>": a list of nodes, each naming an
/// object by its path from a root of the scene ("Root/Child/Leaf") and what it gets there: a
/// place (anchors, size, offset, pivot), an image (a colour, a sprite), a label style and key, a
/// tap target, shown or hidden. Nodes marked "make" are created when missing (backdrops, panels,
/// titles, close buttons); the others dress what the scene's builder made. The screens' canvases
/// scale from the design size (HUDLayout::MakeScreenCanvas), so sizes are design pixels.
struct ScreenLayout
{
    static constexpr std::string_view FOLDER = "Layouts/";
    static constexpr float DESIGN_WIDTH = 540.0f;
    static constexpr float DESIGN_HEIGHT = 960.0f;
    /// A tap target is at least this many design pixels on each side.
    static constexpr float MIN_TAP = 44.0f;
    /// Labels shrink to fit their box, down to this size or their own size when it is smaller.
    static constexpr float MIN_TEXT = 11.0f;

    enum class Action { None, Back, Close };

    struct Node
    {
        std::string m_path;
        bool m_make = false;
        /// Dresses an object that the scene has only with some data (a card shown, a row filled);
        /// without it the node is passed over.
        bool m_optional = false;
        /// Drawn behind its siblings.
        bool m_behind = false;
        /// Its children show only inside it (a scrolled map or list).
        bool m_clip = false;
        /// Its image fills as a clock, clockwise from the top.
        bool m_radial = false;
        /// The place is set only when the node gives anchors.
        bool m_placed = false;
        engine::Vector2 m_min{0.0f, 0.0f};
        engine::Vector2 m_max{1.0f, 1.0f};
        /// Design pixels added to the anchors' extent; a node anchored at one point has this size.
        engine::Vector2 m_size{0.0f, 0.0f};
        engine::Vector2 m_pos{0.0f, 0.0f};
        engine::Vector2 m_pivot{0.5f, 0.5f};
        std::optional<engine::Color> m_colour;
        std::string m_sprite;
        /// The part of a raw image's texture it shows (x, y, width, height as fractions).
        std::optional<engine::Rect> m_uv;
        /// Takes presses: its image becomes the button's target.
        bool m_button = false;
        Action m_action = Action::None;
        /// A label of this size; none at 0.
        float m_textSize = 0.0f;
        /// The smallest size the label shrinks to; MIN_TEXT (or its own size) at 0.
        float m_minText = 0.0f;
        engine::ui::TextAnchor m_align = engine::ui::TextAnchor::MiddleCenter;
        engine::Color m_ink = engine::Color::White();
        engine::ui::FontStyles m_style = engine::ui::FontStyles::Normal;
        bool m_wrap = true;
        std::string m_key;
        /// A fixed text, for labels shown before the string tables are in.
        std::optional<std::string> m_say;
        std::optional<bool> m_active;
    };

    std::vector<Node> m_nodes;

private:
    using Finder = std::function<engine::Transform*(const std::string& path)>;
    std::vector<std::string> ApplyWith(const Finder& find, std::string_view scene) const;

public:

    static std::string AssetName(std::string_view scene) { return std::string(FOLDER) + std::string(scene); }

    /// None, with the reason in `error`, for a text that is not a node list.
    static std::optional<ScreenLayout> FromText(std::string_view text, std::string& error);
    /// The layout in the text asset `asset`; none, with the reason in `error`, when it is missing
    /// or malformed.
    static std::optional<ScreenLayout> Read(std::string_view asset, std::string& error);
    /// The string keys of its labels, in node order.
    std::vector<std::string> LabelKeys() const;
    /// The scene's layout, read once; none when it has none, or when it is malformed (logged as an
    /// error).
    static std::shared_ptr<const ScreenLayout> ForScene(std::string_view scene);

    /// Applies the nodes to the scene's objects; returns one line per node it could not apply.
    std::vector<std::string> Apply(const std::vector<engine::SceneObject*>& roots, std::string_view scene) const;
    /// As Apply, with paths from `root` itself ("." is the root): a template's layout.
    std::vector<std::string> ApplyUnder(engine::SceneObject& root) const;

    /// Gives a template's new copy the layout "Layouts/<name>", logging what does not apply.
    static void DressTemplate(engine::SceneObject& root, std::string_view name);

    /// One line per layout file under `resources` ("Layouts/*.json") that is not in the built-in
    /// set, does not read, or names a sprite that is missing.
    static std::vector<std::string> CheckContent(const std::filesystem::path& resources);
    /// The string keys the layouts' labels show.
    static std::vector<std::string> Keys(const std::filesystem::path& resources);

    /// Every scene built from now on gets its layout, before it awakes; a node that cannot be
    /// applied is logged as a warning.
    static void Install();
};
