#pragma once

#include "engine/Behaviour.h"
#include "gamedata/athletes/SkinColourData.h"

/// Holder of the athlete model's body description and pre-throw movements; it has no behaviour.
class AthleteDataResource : public engine::Behaviour
{
public:
    /// The model parts of one athlete, as a card definition carries them.
    struct AthleteBodyData
    {
        int BodyVariant = 0;
        int HeadVariant = 0;
        int HairVariant = 0;
        int BeardVariant = 0;
        int HeadAcc = 0;
        int BodyAcc = 0;
        SkinColourData::ESkinColour SkinColour = SkinColourData::ESkinColour::SKIN_COLOUR_LIGHTER;
    };

    enum class EAthletePreThrowMovement : int
    {
        PrethrowMovementNotSet = -1,
        PrethrowMovementStatic = 0,
        PrethrowMovementMovingLooping = 1,
        PrethrowMovementMovingOneway = 2,
        NumPrethrowMovements = 3,
    };
};
