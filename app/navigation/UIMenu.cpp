#include "app/navigation/UIMenu.h"

#include "engine/SceneObject.h"

// A hidden panel gets its Awake only when first shown, so the default stays "closed" until then.
void UIMenu::Awake() { m_isOpen = GetSceneObject()->ActiveSelf(); }

void UIMenu::SetOpen(bool value)
{
    if (value == m_isOpen)
        return;
    if (value) {
        if (!OnMenuEnter.Empty())
            OnMenuEnter.Raise();
        else
            GetSceneObject()->SetActive(true);
    } else {
        if (!OnMenuExit.Empty())
            OnMenuExit.Raise();
        else
            GetSceneObject()->SetActive(false);
    }
    m_isOpen = value;
}
