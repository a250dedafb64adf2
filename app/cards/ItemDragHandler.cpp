/*
 * Moves a half-transparent copy of a card or item with the pointer, and tells listeners when a
 * drag starts and where it ends. OnBeginDrag builds the copy and picks the plane it moves on,
 * OnDrag repositions it, and OnEndDrag raises the end event and removes it. They share
 * m_draggingIcon: without an icon, moves and the end are ignored. The source object is not moved
 * here; acting on the drop is left to the listeners.
 */
#include "app/cards/ItemDragHandler.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

// The static inside the function gives all handlers one shared event, built on first use, so a
// subscriber can never reach it too early.
engine::Event<SceneObject*>& ItemDragHandler::onDragStart()
{
    static engine::Event<SceneObject*> event;
    return event;
}

engine::Event<SceneObject*, SceneObject*>& ItemDragHandler::onDragEnd()
{
    static engine::Event<SceneObject*, SceneObject*> event;
    return event;
}

void ItemDragHandler::PlaySound(std::string_view event)
{
    if (AudioManager* audio = SingletonsManager::p_instance()->GetSingleton<AudioManager>().Get())
        audio->PlaySoundEvent(event);
}

void ItemDragHandler::OnBeginDrag(engine::ui::PointerEventData& data)
{
    if (!m_bActiveDrag)
        return;
    engine::ui::Canvas* canvas = FindInParents<engine::ui::Canvas>(GetSceneObject());
    if (!canvas)
        return;
    PlaySound(AudioConstants::SFX_MENU_CARD_PICK_UP);

    SceneObject& canvasObject = *canvas->GetSceneObject();
    if (UICard* card = GetSceneObject()->GetComponent<UICard>()) {
        // An icon from a drag that did not reach OnEndDrag may still be here, so it is destroyed
        // at once, before its replacement is made.
        if (m_draggingIcon)
            engine::Object::DestroyImmediate(m_draggingIcon.Get());
        m_draggingIcon = nullptr;
        if (m_dragginTemplate) {
            // Local placement under the canvas, so the icon starts at the canvas origin.
            SceneObject* icon = engine::Object::Instantiate(m_dragginTemplate, canvasObject.GetTransform(), false);
            m_draggingIcon = icon;
            if (icon) {
                icon->GetTransform()->SetAsLastSibling();
                if (UICard* iconCard = icon->GetComponent<UICard>())
                    iconCard->Load(card->GetCardInstance());
            }
        }
        if (m_target == BOTTOM_DRAG_TARGET)
            card->ActiveIconRemove(true);
    } else if (GetSceneObject()->GetComponent<UIInventoryCard>()) {
        m_draggingIcon = MakeInventoryIcon(canvasObject);
    }

    if (SceneObject* icon = m_draggingIcon.Get()) {
        m_canvasGroup = icon->AddComponent<engine::ui::CanvasGroup>();
        m_canvasGroup->SetAlpha(0.5f);
        // An icon that caught raycasts would itself be the object under the pointer, hiding the
        // surface or drop target beneath it.
        m_canvasGroup->SetBlocksRaycasts(false);
    }
    auto* plane = dynamic_cast<engine::ui::RectTransform*>(
        (m_dragOnSurfaces ? *GetSceneObject() : canvasObject).GetTransform());
    m_DraggingPlane = plane;
    // Placement needs both the icon and the plane, so it follows them, and listeners find the icon
    // already at the pointer.
    SetDraggedPosition(data);
    onDragStart().Raise(GetSceneObject());
}

// Returns null if the scene has no card holder or there are no card tools; the drag then has no
// icon to move.
SceneObject* ItemDragHandler::MakeInventoryIcon(SceneObject& canvas)
{
    const auto* item = GetSceneObject()->GetComponent<UIInventoryCard>();
    auto holders = engine::Object::FindObjectsOfType<UICardHolder>();
    UICardHolder* holder = holders.empty() ? nullptr : holders.front();
    CardUITools* tools = CardUITools::Instance();
    if (!holder || !tools)
        return nullptr;
    holder->SizeOfCardInside(InventoryCardSize::Small);
    // Stays -1 unless the variable-XP value is found in the player's list. With values 50, 100,
    // 200 and a VariableXP of 100, the index becomes 1.
    int index = -1;
    std::optional<CardSort> sort;
    if (item->InventoryID == DWKConstants::VARIABLE_XP_CARD_INV_ID) {
        if (UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get()) {
            const std::vector<std::int32_t>& values = user->GetVariableXPCards();
            const auto found = std::find(values.begin(), values.end(), item->VariableXP);
            if (found != values.end())
                index = static_cast<int>(found - values.begin());
        }
    } else if (GetSceneObject()->Name() == CASH_CARD_NAME) {
        sort = CardSort::SortPrice;
    }
    SceneObject* icon = tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), item->InventoryID, index,
                                                                    sort);
    if (icon) {
        icon->GetTransform()->SetParent(canvas.GetTransform(), false);
        icon->GetTransform()->SetAsLastSibling();
    }
    return icon;
}

void ItemDragHandler::OnDrag(engine::ui::PointerEventData& data)
{
    if (m_draggingIcon && m_bActiveDrag)
        SetDraggedPosition(data);
}

void ItemDragHandler::SetDraggedPosition(const engine::ui::PointerEventData& data)
{
    SceneObject* icon = m_draggingIcon.Get();
    if (!icon)
        return;
    // The plane follows the surface under the pointer. Over nothing, or over an object without a
    // RectTransform, the last plane stays in use.
    if (m_dragOnSurfaces) {
        if (SceneObject* over = data.PointerEnter())
            if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(over->GetTransform()))
                m_DraggingPlane = rect;
    }
    const engine::ui::RectTransform* plane = m_DraggingPlane.Get();
    if (!plane)
        return;
    const auto point =
        engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*plane, data.m_position,
                                                                             data.PressEventCamera());
    // No point comes back when the pointer does not meet the plane, and the icon then keeps its
    // last position.
    if (point)
        icon->GetTransform()->SetPositionAndRotation(*point, plane->Rotation());
}

void ItemDragHandler::OnEndDrag(engine::ui::PointerEventData& data)
{
    // m_bActiveDrag is not consulted, so a drag switched off halfway is still ended and its icon
    // removed.
    if (!m_draggingIcon)
        return;
    if (m_canvasGroup)
        m_canvasGroup->SetBlocksRaycasts(true);
    if (UICard* card = GetSceneObject()->GetComponent<UICard>())
        card->ActiveIconRemove(false);
    onDragEnd().Raise(GetSceneObject(), data.CurrentObject());
    // Checked again because a listener of the end event may already have destroyed the icon.
    if (m_draggingIcon)
        engine::Object::Destroy(m_draggingIcon.Get());
    m_draggingIcon = nullptr;
    PlaySound(AudioConstants::SFX_MENU_CARD_PUT_DOWN);
}
