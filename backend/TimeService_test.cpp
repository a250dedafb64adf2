/*
 * Drives the time service with a fake clock and a fake "/time" endpoint, and checks its grade,
 * offset and computed time. A test sets the device time and the server's answer, starts a
 * synchronisation by a call, a pause or a network event, and pumps the rig until the reply is in.
 * Replies come back through the Synchronised event, whose listener fills a result list that the
 * waits count. A pause or a lost network lowers the grade at once, while only a good reply raises
 * it, so checks stand on both sides of a wait.
 */
#include "backend/TimeService.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "backend/Helpers.h"
#include "backend/OrvaneManager.h"
#include "backend/testing/BackendTestRig.h"
#include "backend/testing/FakeTimeEndpoints.h"
#include "core/async/Application.h"
#include "engine/App.h"
#include "engine/testing/FakeClock.h"
#include "platform/testing/NetworkStateControl.h"

namespace Tarnby::Orvane::Services {
namespace {

using Grade = TimeService::Reliability;
using Status = NetworkState::Status;

struct SyncResult
{
    bool m_success = false;
    std::int64_t m_serverTime = -1;
};

class TimeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Connect());
        m_service = m_rig.Manager().GetService<TimeService>();
        ASSERT_NE(m_service, nullptr);
        // Each raise adds one entry, failed synchronisations included, so the size counts the
        // replies since the test began and the index gives their order.
        m_service->Synchronised.Add([this](bool success, std::int64_t time) { m_results.push_back({success, time}); });
    }

    std::int64_t DeviceSeconds() const { return engine::Clock::TicksToUnixSeconds(m_clock.UnixTicks()); }
    std::size_t TimeCalls() { return m_rig.Backend().CallCount("/time"); }

    /// Waits for the next Synchronised after the `expected`-th.
    bool WaitForResults(std::size_t expected)
    {
        // `expected` is a total for the whole test, not a number of further results: after one
        // SyncTo, the next reply is awaited with 2.
        return m_rig.PumpUntil([&] { return m_results.size() >= expected; });
    }
    /// A forced synchronisation that the fake answers with `utc`.
    void SyncTo(std::int64_t utc)
    {
        m_time.SetServerTime(utc);
        // Counted before the call, so that a result raised inside Synchronise itself would still
        // end the wait.
        const std::size_t before = m_results.size();
        m_service->Synchronise(true);
        ASSERT_TRUE(WaitForResults(before + 1));
    }

    engine::testing::FakeClock m_clock{engine::CivilTime{2024, 3, 15, 12, 0, 0, 0}};
    Testing::BackendTestRig m_rig;
    // Built from the rig's backend, so it has to be declared after m_rig: members are initialised
    // in the order of their declaration.
    Testing::FakeTimeEndpoints m_time{m_rig.Backend()};
    TimeService* m_service = nullptr;
    std::vector<SyncResult> m_results;
};

TEST_F(TimeServiceTest, StartSendsNothingAndTheTimeIsTheDevicesOwn)
{
    // Runs a frame so that a request queued during the start would show in the count.
    m_rig.Frame(0.1f);
    EXPECT_EQ(TimeCalls(), 0u);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::NoTime);
    EXPECT_EQ(m_service->LastServerTimeRaw(), 0);
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 0);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), DeviceSeconds());
    EXPECT_EQ(m_service->ComputedCurrentServerTime(), DateTime(2024, 3, 15, 12, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(TimeServiceTest, TheComputedTimeFollowsEveryMoveOfTheClockAndTheOffset)
{
    const std::int64_t start = DeviceSeconds();
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), start);
    // The clock starts on a whole second, so 999 ms stay within it and the next millisecond begins
    // start + 1.
    m_clock.AdvanceMilliseconds(999);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), start);
    m_clock.AdvanceMilliseconds(1);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), start + 1);
    // At start + 1 an offset of -30 gives start - 29. Setting the clock back one second then gives
    // start - 30, so the computed time can also run backwards.
    m_service->SetLocalToServerOffsetRaw(-30);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), start - 29);
    m_clock.SetUnixTicks(m_clock.UnixTicks() - engine::Clock::TICKS_PER_SECOND);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), start - 30);
}

TEST_F(TimeServiceTest, AnAnswerKeptForTheRestOfItsSecondMatchesTheClockAtEveryTick)
{
    // Late enough that the clock's ticks lose their last bits as a double, so rounding can reach
    // the next second a few ticks early.
    constexpr std::int64_t SECOND_START = 4'000'000'000LL * engine::Clock::TICKS_PER_SECOND;
    // The reference answer, worked out afresh for each tick. The offset is added before the
    // truncation, so a sum that rounds up to the next whole second as a double counts as that
    // second.
    const auto direct = [](std::int64_t ticks, std::int64_t offset) {
        return static_cast<std::int64_t>(
            std::trunc(static_cast<double>(ticks) / engine::Clock::TICKS_PER_SECOND + static_cast<double>(offset)));
    };
    for (const std::int64_t offset : {0LL, 7LL, -3LL}) {
        SCOPED_TRACE(offset);
        m_service->SetLocalToServerOffsetRaw(offset);
        m_clock.SetUnixTicks(SECOND_START);
        // This first read gives the service an answer it could keep. The loop then reads over the
        // last 3000 ticks of the second and just past its end, where a kept answer would go stale.
        ASSERT_EQ(m_service->ComputedCurrentServerTimeRaw(), direct(SECOND_START, offset));
        const std::int64_t end = SECOND_START + engine::Clock::TICKS_PER_SECOND;
        for (std::int64_t ticks = end - 3000; ticks <= end + 10; ++ticks) {
            m_clock.SetUnixTicks(ticks);
            ASSERT_EQ(m_service->ComputedCurrentServerTimeRaw(), direct(ticks, offset)) << ticks - end;
        }
        // One tick before the second that was read first: an answer kept from a later time must
        // not be used when the clock moves back.
        m_clock.SetUnixTicks(SECOND_START - 1);
        EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), direct(SECOND_START - 1, offset)) << "the clock went back";
    }
}

struct OffsetCase
{
    std::int64_t m_deviceMilliseconds;  // past the device's whole second
    std::int64_t m_serverAhead;         // whole seconds, from the device's whole second
    std::int64_t m_offset;
};

class TimeServiceOffsetTest : public TimeServiceTest, public ::testing::WithParamInterface<OffsetCase>
{
};

// With the device 500 ms into its second and the server 3 whole seconds ahead of that second, the
// difference is 2.5 s and the offset 2. At -2 it is -2.5 s and the offset -2, where rounding down
// would give -3. A server 0.25 s behind gives 0, not -1.
TEST_P(TimeServiceOffsetTest, TheOffsetIsWholeSecondsTruncatedTowardZero)
{
    const OffsetCase c = GetParam();
    m_clock.AdvanceMilliseconds(c.m_deviceMilliseconds);
    const std::int64_t utc = DeviceSeconds() + c.m_serverAhead;

    SyncTo(utc);

    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_TRUE(m_results[0].m_success);
    EXPECT_EQ(m_results[0].m_serverTime, utc);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
    EXPECT_EQ(m_service->LastServerTimeRaw(), utc);
    EXPECT_EQ(m_service->LastServerTime(), Helpers::EpochTimeToUTCTime(utc));
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), c.m_offset);
    EXPECT_EQ(m_service->LocalToServerOffset(), TimeSpan::FromSeconds(static_cast<double>(c.m_offset)));

    // The computed time runs on with the device clock, the offset ahead of it.
    m_clock.AdvanceMilliseconds(60'000);
    // The device's fraction is kept until the offset has been added. In the 500 ms case with
    // offset 2, a minute later is 60.5 + 2 = 62.5, read as 62 whole seconds after the start.
    const double device = static_cast<double>(m_clock.UnixTicks()) / engine::Clock::TICKS_PER_SECOND;
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(),
              static_cast<std::int64_t>(device + static_cast<double>(c.m_offset)));
}

INSTANTIATE_TEST_SUITE_P(Offsets, TimeServiceOffsetTest,
                         ::testing::Values(OffsetCase{0, 10, 10},      // 10 s ahead
                                           OffsetCase{500, -2, -2},    // 2.5 s behind
                                           OffsetCase{500, 3, 2},      // 2.5 s ahead
                                           OffsetCase{250, 0, 0}));    // a fraction behind

TEST_F(TimeServiceTest, AReliableTimeIsOnlySynchronisedWhenForcedAndEveryCallSends)
{
    SyncTo(DeviceSeconds());
    ASSERT_EQ(TimeCalls(), 1u);

    // At a reliable grade an unforced call is dropped, so the count stays at 1.
    m_service->Synchronise(false);
    m_rig.Frame(0.1f);
    EXPECT_EQ(TimeCalls(), 1u);

    m_service->Synchronise(true);
    // Two forced calls in a row are not merged: with the first synchronisation they make 3 calls
    // and 3 results.
    m_service->Synchronise(true);
    ASSERT_TRUE(WaitForResults(3));
    EXPECT_EQ(TimeCalls(), 3u);

    // The time call is signed and carries no session.
    const auto calls = m_rig.Backend().Calls();
    EXPECT_TRUE(calls.back().m_signed);
    EXPECT_FALSE(calls.back().m_message.ContainsKey("session_id"));
}

TEST_F(TimeServiceTest, PauseAndResumeLowerAReliableTimeAndTheResumeSynchronisesAgain)
{
    SyncTo(DeviceSeconds() + 5);

    engine::App::SetPaused(true);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableLostFocus);
    m_rig.Frame(0.1f);
    EXPECT_EQ(TimeCalls(), 1u) << "a pause sends nothing";

    // Set before the resume, since the resume itself starts the request. The offset moving from 5
    // to 7 shows that the new reply was taken.
    m_time.SetServerTime(DeviceSeconds() + 7);
    engine::App::SetPaused(false);
    // The resume alone does not restore the grade; that waits for the reply.
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableLostFocus);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(TimeCalls(), 2u);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 7);
}

// Raises the application event directly instead of going through SetPaused, so the resume finds
// the grade still reliable and has to lower it itself.
TEST_F(TimeServiceTest, AResumeAtReliableLowersTheGradeBeforeItSends)
{
    SyncTo(DeviceSeconds());
    // A resume without a pause before it, as the app's event may report one.
    Core::Application::ApplicationPaused().Raise(false);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableLostFocus);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(TimeCalls(), 2u);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
}

TEST_F(TimeServiceTest, GoingOfflineLowersToDisconnectedAndComingBackSynchronises)
{
    platform::testing::SetNetworkState(Status::Offline);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::NoTime) << "offline never raises a grade";
    EXPECT_EQ(TimeCalls(), 0u);

    m_time.SetServerTime(DeviceSeconds() + 3);
    platform::testing::SetNetworkState(Status::Online);
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);

    // Losing the network lowers the grade without a wait, but keeps what the last reply gave.
    platform::testing::SetNetworkState(Status::Offline);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
    // The offset and time stay, so the computed time goes on from the last synchronisation.
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 3);
    EXPECT_EQ(m_service->ComputedCurrentServerTimeRaw(), DeviceSeconds() + 3);

    m_time.SetServerTime(DeviceSeconds() + 4);
    platform::testing::SetNetworkState(Status::Online);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 4);

    // Online at a reliable time sends nothing more.
    NetworkState::NetworkStateChanged().Raise(Status::Online);
    m_rig.Frame(0.1f);
    // One call for each of the two returns to Online; the repeated event added none.
    EXPECT_EQ(TimeCalls(), 2u);
}

// The failed call brings the grade to disconnected while the network stays up. A pause lowers only
// from reliable, so it must not turn disconnected into lost focus, and the resume still has to
// synchronise from there.
TEST_F(TimeServiceTest, APauseWhileDisconnectedChangesNothingAndTheResumeSynchronises)
{
    SyncTo(DeviceSeconds() + 3);
    m_time.FailNext(1000);
    m_service->Synchronise(true);
    ASSERT_TRUE(WaitForResults(2));
    ASSERT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);

    engine::App::SetPaused(true);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 3);
    engine::App::SetPaused(false);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
    ASSERT_TRUE(WaitForResults(3));
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
}

// The other order of events: losing the network after a pause replaces lost focus with
// disconnected.
TEST_F(TimeServiceTest, OfflineAtLostFocusGivesDisconnected)
{
    SyncTo(DeviceSeconds());
    engine::App::SetPaused(true);
    ASSERT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableLostFocus);
    platform::testing::SetNetworkState(Status::Offline);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
}

TEST_F(TimeServiceTest, AnUnknownNetworkCountsAsConnected)
{
    // Starts from NoTime, so this one event is what causes the single call.
    NetworkState::NetworkStateChanged().Raise(Status::Unknown);
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_EQ(TimeCalls(), 1u);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
}

TEST_F(TimeServiceTest, FailedOrMalformedRepliesLowerTheGradeAndKeepTheLastTime)
{
    SyncTo(DeviceSeconds() + 10);
    const std::int64_t last = m_service->LastServerTimeRaw();

    m_time.FailNext(1000);
    m_service->Synchronise(true);
    ASSERT_TRUE(WaitForResults(2));
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
    // A "utc" that is no number fails like a missing one, as the reply after this shows.
    m_time.ReplyNextRaw(R"({"utc":"soon"})");
    m_service->Synchronise(true);
    ASSERT_TRUE(WaitForResults(3));
    m_time.ReplyNextRaw(R"({"time":5})");
    m_service->Synchronise(true);
    ASSERT_TRUE(WaitForResults(4));

    // Entry 0 is the good synchronisation, entries 1 to 3 are the failures. They report time 0,
    // not the last known time, so a listener must look at the success flag first.
    for (std::size_t i = 1; i < 4; ++i)
    {
        EXPECT_FALSE(m_results[i].m_success) << i;
        EXPECT_EQ(m_results[i].m_serverTime, 0) << i;
    }
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeUnreliableDisconnected);
    EXPECT_EQ(m_service->LastServerTimeRaw(), last);
    EXPECT_EQ(m_service->LocalToServerOffsetRaw(), 10);
}

TEST_F(TimeServiceTest, AFailureBeforeAnyTimeLeavesNoTime)
{
    m_time.FailNext(1000);
    // Without a time the unforced call does send. Its failure must not raise the grade from NoTime
    // to disconnected.
    m_service->Synchronise(false);
    ASSERT_TRUE(WaitForResults(1));
    EXPECT_FALSE(m_results[0].m_success);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::NoTime);
}

TEST_F(TimeServiceTest, AWildServerTimeNeitherOverflowsNorThrows)
{
    // The largest 64-bit value is still accepted as a reliable time. Just the sign of the offset
    // is checked, since a double cannot hold numbers of this size exactly.
    SyncTo(INT64_MAX);
    EXPECT_EQ(m_service->ServerTimeReliability(), Grade::TimeReliable);
    EXPECT_GT(m_service->LocalToServerOffsetRaw(), 0);
    EXPECT_NO_THROW(m_service->ComputedCurrentServerTime());
    m_service->SetLocalToServerOffsetRaw(INT64_MIN);
    EXPECT_LT(m_service->ComputedCurrentServerTimeRaw(), 0);
    EXPECT_NO_THROW(m_service->ComputedCurrentServerTime());
    // An offset too low for a TimeSpan ends at its smallest value instead of throwing.
    EXPECT_EQ(m_service->LocalToServerOffset(), TimeSpan::MinValue());
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
