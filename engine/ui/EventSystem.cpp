/*
 * Finds what lies under each touch or the mouse and turns the changes since the last frame into
 * calls on the handlers there. Update lets the first registered system run Process, which moves a
 * pointer, raycasts, and then handles press and release, hover and drag in that order. The
 * Simulate calls take the same steps without an input source. What a pointer is over, pressed on
 * and dragging lives in its PointerEventData in m_pointers, so one frame continues where the last
 * stopped. Handlers may disable the system midway, so a DispatchScope keeps those entries alive
 * until the outermost delivery ends.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Time.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {
namespace {

// Constant-initialised: asked twice a frame, it needs no first-use check.
constinit std::vector<EventSystem*> s_systems;

std::vector<EventSystem*>& Registry() { return s_systems; }

// Negative when a comes first.
int Compare(const RaycastResult& a, const RaycastResult& b)
{
    const BaseRaycaster* ma = a.m_module.Get();
    const BaseRaycaster* mb = b.m_module.Get();
    // Ranks whole raycasters, so it applies only to hits from two different ones. It goes from
    // coarse to fine: a camera depth of 5 beats one of 2 whatever the sorting orders of the hits
    // are.
    if (ma != mb && ma && mb) {
        const IUICamera* ca = ma->EventCamera();
        const IUICamera* cb = mb->EventCamera();
        if (ca && cb && ca->Depth() != cb->Depth())
            return ca->Depth() > cb->Depth() ? -1 : 1;
        if (ma->SortOrderPriority() != mb->SortOrderPriority())
            return ma->SortOrderPriority() > mb->SortOrderPriority() ? -1 : 1;
        if (ma->RenderOrderPriority() != mb->RenderOrderPriority())
            return ma->RenderOrderPriority() > mb->RenderOrderPriority() ? -1 : 1;
    }
    if (a.m_sortingOrder != b.m_sortingOrder)
        return a.m_sortingOrder > b.m_sortingOrder ? -1 : 1;
    // Depths are comparable only within one canvas tree; hits under different roots fall through
    // to the distance.
    if (a.m_depth != b.m_depth && ma && mb && ma->RootRaycaster() == mb->RootRaycaster())
        return a.m_depth > b.m_depth ? -1 : 1;
    if (a.m_distance != b.m_distance)
        return a.m_distance < b.m_distance ? -1 : 1;
    return a.m_index < b.m_index ? -1 : a.m_index > b.m_index ? 1 : 0;
}

// The replaced press moves to m_lastPress, which the next press reads to count multi-clicks. After
// a press and release on A it holds A; the early return keeps a second clearing from overwriting
// that with null.
void SetPointerPress(PointerEventData& data, SceneObject* value)
{
    if (data.m_pointerPress.Get() == value)
        return;
    data.m_lastPress = data.m_pointerPress;
    data.m_pointerPress = Ref<SceneObject>(value);
}

SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b)
{
    if (!a || !b)
        return nullptr;
    // Going up from a, the first object also found at or above b is the innermost shared one. Both
    // walks start at the object itself, so if b is a child of a the answer is a; separate trees
    // give null.
    for (Transform* ta = a->GetTransform(); ta; ta = ta->Parent())
        for (Transform* tb = b->GetTransform(); tb; tb = tb->Parent())
            if (ta == tb)
                return ta->GetSceneObject();
    return nullptr;
}

}  // namespace

bool BaseInput::MousePresent() const
{
    // Once seen, the mouse stays seen even when it returns to (0, 0).
    if (!m_mouseSeen) {
        const Vector2 p = MousePosition();
        m_mouseSeen = p.x != 0.0f || p.y != 0.0f || Input::GetMouseButton(0) || GetMouseButtonDown(0);
    }
    return m_mouseSeen;
}

// Systems stand in the order they were enabled. When the first is disabled the next takes over,
// and on its return it joins at the back.
EventSystem* EventSystem::Current() { return Registry().empty() ? nullptr : Registry().front(); }

void EventSystem::SetInput(std::shared_ptr<BaseInput> input)
{
    // A null source is replaced with a BaseInput by the next Process. The system may be resting,
    // so it is woken to read the new source.
    m_input = std::move(input);
    SetNeedsUpdate(true);
}

void EventSystem::OnEnable()
{
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
    // The listener is what ends the rest that Update begins; 0 means none is registered.
    if (m_pointerEvents == 0)
        m_pointerEvents = Input::PointerEventsApplied().Add([this] { SetNeedsUpdate(true); }, this);
    SetNeedsUpdate(true);
}

void EventSystem::OnDisable()
{
    std::erase(Registry(), this);
    Input::PointerEventsApplied().Remove(m_pointerEvents);
    m_pointerEvents = 0;
    // Pointers held while disabled are forgotten; nothing is delivered for them.
    if (m_dispatchDepth > 0)
        m_forgetPointers = true;
    else
        m_pointers.clear();
}

void EventSystem::EndDispatch()
{
    // Deliveries nest when a handler calls a Simulate method. The inner one takes the depth from 2
    // to 1 and leaves the pointers alone, since the outer one still refers to its own. Once
    // requested, the forgetting happens even if the system was enabled again meanwhile.
    if (--m_dispatchDepth > 0 || !m_forgetPointers)
        return;
    m_forgetPointers = false;
    m_pointers.clear();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected)
{
    SceneObject* old = m_selected.Get();
    if (old == selected)
        return;
    // Set first, so a deselect handler that asks for the selection sees the new one.
    m_selected = Ref<SceneObject>(selected);
    if (old) {
        PointerEventData data;
        ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    }
}

// The type test is exact: a derived source can change without a pointer event being applied to
// Input, so nothing would wake the system, and it stays on the Update pass.
void EventSystem::Update()
{
    if (Current() == this)
        Process();
    // Reading the engine's own input with no touch and no mouse, a frame delivers nothing: it rests
    // until a pointer event is applied.
    if (m_input && typeid(*m_input) == typeid(BaseInput) && Input::Touches().empty() && !m_input->MousePresent())
        SetNeedsUpdate(false);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const
{
    results.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::All())
        if (raycaster->IsActiveAndEnabled())
            raycaster->Raycast(data, results);
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return Compare(a, b) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    // Answers from the object last entered, without a new raycast.
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->PointerEnter() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const
{
    const auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::Pointer(int pointerId, bool& created)
{
    // The lookup inserts an empty slot for an unknown id, and the null test tells new from known.
    // Callers keep the reference while handlers may add pointers; a std::map does not move its
    // entries for that.
    auto& slot = m_pointers[pointerId];
    created = !slot;
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->m_pointerId = pointerId;
    }
    return *slot;
}

void EventSystem::MovePointer(PointerEventData& data, const Vector2& position, bool fresh)
{
    // The delta is taken before the position is overwritten. A fresh pointer gets none, as it has
    // no earlier position to measure from.
    data.m_delta = fresh ? Vector2::Zero() : position - data.m_position;
    data.m_position = position;
    data.m_button = InputButton::Left;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    // Cleared first, so without a valid hit the pointer is over nothing and does not keep the
    // previous object.
    data.m_pointerCurrentRaycast = RaycastResult{};
    for (const RaycastResult& result : results)
        if (result.IsValid()) {
            data.m_pointerCurrentRaycast = result;
            break;
        }
}

void EventSystem::Process()
{
    if (!IsActiveAndEnabled())
        return;
    if (!m_input)
        m_input = std::make_shared<BaseInput>();
    const std::vector<Touch> touches = m_input->Touches();
    // Most frames have no pointer at all: nothing is delivered, so nothing needs holding.
    if (touches.empty() && !m_input->MousePresent())
        return;
    // A handler may call SetInput; this copy keeps the source alive for the rest of the frame.
    const std::shared_ptr<BaseInput> input = m_input;
    DispatchScope dispatch(*this);
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            // A handler of the previous finger may have disabled the system.
            if (!IsActiveAndEnabled())
                return;
            bool created = false;
            PointerEventData& data = Pointer(touch.m_fingerId, created);
            const bool pressed = touch.m_phase == TouchPhase::Began;
            const bool released = touch.m_phase == TouchPhase::Ended || touch.m_phase == TouchPhase::Canceled;
            // A finger first met midway, such as one already down when the system was enabled,
            // counts as fresh too.
            MovePointer(data, touch.m_position, pressed || created);
            ProcessPress(data, pressed, released, true);
            // The release has already sent the exits, so hover and drag are skipped; a hover step
            // would enter the object again.
            if (released)
                m_pointers.erase(touch.m_fingerId);
            else if (IsActiveAndEnabled()) {
                ProcessMove(data);
                ProcessDrag(data);
            }
        }
        return;
    }
    bool created = false;
    // Unlike a finger's, the mouse's entry stays after a release, so hovering goes on and the next
    // press can be counted as a multi-click.
    PointerEventData& data = Pointer(MOUSE_POINTER_ID, created);
    MovePointer(data, input->MousePosition(), created);
    ProcessPress(data, input->GetMouseButtonDown(0), input->GetMouseButtonUp(0), false);
    if (!IsActiveAndEnabled())
        return;
    ProcessMove(data);
    ProcessDrag(data);
}

void EventSystem::SimulatePointerDown(const Vector2& position, int pointerId)
{
    if (!IsActiveAndEnabled())
        return;
    DispatchScope dispatch(*this);
    bool created = false;
    PointerEventData& data = Pointer(pointerId, created);
    MovePointer(data, position, true);
    ProcessPress(data, true, false, true);
    if (!IsActiveAndEnabled())
        return;
    ProcessMove(data);
    ProcessDrag(data);
}

void EventSystem::SimulatePointerMove(const Vector2& position, int pointerId)
{
    if (!IsActiveAndEnabled() || !m_pointers.contains(pointerId))
        return;
    DispatchScope dispatch(*this);
    PointerEventData& data = *m_pointers[pointerId];
    MovePointer(data, position, false);
    ProcessMove(data);
    if (IsActiveAndEnabled())
        ProcessDrag(data);
}

void EventSystem::SimulatePointerUp(const Vector2& position, int pointerId)
{
    if (!IsActiveAndEnabled() || !m_pointers.contains(pointerId))
        return;
    DispatchScope dispatch(*this);
    PointerEventData& data = *m_pointers[pointerId];
    MovePointer(data, position, false);
    // Only the release runs at the final position; a jump on the way up sends no drag. The entry
    // is erased last because data refers to it.
    ProcessPress(data, false, true, true);
    m_pointers.erase(pointerId);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touchLike)
{
    SceneObject* over = data.CurrentObject();
    if (pressed) {
        data.m_eligibleForClick = true;
        data.m_delta = Vector2::Zero();
        data.m_dragging = false;
        data.m_useDragThreshold = true;
        data.m_pressPosition = data.m_position;
        data.m_pointerPressRaycast = data.m_pointerCurrentRaycast;
        if (data.PointerEnter() != over) {
            HandlePointerExitAndEnter(data, over);
            data.m_pointerEnter = Ref<SceneObject>(over);
        }
        // A press on the selected object, or on a child without a deselect handler of its own,
        // keeps the selection. This comes before the down event, so a down handler that selects
        // its own object is not undone.
        if (m_selected.Get() && ExecuteEvents::GetEventHandler<IDeselectHandler>(over) != m_selected.Get())
            SetSelectedGameObject(nullptr);
        SceneObject* newPressed =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
        // When nobody takes the down, the click handler counts as pressed, so the release can
        // match it.
        if (!newPressed)
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::UnscaledTime();
        // Must run before SetPointerPress replaces m_lastPress. Presses at 1.00 s and 1.25 s are
        // 0.25 s apart and count 2; a third at 1.60 s is 0.35 s later and starts again at 1.
        if (newPressed && newPressed == data.m_lastPress.Get())
            data.m_clickCount = now - data.m_clickTime < MULTI_CLICK_SECONDS ? data.m_clickCount + 1 : 1;
        else
            data.m_clickCount = 1;
        SetPointerPress(data, newPressed);
        data.m_rawPointerPress = Ref<SceneObject>(over);
        data.m_clickTime = now;
        data.m_pointerDrag = Ref<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        if (SceneObject* drag = data.PointerDrag())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                    &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        over = data.CurrentObject();
        ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress(), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // The click handler found from the object now under the pointer must be the pressed
        // object. If a child takes the down and only its parent handles clicks, the two differ and
        // no click is sent.
        if (data.PointerPress() && data.PointerPress() == upHandler && data.m_eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(data.PointerPress(), data, &IPointerClickHandler::OnPointerClick);
        const bool wasDragging = data.PointerDrag() && data.m_dragging;
        if (wasDragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(data.CurrentObject(), data, &IDropHandler::OnDrop);
        data.m_eligibleForClick = false;
        SetPointerPress(data, nullptr);
        data.m_rawPointerPress.Reset();
        // By now the press is cleared but m_dragging is still set. The drag object is asked for
        // again because the drop handler has run in between.
        if (wasDragging && data.PointerDrag())
            ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag(), data, &IEndDragHandler::OnEndDrag);
        data.m_dragging = false;
        data.m_pointerDrag.Reset();
        // A lifted finger is over nothing, so everything hovered is left. The mouse stays where it
        // is and re-enters only if the object under it has changed.
        if (touchLike) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (data.CurrentObject() != data.PointerEnter()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, data.CurrentObject());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) { HandlePointerExitAndEnter(data, data.CurrentObject()); }

void EventSystem::ProcessDrag(PointerEventData& data)
{
    if (!data.IsPointerMoving() || !data.PointerDrag())
        return;
    if (!data.m_dragging) {
        const float threshold = static_cast<float>(m_pixelDragThreshold);
        // Squares are compared to save the root: with a threshold of 10, 9 pixels give 81 and
        // wait, while 6 across and 8 up give 100 and start. The distance runs from the press, so
        // slow moves add up.
        const bool start = !data.m_useDragThreshold ||
                           (data.m_pressPosition - data.m_position).SqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.PointerDrag(), data, &IBeginDragHandler::OnBeginDrag);
            data.m_dragging = true;
        }
    }
    if (!data.m_dragging || !data.PointerDrag())
        return;
    // Dragging another object than the pressed one, such as a list by a button in it, ends the
    // press early and rules out the click. If they are the same object, the press stays until the
    // release.
    if (data.PointerPress() != data.PointerDrag()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.m_eligibleForClick = false;
        SetPointerPress(data, nullptr);
        data.m_rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag(), data, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget)
{
    if (!newEnterTarget || !data.PointerEnter()) {
        // Copied because an exit handler may cause another delivery that changes m_hovered.
        const std::vector<Ref<SceneObject>> hovered = data.m_hovered;
        for (const auto& object : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.m_hovered.clear();
        if (!newEnterTarget) {
            data.m_pointerEnter.Reset();
            return;
        }
    }
    if (data.PointerEnter() == newEnterTarget)
        return;
    // The common root and its parents contain both objects, so they receive neither exit nor
    // enter.
    SceneObject* commonRoot = FindCommonRoot(data.PointerEnter(), newEnterTarget);
    if (SceneObject* old = data.PointerEnter()) {
        // The whole chain is gathered before any handler runs, so a handler that changes parents
        // does not disturb the walk.
        std::vector<Ref<SceneObject>> chain;
        for (Transform* t = old->GetTransform(); t; t = t->Parent()) {
            if (commonRoot && t->GetSceneObject() == commonRoot)
                break;
            chain.emplace_back(t->GetSceneObject());
        }
        for (const auto& object : chain) {
            ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.m_hovered, [&](const Ref<SceneObject>& h) { return h.Get() == object.Get(); });
        }
    }
    // Set before the enter handlers run, so they already see the new object as the one entered.
    data.m_pointerEnter = Ref<SceneObject>(newEnterTarget);
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = newEnterTarget->GetTransform(); t && t->GetSceneObject() != commonRoot; t = t->Parent())
        chain.emplace_back(t->GetSceneObject());
    for (const auto& object : chain) {
        ExecuteEvents::Execute<IPointerEnterHandler>(object.Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.m_hovered.push_back(object);
    }
}

}  // namespace engine::ui
