/*
 * Copies a toggle's state into a bool variable, in that direction only; a toggle set beforehand is
 * kept.
 */
#include "core/game/ToggleSetVar.h"

void ToggleSetVar::Start()
{
    if (!m_Toggle)
        m_Toggle = GetComponent<engine::ui::Toggle>();
}

void ToggleSetVar::OnValueChange()
{
    if (engine::ui::Toggle* toggle = m_Toggle.Get(); toggle && m_bVar)
        m_bVar->SetValue(toggle->IsOn());
}
