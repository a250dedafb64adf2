/*
 * Gives visual feedback on cards while another card is dragged over them. Both canvas classes
 * subscribe to the drag events while enabled, and between start and end their Update raycasts from
 * the held pointer and walks the hits. GraphicRaycasterCanvas outlines a qualifying card and keeps
 * the last hits, from which PopLastCoveredCard later works out the covered card.
 * GraphicRaycasterCanvasTour plays hover clips instead and tells the slot under the pointer that a
 * drag has entered or left it.
 */
#include "app/cards/GraphicRaycasterCanvas.h"

#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/DropHandler.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "engine/Input.h"

using engine::SceneObject;
using engine::ui::RaycastResult;

// Asks the sources in a fixed order: touch, then mouse button, then simulated pointer. The first
// one held gives the position, so a touch wins over a mouse button pressed at the same time.
std::optional<engine::Vector2> HeldPrimaryPointer()
{
    if (engine::Input::TouchCount() > 0)
        return engine::Input::GetTouch(0).m_position;
    if (engine::Input::GetMouseButton(0))
        return engine::Input::MousePosition();
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current())
        if (const auto* pointer = events->GetPointerData(engine::ui::EventSystem::SIMULATED_POINTER_ID))
            if (pointer->m_rawPointerPress || pointer->m_dragging)
                return pointer->m_position;
    return std::nullopt;
}

namespace {

UICard* CardOf(const RaycastResult& hit)
{
    SceneObject* object = hit.GameObject();
    return object ? object->GetComponent<UICard>() : nullptr;
}

bool Named(const RaycastResult& hit, const char* name)
{
    SceneObject* object = hit.GameObject();
    return object && object->Name() == name;
}

bool IsDropArea(const RaycastResult& hit)
{
    return Named(hit, ItemDragHandler::TOP_DRAG_TARGET) || Named(hit, ItemDragHandler::BOTTOM_DRAG_TARGET);
}

void StopClip(UICard& card, const char* clip)
{
    if (card.Animations)
        card.Animations->StopAnim(clip);
}

void PlayOnce(UICard& card, const char* clip)
{
    // Callers run this every frame while a card is hovered, and without the playing check the clip
    // would restart each time and never get past its start.
    if (card.Animations && !card.Animations->IsAnimationPlaying(clip))
        card.Animations->PlayAnimByName(clip);
}

}  // namespace

void GraphicRaycasterCanvas::OnEnable()
{
    ItemDragHandler::onDragStart().Add(this, &GraphicRaycasterCanvas::DragStart);
    ItemDragHandler::onDragEnd().Add(this, &GraphicRaycasterCanvas::DragEnd);
}

void GraphicRaycasterCanvas::OnDisable()
{
    ItemDragHandler::onDragStart().Remove(this, &GraphicRaycasterCanvas::DragStart);
    ItemDragHandler::onDragEnd().Remove(this, &GraphicRaycasterCanvas::DragEnd);
}

void GraphicRaycasterCanvas::Start()
{
    m_raycaster = GetSceneObject()->GetComponent<engine::ui::GraphicRaycaster>();
    m_eventSystem = GetSceneObject()->GetComponent<engine::ui::EventSystem>();
}

void GraphicRaycasterCanvas::DragStart(SceneObject* obj)
{
    // Drops the result of the previous drag, so a reader cannot take an old covered card for one
    // from this drag.
    CoveredCard = nullptr;
    m_dragActive = true;
    m_draggedCard = obj ? obj->GetComponent<ItemDragHandler>() : nullptr;
}

void GraphicRaycasterCanvas::DragEnd(SceneObject* /*obj*/, SceneObject* /*pointerEnter*/)
{
    // Only the flag is cleared. The dragged card and the last hits stay, because
    // PopLastCoveredCard still needs both to judge which card was covered.
    m_dragActive = false;
}

void GraphicRaycasterCanvas::Update()
{
    const std::optional<engine::Vector2> pointer = m_dragActive ? HeldPrimaryPointer() : std::nullopt;
    if (!pointer) {
        // First frame after the drag ended or the pointer was lifted. If nobody has consumed the
        // hits yet they are popped here, which also clears the outline; the pop empties them, so
        // later idle frames skip this.
        if (m_lastRaycastResults)
            PopLastCoveredCard();
        return;
    }
    if (!m_raycaster)
        return;
    m_currentOutlinedCard = nullptr;
    m_pointerEventData = engine::ui::PointerEventData();
    m_pointerEventData.m_position = *pointer;
    std::vector<RaycastResult> hits;
    m_raycaster->Raycast(m_pointerEventData, hits);
    m_lastRaycastResults = hits;
    for (const RaycastResult& hit : hits) {
        const ShouldOutlineResult info = ExtractShouldOutlineInfo(hit);
        if (!info.ShouldOutline)
            continue;
        info.Card->SetOutline(true);
        PlayOnce(*info.Card, DRAG_ON_CLIP);
        // The current card must be set before the hide call and the previous one after it, since
        // the hide call compares the two. With qualifying hits A then B, A is outlined first, then
        // B becomes current, A is hidden and B alone stays outlined.
        m_currentOutlinedCard = info.Card;
        HideOutlineOnPrevCard();
        m_prevOutlinedCard = info.Card;
    }
    // Covers the frame in which no hit qualified: the current card is null, so the card outlined
    // earlier loses its outline.
    HideOutlineOnPrevCard();
}

GraphicRaycasterCanvas::ShouldOutlineResult GraphicRaycasterCanvas::ExtractShouldOutlineInfo(
    const RaycastResult& hit) const
{
    UICard* card = CardOf(hit);
    if (!card || !Named(hit, CARD_MED_NAME))
        return {};
    ItemDragHandler* drag = card->GetSceneObject()->GetComponent<ItemDragHandler>();
    const ItemDragHandler* dragged = m_draggedCard.Get();
    // A card without a drag handler always qualifies. One with a handler needs an active drag, and
    // then either its own same-home switch or a target different from the dragged card's. If the
    // dragged card is gone, the target test counts as passed.
    const bool outline =
        !drag || (drag->ActiveDrag() && (drag->TurnOnOutlineOfCardAtSameHome ||
                                         (dragged ? drag->Target() != dragged->Target() : true)));
    if (!outline)
        return {};
    return {true, card, drag};
}

void GraphicRaycasterCanvas::HideOutlineOnPrevCard()
{
    UICard* prev = m_prevOutlinedCard.Get();
    if (!prev || prev == m_currentOutlinedCard.Get())
        return;
    StopClip(*prev, DRAG_ON_CLIP);
    prev->SetEvolveReady(false);
    prev->SetOutline(false);
}

// Replays the stored hits through the same test as Update and takes the first that qualifies,
// clearing its outline. The result stays in CoveredCard until the next drag starts or the next pop
// that has hits.
UICard* GraphicRaycasterCanvas::PopLastCoveredCard()
{
    if (!m_lastRaycastResults)
        return nullptr;
    CoveredCard = nullptr;
    for (const RaycastResult& hit : *m_lastRaycastResults) {
        const ShouldOutlineResult info = ExtractShouldOutlineInfo(hit);
        if (!info.ShouldOutline)
            continue;
        if (UICard* prev = m_prevOutlinedCard.Get()) {
            StopClip(*prev, DRAG_ON_CLIP);
            prev->SetEvolveReady(false);
        }
        info.Card->SetOutline(false);
        CoveredCard = info.Card;
        break;
    }
    // Emptying the hits makes the pop one-shot: a second call for the same drop returns null at
    // the top.
    m_lastRaycastResults.reset();
    return CoveredCard.Get();
}

void GraphicRaycasterCanvasTour::OnEnable()
{
    ItemDragHandler::onDragStart().Add(this, &GraphicRaycasterCanvasTour::DragStart);
    ItemDragHandler::onDragEnd().Add(this, &GraphicRaycasterCanvasTour::DragEnd);
}

void GraphicRaycasterCanvasTour::OnDisable()
{
    ItemDragHandler::onDragStart().Remove(this, &GraphicRaycasterCanvasTour::DragStart);
    ItemDragHandler::onDragEnd().Remove(this, &GraphicRaycasterCanvasTour::DragEnd);
}

void GraphicRaycasterCanvasTour::Start()
{
    m_Raycaster = GetSceneObject()->GetComponent<engine::ui::GraphicRaycaster>();
    m_Raycaster2 = m_Raycaster;
    m_EventSystem = GetSceneObject()->GetComponent<engine::ui::EventSystem>();
}

void GraphicRaycasterCanvasTour::DragStart(SceneObject* obj)
{
    m_DragActive = true;
    m_draggedCard = obj ? obj->GetComponent<ItemDragHandler>() : nullptr;
}

// Swaps the hover clip for the one that plays on leaving. The outline is cleared only on request,
// because DragEnd leaves it as it is.
void GraphicRaycasterCanvasTour::EndHover(UICard& card, bool outline)
{
    StopClip(card, GraphicRaycasterCanvas::DRAG_ON_CLIP);
    if (card.Animations)
        card.Animations->PlayAnimByName(GraphicRaycasterCanvas::DRAG_OFF_CLIP);
    if (outline)
        card.SetOutline(false);
}

void GraphicRaycasterCanvasTour::Update()
{
    if (!m_DragActive || !m_Raycaster)
        return;
    const std::optional<engine::Vector2> pointer = HeldPrimaryPointer();
    if (!pointer)
        return;
    m_PointerEventData = engine::ui::PointerEventData();
    m_PointerEventData.m_position = *pointer;
    std::vector<RaycastResult> hits;
    m_Raycaster->Raycast(m_PointerEventData, hits);

    const ItemDragHandler* dragged = m_draggedCard.Get();
    for (const RaycastResult& hit : hits) {
        if (Named(hit, GraphicRaycasterCanvas::CARD_MED_NAME)) {
            m_card = CardOf(hit);
            UICard* card = m_card.Get();
            ItemDragHandler* drag = card ? card->GetSceneObject()->GetComponent<ItemDragHandler>() : nullptr;
            // Two team-slot cards: no hover between them.
            if (drag && dragged && drag->Target() == dragged->Target() &&
                dragged->Target() == ItemDragHandler::TOP_DRAG_TARGET)
                continue;
            // A medium card without a drag handler gets no hover clip of its own, but moving onto
            // it still ends the hover of the card before it.
            if (!drag) {
                if (UICard* prev = m_prevCard.Get())
                    EndHover(*prev, true);
            } else if (card) {
                PlayOnce(*card, GraphicRaycasterCanvas::DRAG_ON_CLIP);
            }
            // Remembers only the first card hovered in this drag; DragEnd resets the counter and
            // uses the card to lift its darkening.
            if (cardsGotten == 0) {
                m_firstCard = card;
                cardsGotten = 1;
            }
            if (UICard* prev = m_prevCard.Get(); prev && prev != card)
                EndHover(*prev, true);
            m_prevCard = card;
        } else {
            m_card = nullptr;
        }
        // Overwritten for each hit that gets this far, so after the loop it describes the last of
        // them.
        m_OnTopDragObject = IsDropArea(hit);
    }

    testOnDrop = false;
    for (const RaycastResult& hit : hits) {
        if (!IsDropArea(hit))
            continue;
        // The slot held so far is told to leave before it is replaced, otherwise moving straight
        // from one slot to another would leave the first highlighted. The same slot gets an exit
        // and a fresh enter every frame.
        if (DropHandlerTour* slot = testDropHandler.Get())
            slot->DragExit();
        testDropHandler = hit.GameObject()->GetComponent<DropHandlerTour>();
        testOnDrop = true;
    }
    // Without a drop area among the hits, the slot from an earlier frame is still held and is told
    // that the drag has left.
    if (DropHandlerTour* slot = testDropHandler.Get()) {
        if (testOnDrop)
            slot->DragEnter();
        else
            slot->DragExit();
    }
}

void GraphicRaycasterCanvasTour::DragEnd(SceneObject* /*obj*/, SceneObject* /*pointerEner*/)
{
    cardsGotten = 0;
    // The drag is over whether or not a card was hovered: a stale flag would keep the next
    // frames raycasting for a drag that no longer exists.
    m_draggedCard = nullptr;
    m_DragActive = false;
    UICard* prev = m_prevCard.Get();
    if (!prev)
        return;
    EndHover(*prev, false);
    m_card = nullptr;
    m_prevCard = nullptr;
    // The darkening is lifted only from the first hovered card, and only if it reports being the
    // top object.
    if (UICard* first = m_firstCard.Get(); first && first->IsTopObject())
        first->DarkenatorActive(false);
}
