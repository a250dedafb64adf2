#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/animation/AnimationTypes.h"
#include "app/animation/UIAnimationTarget.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class UIAnimationComp;

/// One named keyframe clip: its timing, its targets and its play state. Owned by its component;
/// the manager holds it weakly, so a released clip leaves the manager's list at its next pass.
/// A null entry in m_AnimationTargets is broken data (logged when applied).
class UIAnimComponentAnimation
{
public:
    std::string AnimationName;
    std::optional<EVDSContainer> m_animContainer;
    std::vector<std::unique_ptr<UIAnimationTarget>> m_AnimationTargets;

    float CurAnimTime = 0.0f;
    float Delay = 0.0f;
    bool IsPlaying = false;
    bool Reverse = false;
    bool IsPause = false;

    bool UseOnStartEvent = false;
    bool UseOnEndEvent = false;
    bool UseOnLoopEvent = false;
    engine::Event<> OnStart;
    engine::Event<> OnEnd;
    engine::Event<> OnLoop;

    /// The component that last played the clip.
    engine::Ref<UIAnimationComp> Parent;

    /// Restarts at time 0 after `delay` seconds; every target is set playing.
    void PlayAnim(float delay);
    /// Rewinds to 0 and stops; the elements keep their last pose. With `animplaying` the clip
    /// also leaves the manager's list now, else the manager drops it at its next pass.
    void StopAnim(bool animplaying);
    void Pause(bool bPause) { IsPause = bPause; }
    /// Drops the timing and every target's graphs, then the targets.
    void Reset();

    /// One frame of the manager's pass; true when the manager must drop the clip.
    bool UpdateAnimation(float deltaTime);
    /// Applies every graph of `anim` at clip time `t`.
    void UpdateAnimationTragets(UIAnimationTarget& anim, float t);

    /// Cubic Hermite through the keys, flat before the first and after the last.
    static float EvalGraph(std::span<const engine::Vector4> points, float time);
};
