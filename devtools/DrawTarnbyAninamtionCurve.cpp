/*
 * Turns key points and tangent pairs into a curve, samples it, and either draws it as debug lines
 * or bakes a separate key list into a scale clip. Curve() packs the points into (time, value, in,
 * out) keys, which Evaluate and CalCurve hand to the shared EvalGraph. Drawing reads the samples
 * stored by the last CalCurve, so CalCurve has to run before a curve appears. CreateAnimation
 * works from m_animationCurve1 and leaves the points and samples alone.
 */
#include "devtools/DrawTarnbyAninamtionCurve.h"

#include <algorithm>

#include "app/animation/UIAnimComponentAnimation.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Console.h"
#include "engine/DebugLines.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

float LastTime(const std::vector<engine::Vector4>& keys) { return keys.empty() ? 0.0f : keys.back().x; }

}  // namespace

std::vector<engine::Vector4> DrawTarnbyAninamtionCurve::Curve() const
{
    std::vector<engine::Vector4> keys;
    keys.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Pairs go by index, with surplus control1 entries ignored. By default the second key
        // becomes {0.9, 2, 0, 4}: flat on arrival, slope 4 on leaving.
        const engine::Vector2 tangents = i < control1.size() ? control1[i] : engine::Vector2{};
        keys.push_back({points[i].x, points[i].y, tangents.x, tangents.y});
    }
    return keys;
}

float DrawTarnbyAninamtionCurve::Evaluate(float time) const { return UIAnimComponentAnimation::EvalGraph(Curve(), time); }

void DrawTarnbyAninamtionCurve::CalCurve()
{
    // Returning before the clear keeps the earlier samples when there are too few points.
    if (points.size() < 2)
        return;
    // Built once for the whole loop, whereas Evaluate rebuilds the keys on each call.
    const std::vector<engine::Vector4> curve = Curve();
    m_curvePoints.clear();
    const float step = LastTime(curve) / static_cast<float>(m_nPoints);
    for (int i = 0; i < m_nPoints; ++i) {
        const float time = step * static_cast<float>(i);
        m_curvePoints.push_back({time, UIAnimComponentAnimation::EvalGraph(curve, time)});
    }
}

void DrawTarnbyAninamtionCurve::OnDrawGizmosSelected() const
{
    using engine::DebugLines;
    using engine::Vector3;
    const float halfTick = 0.5f * m_scaleAxesLines;
    for (int x = 0; x < TICK_COUNT; ++x) {
        const auto at = static_cast<float>(x);
        DebugLines::DrawLine({at, -halfTick, 0.0f}, {at, halfTick, 0.0f}, m_colorTicks);
    }
    DebugLines::DrawLine(Vector3::Zero(), {AXIS_LENGTH, 0.0f, 0.0f}, m_colorAxisX);
    DebugLines::DrawLine(Vector3::Zero(), {0.0f, AXIS_LENGTH, 0.0f}, m_colorAxisY);
    // The key crosses depend on the samples too, although they are drawn from the live points:
    // after an edit the crosses move at once, the polyline only after CalCurve.
    if (m_curvePoints.size() < 2)
        return;
    for (const engine::Vector2& key : points) {
        const Vector3 centre{key.x, key.y, 0.0f};
        DebugLines::DrawLine(centre, centre + Vector3{m_scaleGizmo, 0.0f, 0.0f}, m_colorKeys);
        DebugLines::DrawLine(centre, centre - Vector3{m_scaleGizmo, 0.0f, 0.0f}, m_colorKeys);
        DebugLines::DrawLine(centre, centre + Vector3{0.0f, m_scaleGizmo, 0.0f}, m_colorKeys);
        DebugLines::DrawLine(centre, centre - Vector3{0.0f, m_scaleGizmo, 0.0f}, m_colorKeys);
    }
    // Writing the bound as i + 1 avoids unsigned wrap-around; n samples give n - 1 segments.
    for (std::size_t i = 0; i + 1 < m_curvePoints.size(); ++i)
        DebugLines::DrawLine({m_curvePoints[i].x, m_curvePoints[i].y, 0.0f},
                             {m_curvePoints[i + 1].x, m_curvePoints[i + 1].y, 0.0f}, m_colorCurve);
}

std::shared_ptr<engine::AnimationClip> DrawTarnbyAninamtionCurve::CreateAnimation()
{
    anim = GetComponent<engine::Animation>();
    engine::Animation* animation = anim.Get();
    if (!animation) {
        engine::Console::Warning("DrawTarnbyAninamtionCurve: no animation component on " + GetSceneObject()->Name());
        return nullptr;
    }
    // The engine's clips key whole vectors linearly, so the curve is sampled densely and z held.
    const float z = GetTransform()->LocalScale().z;
    // At least one interval, so the division below is never by zero.
    const int samples = std::max(m_nPoints, 1);
    const float length = LastTime(m_animationCurve1);
    engine::TransformCurve scale;
    scale.m_property = engine::CurveProperty::LocalScale;
    // Unlike CalCurve, this includes the end: 4 samples over length 1 give five keys, at 0, 0.25,
    // 0.5, 0.75 and 1.
    for (int i = 0; i <= samples; ++i) {
        const float time = length * static_cast<float>(i) / static_cast<float>(samples);
        const float value = UIAnimComponentAnimation::EvalGraph(m_animationCurve1, time);
        scale.m_keys.push_back({time, {value, value, z}});
    }
    auto clip = std::make_shared<engine::AnimationClip>(SCALE_CLIP_NAME);
    clip->SetLength(length);
    clip->AddCurve(std::move(scale));
    animation->AddClip(clip, SCALE_CLIP_NAME);
    return clip;
}
