/*
 * Passes the match's athlete requests on to whichever AthleteFactory is registered when the call
 * comes; no pointer to it is kept between calls.
 */
#include "match/MatchAthletes.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "powerplay/athletes/AthleteFactory.h"

void MatchAthletes::CleanUpModels()
{
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>())
        factory->CleanUpModels();
}

void MatchAthletes::RemoveAllAthletes()
{
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>())
        factory->RemoveAllAthletes();
}

// Empty both without a factory and while the factory has no player athlete, so a caller must test
// the result before using the direction.
std::optional<engine::Vector3> MatchAthletes::GetPlayerAthleteForward() const
{
    const AthleteFactory* factory = FindSingleton<AthleteFactory>();
    const engine::SceneObject* player = factory ? factory->GetPlayerAthlete() : nullptr;
    if (!player)
        return std::nullopt;
    return player->GetTransform()->Forward();
}

engine::SceneObject* MatchAthletes::GetBallHolder()
{
    const AthleteFactory* factory = FindSingleton<AthleteFactory>();
    return factory ? factory->GetBallHolder() : nullptr;
}
