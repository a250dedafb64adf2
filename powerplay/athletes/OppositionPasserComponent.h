#pragma once

#include <string>

#include "powerplay/athletes/AthleteComponentBase.h"

/// An opponent standing with the ball that passes it when the play starts; the ball leaves its
/// hands at the animation's release moment through its ball-holding component.
class OppositionPasserComponent : public AthleteComponentBase
{
public:
    static constexpr const char* PASSER_ANIM_PASS = "attacker_pass01";
    static constexpr float COLLISION_WIDTH = 1.1f;
    static constexpr float COLLISION_HEIGHT = 2.0f;

    void Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                    const engine::Vector3& destination, float destinationRotation, float prethrowMovementStartT);

    void ChangeState(EAthleteState newState) override;
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty) override;

private:
    using AthleteComponentBase::Initialise;
};
