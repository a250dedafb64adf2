#include "economy/drafts/CardRevealReceivers.h"

#include <string>

#include "economy/drafts/CardRevealUi.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

void CardRevealAnimEnd::IntroAnimationEnded()
{
    engine::SceneObject* pack = engine::SceneObject::Find(CardRevealUi::OBJECT_NAME);
    CardRevealUi* reveal = pack ? pack->GetComponent<CardRevealUi>() : nullptr;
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

void CardDraftEndEvents::SkillIn(int id)
{
    if (CardRevealUi* reveal = m_cardRevealUi.Get())
        reveal->SetSkills(id);
}

void CardDraftEndEvents::AnimEnd()
{
    if (CardRevealUi* reveal = m_cardRevealUi.Get())
        reveal->ToggleExustButton(true);
}

void CardDraftEndEvents::CheckIfAnimIsDone()
{
    if (CardRevealUi* reveal = m_cardRevealUi.Get())
        reveal->CheckAnimationDone();
}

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
