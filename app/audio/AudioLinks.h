#pragma once

#include <optional>

#include "engine/math/Vector3.h"

/// The power play's athlete factory, as the distance-scaled sounds ask it. Found through the
/// singleton registry by interface; while none is live, sounds are measured from the world origin.
class IAudioAthletePosition
{
public:
    virtual ~IAudioAthletePosition() = default;
    /// The world position of the player's athlete in the current power play; none without one.
    virtual std::optional<engine::Vector3> PlayerAthletePosition() const = 0;
};
