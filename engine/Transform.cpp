/*
 * Computes world placement from local values by walking up the parents, and moves objects between
 * the lists that own them. Each change of local values or parent stamps the transform with the
 * next tick of a shared clock; a matrix query reuses the cached matrix unless this transform or an
 * ancestor has a later stamp, so a setter touches no descendants. World setters convert their
 * values with the current parent and store local ones. SetParent ties the parts together: it reads
 * the world placement, moves ownership, then on request writes local values that restore that
 * placement.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Console.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {

struct Transform::WorldCache
{
    // The change clock's value at filling; stamps up to and including it are covered.
    std::uint64_t m_filledAt = 0;
    Matrix4x4 m_localToWorld;
    bool m_hasInverse = false;
    Matrix4x4 m_worldToLocal;
};

Transform::Transform()
{
    // A new transform can take over the place of an older one, so it starts with a stamp later
    // than any cache filled below that place.
    Changed();
    ++s_hierarchyClock;
}

// Defined here because unique_ptr needs the complete WorldCache to delete it.
Transform::~Transform() = default;

Transform::WorldCache* Transform::ValidCache() const
{
    WorldCache* cache = m_cache.get();
    if (!cache)
        return nullptr;
    // One later stamp anywhere up the chain is enough: a cache filled at 7 survives a parent
    // stamped 7 but not one stamped 8.
    for (const Transform* up = this; up; up = up->Parent())
        if (up->m_changedAt > cache->m_filledAt)
            return nullptr;
    return cache;
}

Transform::WorldCache* Transform::FreshCache(const Matrix4x4& localToWorld) const
{
    if (!m_cache)
        m_cache = std::make_unique<WorldCache>();
    // The clock's current value is at least as high as every stamp given so far, so the cache
    // holds until a later change in the chain.
    m_cache->m_filledAt = s_changeClock;
    m_cache->m_localToWorld = localToWorld;
    m_cache->m_hasInverse = false;
    return m_cache.get();
}

std::uint64_t Transform::LatestChangeInChain() const
{
    std::uint64_t latest = 0;
    for (const Transform* up = this; up; up = up->Parent())
        latest = std::max(latest, up->m_changedAt);
    return latest;
}

template <class F>
void Transform::VisitSiblings(SceneObject& object, F&& visit)
{
    if (object.m_parent) {
        visit(object.m_parent->m_children);
        return;
    }
    detail::World* world = detail::World::Current();
    if (detail::SceneData* scene = world ? world->FindScene(object.m_sceneHandle) : nullptr)
        visit(scene->m_roots);
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint3x4(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const Vector3& position)
{
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(position) : position);
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    const Transform* parent = Parent();
    m_localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation;
    Changed();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const
{
    // Taking the rotation off leaves the scale on the diagonal; skew lands beside it and is
    // dropped.
    const Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(Rotation())) * LocalToWorldMatrix();
    return {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    if (const WorldCache* cache = ValidCache())
        return cache->m_localToWorld;
    const Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), m_localRotation, m_localScale);
    const Transform* parent = Parent();
    const Matrix4x4 world = parent ? parent->LocalToWorldMatrix() * local : local;
    FreshCache(world);
    return world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    WorldCache* cache = ValidCache();
    if (!cache) {
        // Called for its side effect: it fills m_cache, so the pointer is there to take.
        LocalToWorldMatrix();
        cache = m_cache.get();
    }
    if (!cache->m_hasInverse) {
        cache->m_worldToLocal = cache->m_localToWorld.Inverse();
        cache->m_hasInverse = true;
    }
    return cache->m_worldToLocal;
}

void Transform::SetWorldMatrix(const Matrix4x4& world, const Quaternion& worldRotation)
{
    const Transform* parent = Parent();
    const Matrix4x4 local = parent ? parent->WorldToLocalMatrix() * world : world;
    m_localRotation = parent ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation;
    const Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(m_localRotation)) * local;
    m_localScale = {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
    Changed();
    // Last: a RectTransform turns the position into an anchored position against the new parent.
    SetLocalPosition(local.GetPosition());
}

Transform* Transform::Parent() const
{
    SceneObject* parent = GetSceneObject()->m_parent;
    return parent ? parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    SceneObject& self = *GetSceneObject();
    SceneObject* target = parent ? parent->GetSceneObject() : nullptr;
    if (target == self.m_parent)
        return;
    // Starting at the target itself catches self-parenting as well as a descendant.
    for (SceneObject* up = target; up; up = up->m_parent) {
        if (up == &self) {
            Console::Error("Cannot make '" + self.Name() + "' a child of itself or of its own descendant", this);
            return;
        }
    }
    detail::World& world = detail::World::Require();
    // Read before Detach, while the old ancestors still define them.
    const Matrix4x4 worldMatrix = LocalToWorldMatrix();
    const Quaternion worldRotation = Rotation();
    const bool wasActive = self.ActiveInHierarchy();
    const int sceneHandle = self.GetScene().Handle();
    std::unique_ptr<SceneObject> owned = detail::Lifecycle::Detach(self);
    if (!owned) {
        self.RefreshActiveInHierarchy();
        return;
    }
    detail::ComponentsMayHaveAppeared();
    // The reads above may have just filled the cache under the old chain, and the new ancestors
    // may carry older stamps; without a new stamp here that cache would pass as valid.
    Changed();
    if (target) {
        self.m_parent = target;
        target->m_children.push_back(std::move(owned));
    } else if (detail::SceneData* scene = world.FindScene(sceneHandle)) {
        self.m_sceneHandle = sceneHandle;
        scene->m_roots.push_back(std::move(owned));
    }
    ++s_parentClock;
    self.RefreshActiveInHierarchy();
    // Runs after the new parent is linked, since it solves for local values against that parent.
    if (worldPositionStays)
        SetWorldMatrix(worldMatrix, worldRotation);
    if (m_watchesPlacement)
        PlacedInHierarchy();
    // Hooks run last, so they see the finished placement; a move between two active parents runs
    // none.
    const bool nowActive = self.ActiveInHierarchy();
    if (wasActive != nowActive && !self.m_destroying)
        detail::Lifecycle::ActiveChanged(self, nowActive);
}

Transform* Transform::Root() const
{
    SceneObject* object = GetSceneObject();
    while (object->m_parent)
        object = object->m_parent;
    return object->GetTransform();
}

int Transform::ChildCount() const { return static_cast<int>(GetSceneObject()->m_children.size()); }

Transform* Transform::GetChild(int index) const
{
    const auto& children = GetSceneObject()->m_children;
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const
{
    SceneObject& self = *GetSceneObject();
    int index = 0;
    VisitSiblings(self, [&](const auto& siblings) {
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == &self) {
                index = static_cast<int>(i);
                return;
            }
        }
    });
    return index;
}

void Transform::SetSiblingIndex(int index)
{
    const int from = GetSiblingIndex();
    VisitSiblings(*GetSceneObject(), [&](auto& siblings) {
        if (siblings.empty())
            return;
        const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
        if (from == to)
            return;
        // Rotating moves one entry and shifts those between by one place: in A B C D, 0 to 2 gives
        // B C A D, and 3 to 1 gives A D B C.
        auto first = siblings.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
        detail::SearchesMayHaveChanged();
    });
}

// Far above a real child count; SetSiblingIndex clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const
{
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (const auto& child : GetSceneObject()->m_children) {
        if (child->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child->GetTransform();
        // When the rest of the path fails below this child, the loop goes on, so a later sibling
        // of the same name can still match.
        if (Transform* found = child->GetTransform()->Find(name.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const
{
    if (!parent)
        return false;
    // Starts at the object itself, so a transform counts as a child of itself.
    for (const SceneObject* object = GetSceneObject(); object; object = object->m_parent)
        if (object == parent->GetSceneObject())
            return true;
    return false;
}

}  // namespace engine
