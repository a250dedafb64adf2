#pragma once

#include "engine/Behaviour.h"

/// A card object of the earlier card renderer; it has no behaviour of its own.
class Card : public engine::Behaviour
{
};
