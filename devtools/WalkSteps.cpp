/*
 * Gives automated walks through the game their hands and their voice: queued pointer input, waits
 * for buttons, log lines, failure texts and pictures. Press, Move and Release queue mouse and
 * touch events together; Gesture spreads them over frames, and TapPoint is a gesture of one point.
 * ButtonWait is polled once a frame until a button can be tapped.
 */
#include "devtools/WalkSteps.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "devtools/PlayerPath.h"
#include "engine/ImageConversion.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

namespace WalkSteps {

namespace {

// The window's left button is also finger 0.
constexpr int MOUSE_FINGER = 0;
// A button that moves on for this many frames is tapped where it is.
constexpr int MOVING_FRAMES = 60;

}  // namespace

void Say(const std::string& line)
{
    std::printf("[player path] %s\n", line.c_str());
    // Flushed line by line, so that a reader on a pipe sees the line at once and it survives a
    // later crash.
    std::fflush(stdout);
}

std::string PointText(const engine::Vector2& point)
{
    // The casts cut towards zero, so 12.9 prints as 12.
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
}

std::string PathOf(const engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform()->Parent(); t; t = t->Parent())
        path = t->GetSceneObject()->Name() + "/" + path;
    return path;
}

std::string OnScreen() { return "on screen: " + PlayerPath::Tappables() + "; not tappable: " + PlayerPath::Untappables(); }

std::string NoButton(const std::string& screen, const std::string& button)
{
    return "on \"" + screen + "\" no tappable button \"" + button + "\"; " + OnScreen();
}

std::string NotReached(const std::string& scene, const std::string& lastTap)
{
    return "\"" + scene + "\" was not reached" + (lastTap.empty() ? std::string() : " after the tap on " + lastTap) + " (on \"" +
           engine::SceneManager::GetActiveScene().Name() + "\"); " + OnScreen();
}

std::string ShotFolder()
{
    // getenv returns null for an unset variable, which must not reach the std::string constructor.
    const char* folder = std::getenv("DWK_PATH_SHOTS");
    return folder ? folder : "";
}

void Picture(const std::string& path)
{
    // The pixels arrive in a callback, possibly after this function has returned, so the lambda
    // keeps its own copy of the path. Without an image no file is written.
    engine::Screen::ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())},
                               [path](std::shared_ptr<engine::Texture2D> image) {
                                   if (!image)
                                       return;
                                   const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(*image);
                                   std::ofstream(path, std::ios::binary | std::ios::trunc)
                                       .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                               });
}

void Press(const engine::Vector2& point)
{
    // The position is queued ahead of the button, so that the press belongs to the new point and
    // not to the pointer's previous one.
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButtonDown(0);
    engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Began);
}

void Move(const engine::Vector2& point)
{
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Moved);
}

void Release(const engine::Vector2& point)
{
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButtonUp(0);
    engine::Input::QueueTouch(MOUSE_FINGER, point, engine::TouchPhase::Ended);
}

// Needs at least one point, because the release reads the last one. The points are taken by value,
// as the coroutine goes on using them across frames after the caller's expression has ended.
engine::Routine Gesture(std::vector<engine::Vector2> points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            Press(points[i]);
        else
            Move(points[i]);
        co_yield engine::NextFrame;
    }
    Release(points.back());
    co_yield engine::NextFrame;
    co_yield engine::NextFrame;
}

engine::Routine TapPoint(engine::Vector2 point)
{
    std::vector<engine::Vector2> points(1, point);
    co_yield Gesture(std::move(points));
}

bool ButtonWait::Ready()
{
    // Cleared at each look, so Found gives null when none of the names matches now. The names are
    // tried in order, and the first with a match wins.
    m_found = nullptr;
    for (const std::string& name : m_buttons) {
        const std::vector<engine::SceneObject*> found = PlayerPath::FindButtons(name);
        if (!found.empty()) {
            m_found = found.front();
            break;
        }
    }
    const std::optional<engine::Vector2> point = m_found ? PlayerPath::ScreenPoint(*m_found) : std::nullopt;
    // Ready needs a position from the previous look, so the first look never succeeds. The limit
    // is a squared distance: 0.25 is half a pixel, so a shift of 0.4 (0.16) counts as still and
    // one of 3 (9) as moving. The 61st moving look is accepted regardless.
    if (point && m_last && ((*point - *m_last).SqrMagnitude() < 0.25f || ++m_moving > MOVING_FRAMES))
        return true;
    // A look without a screen point empties m_last, so a button that reappears must again be seen
    // twice.
    m_last = point;
    return false;
}

}  // namespace WalkSteps
