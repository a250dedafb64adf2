/*
 * Sends a Google identity token to the backend as an upgrade and, if that fails, as a restore with
 * the same token. Both routines hold their request back until the app has focus, and both finish a
 * success with the first-login reward, the Facebook logout and RestoreCallback. UpdateLoginToken
 * stands apart: it changes the token on the current user and starts no routine.
 */
#include "services/GoogleManager.h"

#include <optional>
#include <vector>

#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountSession.h"
#include "services/AutoRetryRequestHandler.h"
#include "services/DWKServerManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/StoredAccount.h"

namespace {

constexpr const char* SERVICE = "google";

// A focused app leaves the loop at once; otherwise the focus is tested again each frame.
engine::Routine WaitForFocus()
{
    while (!engine::App::IsFocused())
        co_yield engine::NextFrame;
}

std::shared_ptr<AutoRetryRequestHandler> MakeHandler(std::shared_ptr<ServiceRequest> request)
{
    auto handler = std::make_shared<AutoRetryRequestHandler>(std::move(request), std::vector<Tarnby::Orvane::Error>{});
    handler->Configure(true, true, true, false, std::nullopt, false);
    return handler;
}

void AfterSocialSuccess()
{
    if (auto* server = FindSingleton<DWKServerManager>())
        server->OnRewardFirstLogin(SERVICE);
}

void LogOutFacebook()
{
    const auto facebook = NativeSocial::Facebook();
    if (facebook->IsLoggedIn())
        facebook->LogOut();
}

}  // namespace

void GoogleManager::Awake()
{
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
}

void GoogleManager::OnSignIn()
{
    if (auto* bridge = FindSingleton<GoogleSignInBridge>())
        bridge->SignInNormal();
}

void GoogleManager::UpgradeuserBridge(const std::string& token) { StartCoroutine(UpgradeGoogleUser(token)); }

void GoogleManager::RestoreUserBridge(const std::string& token)
{
    // Stored before the request goes out, so the token stays stored even if the restore fails.
    // UpgradeuserBridge does not store it.
    StoredAccount::StoreToken(token);
    StartCoroutine(RestoreGoogleUser(token));
}

engine::Routine GoogleManager::UpgradeGoogleUser(std::string token)
{
    co_yield WaitForFocus();
    auto handler = MakeHandler(std::make_shared<OrvaneUpgradeUserRequest>());
    ServiceRequest::Parameters parameters{std::any(std::string(SERVICE)), std::any(token)};
    co_yield handler->Run(std::move(parameters));

    if (!handler->IsSuccessful()) {
        // The restore runs as a routine of its own with its own copy of the token, so whoever
        // waits for the upgrade does not wait for the restore.
        StartCoroutine(RestoreGoogleUser(token));
        co_return;
    }
    AfterSocialSuccess();
    // Raised on the upgrade path only; a restore that follows a failed upgrade raises just
    // RestoreCallback.
    OnUpgradeUser.Raise();
    LogOutFacebook();
    RestoreCallback.Raise();
}

engine::Routine GoogleManager::RestoreGoogleUser(std::string token)
{
    co_yield WaitForFocus();
    auto handler = MakeHandler(std::make_shared<OrvaneRestoreUserRequest>());
    ServiceRequest::Parameters parameters{std::any(std::string(SERVICE)), std::any(token)};
    co_yield handler->Run(std::move(parameters));

    if (!handler->IsSuccessful()) {
        AccountSession::ReportLoginFailed(m_errorKey);
        co_return;
    }
    AfterSocialSuccess();
    LogOutFacebook();
    RestoreCallback.Raise();
}

void GoogleManager::UpdateLoginToken(const std::string& token)
{
    const auto user = AccountSession::CurrentUser();
    if (user) {
        if (const auto& primary = user->PrimaryAuthService(); primary && primary->Type() == std::optional<std::string>(SERVICE))
            primary->SetToken(token);
    }
    // Raised even without a current user or with another primary service, so it does not prove
    // that a token was replaced.
    ConnectCallback.Raise();
}

bool GoogleManager::UserIsAnonymous() { return AccountSession::UserIsAnonymous(); }
