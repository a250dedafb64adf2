/*
 * Handles the restore popup's buttons by starting a sign-in, or reporting that the player is
 * offline, and then closing at once without waiting for the result. The m_closing flag is shared
 * by both sign-in buttons and the close button: whichever comes first sets it, and the others then
 * return early. It is not reset here, so one instance serves one closing.
 */
#include "app/account/RestoreProfileLuaFunctions.h"

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "services/AccountSession.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"

void RestoreProfileLuaFunctions::Awake()
{
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
}

void RestoreProfileLuaFunctions::FacebookButtonOnClick()
{
    if (m_closing)
        return;
    if (!AccountSession::IsOnline()) {
        AccountSession::ReportLoginFailed(m_errorKey);
    } else if (FacebookManager* facebook = FindSingleton<FacebookManager>();
               facebook && facebook->IsInitialised() && FacebookManager::UserIsAnonymous()) {
        facebook->LogInForUpgrade();
    }
    // Reached on each path past the guard, so the popup also closes when offline or when no
    // sign-in could start.
    CloseOnClick();
}

void RestoreProfileLuaFunctions::GoogleButtonOnClick()
{
    if (m_closing)
        return;
    if (!AccountSession::IsOnline())
        AccountSession::ReportLoginFailed(m_errorKey);
    else if (GoogleManager* google = FindSingleton<GoogleManager>())
        google->OnSignIn();
    CloseOnClick();
}

void RestoreProfileLuaFunctions::CloseOnClick()
{
    if (m_closing)
        return;
    // Set before navigation is called, so a press or call arriving during the close is already
    // ignored.
    m_closing = true;
    // Through navigation, so its popup stack and active scene follow the close.
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(SCENE_NAME);
}

bool RestoreProfileLuaFunctions::UserIsAnonymous() { return AccountSession::UserIsAnonymous(); }

// Starts the login without closing the popup or touching m_closing, unlike the Facebook button.
void RestoreProfileLuaFunctions::OnUpgrade()
{
    if (FacebookManager* facebook = FindSingleton<FacebookManager>())
        facebook->LogInForUpgrade();
}

void RestoreProfileLuaFunctions::OnLogOut()
{
    if (FacebookManager* facebook = FindSingleton<FacebookManager>())
        facebook->LogOut();
}
