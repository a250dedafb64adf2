/*
 * Finds the segment around a time and blends its two keys with a cubic Hermite polynomial.
 */
#include "devtools/HermiteCurve.h"

float HermiteCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    if (m_keys.size() == 1 || time <= m_keys.front().m_time)
        return m_keys.front().m_value;
    if (time >= m_keys.back().m_time)
        return m_keys.back().m_value;
    std::size_t i = 0;
    // A time equal to an inner key's selects the segment starting there.
    while (i + 2 < m_keys.size() && time >= m_keys[i + 1].m_time)
        ++i;
    const HermiteKey& a = m_keys[i];
    const HermiteKey& b = m_keys[i + 1];
    const float d = b.m_time - a.m_time;
    if (d <= 0.0f)
        return a.m_value;
    const float u = (time - a.m_time) / d;
    // Slopes are per unit of time, so they scale by the segment's length: 4 over 0.3 becomes 1.2.
    const float m0 = d * a.m_outTangent;
    const float m1 = d * b.m_inTangent;
    return a.m_value + m0 * u + (3.0f * (b.m_value - a.m_value) - 2.0f * m0 - m1) * u * u +
           (2.0f * (a.m_value - b.m_value) + m0 + m1) * u * u * u;
}
