#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "gamedata/DailyBoost.h"

// What the play menu asks of the single-player, tour and multiplayer managers that land later.
// Each is implemented by its owner's kept manager and found through the singleton registry by
// interface when the menu refreshes; while none is live, that part of the menu shows as
// unavailable and the rest goes on.

/// The daily cup.
class IPlayMenuDailyCup
{
public:
    virtual ~IPlayMenuDailyCup() = default;
    virtual bool IsDailyCupActive() const = 0;
    virtual bool IsDailyCupExpired() const = 0;
    virtual bool IsDailyCupComplete() const = 0;
    virtual std::string GetTimeUntilExpiryString() const = 0;
    virtual void StartDailyCup() = 0;
    virtual void OnDailyCupClicked() = 0;
    /// Called when the cup expires while the play menu is the active screen; one hook, replaced.
    virtual void SetRefreshPlayMenuButtons(std::function<void()> refresh) = 0;
};

/// Today's daily boost record.
class IPlayMenuDailyBoost
{
public:
    virtual ~IPlayMenuDailyBoost() = default;
    virtual DailyBoostEffect CurrentEffect() const = 0;
    /// Server seconds.
    virtual std::int64_t ExpiryTime() const = 0;
};

/// The PvP event of the leaderboards.
class IPlayMenuLeaderboard
{
public:
    virtual ~IPlayMenuLeaderboard() = default;
    virtual bool IsPVPEventActive() const = 0;
    /// With no tournament on the device, reads the no-season board: that read is where the
    /// backend hands out the running season's start message, which the play menu's inbox polls wait for.
    virtual void LookForSeason() {}
};

/// The three tour slots.
class IPlayMenuTours
{
public:
    enum class TOUR_STATE : int
    {
        TOUR_IN_PROGRESS = 0,
        TOUR_FINISHED = 1,
        TOUR_WAITING_COLLECTION = 2,
        TOUR_NONE = 3,
    };
    struct TourView
    {
        bool m_tourIsNull = true;
        TOUR_STATE m_tourState = TOUR_STATE::TOUR_NONE;
        /// Server seconds.
        std::int64_t m_serverEndingTime = 0;
    };

    virtual ~IPlayMenuTours() = default;
    /// The in-progress slot that ends first, −1 when none.
    virtual int GetNextCompletingTourIndex() const = 0;
    /// An empty tour for a slot without one.
    virtual TourView GetTour(int slot) const = 0;
    virtual engine::Event<int>& TourStateChanged() = 0;
};

/// The way into multiplayer.
class IPlayMenuMultiplayerFlow
{
public:
    virtual ~IPlayMenuMultiplayerFlow() = default;
    virtual void ProceedToMultiplayer() = 0;
};

class EventRewardTier;

/// The prize tiers of the PvP events.
class IPlayMenuEventRewards
{
public:
    virtual ~IPlayMenuEventRewards() = default;
    /// The tiers of a league partition; none when absent.
    virtual const std::vector<EventRewardTier>* GetPartitionedRewardTiers(int partition) const = 0;
};

/// The stored PvP records.
class IPlayMenuPvpRecords
{
public:
    virtual ~IPlayMenuPvpRecords() = default;
    virtual int GetNumRecords() const = 0;
};

/// The multiplayer match-ups.
class IPlayMenuMatchUps
{
public:
    virtual ~IPlayMenuMatchUps() = default;
    virtual void CancelMatchupsAndGrudgeMatches() = 0;
};
