/*
 * Runs the interactive Google sign-in and routes its outcome by purpose: SignInNormal leads to
 * GoogleManager's upgrade, SignInForRestore to its restore. Both go through SignIn, which takes
 * the completion as a member pointer and reduces the service's answer to one bool; the completion
 * then reads the token from the service's current user. Start configures the service through
 * ManualInit.
 */
#include "services/GoogleSignInBridge.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountConfig.h"
#include "services/DWKServerManager.h"
#include "services/GoogleManager.h"

namespace {

std::string Flag(bool value) { return value ? "True" : "False"; }

// Writes straight to the console, so the outcome shows even while logsEnabled is false.
void LogCallback(bool loggedIn) { engine::Console::Info("Login Callback is logged in? " + Flag(loggedIn)); }

}  // namespace

void GoogleSignInBridge::Start() { ManualInit(); }

void GoogleSignInBridge::ManualInit()
{
    ChangeLogging(logsEnabled);
    NativeSocial::Google()->Configure(AccountConfig::Current()->GoogleWebClientId, true, true);
    m_isInitialized = true;
    PrintMessage(std::string(LOG_CLASS) + "ManualInit(). Google Login Initialised?[" + Flag(true));
}

void GoogleSignInBridge::ChangeLogging(bool enable)
{
    // The sign-in service's own logging stays off: it would write the account's details.
    logsEnabled = enable;
    PrintMessage(std::string(LOG_CLASS) + "WARN.ChangeLogging()[" + Flag(enable));
}

void GoogleSignInBridge::PrintMessage(std::string_view message)
{
    if (logsEnabled)
        engine::Console::Info(std::string(LOG_AUTH_TAG) + "msg[" + std::string(message));
}

// Gives an empty string when the service has no current user.
std::string GoogleSignInBridge::IdToken()
{
    const auto user = NativeSocial::Google()->CurrentUser();
    return user ? user->IdToken : std::string();
}

void GoogleSignInBridge::SignIn(std::string_view operation, void (GoogleSignInBridge::*completion)(bool))
{
    PrintMessage(std::string(LOG_CLASS) + std::string(operation) + "().call:Bridge.LoginUser ...");
    const engine::Ref<GoogleSignInBridge> self(this);
    NativeSocial::Google()->SignIn([self, completion](GoogleSignInStatus status, const std::optional<GoogleSignInUser>& user) {
        // A success status without a user counts as a failure, since there would be no token to
        // hand on. The Ref drops the answer if the bridge is gone.
        if (GoogleSignInBridge* bridge = self.Get())
            (bridge->*completion)(status == GoogleSignInStatus::Success && user);
    });
    // The False is fixed text, not the outcome, which reaches the completion instead.
    PrintMessage(std::string(LOG_CLASS) + std::string(operation) + "()?[" + Flag(false));
}

void GoogleSignInBridge::SignInNormal() { SignIn("SignInNormal", &GoogleSignInBridge::CompleteSignInCallBack); }

void GoogleSignInBridge::CompleteSignInCallBack(bool loggedIn)
{
    LogCallback(loggedIn);
    if (!loggedIn) {
        PrintMessage(std::string(LOG_CLASS) + "[CompleteSignInCallBack].Google Login Failed.");
        return;
    }
    if (auto* google = FindSingleton<GoogleManager>())
        google->UpgradeuserBridge(IdToken());
}

void GoogleSignInBridge::SignInForRestore()
{
    SignIn("SignInForRestore", &GoogleSignInBridge::CompleteSignInRestoreCallBack);
}

void GoogleSignInBridge::CompleteSignInRestoreCallBack(bool loggedIn)
{
    LogCallback(loggedIn);
    if (loggedIn) {
        if (auto* google = FindSingleton<GoogleManager>())
            google->RestoreUserBridge(IdToken());
        return;
    }
    // A failed restore sends the server manager offline, whereas a failed SignInNormal is only
    // logged and leaves the current account as it is.
    if (auto* server = FindSingleton<DWKServerManager>())
        server->InvokeOffline();
    PrintMessage(std::string(LOG_CLASS) + "[CompleteSignInRestoreCallBack].Google Login Failed");
}

void GoogleSignInBridge::SignOut()
{
    PrintMessage(std::string(LOG_CLASS) + "SignOut()...");
    NativeSocial::Google()->SignOut();
    PrintMessage(std::string(LOG_CLASS) + "SignOut()?[" + Flag(true));
}
