/*
 * Runs the event service against a fake backend and checks three things after each step: what was
 * sent, what the operation delivered, and what memory and the device store now hold. The fixture
 * signs a user in, adds the service and gives the backend events 1 to 3; a test then usually fills
 * the cache with a first refresh before it changes the backend or queues an odd reply. The device
 * store is reached through static calls and call counts add up over a test, so tests remove the
 * stored entry or note a count first to recognise what a later step did. Restarting replaces the
 * service but keeps the backend, which is how loading from the device is tested.
 */
#include "backend/LimitedTimeEventService.h"

#include <gtest/gtest.h>

#include <map>

#include "backend/MessagingService.h"
#include "backend/ServiceVersionConfig.h"
#include "backend/TimeService.h"
#include "backend/UserService.h"
#include "backend/testing/FakeEventEndpoints.h"
#include "backend/testing/FakeTimeEndpoints.h"
#include "backend/testing/SignedInBackendRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {
namespace {

using Core::Storage::DictionaryValue;
using Core::Storage::KeyValueStorage;
using Core::Storage::Value;
using Testing::FakeEventEndpoints;
using Testing::SignedInBackendRig;
using Events = LimitedTimeEventService::Events;
using Ids = std::vector<std::int32_t>;

// Seconds since 1970. The purge test gives the fake clock this time and sets the events' end times
// relative to it.
constexpr std::int64_t SERVER_NOW = 1'700'000'000;
constexpr std::int64_t DAY = 86'400;

// Joins the text by hand, so the hash goes in unescaped and must hold no quotes or backslashes.
// Without an end time the key is left out altogether: EventText(2, "h2", 500) ends in
// "start_time":1,"end_time":500} and EventText(2, "h2") in "start_time":1}.
std::string EventText(std::int32_t id, const std::string& hash, std::optional<std::int64_t> endTime = std::nullopt)
{
    std::string text = "{\"id\":" + std::to_string(id) + ",\"hash\":\"" + hash + "\",\"data\":{\"n\":" +
                       std::to_string(id) + "},\"type\":257,\"start_time\":1";
    if (endTime)
        text += ",\"end_time\":" + std::to_string(*endTime);
    return text + "}";
}

// Tests compare the exact text, so the order of keys and the written form of numbers count as well
// as the values.
std::string Compact(const JsonValue& value) { return JSON::Serialise(value, false, false); }

// Keeps the order and any repeats of the list. A failed call's none gives the same empty result as
// an empty list, so tests that must tell them apart check the pointer itself.
Ids IdsOf(const Events& events)
{
    Ids ids;
    if (events)
        for (const auto& event : *events)
            ids.push_back(event->ID());
    return ids;
}

// Takes the map's keys, in ascending order, and not the events' own ids; the two differ when a
// device item was stored under another number.
Ids CachedIds(const LimitedTimeEventService& service)
{
    Ids ids;
    for (const auto& [id, event] : service.CurrentEvents())
        ids.push_back(id);
    return ids;
}

/// The device cache's items as they stand in the store; none when the key is absent.
std::optional<std::map<std::string, std::string>> Stored()
{
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(LimitedTimeEventService::c_lteStorageKey);
    if (stored == nullptr)
        return std::nullopt;
    std::map<std::string, std::string> items;
    // An item that is not text gets a marker instead of being skipped, so it still counts in the
    // size and fails a comparison of its content.
    for (const auto& [key, value] : *stored)
        items[key] = value.TryGet<std::string>().value_or("<not text>");
    return items;
}

// Clears only the device entry; the service keeps its events in memory. If the entry is there
// again later, the service must have written it in between.
void ForgetStored()
{
    KeyValueStorage::Remove(LimitedTimeEventService::c_lteStorageKey);
    KeyValueStorage::Flush();
}

class LimitedTimeEventServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a rig
        // that is not ready.
        ASSERT_TRUE(m_rig.Ready());
        // Comes after the rig is ready because the service looks up the user service when it
        // starts.
        m_service = AddService();
        // Hashes are "h1" to "h3" and there is no end time. Tests change an event by setting the
        // same id again.
        for (std::int32_t id : {1, 2, 3})
            m_server.SetEvent(EventText(id, "h" + std::to_string(id)));
    }

    // The service must be held by a shared handle: only then are replies that arrive after its end
    // dropped instead of reaching a dead object.
    std::shared_ptr<LimitedTimeEventService> AddService()
    {
        auto service = std::make_shared<LimitedTimeEventService>();
        m_rig.Manager().AddService(service);
        return service;
    }

    /// Closes the store; the next service to start replays its file, as after a restart.
    std::shared_ptr<LimitedTimeEventService> Restart()
    {
        KeyValueStorage::Dispose();
        // The former service stays in m_service with its memory intact, so a test can compare the
        // two. To go on with the new one through Refresh, the test must assign it to m_service.
        return AddService();
    }

    // False both for a refused call, which returns no operation, and for one that does not
    // complete while pumping. True says only that it ended, not that it succeeded.
    template <class Op>
    bool Finish(const std::shared_ptr<Op>& operation)
    {
        return operation != nullptr && m_rig.PumpUntil([&] { return operation->IsComplete(); });
    }

    /// Runs a refresh to its end; the callback must get the operation's own data.
    Events Refresh(const Ids& ids, bool force = false)
    {
        int calls = 0;
        Events called;
        m_lastRefresh = m_service->RefreshEvents(ids, force, [&](const Events& events) {
            ++calls;
            called = events;
        });
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Finish(m_lastRefresh));
        // One more frame gives a wrongly repeated callback the chance to run before the calls are
        // counted.
        m_rig.Frame(0.0f);
        EXPECT_EQ(calls, 1);
        // Compares the pointers, so the callback must have got the very same list and not an equal
        // copy. After a failure both are none.
        EXPECT_EQ(called, m_lastRefresh->Data());
        return called;
    }

    // Counts every call to the path since the test began, so a test that cares about one step
    // compares with a count taken before it.
    std::size_t Calls(const char* path) { return m_rig.Backend().CallCount(path); }
    JsonDictionary Last(const char* path) { return m_rig.LastMessage(path); }

    engine::testing::ConsoleCapture m_console;
    SignedInBackendRig m_rig;
    // Must be declared after the rig, whose backend it is built on; members are initialised in the
    // order of their declaration.
    FakeEventEndpoints m_server{m_rig.Backend()};
    std::shared_ptr<LimitedTimeEventService> m_service;
    std::shared_ptr<LimitedTimeEventService::EventsOperation> m_lastRefresh;
};

TEST_F(LimitedTimeEventServiceTest, UncachedIdsAreFetchedAndCachedOnesOnlyValidated)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    // Nothing was cached yet, so there was no hash to check and the refresh went straight to the
    // fetch.
    EXPECT_EQ(Calls(FakeEventEndpoints::HASHES), 0u);

    // Id 1 is cached and goes to the hash check, once although it is asked for twice; id 2 is not
    // cached and goes to the fetch. Hash "h1" still matches, so the result is the fetched 2
    // followed by the cached 1.
    const Events events = Refresh({1, 2, 1});
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::HASHES).At("hashes")), R"({"1":"h1"})");
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[2]");
    // Fetched events first, then the unchanged cached ones.
    EXPECT_EQ(IdsOf(events), (Ids{2, 1}));
    // The same object as in the cache, not a copy.
    EXPECT_EQ(events->at(1), m_service->CurrentEvents().at(1));
    EXPECT_EQ(CachedIds(*m_service), (Ids{1, 2}));

    // A refresh that validates needs two requests, the hash check and then the fetch, but the
    // caller sees them as a single operation.
    auto* multiPart = dynamic_cast<MultiPartAsyncOrvaneOperation<Events>*>(m_lastRefresh.get());
    ASSERT_NE(multiPart, nullptr);
    EXPECT_EQ(multiPart->Requests().size(), 2u);
    EXPECT_TRUE(m_lastRefresh->IsSuccessful());
    EXPECT_TRUE(Last(FakeEventEndpoints::HASHES).ContainsKey("session_id"));
}

TEST_F(LimitedTimeEventServiceTest, ChangedHashesAreFetchedAgainAndUnchangedOnesComeFromTheCache)
{
    ASSERT_EQ(IdsOf(Refresh({1, 3}, true)), (Ids{1, 3}));
    // Kept to show later that an unchanged event stays the same object through a refresh.
    const auto cachedOne = m_service->CurrentEvents().at(1);
    // Changes the event on the backend only; the cache still holds "h3", which the next hash check
    // reports as changed.
    m_server.SetEvent(EventText(3, "h3-new"));

    EXPECT_EQ(IdsOf(Refresh({1, 3})), (Ids{3, 1}));
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::HASHES).At("hashes")), R"({"1":"h1","3":"h3"})");
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[3]");
    EXPECT_EQ(m_service->CurrentEvents().at(3)->Hash(), "h3-new");
    EXPECT_EQ(m_service->CurrentEvents().at(1), cachedOne);

    // Nothing changed: no fetch, the cached events in the order of the ids.
    const std::size_t fetches = Calls(FakeEventEndpoints::FETCH);
    // Asks for 3 twice: the repeat is dropped and 3 keeps its first place, which gives 3, 1.
    const Events unchanged = Refresh({3, 1, 3});
    EXPECT_EQ(IdsOf(unchanged), (Ids{3, 1}));
    EXPECT_EQ(Calls(FakeEventEndpoints::FETCH), fetches);
    EXPECT_TRUE(m_lastRefresh->IsSuccessful());
}

TEST_F(LimitedTimeEventServiceTest, AForcedRefreshOnlyFetchesAndAnEmptyOneFetchesNothing)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    // Event 1 is cached, yet forcing skips the hash check and fetches both, so the result simply
    // follows the reply.
    EXPECT_EQ(IdsOf(Refresh({1, 2}, true)), (Ids{1, 2}));
    EXPECT_EQ(Calls(FakeEventEndpoints::HASHES), 0u);
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[1,2]");

    // With no ids a fetch is still sent, carrying an empty list, and its result is an empty list
    // rather than the none of a failed call. When a hash check finds nothing changed, by contrast,
    // no fetch is sent at all.
    const Events none = Refresh({});
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[]");
}

TEST_F(LimitedTimeEventServiceTest, AFailedValidationEndsTheWholeRefresh)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    const std::size_t fetches = Calls(FakeEventEndpoints::FETCH);

    // Event 2 is not cached and would need no validation, but it is not delivered either: the
    // fetch waits for the hash check and is never sent once that fails.
    m_server.FailNext(FakeEventEndpoints::HASHES, 1001);
    EXPECT_EQ(Refresh({1, 2}), nullptr);
    EXPECT_FALSE(m_lastRefresh->IsSuccessful());

    // The request itself succeeds here, but a reply without "changed_hashes" counts as a failed
    // check.
    m_server.ReplyNextRaw(FakeEventEndpoints::HASHES, R"({"changed":[1]})");
    EXPECT_EQ(Refresh({1, 2}), nullptr);

    // Only whole numbers name events; the id the backend adds is fetched as well.
    m_server.ReplyNextRaw(FakeEventEndpoints::HASHES, R"({"changed_hashes":["1",1.0,3]})");
    // The text "1" and the fraction form 1.0 are passed over, so event 1 counts as unchanged and
    // comes from the cache. Id 3 joins the uncached 2 in the fetch, which gives 2, 3 and then 1.
    EXPECT_EQ(IdsOf(Refresh({1, 2})), (Ids{2, 3, 1}));
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[2,3]");
    // One fetch more than at the start covers all three refreshes: the two failed checks sent
    // none.
    EXPECT_EQ(Calls(FakeEventEndpoints::FETCH), fetches + 1);
}

TEST_F(LimitedTimeEventServiceTest, AFailedFetchGivesNoneAndUnreadableEventsAreDropped)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    // Removes what the first refresh stored, so an entry found after the failed fetch must have
    // been written by it.
    ForgetStored();
    m_server.FailNext(FakeEventEndpoints::FETCH, 130001);
    EXPECT_EQ(Refresh({2}), nullptr);
    EXPECT_FALSE(m_lastRefresh->IsSuccessful());
    // The cache is written all the same.
    ASSERT_TRUE(Stored().has_value());
    // Only event 1, which was in memory before the fetch failed.
    EXPECT_EQ(Stored()->size(), 1u);

    // Of the three items only the first reads as an event: the second has no hash and the third is
    // a bare number. The rest of the list is still used.
    m_server.ReplyNextRaw(FakeEventEndpoints::FETCH,
                          "{\"events\":[" + EventText(2, "h2") + R"(,{"id":3,"data":{},"type":257},7]})");
    EXPECT_EQ(IdsOf(Refresh({2, 3}, true)), (Ids{2}));
    // A fetch adds to the cache or replaces the same id; event 1 stays although the reply does not
    // list it.
    EXPECT_EQ(CachedIds(*m_service), (Ids{1, 2}));

    // A successful reply without an "events" list gives none, just as a failed request does.
    m_server.ReplyNextRaw(FakeEventEndpoints::FETCH, R"({"ok":true})");
    EXPECT_EQ(Refresh({3}), nullptr);
}

TEST_F(LimitedTimeEventServiceTest, TheDeviceCacheRoundTripsAcrossARestart)
{
    // Carries leaderboards and rewards, which the plain test events lack, so that these nested
    // parts also go through the stored text.
    m_server.SetEvent(R"({"id":2,"hash":"h2","type":258,"start_time":10,"end_time":20,"data":{"theme":"gold"},
        "leaderboards":[{"id":4,"name":"main"}],"rewards":[{"lb_min_rank":1,"items":[{"type":3,"amount":9}],"guid":"g-2"}]})");
    ASSERT_EQ(IdsOf(Refresh({1, 2})), (Ids{1, 2}));
    ASSERT_EQ(m_service->CurrentEvents().at(2)->Rewards()->at(0)->GUID(), "g-2");

    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->size(), 2u);
    // Each item is stored under the id in decimal, and its value is the event's data tree as JSON
    // text.
    for (const auto& [id, event] : m_service->CurrentEvents())
        EXPECT_EQ(stored->at(std::to_string(id)), Compact(JsonValue(event->GenerateDataTree())));

    const auto restarted = Restart();
    ASSERT_EQ(CachedIds(*restarted), (Ids{1, 2}));
    // Here m_service is still the service from before the restart, so this compares the reloaded
    // events with the originals.
    for (const auto& [id, event] : m_service->CurrentEvents())
        EXPECT_EQ(Compact(JsonValue(restarted->CurrentEvents().at(id)->GenerateDataTree())),
                  Compact(JsonValue(event->GenerateDataTree())));
    const auto& reloaded = *restarted->CurrentEvents().at(2);
    EXPECT_EQ(reloaded.Type(), LimitedTimeEvent::LTEType::UserEvent);
    EXPECT_EQ(reloaded.EndTimeRaw(), 20);
    EXPECT_EQ(reloaded.Leaderboards()->at(0).Name, "main");
    // The stored form of a reward has no guid.
    EXPECT_EQ(reloaded.Rewards()->at(0)->GUID(), std::nullopt);
    EXPECT_EQ(reloaded.Rewards()->at(0)->Items().at(0).Quantity, 9);

    // A restarted cache validates instead of fetching.
    m_service = restarted;
    // The backend lives on through the restart, so its count goes on from the earlier fetch.
    const std::size_t fetches = Calls(FakeEventEndpoints::FETCH);
    EXPECT_EQ(IdsOf(Refresh({2, 1})), (Ids{2, 1}));
    EXPECT_EQ(Calls(FakeEventEndpoints::FETCH), fetches);
}

TEST_F(LimitedTimeEventServiceTest, UnreadableDeviceItemsAreSkippedAndVanishAtTheNextWrite)
{
    // Only two of the six items load. "7" and " 13" give a number and a readable event, the
    // leading space doing no harm; "x" is no number, "10" holds no text, "11" holds no JSON, and
    // the event under "12" has no hash.
    KeyValueStorage::SetDictionary(LimitedTimeEventService::c_lteStorageKey,
                                   std::vector<std::pair<std::string, Value>>{
                                       {"7", Value(EventText(8, "h8"))},
                                       {"x", Value(EventText(9, "h9"))},
                                       {"10", Value(std::int32_t{5})},
                                       {"11", Value("not json")},
                                       {"12", Value(R"({"id":12,"data":{},"type":257})")},
                                       {" 13", Value(EventText(13, "h13"))},
                                   });
    KeyValueStorage::Flush();
    m_service = Restart();

    EXPECT_EQ(CachedIds(*m_service), (Ids{7, 13}));
    // The item's key wins over the event's own id.
    EXPECT_EQ(m_service->CurrentEvents().at(7)->ID(), 8);

    // A purge writes the whole entry anew from memory. Only event 7 is left there, so the four
    // unreadable items disappear together with 13.
    m_service->PurgeEvents({13});
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->count("7"), 1u);

    // Any other kind of entry under the key leaves the cache empty.
    KeyValueStorage::SetValue(LimitedTimeEventService::c_lteStorageKey, Value(EventText(1, "h1")));
    KeyValueStorage::Flush();
    EXPECT_TRUE(Restart()->CurrentEvents().empty());
}

TEST_F(LimitedTimeEventServiceTest, ListingsGoOutUnsignedAndReplaceOnlyCachedEvents)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    ForgetStored();
    // Event 1 is cached with its old hash and event 5 is not cached, so the listings below meet
    // both cases.
    m_server.SetEvent(EventText(1, "h1-new"));
    m_server.SetEvent(EventText(5, "h5"));

    m_server.SetCurrent({5});
    Events called;
    auto current = m_service->GetCurrentEventsUnAuthed([&](const Events& events) { called = events; });
    ASSERT_TRUE(Finish(current));
    EXPECT_EQ(IdsOf(called), (Ids{5}));
    EXPECT_EQ(called, current->Data());
    EXPECT_EQ(CachedIds(*m_service), (Ids{1}));
    // Event 5 replaced nothing in the cache, so the device cache was not written either.
    EXPECT_FALSE(Stored().has_value());
    // Read before the next listing is sent, so the last recorded call is the one for the current
    // events.
    const std::vector<Testing::FakeBackendCall> calls = m_rig.Backend().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().m_path, FakeEventEndpoints::CURRENT);
    EXPECT_FALSE(calls.back().m_signed);
    EXPECT_FALSE(calls.back().m_message.ContainsKey("session_id"));

    // Lists a cached and an uncached event together: 1 is replaced in memory and on the device,
    // while 5 is only handed to the caller.
    m_server.SetUpcoming({1, 5});
    auto upcoming = m_service->GetUpcomingEventsUnAuthed();
    ASSERT_TRUE(Finish(upcoming));
    EXPECT_EQ(IdsOf(upcoming->Data()), (Ids{1, 5}));
    EXPECT_EQ(m_service->CurrentEvents().at(1)->Hash(), "h1-new");
    EXPECT_EQ(m_service->CurrentEvents().at(1), upcoming->Data()->at(0));
    ASSERT_TRUE(Stored().has_value());
    EXPECT_NE(Stored()->at("1").find("h1-new"), std::string::npos);

    m_server.FailNext(FakeEventEndpoints::UPCOMING, 1001);
    auto failed = m_service->GetUpcomingEventsUnAuthed();
    ASSERT_TRUE(Finish(failed));
    EXPECT_EQ(failed->Data(), nullptr);
}

TEST_F(LimitedTimeEventServiceTest, PastListingsSendOnlyPositiveTimes)
{
    // Events 1 and 2 end at 150 and 500 and event 3 has no end, so an upper bound of 200 leaves
    // out only event 2.
    m_server.SetEvent(EventText(1, "h1", 150));
    m_server.SetEvent(EventText(2, "h2", 500));
    // Each row holds the two arguments, the exact message they must produce and the ids the fake
    // backend lists for it. Zero and -5 are both left out of the message, so the second row sends
    // only the end.
    const struct
    {
        std::int64_t m_start;
        std::int64_t m_end;
        const char* m_sent;
        Ids m_listed;
    } cases[] = {
        {0, 0, "{}", {1, 2, 3}},
        {-5, 200, R"({"end_time":200})", {1, 3}},
        {1, 0, R"({"start_time":1})", {1, 2, 3}},
        {1, 200, R"({"start_time":1,"end_time":200})", {1, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_sent);
        auto past = m_service->GetPastEventsUnAuthed(c.m_start, c.m_end);
        ASSERT_TRUE(Finish(past));
        // The whole message can be compared, with nothing removed first, because these requests
        // carry no session.
        EXPECT_EQ(Compact(JsonValue(Last(FakeEventEndpoints::BETWEEN))), c.m_sent);
        EXPECT_EQ(IdsOf(past->Data()), c.m_listed);
    }
}

TEST_F(LimitedTimeEventServiceTest, PurgingNeedsReliableTimeAndKeepsExcludedAndGraceEvents)
{
    // Seen from the server's time, event 1 ended ten days ago and event 2 one day ago, event 3 has
    // no end and event 4 ends in a day.
    m_server.SetEvent(EventText(1, "h1", SERVER_NOW - 10 * DAY));
    m_server.SetEvent(EventText(2, "h2", SERVER_NOW - DAY));
    m_server.SetEvent(EventText(3, "h3"));
    m_server.SetEvent(EventText(4, "h4", SERVER_NOW + DAY));
    ASSERT_EQ(IdsOf(Refresh({1, 2, 3, 4})), (Ids{1, 2, 3, 4}));

    auto* time = m_rig.Service<TimeService>();
    ASSERT_NE(time, nullptr);
    // Makes sure that the refusal below is due to the time not being reliable yet.
    ASSERT_NE(time->ServerTimeReliability(), TimeService::Reliability::TimeReliable);
    ForgetStored();
    EXPECT_FALSE(m_service->PurgeAllExpiredEvents(0));
    EXPECT_EQ(CachedIds(*m_service), (Ids{1, 2, 3, 4}));
    EXPECT_FALSE(Stored().has_value());

    Testing::FakeTimeEndpoints clock(m_rig.Backend());
    clock.SetServerTime(SERVER_NOW);
    time->Synchronise(true);
    // Synchronising needs a reply from the backend, so the time becomes reliable only after some
    // pumping.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return time->ServerTimeReliability() == TimeService::Reliability::TimeReliable; }));

    const std::set<std::int32_t> excluded{1};
    // With two days' grace, event 2 ended too recently to go, and event 1 is past the grace but
    // excluded. Event 3 goes, as an event without an end counts as expired.
    EXPECT_TRUE(m_service->PurgeAllExpiredEvents(2, &excluded));
    EXPECT_EQ(CachedIds(*m_service), (Ids{1, 2, 4}));
    // Without grace or exclusions events 1 and 2 go too; only event 4, which has not ended, stays.
    EXPECT_TRUE(m_service->PurgeAllExpiredEvents(0));
    EXPECT_EQ(CachedIds(*m_service), (Ids{4}));

    // Nothing expired: the device cache is written all the same.
    ForgetStored();
    EXPECT_TRUE(m_service->PurgeAllExpiredEvents(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(CachedIds(*m_service), (Ids{4}));
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->size(), 1u);
    // A grace far into the future reaches past the calendar's end without failing.
    EXPECT_TRUE(m_service->PurgeAllExpiredEvents(std::numeric_limits<std::int32_t>::min()));
    // A negative grace moves the limit into the future, so even event 4, which ends a day after
    // the server's time, counts as expired.
    EXPECT_TRUE(m_service->CurrentEvents().empty());
}

TEST_F(LimitedTimeEventServiceTest, ScoreSubmissionsReadTheirReplyByTheLeaderboardRule)
{
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    // Refers to an event the service's cache holds, so it must not be purged or replaced while the
    // reference is in use.
    const LimitedTimeEvent& event = *m_service->CurrentEvents().at(1);

    std::shared_ptr<LeaderboardSubmitResult> called;
    auto submitted = m_service->SubmitScoreForEvent(event, 1234, "meta", [&](const auto& result) { called = result; });
    ASSERT_TRUE(Finish(submitted));
    EXPECT_EQ(Compact(JsonValue(Last(FakeEventEndpoints::SUBMIT).At("score"))), "1234");
    JsonDictionary sent = Last(FakeEventEndpoints::SUBMIT);
    // These accompany the request and are not part of the submission; without them the rest can be
    // compared exactly.
    for (const char* key : {"session_id", "app_version", "nonce"})
        sent.Remove(key);
    EXPECT_EQ(Compact(JsonValue(sent)), R"({"score":1234,"event_id":1,"score_metadata":"meta"})");
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called, submitted->Data());
    EXPECT_EQ(called->Error(), std::nullopt);
    ASSERT_EQ(called->Submissions().size(), 1u);
    EXPECT_EQ(called->Submissions()[0], (LeaderboardSubmitResult::Submission{"event_1", true, 1, 1234, std::nullopt}));

    ASSERT_TRUE(Finish(m_service->SubmitScoreForEvent(event, 5, "")));
    EXPECT_FALSE(Last(FakeEventEndpoints::SUBMIT).ContainsKey("score_metadata"));

    // One entry that cannot be read turns the whole result into an error. The caller still gets a
    // result object, with -1 as the HTTP status since the error comes from reading the reply.
    m_server.ReplyNextRaw(FakeEventEndpoints::SUBMIT, R"({"submissions":[{"name":"a","rank":1,"score":5}]})");
    auto bad = m_service->SubmitScoreForEvent(event, 5, "");
    ASSERT_TRUE(Finish(bad));
    ASSERT_TRUE(bad->Data()->Error().has_value());
    EXPECT_EQ(bad->Data()->Error()->OrvaneError(), Error::Unknown);
    EXPECT_EQ(bad->Data()->Error()->Description(), "Bad Data on Leaderboard Response!");
    EXPECT_EQ(bad->Data()->Error()->HttpStatusCode(), -1);
}

TEST_F(LimitedTimeEventServiceTest, RankedRewardsCarryTheStatusAndTheRewardWhenComplete)
{
    ASSERT_EQ(IdsOf(Refresh({1, 2})), (Ids{1, 2}));
    const LimitedTimeEvent& first = *m_service->CurrentEvents().at(1);
    const LimitedTimeEvent& second = *m_service->CurrentEvents().at(2);
    m_server.SetRankedReward(
        1, R"({"score":50,"rank":3,"partition":2,"meta":"m","reward":{"items":[{"type":1,"amount":2}],"guid":"g"}})");
    // Has a score, rank and partition but no "reward" object, so none of them is taken over: the
    // score below stays 0 although the reply says 50.
    m_server.SetRankedReward(2, R"({"score":50,"rank":3,"partition":2})");

    std::shared_ptr<LimitedTimeEventService::RankedRewardResult> called;
    auto full = m_service->GetRankedRewardData(first, [&](const auto& result) { called = result; });
    ASSERT_TRUE(Finish(full));
    EXPECT_EQ(Last(FakeEventEndpoints::RANKED_REWARD).At("event_id").AsInt64(), 1);
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called, full->Data());
    EXPECT_EQ(called->Score, 50);
    EXPECT_EQ(called->Rank, 3);
    EXPECT_EQ(called->Partition, std::int16_t{2});
    EXPECT_EQ(called->ScoreMetaData, "m");
    ASSERT_NE(called->Reward, nullptr);
    EXPECT_EQ(called->Reward->GUID(), "g");
    ASSERT_TRUE(called->RequestResult.has_value());
    EXPECT_EQ(called->RequestResult->OrvaneError(), Error::None);

    auto partial = m_service->GetRankedRewardData(second);
    ASSERT_TRUE(Finish(partial));
    EXPECT_EQ(partial->Data()->Score, 0);
    EXPECT_EQ(partial->Data()->Reward, nullptr);
    EXPECT_EQ(partial->Data()->Partition, std::nullopt);
    EXPECT_TRUE(partial->Data()->RequestResult.has_value());

    // Builds an event the backend does not know, without going through the service, to get a
    // request that fails.
    const JsonValue unknownTree = JSON::Deserialise(EventText(9, "h9"));
    const auto unknown = LimitedTimeEvent::CreateFromDataTree(&unknownTree.AsDictionary());
    auto failed = m_service->GetRankedRewardData(*unknown);
    ASSERT_TRUE(Finish(failed));
    EXPECT_FALSE(failed->IsSuccessful());
    // Unlike a refresh, a failed call still delivers an object here, so that the caller can read
    // the status from it.
    ASSERT_TRUE(failed->Data()->RequestResult.has_value());
    EXPECT_EQ(failed->Data()->RequestResult->OrvaneError(), Error::EventNotFound);
    EXPECT_EQ(failed->Data()->Reward, nullptr);
}

TEST_F(LimitedTimeEventServiceTest, WithoutAnAuthenticatedUserSubmissionsAndRewardsAreRefused)
{
    // Fetched while the user is still signed in, as a refresh is sent for the current user.
    ASSERT_EQ(IdsOf(Refresh({1})), (Ids{1}));
    const LimitedTimeEvent& event = *m_service->CurrentEvents().at(1);
    auto* users = m_rig.Service<UserService>();
    // Tries both ways to lack an authenticated user: no user at all, and a new user that has never
    // signed in.
    for (std::shared_ptr<User> user : {std::shared_ptr<User>(), std::make_shared<User>()})
    {
        users->SetCurrentUser(user);
        bool called = false;
        EXPECT_EQ(m_service->SubmitScoreForEvent(event, 1, "", [&](const auto&) { called = true; }), nullptr);
        EXPECT_EQ(m_service->GetRankedRewardData(event, [&](const auto&) { called = true; }), nullptr);
        // Gives a callback that was only postponed the chance to run before its absence is
        // checked.
        m_rig.Frame(0.0f);
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(Calls(FakeEventEndpoints::SUBMIT), 0u);
    EXPECT_EQ(Calls(FakeEventEndpoints::RANKED_REWARD), 0u);
}

TEST_F(LimitedTimeEventServiceTest, InboxRefreshAsksForTheEventsTheMessagesLinkTo)
{
    // Messages "a" and "c" link to events 2 and 1, while "b" links to none and adds no id. The ids
    // follow the order of the groups, giving 2, 1.
    m_rig.Backend().Respond("/inbox/v1.2/get",
                            Testing::FakeBackendReply::Raw(
                                R"({"app":[{"guid":"a","type":1,"event_id":2,"localisation":null},)"
                                R"({"guid":"b","type":1,"localisation":null}],"user":[],)"
                                R"("alliance":[{"guid":"c","type":1,"event_id":1,"localisation":null}]})"),
                            SignedInBackendRig::SessionEndpoint());
    auto* inbox = m_rig.Service<MessagingService>();
    ASSERT_NE(inbox, nullptr);
    // Must finish first, because the event service takes the ids from the messages the inbox holds
    // at that moment.
    ASSERT_TRUE(Finish(inbox->RefreshMessages()));

    auto refresh = m_service->RefreshInboxEvents(false);
    ASSERT_TRUE(Finish(refresh));
    EXPECT_EQ(IdsOf(refresh->Data()), (Ids{2, 1}));
    // Neither event is cached, so both are fetched without a hash check although the refresh is
    // not forced.
    EXPECT_EQ(Compact(Last(FakeEventEndpoints::FETCH).At("ids")), "[2,1]");
}

TEST(LimitedTimeEventServiceConfigTest, AConfigurationNamingTheServiceCreatesIt)
{
    engine::testing::ConsoleCapture console;
    Testing::BackendTestRig rig;
    auto config = std::make_shared<ServiceVersionConfig>();
    // Services are chosen by name here, while the other tests add the service by hand.
    config->SelectedServices = {{"User", "1.0"}, {"LimitedTimeEvent", "1.0"}};
    rig.Manager().SetServicesUsed(config);
    ASSERT_TRUE(rig.Connect());
    auto* service = rig.Manager().GetService<LimitedTimeEventService>();
    ASSERT_NE(service, nullptr);
    // The path is built from the service's own "event" and "v1"; the "1.0" of the configuration
    // does not appear in it.
    EXPECT_EQ(service->GetServiceURL("ids/get"), "/event/v1/ids/get");
    // Neither an inbox nor a clock here.
    EXPECT_EQ(service->RefreshInboxEvents(true), nullptr);
    EXPECT_FALSE(service->PurgeAllExpiredEvents(0));
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
