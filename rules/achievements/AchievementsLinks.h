#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"

// What the achievements ask of managers of the tours and the leaderboards. Each is implemented
// by a component of its owner and found through the singleton registry by interface; while none
// is live, the step that needs it is skipped.

/// The tour manager.
class IAchievementsTours
{
public:
    virtual ~IAchievementsTours() = default;
    virtual int GetNumToursCompleted() const = 0;
};

/// The leaderboard manager.
class IAchievementsLeaderboards
{
public:
    virtual ~IAchievementsLeaderboards() = default;
    /// The signed-in player's rank in the All leaderboard, else the top-scores one; 0 without a row.
    virtual int GetOwnLeaderboardRank() const = 0;
};

/// One row of the achievements screen, as its collect button hands it over. The row owns how a
/// claim looks: the achievements decide what is claimed, the row plays its clips around it.
class IAchievementRow
{
public:
    virtual ~IAchievementRow() = default;
    /// Empty or "none" for the gallery row.
    virtual std::string GetId() const = 0;
    virtual void RefreshAchievement() = 0;
    /// Plays the row's collect clips, running `claim` between them and then refreshing itself
    /// while it is live. False when the row has nothing to play with; `claim` is then not kept.
    virtual bool PlayCollectSequence(bool gallery, std::function<void()> claim) = 0;
};

// The game events the achievements count whose owners are built above the rules. Each owner's
// event of the same name is the one here, so the achievements listen without including it.
struct AchievementsSourceEvents
{
    /// CardGameOneOnOneEvent's: playerWon, athleteUsedSkill.
    static inline engine::Event<bool, bool> OneOnOneEnd;
    /// MatchUpManager's: event guid (empty without a user state), the rival's rank, my score, the
    /// rival's score.
    static inline engine::Event<const std::string&, int, int, int> PVPMatchupEnded;
    /// MatchUpManager's: my score, the rival's score.
    static inline engine::Event<int, int> GrudgeMatchEnded;
    /// DailyCupManager's: raised once when the fourth match of a cup is won.
    static inline engine::Event<> DailyCupWon;
};

/// What the achievements ask the screens to show. The achievements' presenter in the menus
/// listens while it is enabled; nothing is redrawn while none is live.
struct AchievementsPresentationEvents
{
    /// A claim changed the badges (and, when true, the currency texts): the HUD redraws them.
    static inline engine::Event<bool> HudChanged;
};
