/*
 * Runs the blob service against a fake backend with a signed-in user and checks requests, parsed
 * results and callbacks together. The fixture signs in first, since the service sends nothing
 * without an authenticated user, and Wait pumps until an operation completes, after which its data
 * can be compared with what the callback received. Replies come from the fake backend's own blobs,
 * or from bodies and errors that a test sets with Respond. The last tests cover reading one
 * description, masking the token and the default set of services.
 */
#include "backend/BlobService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/PublicUserStateService.h"
#include "backend/ServiceFactory.h"
#include "backend/UserService.h"
#include "backend/testing/UserStateTestRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::FakeBackendReply;
using Testing::UserStateTestRig;

constexpr std::int64_t USER = 7;

CognitoAuthDetails Identity(std::string id)
{
    CognitoAuthDetails details;
    details.SetIdentityID(std::move(id));
    // A distinctive text, so that the first test can search the console for it.
    details.SetToken("cognito-secret");
    details.SetRoleARN("role");
    return details;
}

class BlobServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_service without checking it.
        ASSERT_NE(m_rig.SignIn(USER, "session-7"), nullptr);
        m_service = m_rig.Rig().Manager().GetService<BlobService>();
        ASSERT_NE(m_service, nullptr);
    }

    // The ASSERTs leave only Wait, not the test that called it, and they need a function that
    // returns void.
    template <class Op>
    void Wait(const std::shared_ptr<Op>& op)
    {
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
    }

    // Returned by value, so a pointer obtained from Find on it is valid only within the same
    // statement.
    const JsonDictionary LastMessage() { return m_rig.Rig().Backend().Calls().back().m_message; }

    std::optional<BlobService::BlobList> List(const std::string& type)
    {
        std::optional<BlobService::BlobList> listed;
        auto op = m_service->GetBlobs(type, [&](const std::optional<BlobService::BlobList>& blobs) { listed = blobs; });
        Wait(op);
        EXPECT_EQ(op->Data(), listed);
        return listed;
    }

    // Declared before the rig and so constructed first, which lets it capture what is logged while
    // the rig starts and signs in.
    engine::testing::ConsoleCapture m_console;
    UserStateTestRig m_rig;
    BlobService* m_service = nullptr;
};

TEST_F(BlobServiceTest, NewBlobsAreListedByTypeAndDeleted)
{
    std::vector<std::optional<BlobDescription>> created;
    // The three blobs get the ids 1, 2 and 3, so the avatar is the 3 that the delete checks below
    // expect.
    for (const char* type : {"replay", "replay", "avatar"})
    {
        auto op = m_service->GetNewBlob(type, Identity("eu-1:abc"),
                                        [&](const std::optional<BlobDescription>& blob) { created.push_back(blob); });
        Wait(op);
        EXPECT_EQ(op->Data(), created.back());
    }
    ASSERT_EQ(created.size(), 3u);
    ASSERT_TRUE(created[0].has_value());
    EXPECT_EQ(created[0]->Path(), "eu-1:abc/replay/1");
    EXPECT_EQ(created[0]->ID(), 1);
    EXPECT_EQ(created[0]->ToString(), "[BlobDescription: Path=eu-1:abc/replay/1, ID=1]");
    EXPECT_EQ(LastMessage().Find("aws_identity")->AsString(), "eu-1:abc");
    EXPECT_EQ(LastMessage().Find("session_id")->AsString(), "session-7");

    EXPECT_EQ(List("replay"), (BlobService::BlobList{*created[0], *created[1]}));
    EXPECT_EQ(LastMessage().Find("type")->AsString(), "replay");
    EXPECT_EQ(List("")->size(), 3u);
    EXPECT_FALSE(LastMessage().ContainsKey("type")) << "an empty type is not sent";

    std::vector<bool> deleted;
    // An empty type covers blobs of every type, so excluding id 3 deletes both replays and leaves
    // the avatar.
    auto op = m_service->DeleteBlobs("", std::nullopt, std::vector<std::int32_t>{created[2]->ID()},
                                     [&](bool success) { deleted.push_back(success); });
    Wait(op);
    EXPECT_EQ(deleted, std::vector<bool>{true});
    EXPECT_TRUE(op->Data());
    EXPECT_EQ(LastMessage().Find("type")->AsString(), "") << "the type is always sent";
    EXPECT_FALSE(LastMessage().ContainsKey("ids"));
    EXPECT_EQ(*LastMessage().Find("excluded_ids"), JsonValue(JsonList{JsonValue(3)}));
    EXPECT_EQ(List(""), (BlobService::BlobList{*created[2]}));

    // Names the one blob left, which empties the store, and passes an empty callback to show that
    // none is needed.
    Wait(m_service->DeleteBlobs("avatar", std::vector<std::int32_t>{3}, std::nullopt, {}));
    EXPECT_EQ(*LastMessage().Find("ids"), JsonValue(JsonList{JsonValue(3)}));
    EXPECT_FALSE(LastMessage().ContainsKey("excluded_ids"));
    EXPECT_TRUE(m_rig.Endpoints().Blobs(USER).empty());
    EXPECT_FALSE(m_console.Contains("cognito-secret"));
}

TEST_F(BlobServiceTest, CallsWithoutAnAuthenticatedUserSendNothing)
{
    auto user = m_rig.Rig().Manager().GetService<UserService>()->CurrentUser();
    // The first pass has no current user, the second has one with an empty session id; both must
    // count as not authenticated.
    for (const bool noUser : {true, false})
    {
        if (noUser)
            m_rig.Rig().Manager().GetService<UserService>()->SetCurrentUser(nullptr);
        else
            user->SetSessionID("");
        int callbacks = 0;
        const std::size_t calls = m_rig.Rig().Backend().Calls().size();
        EXPECT_EQ(m_service->GetNewBlob("replay", Identity("id"), [&](const auto&) { ++callbacks; }), nullptr);
        EXPECT_EQ(m_service->GetBlobs("replay", [&](const auto&) { ++callbacks; }), nullptr);
        EXPECT_EQ(m_service->DeleteBlobs("replay", std::nullopt, std::nullopt, [&](bool) { ++callbacks; }), nullptr);
        // Gives a queued request or a late callback the chance to appear before the counts are
        // checked.
        m_rig.Rig().Frame(0.0f);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(m_rig.Rig().Backend().Calls().size(), calls);
        // Puts the user back for the second pass, which needs a current user whose session it can
        // clear.
        m_rig.Rig().Manager().GetService<UserService>()->SetCurrentUser(user);
    }
}

TEST_F(BlobServiceTest, ListSkipsBlobsThatDoNotRead)
{
    // Only "p/2" reads: the others lack a path, are a plain string, have a text id, or have the id
    // 4294967296, which is 2^32 and would become 0 if it were cut to 32 bits.
    m_rig.Rig().Backend().Respond("/blob/get", FakeBackendReply::Raw(
        R"({"blobs":[{"id":1},{"path":"p/2","id":2},"p/3",{"path":"p/4","id":"4"},{"path":"p/5","id":4294967296}]})"));
    EXPECT_EQ(List("replay"), (BlobService::BlobList{BlobDescription("p/2", 2)}));

    // Without a "blobs" member the result is none and not an empty list.
    m_rig.Rig().Backend().Respond("/blob/get", FakeBackendReply::Raw(R"({"other":[]})"));
    EXPECT_EQ(List("replay"), std::nullopt);
}

TEST_F(BlobServiceTest, FailedRequestsGiveNoneOrFalse)
{
    for (const char* path : {"/blob/get_new", "/blob/get", "/blob/delete"})
        m_rig.Rig().Backend().Respond(path, FakeBackendReply::Error(1000, "no"));

    // Starts with a value, so finding none afterwards proves that the callback ran.
    std::optional<BlobDescription> blob = BlobDescription("unset", 0);
    auto created = m_service->GetNewBlob("replay", Identity("id"), [&](const auto& b) { blob = b; });
    Wait(created);
    EXPECT_EQ(blob, std::nullopt);
    EXPECT_EQ(created->Data(), std::nullopt);
    EXPECT_FALSE(created->IsSuccessful());

    EXPECT_EQ(List("replay"), std::nullopt);

    // Collecting the results in a vector checks the number of callbacks too: exactly one, with
    // false.
    std::vector<bool> deleted;
    auto op = m_service->DeleteBlobs("replay", std::nullopt, std::nullopt, [&](bool s) { deleted.push_back(s); });
    Wait(op);
    EXPECT_EQ(deleted, std::vector<bool>{false});
    EXPECT_FALSE(op->Data());
}

TEST(BlobDescriptionTest, ReadsOnlyATextPathAndA32BitId)
{
    struct Case
    {
        const char* m_json;
        std::optional<BlobDescription> m_expected;
    };
    // 12.0 has no fraction and reads as 12, while 2147483648 is one above the largest 32-bit int
    // and is rejected rather than wrapped.
    const Case cases[] = {
        {R"({"path":"a/b","id":12})", BlobDescription("a/b", 12)},
        {R"({"path":"a/b","id":12.0})", BlobDescription("a/b", 12)},
        {R"({"id":12})", std::nullopt},
        {R"({"path":5,"id":12})", std::nullopt},
        {R"({"path":"a/b"})", std::nullopt},
        {R"({"path":"a/b","id":"12"})", std::nullopt},
        {R"({"path":"a/b","id":2147483648})", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const JsonDictionary tree = JSON::Deserialise(c.m_json).AsDictionary();
        EXPECT_EQ(BlobDescription::CreateFromDataTree(&tree), c.m_expected) << c.m_json;
    }
    EXPECT_EQ(BlobDescription::CreateFromDataTree(nullptr), std::nullopt);
}

TEST(CognitoAuthDetailsTest, TextFormMasksTheToken)
{
    // The mask has four stars for a token of 14 characters, so it does not give away the length.
    EXPECT_EQ(Identity("eu-1:abc").ToString(), "[CognitoAuthDetails: IdentityID=eu-1:abc, Token=****, RoleARN=role]");
}

TEST(UserStateServiceFactoryTest, DefaultServicesIncludeTheUserStateAndBlobServices)
{
    ServiceFactory& factory = ServiceFactory::Instance();
    // The cast gives null for a missing service as well as for one of another class, so a single
    // check covers both.
    EXPECT_NE(dynamic_cast<PrivateUserStateService*>(factory.ConstructService("PrivateUserState", "1.0").get()), nullptr);
    EXPECT_NE(dynamic_cast<PublicUserStateService*>(factory.ConstructService("PublicUserState", "1.0").get()), nullptr);
    EXPECT_NE(dynamic_cast<BlobService*>(factory.ConstructService("Blob", "1.0").get()), nullptr);

    UserStateTestRig rig;
    ASSERT_TRUE(rig.Rig().Connect());
    // Constructing by name is not enough: once connected, the manager must also hold each service
    // under its type.
    EXPECT_NE(rig.Rig().Manager().GetService<PrivateUserStateService>(), nullptr);
    EXPECT_NE(rig.Rig().Manager().GetService<PublicUserStateService>(), nullptr);
    EXPECT_NE(rig.Rig().Manager().GetService<BlobService>(), nullptr);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
