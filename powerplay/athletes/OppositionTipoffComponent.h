#pragma once

#include "powerplay/athletes/AthleteComponent.h"

/// Marks the opposing tip-off jumper as an opposition athlete for the factory's lookups; it has
/// no behaviour of its own.
class OppositionTipoffComponent : public AthleteComponent
{
};
