#pragma once

#include "engine/Behaviour.h"
#include "powerplay/MatchLinks.h"

/// The match's view of the persistent athlete factory: the scene controller and the flow manager
/// ask it for the ball holder and the player athlete, and to clear the court. Each call finds the
/// factory anew (it lives with the app's managers), and does nothing without one.
class MatchAthletes final : public engine::Behaviour, public IMatchAthletes
{
public:
    void CleanUpModels() override;
    void RemoveAllAthletes() override;
    std::optional<engine::Vector3> GetPlayerAthleteForward() const override;
    engine::SceneObject* GetBallHolder() override;
};
