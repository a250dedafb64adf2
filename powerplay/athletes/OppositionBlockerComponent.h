#pragma once

#include <string>
#include <vector>

#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/MobileAthleteComponentBase.h"

/// An opponent guarding the player's pass or shot: quicker and faster the harder the play, it
/// runs to cut a pass off and jumps at a shot that goes up close to its line; at the end of the
/// play it reacts the other way round from a receiver. Added by the factory's blocker placement.
class OppositionBlockerComponent : public MobileAthleteComponentBase, public IAthleteBlocker
{
public:
    static constexpr float COLLISION_WIDTH = 1.1f;
    static constexpr float COLLISION_HEIGHT = 2.0f;
    static constexpr float REACTION_TIME_MIN = 0.2f;
    static constexpr float REACTION_TIME_RANGE = 0.1f;
    static constexpr float POSTTHROW_SPEED_MIN = 1.5f;
    static constexpr float POSTTHROW_SPEED_RANGE = 0.6f;
    static constexpr float DIFFICULTY_STEP = 0.25f;
    /// A blocker this close to the shot's line, as a share of the shot's length, jumps.
    static constexpr float JUMP_DISTANCE_SHARE = 0.1f;
    static constexpr float JUMP_DELAY = 0.15f;
    /// The jump animation that keeps the ball from the blocker and freezes its state flow.
    static constexpr int FROZEN_JUMP_INDEX = 3;
    static constexpr const char* ANIM_SIDESTEP = "def_ltsd_slow_lowhandSource";
    static constexpr const char* ANIM_BACKWARDS = "def_bw_slowSource";
    static constexpr const char* ANIM_FORWARDS = "def_fw_slowSource";
    /// Close to the ball in an offensive play, a blocker runs one of these at random.
    std::vector<std::string> PRESSING_ANIMATIONS{"def_fw_slow_handoutSource", "def_fw_shuffle_lt01Source", "def_fw_shuffle_rt01Source"};

    /// Its own idle list, played instead of the moving athletes' list.
    std::vector<std::string> IDLE_ANIMATIONS{"def_idle01Source"};
    std::vector<std::string> JUMP_BLOCK_ANIMATIONS{"defender_jump_up01Source", "defender_block01Source", "def_block01Source",
                                                   "def_block02Source", "def_block03Source"};

    void Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                    const engine::Vector3& destination, float destinationRotation, float prethrowMovementStartT);

    void ChangeState(EAthleteState newState) override;
    void OnOneWayDestinationReached() override;
    void OnAthleteCaughtBall(engine::SceneObject* athlete) override;
    void UpdateAthlete() override;
    void PlayWatchingAnimation(bool shouldLookToLeft) override;
    void StartPostThrowMovement() override;
    void PlayMovementAnim() override;
    void CreateCatchEffect(const engine::Vector3& translation) override;
    void OnBallWentOutOfBounds() override;
    void OnBallWentInGoal() override;
    void OnOpportunityFailure() override;
    void PlayIdleAnimation(bool postThrow) override;

    /// Also read by the play handler before it hands a struck ball to the blocker.
    bool CanCatchTheBall() const override { return m_canCatchTheBall; }
    void SetCanCatchTheBall(bool canCatch) { m_canCatchTheBall = canCatch; }
    bool StopsStateFlowAfterJump() const { return m_stopStateFlowAfterJump; }

private:
    using MobileAthleteComponentBase::Initialise;

    /// After a shot: whether the blocker stands close enough to the shot's line to jump.
    bool IsCloseToShotLine() const;
    /// The jump's own step; true when the state flow is frozen and nothing more runs.
    bool StepJump();

    bool m_canCatchTheBall = true;
    bool m_stopStateFlowAfterJump = true;
    bool m_ballWentInGoal = false;
    bool m_modelHasMovedAfterJump = false;
    bool m_watchWithDiscretion = false;
};
