#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Transparency and input switches for an object and everything below it. Nested groups
/// multiply their alpha, and all of them must allow interaction and raycasts, up to a group that
/// ignores its parents' groups. A disabled group has no effect.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    /// When off, raycasts pass through the object and those below it.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const override;

    /// Whether the enabled groups at and above `object` allow interaction.
    static bool GroupsAllowInteraction(const SceneObject& object);
    /// The product of the enabled groups' alpha at and above `object`.
    static float GroupAlpha(const SceneObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
