#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/athletes/AthleteLinks.h"

/// The athletes that react to a throw on their own (receivers and opposition blockers): before
/// the throw they stand or run their layout path facing the ball; after it they wait out their
/// reaction time, predict where the ball crosses their plane, run there when they can make it in
/// time and play a catch; a ball going past makes them watch or lunge; the end of the play makes
/// them idle, celebrate, show disappointment or run back. The kinds give the movement animations,
/// the catch effect and the end-of-play reactions. Its per-frame step runs unless paused. The
/// ball going out of bounds is not listened to: the play's failure that follows brings the
/// kinds' failure reactions. Main thread only.
class MobileAthleteComponentBase : public AthleteComponentBase, public IAthleteCatchState, public IAthleteTurnToBall
{
public:
    static constexpr const char* ANIM_ATHLETE_WAITING = "def_idle_ballask02Source";
    static constexpr const char* ANIM_ATHLETE_POSTTHROW_RUN = "def_ltsd_med_ctchhndsSource";
    static constexpr float MAX_ANIMATION_SPEED = 1.5f;
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_HIGH = "attacker_receivepass03Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH = "attacker_recievepass_lt01Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH = "attacker_recievepass_rt01Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH_SPECIAL = "attacker_recievepass_lt02Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH_SPECIAL = "attacker_recievepass_rt02Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_LEFT_LOW = "attacker_recievepass_lt03Source";
    static constexpr const char* ANIM_ATHLETE_CATCH_BALL_RIGHT_LOW = "attacker_recievepass_rt03Source";
    static constexpr const char* ANIM_ATHLETE_LOOK_PAST_LEFT = "def_lookpast_lt01Source";
    static constexpr const char* ANIM_ATHLETE_LOOK_PAST_RIGHT = "def_lookpast_rt01Source";
    static constexpr const char* ANIM_ATHLETE_LUNGE_LEFT = "def_lunge_ltSource";
    static constexpr const char* ANIM_ATHLETE_LUNGE_RIGHT = "def_lunge_rtSource";
    static constexpr float MAX_LUNGE_DISTANCE = 2.2f;
    static constexpr float MIN_HIGH_CATCH_HEIGHT = 1.7f;
    static constexpr float MIN_SIDE_CATCH_DISTANCE = 0.25f;
    static constexpr float MIN_HIGH_SIDE_CATCH_HEIGHT = 1.6f;
    static constexpr float SPECIAL_CATCH_CHANCE = 0.1f;
    static constexpr float CLOSE_DISTANCE_TO_PLAYER = 5.0f;
    static constexpr float STANDARD_ANIM_BLEND_IN_TIME = 0.2f;
    static constexpr float STANDARD_SMOOTH_ROTATE_SPEED = 10.0f;
    static constexpr float REACTION_TIME_DEFAULT = 0.1f;
    static constexpr float POSTTHROW_MOVEMENT_SPEED_DEFAULT = 1.5f;
    /// A run that needs more than this many times the ball's flight cannot make the catch.
    static constexpr float MAX_RUN_TO_FLIGHT_RATIO = 1.25f;
    /// The catch animation starts this long before the ball arrives.
    static constexpr float PRECATCH_LEAD_TIME = 0.2f;
    static constexpr float MIN_HEIGHT = 0.01f;
    static constexpr float ROTATE_TO_FACE_DISTANCE = 0.15f;
    static constexpr float RUN_BACK_SPEED = 4.0f;
    static constexpr float IDLE_ONESHOT_THRESHOLD = 0.9f;

    std::vector<std::string> IDLE_ANIMATIONS{"def_idle01Source", "def_idle_lt_02Source", "def_idle_rt_02Source"};
    std::vector<std::string> IDLE_ONESHOT_ANIMATIONS{"def_idle_ballask01Source", "def_idle_waveballaskSource",
                                                     "receiver_calling01Source", "def_idle_ltballask03Source",
                                                     "def_idle_rtballask03Source"};
    std::vector<std::string> RUNNING_BACK_ANIMATIONS{"def_fw_slowSource"};
    std::vector<std::string> EMOTING_POSITIVE_ANIMATIONS{"atk_success01Source", "atk_success02Source", "atk_success03Source"};
    std::vector<std::string> EMOTING_NEGATIVE_ANIMATIONS{"atk_fail01Source", "atk_fail02Source"};
    std::vector<std::string> ANIM_ATHLETE_CATCH_BALL_STRAIGHT_ANIMS{"attacker_receivepass01Source", "attacker_receivepass02Source"};
    std::vector<std::string> ANIM_ATHLETE_LOOK_PAST_LEFT_HIGH_ANIMS{"def_lookpast_lt01Source", "def_lookpast_lt02Source"};
    std::vector<std::string> ANIM_ATHLETE_LOOK_PAST_RIGHT_HIGH_ANIMS{"def_lookpast_rt01Source", "def_lookpast_rt02Source"};

    /// Removes the ball's and the play's listeners, then the base's.
    void Destroy() override;
    void Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                    const engine::Vector3& destination, float destinationRotation, float prethrowMovementStartT,
                    float collisionWidth, float collisionHeight) override;
    /// A moving athlete struck by the ball always takes it.
    bool HandleBallImpact(const engine::Vector3& intersectPoint, bool passThroughBlocker) override;
    void ChangeState(EAthleteState newState) override;
    void StartStandardMovementToTarget() override;
    void OnBallThrown(engine::Vector3 ballThrowOrigin, bool isShot) override;
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty) override;
    void OnAthleteCaughtBall(engine::SceneObject* athlete) override;
    void OnBallPassedAthlete(engine::SceneObject* athlete, engine::Vector3 intersectPoint, float distance) override;
    void OnAnimationEventFired(engine::Behaviour* anim, int eventType) override;

    virtual void UpdateAthlete();
    virtual void PlayWatchingAnimation(bool shouldLookToLeft);
    /// The decision once the reaction time is over.
    virtual void StartPostThrowMovement();
    virtual void PlayMovementAnim() = 0;
    virtual void CreateCatchEffect(const engine::Vector3& translation) = 0;
    virtual void OnBallWentOutOfBounds() {}
    virtual void OnBallWentInGoal() {}
    virtual void OnOpportunityFailure() {}
    virtual void PlayIdleAnimation(bool postThrow);

    /// `preCatch` has no effect.
    void StartCatchAnim(bool preCatch);
    /// `ballFinish` is not used: the ball's current position is.
    void InitializeRotateToFaceFlags(const engine::Vector3& ballFinish) override;
    /// Whether nobody on the court (the player athlete included) stands behind this athlete, down
    /// the court, within its hit width across.
    bool CanRunBack() const;

    bool IsPlayingCatchAnimation() const override { return PlayingCatchAnimation; }
    bool IsCatchPredicted() const { return m_catchPredicted; }
    float GetReactionTime() const { return m_reactionTime; }
    float GetPostThrowMovementSpeed() const { return m_postthrowMovementSpeed; }
    float GetStateTimer() const { return m_stateTimer; }
    engine::Vector3 GetPostThrowTarget() const { return m_postThrowTarget; }
    bool IsSidestepPermitted() const { return m_sidestepPermitted; }
    bool IsOffensiveOpportunity() const { return m_offensiveOpportunity; }

    /// Read by the ball holding while it blends the ball into the hands.
    bool PlayingCatchAnimation = false;

protected:
    void Update() override;
    void OnDestroy() override;

    /// The current play's difficulty from the match flow; 1 without one.
    static int CurrentOpportunityDifficulty();
    /// The opponents' hoop at its own height; the origin without a court.
    engine::Vector3 OpponentsHoopPosition() const;
    /// Plays one animation with the standard cross-fade.
    void PlayAnimation(const std::string& name, AnimationFlag flags);
    /// The athlete's own catch: it turns to the player athlete, catches unless its catch has
    /// started already, and holds the ball.
    void CatchBall();
    /// Whether the athlete that caught the ball is an opposition blocker.
    static bool CaughtByBlocker(engine::SceneObject* athlete);
    /// Lunging and jumping athletes keep their state through the end of the play.
    bool IsReachingOrJumping() const;

    float m_reactionTime = REACTION_TIME_DEFAULT;
    bool m_postthrowEmotingRotateToFaceBall = false;
    bool m_sidestepPermitted = true;
    bool m_offensiveOpportunity = false;
    bool m_catchPredicted = false;

private:
    struct MovementLook
    {
        bool m_sidestep = false;
        bool m_backwards = false;
        bool m_left = false;
        bool m_close = false;
    };

    MovementLook ComputeMovementLook(const engine::Vector3& from) const;
    void StoreMovementLook(const MovementLook& look);
    /// The run's look update: a changed look re-triggers the movement animation.
    void UpdateStandardMovementToTarget();
    /// The ball's crossing of the vertical plane through the athlete facing the player athlete.
    bool PredictPlaneCrossing(engine::Vector3& point, float& time) const;
    void PlayLookPastAnimation();
    void RemoveMobileListeners();

    bool m_mobileListening = false;
};
