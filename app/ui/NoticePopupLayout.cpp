/*
 * Builds the parts of a notice popup as UI children of its root. Labels and buttons are given in
 * panel anchors, converted to root anchors and then placed beside the panel, not inside it.
 * DrawFrame therefore has to run before labels and buttons are added, so that the panel comes
 * earlier in the drawing order and lies beneath them.
 */
#include "app/ui/NoticePopupLayout.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Scales a panel anchor into the panel's area of the root: x 0.5 gives 0.07 + 0.5 * 0.86 = 0.5,
// and y 0.25 gives 0.33 + 0.25 * 0.34 = 0.415.
engine::Vector2 OnPanel(engine::Vector2 anchor)
{
    using L = NoticePopupLayout;
    return {L::PANEL_MIN.x + anchor.x * (L::PANEL_MAX.x - L::PANEL_MIN.x),
            L::PANEL_MIN.y + anchor.y * (L::PANEL_MAX.y - L::PANEL_MIN.y)};
}

engine::SceneObject* Place(engine::SceneObject& root, const std::string& name, engine::Vector2 min, engine::Vector2 max)
{
    engine::SceneObject* node = engine::ui::CreateUIObject(name, root.GetTransform());
    auto* rect = static_cast<engine::ui::RectTransform*>(node->GetTransform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With both offsets at zero the object fills exactly the area between its anchors.
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    return node;
}

engine::ui::Text* Label(engine::SceneObject& node, float fontSize)
{
    auto* text = node.AddComponent<engine::ui::Text>();
    text->SetFont(engine::ui::Font::Default());
    text->SetFontSize(fontSize);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetWordWrapping(true);
    // The text lets the pointer through, so a tap on a button's caption reaches the button's
    // image.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

void NoticePopupLayout::DrawFrame(engine::SceneObject& root)
{
    root.AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto* panel = Place(root, "Panel", PANEL_MIN, PANEL_MAX)->AddComponent<engine::ui::Image>();
    panel->SetColor({0.10f, 0.14f, 0.24f, 1.0f});
}

engine::ui::Text* NoticePopupLayout::AddLabel(engine::SceneObject& root, const std::string& name, engine::Vector2 min,
                                              engine::Vector2 max, float fontSize)
{
    return Label(*Place(root, name, OnPanel(min), OnPanel(max)), fontSize);
}

engine::ui::Button* NoticePopupLayout::AddButton(engine::SceneObject& root, const std::string& name, engine::Vector2 min,
                                                 engine::Vector2 max, const std::string& text)
{
    engine::SceneObject* node = Place(root, name, OnPanel(min), OnPanel(max));
    auto* image = node->AddComponent<engine::ui::Image>();
    image->SetColor({0.93f, 0.45f, 0.12f, 1.0f});
    auto* button = node->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // These anchors are relative to the button, so they skip OnPanel and the caption fills the
    // whole button.
    Label(*Place(*node, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), 44.0f)->SetText(text);
    return button;
}

engine::ui::Text* NoticePopupLayout::ButtonLabel(engine::ui::Button& button)
{
    // Relies on the child name given in AddButton; a button without such a child, or whose child
    // has no Text, gives null.
    engine::Transform* label = button.GetSceneObject()->GetTransform()->Find("Label");
    return label ? label->GetSceneObject()->GetComponent<engine::ui::Text>() : nullptr;
}
