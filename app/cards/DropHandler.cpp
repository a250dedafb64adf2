/*
 * Turns a pointer release over a drop area into an event other code can subscribe to. The release
 * counts only while the dragged object has an ItemDragHandler whose drag is active, and the name
 * of the object under the pointer then decides the outcome. DropHandler raises one event on a
 * match and another on a mismatch; DropHandlerTour raises its event only on a match and also
 * drives a highlight object that DragEnter shows and DragExit hides.
 */
#include "app/cards/DropHandler.h"

#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "engine/ui/PointerEventData.h"

using engine::SceneObject;

engine::Event<SceneObject*>& DropHandler::onDrop()
{
    // Built on the first call, so a subscriber that runs during static initialisation still finds
    // a live event.
    static engine::Event<SceneObject*> event;
    return event;
}

engine::Event<SceneObject*, SceneObject*>& DropHandler::onDropDifferentTarget()
{
    static engine::Event<SceneObject*, SceneObject*> event;
    return event;
}

ItemDragHandler* DropHandler::ActiveDragOf(const engine::ui::PointerEventData& data)
{
    SceneObject* dragged = data.PointerDrag();
    ItemDragHandler* drag = dragged ? dragged->GetComponent<ItemDragHandler>() : nullptr;
    return drag && drag->ActiveDrag() ? drag : nullptr;
}

void DropHandler::OnDrop(engine::ui::PointerEventData& data)
{
    ItemDragHandler* drag = ActiveDragOf(data);
    SceneObject* under = data.CurrentObject();
    if (!drag || !under)
        return;
    if (under->Name() == drag->Target())
        onDrop().Raise(drag->GetSceneObject());
    else
        onDropDifferentTarget().Raise(drag->GetSceneObject(), under);
}

bool DropHandlerTour::m_dropped = false;

engine::Event<SceneObject*, SceneObject*, int>& DropHandlerTour::onDrop()
{
    static engine::Event<SceneObject*, SceneObject*, int> event;
    return event;
}

ItemDragHandler* DropHandlerTour::Accepted(const engine::ui::PointerEventData& data, SceneObject*& under)
{
    under = data.CurrentObject();
    ItemDragHandler* drag = DropHandler::ActiveDragOf(data);
    // Matches is a plain name comparison, so an unnamed object is turned away here before it could
    // equal an unset target name.
    return drag && under && !under->Name().empty() ? drag : nullptr;
}

bool DropHandlerTour::Matches(const ItemDragHandler& drag, const SceneObject& under)
{
    return under.Name() == drag.Target() || under.Name() == drag.Target2();
}

void DropHandlerTour::OnDrop(engine::ui::PointerEventData& data)
{
    // Runs before the drag is checked, so a release that Accepted then rejects still hides the
    // highlight and sets the flag.
    if (m_cardWhite) {
        m_dropped = true;
        m_cardWhite->SetActive(false);
    }
    SceneObject* under = nullptr;
    ItemDragHandler* drag = Accepted(data, under);
    if (!drag)
        return;
    if (Matches(*drag, *under)) {
        onDrop().Raise(drag->GetSceneObject(), under, m_dropId);
    } else if (UICard* card = drag->GetSceneObject()->GetComponent<UICard>()) {
        card->DarkenatorActive(false);
    }
}

void DropHandlerTour::OnDropEmpty(engine::ui::PointerEventData& data)
{
    DragExit();
    SceneObject* under = nullptr;
    ItemDragHandler* drag = Accepted(data, under);
    if (drag && Matches(*drag, *under))
        onDrop().Raise(drag->GetSceneObject(), under, m_dropId);
}

void DropHandlerTour::DragEnter()
{
    m_dropped = false;
    // The flag above is static, so entering one slot clears it for every slot.
    if (m_cardWhite)
        m_cardWhite->SetActive(true);
}

void DropHandlerTour::DragExit()
{
    if (m_cardWhite)
        m_cardWhite->SetActive(false);
}
