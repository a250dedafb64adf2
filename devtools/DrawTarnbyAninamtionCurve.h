#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

/// A test scene's curve of key points and tangents: samples it and, while selected in an editor,
/// draws it with its axes through the debug lines (nothing is drawn headless).
class DrawTarnbyAninamtionCurve : public engine::Behaviour
{
public:
    static constexpr int TICK_COUNT = 1000;
    static constexpr float AXIS_LENGTH = 1000.0f;
    static constexpr const char* SCALE_CLIP_NAME = "CurveScale";

    /// Keys (time, value, in-tangent, out-tangent) of `points` with `control1` (in, out) as their
    /// tangents; a key without a tangent pair is flat.
    std::vector<engine::Vector4> Curve() const;
    /// Cubic Hermite between the keys, flat outside them; 0 without keys.
    float Evaluate(float time) const;
    /// With at least two keys, `m_nPoints` samples evenly from time 0 up to (not including) the
    /// last key's time replace the samples.
    void CalCurve();
    /// Tick lines, the two axes, and with at least two samples a cross at every key and the
    /// polyline through the samples.
    void OnDrawGizmosSelected() const;
    /// A clip on the object's legacy animation that drives the x and y of its local scale with
    /// `m_animationCurve1` (z stays as it is now); none, logged, without an animation component.
    std::shared_ptr<engine::AnimationClip> CreateAnimation();

    std::vector<engine::Vector2> points = {{0.0f, 2.0f}, {0.9f, 2.0f}, {1.2f, 0.8f}, {1.3f, 0.9f}, {1.4f, 0.8f}};
    std::vector<engine::Vector2> control1 = {{0.0f, 0.0f}, {0.0f, 4.0f}, {4.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    int m_nPoints = 1000;
    float m_scaleGizmo = 0.1f;
    float m_scaleAxesLines = 1.0f;
    engine::Color m_colorTicks = engine::Color::Grey();
    engine::Color m_colorAxisX = engine::Color::Red();
    engine::Color m_colorAxisY = engine::Color::Green();
    engine::Color m_colorKeys = engine::Color::Yellow();
    engine::Color m_colorCurve = engine::Color::White();
    engine::Ref<engine::Animation> anim;
    /// Keys (time, value, in-tangent, out-tangent), evaluated as `Evaluate` does.
    std::vector<engine::Vector4> m_animationCurve1;

    /// (time, value) samples of the last CalCurve.
    std::vector<engine::Vector2> m_curvePoints;
};
