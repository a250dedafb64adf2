#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/LiveCounter.h"

// What the game's server calls and season services ask of managers of later subsystems. Each is
// implemented by a component of its owner and found through the singleton registry by interface;
// while none is live, the step that needs it is skipped.

/// One opponent of the daily cup.
struct DailyCupsOpponent
{
    std::string OpponentId;
    int OpponentLevel = 0;
    std::string OpponentPublicUserState;
};

/// The match-up manager.
class IServerMatchUps
{
public:
    virtual ~IServerMatchUps() = default;
    /// The two values of the last match-up result.
    virtual void SetPointsStolenLastMatchup(int pointsStolen, int pointsAwarded) = 0;
};

/// The leaderboard manager.
class IServerLeaderboards
{
public:
    virtual ~IServerLeaderboards() = default;
    /// Clears and re-requests the leaderboards; `changeScreen` says whether a screen change may
    /// follow. False when no request went out.
    virtual bool RequestLeaderboards(bool changeScreen) = 0;
};

/// The transition manager's wait for leaderboard data.
class IServerLeaderboardWait
{
public:
    virtual ~IServerLeaderboardWait() = default;
    virtual bool WaitingForLeaderboardData() const = 0;
    /// Ends the wait.
    virtual void OnLeaderBoardDataReceived(bool success) = 0;
};

/// The daily cup manager.
class IServerDailyCup
{
public:
    virtual ~IServerDailyCup() = default;
    virtual void OnDailyCupRequestOpponentsTaskFinished(const std::vector<DailyCupsOpponent>& opponents) = 0;
    virtual void OnDailyCupRequestOpponentsTaskFailed() = 0;
};

/// The event reward manager.
class IServerEventRewards
{
public:
    virtual ~IServerEventRewards() = default;
    /// Clears the event reward tiers, partitioned and not.
    virtual void Clear() = 0;
};

/// The banner manager.
class IServerBanner
{
public:
    virtual ~IServerBanner() = default;
    virtual void OnTournamentEnded(int cardId) = 0;
};

/// The card-of-the-week manager.
class IServerCardOfTheWeek
{
public:
    virtual ~IServerCardOfTheWeek() = default;
    /// The card id of the week's card instance; none without an instance or its card data.
    virtual std::optional<int> CardOfTheWeekCardId() const = 0;
};

/// The PvP record manager.
class IServerPvpRecords
{
public:
    virtual ~IServerPvpRecords() = default;
    virtual void ClearRecords() = 0;
};

/// The match setup manager.
class IServerMatchSetup
{
public:
    virtual ~IServerMatchSetup() = default;
    virtual void SetMatchTournamentFinished(bool finished) = 0;
};

/// The inbox's message list.
class IServerInboxMessages
{
public:
    virtual ~IServerInboxMessages() = default;
    /// Asks the backend for new messages.
    virtual void UpdateInbox() = 0;
    virtual void RefreshMessages() = 0;
};

/// The HUD's fame display and texts.
class IRewardHud
{
public:
    virtual ~IRewardHud() = default;
    virtual void UpdateFame() = 0;
    virtual void UpdateUITexts() = 0;

    /// Every reward asks for the HUD, which is often absent: no scene is searched while none exists.
    static int LiveCount() { return engine::LiveCounter<IRewardHud>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IRewardHud> m_liveCounter;
};

/// Match setup, for the analytics of an energy purchase.
class IAnalyticsMatchCost
{
public:
    virtual ~IAnalyticsMatchCost() = default;
    /// The energy the next match costs.
    virtual int NextMatchEnergyCost() const = 0;
};

/// The subscription manager, for the analytics of a subscription purchase.
class IAnalyticsSubscription
{
public:
    virtual ~IAnalyticsSubscription() = default;
    virtual bool SubscriptionBoughtBefore() const = 0;
};
