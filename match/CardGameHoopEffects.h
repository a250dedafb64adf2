#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"

/// Launches the card game's basket balls and counts those in flight; the card-game manager
/// raises OnAllBallEffectsCompleted every frame in which none is.
class CardGameHoopEffects : public engine::Behaviour
{
public:
    int GetNumBallsInFlight() const { return m_ballsInFlight; }

    engine::Event<> OnAllBallEffectsCompleted;

protected:
    int m_ballsInFlight = 0;
};
