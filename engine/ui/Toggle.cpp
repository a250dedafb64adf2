/*
 * Keeps an on/off state, shown by a check graphic, and lets a group keep its toggles exclusive.
 * State changes go through Set, which stores the value, has an active group switch the other
 * toggles off, refreshes the graphic and then raises the event.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

Toggle::~Toggle()
{
    if (ToggleGroup* group = m_group.Get())
        group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get())
        old->UnregisterToggle(*this);
    m_group = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(*this);
        if (m_isOn && IsActive())
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.m_button != InputButton::Left || !IsActive() || !IsInteractable())
        return;
    SetIsOn(!m_isOn);
}

void Toggle::Set(bool value, bool notify)
{
    if (m_isOn == value)
        return;
    m_isOn = value;
    ToggleGroup* group = m_group.Get();
    if (group && group->IsActiveAndEnabled() && IsActive()) {
        // Switching off the last toggle that is on is undone unless the group allows it. m_isOn is
        // already false here, so AnyTogglesOn looks at the others.
        if (m_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify)
        m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic()
{
    if (Graphic* graphic = m_graphic.Get())
        graphic->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0.0f, true);
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    // Works on a copy, since listeners called by SetIsOn may register or unregister toggles. The
    // given toggle is already on, so the others' Set does not turn them back on.
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const auto& other : toggles) {
        Toggle* live = other.Get();
        if (!live || live == &toggle)
            continue;
        notify ? live->SetIsOn(false) : live->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    for (const auto& existing : m_toggles)
        if (existing.Get() == &toggle)
            return;
    m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    // Expired references are dropped along with the given toggle.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

}  // namespace engine::ui
