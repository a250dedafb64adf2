/*
 * Runs a stored-token login as a coroutine shared by both provider classes. LogingCheck only picks
 * the sign-in type and forwards to Check, which sends the login, suspends until the operation
 * ends, and then either stores the user and runs the success callback or passes an error code to
 * the provider's OnLoginRefused. The flag m_alreadyTry is set before either of those calls, so
 * code reached from them already sees the check as finished.
 */
#include "services/DWKServerService.h"

#include "backend/AuthService.h"
#include "backend/OrvaneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "services/ServerManagerLinks.h"
#include "services/StoredAccount.h"

namespace {

using Tarnby::Orvane::Error;

}  // namespace

// The strings and the callback are taken by value so that the coroutine frame owns them;
// references could dangle once the routine suspends at the yield.
engine::Routine DWKServerService::Check(std::string type, std::string token, std::function<void()> onSucces)
{
    auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    auto* auth = backend ? backend->GetService<Tarnby::Orvane::Services::Auth::AuthService>() : nullptr;
    std::shared_ptr<Tarnby::Orvane::Services::Auth::AuthService::LoginOperation> operation;
    if (auth)
        operation = auth->Login(token, type, "android", {});
    if (!operation) {
        // Nothing was sent: the check is over without a login.
        engine::Console::Warning("DWKServerService/LogingCheck: no login could be sent for " + type);
        m_alreadyTry = true;
        co_return;
    }
    co_yield operation->Wait();

    if (operation->IsSuccessful()) {
        if (const auto& result = operation->Data(); result && result->User)
            StoredAccount::StoreIfNewUser(*result->User, token);
        m_alreadyTry = true;
        if (onSucces)
            onSucces();
        co_return;
    }
    const auto request = operation->GetRequest();
    // A login that ended without a request or without a status counts as Error::Unknown, which the
    // providers treat differently: Google answers it with a fresh sign-in, Facebook only logs it.
    const Error code = request && request->Status() ? request->Status()->OrvaneError() : Error::Unknown;
    m_alreadyTry = true;
    OnLoginRefused(code);
}

engine::Routine DWKFacebookServerService::LogingCheck(std::string token, std::function<void()> onSucces)
{
    return Check("facebook", std::move(token), std::move(onSucces));
}

void DWKFacebookServerService::OnLoginRefused(Error code)
{
    if (code != Error::InvalidFacebookToken) {
        engine::Console::Info("DWKFacebookServerService/LogingCheck: not succes what? : " + Tarnby::Orvane::ToString(code));
        return;
    }
    auto* facebook = FindSingleton<IServerFacebookAccount>();
    if (facebook && facebook->IsInitialised()) {
        facebook->LogOut();
        facebook->LogInForRestoreProfile();
    }
}

engine::Routine DWKGoogleServerService::LogingCheck(std::string token, std::function<void()> onSucces)
{
    return Check("google", std::move(token), std::move(onSucces));
}

void DWKGoogleServerService::OnLoginRefused(Error code)
{
    if (code != Error::InvalidGoogleToken && code != Error::Unknown) {
        engine::Console::Info("DWKGoogleServerService/LogingCheck: not succes what? : " + Tarnby::Orvane::ToString(code));
        return;
    }
    auto* google = FindSingleton<IServerGoogleSignIn>();
    if (google && google->IsInitialised()) {
        google->SignOut();
        google->SignInForRestore();
    }
}
