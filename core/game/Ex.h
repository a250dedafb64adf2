#pragma once

#include "engine/Behaviour.h"

/// An empty placeholder component.
class Ex : public engine::Behaviour
{
protected:
    void Start() override {}
    void Update() override {}
};
