/*
 * Finds a position's number by exact comparison with the name table, stopping before its closing
 * "COUNT" entry.
 */
#include "gamedata/athletes/PositionData.h"

int PositionData::MapStringToAthletePosition(std::string_view position)
{
    for (int i = 0; i < static_cast<int>(EAthletePosition::NumEAthletePositions); ++i)
    {
        if (position == ATHLETE_POSITION_LUT[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}
