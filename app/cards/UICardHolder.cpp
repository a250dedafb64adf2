/*
 * Fills a holder's slot: the old widget is destroyed first, but re-adding the held one leaves it
 * alive.
 */
#include "app/cards/UICardHolder.h"

#include "engine/Object.h"

void UICardHolder::AddCardToHolder(engine::SceneObject* newCard, Node& slot)
{
    if (slot && slot.Get() != newCard) {
        engine::Object::Destroy(slot.Get());
        slot.Reset();
    }
    if (!newCard)
        return;
    newCard->GetTransform()->SetParent(GetSceneObject()->GetTransform(), false);
    slot = newCard;
}
