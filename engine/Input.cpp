/*
 * Collects input events as they arrive and applies them once per frame, so that queries give the
 * same answer throughout the frame. The Queue methods append to a shared state; BeginFrame clears
 * what lasted one frame, applies the queue and then raises the pointer and key events. A finger,
 * key or button takes at most one event per frame, and further ones wait for the next, so a quick
 * press and release is still seen as both. The query methods only read the state BeginFrame left.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

// One entry of the queue; which of the fields below carry meaning depends on the kind.
struct QueuedEvent
{
    enum class Kind { Touch, KeyDown, KeyUp, MousePosition, MouseDown, MouseUp };
    Kind m_kind;
    int m_id = 0;  // finger, key or button
    Vector2 m_position;
    TouchPhase m_phase = TouchPhase::Began;
};

// What every frame's start reads comes first, together, ahead of the key tables.
struct InputState
{
    std::vector<QueuedEvent> m_queue;
    std::vector<Touch> m_touches;
    bool m_multiTouch = true;
    // Whether any of the four pressed/released-this-frame tables holds a true, so a frame
    // without key or button events leaves them as they are.
    bool m_edges = false;
    // The one finger followed while multi-touch is off; empty until a finger claims it.
    std::optional<int> m_primaryFinger;
    Vector2 m_mousePosition;
    Vector2 m_mouseDelta;
    std::string m_pendingText;
    std::string m_inputString;
    // Held entries persist until the matching release, while the down and up tables are true for a
    // single frame.
    std::array<bool, Input::MOUSE_BUTTONS> m_mouseHeld{};
    std::array<bool, Input::MOUSE_BUTTONS> m_mouseDown{};
    std::array<bool, Input::MOUSE_BUTTONS> m_mouseUp{};
    std::array<bool, KEY_COUNT> m_keyHeld{};
    std::array<bool, KEY_COUNT> m_keyDown{};
    std::array<bool, KEY_COUNT> m_keyUp{};
};

// At namespace scope, so the many reads a frame need no first-use check. Not constinit: not every
// compiler the project builds with can initialise its strings at compile time.
InputState s_state;

InputState& State() { return s_state; }

// Gives nothing for None and for values outside the tables. The Queue methods drop such keys,
// which lets BeginFrame index its tables unchecked; the queries answer false for them.
std::optional<std::size_t> KeyIndex(KeyCode key)
{
    const auto index = static_cast<std::size_t>(key);
    if (key == KeyCode::None || index >= KEY_COUNT)
        return std::nullopt;
    return index;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MOUSE_BUTTONS; }

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Updates the finger's touch or adds a new one. With multi-touch off, the first finger to report
// becomes the primary one and events from others are ignored.
void ApplyTouch(InputState& state, const QueuedEvent& event)
{
    if (!state.m_multiTouch) {
        if (!state.m_primaryFinger)
            state.m_primaryFinger = event.m_id;
        if (*state.m_primaryFinger != event.m_id)
            return;
    }
    auto it = std::find_if(state.m_touches.begin(), state.m_touches.end(),
                           [&](const Touch& touch) { return touch.m_fingerId == event.m_id; });
    if (it == state.m_touches.end()) {
        // Any phase may open a touch, so a finger first heard of as Moved is still listed, with a
        // zero delta.
        state.m_touches.push_back(Touch{event.m_id, event.m_position, Vector2{}, event.m_phase});
        return;
    }
    // Began restarts the movement, so a reused finger id does not jump from its old position.
    // Otherwise a move from (10, 10) to (14, 9) gives (4, -1).
    it->m_deltaPosition = event.m_phase == TouchPhase::Began ? Vector2{} : event.m_position - it->m_position;
    it->m_position = event.m_position;
    it->m_phase = event.m_phase;
}

}  // namespace

void Input::BeginFrame()
{
    InputState& state = State();
    // Ended and cancelled touches stay listed for the frame that applied them and go here, before
    // new events are applied.
    std::erase_if(state.m_touches, [](const Touch& touch) { return IsOver(touch.m_phase); });
    // Once the primary finger has gone, the place is free and the next finger to report an event
    // can take it.
    if (state.m_primaryFinger &&
        std::none_of(state.m_touches.begin(), state.m_touches.end(),
                     [&](const Touch& touch) { return touch.m_fingerId == *state.m_primaryFinger; }))
        state.m_primaryFinger.reset();
    if (!state.m_multiTouch && !state.m_touches.empty()) {
        // Switched off while several fingers were down: keep only the first.
        if (!state.m_primaryFinger)
            state.m_primaryFinger = state.m_touches.front().m_fingerId;
        std::erase_if(state.m_touches, [&](const Touch& touch) { return touch.m_fingerId != *state.m_primaryFinger; });
    }
    for (Touch& touch : state.m_touches) {
        // The default for a finger with no event this frame; ApplyTouch overwrites it for the
        // others.
        touch.m_phase = TouchPhase::Stationary;
        touch.m_deltaPosition = Vector2{};
    }
    if (std::exchange(state.m_edges, false)) {
        state.m_keyDown.fill(false);
        state.m_keyUp.fill(false);
        state.m_mouseDown.fill(false);
        state.m_mouseUp.fill(false);
    }
    if (!state.m_pendingText.empty() || !state.m_inputString.empty()) {
        // With nothing newly typed this empties the string, so text is visible for one frame only.
        state.m_inputString = std::move(state.m_pendingText);
        state.m_pendingText.clear();
    }

    const Vector2 mouseBefore = state.m_mousePosition;
    // Most frames nothing was queued: the bookkeeping below would find nothing to apply.
    if (state.m_queue.empty()) {
        state.m_mouseDelta = state.m_mousePosition - mouseBefore;
        return;
    }
    // Taken out of the state first, so that events put off during the loop go into a fresh queue
    // rather than the one being walked.
    std::vector<QueuedEvent> queue = std::move(state.m_queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state.m_queue.clear();
    std::vector<int> touchedFingers;
    // Marks the keys that have had their event this frame. With down, up, down queued for one key,
    // this frame applies the first down, the next the up and the third the last down, in the order
    // they came.
    std::array<bool, KEY_COUNT> keyUsed{};
    std::array<bool, MOUSE_BUTTONS> buttonUsed{};
    std::vector<KeyCode> pressed;
    bool pointerApplied = false;
    for (const QueuedEvent& event : queue) {
        switch (event.m_kind) {
        case QueuedEvent::Kind::Touch:
            if (std::find(touchedFingers.begin(), touchedFingers.end(), event.m_id) != touchedFingers.end()) {
                state.m_queue.push_back(event);
                break;
            }
            touchedFingers.push_back(event.m_id);
            ApplyTouch(state, event);
            pointerApplied = true;
            break;
        case QueuedEvent::Kind::KeyDown:
        case QueuedEvent::Kind::KeyUp: {
            const auto index = static_cast<std::size_t>(event.m_id);
            if (keyUsed[index]) {
                state.m_queue.push_back(event);
                break;
            }
            keyUsed[index] = true;
            const bool down = event.m_kind == QueuedEvent::Kind::KeyDown;
            // A repeated down for a held key sets no new edge and is not reported as pressed,
            // though it uses up the key's turn for this frame.
            if (down && !state.m_keyHeld[index]) {
                state.m_keyDown[index] = state.m_edges = true;
                pressed.push_back(static_cast<KeyCode>(event.m_id));
            }
            if (!down && state.m_keyHeld[index])
                state.m_keyUp[index] = state.m_edges = true;
            state.m_keyHeld[index] = down;
            break;
        }
        case QueuedEvent::Kind::MouseDown:
        case QueuedEvent::Kind::MouseUp: {
            const auto index = static_cast<std::size_t>(event.m_id);
            if (buttonUsed[index]) {
                state.m_queue.push_back(event);
                break;
            }
            buttonUsed[index] = true;
            const bool down = event.m_kind == QueuedEvent::Kind::MouseDown;
            if (down && !state.m_mouseHeld[index])
                state.m_mouseDown[index] = state.m_edges = true;
            if (!down && state.m_mouseHeld[index])
                state.m_mouseUp[index] = state.m_edges = true;
            state.m_mouseHeld[index] = down;
            pointerApplied = true;
            break;
        }
        case QueuedEvent::Kind::MousePosition:
            // Positions are never put off: all queued ones are applied and the last one stands.
            state.m_mousePosition = event.m_position;
            pointerApplied = true;
            break;
        }
    }
    state.m_mouseDelta = state.m_mousePosition - mouseBefore;
    // Raised after the whole queue is applied, so listeners see the finished state of the frame.
    // Anything they queue waits for the next BeginFrame.
    if (pointerApplied)
        PointerEventsApplied().Raise();
    for (const KeyCode key : pressed)
        KeyPressed().Raise(key);
}

// Kept outside InputState, so Reset leaves its listeners in place.
Event<>& Input::PointerEventsApplied()
{
    static Event<> s_applied;
    return s_applied;
}

Event<KeyCode>& Input::KeyPressed()
{
    static Event<KeyCode> s_keyPressed;
    return s_keyPressed;
}

int Input::TouchCount() { return static_cast<int>(State().m_touches.size()); }

// The reference points into the live list, so it holds only until BeginFrame or Reset changes that
// list.
const Touch& Input::GetTouch(int index)
{
    const auto& touches = State().m_touches;
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of bounds");
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return State().m_touches; }
bool Input::MultiTouchEnabled() { return State().m_multiTouch; }
// Touches already listed are not trimmed here; the next BeginFrame does that.
void Input::SetMultiTouchEnabled(bool enabled) { State().m_multiTouch = enabled; }

Vector2 Input::MousePosition() { return State().m_mousePosition; }

// A pointer that moved 30 pixels to the right gives 3.0 for "Mouse X". Any name other than the two
// handled here throws.
float Input::GetAxis(std::string_view axisName)
{
    // The default mouse axes: the pointer's movement this frame in pixels, times their sensitivity.
    constexpr float MOUSE_SENSITIVITY = 0.1f;
    if (axisName == "Mouse X")
        return State().m_mouseDelta.x * MOUSE_SENSITIVITY;
    if (axisName == "Mouse Y")
        return State().m_mouseDelta.y * MOUSE_SENSITIVITY;
    throw std::invalid_argument("Input Axis " + std::string(axisName) + " is not setup.");
}

bool Input::GetMouseButton(int button)
{
    return ValidButton(button) && State().m_mouseHeld[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && State().m_mouseDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && State().m_mouseUp[static_cast<std::size_t>(button)];
}

bool Input::GetKey(KeyCode key)
{
    const auto index = KeyIndex(key);
    return index && State().m_keyHeld[*index];
}

bool Input::GetKeyDown(KeyCode key)
{
    const auto index = KeyIndex(key);
    return index && State().m_keyDown[*index];
}

bool Input::GetKeyUp(KeyCode key)
{
    const auto index = KeyIndex(key);
    return index && State().m_keyUp[*index];
}

// Covers keys and mouse buttons; touches do not count.
bool Input::AnyKey()
{
    const InputState& state = State();
    return std::find(state.m_keyHeld.begin(), state.m_keyHeld.end(), true) != state.m_keyHeld.end() ||
           std::find(state.m_mouseHeld.begin(), state.m_mouseHeld.end(), true) != state.m_mouseHeld.end();
}

bool Input::AnyKeyDown()
{
    const InputState& state = State();
    return std::find(state.m_keyDown.begin(), state.m_keyDown.end(), true) != state.m_keyDown.end() ||
           std::find(state.m_mouseDown.begin(), state.m_mouseDown.end(), true) != state.m_mouseDown.end();
}

// Finger ids are not range-checked, since touches are found by searching a list and not by
// indexing a table.
void Input::QueueTouch(int fingerId, Vector2 position, TouchPhase phase)
{
    State().m_queue.push_back({QueuedEvent::Kind::Touch, fingerId, position, phase});
}

void Input::QueueKeyDown(KeyCode key)
{
    if (const auto index = KeyIndex(key))
        State().m_queue.push_back({QueuedEvent::Kind::KeyDown, static_cast<int>(*index), {}, {}});
}

void Input::QueueKeyUp(KeyCode key)
{
    if (const auto index = KeyIndex(key))
        State().m_queue.push_back({QueuedEvent::Kind::KeyUp, static_cast<int>(*index), {}, {}});
}

void Input::QueueMousePosition(Vector2 position)
{
    State().m_queue.push_back({QueuedEvent::Kind::MousePosition, 0, position, {}});
}

void Input::QueueMouseButtonDown(int button)
{
    if (ValidButton(button))
        State().m_queue.push_back({QueuedEvent::Kind::MouseDown, button, {}, {}});
}

void Input::QueueMouseButtonUp(int button)
{
    if (ValidButton(button))
        State().m_queue.push_back({QueuedEvent::Kind::MouseUp, button, {}, {}});
}

// Text bypasses the event queue: pieces typed between two frames are joined and appear together in
// the next one.
void Input::QueueText(std::string_view typed) { State().m_pendingText.append(typed); }

const std::string& Input::InputString() { return State().m_inputString; }

// Also drops events still queued and turns multi-touch back on.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
