#pragma once

#include "engine/Behaviour.h"

/// Destroys its whole scene object `destroyTime` seconds of scaled time after it starts.
class TimedDestroy : public engine::Behaviour
{
public:
    float destroyTime = 1.0f;

protected:
    void Start() override;
};
