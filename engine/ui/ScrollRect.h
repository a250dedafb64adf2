#pragma once

#include "engine/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

/// A view onto content larger than it: dragging moves the content, which then keeps moving with
/// inertia and, when elastic, springs back inside the view (clamped: never leaves it). Motion
/// runs in LateUpdate on unscaled time, so it goes on while the game is paused.
class ScrollRect : public UIBehaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler
{
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = Ref<RectTransform>(content); }
    /// The visible area; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = Ref<RectTransform>(viewport); }
    RectTransform* ViewRect() const;
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    bool Vertical() const { return m_vertical; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    Vector2 Velocity() const { return m_velocity; }
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    /// Raised with the normalised position when the content or the view moved or changed.
    BindableEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }

    /// 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    void UpdateBounds() const;
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    void UpdatePrevious();
    bool MayDrag(const PointerEventData& data) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Scrollbar> m_horizontalScrollbar;
    Ref<Scrollbar> m_verticalScrollbar;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;
    BindableEvent<Vector2> m_onValueChanged;

    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    mutable Bounds m_viewBounds;
    mutable Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vector2 m_prevPosition;
    bool m_hasPrevious = false;
};

}  // namespace engine::ui
