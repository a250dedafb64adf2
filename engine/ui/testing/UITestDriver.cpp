/*
 * Turns object paths into screen points and feeds presses, moves and releases at those points to
 * the current event system. A path is looked up as a scene object, and the centre of its rectangle
 * is projected through its canvas's event camera. A click happens within one call, while a drag
 * steps the engine between its moves, so the scene can change under it.
 */
#include "engine/ui/testing/UITestDriver.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

UITestDriver::UITestDriver(Engine& engine, float frameSeconds) : m_engine(engine), m_frameSeconds(frameSeconds) {}

void UITestDriver::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        m_engine.Step(m_frameSeconds);
}

std::optional<Vector2> UITestDriver::ScreenPointOf(const SceneObject& object)
{
    const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform());
    if (!rect || !object.ActiveInHierarchy())
        return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are taken as a diagonal, so their mean is the middle of the rectangle even
    // when it is rotated, wherever its pivot lies.
    const Vector3 center = (corners[0] + corners[2]) * 0.5f;
    const Canvas* canvas = Canvas::CanvasOf(object);
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, center);
}

std::optional<Vector2> UITestDriver::ScreenPointOf(std::string_view path)
{
    const SceneObject* object = SceneObject::Find(path);
    if (!object)
        return std::nullopt;
    return ScreenPointOf(*object);
}

bool UITestDriver::Click(const Vector2& screenPoint)
{
    EventSystem* system = EventSystem::Current();
    if (!system)
        return false;
    system->SimulatePointerDown(screenPoint);
    system->SimulatePointerUp(screenPoint);
    return true;
}

bool UITestDriver::Click(std::string_view path)
{
    const auto point = ScreenPointOf(path);
    // False stands both for a path that gives no point and for a missing event system.
    return point && Click(*point);
}

bool UITestDriver::Drag(const Vector2& from, const Vector2& to, int steps)
{
    EventSystem* system = EventSystem::Current();
    if (!system)
        return false;
    // A count below 1 becomes 1, which keeps the division below from being by zero and still makes
    // one move.
    steps = steps < 1 ? 1 : steps;
    system->SimulatePointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Starting at 1 skips a move to the pressed point itself; with 4 steps the fractions are
        // 0.25, 0.5, 0.75 and 1, so the last move is to the end point.
        const Vector2 point = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps));
        // Fetched anew for each move, because a stepped frame can end the event system that took
        // the press and leave `system` dangling.
        if (EventSystem* current = EventSystem::Current())
            current->SimulatePointerMove(point);
        Step();
    }
    if (EventSystem* current = EventSystem::Current())
        current->SimulatePointerUp(to);
    // True means that the press was sent; the later moves and the release are skipped without a
    // sign if the event system goes meanwhile.
    return true;
}

bool UITestDriver::Drag(std::string_view fromPath, std::string_view toPath, int steps)
{
    const auto from = ScreenPointOf(fromPath);
    const auto to = ScreenPointOf(toPath);
    // Both points are fixed before the press, so a target that moves during the drag is not
    // followed.
    return from && to && Drag(*from, *to, steps);
}

}  // namespace engine::ui
