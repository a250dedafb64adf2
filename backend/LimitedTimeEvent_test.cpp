/*
 * Checks how LimitedTimeEvent is built from JSON, written back to a data tree and printed. The
 * tests parse literal text through Read, which hands the tree to CreateFromDataTree, and then look
 * at the accessors or at GenerateDataTree's output in Compact form. Together they fix two levels
 * of strictness: a bad required member yields no event, while a bad optional list or list element
 * is dropped and the event survives.
 */
#include "backend/LimitedTimeEvent.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"

namespace Tarnby::Orvane::Services {
namespace {

using Type = LimitedTimeEvent::LTEType;

// A root that is not an object is passed on as null. The parsed tree is gone when this returns, so
// the event cannot rely on pointers into it.
std::shared_ptr<LimitedTimeEvent> Read(std::string_view text)
{
    const JsonValue tree = JSON::Deserialise(text);
    return LimitedTimeEvent::CreateFromDataTree(tree.IsDictionary() ? &tree.AsDictionary() : nullptr);
}

std::string Compact(const JsonDictionary& tree) { return JSON::Serialise(JsonValue(tree), false, false); }

// An unknown type does not stop the event from being created; only the number is lost. 5 reads as
// Unknown, while 257.0 counts as the integer 257.
TEST(LimitedTimeEventTest, TypeNumbersOutsideTheEnumerationReadAsUnknown)
{
    const struct
    {
        const char* m_type;
        Type m_expected;
    } cases[] = {{"257", Type::AllianceEvent}, {"258", Type::UserEvent}, {"5", Type::Unknown},
                 {"1", Type::Unknown},         {"0", Type::Unknown},     {"257.0", Type::AllianceEvent}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_type);
        const auto event = Read(std::string(R"({"id":1,"hash":"h","data":{},"type":)") + c.m_type + "}");
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Type(), c.m_expected);
    }
}

TEST(LimitedTimeEventTest, AnEventWithoutARequiredMemberIsNotCreated)
{
    // The first four texts each lack one member, and the next three give one the wrong type. In
    // the last, 3e10 is 30000000000, past the 32-bit limit of 2147483647; type 1 alone would still
    // give an event.
    for (const char* text : {R"({"hash":"h","data":{},"type":257})", R"({"id":1,"data":{},"type":257})",
                             R"({"id":1,"hash":"h","type":257})", R"({"id":1,"hash":"h","data":{}})",
                             R"({"id":1,"hash":5,"data":{},"type":257})", R"({"id":1,"hash":"h","data":[],"type":257})",
                             R"({"id":"1","hash":"h","data":{},"type":257})", R"({"id":3e10,"hash":"h","data":{},"type":1})"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text), nullptr);
    }
    EXPECT_EQ(LimitedTimeEvent::CreateFromDataTree(nullptr), nullptr);
}

TEST(LimitedTimeEventTest, TimesListsAndDataReadAsGiven)
{
    // The leaderboard without a name, the text "x" and the reward 9 are skipped; their neighbours
    // are kept in order.
    const auto event = Read(R"({"id":7,"hash":"abc","type":258,"start_time":86400,"data":{"theme":"gold","n":[1,2]},
        "leaderboards":[{"id":3,"name":"main"},{"id":4},"x",{"id":5,"name":"side"}],
        "rewards":[{"lb_min_rank":1,"lb_max_rank":10,"items":[{"type":2,"amount":5}],"guid":"g-1"},9],
        "extra":true})");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ID(), 7);
    EXPECT_EQ(event->Hash(), "abc");
    EXPECT_EQ(event->StartTimeRaw(), 86400);
    EXPECT_EQ(event->StartTime(), DateTime(1970, 1, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    // No end time: the epoch, so the first purge with reliable time removes it.
    EXPECT_EQ(event->EndTimeRaw(), 0);
    EXPECT_EQ(event->EndTime(), DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Compact(event->Data()), R"({"theme":"gold","n":[1,2]})");
    ASSERT_TRUE(event->Leaderboards().has_value());
    EXPECT_EQ(*event->Leaderboards(),
              (std::vector<LimitedTimeEvent::LTELeaderboard>{{3, "main"}, {5, "side"}}));
    ASSERT_TRUE(event->Rewards().has_value());
    ASSERT_EQ(event->Rewards()->size(), 1u);
    EXPECT_EQ(event->Rewards()->at(0)->GUID(), "g-1");
    EXPECT_EQ(event->Rewards()->at(0)->MaxRank(), 10);

    // A list member of another kind, here an object and a null, reads as no list at all.
    const auto bare = Read(R"({"id":1,"hash":"h","data":{},"type":257,"leaderboards":{"id":3},"rewards":null})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Leaderboards(), std::nullopt);
    EXPECT_EQ(bare->Rewards(), std::nullopt);
}

TEST(LimitedTimeEventTest, TheDataTreeHasItsKeyOrderAndOmitsEmptyLists)
{
    // The members come in a scrambled order, and the output must still follow the fixed one. The
    // reward's guid is not written, and an item without data gets an explicit null.
    const auto event = Read(R"({"type":257,"end_time":200,"data":{"k":"\u00e9"},"hash":"h1","id":9,"start_time":100,
        "rewards":[{"items":[{"type":2,"amount":5}],"lb_partition":1,"guid":"g"}],
        "leaderboards":[{"name":"main","id":3}]})");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Compact(event->GenerateDataTree()),
              R"({"id":9,"hash":"h1","data":{"k":"\u00e9"},"type":257,"start_time":100,"end_time":200,)"
              R"("leaderboards":[{"id":3,"name":"main"}],)"
              R"("rewards":[{"lb_partition":1,"items":[{"type":2,"amount":5,"data":null}]}]})");

    // Type 5 is written as 0, since only the enumerated value is kept, and absent times come out
    // as 0.
    const auto empty = Read(R"({"id":9,"hash":"h1","data":{},"type":5,"leaderboards":[],"rewards":[]})");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Compact(empty->GenerateDataTree()),
              R"({"id":9,"hash":"h1","data":{},"type":0,"start_time":0,"end_time":0})");

    // Written and read back: the same event, its rewards without a guid.
    const JsonDictionary written = event->GenerateDataTree();
    const auto back = LimitedTimeEvent::CreateFromDataTree(&written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Compact(back->GenerateDataTree()), Compact(written));
    EXPECT_EQ(back->Rewards()->at(0)->GUID(), std::nullopt);
}

TEST(LimitedTimeEventTest, TextFormsNameTheTypeAndTimes)
{
    const auto event = Read(R"({"id":4,"hash":"h","data":{"a":1},"type":258,"start_time":0,"end_time":1710504000})");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ToString(),
              "[LimitedTimeEvent: ID=4, Type=UserEvent, StartTime=January 01, 1970 0:00:00 +00:00, "
              "EndTime=March 15, 2024 12:00:00 +00:00, Data={\"a\":1}, Hash=h]");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((LimitedTimeEvent::LTELeaderboard{3, "main"}).ToString(), "[LTELeaderboard: ID=3, Name=main]");
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
