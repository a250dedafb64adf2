#pragma once

#include <cstdint>

#include <array>

#include "engine/Event.h"
#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

/// The transform of a UI object: a rectangle placed against its parent's rectangle by anchors
/// (fractions of the parent's size), a pivot (a fraction of its own size), a size delta (its size
/// beyond the anchors' span) and an anchored position (the pivot's offset from the anchors'
/// reference point). Its local position is computed from these and the parent's rectangle, so it
/// follows the parent when that one changes; a parent without a rectangle counts as a point at
/// its origin. Make one with SceneObject::AddComponent<RectTransform>() or CreateUIObject.
class RectTransform final : public Transform
{
public:
    RectTransform() { WatchPlacement(); }

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 Pivot() const { return m_pivot; }
    /// Keeps the anchored position, so the rectangle moves around the pivot.
    void SetPivot(const Vector2& value);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(const Vector2& value);
    Vector3 AnchoredPosition3D() const { return {m_anchoredPosition.x, m_anchoredPosition.y, m_z}; }
    void SetAnchoredPosition3D(const Vector3& value);
    /// Anchors, pivot, size delta and anchored position at once, with one size check: a layout
    /// that places a rectangle wholly tells its listeners the final size only.
    void SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot, const Vector2& sizeDelta,
                      const Vector2& anchoredPosition);
    /// The lower-left corner's offset from the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& value);
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& value);

    /// In local space: the pivot is at the origin.
    engine::Rect GetRect() const;
    /// The size along one axis becomes `size`, keeping the anchors (size delta adjusted).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors both ends to one edge of the parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    Vector3 LocalPosition() const override;
    /// Sets the anchored position (and z) that gives this local position under the parent.
    void SetLocalPosition(const Vector3& position) override;

    /// Raised after the rectangle's size changed (see UIBehaviour::OnRectTransformDimensionsChange).
    Event<>& DimensionsChanged() { return m_dimensionsChanged; }
    /// Compares this rectangle and those below it with the sizes last seen and notifies each
    /// that changed. The setters call it; the canvas update calls it for every canvas.
    void CheckDimensions();
    /// Counts the changes of every rectangle's anchors, pivot or size.
    static std::uint64_t ChangeClock();
    /// As ChangeClock, and also counting the changes of any rectangle's anchored position.
    static std::uint64_t PlacementClock();
    /// Checks the rectangles whose size may have changed unseen since the last call (made, moved
    /// to another parent, or changed while their own check ran), with those below them; only
    /// those under a running canvas (`underCanvas`), as the canvas update's walk would have.
    static void CheckPendingDimensions(bool (*underCanvas)(const RectTransform&));
    /// No rectangle waits for that check; each one pended also counts on detail::g_uiClocks.m_pends.
    static bool NoDimensionsPending();
    /// Forgets the rectangles pending a check: a walk of every canvas covers them.
    static void ClearPendingDimensions();

    /// The parent's rectangle, or an empty one at its origin.
    engine::Rect ParentRect() const;

protected:
    void ScaleChanged() override;
    void PlacedInHierarchy() override;

private:
    friend class LayoutRebuilder;

    // What a layout reads of a rectangle and sets on it.
    struct Placement
    {
        Vector2 m_anchorMin;
        Vector2 m_anchorMax;
        Vector2 m_pivot;
        Vector2 m_sizeDelta;
        Vector2 m_anchoredPosition;
        bool Equals(const Placement& other) const
        {
            return m_anchorMin.Equals(other.m_anchorMin) && m_anchorMax.Equals(other.m_anchorMax) &&
                   m_pivot.Equals(other.m_pivot) && m_sizeDelta.Equals(other.m_sizeDelta) &&
                   m_anchoredPosition.Equals(other.m_anchoredPosition);
        }
    };
    Placement CurrentPlacement() const { return {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, m_anchoredPosition}; }

    // Anchors, pivot or size were set (perhaps to what they were).
    void Changed();
    void ChangedFrom(const Placement& before);
    // A value the local position or the rectangle follows became another: the world matrices
    // cached here and below are stale.
    void Moved() { Transform::Changed(); }
    void SetZ(float z);
    // A value changed that a layout may read: its layout is rebuilt at the next canvas update.
    void LayoutInputChanged();
    void PendDimensionsCheck();
    // The parent's size, when the caller knows it as of the given change count of all rectangles.
    void CheckDimensions(const Transform* knownParent, Vector2 knownParentSize, std::uint64_t knownAt);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_anchoredPosition;
    float m_z = 0.0f;
    Vector2 m_lastSize{-1.0f, -1.0f};
    bool m_checking = false;
    bool m_dimensionsPending = false;
    bool m_layoutDirty = false;
    Event<> m_dimensionsChanged;
};

/// A new scene object with a RectTransform, under `parent` (keeping local placement) or a root.
SceneObject* CreateUIObject(std::string name, Transform* parent = nullptr);

/// The transform as a RectTransform, or none (also for none): the per-frame passes ask it of
/// every object they visit, so it is told from the exact class rather than by a cast.
inline RectTransform* AsRectTransform(Transform* transform)
{
    return transform && Object::IsA<RectTransform>(*transform) ? static_cast<RectTransform*>(transform) : nullptr;
}
inline const RectTransform* AsRectTransform(const Transform* transform)
{
    return AsRectTransform(const_cast<Transform*>(transform));
}

}  // namespace engine::ui
