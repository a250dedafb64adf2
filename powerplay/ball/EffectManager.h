#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Ref.h"

/// Shows and hides animated effects: an effect is an animator whose object is switched on to
/// show it. The visible list is kept by subclasses; nothing here adds to it.
class EffectManager : public engine::Behaviour
{
public:
    /// Switches the effect on and, unless `animation` is empty, plays that state on layer 0 from
    /// its start. `loopAnim` is kept for callers and has no effect.
    static void ShowEffect(engine::Animator* effect, const std::string& animation, bool loopAnim = false);
    static void HideEffect(engine::Animator* effect);
    /// From the last visible effect to the first: holds its playback, switches it off and drops it.
    virtual void HideAllEffects();
    bool IsEffectVisible(const engine::Animator* effect) const;
    void DestroyEffect(engine::Animator*) {}
    void DestroyAllEffects() {}
    engine::Camera* GetOrthoCamera() const { return nullptr; }

    std::vector<engine::Ref<engine::Animator>> m_effects;
    std::vector<engine::Ref<engine::Animator>> m_visibleEffects;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Camera> m_orthoCamera;
};
