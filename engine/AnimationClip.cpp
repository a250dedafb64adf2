/*
 * Turns a time in a clip into a pose. SampleCurves() maps the time into the clip, evaluates each
 * curve there and writes the value to the transform its path names.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/detail/AnimationJson.h"

namespace engine {

Vector3 TransformCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return Vector3::Zero();
    if (time <= m_keys.front().m_time)
        return m_keys.front().m_value;
    // Takes the first pair of keys that ends at or after `time`, so the keys must be in ascending
    // time order.
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        if (time <= b.m_time) {
            const float span = b.m_time - a.m_time;
            // With keys at 1 s and 3 s, a time of 1.5 gives t = 0.25.
            const float t = span > 0.0f ? (time - a.m_time) / span : 1.0f;
            return a.m_value + (b.m_value - a.m_value) * t;
        }
    }
    return m_keys.back().m_value;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // Inserts after events of equal time, so those keep the order in which they were added.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.m_time,
                                     [](float t, const AnimationEvent& e) { return t < e.m_time; });
    m_events.insert(at, std::move(event));
}

void AnimationClip::SampleCurves(Transform& root, float time, float weight) const
{
    if (m_curves.empty())
        return;
    float clipTime = time;
    // A looping clip of 2 s asked for 5 s is sampled at 1 s; one that doesn't loop holds its last
    // pose.
    if (m_loop && m_length > 0.0f)
        clipTime = std::fmod(std::max(time, 0.0f), m_length);
    else
        clipTime = std::clamp(time, 0.0f, std::max(m_length, 0.0f));
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (const TransformCurve& curve : m_curves) {
        Transform* target = curve.m_path.empty() ? &root : root.Find(curve.m_path);
        // A path without a matching child skips just this curve.
        if (!target)
            continue;
        const Vector3 value = curve.Evaluate(clipTime);
        switch (curve.m_property) {
        case CurveProperty::LocalPosition:
            target->SetLocalPosition(Vector3::Lerp(target->LocalPosition(), value, weight));
            break;
        case CurveProperty::LocalEulerAngles:
            target->SetLocalEulerAngles(weight >= 1.0f ? value : Vector3::Lerp(target->LocalEulerAngles(), value, weight));
            break;
        case CurveProperty::LocalScale:
            target->SetLocalScale(Vector3::Lerp(target->LocalScale(), value, weight));
            break;
        }
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view json, std::string name)
{
    return detail::AnimationJson::ReadClip(json, std::move(name));
}

}  // namespace engine
