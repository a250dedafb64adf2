#pragma once

#include <string>
#include <vector>

#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/MobileAthleteComponentBase.h"

/// A team-mate of the player athlete waiting for a pass: it asks for the ball when the play lets
/// the player pass, watches a shot go up, catches what comes its way, and celebrates or shows
/// disappointment at the end of the play. Added by the factory's receiver placement.
class ReceiverComponent : public MobileAthleteComponentBase, public IAthleteReceiver
{
public:
    static constexpr float COLLISION_WIDTH = 1.2f;
    static constexpr float COLLISION_HEIGHT = 2.0f;
    static constexpr float REACTION_TIME = 0.075f;
    static constexpr float POSTTHROW_SPEED = 2.4f;
    static constexpr float IDLE_ONESHOT_CHANCE = 0.4f;
    static constexpr const char* ANIM_SIDESTEP_ASKING = "def_ltsd_slow_highhandSource";
    static constexpr const char* ANIM_SIDESTEP = "def_ltsd_slow_lowhandSource";
    static constexpr const char* ANIM_BACKWARDS = "def_bw_slowSource";
    static constexpr const char* ANIM_FORWARDS = "def_fw_slowSource";

    std::vector<std::string> IDLE_NO_PASS_ANIMATIONS{"def_idle01Source"};
    std::vector<std::string> IDLE_POST_THROW_ANIMATIONS{"def_idle01Source"};

    void Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                    const engine::Vector3& destination, float destinationRotation, float prethrowMovementStartT);

    void OnAthleteCaughtBall(engine::SceneObject* athlete) override;
    void StartPostThrowMovement() override;
    void PlayMovementAnim() override;
    void CreateCatchEffect(const engine::Vector3& translation) override;
    void OnBallWentOutOfBounds() override;
    void OnBallWentInGoal() override;
    void OnOpportunityFailure() override;
    void PlayIdleAnimation(bool postThrow) override;

    bool ShouldWave() const { return m_shouldWave; }

private:
    using MobileAthleteComponentBase::Initialise;

    bool m_shouldWave = false;
};
