/*
 * Filters pointer clicks down to the left button and passes them to Press, which code can also
 * call directly.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.m_button != InputButton::Left)
        return;
    Press();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_onClick.Invoke();
}

}  // namespace engine::ui
