/*
 * Tracks a control's pointer and interactable state and fades its target graphic to the matching
 * tint. Setters and pointer events change one input and then call ApplyState, which starts a fade
 * only if the graphic or the state differs from the last tint. Setting m_tintedGraphic to null
 * forgets that tint and forces a new fade. Update polls for what arrives without a call, such as
 * canvas group changes, and uses the interaction clocks to skip frames where nothing moved.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::Awake()
{
    // A graphic assigned beforehand is kept; otherwise the one on the same object is taken, if
    // there is one.
    if (!m_targetGraphic)
        m_targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    m_tintedGraphic = nullptr;
}

void Selectable::SetInteractable(bool value)
{
    m_interactable = value;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    // Tested ahead of the cached group answer, so SetInteractable takes effect without resetting
    // that cache.
    if (!m_interactable)
        return false;
    // Asked every frame; the walk up the parents is redone only after something it reads changed.
    const CanvasGroup::InteractionClocks now = CanvasGroup::InteractionClocksNow();
    if (!(now == m_groupsAskedAt)) {
        m_groupsAllow = CanvasGroup::GroupsAllowInteraction(*GetSceneObject());
        m_groupsAskedAt = now;
    }
    return m_groupsAllow;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_targetGraphic = Ref<Graphic>(graphic);
    m_tintedGraphic = nullptr;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_colors = colors;
    // Graphic and state are unchanged here, so without this ApplyState would return early and the
    // new colours would not show until the next state change.
    m_tintedGraphic = nullptr;
    ApplyState();
}

void Selectable::SetTransition(Transition transition)
{
    m_transition = transition;
    // Makes a switch back to ColorTint fade again even if the state is the same as before.
    m_tintedGraphic = nullptr;
    ApplyState();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    // The order is the priority: disabled hides a press, and a press hides the highlight. A held
    // button stays pressed when the pointer leaves, since only its release or OnDisable clears the
    // flag.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_isPointerDown)
        return SelectionState::Pressed;
    if (m_isPointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState()
{
    Graphic* graphic = m_targetGraphic.Get();
    if (!graphic || m_transition != Transition::ColorTint)
        return;
    const bool running = IsActiveAndEnabled();
    // A control that is not running shows the normal colour, not the disabled one.
    const SelectionState state = running ? CurrentSelectionState() : SelectionState::Normal;
    // Recorded before the early return below. Otherwise a clock change that leaves the state alone
    // would make Update come back here every frame.
    m_tintedWhileRunning = running;
    m_tintedAt = CanvasGroup::InteractionClocksNow();
    if (graphic == m_tintedGraphic && state == m_tintedState)
        return;
    m_tintedGraphic = graphic;
    m_tintedState = state;
    Color tint = m_colors.m_normalColor;
    switch (state) {
    case SelectionState::Highlighted: tint = m_colors.m_highlightedColor; break;
    case SelectionState::Pressed: tint = m_colors.m_pressedColor; break;
    case SelectionState::Selected: tint = m_colors.m_selectedColor; break;
    case SelectionState::Disabled: tint = m_colors.m_disabledColor; break;
    case SelectionState::Normal: break;
    }
    // Alpha is scaled along with the colour: with a multiplier of 2, the default pressed colour
    // becomes about 1.57 and its alpha 2.
    const float k = m_colors.m_colorMultiplier;
    graphic->CrossFadeColor({tint.r * k, tint.g * k, tint.b * k, tint.a * k}, m_colors.m_fadeDuration, true, true);
}

void Selectable::OnEnable()
{
    m_tintedGraphic = nullptr;
    ApplyState();
}

void Selectable::OnDisable()
{
    // Forgets the pointer, so that the control does not come back highlighted or pressed when it
    // is enabled again.
    m_isPointerInside = false;
    m_isPointerDown = false;
    m_tintedGraphic = nullptr;
    ApplyState();
}

void Selectable::Update()
{
    // Skips the work only if the last tint was made while running, at the current clocks and for
    // the current graphic; failing any of these, the state is worked out afresh.
    if (m_tintedWhileRunning && m_tintedGraphic && m_tintedAt == CanvasGroup::InteractionClocksNow() &&
        m_targetGraphic.Get() == m_tintedGraphic && m_transition == Transition::ColorTint)
        return;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.m_button != InputButton::Left)
        return;
    m_isPointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    // Releasing another button leaves a left press in place.
    if (data.m_button != InputButton::Left)
        return;
    m_isPointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_isPointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_isPointerInside = false;
    ApplyState();
}

}  // namespace engine::ui
