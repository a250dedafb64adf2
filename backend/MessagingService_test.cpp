/*
 * Runs the three inbox services against a fake backend that answers by path, then checks the
 * parsed lists, the callbacks and the bodies sent. The fixture signs in a user and fetches the
 * current and the 1.1 service; the first inbox has a separate test that builds and registers its
 * own. A test sets its replies first, starts an operation, pumps until it completes and only then
 * looks at the outcome.
 */
#include "backend/MessagingService.h"

#include <gtest/gtest.h>

#include "backend/MessagingServiceV1.h"
#include "backend/MessagingServiceV1_1.h"
#include "backend/ServiceVersionConfig.h"
#include "backend/testing/SignedInBackendRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::FakeBackendReply;
using Testing::SignedInBackendRig;

// Wraps literal JSON text as the raw reply of the backend.
FakeBackendReply Reply(std::string_view text) { return FakeBackendReply::Raw(std::string(text)); }

// Gives JSON without added whitespace, so that sent values can be compared as plain strings.
std::string Compact(const JsonValue& value) { return JSON::Serialise(value, false, true); }

class MessagingServiceTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use both pointers
    // unchecked.
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Ready());
        m_inbox = m_rig.Service<MessagingService>();
        m_v1_1 = m_rig.Service<Deprecated::V1_1::MessagingService>();
        ASSERT_NE(m_inbox, nullptr);
        ASSERT_NE(m_v1_1, nullptr);
    }

    // Pumps the rig until the operation completes. A null operation gives false, so a refused call
    // fails the assertion instead of being dereferenced.
    template <class Op>
    bool Finish(const std::shared_ptr<Op>& operation)
    {
        return operation != nullptr && m_rig.PumpUntil([&] { return operation->IsComplete(); });
    }

    // Reduces a list to its GUIDs in order, so one comparison covers content, order and count.
    std::vector<std::string> Guids(const MessagingService::MessageList& list) const
    {
        std::vector<std::string> guids;
        for (const auto& message : list)
            guids.push_back(message->GUID());
        return guids;
    }

    // Declared before the rig, so it is constructed first and destroyed after it and covers the
    // rig's whole lifetime.
    engine::testing::ConsoleCapture m_console;
    SignedInBackendRig m_rig;
    // Borrowed from the rig; not owned by the fixture.
    MessagingService* m_inbox = nullptr;
    Deprecated::V1_1::MessagingService* m_v1_1 = nullptr;
};

// Four app entries of which two are usable: the second has no guid and the third is null. The user
// list is present but empty, and the alliance entry has both an id (8) and an alliance_id (66), so
// a mix-up of the two would show.
constexpr std::string_view REPLY_1_2 = R"({
    "app": [{"guid":"a1","type":1,"localisation":null},
            {"type":2,"localisation":null},
            null,
            {"guid":"a2","type":3,"localisation":null}],
    "user": [],
    "alliance": [{"guid":"c1","type":4,"id":8,"alliance_id":66,"localisation":null}]
})";

TEST_F(MessagingServiceTest, RefreshBuildsTheThreeListsInOrderAndSkipsBadMessages)
{
    m_rig.Backend().Respond("/inbox/v1.2/get", Reply(REPLY_1_2), SignedInBackendRig::SessionEndpoint());
    std::vector<bool> reported;
    const auto operation = m_inbox->RefreshMessages(
        [&](bool success) {
            reported.push_back(success);
        },
        "android");
    ASSERT_TRUE(Finish(operation));
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_TRUE(operation->Data());
    EXPECT_EQ(reported, (std::vector<bool>{true}));

    // Three of the five entries remain, app before alliance, and the bad ones leave no gap.
    EXPECT_EQ(Guids(m_inbox->AllMessages()), (std::vector<std::string>{"a1", "a2", "c1"}));
    EXPECT_EQ(Guids(m_inbox->AppMessages()), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(m_inbox->UserMessages().empty());
    ASSERT_EQ(m_inbox->AllianceMessages().size(), 1u);
    // The recipient is the alliance_id 66 from the message, not its id 8 and not the 0 passed in
    // by the service.
    EXPECT_EQ(m_inbox->AllianceMessages()[0]->RecipientID(), 66);
    // The rejected entry is logged as compact JSON, so the text has to match to the character.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning,
                                   R"(Can't parse message. Data: {"type":2,"localisation":null})"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Can't parse message. Data: null"));
    EXPECT_EQ(Compact(m_rig.LastMessage("/inbox/v1.2/get").At("platform")), R"("android")");
}

TEST_F(MessagingServiceTest, UserMessagesBelongToTheCurrentUser)
{
    m_rig.Backend().Respond("/inbox/v1.2/get",
                            Reply(R"({"app":[],"user":[{"guid":"u1","type":1,"id":42,"localisation":null}],"alliance":[]})"),
                            SignedInBackendRig::SessionEndpoint());
    ASSERT_TRUE(Finish(m_inbox->RefreshMessages()));
    ASSERT_EQ(m_inbox->UserMessages().size(), 1u);
    // The entry names no recipient; the id comes from the signed-in user, and 42 is just the
    // message id.
    EXPECT_EQ(m_inbox->UserMessages()[0]->RecipientID(), SignedInBackendRig::ORVANE_ID);
    // No platform given: none is sent.
    EXPECT_FALSE(m_rig.LastMessage("/inbox/v1.2/get").ContainsKey("platform"));
}

TEST_F(MessagingServiceTest, FailedRefreshKeepsThePreviousLists)
{
    m_rig.Backend().Respond("/inbox/v1.2/get", Reply(REPLY_1_2), SignedInBackendRig::SessionEndpoint());
    ASSERT_TRUE(Finish(m_inbox->RefreshMessages()));
    // Replaces the earlier reply for the same path, so the first refresh fills the lists and the
    // second one fails.
    m_rig.Backend().Respond("/inbox/v1.2/get", FakeBackendReply::Error(1001, "boom"),
                            SignedInBackendRig::SessionEndpoint());
    std::vector<bool> reported;
    const auto operation = m_inbox->RefreshMessages([&](bool success) { reported.push_back(success); });
    ASSERT_TRUE(Finish(operation));
    // The failure has to show in three places: the operation's data, its status and the flag given
    // to the callback.
    EXPECT_FALSE(operation->Data());
    EXPECT_FALSE(operation->IsSuccessful());
    EXPECT_EQ(reported, (std::vector<bool>{false}));
    // The joined list still holds the messages of the first refresh.
    EXPECT_EQ(Guids(m_inbox->AllMessages()), (std::vector<std::string>{"a1", "a2", "c1"}));
}

TEST_F(MessagingServiceTest, ReplyWithoutAListLeavesThatListEmpty)
{
    // The "user" and "alliance" members are absent here, unlike the empty "user" list of
    // REPLY_1_2.
    m_rig.Backend().Respond("/inbox/v1.2/get", Reply(R"({"app":[{"guid":"a1","type":1,"localisation":null}]})"),
                            SignedInBackendRig::SessionEndpoint());
    const auto operation = m_inbox->RefreshMessages();
    ASSERT_TRUE(Finish(operation));
    // Missing lists do not turn the refresh into a failure.
    EXPECT_TRUE(operation->Data());
    EXPECT_EQ(Guids(m_inbox->AllMessages()), (std::vector<std::string>{"a1"}));
    EXPECT_TRUE(m_inbox->AllianceMessages().empty());
}

TEST_F(MessagingServiceTest, MarkingReadGoesThroughTheEarlierServiceByRecipient)
{
    m_rig.Backend().Respond(
        "/inbox/v1.2/get",
        Reply(R"({"app":[{"guid":"a1","type":1,"localisation":null}],
                  "user":[{"guid":"u1","type":1,"id":42,"localisation":null}],
                  "alliance":[{"guid":"c1","type":1,"id":9,"localisation":null}]})"),
        SignedInBackendRig::SessionEndpoint());
    // The lists come from the 1.2 path, but marking is answered on 1.1 paths, one per recipient
    // type; a call to another path would not meet these replies.
    m_rig.Backend().Respond("/inbox/v1.1/set_read/user", Reply("{}"), SignedInBackendRig::SessionEndpoint());
    m_rig.Backend().Respond("/inbox/v1.1/set_read/alliance", Reply("{}"), SignedInBackendRig::SessionEndpoint());
    ASSERT_TRUE(Finish(m_inbox->RefreshMessages()));
    ASSERT_EQ(m_inbox->AllMessages().size(), 3u);

    // One callback call, kept so that the order and the arguments can be checked at the end.
    struct Called
    {
        bool m_success;
        std::int32_t m_id;
        MessageRecipientType m_type;
    };
    std::vector<Called> called;
    auto record = [&](bool success, std::int32_t id, MessageRecipientType type) { called.push_back({success, id, type}); };

    Message& user = *m_inbox->UserMessages()[0];
    // Marks through the message itself; the alliance message below goes through the inbox service.
    // Both routes end at the 1.1 service.
    const auto userOperation = user.MarkMessageRead(record);
    // Checked before Finish pumps the reply in: the local flag is set by the call itself.
    EXPECT_TRUE(user.IsRead());
    ASSERT_TRUE(Finish(userOperation));
    EXPECT_TRUE(userOperation->Data());
    EXPECT_EQ(Compact(m_rig.LastMessage("/inbox/v1.1/set_read/user").At("id")), "42");

    Message& alliance = *m_inbox->AllianceMessages()[0];
    const auto allianceOperation = m_inbox->MarkMessageRead(alliance, record);
    ASSERT_TRUE(Finish(allianceOperation));
    EXPECT_EQ(Compact(m_rig.LastMessage("/inbox/v1.1/set_read/alliance").At("id")), "9");

    // Two calls in the order of the operations, with the ids 42 and 9 taken from the reply and the
    // type telling them apart.
    ASSERT_EQ(called.size(), 2u);
    EXPECT_TRUE(called[0].m_success);
    EXPECT_EQ(called[0].m_id, 42);
    EXPECT_EQ(called[0].m_type, MessageRecipientType::User);
    EXPECT_EQ(called[1].m_id, 9);
    EXPECT_EQ(called[1].m_type, MessageRecipientType::Alliance);

    Message& app = *m_inbox->AppMessages()[0];
    // The 1.1 service refuses app messages, so there is no operation to wait for.
    EXPECT_EQ(app.MarkMessageRead(), nullptr);
    // The local flag is set even though no request was made.
    EXPECT_TRUE(app.IsRead());
    // The one call is that of the user message; the app message added none.
    EXPECT_EQ(m_rig.Backend().CallCount("/inbox/v1.1/set_read/user"), 1u);
}

// Sends through the current inbox and reads the body that arrives on the 1.1 path.
TEST_F(MessagingServiceTest, SendingCarriesThePushOnlyWithTitleAndMessage)
{
    m_rig.Backend().Respond("/inbox/v1.1/send_message/user", Reply("{}"), SignedInBackendRig::SessionEndpoint());
    JsonDictionary content;
    content.Set("gift", 3);

    struct Case
    {
        const char* m_title;
        const char* m_message;
        const char* m_deeplink;
        const char* m_push;  // the sent "push_notification", or null for none
    };
    // The first three rows lack a title or a message and expect no push, even with a deep link.
    // The last two have both and differ in the deep link, whose key must be absent when it is
    // empty.
    const Case cases[] = {
        {"", "", "", nullptr},
        {"Gift", "", "dwk://inbox", nullptr},
        {"", "For you", "", nullptr},
        {"Gift", "For you", "", R"({"title":"Gift","message":"For you"})"},
        {"Gift", "For you", "dwk://inbox", R"({"title":"Gift","message":"For you","deeplink":"dwk://inbox"})"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<bool, std::int64_t>> sent;
        // The destination does not fit in 32 bits, so a narrowing on the way to the body or to the
        // callback would change it.
        const auto operation = m_inbox->SendUserMessageWithPush(
            9'000'000'001, content, 12, 1440, c.m_title, c.m_message, c.m_deeplink,
            [&](bool success, std::int64_t destination) { sent.emplace_back(success, destination); });
        ASSERT_TRUE(Finish(operation));
        const JsonDictionary body = m_rig.LastMessage("/inbox/v1.1/send_message/user");
        JsonDictionary arguments;
        // Copies just the members under test, in this order, so other members of the body do not
        // affect the comparison. A missing member is skipped and so shows up as a difference.
        for (const char* key : {"content", "type", "user_id", "expiry_mins", "push_notification"})
            if (const JsonValue* value = body.Find(key))
                arguments.Set(key, *value);
        // Built in the key order of the loop above; the push, when there is one, comes last.
        std::string expected = R"({"content":{"gift":3},"type":12,"user_id":9000000001,"expiry_mins":1440)";
        if (c.m_push != nullptr)
            expected += std::string(R"(,"push_notification":)") + c.m_push;
        expected += "}";
        EXPECT_EQ(Compact(JsonValue(arguments)), expected) << c.m_title << "/" << c.m_message;
        EXPECT_EQ(sent, (std::vector<std::pair<bool, std::int64_t>>{{true, 9'000'000'001}}));
    }

    // The previous send carried a push, so its absence now shows that the plain call leaves the
    // member out.
    const auto plain = m_inbox->SendUserMessage(7, content, 1, 60);
    ASSERT_TRUE(Finish(plain));
    EXPECT_TRUE(plain->Data());
    EXPECT_FALSE(m_rig.LastMessage("/inbox/v1.1/send_message/user").ContainsKey("push_notification"));
}

TEST_F(MessagingServiceTest, EarlierServiceReadsOptionalLists)
{
    // The second app entry has a guid but no type and is dropped; the "alliance" list is missing
    // altogether.
    m_rig.Backend().Respond("/inbox/v1.1/get",
                            Reply(R"({"app":[{"guid":"a1","type":1,"localisation":null},{"guid":"bad"}],
                                      "user":[{"guid":"u1","type":1,"id":5,"localisation":null}]})"),
                            SignedInBackendRig::SessionEndpoint());
    std::vector<bool> reported;
    const auto operation = m_v1_1->RefreshMessages([&](bool success) { reported.push_back(success); });
    ASSERT_TRUE(Finish(operation));
    EXPECT_EQ(reported, (std::vector<bool>{true}));
    // Of three entries two remain, app before user, as in the LISTS table.
    EXPECT_EQ(Guids(m_v1_1->AllMessages()), (std::vector<std::string>{"a1", "u1"}));
    EXPECT_TRUE(m_v1_1->AllianceMessages().empty());
    // The message id is 5, so this shows that the recipient is the signed-in user here as well.
    EXPECT_EQ(m_v1_1->UserMessages()[0]->RecipientID(), SignedInBackendRig::ORVANE_ID);
}

// Uses a rig of its own instead of the fixture, because the service under test is added by hand.
TEST(MessagingServiceV1Test, FirstInboxUsesItsFixedPathsAndDays)
{
    engine::testing::ConsoleCapture console;
    SignedInBackendRig rig;
    ASSERT_TRUE(rig.Ready());
    // Owned by a std::shared_ptr, which weak_from_this needs for the messages to find their way
    // back to the service.
    auto service = std::make_shared<Deprecated::V1::MessagingService>();
    rig.Manager().AddService(service);
    const auto options = SignedInBackendRig::SessionEndpoint();
    // Three entries give two messages: the one with a msg_id comes out as a user message, the one
    // without cannot be marked, and the last has no guid and is dropped.
    rig.Backend().Respond("/inbox/get",
                          Reply(R"({"messages":[{"guid":"m1","type":1,"msg_id":12},{"guid":"m2","type":2},{"type":3}]})"),
                          options);
    rig.Backend().Respond("/inbox/set_message_read", Reply("{}"), options);
    rig.Backend().Respond("/inbox/user_send_user_message", Reply("{}"), options);

    const auto refresh = service->RefreshMessages();
    ASSERT_TRUE(rig.PumpUntil([&] { return refresh->IsComplete(); }));
    ASSERT_EQ(service->Messages().size(), 2u);
    Message& user = *service->Messages()[0];
    Message& app = *service->Messages()[1];
    // The service accepts only user messages, so the call is refused without a request.
    EXPECT_EQ(app.MarkMessageRead(), nullptr);

    std::vector<MessageRecipientType> types;
    const auto mark = user.MarkMessageRead([&](bool, std::int32_t, MessageRecipientType type) { types.push_back(type); });
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(rig.PumpUntil([&] { return mark->IsComplete(); }));
    // The msg_id 12 of the reply is sent back under the name "id".
    EXPECT_EQ(Compact(rig.LastMessage("/inbox/set_message_read").At("id")), "12");
    EXPECT_EQ(types, (std::vector<MessageRecipientType>{MessageRecipientType::User}));

    const auto send = service->SendUserMessageWithPush(3, JsonDictionary(), 1, 7, "T", "M", "", {});
    ASSERT_TRUE(rig.PumpUntil([&] { return send->IsComplete(); }));
    const JsonDictionary body = rig.LastMessage("/inbox/user_send_user_message");
    // The 7 passed in is sent as it is, in days, and the member for minutes used by the 1.1
    // service must not appear.
    EXPECT_EQ(Compact(body.At("expiry_days")), "7");
    EXPECT_FALSE(body.ContainsKey("expiry_mins"));
    // The deep link was empty, so the push has just its two texts.
    EXPECT_EQ(Compact(body.At("push_notification")), R"({"title":"T","message":"M"})");
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
