/*
 * Tests the interval table, the save record and the manager that turns them into free packs. The
 * first two tests stand alone and make their own input. The others share a fixture with a backend
 * time service, a manager holding its table and record, and a player past the tutorial. They set
 * the clock and the time's reliability by hand and step the engine, because the manager advances
 * in its frame update, then compare the record, the tokens and the number of grants.
 */
#include "economy/drafts/TimedCardPackManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/TimedPackDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "services/testing/TransactionRig.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/TimeCardPackageManagement.h"

namespace {

using Tarnby::Orvane::Services::TimeService;
using Reliability = TimeService::Reliability;

constexpr std::int64_t NOW = 1'800'000'000;
constexpr std::int64_t HOUR = 3600;

// Values are written as given, so a test can make a row that is no number, and an empty list gives
// a table without rows.
std::string PackTimes(std::initializer_list<const char*> hours)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<pack_times>\n";
    for (const char* value : hours)
        text += std::string("  <pack_time hours_for_next=\"") + value + "\"/>\n";
    return text + "</pack_times>\n";
}

TEST(TimedPackTable, RowsGiveTheIntervalByPacksTakenAndTheLastRowRepeats)
{
    DataTableFixture tables;
    engine::testing::ConsoleCapture console;
    TimedPackDataResource table;
    tables.InstallBundle({{"pack_times_data", PackTimes({"24", "48", "72"})}});
    ASSERT_TRUE(table.Allocate());
    // The three rows answer for 0, 1 and 2 packs taken. 3 and 9 lie past the end and take the last
    // row, and so does -1.
    for (const auto& [taken, hours] : std::initializer_list<std::pair<int, int>>{{0, 24}, {1, 48}, {2, 72}, {3, 72}, {9, 72}, {-1, 72}})
        EXPECT_EQ(table.GetHoursForPacksAlreadyTaken(taken), hours) << taken;

    // The row that cannot be read is left out and the two good ones stay, although Allocate
    // reports failure.
    tables.InstallBundle({{"pack_times_data", PackTimes({"24", "soon", "72"})}});
    EXPECT_FALSE(table.Allocate()) << "a row without an integer is a flawed load";
    EXPECT_EQ(table.Hours(), (std::vector<int>{24, 72}));
    EXPECT_TRUE(console.Contains("pack_times_data"));

    tables.InstallBundle({{"pack_times_data", PackTimes({})}});
    table.Allocate();
    EXPECT_FALSE(table.Enabled());
    // Without rows the answer is 336 hours, the same number as PACK_TIME_LENGTH_HOURS.
    EXPECT_EQ(table.GetHoursForPacksAlreadyTaken(0), 336);
}

TEST(TimeCardPackageRecord, SavesItsKeysInOrderAndReadsThemBack)
{
    TimeCardPackageManagement record;
    // Above 4'294'967'295, so a time cut to 32 bits anywhere on the way would not come back equal.
    record.EndTime = 9'000'000'000;
    record.StartTime = 8;
    record.ServerEndTime = 7;
    record.ServerStartTime = 6;
    record.PackState = CardPackState::CountingDown;
    record.ServerTimeState = ServerTimeState::Finished;
    record.PacksGot = 2;
    const std::string text = record.Save();
    EXPECT_LT(text.find("\"end\""), text.find("\"start\""));
    EXPECT_LT(text.find("\"sstart\""), text.find("\"pstate\""));
    EXPECT_LT(text.find("\"tstate\""), text.find("\"packs_got\""));
    TimeCardPackageManagement copy;
    copy.Read(text);
    // Comparing the two texts covers each saved member at once.
    EXPECT_EQ(copy.Save(), text);
    EXPECT_EQ(copy.EndTime, 9'000'000'000) << "times are 64-bit";
    EXPECT_NE(copy.PrintState().find("pstate,CountingDown\ntstate,Finished\npacks_got,2\n"), std::string::npos);
}

class TimedCardPackTest : public ::testing::Test
{
protected:
    TimedCardPackTest()
    {
        // Fixed before the backend and the manager are created, so they start at NOW.
        SetNow(NOW);
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"pack_times_data", PackTimes({"24", "48", "72"})}});
        EXPECT_TRUE(m_table.Allocate());
        auto* backend = engine::SceneObject::Create("Orvane")->AddComponent<Tarnby::Orvane::OrvaneManager>();
        m_time = backend->GetServiceShared<TimeService>();
        // The backend may already have its time service; one is added only when it does not.
        if (!m_time) {
            m_time = std::make_shared<TimeService>();
            backend->AddServiceObject(m_time);
        }
        // With no offset and reliable time, the server time the manager sees is the clock set by
        // SetNow.
        m_time->SetLocalToServerOffsetRaw(0);
        m_time->SetServerTimeReliability(Reliability::TimeReliable);
        m_manager = engine::SceneObject::Create("TimedCardPackManager")->AddComponent<TimedCardPackManager>();
        m_manager->m_table = &m_table;
        // Shared with the manager, so tests see its changes directly and can prepare a saved state
        // before Init.
        m_manager->m_timeCardManagement = m_record;
        // The event is static and the listener refers to this fixture, so the destructor has to
        // remove it.
        m_grants = TimedCardPackManager::GotFreePack.Add([this] { ++m_granted; });
        // The value of TUTORIAL_DONE_PROGRESS, so the manager may count down from the first frame.
        User().GetUserStateSave()->NUFPathProgress[0] = 6;
    }
    ~TimedCardPackTest() override
    {
        TimedCardPackManager::GotFreePack.Remove(m_grants);
        // Gives later tests the normal clock back in place of the fixed one.
        engine::Clock::ResetSources();
        // The backend's services opened the store in this test's data folder.
        Tarnby::Core::Storage::KeyValueStorage::Dispose();
    }

    // The clock stands still at this second: stepping frames does not move it, so a test passes
    // hours by calling this again.
    static void SetNow(std::int64_t seconds)
    {
        engine::Clock::SetWallSource([seconds] { return seconds * engine::Clock::TICKS_PER_SECOND; });
    }
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    UserState& User() { return m_rig.User(); }
    // Throws when the player has no entry for this token yet, which is why the first test looks
    // for an empty list before calling it.
    int Tokens() { return User().GetUserStateSave()->DraftTokens.at(TimedCardPackManager::PREMIUM_DRAFT_TOKEN); }

    services::testing::TransactionRig m_rig;
    // Declared after m_rig, whose user it refers to: members are built in this order and destroyed
    // in reverse.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    TimedPackDataResource m_table;
    std::shared_ptr<TimeService> m_time;
    std::shared_ptr<TimeCardPackageManagement> m_record = std::make_shared<TimeCardPackageManagement>();
    TimedCardPackManager* m_manager = nullptr;
    engine::ListenerId m_grants = 0;
    int m_granted = 0;
};

TEST_F(TimedCardPackTest, EachPackWaitsItsIntervalOnUsableTimeAndGrantsOnePremiumToken)
{
    User().GetUserStateSave()->NUFPathProgress[0] = 5;
    m_manager->Init();
    Frames(3);
    EXPECT_EQ(m_record->PackState, CardPackState::NewSequence) << "the tutorial is not done";

    // Goes through the user state and not straight into the save, because the manager has left the
    // Update pass by now and needs a reported change to wake it.
    User().SetNUFPathProgress(0, 6);
    // One frame writes the times, the next enters CountingDown.
    Frames(2);
    ASSERT_EQ(m_record->PackState, CardPackState::CountingDown);
    EXPECT_EQ(m_record->ServerStartTime, NOW);
    EXPECT_EQ(m_record->EndTime, NOW + 24 * HOUR);
    const int tokens = User().GetUserStateSave()->DraftTokens.empty() ? 0 : Tokens();

    // Exactly at the end, where 0 seconds remain, the countdown already counts as over.
    SetNow(NOW + 24 * HOUR);
    m_time->SetServerTimeReliability(Reliability::TimeUnreliableLostFocus);
    Frames(3);
    EXPECT_EQ(m_record->PackState, CardPackState::CountingDown) << "the pack waits for usable time";
    m_time->SetServerTimeReliability(Reliability::TimeReliable);
    // Three transitions: unvalidated, validated, granted.
    Frames(3);
    EXPECT_EQ(m_granted, 1);
    EXPECT_EQ(Tokens(), tokens + 1);
    EXPECT_EQ(m_record->PacksGot, 1);
    // Three more: back to NewSequence, new times, then CountingDown.
    Frames(3);
    ASSERT_EQ(m_record->PackState, CardPackState::CountingDown);
    EXPECT_EQ(m_record->EndTime, NOW + 24 * HOUR + 48 * HOUR) << "the second pack takes the second row";
    EXPECT_EQ(m_granted, 1);
}

TEST_F(TimedCardPackTest, AnEndedCountdownIsValidatedAgainstTheRecordedStart)
{
    // Saved as counting down with its end passed, but by the recorded start only 10 h have gone.
    m_record->PackState = CardPackState::CountingDown;
    m_record->ServerTimeState = ServerTimeState::Finished;
    // The interval is 24 hours, from -30 to -6, but 10 have passed since this start. The first
    // frame sees the end behind it, and the second validates and sets the countdown to run from
    // -10 to +14.
    m_record->ServerStartTime = NOW - 10 * HOUR;
    m_record->StartTime = NOW - 30 * HOUR;
    m_record->EndTime = NOW - 6 * HOUR;
    m_manager->Init();
    Frames(2);
    EXPECT_EQ(m_record->PackState, CardPackState::CountingDown);
    EXPECT_EQ(m_record->StartTime, NOW - 10 * HOUR);
    EXPECT_EQ(m_record->EndTime, NOW + 14 * HOUR);
    EXPECT_EQ(m_granted, 0);

    // A server time before the start restarts the countdown from now.
    SetNow(NOW - 20 * HOUR);
    // The start at -10 hours now lies ahead: 34 hours remain of an interval of 24, so the
    // countdown runs from -20 to +4.
    Frames();
    EXPECT_EQ(m_record->StartTime, NOW - 20 * HOUR);
    EXPECT_EQ(m_record->EndTime, NOW + 4 * HOUR);
}

TEST_F(TimedCardPackTest, UnusableTimeRetriesTheCountdownAfterAMinute)
{
    // Set before Init, so the first request already fails and leaves the times at zero.
    m_time->SetServerTimeReliability(Reliability::NoTime);
    m_manager->Init();
    Frames(2);
    EXPECT_EQ(m_record->ServerTimeState, ServerTimeState::Invalid);
    EXPECT_EQ(m_record->EndTime, 0);
    m_time->SetServerTimeReliability(Reliability::TimeReliable);
    // Half a second of frames. Time is usable again, but the pending retry still holds back a new
    // request.
    Frames(30);
    EXPECT_EQ(m_record->ServerTimeState, ServerTimeState::Invalid) << "no second request before the minute";
    // One long step passes the 60-second delay. The wall clock does not move with it, so the new
    // countdown still ends 24 hours after NOW.
    engine::Engine::Current()->Step(61.0f);
    Frames(2);
    EXPECT_EQ(m_record->PackState, CardPackState::CountingDown);
    EXPECT_EQ(m_record->EndTime, NOW + 24 * HOUR);
}

}  // namespace
