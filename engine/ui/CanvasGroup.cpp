/*
 * Folds the settings of the enabled groups met on a walk up the parent chain into one answer,
 * while the raycast check reads only its own group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"

namespace engine::ui {
namespace {

template <class F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        t->GetSceneObject()->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.Enabled())
                return;
            visit(group);
            // Ends the walk only after this object, so groups beside this one still count; a
            // disabled group returns earlier and cannot stop it.
            if (group.IgnoreParentGroups())
                stop = true;
        });
        if (stop)
            return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const IUICamera*) const { return m_blocksRaycasts; }

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

float CanvasGroup::GroupAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    // Alphas 0.5 and 0.5 give 0.25; without an enabled group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

}  // namespace engine::ui
