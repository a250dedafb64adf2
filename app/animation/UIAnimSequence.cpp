/*
 * Runs a list of steps in order: clips, delays, callbacks, custom steps and sounds. The Add
 * methods append steps, StartSequence enters the first, and UpdateSequence watches the current one
 * until it completes. AdvanceEvent then enters the following steps through EnterEvent, all in the
 * same call, until one has to wait. They share m_activeEventIndex, which is -1 before the first
 * step and equals the step count once the list has run out; the next running update turns that
 * into IsFinished.
 */
#include "app/animation/UIAnimSequence.h"

#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"

namespace {

// Larger than the End of an ordinary clip, so the clip's next update clamps to the end pose and
// then stops or loops it.
constexpr float SKIP_CLIP_TIME = 100000.0f;

// Without an audio manager the sound is dropped silently and the sequence goes on.
void PlaySound(const std::string& path)
{
    if (AudioManager* audio = SingletonsManager::p_instance()->GetSingleton<AudioManager>().Get())
        audio->PlaySoundEvent(path);
}

}  // namespace

// A duration above 0 is a fixed time, 0 waits until the target no longer plays the clip, and
// ADVANCE_IMMEDIATELY does not wait. Any other negative value holds the step until it is skipped.
// The returned pointer stays valid while more steps are added, because each step has its own
// allocation, and dies with Clean.
SequenceEvent* UIAnimSequence::AddAnimationEvent(UIAnimationComp* anim_target, const std::string& anim_name,
                                                 bool reverse, float duration, float anim_start_time)
{
    auto step = std::make_unique<SequenceEvent>();
    step->type = sequenceEventType::EventTypeAnim;
    step->anim_target = anim_target;
    step->anim_name = anim_name;
    step->reverse = reverse;
    step->duration = duration;
    step->anim_start_time = anim_start_time;
    m_events.push_back(std::move(step));
    return m_events.back().get();
}

// A delay of 0 completes at the next update; a negative one never completes by itself and holds
// until skipped.
SequenceEvent* UIAnimSequence::AddDelayEvent(float delay)
{
    auto step = std::make_unique<SequenceEvent>();
    step->type = sequenceEventType::EventTypeDelay;
    step->duration = delay;
    m_events.push_back(std::move(step));
    return m_events.back().get();
}

// An empty callback still makes a step, which passes straight on; listeners can be added to the
// returned step later.
SequenceEvent* UIAnimSequence::AddCallbackEvent(std::function<void()> callback)
{
    auto step = std::make_unique<SequenceEvent>();
    step->type = sequenceEventType::EventTypeCallback;
    if (callback)
        step->callback.Add(std::move(callback));
    m_events.push_back(std::move(step));
    return m_events.back().get();
}

// A null custom step is accepted and completes at the next update.
void UIAnimSequence::AddCustomEvent(std::shared_ptr<UIAnimCustom> custom, UIAnimationComp* animTarget, float duration)
{
    auto step = std::make_unique<SequenceEvent>();
    step->type = sequenceEventType::EventTypeCustom;
    step->custom_animation = std::move(custom);
    step->anim_target = animTarget;
    step->duration = duration;
    m_events.push_back(std::move(step));
}

void UIAnimSequence::AddSoundEvent(const std::string& sound_name)
{
    auto step = std::make_unique<SequenceEvent>();
    step->type = sequenceEventType::EventTypeSound;
    step->anim_name = sound_name;
    m_events.push_back(std::move(step));
}

// Marks the step added last as a stopping point for SkipToNextKeyEvent.
void UIAnimSequence::KeyLastEvent()
{
    if (!m_events.empty())
        m_events.back()->key_sequence = true;
}

// From -1 the first advance lands on step 0, so opening callbacks and sounds run inside this call.
// IsFinished is not cleared, and while it is set AdvanceEvent enters nothing.
void UIAnimSequence::StartSequence()
{
    m_activeEventIndex = -1;
    AdvanceEvent();
    m_playing = true;
}

// With three steps, index 2 goes to 3, or back to 0 when looping.
void UIAnimSequence::NextIndex()
{
    ++m_activeEventIndex;
    if (Loop && m_activeEventIndex >= GetEventCount())
        m_activeEventIndex = 0;
}

// Returns true when the sequence may enter the next step in the same call, false when this step
// has to be waited for.
bool UIAnimSequence::EnterEvent(SequenceEvent& step)
{
    // Listeners may change this sequence, so the step's fields are read before calling out.
    switch (step.type) {
    case sequenceEventType::EventTypeAnim: {
        const std::string name = step.anim_name;
        const float startTime = step.anim_start_time;
        const bool goesOn = step.duration == ADVANCE_IMMEDIATELY;
        engine::Ref<UIAnimationComp> target = step.anim_target;
        if (UIAnimationComp* component = target.Get()) {
            component->PlayAnim(name, step.reverse);
            // Set after playing, because a clip's PlayAnim rewinds to 0. The target is fetched
            // again since a start listener may have destroyed it.
            if (startTime > 0.0f)
                if (UIAnimationComp* live = target.Get())
                    if (UIAnimComponentAnimation* clip = live->GetAnimation(name))
                        clip->CurAnimTime = startTime;
        }
        return goesOn;
    }
    case sequenceEventType::EventTypeDelay:
        return false;
    case sequenceEventType::EventTypeCallback:
        step.callback.Raise();
        return true;
    case sequenceEventType::EventTypeCustom:
        // The local shared pointer keeps the custom step alive while it runs, even if its code
        // changes the sequence.
        if (const std::shared_ptr<UIAnimCustom> custom = step.custom_animation)
            custom->Start(&step);
        return false;
    case sequenceEventType::EventTypeSound:
        PlaySound(std::string(step.anim_name));
        return true;
    }
    return false;
}

void UIAnimSequence::AdvanceEvent()
{
    if (IsFinished)
        return;
    NextIndex();
    int stepsRun = 0;
    while (IndexInside()) {
        SequenceEvent& step = *m_events[static_cast<std::size_t>(m_activeEventIndex)];
        // A looping sequence enters the same step again, so its old time has to go.
        step.timer = 0.0f;
        if (!EnterEvent(step) || IsFinished)
            return;
        // A looping sequence whose steps all go on at once would cycle for ever: after one full
        // pass it runs out as a non-looping one does.
        if (++stepsRun >= GetEventCount()) {
            m_activeEventIndex = GetEventCount();
            return;
        }
        NextIndex();
    }
}

// Running out takes one more update: the last step's completion moves the index to the count, and
// the following call sets IsFinished.
void UIAnimSequence::UpdateSequence(float deltaTime)
{
    if (IsFinished || m_paused || !m_playing || m_activeEventIndex < 0)
        return;
    if (m_activeEventIndex >= GetEventCount()) {
        m_playing = false;
        IsFinished = true;
        return;
    }
    SequenceEvent& step = *m_events[static_cast<std::size_t>(m_activeEventIndex)];
    bool completed = false;
    switch (step.type) {
    case sequenceEventType::EventTypeAnim:
        if (step.duration > 0.0f) {
            step.timer += deltaTime;
            // Surplus time is not passed on: a step of 0.5 with frames of 0.3 completes at 0.6,
            // and the next starts at 0.
            completed = step.timer >= step.duration;
        } else if (step.duration == 0.0f) {
            const UIAnimationComp* target = step.anim_target.Get();
            // A destroyed target counts as ended, so the sequence does not hang. An animation
            // step's own callback is raised only on this path, not for fixed or immediate
            // durations.
            if (!target || !target->IsAnimationPlaying(step.anim_name)) {
                step.callback.Raise();
                completed = true;
            }
        } else {
            completed = step.duration == ADVANCE_IMMEDIATELY;
        }
        break;
    case sequenceEventType::EventTypeDelay:
        if (step.duration >= 0.0f) {
            step.timer += deltaTime;
            completed = step.timer >= step.duration;
        }
        break;
    case sequenceEventType::EventTypeCustom:
        // The timer stands still at duration 0. UIAnimWaitForFinish sets the duration to 1 in
        // Start, which keeps the timer running for its minimum time.
        if (step.duration > 0.0f)
            step.timer += deltaTime;
        if (const std::shared_ptr<UIAnimCustom> custom = step.custom_animation) {
            custom->Update(deltaTime);
            completed = custom->IsFinished();
        } else {
            completed = true;
        }
        break;
    case sequenceEventType::EventTypeCallback:
    case sequenceEventType::EventTypeSound:
        completed = true;
        break;
    }
    if (completed)
        AdvanceEvent();
}

// Does not move the index. Delays, callbacks and sounds have nothing to hurry, so skipping them
// here neither raises nor plays anything.
void UIAnimSequence::SkipEventByIndex(int index)
{
    if (index < 0 || index >= GetEventCount())
        return;
    SequenceEvent& step = *m_events[static_cast<std::size_t>(index)];
    if (step.type == sequenceEventType::EventTypeCustom) {
        if (const std::shared_ptr<UIAnimCustom> custom = step.custom_animation)
            custom->SkipAnim();
    } else if (step.type == sequenceEventType::EventTypeAnim) {
        if (UIAnimationComp* target = step.anim_target.Get())
            if (UIAnimComponentAnimation* clip = target->FindPlayingAnimation(step.anim_name))
                clip->CurAnimTime = SKIP_CLIP_TIME;
    }
}

void UIAnimSequence::SkipCurrentEvent()
{
    if (IsFinished || !IndexInside())
        return;
    SkipEventByIndex(m_activeEventIndex);
    // Advances at once, so the next step is entered before the skipped clip's next update has
    // written its end pose.
    AdvanceEvent();
}

void UIAnimSequence::SkipToNextKeyEvent()
{
    // Earlier clips may still be playing, since a step can move on before its clip ends; they are
    // hurried to their end too. The cap covers an index that has run past the list.
    for (int i = std::min(m_activeEventIndex, GetEventCount()) - 1; i >= 0; --i)
        SkipEventByIndex(i);
    // Stays put if the current step is already a key step. The count limits a looping sequence
    // without key steps to one round. Callbacks and sounds passed on the way still run, because
    // AdvanceEvent enters them.
    for (int left = GetEventCount(); left > 0 && !IsFinished && IndexInside(); --left) {
        if (m_events[static_cast<std::size_t>(m_activeEventIndex)]->key_sequence)
            return;
        SkipEventByIndex(m_activeEventIndex);
        AdvanceEvent();
    }
}

// Index and flags stay as they are, so a sequence cleaned while running finishes at its next
// update.
void UIAnimSequence::Clean()
{
    for (auto& step : m_events)
        if (step->type == sequenceEventType::EventTypeAnim)
            step->anim_target = nullptr;
    m_events.clear();
}
