/*
 * Plays clips on scene objects, either through a state machine with layers (Animator) or one at a
 * time by name (Animation). StepAll() runs once a frame and steps both kinds. Play() and
 * CrossFadeInFixedTime() only leave a request on a layer; the next Update() takes it up, advances
 * the time, fires the events passed, looks for a transition and then poses the transforms.
 * Parameters of all types are kept as floats in one map, which the setters write and the
 * transition conditions read. Event receivers are outside code that may destroy or change the
 * animator, hence the Refs and the checks after each delivery.
 */
#include "engine/Animator.h"

#include <cmath>
#include <exception>

#include "engine/Collider.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Without a state the length counts as one second, so fractions of it can still be worked out.
double LengthOf(const AnimatorState* state) { return state ? static_cast<double>(state->ClipLength()) : 1.0; }

// Offers the event to each receiver on the object, even after one has taken it.
void Deliver(Animator& animator, const AnimationEvent& event)
{
    // The receivers are collected as Refs before any is called, because a call may add or destroy
    // components. One destroyed by an earlier receiver is skipped below.
    std::vector<Ref<Behaviour>> receivers;
    for (Component* component : animator.GetSceneObject()->GetAllComponents())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && dynamic_cast<IAnimationEventReceiver*>(behaviour))
            receivers.emplace_back(behaviour);
    bool taken = false;
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.Get();
        if (!behaviour)
            continue;
        try {
            // The call stands left of `||` so that it is still made when `taken` is already true.
            taken = dynamic_cast<IAnimationEventReceiver*>(behaviour)->ReceiveAnimationEvent(event) || taken;
        } catch (const std::exception& e) {
            // A receiver that throws did have the method, so no missing-receiver warning follows.
            // The exception ends here and the other receivers still get the event.
            taken = true;
            Console::Error("Exception in animation event '" + event.m_functionName + "' on '" + behaviour->Name() +
                               "': " + e.what(),
                           behaviour);
        } catch (...) {
            taken = true;
            Console::Error("Exception in animation event '" + event.m_functionName + "' on '" + behaviour->Name() + "'",
                           behaviour);
        }
    }
    if (!taken)
        Console::Warning("'" + animator.Name() + "' AnimationEvent '" + event.m_functionName + "' has no receiver");
}

}  // namespace

// Starts over: parameters go back to their defaults, and layers to their default states at time 0.
// The layers hold raw pointers to states inside the controller, so they must be cleared whenever
// it is replaced.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_layers.clear();
    m_values.clear();
    if (!m_controller)
        return;
    for (const AnimatorParameter& parameter : m_controller->Parameters())
        m_values[parameter.m_name] = parameter.m_default;
    for (const AnimatorLayer& layer : m_controller->Layers()) {
        LayerRun run;
        run.m_current.m_state = layer.FindState(layer.m_defaultState);
        // If the default name finds no state, the layer's first state is used. A layer without
        // states still gets an entry, so that indexes match the controller's, and Update() passes
        // over it.
        if (!run.m_current.m_state && !layer.m_states.empty())
            run.m_current.m_state = &layer.m_states.front();
        m_layers.push_back(run);
    }
}

// Puts each layer back at the start of its default state and drops running fades and waiting
// requests. Parameter values stay, including triggers that are still set.
void Animator::OnDisable()
{
    if (!m_controller)
        return;
    const auto& layers = m_controller->Layers();
    for (std::size_t i = 0; i < m_layers.size() && i < layers.size(); ++i) {
        const AnimatorLayer& layer = layers[i];
        LayerRun run;
        run.m_current.m_state = layer.FindState(layer.m_defaultState);
        if (!run.m_current.m_state && !layer.m_states.empty())
            run.m_current.m_state = &layer.m_states.front();
        m_layers[i] = run;
    }
}

void Animator::Request(std::string_view stateName, int layer, float normalizedTime, std::optional<double> fadeSeconds,
                       std::optional<float> fadeNormalized)
{
    // A negative index means the first layer.
    if (layer < 0)
        layer = 0;
    if (!m_controller || layer >= static_cast<int>(m_layers.size())) {
        Console::Warning("Animator '" + Name() + "' has no layer " + std::to_string(layer) + " to play '" +
                         std::string(stateName) + "'");
        return;
    }
    const AnimatorState* state = m_controller->Layers()[static_cast<std::size_t>(layer)].FindState(stateName);
    if (!state) {
        Console::Warning("Animator '" + Name() + "': state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // A layer holds one request, so of two calls before the next Update() the later wins. The
    // state pointer stays valid because replacing the controller clears the layers too.
    m_layers[static_cast<std::size_t>(layer)].m_pending = LayerRun::Pending{state, normalizedTime, fadeSeconds, fadeNormalized};
}

// Passes no fade of either kind, so the next Update() switches to the state at once.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    Request(stateName, layer, normalizedTime, std::nullopt, std::nullopt);
}

// The fade is in seconds but the offset is a fraction of the clip: 0.5 starts the new state
// halfway through. A fade of zero seconds acts like Play().
void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTimeOffset)
{
    Request(stateName, layer, normalizedTimeOffset, static_cast<double>(seconds), std::nullopt);
}

// All conditions must hold, and an empty list holds. A parameter without a value reads as 0, so
// IfNot is true for it and If is false.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& condition : transition.m_conditions) {
        const auto it = m_values.find(condition.m_parameter);
        const float value = it == m_values.end() ? 0.0f : it->second;
        bool holds = false;
        switch (condition.m_mode) {
        case AnimatorConditionMode::If: holds = value != 0.0f; break;
        case AnimatorConditionMode::IfNot: holds = value == 0.0f; break;
        case AnimatorConditionMode::Greater: holds = value > condition.m_threshold; break;
        case AnimatorConditionMode::Less: holds = value < condition.m_threshold; break;
        case AnimatorConditionMode::Equals: holds = value == condition.m_threshold; break;
        case AnimatorConditionMode::NotEqual: holds = value != condition.m_threshold; break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Clears just the parameters of trigger type, so one trigger starts one transition, while bools
// and numbers keep their values.
void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const AnimatorCondition& condition : transition.m_conditions)
        if (const AnimatorParameter* parameter = FindParameter(condition.m_parameter);
            parameter && parameter->m_type == AnimatorParameterType::Trigger)
            m_values[condition.m_parameter] = 0.0f;
}

void Animator::StartTransition(LayerRun& run, const AnimatorTransition& transition, const AnimatorLayer& layer)
{
    const AnimatorState* destination = layer.FindState(transition.m_destination);
    if (!destination)
        return;
    // A duration that isn't fixed is a fraction of the state being left: 0.25 of a 2 s clip fades
    // for 0.5 s.
    const double duration = transition.m_fixedDuration
                                ? static_cast<double>(transition.m_duration)
                                : static_cast<double>(transition.m_duration) * LengthOf(run.m_current.m_state);
    // The offset is a fraction of the destination's length, not of the current state's.
    Playing next{destination, static_cast<double>(transition.m_offset) * LengthOf(destination)};
    // With no duration there is nothing to blend, so the new state becomes current now and is
    // posed in the same Update().
    if (duration <= 0.0) {
        run.m_current = next;
        run.m_next.reset();
        return;
    }
    run.m_next = next;
    run.m_transitionTime = 0.0;
    run.m_transitionDuration = duration;
}

// Fires the events in the span from `from` up to but not including `to`. An event exactly at `to`
// waits for the next step, which starts there, so it fires once. Standing still or playing
// backwards fires nothing.
void Animator::FireEvents(const Playing& playing, double from, double to)
{
    if (!playing.m_state || !playing.m_state->m_clip || to <= from)
        return;
    const AnimationClip& clip = *playing.m_state->m_clip;
    const double length = clip.Length();
    if (clip.Events().empty())
        return;
    const Ref<Animator> self(this);
    // For a looping 2 s clip stepped from 1.9 to 4.1, loops 0 to 2 are searched. An event at 0.5
    // falls at 0.5, 2.5 and 4.5, and only 2.5 lies in the span. A clip that doesn't loop has loop
    // 0 alone.
    const long long firstLoop = clip.IsLooping() && length > 0.0 ? static_cast<long long>(std::floor(from / length)) : 0;
    const long long lastLoop = clip.IsLooping() && length > 0.0 ? static_cast<long long>(std::floor(to / length)) : 0;
    for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : clip.Events()) {
            const double at = static_cast<double>(loop) * length + event.m_time;
            if (at >= from && at < to) {
                Deliver(*this, event);
                // The receiver may have destroyed this animator, after which no member may be
                // touched. The clip itself is kept alive by the controller that Update() holds.
                if (!self)
                    return;
            }
        }
    }
}

// The current state is posed first at full weight, since the next one blends from the values then
// in the transforms. At 0.1 s into a 0.4 s fade the next state has weight 0.25.
void Animator::ApplyCurves(const LayerRun& run)
{
    Transform* root = GetTransform();
    if (run.m_current.m_state && run.m_current.m_state->m_clip)
        run.m_current.m_state->m_clip->SampleCurves(*root, static_cast<float>(run.m_current.m_time));
    if (run.m_next && run.m_next->m_state && run.m_next->m_state->m_clip) {
        const double weight = run.m_transitionDuration > 0.0 ? run.m_transitionTime / run.m_transitionDuration : 1.0;
        run.m_next->m_state->m_clip->SampleCurves(*root, static_cast<float>(run.m_next->m_time),
                                                  static_cast<float>(std::min(weight, 1.0)));
    }
}

void Animator::Update(float deltaTime)
{
    // Holds the controller for the whole call, because a receiver may replace it while the states
    // in use still belong to it.
    const std::shared_ptr<AnimatorController> controller = m_controller;
    if (!controller)
        return;
    const Ref<Animator> self(this);
    // An infinite or NaN delta counts as 0, as it would otherwise stay in the play times for good.
    const double step = static_cast<double>(std::isfinite(deltaTime) ? deltaTime : 0.0f) * m_speed;
    for (std::size_t i = 0; i < m_layers.size() && i < controller->Layers().size(); ++i) {
        const AnimatorLayer& layer = controller->Layers()[i];
        LayerRun& run = m_layers[i];

        if (run.m_pending) {
            // Copied out first, since the reset destroys the stored request.
            const LayerRun::Pending pending = *run.m_pending;
            run.m_pending.reset();
            const bool same = run.m_current.m_state == pending.m_state && !run.m_next;
            // With KEEP_TIME, a request for the state already playing leaves its time alone,
            // unless a fade is under way; any other state starts at 0. Otherwise the value is a
            // fraction of the clip: 0.5 of 2 s starts at 1 s.
            const double start = pending.m_normalizedTime == KEEP_TIME
                                     ? (same ? run.m_current.m_time : 0.0)
                                     : static_cast<double>(pending.m_normalizedTime) * LengthOf(pending.m_state);
            double fade = 0.0;
            if (pending.m_fadeSeconds)
                fade = *pending.m_fadeSeconds;
            else if (pending.m_fadeNormalized)
                fade = static_cast<double>(*pending.m_fadeNormalized) * LengthOf(run.m_current.m_state);
            // A fade requested during another one replaces its target, and the current state
            // remains the one faded from.
            if (fade > 0.0 && run.m_current.m_state) {
                run.m_next = Playing{pending.m_state, start};
                run.m_transitionTime = 0.0;
                run.m_transitionDuration = fade;
            } else {
                run.m_current = Playing{pending.m_state, start};
                run.m_next.reset();
            }
        }
        if (!run.m_current.m_state)
            continue;

        // FireEvents() is given copies of the play state, because a receiver can change the layer
        // while the events are being delivered.
        const Playing before = run.m_current;
        // The time isn't wrapped at the end of a loop: normalized, 2.25 means a quarter into the
        // third loop. Event and exit time checks depend on this.
        run.m_current.m_time += step * before.m_state->m_speed;
        const Playing currentNow = run.m_current;
        // Events come before the transition checks, so a trigger set by a receiver can take effect
        // in the same frame.
        FireEvents(currentNow, before.m_time, currentNow.m_time);
        // A receiver may destroy the animator or give it another controller.
        if (!self || m_controller != controller)
            return;

        // While a fade runs, both states advance and fire events, and no further transition is
        // looked for.
        if (run.m_next) {
            const Playing nextBefore = *run.m_next;
            // `m_next` is only set with a state that was found, so it needs no null check here.
            run.m_next->m_time += step * nextBefore.m_state->m_speed;
            const Playing nextNow = *run.m_next;
            FireEvents(nextNow, nextBefore.m_time, nextNow.m_time);
            if (!self || m_controller != controller)
                return;
            // The absolute value keeps a fade moving towards its end when the speed is negative.
            run.m_transitionTime += std::abs(step);
            // `m_next` is tested again because OnDisable(), reached through a receiver, resets the
            // layers in place.
            if (run.m_next && run.m_transitionTime >= run.m_transitionDuration) {
                // The new state keeps the time it reached during the fade, so its motion goes on
                // without a jump.
                run.m_current = *run.m_next;
                run.m_next.reset();
            }
        } else {
            const double length = LengthOf(run.m_current.m_state);
            const double fromNorm = length > 0.0 ? before.m_time / length : 0.0;
            const double toNorm = length > 0.0 ? run.m_current.m_time / length : 0.0;
            auto ready = [&](const AnimatorTransition& t, bool fromAnyState) {
                // Without this, an any-state transition whose conditions stay true would restart
                // its own destination again and again.
                if (fromAnyState && t.m_destination == run.m_current.m_state->m_name)
                    return false;
                // A transition with neither exit time nor conditions has nothing to set it off.
                if (!t.m_hasExitTime && t.m_conditions.empty())
                    return false;
                if (t.m_hasExitTime) {
                    const double exit = t.m_exitTime;
                    bool crossed = false;
                    if (exit < 1.0) {
                        // Each loop passes the exit time once.
                        const double k = std::max(std::floor(fromNorm - exit) + 1.0, 0.0);
                        crossed = toNorm > fromNorm && k + exit <= toNorm;
                    } else {
                        // An exit time of 1 or more counts from the start of the state and is
                        // passed once: 2.5 lies in the middle of the third loop.
                        crossed = fromNorm < exit && toNorm >= exit;
                    }
                    if (!crossed)
                        return false;
                }
                // With an exit time, the conditions are tested only in the frame that crosses it.
                // One that becomes true later has to wait for another crossing.
                return ConditionsHold(t);
            };
            const AnimatorTransition* chosen = nullptr;
            // Any-state transitions go before the state's own, and within each list the first that
            // is ready wins.
            for (const AnimatorTransition& t : layer.m_anyStateTransitions)
                if (ready(t, true)) {
                    chosen = &t;
                    break;
                }
            if (!chosen)
                for (const AnimatorTransition& t : run.m_current.m_state->m_transitions)
                    if (ready(t, false)) {
                        chosen = &t;
                        break;
                    }
            if (chosen) {
                ConsumeTriggers(*chosen);
                StartTransition(run, *chosen, layer);
            }
        }
        // Posing comes last so that it shows the state a transition has just switched to. Layers
        // are posed in order, so a later one overwrites the values it shares with an earlier one.
        ApplyCurves(run);
    }
}

AnimatorStateInfo Animator::Info(const Playing& playing)
{
    AnimatorStateInfo info;
    if (!playing.m_state)
        return info;
    const double length = LengthOf(playing.m_state);
    info.m_name = playing.m_state->m_name;
    // Not wrapped: 5 s into a looping 2 s clip reads as 2.5.
    info.m_normalizedTime = length > 0.0 ? static_cast<float>(playing.m_time / length) : 0.0f;
    info.m_speed = playing.m_state->m_speed;
    // The length as played at the state's own speed: a 2 s clip at speed 2, or -2, takes 1 s.
    // Speed 0 reports the plain length, which avoids dividing by zero.
    info.m_length = playing.m_state->m_speed != 0.0f ? static_cast<float>(length) / std::abs(playing.m_state->m_speed)
                                                     : static_cast<float>(length);
    info.m_loop = playing.m_state->IsLooping();
    return info;
}

// A request from Play() doesn't show here until the next Update() has taken it up.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(m_layers.size()))
        return {};
    return Info(m_layers[static_cast<std::size_t>(layer)].m_current);
}

// Outside a transition, or for an unknown layer, the answer is an empty info.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(m_layers.size()) || !m_layers[static_cast<std::size_t>(layer)].m_next)
        return {};
    return Info(*m_layers[static_cast<std::size_t>(layer)].m_next);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(m_layers.size()) && m_layers[static_cast<std::size_t>(layer)].m_next;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(m_layers.size()))
        return {};
    const LayerRun& run = m_layers[static_cast<std::size_t>(layer)];
    if (!run.m_current.m_state || !run.m_current.m_state->m_clip)
        return {};
    float weight = 1.0f;
    // The weight falls as the fade goes on: 0.1 s into 0.4 s gives 0.75. The clip being faded in
    // isn't listed.
    if (run.m_next && run.m_transitionDuration > 0.0)
        weight = 1.0f - static_cast<float>(std::min(run.m_transitionTime / run.m_transitionDuration, 1.0));
    return {AnimatorClipInfo{run.m_current.m_state->m_clip, weight}};
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const
{
    if (!m_controller)
        return nullptr;
    for (const AnimatorParameter& parameter : m_controller->Parameters())
        if (parameter.m_name == name)
            return &parameter;
    return nullptr;
}

// The setters' lookup, which logs a warning naming `caller` when the name or type is wrong. The
// result points into the controller, so the setters only read it and write the value to
// `m_values`.
AnimatorParameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, const char* caller)
{
    auto* parameter = const_cast<AnimatorParameter*>(static_cast<const Animator*>(this)->FindParameter(name));
    if (!parameter) {
        Console::Warning("Animator '" + Name() + "'." + caller + ": parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    const bool parameterNumeric =
        parameter->m_type == AnimatorParameterType::Float || parameter->m_type == AnimatorParameterType::Int;
    // Float and Int may stand in for each other; Bool and Trigger must match exactly.
    if (numeric != parameterNumeric || (!numeric && parameter->m_type != type)) {
        Console::Warning("Animator '" + Name() + "'." + caller + ": parameter '" + std::string(name) +
                         "' is of another type");
        return nullptr;
    }
    return parameter;
}

void Animator::SetFloat(std::string_view name, float value)
{
    // An Int parameter takes the value cut towards zero: 2.7 becomes 2 and -2.7 becomes -2.
    if (auto* p = FindParameter(name, AnimatorParameterType::Float, "SetFloat"))
        m_values[p->m_name] = p->m_type == AnimatorParameterType::Int ? std::trunc(value) : value;
}

void Animator::SetInteger(std::string_view name, int value)
{
    // Kept as a float, which holds whole numbers exactly up to 16,777,216.
    if (auto* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger"))
        m_values[p->m_name] = static_cast<float>(value);
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool"))
        m_values[p->m_name] = value ? 1.0f : 0.0f;
}

// The trigger stays set until a transition uses it or ResetTrigger() clears it. Setting it twice
// before then counts once.
void Animator::SetTrigger(std::string_view name)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger"))
        m_values[p->m_name] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        m_values[p->m_name] = 0.0f;
}

// An unknown name gives 0 without a warning. GetInteger() and GetBool() read through this, so they
// answer 0 and false.
float Animator::GetFloat(std::string_view name) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
bool Animator::HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

void Animator::StepAll(float deltaTime)
{
    // Asked every frame, mostly while none exists: the searches below would find nothing.
    if (Animator::LiveCount() == 0 && Animation::LiveCount() == 0)
        return;
    // Both lists are gathered before anything is stepped, so components added by an event wait for
    // the next frame. Each one is checked again right before its step, as an earlier one may have
    // destroyed or disabled it.
    std::vector<Ref<Animator>> animators;
    for (Animator* animator : Object::FindObjectsOfType<Animator>())
        if (animator->Enabled())
            animators.emplace_back(animator);
    std::vector<Ref<Animation>> animations;
    for (Animation* animation : Object::FindObjectsOfType<Animation>())
        if (animation->Enabled())
            animations.emplace_back(animation);
    for (const Ref<Animator>& animator : animators)
        if (Animator* a = animator.Get(); a && a->IsActiveAndEnabled())
            a->Update(deltaTime);
    // Animations run after the animators, so where both drive the same transform value, the
    // animation's is the one left.
    for (const Ref<Animation>& animation : animations)
        if (Animation* a = animation.Get(); a && a->IsActiveAndEnabled())
            a->Step(deltaTime);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name)
{
    if (!clip)
        return;
    if (name.empty())
        name = clip->Name();
    // A name already in use gets the new clip in place. If the old one is playing it plays on,
    // because `m_playing` holds its own pointer.
    for (auto& [existing, held] : m_clips)
        if (existing == name) {
            held = std::move(clip);
            return;
        }
    // The first clip added becomes the default, copied here before `name` is moved away below.
    if (m_default.empty())
        m_default = name;
    m_clips.emplace_back(std::move(name), std::move(clip));
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const
{
    for (const auto& [existing, clip] : m_clips)
        if (existing == name)
            return clip;
    return nullptr;
}

// An empty name plays the default clip. A clip already playing starts again from 0, and an unknown
// name leaves the current one playing.
bool Animation::Play(std::string_view name)
{
    const std::string wanted(name.empty() ? std::string_view(m_default) : name);
    auto clip = GetClip(wanted);
    if (!clip) {
        Console::Warning("Animation '" + Name() + "' has no clip '" + wanted + "'");
        return false;
    }
    m_playing = std::move(clip);
    m_playingName = wanted;
    m_time = 0.0;
    // Poses the object now, so the start of the clip shows without waiting for the next Step().
    m_playing->SampleCurves(*GetTransform(), 0.0f);
    return true;
}

void Animation::Stop()
{
    m_playing.reset();
    m_playingName.clear();
    m_time = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const { return m_playing && m_playingName == name; }

void Animation::Step(float deltaTime)
{
    if (!m_playing)
        return;
    m_time += static_cast<double>(std::isfinite(deltaTime) ? deltaTime : 0.0f) * m_speed;
    // Stop() lets go of `m_playing`, so this copy keeps the clip alive until the end of the step.
    const std::shared_ptr<AnimationClip> clip = m_playing;
    clip->SampleCurves(*GetTransform(), static_cast<float>(m_time));
    // Sampling came first, so a clip that ends has already left its final pose on the object. A
    // looping clip's time grows on, and SampleCurves() wraps it.
    if (!clip->IsLooping() && m_time >= clip->Length())
        Stop();
}

}  // namespace engine
