/*
 * Passes the calls that animation clips make by function name on to the reveal's controller or,
 * for the sorting receiver, to a canvas. ReceiveAnimationEvent compares the event's name, hands
 * over its int parameter where the method takes one, and returns whether the name was known.
 */
#include "economy/drafts/CardRevealReceivers.h"

#include <string>

#include "economy/drafts/CardRevealUi.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace {

CardRevealUi* FindReveal()
{
    engine::SceneObject* pack = engine::SceneObject::Find(CardRevealUi::OBJECT_NAME);
    return pack ? pack->GetComponent<CardRevealUi>() : nullptr;
}

}  // namespace

void CardRevealAnimEnd::IntroAnimationEnded()
{
    CardRevealUi* reveal = FindReveal();
    // The controller ignores touches until its intro is done, so without it no swipe could open
    // the pack.
    if (!reveal) {
        engine::Console::Error("CardRevealAnimEnd: no \"" + std::string(CardRevealUi::OBJECT_NAME) + "\" with its reveal");
        return;
    }
    reveal->SetIntroDone();
}

bool CardRevealAnimEnd::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    if (event.m_functionName != "IntroAnimationEnded")
        return false;
    IntroAnimationEnded();
    return true;
}

// Searches when the reference is empty. A failed search is not remembered, so the next event
// searches again.
CardRevealUi* CardDraftEndEvents::Reveal()
{
    if (!m_cardRevealUi)
        m_cardRevealUi = engine::Ref<CardRevealUi>(FindReveal());
    return m_cardRevealUi.Get();
}

void CardDraftEndEvents::SkillIn(int id)
{
    if (CardRevealUi* reveal = Reveal())
        reveal->SetSkills(id);
}

void CardDraftEndEvents::AnimEnd()
{
    if (CardRevealUi* reveal = Reveal())
        reveal->ToggleExustButton(true);
}

void CardDraftEndEvents::CheckIfAnimIsDone()
{
    if (CardRevealUi* reveal = Reveal())
        reveal->CheckAnimationDone();
}

// SkillOut and AnimStart do nothing here but still count as handled; false is left for names
// outside this list.
bool CardDraftEndEvents::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    const std::string& name = event.m_functionName;
    if (name == "SkillIn")
        SkillIn(event.m_intParameter);
    else if (name == "AnimEnd")
        AnimEnd();
    else if (name == "CheckIfAnimIsDone")
        CheckIfAnimIsDone();
    else if (name == "SkillOut")
        SkillOut();
    else if (name == "AnimStart")
        AnimStart();
    else
        return false;
    return true;
}

void DraftAnimSortChange::SetSortOrder(int sort)
{
    if (engine::ui::Canvas* canvas = m_canvas.Get())
        canvas->SetSortingOrder(sort);
}

bool DraftAnimSortChange::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    if (event.m_functionName != "SetSortOrder")
        return false;
    SetSortOrder(event.m_intParameter);
    return true;
}
