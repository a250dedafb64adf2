/*
 * Turns each configured parent, on the first call that sets a value, into either a button or a
 * canvas group, and from then on switches those controls together. The two lists run in parallel
 * by index with at most one of each pair set, so parents added after that first call are not
 * picked up.
 */
#include "tutorial/NUFInteractablesInfo.h"

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void NUFInteractablesInfo::Interactable(bool value)
{
    if (!m_built) {
        m_built = true;
        for (const auto& parent : NonInteractableParents) {
            engine::SceneObject* object = parent.Get();
            auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
            engine::ui::CanvasGroup* group = nullptr;
            if (object && !button) {
                group = object->GetComponent<engine::ui::CanvasGroup>();
                if (!group)
                    group = object->AddComponent<engine::ui::CanvasGroup>();
            }
            m_nonInteractableButtons.emplace_back(button);
            m_nonInteractableGroups.emplace_back(group);
        }
    }
    for (std::size_t i = 0; i < m_nonInteractableButtons.size(); ++i) {
        // An index where both references come back null is passed over.
        if (engine::ui::Button* button = m_nonInteractableButtons[i].Get())
            button->SetInteractable(value);
        else if (engine::ui::CanvasGroup* group = m_nonInteractableGroups[i].Get())
            group->SetInteractable(value);
    }
    m_isInteractable = value;
}

std::vector<engine::ui::Button*> NUFInteractablesInfo::GetAllButtonsInScene()
{
    return engine::Object::FindObjectsOfType<engine::ui::Button>();
}
