#pragma once

#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/athletes/PositionData.h"

class CardInstance;

namespace engine {
class Camera;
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
