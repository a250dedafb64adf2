#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

/// A team's strip as the scene sets it up: its id with its kit and stadium colours.
struct TEAM_STRIP
{
    int id = 0;
    std::vector<engine::Color> colours;
    std::vector<engine::Color> stadium_colours;
};

/// One colour set as the scene sets it up.
struct TEAM_STRIP_COLOUR
{
    int id = 0;
    engine::Color primary;
    engine::Color secondary;
    engine::Color stadium_primary;
    engine::Color stadium_secondary;
    std::vector<int> banned_strips;
};

/// The two teams' strips and the colour sets, all set in the scene.
class TeamStripManager : public engine::Behaviour
{
public:
    const TEAM_STRIP& GetTeamStrip(bool player) const { return player ? player_strip : opponent_strip; }

    TEAM_STRIP player_strip;
    TEAM_STRIP opponent_strip;
    std::vector<TEAM_STRIP_COLOUR> strip_colours;
};
