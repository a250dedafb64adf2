#pragma once

#include <functional>

#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/athletes/PositionData.h"

class AthleteComponentBase;
class CardInstance;

namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// The athlete's model as the factory uses it. The model assembly's component implements it on
/// the athlete; an athlete without one is placed and looked up all the same, with nothing drawn.
class IAthleteModel
{
public:
    virtual ~IAthleteModel() = default;
    virtual void Load(const AthleteDataResource::AthleteBodyData& bodyData, const CardInstance& card, bool forPowerPlay) = 0;
    virtual void SetVisible(bool visible) = 0;
    /// The body type the model was built for.
    virtual PositionData::EAthletePosition GetAthleteType() const = 0;
    virtual void SetStripColor(bool playersTeam) = 0;
    virtual void SetCamera(engine::Camera* camera) = 0;
};

// The athletes' model, ball holding and roles: what the factory, the ball holding and the
// behaviour components of the roles ask of each other.

/// The ball-holding component of an athlete that carries the ball.
class IAthleteBallHolding
{
public:
    virtual ~IAthleteBallHolding() = default;
    /// Lets the ball go with the velocity in the athlete's own frame; the component then goes.
    virtual void ReleaseBall(const engine::Vector3& releaseVelocity) = 0;
};

/// The model's hand node where a held ball sits; none while the model has no such node.
class IAthleteBallLocator
{
public:
    virtual ~IAthleteBallLocator() = default;
    virtual engine::Transform* GetBallLocator() const = 0;
};

/// A moving athlete's catch as the ball holding blends the ball into the hands.
class IAthleteCatchState
{
public:
    virtual ~IAthleteCatchState() = default;
    virtual bool IsPlayingCatchAnimation() const = 0;
};

/// The guided first match's overrides of the attacker's dribble; each leaves the value alone
/// outside the match's steal step.
class IAthleteTutorialOverrides
{
public:
    virtual ~IAthleteTutorialOverrides() = default;
    virtual void GetStealAnimSwapHandsOverride(bool& swapHands) const = 0;
    virtual void GetStealAnimIndexOverride(int& animIndex) const = 0;
    virtual void GetStealAthleteSpeedOverride(float& athleteSpeed) const = 0;
};

class ReceiverComponent;
class OppositionBlockerComponent;
class OppositionAttackerComponent;
class OppositionPasserComponent;
class OppositionTipoffComponent;

/// The behaviour each role placement adds to the athlete it placed, initialised with the layout's
/// values (the receiver and blocker with their role names); the attacker and passer also need
/// their ball-holding component from the factory.
struct AthleteBehaviours
{
    using EAthletePreThrowMovement = AthleteDataResource::EAthletePreThrowMovement;

    static ReceiverComponent* AddReceiver(engine::SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                          float prethrowMovementSpeedScalar, const engine::Vector3& destination,
                                          float destinationRotation, float prethrowMovementStartT);
    static OppositionBlockerComponent* AddOppositionBlocker(engine::SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                            float prethrowMovementSpeedScalar, const engine::Vector3& destination,
                                                            float destinationRotation, float prethrowMovementStartT);
    static OppositionAttackerComponent* AddOppositionAttacker(engine::SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                              float prethrowMovementSpeedScalar, const engine::Vector3& destination,
                                                              float destinationRotation, float prethrowMovementStartT);
    static OppositionPasserComponent* AddOppositionPasser(engine::SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                          float prethrowMovementSpeedScalar, const engine::Vector3& destination,
                                                          float destinationRotation, float prethrowMovementStartT);
    /// Marks the opposing tip-off jumper.
    static OppositionTipoffComponent* AddOppositionTipoff(engine::SceneObject& athlete);
    /// For a receiver or a blocker, once the play's athletes are placed: turns it towards the ball
    /// and its run. Nothing for any other athlete.
    static void InitializeRotateToFaceFlags(engine::SceneObject& athlete, const engine::Vector3& ballFinish);
    /// Registers the receiver, blocker, attacker and passer kinds with the factory's role
    /// placements (AthleteRoles) and sets the ball holding's catch; the game does it once when it
    /// configures the factory.
    static void RegisterRoles();

    /// Logs an error for every animation the kinds play that the built-in athlete lacks, and for
    /// a dribble sequence whose chain does not end. True when nothing is wrong.
    static bool CheckContent();
};

// What the pass and shot handler asks of the athletes' behaviours and of the ball holding, which
// their owners implement on the athlete's object.

/// A team-mate who takes passes: the receiver behaviour implements it.
class IAthleteReceiver
{
public:
    virtual ~IAthleteReceiver() = default;
};

/// An opponent who blocks passes and shots: the blocker behaviour implements it.
class IAthleteBlocker
{
public:
    virtual ~IAthleteBlocker() = default;
    /// False when the blocker only knocks the ball away.
    virtual bool CanCatchTheBall() const = 0;
};

/// Puts the ball in an athlete's hands (a ball-holding component added to the athlete and
/// started at the contact point, blending over `blendTime` seconds). Set by the ball holding's
/// owner; while unset, a catch still counts and the ball stays where the ball left it.
struct AthleteBallHolding
{
    static inline std::function<void(engine::SceneObject& athlete, const engine::Vector3& ballPos, float blendTime)> s_takeBall;
};

/// A receiver's or blocker's turn toward where the ball will go, as the factory asks for it.
class IAthleteTurnToBall
{
public:
    virtual ~IAthleteTurnToBall() = default;
    virtual void InitializeRotateToFaceFlags(const engine::Vector3& target) = 0;
};

/// The uniform's team skin (the skinning of team colours).
class IAthleteStripSkin
{
public:
    virtual ~IAthleteStripSkin() = default;
    virtual void SetIsPlayer(bool isPlayer) = 0;
    /// Applies the skin again.
    virtual void updateui() = 0;
};

/// The roles the factory places athletes in.
enum class EAthleteRole : int
{
    Player,
    Receiver,
    Blocker,
    Attacker,
    Passer,
    Shooter,
    Count,
};

/// What a role placement was asked for.
struct AthleteRolePlacement
{
    AthleteDataResource::EAthletePreThrowMovement m_movement = AthleteDataResource::EAthletePreThrowMovement::PrethrowMovementNotSet;
    engine::Vector3 m_position;
    float m_speedScalar = 1.0f;
    engine::Vector3 m_destination;
    float m_rotation = 0.0f;
    float m_destinationRotation = 0.0f;
    float m_startT = 0.0f;
};

/// The behaviour component of each role, registered by the role's own class (once, before the
/// first play; registering again replaces it). A role nobody registered adds nothing and finds
/// nothing. Main thread only.
class AthleteRoles
{
public:
    /// Adds the role's component to the athlete and initialises it; null when none is made.
    using Adder = std::function<AthleteComponentBase*(engine::SceneObject& athlete, const AthleteRolePlacement& placement)>;
    /// The athlete's live component of the role, or null.
    using Finder = std::function<AthleteComponentBase*(engine::SceneObject& athlete)>;

    static void Register(EAthleteRole role, Adder add, Finder find);
    /// Registers component class T: added and handed to `init`, found when not destroyed.
    template <class T>
    static void Register(EAthleteRole role, std::function<void(T&, const AthleteRolePlacement&)> init);
    static void Unregister(EAthleteRole role);
    static bool IsRegistered(EAthleteRole role);
    static AthleteComponentBase* Add(EAthleteRole role, engine::SceneObject& athlete, const AthleteRolePlacement& placement);
    static AthleteComponentBase* Find(EAthleteRole role, engine::SceneObject* athlete);
};

template <class T>
void AthleteRoles::Register(EAthleteRole role, std::function<void(T&, const AthleteRolePlacement&)> init)
{
    Register(
        role,
        [init](engine::SceneObject& athlete, const AthleteRolePlacement& placement) -> AthleteComponentBase* {
            T* component = athlete.AddComponent<T>();
            if (component && init)
                init(*component, placement);
            return component;
        },
        [](engine::SceneObject& athlete) -> AthleteComponentBase* {
            for (T* component : athlete.GetComponents<T>())
                if (!component->IsDestroyed())
                    return component;
            return nullptr;
        });
}
