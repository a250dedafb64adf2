/*
 * Points match setup at cup 0 and the player's next single-player match, zeroes the energy to
 * remove, hides three parts of the HUD and then enters the match.
 */
#include "match/MatchQuickStart.h"

#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "match/CardGameManager.h"
#include "match/MatchScene.h"
#include "match/MatchSetupManager.h"
#include "match/UIConfirmMatch.h"
#include "storage/playerstate/UserState.h"

bool MatchQuickStart::EnterNextCampaignMatch()
{
    // Both managers are looked up before the first write, which is what lets a false return leave
    // the state untouched.
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (!setup || !FindSingleton<UITransitionManager>())
        return false;
    const UserState* user = FindSingleton<UserState>();
    setup->SetCup(0);
    // Without a user state the match index falls back to 0.
    setup->SetSinglePlayerCupMatchIndex(user ? user->GetSinglePlayerNextMatchIndex() : 0);
    setup->ClearMatchResultData();
    CardGameManager::EnergyCostToRemove = 0;
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowTopHUD(false);
        hud->ShowNavigationHUD(false);
        hud->ShowEnergyBar(false);
    }
    UIConfirmMatch::GAActualGameEnter(std::string(MatchScene::SCENE_NAME));
    return true;
}
