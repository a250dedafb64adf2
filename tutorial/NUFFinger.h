#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class UIAnimationComp;
namespace engine {
class Camera;
class SceneObject;
class Transform;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The tutorial's pointing hand: a tap loop on one point, or a swipe loop in which the hand
/// travels from a start to an end point while a dotted line grows behind it, then fades. All
/// points are in the local space of the hand's parent rectangle. It runs on unscaled time, so it
/// keeps going in slow motion and while the match is paused. Main thread only.
class NUFFinger : public engine::Behaviour
{
public:
    enum class FingerState : int
    {
        FingerInvisible = 0,
        FingerIn = 1,
        FingerDoingIn = 2,
        FingerTouch = 3,
        FingerMove = 4,
        FingerOut = 5,
        FingerStartTap = 6,
        FingerTap = 7,
    };

    static constexpr const char* SEQUENCE_NAME = "nuffinger";
    static constexpr const char* HAND_IN_ANIM = "nuf_hand_in";
    static constexpr const char* TOUCH_IN_ANIM = "touch_in";
    /// Enough dots for a swipe across the whole reference screen (960 units).
    static constexpr int TEMPLATE_SEGMENTS = 40;
    static constexpr float TEMPLATE_SEGMENT_LENGTH = 24.0f;
    static constexpr float MATCH_SWIPE_TIME = 0.75f;
    static constexpr float ATHLETE_HEAD_HEIGHT = 1.4f;
    static constexpr float RAD_TO_DEG = 57.29578f;
    /// The hand's canvas order: above the screens, the HUD, stories and popups (10), below the
    /// loading overlay (20) that covers a change of scene.
    static constexpr int TOP_SORTING_ORDER = 15;
    static constexpr float HAND_SIZE = 100.0f;
    static constexpr float TOUCH_SIZE = 64.0f;
    /// The finger's tip in the hand's picture, a fraction of its size from the bottom left.
    static constexpr engine::Vector2 HAND_TIP{0.36f, 0.97f};
    static constexpr const char* HAND_SPRITE = "Sprites/UI/nuf_hand";
    static constexpr const char* TOUCH_SPRITE = "Sprites/UI/nuf_touch";
    static constexpr const char* DOT_SPRITE = "Sprites/UI/nuf_dot";

    /// Where a finger points, in screen pixels (origin at the bottom left): a tap at `m_from`
    /// (`m_to` the same point) or a swipe from `m_from` to `m_to`.
    struct Pointing
    {
        engine::Vector2 m_from;
        engine::Vector2 m_to;
        bool m_tap = true;
        /// The hand's alpha now: its loop fades it out before each repeat.
        float m_alpha = 1.0f;
    };
    /// The first finger whose loop runs on a shown hand, for tools that follow the lessons; none
    /// when no finger is shown.
    static std::optional<Pointing> Shown();
    /// The objects the lessons lift above their dimmers for the player to tap or look at.
    static std::vector<engine::SceneObject*> Highlighted();
    /// This finger's points, while its loop runs on a shown hand.
    std::optional<Pointing> Pointed() const;
    /// The screen point of a point in the hand's parent (the set-ups' local space).
    std::optional<engine::Vector2> ScreenPointOf(const engine::Vector3& local) const;

    /// A finger from the built-in template (a full-size root; the hand, on a canvas of its own
    /// above everything else, with its line of segments laid down the line's vertical axis, the
    /// touch mark and the hand's picture) under `parent`, initialised with the camera (the main
    /// camera when none). Lives until its object is destroyed.
    static NUFFinger* Create(engine::Transform* parent, engine::Camera* camera);

    /// Stores the camera (the main one when none) also when already initialised; the first call
    /// collects the line's segments and span.
    void Init(engine::Camera* camera = nullptr);

    // Set-ups never change the state, so a running loop takes the new points at once.
    void Setup(const engine::Vector3& start, const engine::Vector3& end, float lengthTime);
    void Setup(const engine::Vector3& position);
    void Setup(engine::ui::RectTransform* targetNode, const engine::Vector3& anchor);
    void Setup(engine::ui::RectTransform* startNode, engine::ui::RectTransform* endNode, const engine::Vector3& startAnchor,
               const engine::Vector3& endAnchor, float lengthTime);
    void Setup(engine::SceneObject* start);
    void Setup(engine::SceneObject* start, engine::SceneObject* end, float startPadding, float endPadding, float lengthTime);
    /// From the match's ball to the opponents' rim; nothing without a match.
    void SetupBallToHoop(const engine::Vector2& padding);
    /// From the match's ball to the leftmost (or rightmost) team-mate on screen; nothing without a match.
    void SetupBallToAthlete(const engine::Vector2& padding, bool left);

    void StartFinger();
    void StartFingerTap();
    void Stop();
    void SetState(FingerState state) { m_state = state; }
    FingerState GetState() const { return m_state; }

    engine::Vector3 GetLocalPositionForWorldPosition(const engine::Vector3& worldPosition) const;
    engine::Vector3 GetLocalPositionForGameModel(const engine::SceneObject* model) const;
    engine::Vector2 GetLocalPositionForRect(engine::ui::RectTransform* rect, const engine::Vector3& anchor) const;
    /// Shows the segments that the hand has passed at swipe progress t.
    void SetLineSegementsProgress(float t);

    /// Screen points go into the parent without a camera (screen-space overlay canvases).
    bool UseNullCamera = false;

    // Set up with the template.
    engine::Ref<engine::ui::RectTransform> m_nufFinger;
    engine::Ref<UIAnimationComp> m_handAnimations;
    engine::Ref<UIAnimationComp> m_touchAnimations;
    engine::Ref<engine::ui::RectTransform> m_line;
    /// The hand's picture, turned to point down near the bottom edge; optional.
    engine::Ref<engine::ui::RectTransform> m_handPicture;

    // Readers.
    engine::Camera* GetCamera() const { return m_camera.Get(); }
    const engine::Vector3& FingerStart() const { return m_fingerStart; }
    const engine::Vector3& FingerEnd() const { return m_fingerEnd; }
    float SwipeTime() const { return m_swipeTime; }
    float FingerT() const { return m_fingerT; }
    int LastNumSegmentsToShow() const { return m_lastNumSegmentsToShow; }
    const engine::Vector3& LineStart() const { return m_lineStart; }
    const engine::Vector3& LineEnd() const { return m_lineEnd; }
    /// The alpha of the finger's group; 1 without one.
    float Alpha() const;
    /// The line's angle of the last swipe set-up, in degrees.
    float LineAngle() const { return m_lineAngle; }
    /// 0 when dx is exactly 0, else (π − atan2(dx, dy)) in degrees.
    static float LineAngleFor(const engine::Vector3& start, const engine::Vector3& end);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::RectTransform* HandParent() const;
    void StartAnimation();
    void StartTapAnimation();
    void ShowAnimations(bool swipe);
    void SetHandPosition(const engine::Vector3& position) const;
    void FaceTheHand() const;

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::ui::CanvasGroup> m_nufFingerCanvasGroup;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_lineSegments;
    engine::Vector3 m_fingerStart;
    engine::Vector3 m_fingerEnd;
    engine::Vector3 m_lineStart;
    engine::Vector3 m_lineEnd;
    float m_fingerT = 0.0f;
    float m_swipeTime = 1.0f;
    float m_lineAngle = 0.0f;
    int m_lastNumSegmentsToShow = 0;
    bool m_initialized = false;
    FingerState m_state = FingerState::FingerInvisible;
};
