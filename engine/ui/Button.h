#pragma once

#include "engine/ui/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A control that raises its click event when clicked while running and interactable.
class Button : public Selectable, public IPointerClickHandler
{
public:
    BindableAction& OnClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& data) override;
    /// What a click does: the click event, when running and interactable.
    void Press();

private:
    BindableAction m_onClick;
};

}  // namespace engine::ui
