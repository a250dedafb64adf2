#pragma once

#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class CardRevealUi;
namespace engine::ui {
class Canvas;
}

/// On the object whose intro clip ends the reveal's intro: from then on touches count.
class CardRevealAnimEnd : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    /// Finds "3dPack" and its controller.
    void IntroAnimationEnded();
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

/// On the draft animator's object: each card's clip reports through it.
class CardDraftEndEvents : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    void SkillIn(int id);
    void AnimEnd();
    void CheckIfAnimIsDone();
    void SkillOut() {}
    void AnimStart() {}
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    /// None: the controller on "3dPack", found at the first event.
    engine::Ref<CardRevealUi> m_cardRevealUi;

private:
    CardRevealUi* Reveal();
};

/// Moves its canvas in the drawing order at the points of a clip that ask for it.
class DraftAnimSortChange : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    void SetSortOrder(int sort);
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    engine::Ref<engine::ui::Canvas> m_canvas;
};
