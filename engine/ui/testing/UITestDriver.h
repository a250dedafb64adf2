#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class EventSystem;

/// Drives the UI as a player's finger would, through the current event system (so a hidden,
/// covered, disabled or non-interactable target does not react). Paths name a root object, then
/// children: "Canvas/Panel/OkButton".
class UITestDriver
{
public:
    explicit UITestDriver(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    /// Press and release at a screen point, at once (no frame passes). False when no event
    /// system is running.
    bool Click(const Vector2& screenPoint);
    /// Clicks the centre of the object at the path; false when it is missing or inactive.
    bool Click(std::string_view path);
    /// Press at `from`, then `steps` even moves to `to` with one frame stepped after each, then
    /// the release at `to`.
    bool Drag(const Vector2& from, const Vector2& to, int steps = 10);
    bool Drag(std::string_view fromPath, std::string_view toPath, int steps = 10);
    void Step(int frames = 1);

    /// The centre of an object's rectangle in screen pixels; none when it is missing, inactive or
    /// not a UI object.
    static std::optional<Vector2> ScreenPointOf(std::string_view path);
    static std::optional<Vector2> ScreenPointOf(const SceneObject& object);

private:
    Engine& m_engine;
    float m_frameSeconds;
};

}  // namespace engine::ui
