#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

class AthleteComponentBase;

/// Each frame tests the segment from the object to one unit ahead of it against the athlete's
/// ball test and moves a marker to the intersection point.
class TestAthleteCollisionChecker : public engine::Behaviour
{
public:
    /// Moves the object to the match ball's position and rotation; nothing without a ball.
    void ResetPosition();

    engine::Ref<engine::SceneObject> athlete;
    engine::Ref<engine::SceneObject> gameObjectAtIntersectionPoint;
    bool isHittingAthlete = false;
    bool passedAthlete = false;

protected:
    void Update() override;

private:
    engine::Ref<AthleteComponentBase> m_athleteComponent;
    bool m_lookedUp = false;
};
