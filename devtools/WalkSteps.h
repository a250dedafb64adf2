#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

// The steps the walks share: their lines, their taps through the input queue, the waits for a
// button and the texts of their failures. Main thread only.
namespace WalkSteps {

/// Prints a line of the walk with the prefix the walk tests look for.
void Say(const std::string& line);

/// "(x, y)" in whole pixels.
std::string PointText(const engine::Vector2& point);
/// The object's names from its root down: "Canvas/Panel/Button".
std::string PathOf(const engine::SceneObject& object);
/// What can and cannot be tapped now, for a failure: "on screen: ...; not tappable: ...".
std::string OnScreen();
/// The failure of a tap on `screen` that found none of its buttons; `button` is the first asked for.
std::string NoButton(const std::string& screen, const std::string& button);
/// The failure of a wait for `scene`; `lastTap` names the tap before it, when there was one.
std::string NotReached(const std::string& scene, const std::string& lastTap);

/// The folder the walks put their pictures in (DWK_PATH_SHOTS), or empty for none.
std::string ShotFolder();
/// Writes a picture of the next drawn frame to `path` (PNG). Only a drawn frame can be read back:
/// headless without pictures the request never finishes.
void Picture(const std::string& path);

/// The input as the window's mouse reports it: the pointer and finger 0 together.
void Press(const engine::Vector2& point);
void Move(const engine::Vector2& point);
void Release(const engine::Vector2& point);
/// The pointer pressed at the first point, moved one frame a point, released at the last; then a
/// frame for the screen to take the release.
engine::Routine Gesture(std::vector<engine::Vector2> points);
/// A tap: pressed one frame, released the next.
engine::Routine TapPoint(engine::Vector2 point);

/// The first of the buttons (names or labels, tried in order) that can be tapped, watched frame by
/// frame. A button that still slides in would leave the pointer between press and release, so it
/// counts as ready once it stands still (or, one that keeps moving, after a second).
class ButtonWait
{
public:
    explicit ButtonWait(std::vector<std::string> buttons) : m_buttons(std::move(buttons)) {}

    /// Looks again (once a frame); true once the button found is ready.
    bool Ready();
    /// The button the last look found, or none. Valid until the screen changes.
    engine::SceneObject* Found() const { return m_found; }

private:
    std::vector<std::string> m_buttons;
    engine::SceneObject* m_found = nullptr;
    std::optional<engine::Vector2> m_last;
    int m_moving = 0;
};

}  // namespace WalkSteps
