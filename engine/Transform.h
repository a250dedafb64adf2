#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
class Lifecycle;
}

/// Placement of a scene object and its place in the hierarchy: parent, children in sibling
/// order. Every scene object has exactly one, made with it; it cannot be destroyed alone.
/// Left-handed, y up, angles in degrees; world values are composed through the parents.
/// A UI object's transform is a RectTransform (engine/ui), which derives from this one and
/// takes its place (SceneObject::AddComponent<RectTransform>() swaps it in); it computes the
/// local position from its anchors, so every read and write of it goes through the two virtuals.
class Transform : public Component
{
public:
    Transform();
    ~Transform() override;

    virtual Vector3 LocalPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(const Vector3& position)
    {
        m_localPosition = position;
        Changed();
    }
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation)
    {
        m_localRotation = rotation;
        Changed();
    }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale)
    {
        const bool differs = !scale.Equals(m_localScale);
        m_localScale = scale;
        Changed();
        if (differs && m_watchesPlacement)
            ScaleChanged();
    }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// The world scale as well as a scale vector can say it (exact without skew).
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
    /// Rotation only: direction length is kept.
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

    Transform* Parent() const;
    /// Re-parents the object (null: to the root of its scene). With `worldPositionStays` the
    /// world position and rotation are kept (and the scale as far as it can be); otherwise the
    /// local values are. A change of active-in-hierarchy runs the matching hooks. Making an object a child of itself or of its own descendant is
    /// refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const;
    /// None when the index is out of range.
    Transform* GetChild(int index) const;
    /// The index among the parent's children, or among the scene's roots.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A child by name; "a/b" walks down the path.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* parent) const;

    /// The latest change of the local placement of this transform or of one above it, as a value
    /// of a clock that only goes forward (a transform made in the chain's place counts as a
    /// change, and so does any change of a rectangle's own values).
    std::uint64_t LatestChangeInChain() const;

    /// Counts transforms made and objects moved in or out of a parent, so a pass over the
    /// hierarchy can tell that nothing has moved since it last ran.
    static std::uint64_t HierarchyClock() { return s_hierarchyClock; }
    /// Counts the objects given another parent (or made roots) by SetParent: while it stands
    /// still, every live object keeps the ancestors it had, however many objects come and go.
    static std::uint64_t ParentClock() { return s_parentClock; }
    /// Counts changes of any transform's local placement: while it stands still, nothing moved.
    static std::uint64_t ChangeClock() { return s_changeClock; }

protected:
    /// The local placement or the parent changed: cached world matrices below it are stale. A
    /// class that works out its local placement from more values (a RectTransform, from its own
    /// rectangle and its parent's) calls it whenever one of them becomes another value; since a
    /// rectangle's size follows only the rectangles above it, the chain's stamps then cover it.
    void Changed() { m_changedAt = ++s_changeClock; }
    /// For a class that follows its own scale and its place in the hierarchy (a RectTransform,
    /// whose layout and size notices depend on them): the two hooks below are called for it.
    void WatchPlacement() { m_watchesPlacement = true; }
    /// The local scale became another value.
    virtual void ScaleChanged() {}
    /// The transform got another parent, or took the place of its object's Transform.
    virtual void PlacedInHierarchy() {}

private:
    friend class detail::Lifecycle;
    friend class SceneObject;
    struct WorldCache;

    /// The cache when it still holds for the current placement of this transform and its
    /// ancestors (none when one of them changed since it was filled).
    WorldCache* ValidCache() const;
    /// The cache, filled afresh.
    WorldCache* FreshCache(const Matrix4x4& localToWorld) const;

    /// Calls `visit` with the list that holds the object (its parent's children or its scene's
    /// roots); not at all for an object that is in neither.
    template <class F>
    static void VisitSiblings(SceneObject& object, F&& visit);
    /// Local values that give the world matrix `world` under the current parent.
    void SetWorldMatrix(const Matrix4x4& world, const Quaternion& worldRotation);

    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();

    // World matrices are memoised: a change anywhere up the chain stamps that transform with a
    // later clock value than the cache's, so a stale cache is noticed by walking up the parents.
    static inline std::uint64_t s_changeClock = 0;
    static inline std::uint64_t s_hierarchyClock = 0;
    static inline std::uint64_t s_parentClock = 0;
    std::uint64_t m_changedAt = 0;
    bool m_watchesPlacement = false;
    // Made on the first query only, so transforms nobody asks about carry no matrices.
    mutable std::unique_ptr<WorldCache> m_cache;
};

}  // namespace engine
