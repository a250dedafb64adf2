#include "platform/social/DesktopSocial.h"

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete, HideGameCallback onHideGame)
{
    m_initialized = true;
    m_onHideGame = std::move(onHideGame);
    if (onInitComplete)
        onInitComplete();
}

void DesktopFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback callback)
{
    ++m_logInCount;
    m_lastPermissions = permissions;
    FacebookLoginResult result;
    switch (m_outcome) {
    case DesktopSignInOutcome::SignIn: {
        FacebookAccessToken token = m_account;
        token.Permissions = permissions;
        m_current = token;
        result.AccessToken = std::move(token);
        break;
    }
    case DesktopSignInOutcome::Fail:
        result.Error = "Desktop sign-in failed";
        break;
    case DesktopSignInOutcome::Cancel:
        result.Cancelled = true;
        break;
    }
    if (callback)
        callback(result);
}

void DesktopFacebookSdk::RefreshCurrentAccessToken(LoginCallback callback)
{
    ++m_refreshCount;
    FacebookLoginResult result;
    if (m_current)
        result.AccessToken = m_current;
    else
        result.Error = "Not signed in";
    if (callback)
        callback(result);
}

void DesktopFacebookSdk::LogOut()
{
    ++m_logOutCount;
    m_current.reset();
}

void DesktopFacebookSdk::GraphRequest(const std::string& path, FacebookHttpMethod method,
                                      const std::optional<FacebookFormData>& form,
                                      const std::optional<std::map<std::string, std::string>>& dictionary,
                                      GraphCallback callback)
{
    DesktopFacebookCall call;
    call.Path = path;
    call.Method = method;
    call.Form = form;
    call.Dictionary = dictionary;
    Answer(std::move(call), callback);
}

void DesktopFacebookSdk::FeedShare(const FacebookFeedArgs& args, GraphCallback callback)
{
    DesktopFacebookCall call;
    call.CallKind = DesktopFacebookCall::Kind::Feed;
    call.Feed = args;
    Answer(std::move(call), callback);
}

void DesktopFacebookSdk::AppRequest(const FacebookAppRequestArgs& args, GraphCallback callback)
{
    DesktopFacebookCall call;
    call.CallKind = DesktopFacebookCall::Kind::AppRequest;
    call.AppRequest = args;
    Answer(std::move(call), callback);
}

void DesktopFacebookSdk::Answer(DesktopFacebookCall call, GraphCallback callback)
{
    m_calls.push_back(std::move(call));
    if (m_hold)
        m_waiting.push_back(std::move(callback));
    else
        Reply(callback);
}

std::size_t DesktopFacebookSdk::ReleaseReplies()
{
    std::size_t answered = 0;
    while (!m_waiting.empty()) {
        GraphCallback callback = std::move(m_waiting.front());
        m_waiting.pop_front();
        Reply(callback);
        ++answered;
    }
    return answered;
}

bool DesktopFacebookSdk::ReleaseReply(std::size_t index)
{
    if (index >= m_waiting.size())
        return false;
    GraphCallback callback = std::move(m_waiting[index]);
    m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(index));
    Reply(callback);
    return true;
}

void DesktopFacebookSdk::Reply(const GraphCallback& callback)
{
    FacebookGraphResult reply;
    if (m_replies.empty()) {
        reply.Error = "No scripted reply";
    } else {
        reply = std::move(m_replies.front());
        m_replies.pop_front();
    }
    if (callback)
        callback(reply);
}

void DesktopFacebookSdk::SetGameShown(bool shown)
{
    if (m_onHideGame)
        m_onHideGame(shown);
}

void DesktopFacebookSdk::SetLoggedIn(bool loggedIn)
{
    if (loggedIn)
        m_current = m_account;
    else
        m_current.reset();
}

void DesktopGoogleSignIn::Configure(const std::string& webClientId, bool /*requestEmail*/, bool requestIdToken)
{
    m_configured = true;
    m_webClientId = webClientId;
    m_requestIdToken = requestIdToken;
}

void DesktopGoogleSignIn::SignIn(SignInCallback callback)
{
    ++m_signInCount;
    std::optional<GoogleSignInUser> user;
    GoogleSignInStatus status = GoogleSignInStatus::Error;
    if (m_outcome == DesktopSignInOutcome::SignIn) {
        user = m_account;
        if (!m_requestIdToken)
            user->IdToken.clear();
        m_current = user;
        status = GoogleSignInStatus::Success;
    } else if (m_outcome == DesktopSignInOutcome::Cancel) {
        status = GoogleSignInStatus::Canceled;
    }
    if (callback)
        callback(status, user);
}

void DesktopGoogleSignIn::SignOut()
{
    ++m_signOutCount;
    m_current.reset();
}
