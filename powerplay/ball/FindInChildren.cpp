/*
 * Looks through the whole level of direct children before going into the first child's branch; the
 * parent's own name is not compared, and a null parent or no match gives nullptr.
 */
#include "powerplay/ball/FindInChildren.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

engine::Transform* FindInChildren::Find(const engine::Transform* parent, std::string_view name)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child->GetSceneObject()->Name() == name)
            return child;
    }
    for (int i = 0; i < parent->ChildCount(); ++i) {
        if (engine::Transform* found = Find(parent->GetChild(i), name))
            return found;
    }
    return nullptr;
}
