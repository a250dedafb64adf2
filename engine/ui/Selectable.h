#pragma once

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Tint colours of a control's states, applied to its target graphic times the multiplier.
struct ColorBlock
{
    Color m_normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color m_highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color m_pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color m_selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color m_disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float m_colorMultiplier = 1.0f;
    float m_fadeDuration = 0.1f;
};

/// Base of the controls: interactable when its own flag and every canvas group above it allow,
/// and shows its state (normal, highlighted under the pointer, pressed, disabled) by tinting its
/// target graphic.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler
{
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    /// Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows changes of the canvas groups above.
    void Update() override;
    void ApplyState();

    bool m_isPointerInside = false;
    bool m_isPointerDown = false;
    mutable CanvasGroup::InteractionClocks m_groupsAskedAt;
    mutable bool m_groupsAllow = true;

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    // The tint last given to the graphic: asked every frame, it is written again only when the state,
    // the graphic or the colours changed.
    const Graphic* m_tintedGraphic = nullptr;
    SelectionState m_tintedState = SelectionState::Normal;
    // The clocks the tint was worked out at while running; a frame's poll at the same clocks finds
    // the same state, since every other input it reads re-tints or forgets the tint when set.
    bool m_tintedWhileRunning = false;
    CanvasGroup::InteractionClocks m_tintedAt;
};

}  // namespace engine::ui
