#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/social/NativeSocial.h"

/// How a desktop stand-in answers the next sign-ins.
enum class DesktopSignInOutcome
{
    SignIn = 0,
    Fail = 1,
    Cancel = 2,
};

/// The desktop stand-in for the social network's SDK: it answers inside the call, with the test
/// account a tester set, or with a failure or a cancel. Nothing leaves the machine.
class DesktopFacebookSdk final : public IFacebookSdk
{
public:
    void Init(std::function<void()> onInitComplete, HideGameCallback onHideGame = {}) override;
    bool IsInitialized() const override { return m_initialized; }
    void ActivateApp() override { ++m_activateCount; }
    /// Signs the test account in (its token taking the asked permissions), or fails or cancels.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) override;
    bool IsLoggedIn() const override { return m_current.has_value(); }
    std::optional<FacebookAccessToken> CurrentAccessToken() const override { return m_current; }
    /// Answers with the current token; an error while signed out.
    void RefreshCurrentAccessToken(LoginCallback callback) override;
    void LogOut() override;

    /// The account the next successful sign-in returns.
    void SetTestAccount(FacebookAccessToken account) { m_account = std::move(account); }
    void SetOutcome(DesktopSignInOutcome outcome) { m_outcome = outcome; }
    /// Signs the test account in at once, as a session kept from an earlier run.
    void SetLoggedIn(bool loggedIn);
    /// Plays the SDK covering (false) or giving back (true) the game's screen.
    void SetGameShown(bool shown);

    int ActivateCount() const { return m_activateCount; }
    int LogInCount() const { return m_logInCount; }
    int LogOutCount() const { return m_logOutCount; }
    int RefreshCount() const { return m_refreshCount; }
    const std::vector<std::string>& LastPermissions() const { return m_lastPermissions; }

private:
    bool m_initialized = false;
    HideGameCallback m_onHideGame;
    DesktopSignInOutcome m_outcome = DesktopSignInOutcome::SignIn;
    FacebookAccessToken m_account{"desktop-facebook-token", "desktop-facebook-user", {}, "facebook", {}};
    std::optional<FacebookAccessToken> m_current;
    std::vector<std::string> m_lastPermissions;
    int m_activateCount = 0;
    int m_logInCount = 0;
    int m_logOutCount = 0;
    int m_refreshCount = 0;
};

/// The desktop stand-in for the platform account sign-in, answering as DesktopFacebookSdk does.
class DesktopGoogleSignIn final : public IGoogleSignIn
{
public:
    void Configure(const std::string& webClientId, bool requestEmail, bool requestIdToken) override;
    bool IsConfigured() const override { return m_configured; }
    void SignIn(SignInCallback callback) override;
    void SignOut() override;
    std::optional<GoogleSignInUser> CurrentUser() const override { return m_current; }

    void SetTestAccount(GoogleSignInUser account) { m_account = std::move(account); }
    void SetOutcome(DesktopSignInOutcome outcome) { m_outcome = outcome; }

    const std::string& WebClientId() const { return m_webClientId; }
    int SignInCount() const { return m_signInCount; }
    int SignOutCount() const { return m_signOutCount; }

private:
    bool m_configured = false;
    std::string m_webClientId;
    bool m_requestIdToken = false;
    DesktopSignInOutcome m_outcome = DesktopSignInOutcome::SignIn;
    GoogleSignInUser m_account{"desktop-google-user", "tester@example.invalid", "Desktop Tester", "desktop-google-token"};
    std::optional<GoogleSignInUser> m_current;
    int m_signInCount = 0;
    int m_signOutCount = 0;
};
