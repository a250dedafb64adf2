#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

/// Put on a draggable card widget: a half-transparent copy of the card follows the finger, and
/// every drag's start and end is announced class-wide (one drag at a time is expected).
class ItemDragHandler : public engine::Behaviour,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler
{
public:
    static constexpr const char* TOP_DRAG_TARGET = "top_drag_target";
    static constexpr const char* BOTTOM_DRAG_TARGET = "bottom_drag_target";
    static constexpr const char* CASH_CARD_NAME = "cash_card_med(Clone)";

    /// The dragged object.
    static engine::Event<engine::SceneObject*>& onDragStart();
    /// The dragged object and the object under the pointer at release (or none).
    static engine::Event<engine::SceneObject*, engine::SceneObject*>& onDragEnd();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void SetDraggedPosition(const engine::ui::PointerEventData& data);

    /// The component T on the object or on its nearest ancestor that has one.
    template <class T>
    static T* FindInParents(engine::SceneObject* go)
    {
        for (engine::Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
            if (T* found = t->GetSceneObject()->GetComponent<T>())
                return found;
        return nullptr;
    }

    void SetKeepDarkenator(bool keep) { m_KeepDarkenator = keep; }

    bool ActiveDrag() const { return m_bActiveDrag; }
    void ActiveDrag(bool value) { m_bActiveDrag = value; }
    std::shared_ptr<const engine::Template> DragginTemplate() const { return m_dragginTemplate; }
    void DragginTemplate(std::shared_ptr<const engine::Template> value) { m_dragginTemplate = std::move(value); }
    engine::SceneObject* DraggingIcon() const { return m_draggingIcon.Get(); }
    void DraggingIcon(engine::SceneObject* icon) { m_draggingIcon = icon; }
    const std::string& Target() const { return m_target; }
    void Target(std::string value) { m_target = std::move(value); }
    const std::string& Target2() const { return m_target2; }
    void Target2(std::string value) { m_target2 = std::move(value); }

    bool m_dragOnSurfaces = true;
    bool TurnOnOutlineOfCardAtSameHome = true;

private:
    engine::SceneObject* MakeInventoryIcon(engine::SceneObject& canvas);
    static void PlaySound(std::string_view event);

    bool m_bActiveDrag = true;
    std::shared_ptr<const engine::Template> m_dragginTemplate;
    engine::Ref<engine::SceneObject> m_draggingIcon;
    engine::Ref<engine::ui::RectTransform> m_DraggingPlane;
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    std::string m_target;
    std::string m_target2;
    bool m_KeepDarkenator = false;
};
