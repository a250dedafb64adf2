#pragma once

// Who a card skill affects. Declared here, below the card data, because the game-wide constants
// map each target to the one a reflected skill hits.
enum class SkillTarget : int
{
    Self = 0,
    Team = 1,
    Teammates = 2,
    TeammateRandom = 3,
    TeammateBestAtk = 4,
    TeammateBestDef = 5,
    TeammateGuards = 6,
    TeammateForwards = 7,
    TeammateCenters = 8,
    Opponents = 9,
    OpponentRandom = 10,
    OpponentBestAtk = 11,
    OpponentBestDef = 12,
    OpponentGuards = 13,
    OpponentForwards = 14,
    OpponentCenters = 15,
    NumSkillTargets = 16,
};
