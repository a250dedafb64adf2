/*
 * Takes the player to the tour sale screen and later back to the destination kept at launch. Each
 * manager is looked up in the registry, and a step whose manager is absent is skipped.
 */
#include "economy/sales/TourSale.h"

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "storage/SaveManager.h"

void TourSale::LaunchSale(const std::string& destination)
{
    m_returnWindowName = destination;
    // Cleared before the save below, so what is written already holds the cleared flag.
    if (ISaleTours* tours = FindSingleton<ISaleTours>())
        tours->ClearShouldShowOffer();
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ChangeToScreen(SCENE_NAME, false, false);
}

void TourSale::CloseSale()
{
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ChangeToScreen(m_returnWindowName, false, false);
}
