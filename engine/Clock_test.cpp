/*
 * Checks calendar conversion, the injected and system clocks, and the stopwatch. A fake clock
 * supplies the time for as long as it is in scope, so those tests expect exact values; the test
 * that reads the system clocks can only compare bounds and order.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/testing/FakeClock.h"

namespace engine {
namespace {

struct CivilCase
{
    CivilTime m_civil;
    std::int64_t m_unixTicks;
};

// Found by GoogleTest through the argument's namespace; failures then show the tick count instead
// of raw bytes.
void PrintTo(const CivilCase& c, std::ostream* os) { *os << c.m_unixTicks; }

class ClockCivilTest : public ::testing::TestWithParam<CivilCase>
{
};

TEST_P(ClockCivilTest, CivilTimeAndTicksConvertBothWays)
{
    const CivilCase& c = GetParam();
    EXPECT_EQ(Clock::FromCivil(c.m_civil), c.m_unixTicks);
    EXPECT_EQ(Clock::ToCivil(c.m_unixTicks), c.m_civil);
}

// The dates sit on edges of the algorithm: the epoch, the last millisecond of a leap day, the
// first day of a 400-year era (2000-03-01), one millisecond before the epoch, and the start of
// file time.
INSTANTIATE_TEST_SUITE_P(Dates, ClockCivilTest,
                         ::testing::Values(CivilCase{{1970, 1, 1, 0, 0, 0, 0}, 0},
                                           CivilCase{{2024, 3, 15, 12, 0, 0, 0}, 17105040000000000},
                                           CivilCase{{2024, 2, 29, 23, 59, 59, 999}, 17092511999990000},
                                           CivilCase{{2000, 3, 1, 0, 0, 0, 0}, 9518688000000000},
                                           CivilCase{{1969, 12, 31, 23, 59, 59, 999}, -10000},
                                           CivilCase{{1601, 1, 1, 0, 0, 0, 0}, -116444736000000000}));

TEST(ClockTest, InjectedWallClockGivesUnixSecondsFileTimeAndLocalTime)
{
    testing::FakeClock fake(CivilTime{2024, 3, 15, 12, 0, 0, 250}, 2 * 3600);
    EXPECT_EQ(Clock::UtcNowUnixSeconds(), 1710504000);
    EXPECT_EQ(Clock::UtcNowUnixMilliseconds(), 1710504000250);
    EXPECT_EQ(Clock::UtcNowFileTime(), 17105040002500000 + Clock::FILE_TIME_UNIX_EPOCH);
    EXPECT_EQ(Clock::UtcNow(), (CivilTime{2024, 3, 15, 12, 0, 0, 250}));
    EXPECT_EQ(Clock::LocalNow(), (CivilTime{2024, 3, 15, 14, 0, 0, 250}));
    EXPECT_EQ(Clock::UtcNowTicksCoarse(), Clock::UtcNowTicks()) << "the coarse read follows a fake too";
    EXPECT_EQ(Clock::UtcNowUnixSecondsCoarse(), 1710504000);

    // Midnight UTC on the 16th less five hours is 19:00 on the 15th, so the local date must step
    // back as well.
    fake.SetLocalUtcOffset(-5 * 3600);
    fake.AdvanceMilliseconds(12 * 3600 * 1000);
    EXPECT_EQ(Clock::UtcNow(), (CivilTime{2024, 3, 16, 0, 0, 0, 250}));
    EXPECT_EQ(Clock::LocalNow(), (CivilTime{2024, 3, 15, 19, 0, 0, 250}));
}

TEST(ClockTest, TimesBeforeTheEpochRoundDown)
{
    // One tick before the epoch lies in second -1; division towards zero would give 0.
    EXPECT_EQ(Clock::TicksToUnixSeconds(-1), -1);
    EXPECT_EQ(Clock::TicksToUnixSeconds(-Clock::TICKS_PER_SECOND), -1);
    EXPECT_EQ(Clock::TicksToFileTime(Clock::FromCivil({1601, 1, 1, 0, 0, 0, 0})), 0);
    EXPECT_EQ(Clock::FileTimeToTicks(Clock::FILE_TIME_UNIX_EPOCH), 0);
}

TEST(ClockTest, OutOfRangeFieldsCarryOver)
{
    EXPECT_EQ(Clock::FromCivil({2023, 13, 1, 0, 0, 0, 0}), Clock::FromCivil({2024, 1, 1, 0, 0, 0, 0}));
    // Day 0 of March 2024 is 29 February, and hour 24 carries it on to 1 March.
    EXPECT_EQ(Clock::FromCivil({2024, 3, 0, 24, 0, 0, 0}), Clock::FromCivil({2024, 3, 1, 0, 0, 0, 0}));
}

TEST(ClockTest, SystemClocksAreUsedOnceTheFakeIsGone)
{
    {
        testing::FakeClock fake(CivilTime{1999, 1, 1, 0, 0, 0, 0});
        EXPECT_EQ(Clock::UtcNow().m_year, 1999);
    }
    EXPECT_GE(Clock::UtcNow().m_year, 2024);
    // The coarse clock lags the fine one by its tick at most (a few milliseconds).
    const std::int64_t coarse = Clock::UtcNowTicksCoarse();
    // Read after the coarse clock, so that the coarse value can't be the later one.
    const std::int64_t fine = Clock::UtcNowTicks();
    EXPECT_LE(coarse, fine);
    EXPECT_LT(fine - coarse, 100 * Clock::TICKS_PER_MILLISECOND);
    const std::int64_t first = Clock::MonotonicNanoseconds();
    EXPECT_GE(Clock::MonotonicNanoseconds(), first);
}

TEST(StopwatchTest, CountsWholeMillisecondsWhileRunning)
{
    testing::FakeClock fake;
    Stopwatch watch;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Restart();
    // One nanosecond short of 33 ms, which shows that elapsed milliseconds are cut off, not
    // rounded.
    fake.AdvanceMonotonicNanoseconds(32'999'999);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 32);
    fake.AdvanceMonotonicNanoseconds(1);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 33);

    watch.Stop();
    // Time that passes while stopped doesn't count. Start then resumes from the 33 ms kept, and 7
    // more make 40.
    fake.AdvanceMilliseconds(100);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 33);
    watch.Start();
    fake.AdvanceMilliseconds(7);
    EXPECT_EQ(watch.ElapsedMilliseconds(), 40);

    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

}  // namespace
}  // namespace engine
