/*
 * Chooses both button targets once, in Start, from the cup index of the match setup, and leaves
 * them as they are when the setup or either button is missing.
 */
#include "app/navigation/ResultScreenSceneChanger.h"

#include "app/navigation/NavigationLinks.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "core/singletons/SingletonsManager.h"

void ResultScreenSceneChanger::Start()
{
    const INavigationMatchSetup* setup = SingletonsManager::p_instance()->GetSingleton<INavigationMatchSetup>().Get();
    UIChangeSceneButton* exit = m_ButtonExit.Get();
    UIChangeSceneButton* next = m_ButtonNext.Get();
    if (!setup || !exit || !next)
        return;
    // Index -1 sends both buttons to one scene; any other value, 0 included, splits them.
    if (setup->CurrentCupIndex() == -1) {
        exit->TargetScene = "LeaderboardMenu";
        next->TargetScene = "LeaderboardMenu";
    } else {
        exit->TargetScene = "SinglePlayerCampaign";
        next->TargetScene = "PlayMenu";
    }
}
