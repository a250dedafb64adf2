#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

/// The controls a tutorial step switches off: for each parent its button, or else its
/// interactivity group (added when it has none), looked up on first use.
class NUFInteractablesInfo
{
public:
    /// Set up with the screen.
    std::vector<engine::Ref<engine::SceneObject>> NonInteractableParents;

    bool Interactable() const { return m_isInteractable; }
    void Interactable(bool value);
    /// The active buttons of the loaded scenes. Valid for the current frame.
    static std::vector<engine::ui::Button*> GetAllButtonsInScene();

private:
    std::vector<engine::Ref<engine::ui::Button>> m_nonInteractableButtons;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> m_nonInteractableGroups;
    bool m_built = false;
    bool m_isInteractable = true;
};
