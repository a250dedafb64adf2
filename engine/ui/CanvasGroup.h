#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Transparency and input switches for an object and everything below it. Nested groups
/// multiply their alpha, and all of them must allow interaction and raycasts, up to a group that
/// ignores its parents' groups. A disabled group has no effect.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    CanvasGroup() { ++s_changes; }
    ~CanvasGroup() override { ++s_changes; }

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value)
    {
        m_interactable = value;
        ++s_changes;
    }
    /// When off, raycasts pass through the object and those below it.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value)
    {
        m_ignoreParentGroups = value;
        ++s_changes;
    }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const override;

    /// Whether the enabled groups at and above `object` allow interaction.
    static bool GroupsAllowInteraction(const SceneObject& object);
    /// The product of the enabled groups' alpha at and above `object`.
    static float GroupAlpha(const SceneObject& object);

    /// What GroupsAllowInteraction reads: groups made, gone or switched, behaviours enabled or
    /// disabled, and objects given another parent (objects merely made or destroyed elsewhere
    /// change no live object's ancestors). While these clocks stand still its answers stand.
    struct InteractionClocks
    {
        std::uint64_t m_groups = 0;
        std::uint64_t m_enabled = 0;
        std::uint64_t m_hierarchy = 0;
        bool operator==(const InteractionClocks&) const = default;
    };
    static InteractionClocks InteractionClocksNow()
    {
        return {s_changes, detail::g_enabledVersion, Transform::ParentClock()};
    }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
    static inline std::uint64_t s_changes = 0;
};

}  // namespace engine::ui
