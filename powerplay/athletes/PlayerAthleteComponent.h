#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/court/CourtLinks.h"

/// The athlete the player controls: it follows its layout path before the throw, dribbling in
/// passing and shooting plays, freezes its run while a finger is down and stands still once the
/// ball is thrown. The factory adds it to the player athlete; its model is not shown.
class PlayerAthleteComponent : public AthleteComponentBase
{
public:
    static constexpr float DRIBBLE_BALL_HEIGHT = 1.6f;

    /// Whether the play is one in which the player holds the ball: pass, shot, pass-or-shot and
    /// the buzzer shot.
    static bool IsBallHandlingOpportunity(std::string_view opportunityType);

    using AthleteComponentBase::Initialise;
    /// The base's set-up as the "player", which the ball never strikes, listening to the throw.
    void Initialise(EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale, const engine::Vector3& destination,
                    float destinationRotation, float prethrowMovementStartT);
    void Destroy() override;
    void ChangeState(EAthleteState newState) override;
    void OnBallThrown(engine::Vector3 ballThrowOrigin, bool isShot) override;
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty) override;

    /// Freezes the run, keeping its speed for ResumeMovement; nothing while it is halted already.
    void HaltMovement();
    /// Nothing unless the run is halted, so an unpaired call cannot change its speed.
    void ResumeMovement();
    void Dribble();
    bool IsDribbling() const { return m_dribbling; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void StopListeningToBall();
    bool IsRunning() const;

    bool m_dribbling = false;
    float m_previousMovementSpeedScale = 1.0f;
    bool m_movementHalted = false;
    bool m_listeningToBall = false;
    engine::Ref<ICourtMatchController> m_controller;
};
