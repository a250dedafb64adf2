#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

/// The drawn frame of the small notice popups (the error message, the account choices): a dimmed
/// full-screen backdrop that takes the taps meant for the screen below, a centred panel, and
/// labels and buttons placed on the panel's area. Each part is a UI child of the popup's root, in
/// drawing order, so the popup's controllers keep finding them by name.
class NoticePopupLayout
{
public:
    /// The panel's area of the screen, as anchors of the root.
    static constexpr engine::Vector2 PANEL_MIN{0.07f, 0.33f};
    static constexpr engine::Vector2 PANEL_MAX{0.93f, 0.67f};

    /// The backdrop on `root` and the panel as its first child.
    static void DrawFrame(engine::SceneObject& root);
    /// A label placed by anchors of the panel (0..1 each way), word-wrapped and centred.
    static engine::ui::Text* AddLabel(engine::SceneObject& root, const std::string& name, engine::Vector2 min,
                                      engine::Vector2 max, float fontSize);
    /// A button placed by anchors of the panel, with its label in a child named "Label".
    static engine::ui::Button* AddButton(engine::SceneObject& root, const std::string& name, engine::Vector2 min,
                                         engine::Vector2 max, const std::string& text);
    static engine::ui::Text* ButtonLabel(engine::ui::Button& button);
};
