/*
 * Checks AnalyticsSession mostly through the hub, with a clock that the tests move by hand. They
 * boot the hub, shift the clock, switch the app's focus and compare the raised states and the
 * figures. A restart of the rig stands for the next run of the game, in which the stored record is
 * read again. The last test works on the record's JSON alone, without the rig.
 */
#include "platform/analytics/AnalyticsSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Clock.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "store/KeyValueStorage.h"

namespace {

using platform::testing::AttributeOf;
using State = AnalyticsSession::State;
using Tarnby::Core::Storage::KeyValueStorage;

constexpr std::int64_t TICKS_PER_MILLISECOND = engine::Clock::TICKS_PER_MILLISECOND;

class AnalyticsSessionTest : public ::testing::Test
{
protected:
    void Advance(std::int64_t ticks) { m_rig.m_clock.SetUnixTicks(m_rig.m_clock.UnixTicks() + ticks); }
    void AdvanceSeconds(std::int64_t seconds) { Advance(seconds * engine::Clock::TICKS_PER_SECOND); }
    static void LoseFocus() { engine::App::SetFocused(false); }
    static void GainFocus() { engine::App::SetFocused(true); }

    platform::testing::AnalyticsTestRig m_rig;
};

// One absence and its expected outcome; m_name becomes the suffix of the generated test's name.
struct AbsenceCase
{
    const char* m_name;
    std::int64_t m_absenceTicks;
    bool m_newSession;
};

class AnalyticsSessionAbsenceTest : public AnalyticsSessionTest, public ::testing::WithParamInterface<AbsenceCase>
{
};

TEST_P(AnalyticsSessionAbsenceTest, UpToSixtySecondsAwayTheSessionGoesOnBeyondANewOneStarts)
{
    m_rig.Hub().BootFlowComplete();
    AnalyticsSession& session = m_rig.Session();
    // Copied, because SessionId returns a reference to the member that a new session overwrites.
    const std::string firstId = session.SessionId();
    AdvanceSeconds(30);
    LoseFocus();
    Advance(GetParam().m_absenceTicks);
    GainFocus();

    if (GetParam().m_newSession) {
        EXPECT_EQ(m_rig.States(), (std::vector<State>{State::Started, State::Paused, State::Stopped, State::Started}));
        EXPECT_NE(session.SessionId(), firstId);
        EXPECT_EQ(session.TotalSessions(), 2);
        EXPECT_EQ(session.SecondsThisSession(), 0);
        // The 30 seconds have left the session and now count in the lifetime alone; the absence is
        // in neither.
        EXPECT_EQ(session.OverallPlayTime(), 30);
    } else {
        EXPECT_EQ(m_rig.States(), (std::vector<State>{State::Started, State::Paused, State::Resumed}));
        EXPECT_EQ(session.SessionId(), firstId);
        EXPECT_EQ(session.TotalSessions(), 1);
        EXPECT_EQ(session.SecondsThisSession(), 30);
    }
}

// The absence is counted in whole milliseconds, halves to even.
INSTANTIATE_TEST_SUITE_P(
    Absences, AnalyticsSessionAbsenceTest,
    ::testing::Values(AbsenceCase{"Exactly60Seconds", 60'000 * TICKS_PER_MILLISECOND, false},
                      AbsenceCase{"HalfAMillisecondMore", 60'000 * TICKS_PER_MILLISECOND + 5'000, false},
                      AbsenceCase{"OneMillisecondMore", 60'001 * TICKS_PER_MILLISECOND, true}),
    [](const ::testing::TestParamInfo<AbsenceCase>& info) { return std::string(info.param.m_name); });

TEST_F(AnalyticsSessionTest, ActiveDaysCountDistinctUtcDates)
{
    // One minute before midnight UTC. The first absence ends at 23:59:10 and the second at
    // 00:00:05 on the 16th, so only the second reaches a new date.
    m_rig.m_clock.SetUtc(engine::CivilTime{2024, 3, 15, 23, 59, 0, 0});
    m_rig.Hub().BootFlowComplete();
    EXPECT_EQ(m_rig.Session().ActiveDays(), 1);

    LoseFocus();
    AdvanceSeconds(10);
    GainFocus();
    EXPECT_EQ(m_rig.Session().ActiveDays(), 1);

    LoseFocus();
    AdvanceSeconds(55);
    GainFocus();
    // An absence of 55 seconds is within the timeout: the day is counted although the session goes
    // on, because ResumeSession checks it too.
    EXPECT_EQ(m_rig.States().back(), State::Resumed);
    EXPECT_EQ(m_rig.Session().ActiveDays(), 2);
    EXPECT_EQ(m_rig.Session().LastActiveDay(), DateTime(2024, 3, 16, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(AnalyticsSessionTest, AnOverrideCohortCountsOnlyWhileNoCohortIsKnown)
{
    const DateTime first(2020, 1, 2, 3, 4, 5, 6, DateTimeKind::Utc);
    m_rig.Hub().BootFlowComplete(first);
    EXPECT_EQ(m_rig.Session().CohortDate(), first);
    // Losing focus stores the record; without it the restart would find no cohort and the second
    // override would be taken.
    LoseFocus();

    m_rig.Restart();
    m_rig.Hub().BootFlowComplete(DateTime(2022, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(m_rig.Session().CohortDate(), first);
}

TEST_F(AnalyticsSessionTest, APauseStoresTheRecordAndTheNextRunResumesIt)
{
    const std::int64_t start = engine::Clock::TicksToFileTime(m_rig.m_clock.UnixTicks());
    // The rig's clock starts at noon UTC, so twelve hours less gives the midnight kept as
    // LastActiveDay.
    const std::int64_t day = start - 12 * 3600 * engine::Clock::TICKS_PER_SECOND;
    m_rig.Hub().BootFlowComplete();
    const std::string id = m_rig.Session().SessionId();
    AdvanceSeconds(42);
    LoseFocus();

    const std::string startText = std::to_string(start);
    const std::string expected = R"({"StartTime":{"value":)" + startText + R"(},"StopTime":{"value":)" +
                                 std::to_string(start + 42 * engine::Clock::TICKS_PER_SECOND) +
                                 R"(},"PreStartTime":{"value":)" + startText + R"(},"LastActiveDay":{"value":)" +
                                 std::to_string(day) + R"(},"CohortDate":{"value":)" + startText +
                                 R"(},"SessionId":")" + id +
                                 R"(","SessionPlayDuration":42,"TotalSession":1,"ActiveDays":1,"LifetimePlayDuration":0})";
    // The whole text is compared, so the names and order of the members are part of the stored
    // format. LifetimePlayDuration is still 0, as the 42 seconds move there only when the session
    // stops.
    EXPECT_EQ(KeyValueStorage::GetValue(AnalyticsSession::STORAGE_KEY).ToText(), expected);

    AdvanceSeconds(10);
    m_rig.Restart();
    EXPECT_EQ(m_rig.Session().SessionId(), id);
    EXPECT_EQ(m_rig.Session().TotalSessions(), 1);
    m_rig.Hub().BootFlowComplete();
    EXPECT_EQ(m_rig.States(), std::vector<State>{State::Resumed});
    EXPECT_EQ(m_rig.Session().SessionId(), id);
    EXPECT_EQ(m_rig.Session().SecondsThisSession(), 42);
    // Only NewSession sets this flag, and this run went through ResumeSession.
    EXPECT_FALSE(m_rig.Session().HasColdBooted());
}

TEST_F(AnalyticsSessionTest, TwoPausesInARowCountTheStretchOnce)
{
    m_rig.Hub().BootFlowComplete();
    AnalyticsSession& session = m_rig.Session();
    AdvanceSeconds(30);
    session.Pause();
    AdvanceSeconds(20);
    // Twenty seconds have passed while paused; measured again, the session would hold 30 + 50 =
    // 80.
    session.Pause();
    EXPECT_EQ(session.StoredRecord().SessionPlayDuration, 30);
    EXPECT_EQ(m_rig.States(), (std::vector<State>{State::Started, State::Paused}));

    // The recorded stop is still that of the first pause, 20 seconds ago, so the session resumes
    // and the next stretch adds 5 to the 30.
    session.Resume();
    AdvanceSeconds(5);
    session.Pause();
    EXPECT_EQ(session.StoredRecord().SessionPlayDuration, 35);
}

TEST_F(AnalyticsSessionTest, TheSessionFiguresJoinTheSegmentationOnlyOnceBooted)
{
    AnalyticEvent before = Analytics::Event("Match End", true);
    before.Send();
    EXPECT_FALSE(before.Attributes().ContainsKey("ov:Sessions"));

    m_rig.m_clock.SetUtc(engine::CivilTime{2024, 3, 15, 12, 0, 0, 250});
    m_rig.Hub().BootFlowComplete();
    // No pause lies between, so the 90 seconds are one stretch; the timeout applies to absences,
    // not to play.
    AdvanceSeconds(90);
    AnalyticEvent after = Analytics::Event("Match End", true);
    after.Send();

    EXPECT_EQ(AttributeOf<std::int64_t>(after, "ov:PlayTime"), 90);
    EXPECT_EQ(AttributeOf<std::int32_t>(after, "ov:Sessions"), 1);
    EXPECT_EQ(AttributeOf<std::int32_t>(after, "ov:ActiveDays"), 1);
    EXPECT_EQ(AttributeOf<std::string>(after, "ov:Cohort"), "2024-03-15 12:00:00.250");
    EXPECT_TRUE(m_rig.Session().HasColdBooted());
}

TEST_F(AnalyticsSessionTest, PlaySecondsRoundHalvesToEvenAndAClockThatWentBackIsLogged)
{
    m_rig.Hub().BootFlowComplete();
    // At 2.5 seconds the tie goes to the even 2; a further second makes 3.5, whose tie goes to 4.
    Advance(25'000'000);
    EXPECT_EQ(m_rig.Session().SecondsThisSession(), 2);
    Advance(10'000'000);
    EXPECT_EQ(m_rig.Session().SecondsThisSession(), 4);

    // From 35,000,000 ticks this leads to -50,000,000, exactly five seconds before the stretch
    // began.
    Advance(-85'000'000);
    EXPECT_EQ(m_rig.Session().SecondsThisSession(), -5);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "Session elapsed time is: -5"));
}

TEST_F(AnalyticsSessionTest, BeforeBootFocusChangesCountAndStoreNothing)
{
    LoseFocus();
    // Longer than the timeout, so even an absence that would start a new session after boot raises
    // nothing here.
    AdvanceSeconds(120);
    GainFocus();
    EXPECT_TRUE(m_rig.States().empty());
    EXPECT_FALSE(KeyValueStorage::Contains(AnalyticsSession::STORAGE_KEY));
    EXPECT_EQ(m_rig.Session().TotalSessions(), 0);
}

TEST_F(AnalyticsSessionTest, AnUnreadableStoredRecordIsLoggedAndTheSessionStartsAfresh)
{
    // Written before the restart, because the session reads its record only in the constructor.
    KeyValueStorage::SetValue(AnalyticsSession::STORAGE_KEY, "{not a record");
    KeyValueStorage::Flush();
    m_rig.Restart();

    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "The stored analytics session is unreadable"));
    m_rig.Hub().BootFlowComplete();
    // The failed read leaves the id empty, which sends Boot to NewSession; no Stopped appears, as
    // there is no old session to close.
    EXPECT_EQ(m_rig.States(), std::vector<State>{State::Started});
    EXPECT_EQ(m_rig.Session().TotalSessions(), 1);
}

TEST(AnalyticsSessionRecordTest, ARecordReadsBackAndMissingOrMistypedMembersKeepTheirFreshValues)
{
    AnalyticsSession::SessionStorage record;
    record.StartTime.value = 133'000'000'000'000'000;
    record.SessionId = "abc";
    record.SessionPlayDuration = 7;
    record.TotalSession = 3;
    const std::optional<AnalyticsSession::SessionStorage> back = AnalyticsSession::SessionStorage::FromJson(record.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->StartTime.value, record.StartTime.value);
    EXPECT_EQ(back->StopTime.value, -1);
    EXPECT_EQ(back->SessionId, "abc");
    EXPECT_EQ(back->TotalSession, 3);

    // A number for the id and a text for the count are passed over, while the valid ActiveDays
    // beside them is still read.
    const auto partial = AnalyticsSession::SessionStorage::FromJson(R"({"SessionId":5,"TotalSession":"many","ActiveDays":4})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->SessionId, "");
    EXPECT_EQ(partial->TotalSession, 0);
    EXPECT_EQ(partial->ActiveDays, 4);
    // Valid JSON, but an array, so the IsDictionary check refuses it and not the parser.
    EXPECT_FALSE(AnalyticsSession::SessionStorage::FromJson("[1,2]"));
    // Any negative value means no time, not only the -1 that From writes for none.
    EXPECT_FALSE(AnalyticsSession::DateTimeSerializable{-5}.ToDateTime());
}

}  // namespace
