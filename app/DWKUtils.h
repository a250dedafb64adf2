#pragma once

#include "gamedata/GameDataUtils.h"
#include "storage/playerstate/ProgressionCurves.h"

/// Helpers that many screens and managers share. Stateless; main thread. The curves and the model
/// look-ups live below the app shell, where the models that need them can reach them.
class DWKUtils : public ProgressionCurves, public GameDataUtils
{
};
