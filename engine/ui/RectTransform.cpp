/*
 * Derives a rectangle from its parent's through anchors, pivot, size delta and anchored position,
 * and reports size changes to listeners. Setters mark the layout when an input of it differs;
 * those that can affect size go on to Changed(), which advances a shared counter and walks down
 * the tree, comparing each size with the last one reported. Plain moves skip that walk. Checks
 * that must wait are listed until CheckPendingDimensions runs them. The counters, the list and the
 * walk's stack are shared by all rectangles without locks, so calls belong on one thread.
 */
#include "engine/ui/RectTransform.h"

#include <exception>
#include <vector>

#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIClocks.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Counts the moves of every rectangle's anchored position; apart from the changes of anchors,
// pivot and size (s_rectChanges), since a move changes no size and so keeps the size checks' cache.
std::uint64_t& s_anchoredChanges = detail::g_uiClocks.m_anchoredChanges;

}  // namespace

RectTransform* UIBehaviour::GetRectTransform() const { return AsRectTransform(GetTransform()); }

void UIBehaviour::SetLayoutDirty() const
{
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::SetDirty(*rect);
}

SceneObject* CreateUIObject(std::string name, Transform* parent)
{
    SceneObject* object = SceneObject::Create(std::move(name), parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    // A zero anchored position puts the pivot exactly on the point the anchors give.
    rect->SetAnchoredPosition3D(Vector3::Zero());
    return object;
}

engine::Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = AsRectTransform(Parent());
    return parent ? parent->GetRect() : engine::Rect();
}

engine::Rect RectTransform::GetRect() const
{
    const engine::Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; a pivot of 0.5 then
    // puts the left edge at -90, as the rectangle's origin is its pivot.
    const Vector2 size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
    return {-m_pivot * size, size};
}

Vector3 RectTransform::LocalPosition() const
{
    const engine::Rect parent = ParentRect();
    // The reference lies between the anchors at the pivot's fraction: a parent from -100 to 100
    // with anchors 0 and 1 and pivot 0.25 gives -100 + 200 * 0.25 = -50.
    const Vector2 reference = parent.position() + parent.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    const Vector2 position = reference + m_anchoredPosition;
    return {position.x, position.y, m_z};
}

// The inverse of LocalPosition: anchors and size stay, and only the anchored position and z take
// up the difference.
void RectTransform::SetLocalPosition(const Vector3& position)
{
    const engine::Rect parent = ParentRect();
    const Vector2 reference = parent.position() + parent.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
    SetAnchoredPosition(Vector2{position.x, position.y} - reference);
    SetZ(position.z);
}

void RectTransform::SetAnchorMin(const Vector2& value)
{
    // Compared before the store, as the old value is gone afterwards. Changed() must come after
    // the store because its walk reads the new anchors.
    if (!m_anchorMin.Equals(value)) {
        LayoutInputChanged();
        Moved();
    }
    m_anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(const Vector2& value)
{
    if (!m_anchorMax.Equals(value)) {
        LayoutInputChanged();
        Moved();
    }
    m_anchorMax = value;
    Changed();
}

void RectTransform::SetPivot(const Vector2& value)
{
    if (!m_pivot.Equals(value)) {
        LayoutInputChanged();
        Moved();
    }
    m_pivot = value;
    Changed();
}

void RectTransform::SetSizeDelta(const Vector2& value)
{
    if (!m_sizeDelta.Equals(value)) {
        LayoutInputChanged();
        Moved();
    }
    m_sizeDelta = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& value)
{
    if (!m_anchoredPosition.Equals(value)) {
        LayoutInputChanged();
        Moved();
        // No Changed() here: a move alters no size, so only the placement clock advances and no
        // size walk runs.
        ++s_anchoredChanges;
    }
    m_anchoredPosition = value;
}

void RectTransform::SetZ(float z)
{
    // Depth marks no layout, but still counts as a move.
    if (m_z != z) {
        Moved();
        ++s_anchoredChanges;
    }
    m_z = z;
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value)
{
    SetAnchoredPosition({value.x, value.y});
    SetZ(value.z);
}

void RectTransform::SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                                 const Vector2& sizeDelta, const Vector2& anchoredPosition)
{
    // All five values are stored before one comparison, so there is one mark and one walk at most,
    // and listeners never see a half-set placement.
    const Placement before = CurrentPlacement();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    ChangedFrom(before);
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }

void RectTransform::SetOffsetMin(const Vector2& value)
{
    const Placement before = CurrentPlacement();
    // Moves the lower left corner and keeps the upper right. With pivot 0.5, size delta 100 and
    // position 0, going from -50 to -30 gives size 80 and position 10, so the other offset stays
    // 10 + 40 = 50.
    const Vector2 offset = value - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (Vector2::One() - m_pivot);
    ChangedFrom(before);
}

Vector2 RectTransform::OffsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vector2::One() - m_pivot); }

void RectTransform::SetOffsetMax(const Vector2& value)
{
    const Placement before = CurrentPlacement();
    // The mirror case: the pivot's share of the growth goes into the position, which keeps the
    // lower left corner still.
    const Vector2 offset = value - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    ChangedFrom(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Placement before = CurrentPlacement();
    const int i = static_cast<int>(axis);
    Vector2 span = m_anchorMax - m_anchorMin;
    Vector2 parentSize = ParentRect().size();
    // Takes off what the anchors already span: size 120 in a parent of 200 with a span of 0.5
    // needs a delta of 20.
    At(m_sizeDelta, i) = size - At(parentSize, i) * At(span, i);
    ChangedFrom(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const Placement before = CurrentPlacement();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(m_anchorMin, axis) = anchor;
    At(m_anchorMax, axis) = anchor;
    At(m_sizeDelta, axis) = size;
    const float pivot = At(m_pivot, axis);
    // The position is the pivot's distance from the edge, negative from the top or right. Top,
    // inset 10, size 30 and pivot 0.5 give -10 - 15 = -25, so the upper edge lies 10 inside the
    // parent.
    At(m_anchoredPosition, axis) = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    ChangedFrom(before);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const engine::Rect r = GetRect();
    // Order is lower left, upper left, upper right, lower right; callers index into it.
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

namespace {

// Counts the changes of every rectangle, so a walk down the tree can hand each child its parent's
// size for as long as nothing has changed since that size was taken.
std::uint64_t& s_rectChanges = detail::g_uiClocks.m_rectChanges;
std::vector<Ref<RectTransform>> s_walk;
// Rectangles whose size may have changed without a check seeing it.
std::vector<Ref<RectTransform>> s_pendingChecks;
std::uint64_t& s_pends = detail::g_uiClocks.m_pends;

}  // namespace

void RectTransform::Changed()
{
    // Advanced before the check, so parent sizes taken earlier no longer count as known.
    ++s_rectChanges;
    CheckDimensions();
}

void RectTransform::ChangedFrom(const Placement& before)
{
    if (!before.Equals(CurrentPlacement())) {
        LayoutInputChanged();
        Moved();
    }
    Changed();
}

void RectTransform::LayoutInputChanged() { LayoutRebuilder::SetDirty(*this); }

// Scale leaves the rectangle's own size alone, so a layout mark is enough and no check runs.
void RectTransform::ScaleChanged() { LayoutInputChanged(); }

// A new parent can mean a new size, but the check is put off to the next CheckPendingDimensions.
void RectTransform::PlacedInHierarchy() { PendDimensionsCheck(); }

void RectTransform::PendDimensionsCheck()
{
    // The flag keeps a rectangle in the list at most once.
    if (m_dimensionsPending)
        return;
    m_dimensionsPending = true;
    ++s_pends;
    s_pendingChecks.emplace_back(this);
}

bool RectTransform::NoDimensionsPending() { return s_pendingChecks.empty(); }

void RectTransform::CheckPendingDimensions(bool (*underCanvas)(const RectTransform&))
{
    if (s_pendingChecks.empty())
        return;
    // Rectangles pended by the checks' listeners wait for the next call.
    std::vector<Ref<RectTransform>> pending;
    pending.swap(s_pendingChecks);
    for (const Ref<RectTransform>& ref : pending) {
        RectTransform* rect = ref.Get();
        if (!rect)
            continue;
        // Cleared before the check, so a listener can pend the same rectangle again. One that
        // underCanvas turns down leaves the list unchecked.
        rect->m_dimensionsPending = false;
        if (underCanvas(*rect))
            rect->CheckDimensions();
    }
}

void RectTransform::ClearPendingDimensions()
{
    for (const Ref<RectTransform>& ref : s_pendingChecks)
        if (RectTransform* rect = ref.Get())
            rect->m_dimensionsPending = false;
    s_pendingChecks.clear();
}

void RectTransform::CheckDimensions() { CheckDimensions(nullptr, Vector2{}, 0); }

std::uint64_t RectTransform::ChangeClock() { return s_rectChanges; }
// Advances for size changes and plain moves alike, while ChangeClock ignores moves.
std::uint64_t RectTransform::PlacementClock() { return s_rectChanges + s_anchoredChanges; }

// Checks this rectangle, then its children, handing down its size to save each child from working
// it out up the tree.
void RectTransform::CheckDimensions(const Transform* knownParent, Vector2 knownParentSize, std::uint64_t knownAt)
{
    if (m_checking) {
        // Asked again from a listener of its own check: the walk under way has its old size.
        PendDimensionsCheck();
        return;
    }
    const Ref<RectTransform> self(this);
    m_checking = true;
    // The handed size holds only while the parent is the same and no rectangle has changed since.
    // A listener that changes one advances the counter, and the remaining children fall back to
    // GetRect().
    const bool parentKnown = knownParent && knownParent == Parent() && knownAt == s_rectChanges;
    const std::uint64_t sizeAt = s_rectChanges;
    const Vector2 size = parentKnown ? (m_anchorMax - m_anchorMin) * knownParentSize + m_sizeDelta : GetRect().size();
    if (!size.Equals(m_lastSize)) {
        // Stored before the listeners run, so a later check at the same size stays silent.
        m_lastSize = size;
        // A listener may add or remove components, so the list is taken before any runs.
        for (Component* component : GetSceneObject()->GetAllComponents()) {
            if (!Object::IsA<UIBehaviour>(*component))
                continue;
            auto* behaviour = static_cast<UIBehaviour*>(component);
            if (!behaviour->IsActiveAndEnabled())
                continue;
            try {
                behaviour->OnRectTransformDimensionsChange();
            } catch (const std::exception& e) {
                Console::Error(std::string("Exception in OnRectTransformDimensionsChange: ") + e.what(), behaviour);
            }
            // A listener may have destroyed this rectangle; the handle tells, and no member may be
            // touched after that.
            if (!self)
                return;
        }
        try {
            m_dimensionsChanged.Raise();
        } catch (const std::exception& e) {
            Console::Error(std::string("Exception in a dimensions-changed listener: ") + e.what(), this);
        }
        if (!self)
            return;
    }
    // The children are held on one shared stack, each level above the one below it, so a walk
    // does not make a list per rectangle; a listener may still move or destroy any of them.
    std::vector<Ref<RectTransform>>& stack = s_walk;
    const std::size_t first = stack.size();
    for (int i = 0; i < ChildCount(); ++i) {
        Transform* child = GetChild(i);
        if (Object::IsA<RectTransform>(*child))
            stack.emplace_back(static_cast<RectTransform*>(child));
    }
    const std::size_t last = stack.size();
    // Indexed rather than iterated, because the nested checks push onto the same vector and may
    // reallocate it.
    for (std::size_t i = first; i < last; ++i)
        if (RectTransform* live = stack[i].Get())
            live->CheckDimensions(this, size, sizeAt);
    // Drops this level's entries, leaving the caller's part of the stack as it was.
    stack.resize(first);
    if (self)
        m_checking = false;
}

}  // namespace engine::ui
