#pragma once

#include "engine/Component.h"

namespace engine {

/// A 3D contact volume. The engine simulates no physics: contacts between colliders are
/// reported through Physics, by a front end or a test.
class Collider : public Component
{
};

/// A 2D contact shape; its contacts are reported through Physics like those of a Collider.
class Collider2D : public Component
{
};

}  // namespace engine
