#include "backend/AuthModels.h"

#include <gtest/gtest.h>

#include "backend/AuthParams.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services::Auth::Model {
namespace {

JsonDictionary Tree(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

constexpr std::string_view ACCOUNT = R"({"id":"42","name":"N","alias":"A","hasapp":"TRUE","services":[
    {"id":"g1","type":"guid","token":"guest-secret","primary":true},
    {"id":"fb1","type":"facebook","token":"fb-secret","primary":"false"}]})";

TEST(AuthModelsTest, AccountConvertsMembersToTheFieldTypes)
{
    const std::optional<Account> account = Account::Read(Tree(ACCOUNT));
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->Id, 42);
    EXPECT_EQ(account->HasApp, true);
    ASSERT_EQ(account->AuthMethods.size(), 2u);
    EXPECT_FALSE(account->AuthMethods[1].IsPrimaryMethod);
    ASSERT_TRUE(account->PrimaryAuthMethod.has_value());
    EXPECT_EQ(account->PrimaryAuthMethod->Id, "g1");

    const auto numbers = Account::Read(Tree(R"({"id":7.5,"name":12,"alias":null,"hasapp":null,"services":[]})"));
    ASSERT_TRUE(numbers.has_value());
    EXPECT_EQ(numbers->Id, 8);
    EXPECT_EQ(numbers->Name, "12");
    EXPECT_EQ(numbers->Alias, "");
    EXPECT_EQ(numbers->HasApp, false);
    EXPECT_FALSE(numbers->PrimaryAuthMethod.has_value());
}

TEST(AuthModelsTest, TheLastPrimaryMethodWins)
{
    const auto account = Account::Read(Tree(R"({"id":1,"name":"N","alias":"A","hasapp":true,"services":[
        {"id":"a","type":"guid","token":"t","primary":true},{"id":"b","type":"google","token":"t","primary":true}]})"));
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->PrimaryAuthMethod->Id, "b");
}

struct BadAccountCase
{
    const char* m_json;
    const char* m_logged;
};

class BadAccountTest : public ::testing::TestWithParam<BadAccountCase>
{
};

TEST_P(BadAccountTest, ReadsAsNoneAndLogsWhy)
{
    engine::testing::ConsoleCapture capture;
    EXPECT_FALSE(Account::Read(Tree(GetParam().m_json)).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, GetParam().m_logged));
}

INSTANTIATE_TEST_SUITE_P(
    AccountReplies, BadAccountTest,
    ::testing::Values(BadAccountCase{R"({"name":"N","alias":"A","hasapp":true,"services":[]})", "'id'"},
                      BadAccountCase{R"({"id":"x1","name":"N","alias":"A","hasapp":true,"services":[]})", "'id'"},
                      BadAccountCase{R"({"id":3000000000,"name":"N","alias":"A","hasapp":true,"services":[]})", "'id'"},
                      BadAccountCase{R"({"id":1,"name":"N","alias":"A","hasapp":"yes","services":[]})", "'hasapp'"},
                      BadAccountCase{R"({"id":1,"name":"N","alias":"A","hasapp":true,"services":{}})", "'services'"},
                      BadAccountCase{R"({"id":1,"name":"N","alias":"A","hasapp":true,"services":[5]})",
                                     "AuthMethod instantiation fails. Data=5"}));

TEST(AuthModelsTest, AFailedMethodIsLoggedWithItsTokenMasked)
{
    engine::testing::ConsoleCapture capture;
    EXPECT_FALSE(Account::Read(Tree(R"({"id":1,"name":"N","alias":"A","hasapp":true,
        "services":[{"type":"guid","token":"very-secret"}]})")).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "AuthMethod instantiation fails. Data="));
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.m_message.find("very-secret"), std::string::npos) << line.m_message;
}

TEST(AuthModelsTest, LoginReplyWithoutOptionalMembersIsAuthenticated)
{
    JsonDictionary reply;
    reply.Set("user", JSON::Deserialise(ACCOUNT));
    reply.Set("session_id", "s-1");
    const std::optional<AuthResult> result = AuthResult::Read(reply);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->LastSeen.has_value());
    EXPECT_FALSE(result->FirstSeen.has_value());
    EXPECT_FALSE(result->SessionCount.has_value());
    EXPECT_TRUE(result->IsAuthenticated);
    ASSERT_NE(result->User, nullptr);
    EXPECT_EQ(result->User->SessionID(), "s-1");
    EXPECT_EQ(result->Account.Id, 42);

    reply.Set("session_id", "");
    EXPECT_FALSE(AuthResult::Read(reply)->IsAuthenticated);
}

TEST(AuthModelsTest, LoginReplyReadsTheOptionalMembers)
{
    JsonDictionary reply;
    reply.Set("user", JSON::Deserialise(ACCOUNT));
    reply.Set("session_id", "s-1");
    reply.Set("last_seen", "2021-03-04T05:06:07Z");
    reply.Set("first_seen", "2020-01-02 03:04:05");
    reply.Set("session_count", "12");
    const auto result = AuthResult::Read(reply);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result->LastSeen, DateTime(2021, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc));
    EXPECT_EQ(*result->FirstSeen, DateTime(2020, 1, 2, 3, 4, 5));
    EXPECT_EQ(result->SessionCount, 12);

    engine::testing::ConsoleCapture capture;
    reply.Set("last_seen", "yesterday");
    EXPECT_FALSE(AuthResult::Read(reply).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "'last_seen'"));
}

TEST(AuthModelsTest, UnreadableUserLogsTheAccountMessage)
{
    engine::testing::ConsoleCapture capture;
    JsonDictionary reply;
    reply.Set("user", JSON::Deserialise(R"({"id":1,"name":"N","alias":"A","services":[]})"));
    reply.Set("session_id", "s-1");
    EXPECT_FALSE(AuthResult::Read(reply).has_value());
    EXPECT_FALSE(AttachResult::Read(reply).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Account intantiation fails. Data={"));
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.m_message.find("s-1"), std::string::npos);
}

TEST(AuthModelsTest, AccountListFailsWholeOnOneBadEntry)
{
    const JsonValue good = JSON::Deserialise(ACCOUNT);
    EXPECT_EQ(ReadAccountList(JsonList{good, good})->size(), 2u);
    engine::testing::ConsoleCapture capture;
    EXPECT_FALSE(ReadAccountList(JsonList{good, JsonValue(3)}).has_value());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Account intantiation fails. Data=[{"));
    EXPECT_FALSE(capture.Contains("guest-secret"));
}

TEST(AuthModelsTest, TextFormsMaskCredentials)
{
    JsonDictionary reply;
    reply.Set("user", JSON::Deserialise(ACCOUNT));
    reply.Set("session_id", "session-secret");
    reply.Set("session_count", 3);
    const std::string text = AuthResult::Read(reply)->ToString();
    EXPECT_TRUE(text.starts_with("[Tarnby.Orvane.Services.Auth.Model.AuthResult: Account=[Tarnby.Orvane.Services.Auth."
                                 "Model.Account: Id=42, Name=N, Alias=A, HasApp=True, AuthServices=[0: [Tarnby.Orvane."
                                 "Services.Auth.Model.AuthMethod: Id=g1, AuthType=guid, Token=****, "
                                 "IsPrimaryMethod=True], 1: "))
        << text;
    EXPECT_TRUE(text.ends_with("SessionId=****, LastSeen=, FirstSeen=, SessionCount=3, IsAuthenticated=True]")) << text;
    for (const char* secret : {"guest-secret", "fb-secret", "session-secret"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    reply.Set("service_type", "facebook");
    reply.Set("service_id", "fb1");
    const std::string attach = AttachResult::Read(reply)->ToString();
    EXPECT_TRUE(attach.ends_with("AuthType=facebook, ServiceId=fb1, SessionId=****]")) << attach;

    const GenericAuthParams generic("google", "google-secret", "android");
    EXPECT_EQ(generic.ToString(),
              "[Tarnby.Orvane.Services.Auth.Model.GenericAuthParams: AuthType=google, AuthToken=****, Platform=android]");
    const AppleGameCentreParams platform("https://k", "com.b", "p1", 99, "salt", "signature-secret", "ios");
    EXPECT_EQ(platform.ToString(), "[Tarnby.Orvane.Services.Auth.Model.AppleGameCentreParams: PublicKeyUrl=https://k, "
                                   "AppBundleId=com.b, PlayerId=p1, Timestamp=99, Salt=salt, Signature=****, "
                                   "Platform=ios]");
}

TEST(AuthModelsTest, GenericParamsAcceptOnlyTheGenericTypes)
{
    GenericAuthParams params("apple_game_centre", "t", "android");
    EXPECT_FALSE(params.AuthType().has_value());
    params.SetAuthType("facebook");
    params.SetAuthType("Facebook");
    EXPECT_EQ(params.AuthType(), "facebook");
}

}  // namespace
}  // namespace Tarnby::Orvane::Services::Auth::Model
