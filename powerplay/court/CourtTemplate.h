#pragma once

#include <memory>
#include <string_view>

#include "engine/Template.h"

namespace engine {
class SceneObject;
}

/// The power-play court as a template: the part tree (arena, both hoops with their rim and
/// backboard markers and the board's collider, the ball with its model and collider, the ball
/// target, the hands, the banners, the two dunk ring effects and the twelve court effects in
/// effect-type order) is the model "Court/court" of the built-in resources, with its animator
/// controllers beside it; the builder adds the court world, hoop, backboard and ball components
/// and wires them by part name. The court world still waits for Initialise.
class CourtTemplate
{
public:
    static constexpr std::string_view TEMPLATE_NAME = "Court";
    static constexpr std::string_view MODEL_NAME = "Court/court";

    /// Adds the template "Court" to Resources (replacing one of that name) and returns it.
    static std::shared_ptr<engine::Template> Register();
    /// Instantiates the template (registering it when needed), checks that every part, hoop and
    /// animator state the game plays is there, logging an error for each one missing, and
    /// destroys the copy again. True when nothing is missing. Needs a running engine.
    static bool CheckContent();
};
