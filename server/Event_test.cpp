/*
 * Checks the event calls through the rig at a fixed time, with Events::ById supplying the expected
 * times. The first test asks for the current, upcoming and past events without a session. The
 * second fetches events by id with a guest's session, then sends hashes back to learn which cached
 * events have changed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "server/Events.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

constexpr std::int64_t IN_EVENT = 1'899'600'000;  // inside event 1219

// A reply without an "events" list gives the same empty result as an empty list, so a test that
// expects none does not tell the two apart.
std::vector<std::int64_t> IdsOf(const ServerRig::Answer& answer)
{
    std::vector<std::int64_t> ids;
    if (const JsonList* events = Field::List(answer.m_json, "events"))
        for (const JsonValue& event : *events)
            ids.push_back(*Field::Integer(event.AsDictionary(), "id"));
    return ids;
}

TEST(EventTest, TheListingsAnswerWithoutASessionByTime)
{
    ServerRig rig;
    rig.m_now = IN_EVENT;
    EXPECT_EQ(IdsOf(rig.Raw("/event/v1/current", "{}")), (std::vector<std::int64_t>{1219}));
    // Event 1219 has begun and is left out; the two after it are the whole look-ahead.
    EXPECT_EQ(IdsOf(rig.Raw("/event/v1/upcoming", "{}")), (std::vector<std::int64_t>{1220, 1221}));
    const Events::Event last = *Events::ById(1218, rig.m_now);
    const Events::Event before = *Events::ById(1216, rig.m_now);
    // Both bounds are inclusive: 1216 begins exactly at the first and 1218 ends exactly at the
    // second. Event 1219 has begun but ends too late.
    EXPECT_EQ(IdsOf(rig.Raw("/event/v1/between", R"({"start_time":)" + std::to_string(before.m_start) +
                                                     R"(,"end_time":)" + std::to_string(last.m_end) + "}")),
              (std::vector<std::int64_t>{1216, 1217, 1218}));
    // By now 219 events have begun, so an open range is cut at 50.
    EXPECT_EQ(IdsOf(rig.Raw("/event/v1/between", "{}")).size(), 50u);

    // The end is exclusive: in its last second an event still runs, at m_end it does not.
    rig.m_now = Events::ById(1219, IN_EVENT)->m_end;
    EXPECT_TRUE(IdsOf(rig.Raw("/event/v1/current", "{}")).empty());
}

TEST(EventTest, AnEventReadsAsTheClientCachesItAndItsHashCatchesAChange)
{
    ServerRig rig;
    rig.m_now = IN_EVENT;
    const auto player = rig.NewGuest();
    JsonDictionary fetch;
    // Ids without a known event are skipped and the rest keep the order asked for. 1299 lies
    // beyond the last upcoming event, 1221, and the smallest integer would overflow if 1000 were
    // subtracted before a range check.
    fetch.Set("ids", JsonList{JsonValue(1219), JsonValue(5), JsonValue(std::numeric_limits<std::int64_t>::min()),
                              JsonValue(std::numeric_limits<std::int64_t>::max()), JsonValue(1299), JsonValue(1218)});
    const auto fetched = rig.Call("/event/v1/ids/get", fetch, player.m_session);
    ASSERT_EQ(IdsOf(fetched), (std::vector<std::int64_t>{1219, 1218}));
    const JsonDictionary& event = Field::List(fetched.m_json, "events")->at(0).AsDictionary();
    EXPECT_EQ(Field::Integer(event, "type"), 258);
    EXPECT_EQ(Field::Integer(event, "start_time"), Events::ById(1219, IN_EVENT)->m_start);
    ASSERT_NE(Field::Object(event, "data"), nullptr);
    EXPECT_EQ(Field::Text(Field::List(event, "leaderboards")->at(0).AsDictionary(), "name"), "DWK_Event_1219");
    EXPECT_FALSE(Field::List(event, "rewards")->empty());

    JsonDictionary hashes;
    // The current hash is not reported, the stale one is, and keys that name no event or are no
    // number are passed over without failing the call.
    hashes.Set("1219", Field::Text(event, "hash"));
    hashes.Set("1218", "stale");
    hashes.Set("77", "whatever");
    hashes.Set("x", "y");
    JsonDictionary check;
    check.Set("hashes", hashes);
    const auto checked = rig.Call("/event/v1/hashes/valid", check, player.m_session);
    ASSERT_NE(Field::List(checked.m_json, "changed_hashes"), nullptr) << checked.m_body;
    const JsonList& changed = *Field::List(checked.m_json, "changed_hashes");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].AsInt64(), 1218);
}

}  // namespace
}  // namespace Tarnby::Server
