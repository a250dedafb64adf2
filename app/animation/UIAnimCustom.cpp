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

UIAnimWaitForFinish::UIAnimWaitForFinish(IUIAnimAnimator* model, std::string anim, float minDuration)
    : m_modelAnimator(dynamic_cast<engine::Component*>(model)), m_animName(std::move(anim)), m_minDuration(minDuration)
{
}

IUIAnimAnimator* UIAnimWaitForFinish::Animator() const
{
    return dynamic_cast<IUIAnimAnimator*>(m_modelAnimator.Get());
}

void UIAnimWaitForFinish::Start(SequenceEvent* sequenceEvent)
{
    UIAnimCustom::Start(sequenceEvent);
    if (IUIAnimAnimator* animator = Animator())
        animator->Play(m_animName, 0, 0.0f);
    m_finished = false;
    if (sequenceEvent)
        sequenceEvent->duration = 1.0f;
}

void UIAnimWaitForFinish::Update(float /*deltaTime*/)
{
    if (m_finished)
        return;
    const IUIAnimAnimator* animator = Animator();
    // A model destroyed under the step can never finish its state: the wait ends instead of hanging.
    if (!animator || (animator->IsCurrentState(0, m_animName) && animator->CurrentNormalizedTime(0) >= 1.0f))
        m_finished = true;
}

bool UIAnimWaitForFinish::IsFinished()
{
    if (!m_finished)
        return false;
    return m_minDuration <= 0.0f || (m_sequenceEvent && m_sequenceEvent->timer >= m_minDuration);
}
