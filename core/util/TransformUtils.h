#pragma once

#include <string>

class StringBuilder;

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

/// Helpers over the scene-object hierarchy.
class TransformUtils
{
public:
    /// The names from the topmost ancestor down to `target`, joined by '/'; empty for none.
    static std::string GetFullPath(const engine::Transform* target);
    /// The same path starting below `root` (root's name and everything above it left out), or
    /// the full path when `root` is not an ancestor of `target`.
    static std::string GetFullPathToRoot(const engine::Transform* target, const engine::Transform* root);
    static void AppendParents(StringBuilder& builder, const engine::Transform* target);
    static void AppendParentsToRoot(StringBuilder& builder, const engine::Transform* target, const engine::Transform* root);

    /// Destroys every child scene object, last child first: now, or at the end of the frame.
    static void DestroyChildren(engine::Transform* t, bool immediate);
    /// The object's layer and that of every descendant: the object first, then each child's
    /// subtree in child order.
    static void SetLayerRecusively(engine::SceneObject* obj, int layer);
};
