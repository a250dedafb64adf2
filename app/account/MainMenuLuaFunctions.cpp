/*
 * Keeps the main menu's restore and like buttons in step with the account, and raises the
 * cloud-save notice when an upgrade or restore ends. Start adds ShowNoProfile to the Google and
 * Facebook events, and the first of them to fire shows the notice and removes both handlers.
 * Update runs the button rules each frame, so a change of login, ban or progress appears without
 * an event. Managers are looked up when needed, and a missing one skips its step or counts as a
 * plain "no".
 */
#include "app/account/MainMenuLuaFunctions.h"

#include <string>

#include "app/audio/AudioConstants.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/OrvaneManager.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountConfig.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"
#include "storage/SaveManagerLinks.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// A missing manager counts as not ready, so callers need no null check of their own.
bool BackendReady()
{
    const auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    return backend && backend->IsReady();
}

// Does nothing when the reference is unset or its object is gone, so a screen may leave a button
// out.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

}  // namespace

// Subscribes before the backend check: that check returns early, and the notice must still work
// when the backend is not ready yet.
void MainMenuLuaFunctions::Start()
{
    FacebookManager* facebook = FindSingleton<FacebookManager>();
    // Kept so that Unsubscribe removes the handler from the same manager it was added to.
    m_facebookManager = engine::Ref<FacebookManager>(facebook);
    GoogleManager::OnUpgradeUser.Add(this, &MainMenuLuaFunctions::ShowNoProfile);
    if (facebook)
        facebook->RestoreCallback.Add(this, &MainMenuLuaFunctions::ShowNoProfile);
    m_subscribed = true;
    if (auto* audio = FindSingleton<ITeamAudio>())
        audio->PlaySoundEvent(AudioConstants::SFX_MENU_OPENING_SEQUENCE);

    if (!BackendReady())
        return;
    if (auto* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogUserInfo();
    const auto user = AccountSession::CurrentUser();
    if (user && user->IsAuthenticated())
        if (auto* profile = FindSingleton<ISaveProfile>())
            profile->OnOrvaneLogin();
}

void MainMenuLuaFunctions::Update() { CheckRestoreButton(); }

void MainMenuLuaFunctions::OnDestroy() { Unsubscribe(); }

void MainMenuLuaFunctions::Unsubscribe()
{
    // The flag makes a second call harmless: ShowNoProfile unsubscribes first and OnDestroy calls
    // this again later.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    GoogleManager::OnUpgradeUser.Remove(this, &MainMenuLuaFunctions::ShowNoProfile);
    if (FacebookManager* facebook = m_facebookManager.Get())
        facebook->RestoreCallback.Remove(this, &MainMenuLuaFunctions::ShowNoProfile);
}

void MainMenuLuaFunctions::CheckRestoreButton()
{
    if (!BackendReady())
        return;
    const UserState* userState = PlayerStateServices::FindUserState();
    // Progress of 1 or more settles both buttons at once, before login or ban is looked at.
    if (userState && userState->GetNUFPathProgress(0) >= 1) {
        SetShown(m_restoreButton, false);
        SetShown(m_likeButton, true);
        return;
    }
    const auto user = AccountSession::CurrentUser();
    if (!user || !user->IsAuthenticated())
        return;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    // Without a server manager both flags are false, so an authenticated player sees the restore
    // button. With social true or banned true it is hidden.
    const bool banned = server && server->IsUserBanned();
    const bool social = server && server->IsUserSociallyAuthenticated();
    SetShown(m_restoreButton, !social && !banned);
    if (NativeSocial::Facebook()->IsLoggedIn() && AccountSession::PrimaryServiceType() == "facebook" && !banned)
        SetShown(m_likeButton, true);
}

void MainMenuLuaFunctions::FBLaunchRestoreProfilePopup(bool force)
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server && server->IsUserBanned())
        return;
    // The ban check above holds even when forced; `force` skips just the social and upsell checks.
    // Without it, a missing user state means no popup.
    if (!force) {
        if (server && server->IsUserSociallyAuthenticated())
            return;
        const UserState* userState = PlayerStateServices::FindUserState();
        if (!userState || !userState->ShowSocialUpsell())
            return;
    }
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup("RestoreProfilePopup");
}

void MainMenuLuaFunctions::FBLikePressed()
{
    const std::string& address = AccountConfig::Current()->LikePageURL;
    if (!address.empty())
        engine::App::OpenURL(address);
}

void MainMenuLuaFunctions::ShowNoProfile()
{
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(CloudSaveManager::NO_CLOUD_SAVE_POPUP);
    // Runs even if no popup could be shown, so a later upgrade or restore event does not reach
    // this menu again.
    Unsubscribe();
}
