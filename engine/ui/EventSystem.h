#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Where the event system reads pointers from each frame: the engine's Input by default.
class BaseInput
{
public:
    virtual ~BaseInput() = default;
    virtual std::vector<Touch> Touches() const { return Input::Touches(); }
    /// The mouse counts once it has moved off the origin or pressed a button.
    virtual bool MousePresent() const;
    virtual Vector2 MousePosition() const { return Input::MousePosition(); }
    virtual bool GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
    virtual bool GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }

private:
    mutable bool m_mouseSeen = false;
};

/// Turns pointers into UI events. The first running event system is the current one; each frame
/// (its Update runs before other components') it reads touches, else the mouse, raycasts through
/// every running raycaster and delivers enter/exit, down, up, click, begin-drag, drag, drop and
/// end-drag to the innermost handlers (see EventInterfaces.h). While it reads the engine's Input
/// and there is neither a touch nor a mouse, it stays off the Update pass until a pointer event
/// is applied. A drag starts once the pointer has
/// moved the drag threshold (10 pixels) from the press; on release the drop comes before the drag's
/// end. Disabled, it delivers nothing, also to the Simulate calls. A handler that disables it
/// while an event is being delivered stops what comes after that press or release; the pointers
/// are forgotten once the delivery ends, so the one being delivered stays valid until then.
class EventSystem : public UIBehaviour
{
public:
    static constexpr int EXECUTION_ORDER = -1000;
    static constexpr int MOUSE_POINTER_ID = -1;
    /// The pointer the Simulate calls drive unless told otherwise.
    static constexpr int SIMULATED_POINTER_ID = -100;
    /// Presses on the same object closer together than this count as one multi-click.
    static constexpr float MULTI_CLICK_SECONDS = 0.3f;

    static EventSystem* Current();

    /// Replaces the input source (tests use fakes); null goes back to the engine's Input.
    void SetInput(std::shared_ptr<BaseInput> input);

    /// Every running raycaster's hits at the pointer, ordered as drawn: higher sorting order
    /// first, then (within one canvas tree) the one drawn later, then the nearer.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    /// Whether the pointer is over a UI object now (the mouse when no id is given).
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;
    /// The pointer's state, or none when it is not known.
    const PointerEventData* GetPointerData(int pointerId) const;

    /// The object that holds the focus (a text field being typed in), or none. Selecting another
    /// one, or a press outside it, sends it OnDeselect.
    SceneObject* CurrentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(SceneObject* selected);

    /// A touch-like pointer, delivered at once (no frame needs to pass).
    void SimulatePointerDown(const Vector2& position, int pointerId = SIMULATED_POINTER_ID);
    void SimulatePointerMove(const Vector2& position, int pointerId = SIMULATED_POINTER_ID);
    void SimulatePointerUp(const Vector2& position, int pointerId = SIMULATED_POINTER_ID);

    /// Reads the input source and delivers this frame's events; Update calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Pointer(int pointerId, bool& created);
    void MovePointer(PointerEventData& data, const Vector2& position, bool fresh);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touchLike);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnterTarget);
    void ReleaseAll();
    void EndDispatch();

    // Holds the pointers alive while one is being delivered (handlers may disable the system).
    class DispatchScope
    {
    public:
        explicit DispatchScope(EventSystem& system) : m_system(system) { ++m_system.m_dispatchDepth; }
        ~DispatchScope() { m_system.EndDispatch(); }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        EventSystem& m_system;
    };

    int m_pixelDragThreshold = 10;
    int m_dispatchDepth = 0;
    bool m_forgetPointers = false;
    std::shared_ptr<BaseInput> m_input;
    ListenerId m_pointerEvents = 0;
    std::map<int, std::unique_ptr<PointerEventData>> m_pointers;
    Ref<SceneObject> m_selected;
};

}  // namespace engine::ui
