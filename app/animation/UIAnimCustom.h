#pragma once

#include <cstdint>
#include <string>

#include "engine/Animator.h"
#include "engine/Ref.h"

struct SequenceEvent;

/// A custom step of a sequence. The step it runs in outlives it only while the sequence is
/// listed; Start is called each time the step is reached.
class UIAnimCustom
{
public:
    virtual ~UIAnimCustom() = default;
    virtual void Start(SequenceEvent* sequenceEvent) { m_sequenceEvent = sequenceEvent; }
    virtual void Update(float deltaTime) = 0;
    /// True without a step, or once the step's timer has reached its duration.
    virtual bool IsFinished();
    virtual void SkipAnim() {}

protected:
    SequenceEvent* m_sequenceEvent = nullptr;
};

/// Waits a number of whole frames. The counter is not reset by Start.
class UIAnimSkipNextFrames : public UIAnimCustom
{
public:
    explicit UIAnimSkipNextFrames(std::uint32_t numFramesToSkip = 1) : m_numFramesToSkip(numFramesToSkip) {}
    void Update(float deltaTime) override;
    bool IsFinished() override;

private:
    std::uint32_t m_numFramesToSkip = 1;
    std::int32_t m_totalFramesElapsed = -1;
};

/// Plays a state of a model's animator and waits until that state reaches its end, and at least
/// `minDuration` seconds of step time when that is above 0. Once `model` is destroyed the step
/// finishes.
class UIAnimWaitForFinish : public UIAnimCustom
{
public:
    UIAnimWaitForFinish(engine::Animator* model, std::string anim, float minDuration);
    void Start(SequenceEvent* sequenceEvent) override;
    void Update(float deltaTime) override;
    bool IsFinished() override;

private:
    engine::Ref<engine::Animator> m_modelAnimator;
    std::string m_animName;
    float m_minDuration = -1.0f;
    bool m_finished = false;
};
