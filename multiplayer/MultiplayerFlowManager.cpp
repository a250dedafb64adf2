/*
 * Routes the player into multiplayer in two stages: ProceedToMultiplayer remembers the menu's
 * animation component and may ask for fresh leaderboards, then OnLeaderboardsUpdated picks the
 * destination. Without a running PvP event that is the no-tournament screen, otherwise a rival
 * search or the mode select screen. Screen changes go through MultiplayerLinks. The no-tournament
 * screen is also built here in code, and Register hands its builder to the scene manager.
 */
#include "multiplayer/MultiplayerFlowManager.h"

#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerLinks.h"

void MultiplayerFlowManager::ProceedToMultiplayer(UIAnimationComp* animComp)
{
    // Kept in a member because the zoom may start much later, from OnLeaderboardsUpdated, when
    // this call has long returned.
    m_playMenuAnimComp = engine::Ref<UIAnimationComp>(animComp);
    MultiplayerLinks::Get().SetCup(-1);
    auto* leaderboards = FindSingleton<IMultiplayerLeaderboards>();
    if (!leaderboards)
        return;
    if (leaderboards->ShouldUpdateLeaderboards()) {
        leaderboards->UpdateLeadeboardsForMultiplayerFlow();
        // The update finishes later, and its completion calls OnLeaderboardsUpdated. Falling
        // through here would choose a screen from the old leaderboards and then choose again.
        return;
    }
    OnLeaderboardsUpdated();
}

void MultiplayerFlowManager::OnLeaderboardsUpdated()
{
    auto* leaderboards = FindSingleton<IMultiplayerLeaderboards>();
    if (!leaderboards)
        return;
    if (!leaderboards->IsPVPEventActive()) {
        PlayEnterMultiplayerAnimation(NO_TOURNAMENT);
        return;
    }
    MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
    // A search needs both a player without a leaderboard row and matchups due for a refresh. If
    // either is not so, or no matchup manager is live, the flow goes on to mode select.
    if (!leaderboards->IsLeaderboardPositionAvailable() && matchUps && matchUps->ShouldRefreshMatchups()) {
        // The search's reply plays the zoom into the rival list or the new tournament screen.
        matchUps->GenerateMatchups(false, true);
        return;
    }
    PlayEnterMultiplayerAnimation(MODE_SELECT);
}

void MultiplayerFlowManager::PlayEnterMultiplayerAnimation(const std::string& sceneName)
{
    // The callback may run after the clip ends, so it holds its own copy of the scene name, not
    // the caller's reference.
    MultiplayerLinks::Get().PlayAnimationThen(m_playMenuAnimComp.Get(), ZOOM_CLIP,
                                              [sceneName] { MultiplayerLinks::Get().ChangeToScreen(sceneName); });
}

// The name is taken by value because the routine resumes after the caller's string may be gone.
engine::Routine MultiplayerFlowManager::WaitChangeToScreen(std::string sceneName)
{
    co_yield engine::WaitForSeconds{WAIT_SECONDS};
    MultiplayerLinks::Get().ChangeToScreen(sceneName);
}

engine::Routine MultiplayerFlowManager::WaitShowLoading()
{
    co_yield engine::WaitForSeconds{WAIT_SECONDS};
    if (auto* app = FindSingleton<AppManager>())
        app->ShowGenericLoadingScreenTest();
}

namespace {

void BuildNoTournamentScreen(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(MultiplayerFlowManager::NO_TOURNAMENT);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<MultiplayerNoTournament>();
    engine::SceneObject* button =
        engine::ui::CreateUIObject(MultiplayerNoTournament::RIVAL_LIST_BUTTON, root->GetTransform());
    // The listener holds a Ref and looks it up on each click, so a click after the component is
    // destroyed does nothing.
    button->AddComponent<engine::ui::Button>()->OnClick().AddListener([screen = engine::Ref<MultiplayerNoTournament>(screen)] {
        if (MultiplayerNoTournament* live = screen.Get())
            live->GARivalListOnClick();
    });
}

}  // namespace

void MultiplayerNoTournament::Register()
{
    engine::SceneManager::RegisterScene(MultiplayerFlowManager::NO_TOURNAMENT, BuildNoTournamentScreen);
}

void MultiplayerNoTournament::GARivalListOnClick()
{
    MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
    if (matchUps && matchUps->ShouldRefreshMatchups()) {
        matchUps->GenerateMatchups(false, false);
        return;
    }
    MultiplayerLinks::Get().ChangeToScreen(MatchUpManager::RIVAL_MENU);
}

void MultiplayerSocialUpsellLua::GoToMultiplayerModeSelect()
{
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    // A launched sale continues to mode select by itself, so the direct change is made only when
    // it reports false.
    if (!links.AttemptNewUserSale(MultiplayerFlowManager::MODE_SELECT, false))
        links.ChangeToScreen(MultiplayerFlowManager::MODE_SELECT);
}
