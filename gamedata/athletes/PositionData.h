#pragma once

#include <array>
#include <string_view>

/// The athletes' playing positions, sub-positions and personalities, with the position names of
/// the data tables.
class PositionData
{
public:
    enum class EAthletePosition : int
    {
        AthletePositionNotSet = -1,
        AthletePositionCenter = 0,
        AthletePositionGuard = 1,
        AthletePositionForward = 2,
        NumEAthletePositions = 3,
    };

    enum class EAthleteSubPosition : int
    {
        AthleteSubPositionNotSet = -1,
        AthleteSubPositionCenter = 0,
        AthleteSubPositionPointGuard = 1,
        AthleteSubPositionShootingGuard = 2,
        AthleteSubPositionSmallForward = 3,
        AthleteSubPositionPowerForward = 4,
        AthleteSubPositionCount = 5,
    };

    enum class EAthletePersonality : int
    {
        AthletePersonalityAbrasive = 0,
        AthletePersonalityCharismatic = 1,
        AthletePersonalityEgocentric = 2,
        AthletePersonalityIntroverted = 3,
        AthletePersonalityExtroverted = 4,
        AthletePersonalityCount = 5,
    };

    /// In position order; "COUNT" closes the list and names no position.
    static constexpr std::array<std::string_view, 4> ATHLETE_POSITION_LUT = {"CENTER", "GUARD", "FORWARD", "COUNT"};

    /// "CENTER" 0, "GUARD" 1, "FORWARD" 2, compared exactly; -1 for any other text.
    static int MapStringToAthletePosition(std::string_view position);
};
