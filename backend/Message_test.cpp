/*
 * Covers both inbox forms of Message, marking a message read, and PayloadDescription on its own.
 * Literal JSON goes through Tree into a dictionary; Read feeds it to the current form and ReadV1
 * to the first one, both with an empty service handle, so nothing can be sent from those messages.
 * Failure cases also watch the console, because the current form must warn and the first must stay
 * silent. The payload literal is shared by the message and payload tests.
 */
#include "backend/Message.h"

#include <gtest/gtest.h>

#include "backend/MessagingServiceV1_1.h"
#include "backend/PayloadDescription.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

JsonDictionary Tree(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

std::shared_ptr<Message> Read(std::string_view text, MessageRecipientType type = MessageRecipientType::App,
                              std::int64_t recipientId = 0)
{
    const JsonDictionary tree = Tree(text);
    return Message::CreateFromDataTree(std::weak_ptr<IMessageMarkReadService>(), &tree, type, recipientId);
}

std::shared_ptr<Message> ReadV1(std::string_view text)
{
    const JsonDictionary tree = Tree(text);
    return Message::CreateFromDataTree(std::weak_ptr<IMessageMarkReadService>(), &tree);
}

// The crc is 4294967295, the largest unsigned 32-bit number, which a signed 32-bit read could not
// hold.
constexpr std::string_view PAYLOAD =
    R"({"guid":"p1","id":7,"url":"http://h/p","hash":"abc","alias":"rules","crc":4294967295,"version":3})";

TEST(MessageTest, MinimalMessageTakesTheDefaults)
{
    // The explicit null is needed: without the "localisation" key no message is created.
    const auto message = Read(R"({"guid":"g1","type":5,"localisation":null})");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GUID(), "g1");
    EXPECT_EQ(message->Type(), 5);
    EXPECT_EQ(message->TypedMessageID(), -1);
    EXPECT_EQ(message->ExpiryTime(), 0);
    EXPECT_EQ(message->ExpireAt(), DateTime(1970, 1, 1));
    EXPECT_FALSE(message->IsRead());
    EXPECT_EQ(message->EventID(), 0);
    EXPECT_FALSE(message->LinkedToEvent());
    EXPECT_TRUE(message->Localisation().empty());
    EXPECT_FALSE(message->Data().has_value());
    EXPECT_FALSE(message->PayloadDescription().has_value());
    EXPECT_EQ(message->StartingTime(), 0);
    // Unlike the expiry, which is converted even when it is absent, the start date is set only
    // when "starts" is given, so it stays at the default instead of 1970-01-01.
    EXPECT_EQ(message->StartAt(), DateTime());
}

TEST(MessageTest, FullMessageReadsEveryMember)
{
    // Here "starts" is a text, so 3600 also exercises the text conversion; one hour after the
    // epoch is 01:00.
    const auto message = Read(std::string(R"({"guid":"g2","type":9,"expires":86400,"id":33,"data":{"coins":50},)") +
                                  R"("event_id":4,"starts":"3600","localisation":[{"en":"Hi","n":3}],"payload":)" +
                                  std::string(PAYLOAD) + "}",
                              MessageRecipientType::User, 77);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->TypedMessageID(), 33);
    EXPECT_EQ(message->UserMessageID(), 33);
    EXPECT_EQ(message->ExpireAt(), DateTime(1970, 1, 2));
    EXPECT_EQ(message->StartingTime(), 3600);
    EXPECT_EQ(message->StartAt(), DateTime(1970, 1, 1, 1));
    EXPECT_TRUE(message->LinkedToEvent());
    EXPECT_TRUE(message->IsUserMessage());
    EXPECT_EQ(message->RecipientID(), 77);
    ASSERT_TRUE(message->Data().has_value());
    EXPECT_EQ(message->Data()->At("coins").AsInt64(), 50);
    ASSERT_TRUE(message->PayloadDescription().has_value());
    EXPECT_EQ(message->PayloadDescription()->Alias(), "rules");
    ASSERT_EQ(message->Localisation().size(), 1u);
    // A member that is not a text maps to none.
    EXPECT_EQ(message->Localisation()[0].At("en").AsString(), "Hi");
    EXPECT_TRUE(message->Localisation()[0].At("n").IsNull());
    // The first closing bracket ends the list and the second the whole text, so localisation must
    // come last.
    EXPECT_NE(message->ToString().find(R"(, Localisation=[{"en":"Hi","n":null}]])"), std::string::npos)
        << message->ToString();
    // With position 0, rfind can match only at the start, which makes this a prefix check. It
    // stops before the formatted date.
    EXPECT_EQ(message->ToString().rfind("[Message: GUID=g2, TypedMessageID=33, RecipientType=User, Type=9, "
                                        "ExpiryTime=86400, ExpireAt=",
                                        0),
              0u);
}

TEST(MessageTest, UnreadableMessagesGiveNoneWithAWarning)
{
    struct Case
    {
        const char* m_text;
        const char* m_warning;
    };
    // In order: no localisation key, no guid, a type given as text, a list entry that is no
    // object, and a start time that is a list.
    const Case cases[] = {
        {R"({"guid":"g","type":1})", "localisation"},
        {R"({"type":1,"localisation":null})", "GUID or type not given."},
        {R"({"guid":"g","type":"1","localisation":null})", "GUID or type not given."},
        {R"({"guid":"g","type":1,"localisation":[3]})", "localisation"},
        {R"({"guid":"g","type":1,"localisation":null,"starts":[1]})", "Int64"},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so a warning from an earlier text cannot satisfy a later one.
        engine::testing::ConsoleCapture capture;
        EXPECT_EQ(Read(c.m_text), nullptr) << c.m_text;
        EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, c.m_warning)) << c.m_text;
    }
}

TEST(MessageTest, AllianceMessageTakesItsRecipientFromTheMessage)
{
    // The caller's 99 is ignored for an alliance: without "alliance_id" the recipient is 0, not
    // 99.
    const auto without = Read(R"({"guid":"a","type":1,"localisation":null})", MessageRecipientType::Alliance, 99);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without->RecipientID(), 0);
    const auto with =
        Read(R"({"guid":"a","type":1,"alliance_id":123,"localisation":null})", MessageRecipientType::Alliance, 99);
    ASSERT_NE(with, nullptr);
    EXPECT_EQ(with->RecipientID(), 123);
    EXPECT_EQ(with->RecipientType(), MessageRecipientType::Alliance);
}

TEST(MessageTest, BadPayloadLeavesTheMessageWithoutOne)
{
    // The payload has only one of its seven required members. That costs the message its
    // description, but not its existence.
    const auto message = Read(R"({"guid":"a","type":1,"localisation":null,"payload":{"guid":"p"}})");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->PayloadDescription().has_value());
}

TEST(MessageTest, FirstFormRecipientFollowsTheMessageId)
{
    struct Case
    {
        const char* m_text;
        MessageRecipientType m_type;
        std::int32_t m_id;
    };
    // The edge lies at 0: a positive id means User, while 0 and the missing id's -1 mean App.
    const Case cases[] = {
        {R"({"guid":"a","type":1,"msg_id":12})", MessageRecipientType::User, 12},
        {R"({"guid":"a","type":1,"msg_id":0})", MessageRecipientType::App, 0},
        {R"({"guid":"a","type":1})", MessageRecipientType::App, -1},
    };
    for (const Case& c : cases)
    {
        const auto message = ReadV1(c.m_text);
        ASSERT_NE(message, nullptr) << c.m_text;
        EXPECT_EQ(message->RecipientType(), c.m_type) << c.m_text;
        EXPECT_EQ(message->TypedMessageID(), c.m_id) << c.m_text;
    }
    const auto read = ReadV1(R"({"guid":"a","type":2,"read":true,"expires":5})");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsRead());
    EXPECT_EQ(read->ExpiryTime(), 5);
    // Starts only now, so it covers just the failing read below, which lacks "type".
    engine::testing::ConsoleCapture capture;
    EXPECT_EQ(ReadV1(R"({"guid":"a"})"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogSeverity::Warning), 0);
}

TEST(MessageTest, MarkingAnAppMessageReadSetsTheFlagAndSendsNothing)
{
    // The service stays alive in this shared pointer, so the null result comes from the service
    // declining an App message and not from an expired handle.
    auto service = std::make_shared<Deprecated::V1_1::MessagingService>();
    const JsonDictionary tree = Tree(R"({"guid":"a","type":1,"localisation":null})");
    const auto message = Message::CreateFromDataTree(service, &tree, MessageRecipientType::App, 0);
    ASSERT_NE(message, nullptr);
    int calls = 0;
    EXPECT_EQ(message->MarkMessageRead([&](bool, std::int32_t, MessageRecipientType) { ++calls; }), nullptr);
    EXPECT_TRUE(message->IsRead());
    EXPECT_EQ(calls, 0);
}

TEST(PayloadDescriptionTest, ReadsAndWritesAllSevenMembers)
{
    const auto description = PayloadDescription::CreateFromDataTree(Tree(PAYLOAD));
    ASSERT_TRUE(description.has_value());
    EXPECT_EQ(description->CRC(), 4294967295u);
    EXPECT_EQ(description->ID(), 7);
    EXPECT_EQ(description->Version(), 3);
    EXPECT_EQ(JSON::Serialise(JsonValue(description->ToDataTree()), false, true),
              R"({"guid":"p1","id":7,"url":"http://h/p","hash":"abc","alias":"rules","crc":4294967295,"version":3})");
    EXPECT_EQ(description->ToString(), "[PayloadDescription: GUID=p1, Alias=rules, URL=http://h/p, Hash=abc, ID=7]");
    // A negative CRC keeps its low 32 bits.
    JsonDictionary negative = Tree(PAYLOAD);
    negative.Set("crc", -1);
    EXPECT_EQ(PayloadDescription::CreateFromDataTree(negative)->CRC(), 4294967295u);
}

TEST(PayloadDescriptionTest, AMissingOrMistypedMemberGivesNone)
{
    // Each name is tried twice on a fresh tree, so only one member is wrong at a time. The empty
    // list fits neither a text nor a number, so it is a wrong type for all seven.
    for (const char* member : {"guid", "id", "url", "hash", "alias", "crc", "version"})
    {
        JsonDictionary missing = Tree(PAYLOAD);
        missing.Remove(member);
        EXPECT_FALSE(PayloadDescription::CreateFromDataTree(missing).has_value()) << member;
        JsonDictionary mistyped = Tree(PAYLOAD);
        mistyped.Set(member, JsonList{});
        EXPECT_FALSE(PayloadDescription::CreateFromDataTree(mistyped).has_value()) << member;
    }
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
