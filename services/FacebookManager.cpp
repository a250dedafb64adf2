/*
 * Runs a Facebook sign-in as a chain of callbacks and routines: the SDK answers a login, a handler
 * reads the SDK's current token, and a routine sends that token to the backend to upgrade or
 * restore an anonymous account. A failed upgrade carries on into the restore path, so
 * m_signInInProgress stays true across both. Login callbacks hold an engine::Ref and look the
 * component up again, so an answer arriving after it has gone does nothing. Both login entry
 * points give up while the SDK is not initialised.
 */
#include "services/FacebookManager.h"

#include <optional>

#include "backend/User.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountSession.h"
#include "services/AutoRetryRequestHandler.h"
#include "services/DWKServerManager.h"
#include "services/StoredAccount.h"

namespace {

constexpr const char* SERVICE = "facebook";

}  // namespace

void FacebookManager::Awake()
{
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
}

void FacebookManager::Start() { Initialise(); }

void FacebookManager::Initialise()
{
    const auto sdk = NativeSocial::Facebook();
    // An SDK that is already up ends the call before either callback is passed, so ActivateApp is
    // not called from here in that case.
    if (sdk->IsInitialized()) {
        engine::Console::Info("[FBManager] Facebook SDK already initialized");
        return;
    }
    const engine::Ref<FacebookManager> self(this);
    sdk->Init(
        [] {
            // ActivateApp depends on the SDK's state when the callback runs; being called back is
            // not taken as proof that initialisation worked.
            const auto live = NativeSocial::Facebook();
            if (live->IsInitialized())
                live->ActivateApp();
        },
        [self](bool isGameShown) {
            if (FacebookManager* manager = self.Get())
                manager->OnHideGame(isGameShown);
        });
}

// Freezes game time while the SDK covers the screen. A show with no hide before it leaves the time
// scale alone, because no scale has been saved for it.
void FacebookManager::OnHideGame(bool isGameShown)
{
    if (!isGameShown) {
        // Only the first of several hides saves the scale. At a pace of 0.5, the first hide saves
        // 0.5 and sets 0; a second one saving again would store 0 and leave the game frozen when
        // it returns.
        if (!m_gameHidden)
            m_timeScaleBeforeHide = engine::Time::TimeScale();
        m_gameHidden = true;
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    // The game comes back at the pace it had (a match may run slowed or sped up), not at 1.
    if (m_gameHidden)
        engine::Time::SetTimeScale(m_timeScaleBeforeHide);
    m_gameHidden = false;
}

bool FacebookManager::IsInitialised() const { return NativeSocial::Facebook()->IsInitialized(); }

bool FacebookManager::UserIsAnonymous() { return AccountSession::UserIsAnonymous(); }

void FacebookManager::LogInForUpgrade()
{
    const auto sdk = NativeSocial::Facebook();
    if (!sdk->IsInitialized()) {
        engine::Console::Info("[FBManager] Facebook not initialized → cannot log in for upgrade");
        return;
    }
    // A player already logged in to the SDK gets no second dialog and no backend call from here.
    if (sdk->IsLoggedIn()) {
        AccountSession::HideLoadingScreen();
        return;
    }
    AccountSession::ShowLoadingScreen();
    // Set before the SDK call, so that an answer delivered inside that call can still clear it.
    m_signInInProgress = true;
    const engine::Ref<FacebookManager> self(this);
    sdk->LogInWithReadPermissions(m_permissions, [self](const FacebookLoginResult& result) {
        if (FacebookManager* manager = self.Get())
            manager->OnLoginForUpgrade(result);
    });
}

// The result only decides what is logged. Whether the login worked is read from the SDK's own
// state below, so a cancelled login ends up in the clean-up at the bottom unless the SDK is logged
// in anyway.
void FacebookManager::OnLoginForUpgrade(const FacebookLoginResult& result)
{
    if (result.Cancelled || !result.Error.empty() || result.AccessToken)
        engine::Console::Info(std::string("[FBManager] Login answered - cancelled: ") + (result.Cancelled ? "True" : "False") +
                              ", error: " + result.Error);
    else
        engine::Console::Warning("[FBManager] Login gave no result");
    const auto sdk = NativeSocial::Facebook();
    // Nothing waits for the refresh: the token used below is the one the SDK holds right after
    // this call.
    sdk->RefreshCurrentAccessToken([](const FacebookLoginResult&) { AccountSession::LogFacebookToken(); });

    const std::optional<FacebookAccessToken> token = sdk->CurrentAccessToken();
    // An account that is not anonymous has nothing to upgrade and falls through to the clean-up.
    // When the routine does start, the flag stays set and UpgradeUser or the restore after it
    // clears it.
    if (sdk->IsLoggedIn() && token && UserIsAnonymous()) {
        StartCoroutine(UpgradeUser(token->TokenString));
        return;
    }
    m_signInInProgress = false;
    AccountSession::HideLoadingScreen();
}

// The token is taken by value because the routine outlives OnLoginForUpgrade, whose local copy is
// gone once the routine has been suspended.
engine::Routine FacebookManager::UpgradeUser(std::string token)
{
    auto handler = std::make_shared<AutoRetryRequestHandler>(std::make_shared<OrvaneUpgradeUserRequest>(),
                                                             std::vector<Tarnby::Orvane::Error>{});
    handler->Configure(true, true, true, false, std::nullopt, false);
    // The service name comes first, then the token. std::any keeps the exact type, so without the
    // std::string wrapper SERVICE would be held as a const char* and a cast to std::string would
    // fail.
    ServiceRequest::Parameters parameters{std::any(std::string(SERVICE)), std::any(token)};
    co_yield handler->Run(std::move(parameters));

    const bool success = handler->IsSuccessful();
    engine::Console::Info(std::string("[FBManager] UpgradeUser() completed → success: ") + (success ? "True" : "False"));
    if (success) {
        if (auto* server = FindSingleton<DWKServerManager>())
            server->OnRewardFirstLogin(SERVICE);
        // Cleared before the event, so listeners asking SignInInProgress see the sign-in as
        // finished.
        m_signInInProgress = false;
        RestoreCallback.Raise();
    } else {
        // The flag is left set here. If the SDK is still logged in, the restore goes straight to
        // OnLoginForRestore without another dialog.
        LogInForRestoreProfile();
    }
    co_yield engine::NextFrame;
}

void FacebookManager::LogInForRestoreProfile(const std::function<void()>& /*callback*/) { LogInForRestoreProfile(); }

void FacebookManager::LogInForRestoreProfile()
{
    const auto sdk = NativeSocial::Facebook();
    if (!sdk->IsInitialized()) {
        engine::Console::Info("[FBManager] Cannot restore profile → Facebook not initialized");
        // A failed upgrade may have led here with the flag still set, so this exit has to clear
        // it.
        m_signInInProgress = false;
        return;
    }
    m_signInInProgress = true;
    if (sdk->IsLoggedIn()) {
        OnLoginForRestore();
        return;
    }
    const engine::Ref<FacebookManager> self(this);
    // The result is ignored: OnLoginForRestore asks the SDK itself, which also covers a cancelled
    // or failed login.
    sdk->LogInWithReadPermissions(m_permissions, [self](const FacebookLoginResult&) {
        if (FacebookManager* manager = self.Get())
            manager->OnLoginForRestore();
    });
}

void FacebookManager::OnLoginForRestore()
{
    const auto sdk = NativeSocial::Facebook();
    const std::optional<FacebookAccessToken> token = sdk->CurrentAccessToken();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    // Being logged in is not enough without a token to send. The error is reported even when no
    // server manager is found to go offline.
    if (!sdk->IsLoggedIn() || !token) {
        m_signInInProgress = false;
        if (server)
            server->InvokeOffline();
        AccountSession::ReportLoginFailed(m_errorKey);
        return;
    }
    if (server)
        server->FacebookStuck = false;
    if (UserIsAnonymous()) {
        StartCoroutine(RestoreUser(token->TokenString));
        return;
    }
    // An account that is already social needs no restore. The flag goes down first because
    // UpdateLoginToken may raise ConnectCallback.
    m_signInInProgress = false;
    UpdateLoginToken(token->TokenString);
    AccountSession::HideLoadingScreen();
}

engine::Routine FacebookManager::RestoreUser(std::string token)
{
    auto handler = std::make_shared<AutoRetryRequestHandler>(std::make_shared<OrvaneRestoreUserRequest>(),
                                                             std::vector<Tarnby::Orvane::Error>{});
    handler->Configure(true, true, true, false, std::nullopt, false);
    ServiceRequest::Parameters parameters{std::any(std::string(SERVICE)), std::any(token)};
    co_yield handler->Run(std::move(parameters));

    m_signInInProgress = false;
    if (handler->IsSuccessful()) {
        if (auto* server = FindSingleton<DWKServerManager>())
            server->OnRewardFirstLogin(SERVICE);
        RestoreCallback.Raise();
    } else {
        AccountSession::ReportLoginFailed(m_errorKey);
    }
    AccountSession::HideLoadingScreen();
}

void FacebookManager::LogOut() { NativeSocial::Facebook()->LogOut(); }

void FacebookManager::UpdateLoginToken(const std::string& token)
{
    // Stored before the login restarts, so that a login reading the stored token finds the new
    // one.
    StoredAccount::StoreToken(token);
    AccountSession::RestartLogin();
    const auto user = AccountSession::CurrentUser();
    if (!user)
        return;
    // Type() is optional, and an empty one compares unequal to the service name. A user whose
    // primary service is another one keeps its token, yet ConnectCallback is still raised.
    if (const auto& primary = user->PrimaryAuthService(); primary && primary->Type() == std::optional<std::string>(SERVICE))
        primary->SetToken(token);
    AccountSession::HideLoadingScreen();
    ConnectCallback.Raise();
}
