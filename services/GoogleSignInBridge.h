#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "services/ServerManagerLinks.h"

/// Drives the platform account sign-in: initialises it with the game's web client id (a setting),
/// signs the player in for linking or for restoring, and hands the identity token on to
/// GoogleManager. One in the app's persistent scene, reached through the registry. Main thread only.
class GoogleSignInBridge : public engine::Behaviour, public IServerGoogleSignIn
{
public:
    static constexpr std::string_view LOG_CLASS = "[GoogleSignInBridge]";
    static constexpr std::string_view LOG_AUTH_TAG = "[GoogleLogin]";

    /// Whether PrintMessage writes anything.
    static inline bool logsEnabled = false;

    void ManualInit();
    void ChangeLogging(bool enable);
    static void PrintMessage(std::string_view message);
    /// The sign-in control's operation: an interactive sign-in that upgrades the account.
    void SignInNormal();
    void CompleteSignInCallBack(bool loggedIn);
    /// After a rejected token at login: a sign-in whose token restores the account.
    void SignInForRestore() override;
    void CompleteSignInRestoreCallBack(bool loggedIn);
    void SignOut() override;
    bool IsInitialized() const { return m_isInitialized; }
    bool IsInitialised() const override { return m_isInitialized; }

protected:
    void Start() override;

private:
    static std::string IdToken();
    /// An interactive sign-in (not silent, no server code, no extra scopes) ending in `completion`.
    void SignIn(std::string_view operation, void (GoogleSignInBridge::*completion)(bool));

    bool m_isInitialized = false;
};
