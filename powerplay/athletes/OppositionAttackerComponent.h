#pragma once

#include <string>

#include "powerplay/athletes/AthleteComponentBase.h"

/// An opponent dribbling the ball along its layout run, the target of a steal: each run starts a
/// dribble sequence chosen by its speed and hands; losing the ball makes it drift to a stop. The
/// factory gives it the ball-holding component with it.
class OppositionAttackerComponent : public AthleteComponentBase
{
public:
    static constexpr const char* ATHLETE_TYPE = "attacker";
    static constexpr float COLLISION_WIDTH = 1.1f;
    static constexpr float COLLISION_HEIGHT = 2.0f;
    static constexpr float DRIBBLE_SPEED_THRESHOLD_MED = 3.0f;
    static constexpr float DRIBBLE_SPEED_THRESHOLD_HIGH = 4.5f;
    static constexpr float NEGATIVE_MOVEMENT_PERIOD = 1.0f;
    static constexpr float SWAP_HANDS_CHANCE = 0.75f;
    static constexpr const char* FAIL_ANIMATION = "attacker_dribble_lost01Source";

    void Initialise(EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale, const engine::Vector3& destination,
                    float destinationRotation, float prethrowMovementStartT);

    void ChangeState(EAthleteState newState) override;
    void OnOneWayDestinationReached() override;
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty) override;
    void OnAthleteCaughtBall(engine::SceneObject* athlete) override;
    void OnBallPassedAthlete(engine::SceneObject* athlete, engine::Vector3 intersectPoint, float distance) override;

    /// The steal: lets a held ball go where it is, then shows disappointment.
    void LoseBall();
    /// "{Slow|Medium|Fast}{LeftToRight|RightToLeft|RightToRight}Sequence", with "1" for an odd index.
    static std::string CreateAnimationSequence(float athleteSpeed, bool swapHands, bool endOnRightHand, int index);

    const std::string& GetFailAnimation() const { return m_failAnimation; }

protected:
    void Update() override;

private:
    using AthleteComponentBase::Initialise;

    /// Starts the run, and a dribble unless the run goes on from a loop.
    void StartPreThrowMovement();
    /// The horizontal unit direction of the current run.
    engine::Vector3 RunDirection() const;

    std::string m_failAnimation = FAIL_ANIMATION;
};
