/*
 * Checks how the campaign map's state is worked out from the player's progress and how one state
 * turns into the next. The tests put progress into the shell's user record, build a MapState from
 * it and a small match table, and compare its zones and flags. The transition tests then apply one
 * state over another while frames run, and compare the calls a fake screen logged and the moment
 * the clean event came. A cup has four matches in these tables, so a match index divided by four
 * gives its cup.
 */
#include "model/MapState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/ShellTestScene.h"
#include "engine/Behaviour.h"
#include "engine/SceneObject.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "model/CampaignMapLinks.h"
#include "progression/testing/ProgressionTables.h"

namespace {

namespace fs = std::filesystem;
using Lock = FlagState::LockStatus;
using Complete = FlagState::CompleteStatus;
using Crest = FlagState::CrestStatus;
using ZoneLock = ZoneState::ZoneLockStatus;
using M = MatchComplete;

/// The map screen as the state sees it: what it was asked, in order.
class FakeMapScreen : public engine::Behaviour, public ICampaignMapScreen
{
public:
    // Cups 1 and 3 are the last of zones 0 and 1. Only cup 3 is also a gold check point, which is
    // why the tests expect a silver crest on cup 1 and a gold one on cup 3.
    bool IsCheckPoint(int cup) const override { return cup == 1 || cup == 3; }
    bool IsGoldCheckPoint(int cup) const override { return cup == 3; }
    void ApplyFlag(int, const FlagState&) override {}
    // Logs the index alone, so the expected lists prove which flags change and in what order, not
    // what they change to.
    void TransitionFlag(int flag, const FlagState&, const FlagState&) override { m_calls.push_back("flag " + std::to_string(flag)); }
    void ApplyZone(int, const ZoneState&) override {}
    void TransitionZone(int zone, const ZoneState& from, const ZoneState& to) override
    {
        // A zone handed over with its lock unchanged leaves no entry, so the log shows real
        // unlocks only.
        if (from.LockStatus() != to.LockStatus())
            m_calls.push_back("unlock zone " + std::to_string(zone));
    }
    void SetProgressAnimation(bool setToEnd, const std::vector<ZoneState>&, const std::vector<FlagState>&,
                              const std::vector<FlagState>* previous) override
    {
        // Only the presence of the previous flags is logged; their contents are not compared.
        m_calls.push_back(std::string("progress ") + (setToEnd ? "end" : "play") + (previous ? " from previous" : ""));
    }
    // The scroll position equals the match index, so "scroll 4" and "camera 4-8" in the expected
    // lists can be read as match numbers.
    float GetFlagScroll(int matchIndex) override { return static_cast<float>(matchIndex); }
    void SetNewScrollPosition(float position) override { m_calls.push_back("scroll " + std::to_string(static_cast<int>(position))); }
    void SetAllButtonsInteractable(bool on) override { m_calls.push_back(on ? "buttons on" : "buttons off"); }
    void DoCameraScroll(int start, int end, float) override
    {
        m_calls.push_back("camera " + std::to_string(start) + "-" + std::to_string(end));
    }

    std::vector<std::string> m_calls;
};

/// Five cups in three zones (0, 0, 1, 1, 2), the player in the shell's record.
class MapStateTest : public ShellTestScene
{
protected:
    MapStateTest()
    {
        // The table has to be installed before Allocate can load from it. These are EXPECT checks
        // because ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(progression::testing::InstallCoreTables(m_folder, {{std::string(SinglePlayerMatchesDataResource::TABLE_NAME),
                                                                          progression::testing::CampaignMatches({0, 0, 1, 1, 2})}}));
        EXPECT_TRUE(m_matches.Allocate());
        m_screen = engine::SceneObject::Create("Map")->AddComponent<FakeMapScreen>();
    }
    ~MapStateTest() override
    {
        // The core bundle is static, so it is reset here; otherwise the next test would start with
        // this one's tables.
        DataTableSource::SetCoreDataBundle(nullptr);
        fs::remove_all(m_folder);
    }

    // Leaves the user's next match at the given index, so after several calls the record holds the
    // last one while the earlier states keep their own values.
    MapState Normal(int next)
    {
        m_user->SetSinglePlayerNextMatchIndex(next);
        MapState state;
        state.CreateCurrentNormalState(-1, m_matches, *m_user, m_screen);
        return state;
    }

    // The process id keeps test runs in parallel processes out of each other's folder. Tests in
    // one process share the path, so each removes it at the end.
    fs::path m_folder = fs::temp_directory_path() / ("dwk_map_" + std::to_string(::getpid()));
    SinglePlayerMatchesDataResource m_matches;
    FakeMapScreen* m_screen = nullptr;
};

// Reduces a state to its zone locks so that one comparison covers the order, the values and the
// number of zones.
std::vector<ZoneLock> Zones(const MapState& state)
{
    std::vector<ZoneLock> zones;
    for (const ZoneState& zone : state.A())
        zones.push_back(zone.LockStatus());
    return zones;
}

std::vector<std::pair<Lock, Complete>> Flags(const MapState& state)
{
    std::vector<std::pair<Lock, Complete>> flags;
    for (const FlagState& flag : state.B())
        flags.emplace_back(flag.m_lockStatus, flag.m_completeStatus);
    return flags;
}

TEST_F(MapStateTest, TheNormalStateFollowsTheNextMatch)
{
    const ZoneLock U = ZoneLock::ZoneUnlocked, L = ZoneLock::ZoneLocked;
    // With nothing played, cup 0 is current. Cup 1 shares its zone and is merely locked, while
    // cups 2 to 4 are locked by their zones.
    const MapState start = Normal(0);
    EXPECT_EQ(Zones(start), (std::vector<ZoneLock>{U, L, L}));
    EXPECT_EQ(Flags(start), (std::vector<std::pair<Lock, Complete>>{{Lock::Unlocked, Complete::Current},
                                                                     {Lock::LockedNormal, Complete::Unplayed},
                                                                     {Lock::LockedZone, Complete::Unplayed},
                                                                     {Lock::LockedZone, Complete::Unplayed},
                                                                     {Lock::LockedZone, Complete::Unplayed}}));
    EXPECT_EQ(start.B()[0].m_starStatus, (FlagState::Stars{M::MatchNotComplete, M::MatchNotComplete, M::MatchNotComplete, M::MatchNotComplete}));
    EXPECT_EQ(start.ScrollIndex(), 0);
    EXPECT_EQ(start.B()[0].m_gold, 10) << "the prize of the cup's last match";
    EXPECT_EQ(start.B()[1].m_crestStatus, Crest::Silver);
    EXPECT_EQ(start.B()[3].m_crestStatus, Crest::Gold);

    // Match 6 is in cup 6 / 4 = 1, with 6 % 4 = 2 of its matches played, hence two silver stars
    // and a scroll index of 4, that cup's first match. Cup 0 is played but stays unlocked while
    // its zone is the current one.
    const MapState six = Normal(6);
    EXPECT_EQ(Flags(six)[0], std::make_pair(Lock::Unlocked, Complete::Played));
    EXPECT_EQ(six.B()[0].m_starStatus, (FlagState::Stars{M::MatchSilverComplete, M::MatchSilverComplete, M::MatchSilverComplete,
                                                         M::MatchSilverComplete}));
    EXPECT_EQ(Flags(six)[1], std::make_pair(Lock::Unlocked, Complete::Current));
    EXPECT_EQ(six.B()[1].m_starStatus, (FlagState::Stars{M::MatchSilverComplete, M::MatchSilverComplete, M::MatchNotComplete,
                                                         M::MatchNotComplete}));
    EXPECT_EQ(six.ScrollIndex(), 4);

    // Match 8 opens cup 2, the first of zone 1, so both cups of zone 0 are now finished and
    // closed.
    const MapState newZone = Normal(8);
    EXPECT_EQ(Flags(newZone)[0], std::make_pair(Lock::LockedFinished, Complete::Played)) << "cups of a zone left behind close";
    EXPECT_EQ(Flags(newZone)[1], std::make_pair(Lock::LockedFinished, Complete::Played));

    // The index is now 20, one past the last match. No cup is current, yet the last zone has not
    // been left behind, so cup 4 stays unlocked, and the scroll index stops at 4 * 4 = 16.
    const MapState done = Normal(m_matches.GetNumSinglePlayerMatches());
    EXPECT_EQ(Zones(done), (std::vector<ZoneLock>{U, U, U}));
    EXPECT_EQ(Flags(done)[3], std::make_pair(Lock::LockedFinished, Complete::Played));
    EXPECT_EQ(Flags(done)[4], std::make_pair(Lock::Unlocked, Complete::Played));
    EXPECT_EQ(done.ScrollIndex(), 16) << "the first match of the last cup";
}

TEST_F(MapStateTest, EliteZonesOpenByPerksAndFourGoldMedalsCloseACup)
{
    m_user->SetSinglePlayerNextMatchIndex(16);  // zone 2: zones 0 and 1 are behind
    // Medals are stored in match order: these four entries are cup 0 and the next four cup 1. Cups
    // 2 to 4 have no entries and count as unplayed.
    for (int match = 0; match < 4; ++match)
        Record().EliteMatchesCompleted.push_back(static_cast<int>(M::MatchGoldComplete));
    for (const M medal : {M::MatchGoldComplete, M::MatchGoldComplete, M::MatchSilverComplete, M::MatchBronzeComplete})
        Record().EliteMatchesCompleted.push_back(static_cast<int>(medal));
    VIPPerksData perks;
    // The perks count zones from one, so this opens zone 0. Zone 1 stays locked although the
    // normal campaign has passed it.
    perks.EliteZone1Unlocked = true;

    MapState elite;
    elite.CreateCurrentEliteState(m_matches, *m_user, &perks);
    EXPECT_EQ(Zones(elite), (std::vector<ZoneLock>{ZoneLock::ZoneUnlocked, ZoneLock::ZoneLocked, ZoneLock::ZoneLocked}));
    EXPECT_EQ(Flags(elite), (std::vector<std::pair<Lock, Complete>>{{Lock::LockedFinished, Complete::Played},
                                                                     {Lock::Unlocked, Complete::Played},
                                                                     {Lock::LockedZone, Complete::Unplayed},
                                                                     {Lock::LockedZone, Complete::Unplayed},
                                                                     {Lock::LockedZone, Complete::Unplayed}}));
    EXPECT_EQ(elite.B()[1].m_inventoryId, 101);
    EXPECT_EQ(elite.B()[1].m_crestStatus, Crest::None);

    // With two zones every elite zone stays locked, whatever the perks.
    ASSERT_TRUE(progression::testing::InstallCoreTables(m_folder / "two", {{std::string(SinglePlayerMatchesDataResource::TABLE_NAME),
                                                                             progression::testing::CampaignMatches({0, 1})}}));
    // Loads the two-zone table into the same resource. Its folder lies inside m_folder, so the
    // destructor removes it as well.
    ASSERT_TRUE(m_matches.Allocate());
    perks.EliteZone2Unlocked = perks.EliteZone3Unlocked = true;
    m_user->SetSinglePlayerNextMatchIndex(8);
    // Reuses the state built above; the two zones expected below show that a rebuild replaces the
    // old entries instead of adding to them.
    elite.CreateCurrentEliteState(m_matches, *m_user, &perks);
    EXPECT_EQ(Zones(elite), (std::vector<ZoneLock>{ZoneLock::ZoneLocked, ZoneLock::ZoneLocked}));
}

struct TransitionCase
{
    const char* m_what;
    int m_from;
    int m_to;
    // Whether MapTransitionCompleteEvent has a listener. The two cases without one end with
    // "buttons on"; the case with one does not.
    bool m_handler;
    // Seconds from ApplyTransition to the clean event.
    float m_seconds;
    std::vector<std::string> m_calls;
};

class MapTransitionTest : public MapStateTest, public ::testing::WithParamInterface<TransitionCase>
{};

TEST_P(MapTransitionTest, TheTransitionRaisesBothEventsOnTime)
{
    const TransitionCase& c = GetParam();
    const MapState from = Normal(c.m_from);
    MapState to = Normal(c.m_to);
    int completed = 0, cleaned = 0;
    float raisedAt = -1.0f, elapsed = 0.0f;
    const auto completeId = c.m_handler ? MapState::MapTransitionCompleteEvent.Add([&] { ++completed; }) : 0;
    // Clearing the target inside the event checks that the transition copes with losing it there.
    // The time is added after each frame has run, so raisedAt reads one frame low, which the
    // tolerance of three frames absorbs.
    const auto cleanId = MapState::MapTransitionCompleteCleanMapStates.Add([&] {
        ++cleaned;
        raisedAt = elapsed;
        to.Clear();  // the screen drops its states here
    });

    from.ApplyTransition(to);
    // Six seconds at 60 frames a second, beyond the longest case of five, so that an event raised
    // twice would be counted.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        elapsed += FRAME;
    }
    // The events are static and the listeners refer to this function's locals, so they must be
    // gone before it returns.
    MapState::MapTransitionCompleteEvent.Remove(completeId);
    MapState::MapTransitionCompleteCleanMapStates.Remove(cleanId);

    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(completed, c.m_handler ? 1 : 0);
    EXPECT_NEAR(raisedAt, c.m_seconds, 3 * FRAME);
    EXPECT_EQ(m_screen->m_calls, c.m_calls);
}

// From 3 to 4 the player moves from cup 0 to cup 1 in one zone, so just those two flags change and
// the camera goes from 0 to 4. From 7 to 8 zone 1 opens: flags 0 and 1 close, 2 becomes current
// and 3 loses its zone lock, while flag 4 is still behind zone 2 and is not touched. Equal states
// move no flag or camera and set the progress straight to its end.
INSTANTIATE_TEST_SUITE_P(
    Transitions, MapTransitionTest,
    ::testing::Values(
        TransitionCase{"CupProgress", 3, 4, false, 3.0f,
                       {"buttons off", "flag 0", "flag 1", "scroll 0", "camera 0-4", "progress play from previous", "buttons on"}},
        TransitionCase{"ZoneUnlock", 7, 8, true, 5.0f,
                       {"buttons off", "unlock zone 1", "scroll 4", "camera 4-8", "flag 0", "flag 1", "flag 2", "flag 3", "progress play from previous"}},
        TransitionCase{"EqualStates", 5, 5, false, 3.0f, {"buttons off", "progress end from previous", "buttons on"}}),
    [](const auto& info) { return std::string(info.param.m_what); });

}  // namespace
