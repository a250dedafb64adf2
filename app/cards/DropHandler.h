#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

class ItemDragHandler;

/// Put on a drop area: a release there is a drop when the innermost object under the pointer
/// bears the dragged card's target name, else a drop on a different target.
class DropHandler : public engine::Behaviour, public engine::ui::IDropHandler
{
public:
    /// The dragged object.
    static engine::Event<engine::SceneObject*>& onDrop();
    /// The dragged object and the object under the pointer.
    static engine::Event<engine::SceneObject*, engine::SceneObject*>& onDropDifferentTarget();

    void OnDrop(engine::ui::PointerEventData& data) override;

    /// The running drag handler of the dragged object, if any.
    static ItemDragHandler* ActiveDragOf(const engine::ui::PointerEventData& data);
};

/// Put on a tour slot, which accepts either of the dragged card's two target names.
class DropHandlerTour : public engine::Behaviour, public engine::ui::IDropHandler
{
public:
    /// The dragged object, the object under the pointer and the slot index.
    static engine::Event<engine::SceneObject*, engine::SceneObject*, int>& onDrop();
    /// A drop landed on a slot since a drag last entered one; read when the drag ends.
    static bool m_dropped;

    void OnDrop(engine::ui::PointerEventData& data) override;
    /// The same without the dropped flag and the darkening step; for layouts to bind.
    void OnDropEmpty(engine::ui::PointerEventData& data);
    void DragEnter();
    void DragExit();

    int m_dropId = 0;
    engine::Ref<engine::SceneObject> m_cardWhite;

private:
    /// The drag handler and the object under the pointer when both count, else none.
    static ItemDragHandler* Accepted(const engine::ui::PointerEventData& data, engine::SceneObject*& under);
    static bool Matches(const ItemDragHandler& drag, const engine::SceneObject& under);
};
