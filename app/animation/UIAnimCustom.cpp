#include "app/animation/UIAnimCustom.h"

#include "app/animation/UIAnimSequence.h"

bool UIAnimCustom::IsFinished()
{
    return !m_sequenceEvent || m_sequenceEvent->duration <= m_sequenceEvent->timer;
}

void UIAnimSkipNextFrames::Update(float /*deltaTime*/)
{
    ++m_totalFramesElapsed;
}

bool UIAnimSkipNextFrames::IsFinished()
{
    return m_totalFramesElapsed >= 0 && static_cast<std::uint32_t>(m_totalFramesElapsed) >= m_numFramesToSkip;
}

UIAnimWaitForFinish::UIAnimWaitForFinish(engine::Animator* model, std::string anim, float minDuration)
    : m_modelAnimator(model), m_animName(std::move(anim)), m_minDuration(minDuration)
{
}

void UIAnimWaitForFinish::Start(SequenceEvent* sequenceEvent)
{
    UIAnimCustom::Start(sequenceEvent);
    // The animator's Play waits for its next step; applied at once, a state replayed while it
    // still holds at its end is not taken for already finished.
    if (engine::Animator* animator = m_modelAnimator.Get()) {
        animator->Play(m_animName, 0, 0.0f);
        animator->Update(0.0f);
    }
    m_finished = false;
    if (sequenceEvent)
        sequenceEvent->duration = 1.0f;
}

void UIAnimWaitForFinish::Update(float /*deltaTime*/)
{
    if (m_finished)
        return;
    const engine::Animator* animator = m_modelAnimator.Get();
    // A model destroyed under the step can never finish its state: the wait ends instead of hanging.
    if (!animator)
        m_finished = true;
    else if (const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
             state.IsName(m_animName) && state.m_normalizedTime >= 1.0f)
        m_finished = true;
}

bool UIAnimWaitForFinish::IsFinished()
{
    if (!m_finished)
        return false;
    return m_minDuration <= 0.0f || (m_sequenceEvent && m_sequenceEvent->timer >= m_minDuration);
}
