#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// One marker of a clip: at `m_time` seconds into the clip, the method named `m_functionName`
/// of the animated object's receivers is called with the parameters.
struct AnimationEvent
{
    float m_time = 0.0f;
    std::string m_functionName;
    int m_intParameter = 0;
    float m_floatParameter = 0.0f;
    std::string m_stringParameter;
};

/// Hears the clip events of the animators and animations on its scene object. Answers whether it
/// has a method of that name; an event that no receiver takes is logged as a warning.
class IAnimationEventReceiver
{
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

/// Which value of a transform a curve drives.
enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// Keys of one transform value of one child (by path below the animated object, "" for itself),
/// interpolated linearly.
struct TransformCurve
{
    struct Key
    {
        float m_time = 0.0f;
        Vector3 m_value;
    };
    std::string m_path;
    CurveProperty m_property = CurveProperty::LocalPosition;
    std::vector<Key> m_keys;

    /// Before the first key its value, after the last the last's. No keys: zero.
    Vector3 Evaluate(float time) const;
};

/// A clip: a length, whether it loops, its events in time order and its transform curves. Read
/// from JSON (the format is in content/README.md).
class AnimationClip : public Asset
{
public:
    explicit AnimationClip(std::string name = {}) : Asset(std::move(name)) {}

    float Length() const { return m_length; }
    void SetLength(float seconds) { m_length = seconds; }
    bool IsLooping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    /// Keeps the events in time order.
    void AddEvent(AnimationEvent event);
    void AddCurve(TransformCurve curve) { m_curves.push_back(std::move(curve)); }

    /// Poses the object's children at `time` seconds into the clip (wrapped when looping, else
    /// clamped); `weight` below 1 blends from their current values.
    void SampleCurves(Transform& root, float time, float weight = 1.0f) const;

    /// None, with the reason logged, for a text that is not a clip.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view json, std::string name = {});

private:
    float m_length = 1.0f;
    bool m_loop = false;
    std::vector<AnimationEvent> m_events;
    std::vector<TransformCurve> m_curves;
};

}  // namespace engine
