/*
 * Builds slash-joined hierarchy paths and applies destruction or a layer to whole groups of scene
 * objects. Both public path calls take a builder from a SharedStringBuilderScope and end up in
 * AppendParentsToRoot, which climbs from the target and then writes the names in reverse. Nothing
 * is kept between calls.
 */
#include "core/util/TransformUtils.h"

#include <vector>

#include "core/util/SharedStringBuilderScope.h"
#include "core/util/StringBuilder.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

std::string TransformUtils::GetFullPath(const engine::Transform* target)
{
    SharedStringBuilderScope scope;
    AppendParents(scope.Builder(), target);
    return scope.ToString();
}

std::string TransformUtils::GetFullPathToRoot(const engine::Transform* target, const engine::Transform* root)
{
    SharedStringBuilderScope scope;
    AppendParentsToRoot(scope.Builder(), target, root);
    return scope.ToString();
}

void TransformUtils::AppendParents(StringBuilder& builder, const engine::Transform* target)
{
    AppendParentsToRoot(builder, target, nullptr);
}

void TransformUtils::AppendParentsToRoot(StringBuilder& builder, const engine::Transform* target, const engine::Transform* root)
{
    // Up to (not including) root, or to the top when root is not above target.
    std::vector<const engine::Transform*> chain;
    // Only parents are compared with root, so passing the target itself as root gives the full
    // path. With Root/Middle/Leaf and root set to Root, the climb collects Leaf and Middle, stops,
    // and yields "Middle/Leaf".
    for (const engine::Transform* t = target; t != nullptr; t = t->Parent()) {
        chain.push_back(t);
        if (t->Parent() == root && root != nullptr)
            break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            builder.Append('/');
        builder.Append((*it)->Name());
    }
}

void TransformUtils::DestroyChildren(engine::Transform* t, bool immediate)
{
    if (t == nullptr)
        return;
    // Counting down keeps the remaining indices valid when an immediate destroy removes the child
    // from the list.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        engine::Transform* child = t->GetChild(i);
        if (child == nullptr)
            continue;
        if (immediate)
            engine::Object::DestroyImmediate(child->GetSceneObject());
        else
            engine::Object::Destroy(child->GetSceneObject());
    }
}

void TransformUtils::SetLayerRecusively(engine::SceneObject* obj, int layer)
{
    if (obj == nullptr)
        return;
    // An explicit stack: hierarchies can be deeper than the call stack should go.
    std::vector<engine::SceneObject*> pending{obj};
    while (!pending.empty()) {
        engine::SceneObject* current = pending.back();
        pending.pop_back();
        current->SetLayer(layer);
        const engine::Transform* transform = current->GetTransform();
        // The stack hands back the last pushed child first, so pushing in reverse makes the first
        // child's subtree come next.
        for (int i = transform->ChildCount() - 1; i >= 0; --i)
            if (engine::Transform* child = transform->GetChild(i))
                pending.push_back(child->GetSceneObject());
    }
}
