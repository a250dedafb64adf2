#include "backend/tasks/UserLoginTaskMachineFactory.h"

#include <gtest/gtest.h>

#include "backend/AuthServiceManager.h"
#include "backend/tasks/UserLoginTasks.h"
#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Tasks {
namespace {

using AppIntegration::AuthServiceHandler;
using Result = ServerTaskMachine::Result;

/// A social provider that answers its set token, or keeps the callback without answering.
class ScriptedProvider : public AuthServiceHandler
{
public:
    std::string AuthServiceName() const override { return m_name; }
    void AuthenticateUser(bool presentUi, Authenticated onAuth) override
    {
        m_presentUi.push_back(presentUi);
        if (m_answers)
            onAuth(!m_token.empty(), m_token);
        else
            m_pending = std::move(onAuth);
    }

    std::string m_name = "facebook";
    std::string m_token;
    bool m_answers = true;
    std::vector<bool> m_presentUi;
    Authenticated m_pending;
};

class LoginMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Connected());
        engine::SceneObject* object = engine::SceneObject::Create("Sign-in");
        auto* guest = object->AddComponent<AppIntegration::GUIDAuthHandler>();
        m_facebook = object->AddComponent<ScriptedProvider>();
        object->AddComponent<AppIntegration::AuthServiceManager>()->SetAuthServiceHandlers({guest, m_facebook});
    }

    /// Begins the machine on the runner with the metadata and pumps until it has a result.
    Result Run(const std::shared_ptr<ServerTaskMachine>& machine)
    {
        int finished = 0;
        machine->Begin([&](ServerTaskMachine&) { ++finished; }, m_metaData, true);
        EXPECT_TRUE(m_rig.PumpUntil([&] { return machine->TaskResult() != Result::Undetermined; }));
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(m_rig.Settle());
        return machine->TaskResult();
    }

    template <class T>
    T Meta(const char* key) const
    {
        const auto found = m_metaData->find(key);
        return found == m_metaData->end() ? T{} : std::any_cast<T>(found->second);
    }

    std::vector<std::string> LoginTokens() const
    {
        std::vector<std::string> tokens;
        for (const auto& call : const_cast<Testing::AuthTestRig&>(m_rig).Backend().Calls())
            if (call.m_path == "/user/v1/login")
                tokens.push_back(call.m_message.Find("payload")->AsDictionary().Find("token")->AsString());
        return tokens;
    }

    Testing::AuthTestRig m_rig;
    ScriptedProvider* m_facebook = nullptr;
    std::shared_ptr<ServerTaskMachine::MetaData> m_metaData = std::make_shared<ServerTaskMachine::MetaData>();
};

TEST_F(LoginMachineTest, AutoLoginWithAStoredUserLogsInWithoutCreating)
{
    const std::int32_t id = m_rig.Endpoints().AddAccount("guid", "device-1", "guest-token");
    (*m_metaData)["user"] = std::make_shared<User>("guid", "device-1", "guest-token");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin()), Result::Success);
    EXPECT_EQ(m_rig.Backend().CallCount("/user/v1/create"), 0u);
    EXPECT_EQ(LoginTokens(), (std::vector<std::string>{"guest-token"}));
    const auto user = Meta<std::shared_ptr<User>>("user");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->OrvaneID(), id);
    EXPECT_EQ(m_rig.Users().CurrentUser(), user);
    EXPECT_TRUE(m_rig.Users().IsCurrentUserAuthenticated());
    EXPECT_TRUE(m_facebook->m_presentUi.empty());
}

TEST_F(LoginMachineTest, AutoLoginWithoutAUserCreatesAGuestAndLogsIn)
{
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin()), Result::Success);
    ASSERT_EQ(m_rig.Backend().CallCount("/user/v1/create"), 1u);
    const JsonDictionary create = m_rig.LastMessage("/user/v1/create");
    EXPECT_EQ(create.Find("type")->AsString(), "guid");
    EXPECT_FALSE(create.ContainsKey("payload"));
    const auto accounts = m_rig.Endpoints().Accounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(LoginTokens(), (std::vector<std::string>{accounts[0].m_services[0].m_token}));
    EXPECT_EQ(m_rig.LastMessage("/user/v1/login").Find("type")->AsString(), "guid");
    EXPECT_EQ(Meta<std::string>("service"), "guid");
    EXPECT_TRUE(m_rig.Users().CurrentUser()->IsAnonymous());
    EXPECT_FALSE(m_rig.Users().CurrentUser()->SessionID().empty());
}

TEST_F(LoginMachineTest, ARejectedSocialTokenReauthenticatesAndLogsInAgain)
{
    m_rig.Endpoints().AddAccount("facebook", "fb-1", "fresh-token");
    (*m_metaData)["user"] = std::make_shared<User>("facebook", "fb-1", "stale-token");
    m_facebook->m_token = "fresh-token";
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin()), Result::Success);
    EXPECT_EQ(LoginTokens(), (std::vector<std::string>{"stale-token", "fresh-token"}));
    EXPECT_EQ(m_facebook->m_presentUi, (std::vector<bool>{true}));
    EXPECT_EQ(Meta<std::string>("token"), "fresh-token");
    EXPECT_FALSE(m_rig.Users().CurrentUser()->SessionID().empty());
}

TEST_F(LoginMachineTest, OtherLoginFailuresEndTheMachineWithTheirStatus)
{
    m_rig.Endpoints().AddAccount("facebook", "fb-1", "token");
    m_rig.Endpoints().FailNext("/user/v1/login", 5005);
    (*m_metaData)["user"] = std::make_shared<User>("facebook", "fb-1", "token");
    const auto machine = UserLoginTaskMachineFactory::CreateAutoLogin();
    EXPECT_EQ(Run(machine), Result::Failure);
    ASSERT_TRUE(machine->RelevantRequestStatus().has_value());
    EXPECT_EQ(machine->RelevantRequestStatus()->OrvaneError(), Error::UserBanned);
    EXPECT_TRUE(m_facebook->m_presentUi.empty());
    EXPECT_EQ(LoginTokens().size(), 1u);
    EXPECT_EQ(m_rig.Users().CurrentUser(), nullptr);
}

TEST_F(LoginMachineTest, GuestReauthenticationKeepsTheStoredToken)
{
    m_rig.Endpoints().AddAccount("guid", "device-1", "guest-token");
    m_rig.Endpoints().FailNext("/user/v1/login", 1201);
    (*m_metaData)["user"] = std::make_shared<User>("guid", "device-1", "guest-token");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin()), Result::Success);
    // The guest handler answers "0"; the second login still uses the stored token.
    EXPECT_EQ(LoginTokens(), (std::vector<std::string>{"guest-token", "guest-token"}));
}

TEST_F(LoginMachineTest, AProviderThatNeverAnswersFailsTheLoginAfterTheTimeOut)
{
    m_facebook->m_answers = false;
    m_rig.Endpoints().AddAccount("facebook", "fb-1", "fresh-token");
    (*m_metaData)["service"] = std::string("facebook");
    const auto machine = UserLoginTaskMachineFactory::CreateSimpleLogin();
    int finished = 0;
    machine->Begin([&](ServerTaskMachine&) { ++finished; }, m_metaData, true);
    engine::testing::ConsoleCapture capture;
    for (int i = 0; i < 29; ++i)
        m_rig.Rig().Frame(1.0f);
    EXPECT_EQ(machine->TaskResult(), Result::Undetermined);
    m_rig.Rig().Frame(1.5f);
    m_rig.Rig().Frame(0.1f);
    EXPECT_EQ(machine->TaskResult(), Result::Failure);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "did not answer within 30 seconds"));

    // A late answer changes nothing.
    ASSERT_TRUE(m_facebook->m_pending);
    m_facebook->m_pending(true, "fresh-token");
    m_rig.Rig().Frame(0.1f);
    EXPECT_EQ(m_rig.Backend().CallCount("/user/v1/login"), 0u);
    EXPECT_EQ(finished, 1);
}

TEST_F(LoginMachineTest, AMissingProviderOrTokenFailsTheStep)
{
    (*m_metaData)["service"] = std::string("google");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateSimpleLogin()), Result::Failure);

    m_metaData = std::make_shared<ServerTaskMachine::MetaData>();
    (*m_metaData)["user"] = std::make_shared<User>();
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLoginNoReAuth()), Result::Failure);
    EXPECT_EQ(m_rig.Backend().CallCount("/user/v1/login"), 0u);
}

TEST_F(LoginMachineTest, UpgradeTurnsTheLoggedInGuestIntoTheProvidersAccount)
{
    ASSERT_TRUE(m_rig.LoginAsNewGuest());
    m_facebook->m_token = "fb-token";
    (*m_metaData)["service"] = std::string("facebook");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateUpgrade()), Result::Success);
    EXPECT_EQ(m_rig.Users().CurrentUser()->PrimaryAuthService()->Type(), "facebook");
    EXPECT_EQ(m_rig.LastMessage("/user/v1/upgrade").Find("payload")->AsDictionary().Find("token")->AsString(),
              "fb-token");

    // The user is no guest any more.
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateUpgrade()), Result::Failure);
}

TEST_F(LoginMachineTest, AttachBindsTheProviderToTheCurrentUser)
{
    ASSERT_TRUE(m_rig.LoginAsNewGuest());
    m_facebook->m_token = "fb-token";
    (*m_metaData)["service"] = std::string("facebook");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAttach()), Result::Success);
    EXPECT_TRUE(m_rig.Users().CurrentUser()->HasAuthService("facebook"));
    EXPECT_EQ(m_rig.LastMessage("/user/login/attach").Find("login")->AsDictionary().Find("token")->AsString(),
              "fb-token");
}

struct SignInCase
{
    const char* m_name;
    bool m_accountExists;
    bool m_guestLoggedIn;
    std::vector<std::string> m_calls;
};

class SignInWithTest : public LoginMachineTest, public ::testing::WithParamInterface<SignInCase>
{
};

TEST_P(SignInWithTest, TakesTheRightBranch)
{
    if (GetParam().m_accountExists)
        m_rig.Endpoints().AddAccount("facebook", "fb-1", "fb-token");
    if (GetParam().m_guestLoggedIn) {
        ASSERT_TRUE(m_rig.LoginAsNewGuest());
    }
    const std::size_t callsBefore = m_rig.Backend().Calls().size();
    m_facebook->m_token = "fb-token";
    (*m_metaData)["service"] = std::string("facebook");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateSignInWith()), Result::Success);
    EXPECT_EQ(m_rig.Users().CurrentUser()->PrimaryAuthService()->Type(), "facebook");
    EXPECT_TRUE(m_rig.Users().IsCurrentUserAuthenticated());
    std::vector<std::string> calls;
    const auto all = m_rig.Backend().Calls();
    for (std::size_t i = callsBefore; i < all.size(); ++i)
        if (all[i].m_path != "/user/login/friendslist")
            calls.push_back(all[i].m_path);
    EXPECT_EQ(calls, GetParam().m_calls);
}

INSTANTIATE_TEST_SUITE_P(Branches, SignInWithTest,
                         ::testing::Values(
                             SignInCase{"ExistingAccountLogsIn", true, false, {"/user/v1/login"}},
                             SignInCase{"GuestIsUpgraded", false, true, {"/user/v1/login", "/user/v1/upgrade"}},
                             SignInCase{"NewAccountIsCreatedThenLoggedIn", false, false,
                                        {"/user/v1/login", "/user/login/create", "/user/v1/login"}}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST(UserLoginCheckTokenFailureTaskTest, OnlyInvalidSocialTokensCount)
{
    const std::vector<std::pair<std::optional<Error>, ServerTask::State>> cases{
        {std::nullopt, ServerTask::State::Failure},
        {Error::InvalidFacebookToken, ServerTask::State::Success},
        {Error::InvalidGoogleToken, ServerTask::State::Success},
        {Error::InvalidSession, ServerTask::State::Failure},
        {Error::None, ServerTask::State::Failure},
    };
    for (const auto& [error, expected] : cases)
    {
        ServerTaskMachine machine;
        if (error)
            machine.SetRelevantRequestStatus(RequestStatus(*error, "", 200));
        auto check = std::make_shared<UserLoginCheckTokenFailureTask>();
        check->Start(machine);
        EXPECT_EQ(check->CurrentState(), expected) << (error ? static_cast<int>(*error) : -1);
    }
}

}  // namespace
}  // namespace Tarnby::Orvane::Tasks
