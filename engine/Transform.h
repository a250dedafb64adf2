#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// Placement of a scene object and its place in the hierarchy: parent, children in sibling
/// order. Every scene object has exactly one, made with it; it cannot be destroyed alone.
class Transform final : public Component
{
public:
    Transform* Parent() const;
    /// Re-parents the object (null: to the root of its scene). A change of active-in-hierarchy
    /// runs the matching hooks. Making an object a child of itself or of its own descendant is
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

private:
    static std::vector<std::unique_ptr<SceneObject>>* SiblingsOf(SceneObject& object);
};

}  // namespace engine
