#pragma once

#include <optional>
#include <string>

#include "engine/LiveCounter.h"
#include "engine/math/Vector3.h"
#include "gamedata/DailyBoost.h"

namespace engine {
class SceneObject;
}

// What the match scene asks of the power-play scenes and of the menus, economy and progression
// subsystems that land later. Each is implemented by its owner's component in the match scene
// (or by a kept manager) and found through the singleton registry by interface; while none is
// live, the call is skipped and the rules go on without it.

/// The 3D court of the power plays.
class IMatchCourtWorld
{
public:
    virtual ~IMatchCourtWorld() = default;
    virtual void Initialise() = 0;
    virtual void UpdateManager() = 0;
    virtual void UpdateCardGame() = 0;
    virtual void SetWorldObjectsVisible(bool visible) = 0;
    virtual void HideAllEffects() = 0;
    virtual void DestroyBall() = 0;
    virtual engine::Vector3 GetOpponentsRimPosition() const = 0;
    /// The depth (z) of the attacked hoop's backboard centre.
    virtual float GetOpponentsBackboardCentreZ() const = 0;
    virtual engine::Vector3 GetBallPosition() const = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchCourtWorld>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchCourtWorld> m_liveCounter;
};

/// The swipe input of the power plays.
class IMatchSwipeInput
{
public:
    virtual ~IMatchSwipeInput() = default;
    virtual void Initialise() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void PollInputEvents() = 0;
    virtual void UpdateManager() = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchSwipeInput>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchSwipeInput> m_liveCounter;
};

/// One play handler as the scene controller drives it.
class IMatchPlayHandler
{
public:
    virtual ~IMatchPlayHandler() = default;
    virtual void Activate(const std::string& opportunityType, bool blendIn) = 0;
    virtual void Deactivate() = 0;
    virtual void UpdateHandler() = 0;
    /// The outcome the handler recorded for its last play; false for one that records none.
    virtual bool GetOpportunitySuccessful() const { return false; }
};

/// The play tables, layouts and handlers of the power plays.
class IMatchPlays
{
public:
    virtual ~IMatchPlays() = default;
    /// Creates the handler component of a base type (0 generic … 9 transition event) under
    /// `parent`; null when the type has none. The handler lives as long as its object.
    virtual IMatchPlayHandler* CreateHandler(int baseType, engine::SceneObject& parent) = 0;
    /// The play table's base type of a play id; none for an unknown id.
    virtual std::optional<int> GetBaseType(const std::string& opportunityId) const = 0;
    virtual bool IsOpportunityRetryAllowed(const std::string& opportunityId) const = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchPlays>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchPlays> m_liveCounter;
};

/// The athlete factory of the match.
class IMatchAthletes
{
public:
    virtual ~IMatchAthletes() = default;
    virtual void CleanUpModels() = 0;
    virtual void RemoveAllAthletes() = 0;
    /// The player athlete's forward direction; none while there is no player athlete.
    virtual std::optional<engine::Vector3> GetPlayerAthleteForward() const = 0;
    /// The first athlete on the court that holds the ball; none while nobody does.
    virtual engine::SceneObject* GetBallHolder() { return nullptr; }

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchAthletes>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchAthletes> m_liveCounter;
};

/// The achievement counters of the menus.
class IMatchAchievements
{
public:
    virtual ~IMatchAchievements() = default;
    virtual void IncrementAchievementValue(const std::string& id) = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchAchievements>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchAchievements> m_liveCounter;
};

/// The advertising banner of the match scene.
class IMatchAdvertising
{
public:
    virtual ~IMatchAdvertising() = default;
    virtual bool HasExistingBanner() const = 0;
    virtual bool CanShowBanner() const = 0;
    /// Loads a banner at the top of the screen, 320 × 50, for that placement; false when none.
    virtual bool LoadBanner(const std::string& placementId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    /// Every match asks for banners, which this build has no maker of: no scene is searched
    /// while none exists.
    static int LiveCount() { return engine::LiveCounter<IMatchAdvertising>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchAdvertising> m_liveCounter;
};

// What the match end and its results ask of the multiplayer subsystem.

/// The brand ad campaign manager: while a campaign runs, the match reports its power-play time.
class IMatchAdCampaign
{
public:
    virtual ~IMatchAdCampaign() = default;
    virtual bool IsCampaignRunning() const = 0;

    /// Asked at every match end, often with no campaign maker live: no search while none exists.
    static int LiveCount() { return engine::LiveCounter<IMatchAdCampaign>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchAdCampaign> m_liveCounter;
};

/// The daily boost in force; without one no boost applies.
class IMatchDailyBoost
{
public:
    virtual ~IMatchDailyBoost() = default;
    virtual DailyBoostEffect GetActiveBoostEffect() const = 0;
    /// The multiplier of the active boost.
    virtual float GetActiveBoostValue() const = 0;
    /// The multiplier of the extra-silver boost.
    virtual float GetExtraSilverValue() const = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IMatchDailyBoost>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IMatchDailyBoost> m_liveCounter;
};

/// The daily cup.
class IMatchDailyCup
{
public:
    virtual ~IMatchDailyCup() = default;
    /// The gold prize of the cup's current match.
    virtual int GetGoldPrizeAmount() const = 0;
    /// Moves to the next match (the cup is complete after the fourth) and saves.
    virtual void AdvanceCurrentMatch() = 0;
    /// 0 before the first win.
    virtual int GetNextMatchIndex() const = 0;
};

/// The multiplayer match-ups.
class IMatchMatchUps
{
public:
    virtual ~IMatchMatchUps() = default;
    /// Posts the result of the current match-up; nothing without one.
    virtual void OnMatchComplete(int myScore, int opponentsScore) = 0;
    virtual void ClearPointsStolenLastMatchup() = 0;
};
