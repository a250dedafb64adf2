#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Vector3.h"

/// The points of one swipe with their times, as screen pixels and as fractions of the screen.
/// Nothing in the match fills it.
class SwipeInfo : public engine::Asset
{
public:
    explicit SwipeInfo(std::string name = "SwipeInfo") : engine::Asset(std::move(name)) {}

    /// Every point goes into the unfiltered list; a point equal to the last kept one is kept
    /// nowhere else.
    void AddPoint(const engine::Vector3& point, float time);

    engine::Vector3 start;
    engine::Vector3 end;
    float angle = 0.0f;
    float force = 0.0f;
    std::vector<engine::Vector3> m_vSwipPoints;
    std::vector<engine::Vector3> m_vSwipPointsNotFilteredNormalized;
    std::vector<engine::Vector3> m_vSwipPointsNormalized;
    std::vector<float> m_vSwipPointsTimes;
    bool m_bSwipeFinish = false;
    float m_StartTime = 0.0f;
    float m_EndTime = 0.0f;
};
