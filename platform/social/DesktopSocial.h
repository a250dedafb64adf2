#pragma once

#include <deque>
#include <map>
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

/// One graph, feed or app-request call the desktop stand-in received.
struct DesktopFacebookCall
{
    enum class Kind
    {
        Graph = 0,
        Feed = 1,
        AppRequest = 2,
    };

    Kind CallKind = Kind::Graph;
    std::string Path;
    FacebookHttpMethod Method = FacebookHttpMethod::GET;
    std::optional<FacebookFormData> Form;
    std::optional<std::map<std::string, std::string>> Dictionary;
    FacebookFeedArgs Feed;
    FacebookAppRequestArgs AppRequest;
};

/// The desktop stand-in for the social network's SDK: it answers inside the call, with the test
/// account a tester set, or with a failure or a cancel. Graph, feed and app-request calls are
/// recorded and answered from the scripted replies in order, then with an error. Nothing leaves
/// the machine.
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
    void GraphRequest(const std::string& path, FacebookHttpMethod method, const std::optional<FacebookFormData>& form,
                      const std::optional<std::map<std::string, std::string>>& dictionary,
                      GraphCallback callback) override;
    void FeedShare(const FacebookFeedArgs& args, GraphCallback callback) override;
    void AppRequest(const FacebookAppRequestArgs& args, GraphCallback callback) override;

    /// The answer of the next call not yet answered by an earlier reply.
    void QueueReply(FacebookGraphResult reply) { m_replies.push_back(std::move(reply)); }
    void QueueJsonReply(std::string json) { m_replies.push_back({{}, 0, std::move(json), nullptr}); }
    void QueueErrorReply(std::int32_t code, std::string error = "Graph error")
    {
        m_replies.push_back({std::move(error), code, {}, nullptr});
    }
    const std::vector<DesktopFacebookCall>& Calls() const { return m_calls; }
    /// While held, graph, feed and app-request calls wait for ReleaseReplies, as a real network's do.
    void HoldReplies(bool hold) { m_hold = hold; }
    /// Answers the waiting calls in order (and any they make meanwhile); how many were answered.
    std::size_t ReleaseReplies();
    /// Answers only the waiting call at `index` (0 is the oldest); false when there is none.
    bool ReleaseReply(std::size_t index);
    std::size_t WaitingReplies() const { return m_waiting.size(); }

    /// The account the next successful sign-in returns.
    void SetTestAccount(FacebookAccessToken account) { m_account = std::move(account); }
    void SetOutcome(DesktopSignInOutcome outcome) { m_outcome = outcome; }
    /// Signs the test account in at once, as a session kept from an earlier run.
    void SetLoggedIn(bool loggedIn);
    /// Plays the SDK covering (false) or giving back (true) the game's screen.
    void SetGameShown(bool shown);

    int LogOutCount() const { return m_logOutCount; }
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
    std::deque<FacebookGraphResult> m_replies;
    std::vector<DesktopFacebookCall> m_calls;
    bool m_hold = false;
    std::deque<GraphCallback> m_waiting;

    void Answer(DesktopFacebookCall call, GraphCallback callback);
    void Reply(const GraphCallback& callback);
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
