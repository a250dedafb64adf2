#pragma once

#include <vector>

/// One key of a HermiteCurve: a value at a time with its incoming and outgoing slopes.
struct HermiteKey
{
    float m_time = 0.0f;
    float m_value = 0.0f;
    float m_inTangent = 0.0f;
    float m_outTangent = 0.0f;
};

/// A curve through keys in time order, cubic Hermite between neighbours, flat before the first
/// key and after the last.
class HermiteCurve
{
public:
    HermiteCurve() = default;
    explicit HermiteCurve(std::vector<HermiteKey> keys) : m_keys(std::move(keys)) {}

    /// No keys: 0. Two keys at one time: the earlier one's value.
    float Evaluate(float time) const;
    /// The last key's time; 0 without keys.
    float Length() const { return m_keys.empty() ? 0.0f : m_keys.back().m_time; }

    std::vector<HermiteKey> m_keys;
};
