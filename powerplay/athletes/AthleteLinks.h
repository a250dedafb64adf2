#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/athletes/PositionData.h"

class CardInstance;

namespace engine {
class Camera;
class SceneObject;
}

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
