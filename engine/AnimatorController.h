#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter
{
    std::string m_name;
    AnimatorParameterType m_type = AnimatorParameterType::Float;
    /// The starting value (a bool or trigger as 0 or 1).
    float m_default = 0.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A test of one parameter: If / IfNot for bools and triggers, the comparisons with `m_threshold`
/// for numbers.
struct AnimatorCondition
{
    std::string m_parameter;
    AnimatorConditionMode m_mode = AnimatorConditionMode::If;
    float m_threshold = 0.0f;
};

/// A way out of a state (or of any state): taken when every condition holds and, with an exit
/// time, once the state's normalised time has passed it (in each loop for an exit time below 1,
/// once for one at or above 1). A transition without an exit time needs a condition. The
/// cross-fade lasts `m_duration` seconds (a fraction of the source state's length when not
/// fixed); the target starts at normalised time `m_offset`.
struct AnimatorTransition
{
    std::string m_destination;
    std::vector<AnimatorCondition> m_conditions;
    bool m_hasExitTime = false;
    float m_exitTime = 1.0f;
    float m_duration = 0.25f;
    bool m_fixedDuration = true;
    float m_offset = 0.0f;
};

struct AnimatorState
{
    std::string m_name;
    /// None: the state lasts one second and moves nothing.
    std::shared_ptr<AnimationClip> m_clip;
    float m_speed = 1.0f;
    std::vector<AnimatorTransition> m_transitions;

    float ClipLength() const;
    bool IsLooping() const { return m_clip && m_clip->IsLooping(); }
};

struct AnimatorLayer
{
    std::string m_name;
    std::string m_defaultState;
    std::vector<AnimatorState> m_states;
    /// Tested before the current state's own transitions, from whatever state is playing.
    std::vector<AnimatorTransition> m_anyStateTransitions;

    const AnimatorState* FindState(std::string_view name) const;
};

/// The state machines an Animator runs: parameters and layers of states. Read from JSON (the
/// format is in content/README.md); clips are given inline or named and looked up in Resources.
class AnimatorController : public Asset
{
public:
    explicit AnimatorController(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<AnimatorParameter>& Parameters() { return m_parameters; }
    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    std::vector<AnimatorLayer>& Layers() { return m_layers; }
    const std::vector<AnimatorLayer>& Layers() const { return m_layers; }

    /// None, with the reason logged, for a text that is not a controller (or names a state or
    /// clip that does not exist).
    static std::shared_ptr<AnimatorController> FromJson(std::string_view json, std::string name = {});

private:
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorLayer> m_layers;
};

}  // namespace engine
