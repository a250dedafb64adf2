#pragma once

#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

class DropHandlerTour;
class ItemDragHandler;
class UICard;

/// Where the primary pointer (first mouse button, first touch, or the event system's simulated
/// pointer) is held; none when it is up.
std::optional<engine::Vector2> HeldPrimaryPointer();

/// Put on a card screen's canvas: while a card is dragged it outlines the medium card under the
/// finger and, at the drop, hands the screen the card that was covered.
class GraphicRaycasterCanvas : public engine::Behaviour
{
public:
    static constexpr const char* CARD_MED_NAME = "Card_Med(Clone)";
    static constexpr const char* DRAG_ON_CLIP = "card_med_drag_on";
    static constexpr const char* DRAG_OFF_CLIP = "card_med_drag_off";

    struct ShouldOutlineResult
    {
        bool ShouldOutline = false;
        UICard* Card = nullptr;
        ItemDragHandler* Drag = nullptr;
    };

    void DragStart(engine::SceneObject* obj);
    void DragEnd(engine::SceneObject* obj, engine::SceneObject* pointerEnter);
    /// The covered card at the drop; none once this drop's hits were consumed.
    UICard* PopLastCoveredCard();
    ShouldOutlineResult ExtractShouldOutlineInfo(const engine::ui::RaycastResult& hit) const;
    void HideOutlineOnPrevCard();

    engine::Ref<UICard> CoveredCard;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::GraphicRaycaster> m_raycaster;
    engine::ui::PointerEventData m_pointerEventData;
    engine::Ref<engine::ui::EventSystem> m_eventSystem;
    std::optional<std::vector<engine::ui::RaycastResult>> m_lastRaycastResults;
    bool m_dragActive = false;
    engine::Ref<ItemDragHandler> m_draggedCard;
    engine::Ref<UICard> m_currentOutlinedCard;
    engine::Ref<UICard> m_prevOutlinedCard;
};

/// Put on the tour player selection's canvas: hover looks on cards and the slot highlight under
/// the finger while a card is dragged.
class GraphicRaycasterCanvasTour : public engine::Behaviour
{
public:
    void DragStart(engine::SceneObject* obj);
    void DragEnd(engine::SceneObject* obj, engine::SceneObject* pointerEner);

    bool DragActive() const { return m_DragActive; }
    ItemDragHandler* DraggedCard() const { return m_draggedCard.Get(); }

    engine::Ref<UICard> m_card;
    bool m_OnTopDragObject = false;
    bool testOnDrop = false;
    engine::Ref<DropHandlerTour> testDropHandler;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static void EndHover(UICard& card, bool outline);

    engine::Ref<engine::ui::GraphicRaycaster> m_Raycaster;
    engine::Ref<engine::ui::GraphicRaycaster> m_Raycaster2;
    engine::ui::PointerEventData m_PointerEventData;
    engine::Ref<engine::ui::EventSystem> m_EventSystem;
    engine::Ref<ItemDragHandler> m_draggedCard;
    engine::Ref<UICard> m_prevCard;
    engine::Ref<UICard> m_firstCard;
    bool m_DragActive = false;
    int cardsGotten = 0;
};
