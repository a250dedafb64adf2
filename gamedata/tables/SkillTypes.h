/*
 * Names the moments at which a card skill fires and the things it can change; SkillsDataResource
 * turns table texts into these members by comparing names, not numbers.
 */
#pragma once

#include "core/game/SkillTarget.h"

/// When a card skill takes effect.
enum class SkillActivation : int
{
    None = 0,
    Losing = 1,
    Winning = 2,
    QuarterStart = 3,
    QuarterEnd = 4,
    DuringOneOnOne = 5,
    AfterOneOnOne = 6,
    AthletePoints = 7,
    WinOneOnOne = 8,
    WinOneOnOneTeam = 9,
    LoseOneOnOne = 10,
    LoseOneOnOneTeam = 11,
    WinClutch = 12,
    LoseClutch = 13,
    HustlePoint = 14,
    LessThanXTeamPoints = 15,
    XPointsConceded = 16,
    GameStart = 17,
    Custom = 18,
    // The loader's name table lists this member too, so "NUM_SKILL_ACTIVATIONS" in a row reads as
    // value 19.
    NumSkillActivations = 19,
};

/// What a card skill changes.
enum class SkillAffectedStat : int
{
    Attack = 0,
    Defense = 1,
    Both = 2,
    Silver = 3,
    Fame = 4,
    Locked = 5,
    ThreePointChance = 6,
    MvpXp = 7,
    TeamChemistry = 8,
    EnergyCost = 9,
    DefensivePowerPlaySpeed = 10,
    FreeClutchRetry = 11,
    NoOpponentCaptainSkill = 12,
    ShowOneOnOneChoice = 13,
    ReflectDebuff = 14,
    NumSkillAffectedStats = 15,
};
