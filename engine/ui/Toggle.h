#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off control: a click flips it. Its graphic (the check mark) shows while on. In a group,
/// turning one on turns the others off, and the last one on stays on unless the group allows
/// all off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    /// Raises the value-changed event when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    BindableEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
    BindableEvent<bool> m_onValueChanged;
};

/// A set of toggles of which at most one is on.
class ToggleGroup : public UIBehaviour
{
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_allowSwitchOff = value; }
    bool AnyTogglesOn() const;

    /// Turns every other member off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

}  // namespace engine::ui
