/*
 * Turns the match scene's first touch into swipe events aimed at the court floor. Polling keeps
 * the finger's latest position, and sampling appends it to a path whose first and last points are
 * tested against the length rules. A path that passes is moved onto the ball, projected through
 * the play camera and raised as SwipeInput. Each play's set-up resets this state and picks the
 * rules, so it has to come before the play's touches. A touch starts a swipe only while both
 * m_enabled and m_swipeInputEnabled are on.
 */
#include "powerplay/plays/GameInputManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

namespace {

using engine::Vector3;

constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";
constexpr float ANGLE_EPSILON = 0.000001f;
// A floor vector no longer than this has no usable direction and is raised as zero.
constexpr float FLOOR_VECTOR_EPSILON = 0.00001f;

// With z fixed at 0, distances between touch positions are measured in the screen plane alone.
Vector3 TouchPosition(const engine::Vector2& position) { return {position.x, position.y, 0.0f}; }

/// Where the view ray through a screen point meets the floor; none when it runs parallel to it
/// or meets it behind the camera.
std::optional<Vector3> FloorHit(const engine::Ray& ray)
{
    const engine::Plane floor(Vector3::Up(), 0.0f);
    float enter = 0.0f;
    if (!floor.Raycast(ray, enter))
        return std::nullopt;
    return ray.GetPoint(enter);
}

}  // namespace

void GameInputManager::Initialise()
{
    // A second call drops the earlier registration first, so one set-up is not handled twice.
    StopListening();
    if (ISwipeInputMatchScene* controller = FindSingleton<ISwipeInputMatchScene>()) {
        // The pointer is kept for StopListening, so the event must stay alive until this manager
        // is destroyed or initialised again.
        m_setupEvent = &controller->GetOpportunitySetupEvent();
        m_setupListener = m_setupEvent->Add(this, &GameInputManager::OnOpportunitySetup);
    }
    // A table assigned beforehand wins. If no data controller is found the pointer stays null, and
    // OnOpportunitySetup then keeps swipes off.
    if (!m_opportunitiesData) {
        if (DWKDataController* data = FindSingleton<DWKDataController>())
            m_opportunitiesData = data->GetOpportunitiesDataResource();
    }
    // Read once: turning or resizing the screen later keeps the thresholds.
    m_screenHeight = static_cast<float>(engine::Screen::Height());
    m_screenWidth = static_cast<float>(engine::Screen::Width());
    m_swiped = false;
    m_swipeTouchActive = false;
    m_swipeInputEnabled = true;
}

void GameInputManager::OnDestroy() { StopListening(); }

void GameInputManager::StopListening()
{
    if (m_setupEvent)
        m_setupEvent->Remove(m_setupListener);
    m_setupEvent = nullptr;
    m_setupListener = 0;
}

void GameInputManager::PollInputEvents() { DoTouchLogic(); }

void GameInputManager::UpdateManager() { DoPostInputLogic(); }

void GameInputManager::DoTouchLogic()
{
    if (engine::Input::TouchCount() == 0)
        return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.m_phase) {
    case engine::TouchPhase::Began:
        OnTouchesBegan(TouchPosition(touch.m_position));
        break;
    case engine::TouchPhase::Moved:
        OnTouchesMoved(TouchPosition(touch.m_position));
        break;
    // Nothing to store, but DoPostInputLogic still samples the unchanged position in this frame.
    case engine::TouchPhase::Stationary:
        break;
    case engine::TouchPhase::Ended:
    // A cancelled touch is handled as a lift, so SwipeEnded is raised for it too.
    case engine::TouchPhase::Canceled:
        OnTouchesEnded();
        break;
    }
}

void GameInputManager::DoMouseLogic()
{
    // Movement without a held button has no effect, because OnTouchesMoved ignores it until a
    // touch has begun.
    const engine::Vector2 mouse = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0))
        OnTouchesBegan(TouchPosition(mouse));
    else if (engine::Input::GetAxis("Mouse X") != 0.0f || engine::Input::GetAxis("Mouse Y") != 0.0f)
        OnTouchesMoved(TouchPosition(mouse));
    else if (engine::Input::GetMouseButtonUp(0))
        OnTouchesEnded();
}

void GameInputManager::DoPostInputLogic()
{
    if (!m_enabled || !m_swipeTouchActive)
        return;
    // The path starts at the first unpaused frame, so a finger put down during a pause starts
    // where it is when sampling resumes. On that first sample front and back are the same point
    // and the distance is 0.
    m_swipeTouchPoints.emplace_back(m_swipeTouchPosition);
    if (!m_swiped)
        SwipeCheck(m_swipeTouchPoints.front().Position, m_swipeTouchPoints.back().Position, false);
}

void GameInputManager::OnOpportunitySetup(const std::string& opportunityType, const std::string&, bool, int)
{
    m_swiped = false;
    // A finger still down from the last play is dropped without SwipeEnded, and its moves are
    // ignored until a new touch begins.
    m_swipeTouchActive = false;
    m_swipeInputEnabled = false;
    if (!m_opportunitiesData) {
        engine::Console::Error("GameInputManager: no play table; swipes stay off", this);
        return;
    }
    try {
        const OpportunityData& play = m_opportunitiesData->GetOpportunityData(opportunityType);
        // Set only after the lookup, which throws for an unknown play; such a play keeps the false
        // from above and leaves the previous play's two rules in place.
        m_swipeInputEnabled = true;
        m_swipeInputVerticalRestriction = play.VerticalSwipeRequired;
        // An offensive "pass" must start below the line over the ball; the offensive "dunk" and a
        // defensive play may start anywhere.
        m_swipeInputStartPositionRestriction = play.Offensive && opportunityType != DUNK_OPPORTUNITY;
    } catch (const Tarnby::Core::Collections::KeyNotFoundException&) {
        // The other set-up listeners still run; this play simply takes no swipe.
        engine::Console::Error("GameInputManager: the play \"" + opportunityType + "\" is not in the play table; swipes stay off", this);
    }
}

void GameInputManager::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && m_swipeTouchActive)
        SwipeEnded.Raise();
}

// Leaves m_enabled and the two swipe rules alone, so the next touch is judged by the rules of the
// last play that was found.
void GameInputManager::ResetState()
{
    m_swiped = false;
    m_swipeTouchActive = false;
    m_swipeInputEnabled = true;
}

void GameInputManager::OnTouchesBegan(const Vector3& touchPosition)
{
    if (!m_enabled)
        return;
    // The start line is tested last because it projects the ball and may log an error, which a
    // touch refused anyway should not cause.
    if (m_swipeTouchActive || !m_swipeInputEnabled || !IsSwipeStartPositionValid(touchPosition))
        return;
    m_swipeTouchPosition = touchPosition;
    // Marked down and given an empty path before the event, so a SwipeStarted listener already
    // sees the touch as active.
    m_swipeTouchActive = true;
    m_swipeTouchPoints.clear();
    SwipeStarted.Raise();
}

void GameInputManager::OnTouchesMoved(const Vector3& touchPosition)
{
    // Only the latest position is kept; moves polled during a pause therefore add no points to the
    // path.
    if (m_enabled && m_swipeTouchActive)
        m_swipeTouchPosition = touchPosition;
}

void GameInputManager::OnTouchesEnded()
{
    if (!m_enabled || !m_swipeTouchActive)
        return;
    // Cleared before the event, so a listener that answers SwipeEnded by switching input off does
    // not raise it a second time. The path can be empty below when the whole touch fell in a
    // pause.
    m_swipeTouchActive = false;
    SwipeEnded.Raise();
    // The release position itself is not sampled.
    if (!m_swipeTouchPoints.empty() && !m_swiped)
        SwipeCheck(m_swipeTouchPoints.front().Position, m_swipeTouchPoints.back().Position, false);
}

void GameInputManager::OnTouchesCancelled()
{
    if (m_enabled && m_swipeTouchActive)
        m_swipeTouchActive = false;
}

bool GameInputManager::IsSwipeStartPositionValid(const Vector3& startPos)
{
    if (!m_swipeInputStartPositionRestriction)
        return true;
    engine::SceneObject* ball = m_ball.Get();
    engine::Camera* camera = m_camera.Get();
    if (!ball || !camera) {
        engine::Console::Error("GameInputManager: the ball or the play camera is missing", this);
        return false;
    }
    // Projected anew for each touch, so the line follows the ball and the camera.
    const Vector3 line = camera->WorldToScreenPoint(ball->GetTransform()->Position() + Vector3{0.0f, START_LINE_HEIGHT_OVER_BALL, 0.0f});
    if (EnableDebug) {
        if (engine::SceneObject* mark = DebugValidStartYLineUI.Get()) {
            Vector3 position = mark->GetTransform()->Position();
            position.y = line.y;
            mark->GetTransform()->SetPosition(position);
        }
    }
    return startPos.y < line.y;
}

void GameInputManager::SwipeCheck(const Vector3& startPosition, const Vector3& endPosition, bool)
{
    if (EnableDebug)
        PlaceDebugPoint(endPosition);

    // On a screen 2000 pixels high 0.05 asks for a rise of 100 pixels; a downward swipe has a
    // negative rise and fails. Returning here leaves m_swiped false, so the next sample tries
    // again.
    const float minRise = m_useTabletValues ? m_minGestureYDistanceTab : m_minGestureYDistance;
    if (m_swipeInputVerticalRestriction && endPosition.y - startPosition.y < minRise * m_screenHeight)
        return;
    // Both axes are measured against the screen height.
    const float minLength = m_useTabletValues ? m_minGestureTotalDistanceTab : m_minGestureTotalDistance;
    // At 2000 pixels high 0.15 means 300 pixels in any direction, which is 30% of the width on a
    // screen 1000 wide.
    if (Vector3::Distance(startPosition, endPosition) < minLength * m_screenHeight)
        return;
    // Set before the lookups, so a missing object is logged once for the play instead of on every
    // later sample.
    m_swiped = true;

    engine::SceneObject* ball = m_ball.Get();
    engine::Camera* camera = m_camera.Get();
    engine::Camera* mainCamera = engine::Camera::Main();
    if (!ball || !camera || !mainCamera) {
        engine::Console::Error("GameInputManager: the ball, the play camera or the main camera is missing", this);
        return;
    }

    // The swipe is moved so that it starts on the ball.
    const Vector3 ballOnScreen = camera->WorldToScreenPoint(ball->GetTransform()->Position());
    // Only the displacement counts: a finger going from (100, 100) to (400, 500) puts the end 300
    // pixels right of the ball and 400 above it.
    const Vector3 endOnScreen = ballOnScreen + (endPosition - startPosition);
    if (EnableDebug) {
        PlaceDebugPoint(ballOnScreen);
        PlaceDebugPoint(endOnScreen);
    }
    const engine::Ray ballRay = camera->ScreenPointToRay({ballOnScreen.x, ballOnScreen.y});
    const engine::Ray endRay = camera->ScreenPointToRay({endOnScreen.x, endOnScreen.y});
    const std::optional<Vector3> behindBall = FloorHit(ballRay);
    const std::optional<Vector3> end = FloorHit(endRay);
    if (EnableDebug) {
        if (engine::SceneObject* mark = ProjectedBallPosition.Get(); mark && behindBall)
            mark->GetTransform()->SetPosition(*behindBall);
        if (engine::SceneObject* mark = ProjectedEndPosition.Get(); mark && end)
            mark->GetTransform()->SetPosition(*end);
    }

    Vector3 ground;
    if (behindBall && end) {
        const Vector3 cameraPosition = mainCamera->GetTransform()->Position();
        // With the camera at (0, 6, -10) and the ball at (0, 1, 0), the floor behind the ball is
        // (0, 0, 2) and the middle (0, 3, -4). An end at (3, 0, 0) then gives (3, 0, 4), or (0.6,
        // 0, 0.8) as a unit vector.
        const Vector3 middle = cameraPosition + (*behindBall - cameraPosition) * 0.5f;
        ground = {end->x - middle.x, 0.0f, end->z - middle.z};
    } else {
        // Above the horizon: the view ray's own direction, flattened.
        ground = {endRay.direction.x, 0.0f, endRay.direction.z};
    }
    ground = ground.Magnitude() > FLOOR_VECTOR_EPSILON ? ground / ground.Magnitude() : Vector3::Zero();

    // The arguments are x then z, so yaw 0 points along +z. A zero vector also gives yaw 0.
    const float yaw = std::atan2(ground.x, ground.z);
    const engine::Quaternion throwDirection = engine::Quaternion::Euler(0.0f, yaw * engine::Mathf::Rad2Deg, 0.0f);

    if (SwipeInput.Empty())
        return;
    // Unlike the thresholds, each axis is divided by its own screen size: (500, 300) on 1000 by
    // 2000 becomes (0.5, 0.15).
    const Vector3 startNormalized{startPosition.x / m_screenWidth, startPosition.y / m_screenHeight, startPosition.z};
    const Vector3 endNormalized{endPosition.x / m_screenWidth, endPosition.y / m_screenHeight, endPosition.z};
    SwipeInput.Raise(startNormalized, endNormalized, ground, throwDirection, true);
}

// Dots pile up: nothing here removes them, and SwipeCheck adds one for every call.
void GameInputManager::PlaceDebugPoint(const Vector3& screenPosition)
{
    engine::SceneObject* parent = DebugUIParent.Get();
    if (!DebugUIPointTemplate || !parent)
        return;
    if (engine::SceneObject* dot = engine::Object::Instantiate(DebugUIPointTemplate, parent->GetTransform()))
        dot->GetTransform()->SetPosition({screenPosition.x, screenPosition.y, 0.0f});
}

// Measured from the y axis towards x, hence the swapped order: (1, 0) gives PI/2, (1, 1) gives
// PI/4 and (0, -1) gives PI.
float GameInputManager::GetAngle(float x, float y)
{
    if (std::fabs(x) < ANGLE_EPSILON && std::fabs(y) < ANGLE_EPSILON)
        return 0.0f;
    if (std::fabs(y) < ANGLE_EPSILON)
        return x > 0.0f ? engine::Mathf::PI * 0.5f : -engine::Mathf::PI * 0.5f;
    return std::atan2(x, y);
}

// The angle is in radians; at PI/6 the elements (0, 2) and (2, 0) are -0.5 and 0.5.
engine::Matrix4x4 GameInputManager::RotMatrixY(float angle)
{
    engine::Matrix4x4 matrix = engine::Matrix4x4::Identity();
    matrix(0, 0) = std::cos(angle);
    matrix(0, 2) = -std::sin(angle);
    matrix(2, 0) = std::sin(angle);
    matrix(2, 2) = std::cos(angle);
    return matrix;
}

int GameInputManager::ConvertScreenPixelDistance(int pixels)
{
    // At 400 dpi 10 pixels become 25, and 3 become 7.5, which the cast cuts to 7. Working in
    // double keeps the product from overflowing an int.
    const double scaled = static_cast<double>(engine::Screen::Dpi()) * pixels / 160.0;
    // Out of the int range (or not a number) the cast would be undefined.
    if (std::isnan(scaled))
        return pixels;
    const double clamped = std::clamp(scaled, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    // At 80 dpi 10 pixels scale to 5 and the maximum brings back 10.
    return std::max(static_cast<int>(clamped), pixels);
}

const std::vector<GameInputManager::TouchPoint>& GameInputManager::GetTouchPoints() const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void GameInputManager::SetBiggerSwipeSizeActive(bool) { throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED); }

void GameInputManager::DebugDisableInputTrail(bool) { throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED); }

Vector3 GameInputManager::GetGroundIntersectPoint(const Vector3&) const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}
