#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimCustom.h"
#include "app/animation/UIAnimationComp.h"
#include "engine/Event.h"
#include "engine/Ref.h"

enum class sequenceEventType
{
    EventTypeAnim = 0,
    EventTypeDelay = 1,
    EventTypeCallback = 2,
    EventTypeCustom = 3,
    EventTypeSound = 4,
};

/// One step of a sequence. `duration` means, by type: for an animation step 0 = wait for the
/// clip's end, −1 = go on at once, above 0 = wait that long, other negatives = wait until
/// skipped; for a delay its length (negative: for ever); for a custom step above 0 the step runs
/// its `timer`.
struct SequenceEvent
{
    sequenceEventType type = sequenceEventType::EventTypeDelay;
    float duration = 0.0f;
    float timer = 0.0f;
    bool key_sequence = false;
    /// The clip of an animation step; the sound event path of a sound step.
    std::string anim_name;
    engine::Ref<UIAnimationComp> anim_target;
    bool reverse = false;
    float anim_start_time = -1.0f;
    engine::Event<> callback;
    std::shared_ptr<UIAnimCustom> custom_animation;
};

/// A scripted run of steps, advanced once a frame by the UIAnimSequenceManager. Steps that do not
/// wait run at once, inside StartSequence or inside the update that completed the step before.
/// Returned step pointers stay valid until Clean.
class UIAnimSequence
{
public:
    static constexpr float ADVANCE_IMMEDIATELY = -1.0f;
    static constexpr float SKIP_TO_END_OF_ANIM = 999999.0f;

    UIAnimSequence(bool loop, std::string name) : SequenceName(std::move(name)), Loop(loop) {}

    SequenceEvent* AddAnimationEvent(UIAnimationComp* anim_target, const std::string& anim_name, bool reverse,
                                     float duration, float anim_start_time);
    SequenceEvent* AddDelayEvent(float delay);
    SequenceEvent* AddCallbackEvent(std::function<void()> callback);
    void AddCustomEvent(std::shared_ptr<UIAnimCustom> custom, UIAnimationComp* animTarget, float duration);
    void AddSoundEvent(const std::string& sound_name);
    void KeyLastEvent();

    void StartSequence();
    void UpdateSequence(float deltaTime);
    void EndSequence() { IsFinished = true; }
    void Pause(bool pause) { m_paused = pause; }
    bool IsPaused() const { return m_paused; }
    bool IsPlaying() const { return m_playing; }

    void SkipCurrentEvent();
    void SkipEventByIndex(int index);
    void SkipToNextKeyEvent();

    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    const std::string& GetName() const { return SequenceName; }
    int ActiveEventIndex() const { return m_activeEventIndex; }
    /// Detaches the animation steps from their components and drops the steps.
    void Clean();

    bool Deleted = false;
    std::string SequenceName;
    bool Loop = false;
    bool IsFinished = false;

private:
    void AdvanceEvent();
    /// Index + 1, back to 0 past the end when looping.
    void NextIndex();
    /// Acts on the step just reached; true when the sequence goes on to the next one.
    bool EnterEvent(SequenceEvent& step);
    bool IndexInside() const { return m_activeEventIndex >= 0 && m_activeEventIndex < GetEventCount(); }

    bool m_paused = false;
    bool m_playing = false;
    std::vector<std::unique_ptr<SequenceEvent>> m_events;
    int m_activeEventIndex = 0;
};
