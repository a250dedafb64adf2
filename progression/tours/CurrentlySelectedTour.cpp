/*
 * Finds the shared tour choice among the engine's resources by name, or creates and adds it when
 * none is there.
 */
#include "progression/tours/CurrentlySelectedTour.h"

#include "engine/Resources.h"

std::shared_ptr<CurrentlySelectedTour> CurrentlySelectedTour::Shared()
{
    std::shared_ptr<CurrentlySelectedTour> tour = engine::Resources::Load<CurrentlySelectedTour>(ASSET_NAME);
    if (!tour) {
        tour = std::make_shared<CurrentlySelectedTour>();
        engine::Resources::Add(std::string(ASSET_NAME), tour);
    }
    return tour;
}
