#include "multiplayer/social/FacebookManagerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopSocialScope.h"

namespace {

using namespace Tarnby::Social;

// Covers three cases for one permission entry: granted, declined, and "email" with no status,
// which must end up in neither list.
constexpr const char* USER_REPLY =
    R"({"id":"77","name":"Zed","picture":{"data":{"url":"https://pic/77"}},)"
    R"("permissions":{"data":[{"permission":"public_profile","status":"granted"},)"
    R"({"permission":"user_friends","status":"declined"},{"permission":"email"}]}})";

class FacebookManagerControllerTest : public ::testing::Test
{
protected:
    FacebookManagerControllerTest()
    {
        // Adding the component to an active object enables it at once, so the controller is
        // already in its first state before any frame has run. A flag read on enabling would have
        // to be set before this point.
        m_controller = engine::SceneObject::Create("Facebook")->AddComponent<FacebookManagerController>();
        m_controller->m_requiredPermissions = "public_profile,user_friends";
        // Frame() depends on this: it learns the entered states from the logged lines.
        m_controller->m_debugLogging = true;
        m_controller->LoginInvalidated.Add([this](const std::string& token) { m_tokens.push_back(token); });
        m_controller->LoginFailed.Add([this] { ++m_loginFailed; });
        m_controller->LoggedIn.Add([this] { ++m_loggedIn; });
    }

    /// The states entered during one frame.
    std::vector<std::string> Frame()
    {
        // Remembering the line count keeps state changes from earlier frames, or logged between
        // frames, out of this frame's result.
        const std::size_t before = m_console.Lines().size();
        m_engine.Step(0.0f);
        std::vector<std::string> entered;
        for (std::size_t i = before; i < m_console.Lines().size(); ++i) {
            const std::string& line = m_console.Lines()[i].m_message;
            // The offset 10 is the length of "Entering: " with its trailing space, so "Entering:
            // StateError" yields "StateError". Changing the logged prefix means changing both.
            if (const auto at = line.find("Entering: "); at != std::string::npos)
                entered.push_back(line.substr(at + 10));
        }
        return entered;
    }
    // Leaves the controller logged in with an empty queue and one SDK call recorded. It returns
    // void because the ASSERT macros need that; a failed one leaves only this helper, and the
    // calling test carries on.
    void LogIn()
    {
        Sdk().QueueJsonReply(USER_REPLY);
        m_controller->Login();
        // The first frame initialises the SDK; the second logs in and fetches the user, consuming
        // the queued reply.
        Frame();
        Frame();
        ASSERT_TRUE(m_controller->IsLoggedIn());
        // The completed login request stays in the list until the next update, so a third frame is
        // needed before tests can count active requests from zero.
        Frame();
        ASSERT_TRUE(m_controller->ActiveRequests().empty());
    }
    DesktopFacebookSdk& Sdk() { return m_social.Facebook(); }
    // Stores the request's text rather than the pointer, so the checks don't depend on how long
    // the request lives. A callback without a request is recorded as "none".
    FacebookRequest::Callback Record()
    {
        return [this](FacebookRequest* request) { m_completed.push_back(request ? request->ToString() : "none"); };
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // console capture and the SDK scope, and outlives both.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    platform::testing::DesktopSocialScope m_social;
    // Not owned: the component belongs to the scene object made in the constructor.
    FacebookManagerController* m_controller = nullptr;
    std::vector<std::string> m_tokens;
    std::vector<std::string> m_completed;
    int m_loginFailed = 0;
    int m_loggedIn = 0;
};

TEST_F(FacebookManagerControllerTest, LoginBeforeInitialiseInitialisesThenLogsInNextFrameAndFetchesTheUser)
{
    Sdk().QueueJsonReply(USER_REPLY);
    m_controller->Login(Record());
    // The refused call must leave no trace, so the list below holds just the login request.
    EXPECT_FALSE(m_controller->RequestFriends()) << "nothing is queued while logged out";
    EXPECT_EQ(m_controller->ActiveRequests().size(), 1u);

    EXPECT_EQ(Frame(), (std::vector<std::string>{"StateDoInit", "StateInitialisedNotLoggedIn"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"StateDoLogin", "StateConnectGetUserData", "StateLoggedIn"}));
    EXPECT_TRUE(m_controller->IsLoggedIn());
    EXPECT_EQ(m_loggedIn, 1);
    EXPECT_EQ(Sdk().LastPermissions(), (std::vector<std::string>{"public_profile", "user_friends"}));
    ASSERT_EQ(Sdk().Calls().size(), 1u);
    EXPECT_EQ(Sdk().Calls()[0].Path, "/v2.0/me?fields=id,name,picture,permissions");
    EXPECT_EQ(m_completed.size(), 1u) << "the login request completes once logged in";
    EXPECT_EQ(m_controller->UserFBID, "77");
    EXPECT_EQ(m_controller->UserName, "Zed");
    EXPECT_EQ(m_controller->UserPicture, "https://pic/77");
    EXPECT_EQ(m_controller->UserGrantedPermissions(), (std::vector<std::string>{"public_profile"}));
    EXPECT_EQ(m_controller->UserDeclinedPermissions(), (std::vector<std::string>{"user_friends"}));
    EXPECT_EQ(m_controller->ActiveRequests().size(), 1u) << "a completed request leaves at the next update";
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(m_controller->ActiveRequests().empty());
}

// Three ways to fail: the sign-in fails, the user cancels, or the sign-in works but the user fetch
// doesn't. All three complete the login request and return to the logged-out state, and none
// reports an invalidated token.
TEST_F(FacebookManagerControllerTest, FailedOrCancelledLoginFailsTheLoginAndReturnsToLoggedOut)
{
    for (DesktopSignInOutcome outcome : {DesktopSignInOutcome::Fail, DesktopSignInOutcome::Cancel}) {
        Sdk().SetOutcome(outcome);
        m_completed.clear();
        m_controller->Login(Record());
        // The first pass needs both frames, one to initialise and one to log in. On the second
        // pass the SDK is already initialised, so the login ends in the first frame.
        Frame();
        Frame();
        EXPECT_EQ(m_controller->CurrentStateName(), "StateInitialisedNotLoggedIn");
        ASSERT_EQ(m_completed.size(), 1u);
        // A cancelled login completes without being marked as errored, although it still raises
        // LoginFailed, as the count of 2 below shows.
        EXPECT_EQ(m_completed[0].find("IsErrored=True") != std::string::npos, outcome == DesktopSignInOutcome::Fail)
            << m_completed[0];
    }
    EXPECT_EQ(m_loginFailed, 2);
    EXPECT_TRUE(m_tokens.empty());

    Sdk().SetOutcome(DesktopSignInOutcome::SignIn);
    // This reply goes to the user fetch, the first graph call to be made, since the two earlier
    // logins never got that far.
    Sdk().QueueErrorReply(500, "graph down");
    m_completed.clear();
    m_controller->Login(Record());
    Frame();
    EXPECT_EQ(m_controller->CurrentStateName(), "StateInitialisedNotLoggedIn") << "a failed user fetch is a failed login";
    ASSERT_EQ(m_completed.size(), 1u);
    EXPECT_NE(m_completed[0].find("RequestError=Unknown"), std::string::npos) << m_completed[0];
}

TEST_F(FacebookManagerControllerTest, RejectedRequestChecksTheTokenAndItsFailureDropsTheLogin)
{
    LogIn();
    // Holding the replies keeps both requests open, so that one can be rejected while the other is
    // still waiting.
    Sdk().HoldReplies(true);
    std::vector<std::string> a, b;
    ASSERT_TRUE(m_controller->API("/me/a", FacebookHttpMethod::GET, std::nullopt,
                                  [&](FacebookRequest* r) { a.push_back(r->ToString()); }));
    ASSERT_TRUE(m_controller->API("/me/b", FacebookHttpMethod::GET, std::nullopt,
                                  [&](FacebookRequest* r) { b.push_back(r->ToString()); }));
    Frame();
    ASSERT_EQ(Sdk().WaitingReplies(), 2u) << "the logged-in state starts every queued request";
    EXPECT_EQ(Sdk().Calls()[1].Path, "/v2.0/me/a");

    // The error is queued just before the release, so it becomes the answer to the request
    // released, here "/me/a".
    Sdk().QueueErrorReply(400);
    ASSERT_TRUE(Sdk().ReleaseReply(0));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NE(a[0].find("RequestError=BadRequest"), std::string::npos) << a[0];
    EXPECT_EQ(Frame(), (std::vector<std::string>{"StateConnectGetUserData"}));
    EXPECT_TRUE(m_controller->IsLoggedIn()) << "still logged in while the token is checked";
    // The check asks for the id alone, while the fetch at login also asks for name, picture and
    // permissions.
    EXPECT_EQ(Sdk().Calls().back().Path, "/v2.0/me?fields=id");

    Sdk().QueueErrorReply(400, "token rejected");
    // After "/me/a" was released, "/me/b" moved to index 0 and the token check is at index 1.
    // Releasing index 0 here would answer "/me/b" instead.
    ASSERT_TRUE(Sdk().ReleaseReply(1));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"StateError", "StateInitialisedNotLoggedIn"}));
    EXPECT_EQ(m_tokens, (std::vector<std::string>{"desktop-facebook-token"}));
    EXPECT_FALSE(m_console.Contains("desktop-facebook-token")) << "the token is never logged";
    EXPECT_EQ(Sdk().LogOutCount(), 1);
    EXPECT_FALSE(Sdk().IsLoggedIn());
    ASSERT_EQ(b.size(), 1u) << "the open request fails";
    // "/me/b" never got an answer of its own: its result is empty and its code 400 matches the
    // failed token check.
    EXPECT_NE(b[0].find("IsComplete=True, Result=, HasStarted=True, ErrorCode=400"), std::string::npos) << b[0];

    // The one reply still held belongs to "/me/b", which has already been failed. Its callback
    // must not run a second time.
    Sdk().QueueJsonReply("{}");
    EXPECT_EQ(Sdk().ReleaseReplies(), 1u);
    EXPECT_EQ(b.size(), 1u) << "a late answer changes nothing";
    EXPECT_FALSE(m_controller->API("/me/c", FacebookHttpMethod::GET, std::nullopt));
}

TEST_F(FacebookManagerControllerTest, TokenCheckThatSucceedsKeepsTheLoginAndOtherErrorsDoNotCheck)
{
    LogIn();
    Sdk().QueueErrorReply(403, "forbidden");
    std::vector<std::string> done;
    m_controller->API("/me/x", FacebookHttpMethod::GET, std::nullopt, [&](FacebookRequest* r) { done.push_back(r->ToString()); });
    EXPECT_TRUE(Frame().empty()) << "a forbidden request is no reason to check the token";
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].find("ErrorCode=403, RequestError=Forbidden, IsErrored=True"), std::string::npos) << done[0];

    // Replies are used in order: the 400 rejects "/me/y" and the id answers the token check that
    // follows, both within one frame.
    Sdk().QueueErrorReply(400);
    Sdk().QueueJsonReply(R"({"id":"77"})");
    m_controller->API("/me/y", FacebookHttpMethod::GET, std::nullopt);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"StateConnectGetUserData", "StateLoggedIn"}));
    EXPECT_TRUE(m_tokens.empty());
    // One from LogIn() and one from entering the logged-in state again after the check, so
    // listeners must expect LoggedIn more than once per login.
    EXPECT_EQ(m_loggedIn, 2);
}

TEST_F(FacebookManagerControllerTest, ErrorCodesMapToTheirKinds)
{
    struct Case
    {
        // One row gives the SDK's code and text, then the expected kind and error flag. Code 0
        // alone doesn't mean success: with the text "boom" it counts as BadRequest.
        std::int32_t m_code;
        const char* m_error;
        std::optional<FacebookRequestError> m_kind;
        bool m_errored;
    };
    const std::vector<Case> cases = {
        {0, "boom", FacebookRequestError::BadRequest, true},   {400, "x", FacebookRequestError::BadRequest, true},
        {403, "x", FacebookRequestError::Forbidden, true},     {1001, "x", FacebookRequestError::LoginInvalidated, true},
        {500, "x", FacebookRequestError::Unknown, true},       {0, "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        int calls = 0;
        FacebookRequest request(FacebookRequest::RequestType::Graph, [&](FacebookRequest*) { ++calls; });
        FacebookResult result;
        result.Error = c.m_error;
        result.ErrorCode = c.m_code;
        // The first completion decides the outcome. The two calls after it must change neither the
        // kind nor the flag and must not run the callback again, even in the last row, where the
        // first one succeeded.
        request.Complete(result);
        request.Complete(std::nullopt);
        request.CompleteAsFailure();
        EXPECT_EQ(request.RequestError, c.m_kind) << c.m_code;
        EXPECT_EQ(request.IsErrored, c.m_errored) << c.m_code;
        EXPECT_EQ(calls, 1) << "a request completes once";
    }
}

TEST_F(FacebookManagerControllerTest, AppRequestLimitsAndFormsReachTheSdk)
{
    LogIn();
    const auto config = [](std::size_t message, std::size_t data) {
        return FacebookAppRequestConfig(std::string(message, 'm'), {"1"}, {}, {}, std::nullopt, std::string(data, 'd'), "T");
    };
    // The limits are inclusive: 60 and 255 characters pass, 61 or 256 are refused. Of the four
    // requests made here two are refused, which leaves two in the queue.
    EXPECT_TRUE(m_controller->AppRequest(config(60, 255)));
    EXPECT_FALSE(m_controller->AppRequest(config(61, 0)));
    EXPECT_FALSE(m_controller->AppRequest(config(0, 256)));
    EXPECT_TRUE(m_controller->AppRequest(FacebookAppRequestConfig("hi", 2, "obj", {"app_users"}, {"9"}, 5, "", "T")));
    EXPECT_EQ(m_controller->ActiveRequests().size(), 2u);
    Sdk().QueueJsonReply("{}");
    Sdk().QueueJsonReply("{}");
    Frame();
    ASSERT_EQ(Sdk().Calls().size(), 3u);
    // Each constructor leads to its own form: the one with recipients is sent untyped and without
    // an action type, the one with filters is sent typed and without recipients.
    const FacebookAppRequestArgs& untyped = Sdk().Calls()[1].AppRequest;
    EXPECT_EQ(untyped.RequestForm, FacebookAppRequestArgs::Form::UnTyped);
    EXPECT_EQ(untyped.To, (std::vector<std::string>{"1"}));
    EXPECT_FALSE(untyped.ActionType.has_value());
    const FacebookAppRequestArgs& filtered = Sdk().Calls()[2].AppRequest;
    EXPECT_EQ(filtered.RequestForm, FacebookAppRequestArgs::Form::TypedWithFilters);
    EXPECT_EQ(filtered.ActionType, 2);
    EXPECT_EQ(filtered.Filters, (std::vector<std::string>{"app_users"}));
    EXPECT_EQ(filtered.ExcludeIds, (std::vector<std::string>{"9"}));
    EXPECT_EQ(filtered.MaxRecipients, 5);
    EXPECT_TRUE(filtered.To.empty());

    FacebookFeedConfig feed;
    feed.ToID = "5";
    feed.Link = "https://l";
    feed.LinkName = "n";
    feed.LinkCaption = "c";
    feed.LinkDescription = "d";
    feed.PictureURL = "https://p";
    feed.MediaSource = "m";
    feed.ActionName = "kept back";
    Sdk().QueueJsonReply("{}");
    ASSERT_TRUE(m_controller->Feed(feed));
    Frame();
    ASSERT_EQ(Sdk().Calls().back().CallKind, DesktopFacebookCall::Kind::Feed);
    const FacebookFeedArgs& shared = Sdk().Calls().back().Feed;
    // Joining the fields in a fixed order checks them all at once; as each has a different value,
    // two swapped fields would change the string.
    EXPECT_EQ(shared.ToId + shared.Link + shared.LinkName + shared.LinkCaption + shared.LinkDescription + shared.Picture +
                  shared.MediaSource,
              "5https://lncdhttps://pm");
}

TEST_F(FacebookManagerControllerTest, FriendsWithoutIdAreSkippedAndPermissionsAskOnlyWhatIsMissing)
{
    LogIn();
    // Of the four entries two survive: "Al" and id 3. "NoId" has no id and "junk" isn't an object.
    Sdk().QueueJsonReply(R"({"data":[{"id":"1","name":"Al","picture":{"data":{"url":"u1"}}},{"name":"NoId"},)"
                         R"({"id":"3","data":{"url":"top"}},"junk"]})");
    int friendsDone = 0;
    ASSERT_TRUE(m_controller->RequestFriends([&](FacebookRequest*) { ++friendsDone; }));
    // Answers the permission list fetched after the prompt, not the prompt itself. It must be
    // queued second because the friends request goes out first.
    Sdk().QueueJsonReply(R"({"data":[{"permission":"email","status":"granted"},{"permission":"user_friends","status":"declined"}]})");
    ASSERT_TRUE(m_controller->RequestPermissions({"public_profile", "email", "user_birthday"}));
    Frame();

    EXPECT_EQ(friendsDone, 1);
    ASSERT_EQ(m_controller->Friends().size(), 2u);
    EXPECT_EQ(m_controller->Friends()[0].ToString(), "[FacebookFriend: Name=Al, ID=1, PictureURL=u1]");
    EXPECT_EQ(m_controller->Friends()[1].ToString(), "[FacebookFriend: Name=, ID=3, PictureURL=top]")
        << "without \"picture\" the address is looked up from the top";
    const DesktopFacebookCall& friends = Sdk().Calls()[1];
    EXPECT_EQ(friends.Path, "/v2.0/me/friends");
    EXPECT_EQ(friends.Dictionary, (std::map<std::string, std::string>{{"fields", "id,name,picture"}}));
    // "public_profile" was granted at login, so it is left out of the prompt.
    EXPECT_EQ(Sdk().LastPermissions(), (std::vector<std::string>{"email", "user_birthday"}));
    EXPECT_EQ(Sdk().Calls()[2].Path, "/v2.0/me/permissions");
    // The reply replaces the lists rather than adding to them: "public_profile" is gone because
    // this reply doesn't name it, and "user_birthday" appears in neither list.
    EXPECT_EQ(m_controller->UserGrantedPermissions(), (std::vector<std::string>{"email"}));
    EXPECT_EQ(m_controller->UserDeclinedPermissions(), (std::vector<std::string>{"user_friends"}));

    Sdk().QueueJsonReply(R"({"data":"nope"})");
    m_controller->RequestFriends();
    Frame();
    EXPECT_EQ(m_controller->Friends().size(), 2u) << "a reply without a list keeps the friends";
}

TEST_F(FacebookManagerControllerTest, ScreenshotUploadPostsOnePngForm)
{
    LogIn();
    int taken = 0;
    Sdk().QueueJsonReply(R"({"id":"photo"})");
    std::vector<std::string> done;
    // The fractional size shows that pixels are cut off, not rounded: 64.7 by 32.2 gives a picture
    // of 64 by 32, where rounding would give a width of 65.
    ASSERT_TRUE(m_controller->TakeScreenShotAndSendToFacebook(
        "shot.png", "Look!", engine::Rect(0.0f, 0.0f, 64.7f, 32.2f), [&] { ++taken; },
        [&](FacebookRequest* r) { done.push_back(r->ToString()); }));
    EXPECT_EQ(taken, 0) << "the picture is taken at the end of the frame";
    // The end of this frame takes the picture and queues the upload; the request is only sent by
    // the update of the next frame.
    Frame();
    EXPECT_EQ(taken, 1);
    Frame();
    ASSERT_EQ(Sdk().Calls().size(), 2u);
    const DesktopFacebookCall& upload = Sdk().Calls()[1];
    EXPECT_EQ(upload.Path, "/v2.0/me/photos");
    EXPECT_EQ(upload.Method, FacebookHttpMethod::POST);
    ASSERT_TRUE(upload.Form.has_value());
    ASSERT_EQ(upload.Form->Fields.size(), 2u);
    const FacebookFormData::Field& image = upload.Form->Fields[0];
    EXPECT_EQ(image.Name, "image");
    EXPECT_EQ(image.FileName, "shot.png");
    // Decoding the bytes proves that the field holds a real image, and gives the size to compare.
    const auto png = engine::ImageConversion::Decode(image.Bytes);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 64);
    EXPECT_EQ(png->Height(), 32);
    EXPECT_EQ(upload.Form->Fields[1].Name, "message");
    EXPECT_EQ(upload.Form->Fields[1].Text, "Look!");
    EXPECT_EQ(done.size(), 1u);
}

}  // namespace

namespace {

TEST_F(FacebookManagerControllerTest, InitialiseOnStartInitialisesWithoutALogin)
{
    EXPECT_EQ(m_controller->CurrentStateName(), "StatePreInit") << "without the flag it waits for a login";
    engine::SceneObject* node = engine::SceneObject::Create("EagerFacebook");
    // The object is inactive while the component is added, so enabling waits until the flag is
    // set. On an active object the controller would be enabled before the flag could count.
    node->SetActive(false);
    auto* eager = node->AddComponent<FacebookManagerController>();
    eager->m_initOnStart = true;
    node->SetActive(true);
    Frame();
    EXPECT_EQ(eager->CurrentStateName(), "StateInitialisedNotLoggedIn");
    EXPECT_FALSE(eager->IsLoggedIn());
    // The flag belongs to one controller: the fixture's own ran through the same frame and still
    // waits for a login.
    EXPECT_EQ(m_controller->CurrentStateName(), "StatePreInit");
}

}  // namespace
