#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/LiveCounter.h"
#include "engine/math/Mathf.h"

namespace engine {

/// What a layer reports of a state: its name, its normalised time (not wrapped: 2.5 is half-way
/// through the third loop, and a clip that does not loop goes on past 1), its length in seconds
/// at its own speed, its speed and whether its clip loops. Empty (no name) when there is none.
struct AnimatorStateInfo
{
    std::string m_name;
    float m_normalizedTime = 0.0f;
    float m_length = 0.0f;
    float m_speed = 1.0f;
    bool m_loop = false;

    bool IsName(std::string_view name) const { return !m_name.empty() && m_name == name; }
};

/// A clip a layer plays and how much it counts (1 outside a cross-fade).
struct AnimatorClipInfo
{
    std::shared_ptr<AnimationClip> m_clip;
    float m_weight = 1.0f;
};

/// Runs an AnimatorController on its object. The frame loop advances every enabled animator on an
/// active object by the scaled frame time after the routines and before LateUpdate (StepAll);
/// Update(dt) advances one by hand (Update(0) applies a pending Play at once). Play and
/// CrossFadeInFixedTime take effect at the animator's next update, as do parameter changes. Clip
/// events reach the IAnimationEventReceiver behaviours of the object, once for each time the clip
/// passes them.
/// Switching it off (its object or itself) puts every layer back at its default state, so an
/// animated object plays from its start each time it is switched on; parameters keep their values.
class Animator : public Behaviour
{
public:
    /// Live instances; searches skip the class while it is 0, and order these instead of walking.
    static int LiveCount() { return LiveRegistry<Animator>::Count(); }
    static const std::vector<Animator*>& LiveObjects() { return LiveRegistry<Animator>::Objects(); }
    static constexpr float KEEP_TIME = Mathf::NegativeInfinity;

    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return m_controller; }
    /// Resets the layers to their default states and the parameters to their defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    int LayerCount() const { return static_cast<int>(m_layers.size()); }

    /// Jumps to the state (layer -1 means 0). KEEP_TIME starts it at 0 unless it is already the
    /// current state, which then goes on. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = KEEP_TIME);

    void Update(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    /// The current state's clip (none for a state without one); during a cross-fade its weight
    /// falls as the next state's rises.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Advances every enabled animator and legacy animation on an active object.
    static void StepAll(float deltaTime);

protected:
    void OnDisable() override;

private:
    struct Playing
    {
        const AnimatorState* m_state = nullptr;
        /// Seconds of clip time since the state started (at its speed), not wrapped.
        double m_time = 0.0;
    };
    struct LayerRun
    {
        Playing m_current;
        std::optional<Playing> m_next;
        double m_transitionTime = 0.0;
        double m_transitionDuration = 0.0;
        struct Pending
        {
            const AnimatorState* m_state = nullptr;
            float m_normalizedTime = 0.0f;
            std::optional<double> m_fadeSeconds;
            std::optional<float> m_fadeNormalized;
        };
        std::optional<Pending> m_pending;
    };

    void Request(std::string_view stateName, int layer, float normalizedTime, std::optional<double> fadeSeconds,
                 std::optional<float> fadeNormalized);
    void StartTransition(LayerRun& run, const AnimatorTransition& transition, const AnimatorLayer& layer);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void FireEvents(const Playing& playing, double from, double to);
    void ApplyCurves(const LayerRun& run);
    static AnimatorStateInfo Info(const Playing& playing);
    AnimatorParameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* caller);
    const AnimatorParameter* FindParameter(std::string_view name) const;

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<LayerRun> m_layers;
    std::map<std::string, float, std::less<>> m_values;
    float m_speed = 1.0f;
    LiveRegistry<Animator> m_liveRegistry{this};
};

/// The legacy player: plays one clip at a time by name (its own clips), looping as the clip
/// says, posing the object's children with the clip's curves. Advanced with the animators.
class Animation : public Behaviour
{
public:
    /// Live instances; searches skip the class while it is 0, and order these instead of walking.
    static int LiveCount() { return LiveRegistry<Animation>::Count(); }
    static const std::vector<Animation*>& LiveObjects() { return LiveRegistry<Animation>::Objects(); }
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;

    /// From the start; false (logged) for a clip it does not have.
    bool Play(std::string_view name = {});
    void Stop();
    bool IsPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the clip being played.
    float Time() const { return static_cast<float>(m_time); }

    void Step(float deltaTime);

private:
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> m_clips;
    std::string m_default;
    std::shared_ptr<AnimationClip> m_playing;
    std::string m_playingName;
    double m_time = 0.0;
    float m_speed = 1.0f;
    LiveRegistry<Animation> m_liveRegistry{this};
};

}  // namespace engine
