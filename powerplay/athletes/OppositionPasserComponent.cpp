/*
 * Makes an opponent pass when a play is set up: OnOpportunitySetup() asks for the static pre-throw
 * state, and entering that state in ChangeState() starts the pass animation.
 */
#include "powerplay/athletes/OppositionPasserComponent.h"

using State = AthleteComponentBase::EAthleteState;

void OppositionPasserComponent::Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                                           float prethrowMovementSpeedScale, const engine::Vector3& destination,
                                           float destinationRotation, float prethrowMovementStartT)
{
    AthleteComponentBase::Initialise(athleteType, prethrowMovementType, prethrowMovementSpeedScale, destination, destinationRotation,
                                     prethrowMovementStartT, COLLISION_WIDTH, COLLISION_HEIGHT);
}

void OppositionPasserComponent::ChangeState(EAthleteState newState)
{
    // Asking for the current state again does nothing, so a repeated set-up does not restart the
    // pass.
    if (newState == m_athleteState)
        return;
    if (newState == State::AthleteStatePrethrowStatic) {
        // Without an animation component nothing plays, but the state still changes below.
        if (AthleteAnimationComponent* anim = m_animationComponent.Get())
            anim->PlayAnimation(PASSER_ANIM_PASS, AnimationFlag::AnimationNormal, false, AthleteAnimationComponent::CROSS_FADE_TIME);
    }
    m_athleteState = newState;
}

void OppositionPasserComponent::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    ChangeState(State::AthleteStatePrethrowStatic);
}
