/*
 * Extends the results fixture to open the play menu, with the services it depends on replaced by
 * components whose answers are public fields. Tests set those fields, open the menu and read the
 * counters or call the stored callbacks. The fixture itself adds the boost, leaderboard and tours
 * fakes; the others are there for a test to add.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menus/playmenu/PlayMenuLinks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/testing/ResultsTestScene.h"
#include "gamedata/tables/EventRewardTier.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserStateSave.h"

namespace menus::testing {

// Like the other fakes here it is both a component and the interface, so it can hang on the links
// object.
class FakeBoost : public engine::Behaviour, public IPlayMenuDailyBoost
{
public:
    DailyBoostEffect CurrentEffect() const override { return m_effect; }
    std::int64_t ExpiryTime() const override { return m_expiry; }
    DailyBoostEffect m_effect = DailyBoostEffect::BOOST_EFFECT_NOT_SET;
    std::int64_t m_expiry = 0;
};

class FakeLeaderboard : public engine::Behaviour, public IPlayMenuLeaderboard
{
public:
    bool IsPVPEventActive() const override { return m_active; }
    void LookForSeason() override
    {
        ++m_seasonLooks;
        // A look can switch the event on but never off: an active event stays active, and an
        // inactive one starts only if m_seasonOnLook is set.
        m_active = m_active || m_seasonOnLook;
    }
    bool m_active = false;
    int m_seasonLooks = 0;
    /// The look finds the running season (the backend's answer, as soon as it comes).
    bool m_seasonOnLook = false;
};

class FakeTours : public engine::Behaviour, public IPlayMenuTours
{
public:
    int GetNextCompletingTourIndex() const override { return m_next; }
    // Valid slots are 0 to 2; the -1 that m_next starts with stands outside them and must not be
    // passed here.
    TourView GetTour(int slot) const override { return m_tours[static_cast<std::size_t>(slot)]; }
    engine::Event<int>& TourStateChanged() override { return m_changed; }
    int m_next = -1;
    std::array<TourView, 3> m_tours{};
    engine::Event<int> m_changed;
};

class FakeEventRewards : public engine::Behaviour, public IPlayMenuEventRewards
{
public:
    // The argument is ignored and the result is never null, so no tiers shows as an empty list.
    const std::vector<EventRewardTier>* GetPartitionedRewardTiers(int) const override { return &m_tiers; }
    std::vector<EventRewardTier> m_tiers;
};

class FakeMenuDailyCup : public engine::Behaviour, public IPlayMenuDailyCup
{
public:
    bool IsDailyCupActive() const override { return m_active; }
    bool IsDailyCupExpired() const override { return false; }
    bool IsDailyCupComplete() const override { return false; }
    std::string GetTimeUntilExpiryString() const override { return "5h 1m"; }
    void StartDailyCup() override
    {
        // Starting makes the cup active at once, and the count shows whether it was started more
        // than once.
        ++m_starts;
        m_active = true;
    }
    void OnDailyCupClicked() override {}
    // The callback is stored, not run, so a test decides when the menu refreshes.
    void SetRefreshPlayMenuButtons(std::function<void()> refresh) override { m_refresh = std::move(refresh); }
    bool m_active = false;
    int m_starts = 0;
    std::function<void()> m_refresh;
};

class FakeFlow : public engine::Behaviour, public IPlayMenuMultiplayerFlow
{
public:
    void ProceedToMultiplayer() override { ++m_proceeds; }
    int m_proceeds = 0;
};

class PlayMenuTest : public menus::testing::ResultsScreenTest
{
protected:
    PlayMenuTest()
    {
        // The base constructor has already created m_links. Its own m_boost is a different fake,
        // hence the separate field for this one.
        m_boostFake = m_links->AddComponent<FakeBoost>();
        m_leaderboard = m_links->AddComponent<FakeLeaderboard>();
        m_tours = m_links->AddComponent<FakeTours>();
        PlayMenuScenes::Register();
    }
    PlayMenuLuaFunctions& OpenMenu(int displayedLevel, bool online, bool authenticated = true, bool banned = false)
    {
        // The stored level is one below the displayed one: a displayed level of 4 is written as 3.
        // It is set before the load so the menu starts with it.
        Record().FameLevel = displayedLevel - 1;
        engine::SceneManager::LoadScene(PlayMenuLuaFunctions::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(1);
        m_menu = engine::Object::FindObjectOfType<PlayMenuLuaFunctions>();
        EXPECT_NE(m_menu, nullptr);
        // Replaced after the scene exists but before GAOnPlayMenuEnter, which then runs with the
        // test's answers. The flags are captured by value and stay fixed for this menu.
        m_menu->m_connection = {[online] { return online; }, [authenticated] { return authenticated; },
                                [banned] { return banned; }};
        m_menu->GAOnPlayMenuEnter();
        return *m_menu;
    }
    // Uses the server's clock, the one to build expiry times from.
    std::int64_t Now() const { return PlayerStateServices::ServerTime(); }

    FakeBoost* m_boostFake = nullptr;
    FakeLeaderboard* m_leaderboard = nullptr;
    FakeTours* m_tours = nullptr;
    PlayMenuLuaFunctions* m_menu = nullptr;
};

}  // namespace menus::testing
