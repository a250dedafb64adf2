/*
 * Scales each swipe point by the screen size of that moment and stores it raw, scaled and timed.
 */
#include "powerplay/plays/SwipeInfo.h"

#include "engine/Screen.h"

void SwipeInfo::AddPoint(const engine::Vector3& point, float time)
{
    const engine::Vector3 normalized{point.x / static_cast<float>(engine::Screen::Width()),
                                     point.y / static_cast<float>(engine::Screen::Height()), 0.0f};
    m_vSwipPointsNotFilteredNormalized.push_back(normalized);
    // Leaving here skips the time as well, so the three filtered lists keep matching indices.
    if (!m_vSwipPoints.empty() && m_vSwipPoints.back() == point)
        return;
    m_vSwipPoints.push_back(point);
    m_vSwipPointsNormalized.push_back(normalized);
    m_vSwipPointsTimes.push_back(time);
}
