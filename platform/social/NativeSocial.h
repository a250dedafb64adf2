#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/DateTime.h"

namespace engine {
class Texture2D;
}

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

enum class FacebookHttpMethod
{
    GET = 0,
    POST = 1,
    DELETE = 2,
};

/// A multipart form: text fields and binary fields with a file name.
struct FacebookFormData
{
    struct Field
    {
        std::string Name;
        std::string Text;
        std::vector<std::uint8_t> Bytes;
        /// Empty for a text field.
        std::string FileName;
        std::string MimeType;
    };

    void AddField(std::string name, std::string value) { Fields.push_back({std::move(name), std::move(value), {}, {}, {}}); }
    void AddBinaryData(std::string name, std::vector<std::uint8_t> bytes, std::string fileName, std::string mimeType)
    {
        Fields.push_back({std::move(name), {}, std::move(bytes), std::move(fileName), std::move(mimeType)});
    }

    std::vector<Field> Fields;
};

/// The answer of a graph request, a feed share or an app request.
struct FacebookGraphResult
{
    /// Empty unless the call failed.
    std::string Error;
    /// The graph's error code when it gave one (400, 403, 1001 ...), else 0.
    std::int32_t ErrorCode = 0;
    /// The reply's JSON text.
    std::string RawResult;
    /// A picture reply; none otherwise.
    std::shared_ptr<engine::Texture2D> Texture;
};

/// The app-request dialog's arguments; which of them the dialog reads depends on its form.
struct FacebookAppRequestArgs
{
    enum class Form
    {
        TypedWithTo = 0,
        TypedWithFilters = 1,
        UnTyped = 2,
    };

    Form RequestForm = Form::UnTyped;
    std::string Message;
    /// The SDK's action type, as its number; none for an untyped request.
    std::optional<std::int32_t> ActionType;
    std::string ObjectId;
    std::vector<std::string> To;
    std::vector<std::string> Filters;
    std::vector<std::string> ExcludeIds;
    std::optional<std::int32_t> MaxRecipients;
    std::string Data;
    std::string Title;
};

/// A feed share's fields as the SDK takes them.
struct FacebookFeedArgs
{
    std::string ToId;
    std::string Link;
    std::string LinkName;
    std::string LinkCaption;
    std::string LinkDescription;
    std::string Picture;
    std::string MediaSource;
};

class IFacebookSdk
{
public:
    using LoginCallback = std::function<void(const FacebookLoginResult&)>;
    using GraphCallback = std::function<void(const FacebookGraphResult&)>;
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
    /// `path` is relative to the graph; the form is sent when given, else the dictionary.
    virtual void GraphRequest(const std::string& path, FacebookHttpMethod method,
                              const std::optional<FacebookFormData>& form,
                              const std::optional<std::map<std::string, std::string>>& dictionary,
                              GraphCallback callback) = 0;
    virtual void FeedShare(const FacebookFeedArgs& args, GraphCallback callback) = 0;
    virtual void AppRequest(const FacebookAppRequestArgs& args, GraphCallback callback) = 0;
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
