#pragma once

namespace engine::ui {

class PointerEventData;

/// Pointer events a component receives by implementing the interface. Each is delivered to the
/// innermost object under the pointer that has a running component implementing it (the event
/// bubbles up the parents until one does), except enter and exit, which every object between the
/// old and the new object under the pointer receives.
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& data) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& data) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& data) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& data) = 0; };
/// A press and a release on the same handler, with no drag of another object in between.
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& data) = 0; };
/// At the press, on the object that would be dragged.
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& data) = 0; };
/// Once the pointer has moved the drag threshold from the press.
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& data) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& data) = 0; };
/// At the release, after the drop.
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& data) = 0; };
/// At the release of a drag, on the object under the pointer, before the drag's end.
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& data) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& data) = 0; };
/// On the selected object when a press lands outside it or another object is selected.
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(PointerEventData& data) = 0; };

}  // namespace engine::ui
