/*
 * Runs an opposing ball carrier along its pre-throw path with a matching dribble animation, and
 * brings it to a stop once it loses the ball. Initialise must come first; the play's setup then
 * enters the state for its movement type, and entering a moving state picks the dribble. Update
 * moves the athlete according to the current state: along its path, straight on after a one-way
 * run, or in a slowing drift after LoseBall. The state and its timer are what ChangeState and
 * Update share.
 */
#include "powerplay/athletes/OppositionAttackerComponent.h"

#include <limits>

#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"

using engine::Vector3;
using State = AthleteComponentBase::EAthleteState;

void OppositionAttackerComponent::Initialise(EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                                             const Vector3& destination, float destinationRotation, float prethrowMovementStartT)
{
    AthleteComponentBase::Initialise(ATHLETE_TYPE, prethrowMovementType, prethrowMovementSpeedScale, destination, destinationRotation,
                                     prethrowMovementStartT, COLLISION_WIDTH, COLLISION_HEIGHT);
    m_failAnimation = FAIL_ANIMATION;
}

// The setup's arguments are ignored; the movement comes from Initialise. The path is recalculated
// first because entering a moving state starts the run at once.
void OppositionAttackerComponent::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    RecalculateMovement(true);
    const int movement = static_cast<int>(m_prethrowMovementType);
    // The cast relies on movement types 0 to 2 having the same numbers as the matching pre-throw
    // states, so neither enum can be reordered alone. Other values leave the state unchanged.
    if (movement >= 0 && movement <= 2)
        ChangeState(static_cast<State>(movement));
}

void OppositionAttackerComponent::ChangeState(EAthleteState newState)
{
    // A repeated request neither restarts the animation nor refills the slowdown timer.
    if (newState == m_athleteState)
        return;
    AthleteAnimationComponent* anim = m_animationComponent.Get();
    switch (newState) {
    case State::AthleteStatePrethrowStatic:
        if (anim)
            anim->PlayAnimation(m_failAnimation, AnimationFlag::AnimationNormal, false, AthleteAnimationComponent::CROSS_FADE_TIME);
        break;
    case State::AthleteStatePrethrowMovingLooping:
    case State::AthleteStatePrethrowMovingOneway: StartPreThrowMovement(); break;
    case State::AthleteStatePostthrowEmotingNegative:
        m_stateTimer = NEGATIVE_MOVEMENT_PERIOD;
        if (anim)
            anim->PlayAnimation(m_failAnimation, AnimationFlag::AnimationNormal, false, AthleteAnimationComponent::CROSS_FADE_TIME);
        break;
    default: break;
    }
    // Written last on purpose of order: StartPreThrowMovement still sees the old state, which is
    // how it tells a loop being entered from one that is turning round.
    m_athleteState = newState;
}

void OppositionAttackerComponent::StartPreThrowMovement()
{
    StartStandardMovementToTarget();
    RotateToFaceMovement(0.0f);
    // A loop that turns round keeps its dribble going.
    if (m_athleteState == State::AthleteStatePrethrowMovingLooping)
        return;
    AthleteAnimationComponent* anim = m_animationComponent.Get();
    if (anim)
        anim->ClearAnimationQueue();

    // The point the dribble should finish towards: the end of the player athlete's run if it
    // moves, otherwise where it stands. Without a player athlete it stays at the origin.
    Vector3 aim = Vector3::Zero();
    if (engine::SceneObject* player = PlayerAthlete()) {
        const AthleteComponentBase* behaviour = AthleteFactory::GetAthleteComponent<AthleteComponentBase>(player);
        const bool runs = behaviour && behaviour->GetPreThrowMovementType() != EAthletePreThrowMovement::PrethrowMovementStatic;
        aim = runs ? behaviour->GetDestination() : player->GetTransform()->Position();
    }
    bool swapHands = engine::Random::Range(0.0f, 1.0f) < SWAP_HANDS_CHANCE;
    int index = engine::Random::Range(0, std::numeric_limits<int>::max());
    float speed = m_prethrowSpeed * m_prethrowMovementSpeedScale;
    // The random picks are made first, so each override can replace its value and the others keep
    // theirs.
    if (const IAthleteTutorialOverrides* tutorial = FindSingleton<IAthleteTutorialOverrides>()) {
        tutorial->GetStealAnimSwapHandsOverride(swapHands);
        tutorial->GetStealAnimIndexOverride(index);
        tutorial->GetStealAthleteSpeedOverride(speed);
    }
    // Facing +z with the run ending at (0, 0, 4), a player at (3, 0, 0) gives a dot product of 3
    // and so the right hand. Exactly zero counts as left.
    const bool endOnRightHand = Vector3::Dot(GetTransform()->Right(), aim - m_destination) > 0.0f;
    if (anim)
        anim->PlayAnimation(CreateAnimationSequence(speed, swapHands, endOnRightHand, index), AnimationFlag::AnimationNormal, false,
                            AthleteAnimationComponent::CROSS_FADE_TIME);
}

// Slow with a swap, ending right and index 3 gives SlowLeftToRightSequence1. Without a swap
// endOnRightHand has no effect. A speed equal to a threshold belongs to the faster group.
std::string OppositionAttackerComponent::CreateAnimationSequence(float athleteSpeed, bool swapHands, bool endOnRightHand, int index)
{
    std::string name = athleteSpeed < DRIBBLE_SPEED_THRESHOLD_MED ? "Slow" : athleteSpeed < DRIBBLE_SPEED_THRESHOLD_HIGH ? "Medium" : "Fast";
    name += swapHands ? (endOnRightHand ? "LeftToRight" : "RightToLeft") : "RightToRight";
    name += "Sequence";
    // Negative indices count as odd too: only the parity picks the variant.
    if (index % 2 != 0)
        name += "1";
    return name;
}

// Height is dropped so the drift stays level. A start and end that coincide give zero, which keeps
// the athlete in place.
Vector3 OppositionAttackerComponent::RunDirection() const
{
    const Vector3 run(m_destination.x - m_initialPos.x, 0.0f, m_destination.z - m_initialPos.z);
    return run.Magnitude() < 0.00001f ? Vector3::Zero() : run.Normalized();
}

void OppositionAttackerComponent::Update()
{
    if (m_isPaused)
        return;
    const float dt = engine::Time::DeltaTime();
    const float speed = m_prethrowSpeed * m_prethrowMovementSpeedScale;
    engine::Transform* transform = GetTransform();
    switch (m_athleteState) {
    case State::AthleteStatePrethrowMovingLooping:
    case State::AthleteStatePrethrowMovingOneway: UpdatePreThrowMovement(false); break;
    // After a one-way run the athlete carries on past its destination in the same line at full
    // speed.
    case State::AthleteStatePostthrowIdle: transform->SetPosition(transform->Position() + RunDirection() * (dt * speed)); break;
    case State::AthleteStatePostthrowEmotingNegative:
        if (m_stateTimer > 0.0f) {
            // Counted down before the move and tested again, because a timer that has just gone
            // below zero would push the athlete backwards. With 0.5 s left the drift runs at half
            // speed.
            m_stateTimer -= dt;
            // The share of the second left slows the drift to a stop when it runs out.
            if (m_stateTimer > 0.0f)
                transform->SetPosition(transform->Position() + RunDirection() * (m_stateTimer * dt * speed));
        }
        break;
    default: break;
    }
}

void OppositionAttackerComponent::OnOneWayDestinationReached()
{
    // An arrival must not replace the slowdown, as the idle state would send the athlete on at
    // full speed.
    if (m_athleteState != State::AthleteStatePostthrowEmotingNegative)
        ChangeState(State::AthleteStatePostthrowIdle);
}

void OppositionAttackerComponent::OnAthleteCaughtBall(engine::SceneObject* /*athlete*/) {}

void OppositionAttackerComponent::OnBallPassedAthlete(engine::SceneObject* /*athlete*/, Vector3 /*intersectPoint*/, float /*distance*/) {}

// The holding component is found by its interface, and only the first live one releases the ball.
// The slowdown starts even if none is found, and a second call does not restart it.
void OppositionAttackerComponent::LoseBall()
{
    for (AthleteComponent* component : GetSceneObject()->GetComponents<AthleteComponent>()) {
        auto* holding = dynamic_cast<IAthleteBallHolding*>(component);
        if (holding && !component->IsDestroyed()) {
            holding->ReleaseBall(Vector3::Zero());
            break;
        }
    }
    ChangeState(State::AthleteStatePostthrowEmotingNegative);
}
