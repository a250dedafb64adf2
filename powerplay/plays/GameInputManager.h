#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/MatchLinks.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "powerplay/plays/SwipeInputLinks.h"

class OpportunitiesDataResource;

namespace engine {
class Camera;
class SceneObject;
class Template;
}  // namespace engine

/// The match scene's touch input: the first finger becomes at most one swipe per play, announced
/// by SwipeStarted, SwipeInput and SwipeEnded.
///
/// The match scene controller calls Initialise once at set-up, PollInputEvents every frame of the
/// power play (paused or not) and UpdateManager every unpaused frame of it, in that order; the
/// play handlers switch it on for their input window. Screen positions are pixels from the bottom
/// left; the court floor is the plane y = 0. Main thread only.
class GameInputManager : public engine::Behaviour, public IOpportunityInput, public IMatchSwipeInput
{
public:
    struct TouchPoint
    {
        explicit TouchPoint(const engine::Vector3& position) : Position(position) {}
        /// Screen pixels, z = 0.
        engine::Vector3 Position;
    };

    static constexpr float START_LINE_HEIGHT_OVER_BALL = 0.363f;
    static constexpr const char* DUNK_OPPORTUNITY = "dunk";

    static inline engine::Event<> SwipeStarted;
    /// swipeStartNormalized, swipeEndNormalized (first and last samples over the screen's width
    /// and height), groundSwipeVector (unit, on the floor, or zero), throwDirectionMat (the
    /// swipe's yaw about the vertical axis), isShot (always true here).
    static inline engine::Event<const engine::Vector3&, const engine::Vector3&, const engine::Vector3&, const engine::Quaternion&, bool>
        SwipeInput;
    static inline engine::Event<> SwipeEnded;

    /// Listens to the controller's play set-up and reads the screen's size, once.
    void Initialise() override;
    void PollInputEvents() override;
    void UpdateManager() override;
    /// Only the play type is used. A play the table lacks is logged and leaves new swipes off
    /// until the next set-up or ResetState.
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored, int layoutdifficulty);

    /// Switching off while a swipe finger is down raises SwipeEnded; the finger stays marked down
    /// until the next play resets it or it lifts while input is on again.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const { return m_enabled; }
    bool GetTouchActive() const { return m_swipeTouchActive; }
    void ResetState();

    void OnTouchesBegan(const engine::Vector3& touchPosition);
    void OnTouchesMoved(const engine::Vector3& touchPosition);
    void OnTouchesEnded();
    void OnTouchesCancelled();
    bool IsSwipeStartPositionValid(const engine::Vector3& startPos);
    /// `touchedEnded` has no effect.
    void SwipeCheck(const engine::Vector3& startPosition, const engine::Vector3& endPosition, bool touchedEnded);
    /// The mouse as the finger (button 0); the per-frame poll reads touches only.
    void DoMouseLogic();

    /// atan2(x, y) in radians, 0 near the origin.
    static float GetAngle(float x, float y);
    static engine::Matrix4x4 RotMatrixY(float angle);
    /// A distance given for a 160-dpi screen, scaled to the device's density; never shrunk.
    static int ConvertScreenPixelDistance(int pixels);

    /// Declared but never called; each throws NotImplementedException "Not implemented!!!".
    const std::vector<TouchPoint>& GetTouchPoints() const;
    void SetBiggerSwipeSizeActive(bool active);
    void DebugDisableInputTrail(bool disable);
    engine::Vector3 GetGroundIntersectPoint(const engine::Vector3& screenPosition) const;

    // Scene settings.
    bool m_useTabletValues = false;
    float m_minGestureYDistance = 0.05f;
    float m_minGestureYDistanceTab = 0.05f;
    float m_minGestureTotalDistanceTab = 0.175f;
    float m_minGestureTotalDistance = 0.15f;
    /// Moves the debug markers and places screen dots; the play needs it off.
    bool EnableDebug = false;
    engine::Ref<engine::SceneObject> m_ball;
    /// The data controller's table when none is set by Initialise.
    std::shared_ptr<const OpportunitiesDataResource> m_opportunitiesData;
    /// The play camera of every screen projection.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::SceneObject> ProjectedBallPosition;
    engine::Ref<engine::SceneObject> ProjectedEndPosition;
    engine::Ref<engine::SceneObject> DebugUIParent;
    engine::Ref<engine::SceneObject> DebugValidStartYLineUI;
    /// A screen dot, copied under DebugUIParent for each debug point.
    std::shared_ptr<const engine::Template> DebugUIPointTemplate;

    float GetScreenWidth() const { return m_screenWidth; }
    float GetScreenHeight() const { return m_screenHeight; }
    bool GetSwiped() const { return m_swiped; }
    bool GetSwipeInputEnabled() const { return m_swipeInputEnabled; }

protected:
    void OnDestroy() override;

private:
    void DoTouchLogic();
    void DoPostInputLogic();
    void PlaceDebugPoint(const engine::Vector3& screenPosition);
    void StopListening();

    bool m_enabled = false;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
    bool m_swipeInputEnabled = false;
    bool m_swipeTouchActive = false;
    std::vector<TouchPoint> m_swipeTouchPoints;
    engine::Vector3 m_swipeTouchPosition = engine::Vector3::Zero();
    bool m_swipeInputVerticalRestriction = false;
    bool m_swipeInputStartPositionRestriction = false;
    bool m_swiped = false;

    ISwipeInputMatchScene::OpportunitySetupEvent* m_setupEvent = nullptr;
    engine::ListenerId m_setupListener = 0;
};
