#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DateTime.h"

// The social network's SDK and the platform account sign-in as the sign-in code calls them. On a
// phone they are the platform's own; without one the desktop stand-ins play them.

/// The social network's access token. The token text is a credential: never log it.
struct FacebookAccessToken
{
    std::string TokenString;
    std::string UserId;
    DateTime ExpirationTime;
    std::string GraphDomain;
    std::vector<std::string> Permissions;
};

/// The answer of a sign-in or a token refresh.
struct FacebookLoginResult
{
    bool Cancelled = false;
    /// Empty unless the call failed.
    std::string Error;
    std::optional<FacebookAccessToken> AccessToken;
};

class IFacebookSdk
{
public:
    using LoginCallback = std::function<void(const FacebookLoginResult&)>;
    /// Called with false when the SDK covers the game with its own screen, true when it gives it back.
    using HideGameCallback = std::function<void(bool isGameShown)>;

    virtual ~IFacebookSdk() = default;
    virtual void Init(std::function<void()> onInitComplete, HideGameCallback onHideGame = {}) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback) = 0;
    virtual bool IsLoggedIn() const = 0;
    /// None while signed out.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void RefreshCurrentAccessToken(LoginCallback callback) = 0;
    virtual void LogOut() = 0;
};

/// The signed-in platform account. The identity token is a credential: never log it.
struct GoogleSignInUser
{
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string IdToken;
};

enum class GoogleSignInStatus
{
    Success = 0,
    Canceled = 1,
    Error = 2,
};

class IGoogleSignIn
{
public:
    /// The user is set on success only.
    using SignInCallback = std::function<void(GoogleSignInStatus status, const std::optional<GoogleSignInUser>& user)>;

    virtual ~IGoogleSignIn() = default;
    virtual void Configure(const std::string& webClientId, bool requestEmail, bool requestIdToken) = 0;
    virtual bool IsConfigured() const = 0;
    virtual void SignIn(SignInCallback callback) = 0;
    virtual void SignOut() = 0;
    /// None while signed out.
    virtual std::optional<GoogleSignInUser> CurrentUser() const = 0;
};

/// Which sign-in services the game talks to. Main thread only.
class NativeSocial
{
public:
    /// The installed SDK; a desktop stand-in until another is installed.
    static std::shared_ptr<IFacebookSdk> Facebook();
    /// None installs a fresh desktop stand-in at the next use.
    static void SetFacebook(std::shared_ptr<IFacebookSdk> sdk);
    static std::shared_ptr<IGoogleSignIn> Google();
    static void SetGoogle(std::shared_ptr<IGoogleSignIn> signIn);
};
