/*
 * Tells tests where the tutorial hand is really drawn, by building the UI draw list and finding
 * the hand's quad in it instead of relying on its transform. Look takes the measurements,
 * ScreenPointOf turns a spot on a widget into a screen point, and DrawnAt compares the two.
 * DrawnAlong first works out from the finger's state which point of the path to expect.
 */
#include "tutorial/testing/FingerChecks.h"

#include <algorithm>
#include <sstream>
#include <variant>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tutorial/NUFFinger.h"

namespace FingerChecks {
namespace {

// Works for each kind of draw command, as they all carry an m_source.
const engine::ui::Graphic* Source(const engine::ui::DrawCommand& command)
{
    return std::visit([](const auto& drawn) { return drawn.m_source; }, command);
}

// The root counts as under itself. A null graphic gives false, so a command without a source is
// treated as foreign.
bool Under(const engine::ui::Graphic* graphic, const engine::Transform* root)
{
    for (const engine::Transform* t = graphic ? graphic->GetTransform() : nullptr; t; t = t->Parent())
        if (t == root)
            return true;
    return false;
}

}  // namespace

Drawn Look(const NUFFinger& finger)
{
    Drawn drawn;
    const engine::ui::RectTransform* hand = finger.m_nufFinger.Get();
    const engine::Transform* picture = hand ? hand->Find("Picture") : nullptr;
    // Every early return hands back a result without m_found set, which DrawnAt reports as a hand
    // that is not drawn.
    if (!picture)
        return drawn;
    const engine::ui::DrawList list = engine::ui::BuildDrawList();
    // The list's size stands for "not found". The loop does not stop at a match, so the last
    // command of the picture is the one measured.
    std::size_t at = list.m_commands.size();
    for (std::size_t i = 0; i < list.m_commands.size(); ++i)
        if (const engine::ui::Graphic* source = Source(list.m_commands[i]); source && source->GetTransform() == picture)
            at = i;
    if (at == list.m_commands.size())
        return drawn;
    const auto* quad = std::get_if<engine::ui::DrawQuad>(&list.m_commands[at]);
    if (!quad)
        return drawn;
    drawn.m_found = true;
    // Topmost means that whatever is drawn after the hand belongs to the finger itself. With the
    // hand at index 7 of 10, commands 8 and 9 are tested; with the hand last, nothing is left to
    // test and the result is true.
    drawn.m_topmost = std::all_of(list.m_commands.begin() + static_cast<std::ptrdiff_t>(at) + 1, list.m_commands.end(),
                                  [&](const engine::ui::DrawCommand& command) { return Under(Source(command), finger.GetTransform()); });
    drawn.m_alpha = quad->m_color.a;
    const engine::Vector2 lo = quad->m_positions[0];
    const engine::Vector2 hi = quad->m_positions[2];
    drawn.m_bounds = engine::Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
    // Measured from corner 0 towards corner 2, not from the sorted bounds, so it follows a
    // mirrored quad: a fraction of 0.25 gives 125 between 100 and 200, but 175 between 200 and
    // 100.
    drawn.m_tip = {lo.x + (hi.x - lo.x) * NUFFinger::HAND_TIP.x, lo.y + (hi.y - lo.y) * NUFFinger::HAND_TIP.y};
    return drawn;
}

engine::Vector2 ScreenPointOf(const engine::ui::RectTransform& rect, const engine::Vector3& anchor)
{
    const auto corners = rect.GetWorldCorners();
    // Moves along the rectangle's own edges, so a rotated or scaled widget works too; an anchor of
    // (0.5, 0.5) gives its centre.
    const engine::Vector3 point = corners[0] + (corners[3] - corners[0]) * anchor.x + (corners[1] - corners[0]) * anchor.y;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(*rect.GetSceneObject());
    return engine::ui::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, point);
}

::testing::AssertionResult DrawnAt(const NUFFinger& finger, const engine::Vector2& point, float tolerance)
{
    const Drawn drawn = Look(finger);
    std::ostringstream what;
    if (!drawn.m_found)
        return ::testing::AssertionFailure() << "the hand is not drawn";
    what << "the hand's tip at (" << drawn.m_tip.x << ", " << drawn.m_tip.y << "), alpha " << drawn.m_alpha << ", "
         << (drawn.m_topmost ? "on top" : "under something") << "; wanted at (" << point.x << ", " << point.y << ")";
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Tips exactly on the screen's edge count as on screen, but a quad without width or height
    // does not.
    const bool onScreen = drawn.m_tip.x >= 0.0f && drawn.m_tip.y >= 0.0f && drawn.m_tip.x <= width && drawn.m_tip.y <= height &&
                          drawn.m_bounds.width > 0.0f && drawn.m_bounds.height > 0.0f;
    // The tolerance applies to each axis separately: with 2, an offset of (2, 2) still passes.
    const bool there = std::abs(drawn.m_tip.x - point.x) <= tolerance && std::abs(drawn.m_tip.y - point.y) <= tolerance;
    if (drawn.m_topmost && drawn.m_alpha > 0.0f && onScreen && there)
        return ::testing::AssertionSuccess() << what.str();
    return ::testing::AssertionFailure() << what.str() << (onScreen ? "" : ", off the screen");
}

::testing::AssertionResult DrawnAlong(const NUFFinger& finger, const engine::Vector2& from, const engine::Vector2& to)
{
    using State = NUFFinger::FingerState;
    // The hand waits on the start while it comes in, travels, then fades out on the end.
    float t = 0.0f;
    // Any other state leaves t at 0, the start of the path. While moving, t is FingerT capped at
    // 1: halfway from x 100 to x 300 the hand is expected at 200.
    if (finger.GetState() == State::FingerOut)
        t = 1.0f;
    else if (finger.GetState() == State::FingerMove)
        t = std::min(finger.FingerT(), 1.0f);
    return DrawnAt(finger, from + (to - from) * t);
}

}  // namespace FingerChecks
