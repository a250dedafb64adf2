/*
 * Runs the Facebook upgrade from a popup that stays open until the restore callback arrives. A
 * press passes the online, manager and in-progress checks, locks the invite button briefly,
 * subscribes and then starts the login. The callback drops the subscription and, if m_doBack is
 * set, closes the popup through navigation.
 */
#include "app/account/PopupOrvaneSingInLuaFunctions.h"

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/ui/Button.h"
#include "services/AccountSession.h"
#include "services/FacebookManager.h"

void PopupOrvaneSingInLuaFunctions::Awake()
{
    // A key assigned before Awake is kept; otherwise the session's shared one is used.
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
}

void PopupOrvaneSingInLuaFunctions::OnDestroy() { Unsubscribe(); }

void PopupOrvaneSingInLuaFunctions::FacebookButtonOnClick()
{
    if (!AccountSession::IsOnline()) {
        AccountSession::ReportLoginFailed(m_errorKey);
        return;
    }
    FacebookManager* facebook = FindSingleton<FacebookManager>();
    if (!facebook || !facebook->IsInitialised() || !FacebookManager::UserIsAnonymous())
        return;
    // One sign-in at a time: a press while one is under way would upgrade twice.
    if (facebook->SignInInProgress())
        return;
    // The lock is timed, not tied to the login's result. The button returns after one second even
    // if the sign-in still runs, and SignInInProgress then stops a second start.
    if (engine::ui::Button* invite = m_inviteButton.Get()) {
        invite->SetInteractable(false);
        StartCoroutine(ReenableInviteButton());
    }
    // Subscribed once: a failed sign-in keeps the subscription for the next press.
    if (!m_subscribedTo.Get()) {
        m_subscribedTo = engine::Ref<FacebookManager>(facebook);
        facebook->RestoreCallback.Add(this, &PopupOrvaneSingInLuaFunctions::OnFacebookRestoreCompleted);
    }
    // Comes after the subscription, so a completion raised during this call is still heard.
    facebook->LogInForUpgrade();
}

engine::Routine PopupOrvaneSingInLuaFunctions::ReenableInviteButton()
{
    // The button may be destroyed during the wait, so its reference is read again afterwards.
    co_yield engine::WaitForSeconds{INVITE_BUTTON_LOCK_SECONDS};
    if (engine::ui::Button* invite = m_inviteButton.Get())
        invite->SetInteractable(true);
}

void PopupOrvaneSingInLuaFunctions::Unsubscribe()
{
    if (FacebookManager* facebook = m_subscribedTo.Get())
        facebook->RestoreCallback.Remove(this, &PopupOrvaneSingInLuaFunctions::OnFacebookRestoreCompleted);
    // Cleared so that the next press sees no subscription and adds one again.
    m_subscribedTo = {};
}

void PopupOrvaneSingInLuaFunctions::OnFacebookRestoreCompleted()
{
    Unsubscribe();
    if (m_doBack)
        CloseOnClick();
}

void PopupOrvaneSingInLuaFunctions::CloseOnClick()
{
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(SCENE_NAME);
}
