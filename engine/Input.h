#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "engine/Event.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. Positions are in screen pixels, origin at the bottom left.
struct Touch
{
    int m_fingerId = 0;
    Vector2 m_position;
    /// Movement since the finger's previous frame; zero when it began.
    Vector2 m_deltaPosition;
    TouchPhase m_phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    /// Also the device's back button.
    Escape,
    Space,
    Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

/// The frame's input state. Input arrives in a queue (from tests now, from the window's events
/// later) and becomes visible when the engine calls BeginFrame() at the start of the next frame;
/// it then stays the same for the whole frame.
class Input
{
public:
    static constexpr KeyCode BACK_KEY = KeyCode::Escape;
    static constexpr int MOUSE_BUTTONS = 3;

    /// Called by the frame loop before anything else in a frame. A finger or key gets at most one
    /// event per frame; further queued events for it wait for the following frames, so a press
    /// and release queued together show as down in one frame and up in the next. Fingers held
    /// without news stay as Stationary; ended or cancelled ones are gone a frame later.
    static void BeginFrame();

    static int TouchCount();
    /// Throws std::out_of_range outside [0, TouchCount()).
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();
    /// When off, only the first finger down is reported until it lifts. On by default.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vector2 MousePosition();
    /// "Mouse X" and "Mouse Y": how far the mouse moved this frame, in pixels times 0.1. Any other
    /// name throws std::invalid_argument "Input Axis <name> is not setup.".
    static float GetAxis(std::string_view axisName);
    /// Buttons 0 (left), 1 (right), 2 (middle); others answer false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();
    /// Raised in BeginFrame for each key that went down, once the frame's input is in place: a
    /// behaviour that only answers a key can stay off the Update pass until then.
    static Event<KeyCode>& KeyPressed();
    /// Raised in BeginFrame when a queued touch or mouse event was applied, before any KeyPressed:
    /// what reads only the pointers can stay off the Update pass while none comes.
    static Event<>& PointerEventsApplied();
    /// The text typed since the last frame (UTF-8), all of it in one frame.
    static const std::string& InputString();

    static void QueueTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void QueueKeyDown(KeyCode key);
    static void QueueKeyUp(KeyCode key);
    static void QueueMousePosition(Vector2 position);
    static void QueueMouseButtonDown(int button);
    static void QueueMouseButtonUp(int button);
    static void QueueText(std::string_view typed);

    /// Clears the state and the queue; multi-touch back on.
    static void Reset();
};

}  // namespace engine
