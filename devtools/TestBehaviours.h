#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Camera;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class UIAnimSequenceManager;
class UIAnimationComp;

// Small components developers place in test scenes; the game's own scenes never hold them.
// Their references are set up with the scene.

/// Costs frame time on purpose: each frame a counting loop of `iterattionPerUpdate` steps.
class AddLagToUpdate : public engine::Behaviour
{
public:
    int iterattionPerUpdate = 10000000;
    int currentIndex = 0;

protected:
    void Update() override;
};

/// Holds nothing; a place for a curve asset in a test scene.
class CreateAnimCurve : public engine::Behaviour
{
};

/// Lists the text labels of the loaded scenes.
class DetectComponent : public engine::Behaviour
{
public:
    /// Replaces the list with every text label on an active object.
    void FindComponents();

    std::vector<engine::Ref<engine::ui::Text>> m_foundComponents;
};

/// Each frame: where the object is in the camera's screen space, whether it is behind the camera
/// plane, and a debug line through the camera from 10 units to its left to 10 to its right.
class IsBehindCamera : public engine::Behaviour
{
public:
    static constexpr float LINE_HALF_LENGTH = 10.0f;

    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 result;
    bool isBehindCamera = false;

protected:
    void Update() override;
};

/// Each frame the straight-line distance between two transforms.
class MeasuringTape : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    float distance = 0.0f;

protected:
    void Update() override;
};

/// Each frame turns the object between two transforms' rotations: a spherical interpolation, or
/// a turn about the vertical axis only by the yaw interpolated linearly; and reports the yaws.
class TestingQuaternions : public engine::Behaviour
{
public:
    static constexpr float INCREMENT_DEGREES = 90.0f;

    void ApplyInverse() { quaternion = engine::Quaternion::Inverse(quaternion); }
    void IncrementRotation() { quaternion = quaternion * engine::Quaternion::AngleAxis(INCREMENT_DEGREES, rotationAxis); }

    bool userSphericalInterpolation = false;
    engine::Vector3 rotationAxis{0.0f, 0.0f, 1.0f};
    float t = 0.0f;
    engine::Ref<engine::Transform> initialRotation;
    engine::Ref<engine::Transform> finalRotation;
    engine::Quaternion quaternion = engine::Quaternion::Identity();
    /// Euler y angles in degrees (0 to 360) and their remainders modulo 360.
    float initialRotationRaw = 0.0f;
    float finalRotationRaw = 0.0f;
    float initialRotationMod = 0.0f;
    float finalRotationMod = 0.0f;

protected:
    void Update() override;
};

/// Each frame turns the object to look at the point with the x and z of `m_follow`'s forward
/// direction and the height `m_offset`.
class TestLighFollowCam : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> m_follow;
    float m_offset = 0.0f;

protected:
    void Update() override;
};

/// Plays one animator state from its start on request.
class TestPlayAnimation : public engine::Behaviour
{
public:
    /// Layer 0, from the start; nothing before the scene has started.
    void PlayAnimation();

    std::string animationName;

protected:
    void Start() override;

private:
    engine::Ref<engine::Animator> m_animator;
};

/// Builds and starts the UI sequence "TestAnim": the clip "main_menu_in" to its end, a callback,
/// five seconds, the callback again.
class TestSequences : public engine::Behaviour
{
public:
    static constexpr const char* SEQUENCE_NAME = "TestAnim";
    static constexpr const char* CLIP_NAME = "main_menu_in";
    static constexpr float CALLBACK_GAP_SECONDS = 5.0f;

    void TestAnimSeq();
    /// Logs "TestCallback()".
    void TestCallback();

    engine::Ref<UIAnimSequenceManager> m_UIAnimSequenceManager;
    engine::Ref<UIAnimationComp> m_TestAnim;
};
