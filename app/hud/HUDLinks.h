#pragma once

#include <cstdint>

#include <string>
#include <vector>

// What the HUD's badges, markers and tabs ask of managers of later subsystems. Each is
// implemented by its owner's component and found through the singleton registry by interface;
// while none is live, its badge or marker stays off and a tab goes straight to its screen.

/// The inbox's unread messages.
class IHudInbox
{
public:
    virtual ~IHudInbox() = default;
    /// Unread messages of the type whose effect is not among `excludedEffects`.
    virtual int GetInboxMessageCountExcluding(int type, const std::vector<int>& excludedEffects) const = 0;
};

/// Completed achievement tiers, for the Play tab's badge.
class IHudAchievements
{
public:
    virtual ~IHudAchievements() = default;
    virtual int GetNumAchievementTiersComplete() const = 0;
};

/// The tours: completed ones for the Play tab's badge, and the pending offer.
class IHudTours
{
public:
    virtual ~IHudTours() = default;
    virtual int GetNumToursComplete() const = 0;
    /// A tour offer waits to be shown when the player leaves the tour screens.
    virtual bool ShouldShowOffer() const = 0;
};

/// The tour offer's sale, shown on the way to `destination`.
class IHudTourSale
{
public:
    virtual ~IHudTourSale() = default;
    virtual void LaunchSale(const std::string& destination) = 0;
};

/// The campaign map screen, cleaned up before a tab leaves it.
class IHudCampaignMap
{
public:
    virtual ~IHudCampaignMap() = default;
    virtual void OnClean() = 0;
};

/// Multiplayer match records, for the Play tab's badge.
class IHudPvpRecords
{
public:
    virtual ~IHudPvpRecords() = default;
    virtual int GetNumRecords() const = 0;
};

/// The daily boost in force.
class IHudDailyBoost
{
public:
    static constexpr int BOOST_EFFECT_ENERGY_TIME = 4;

    virtual ~IHudDailyBoost() = default;
    /// The active effect's number.
    virtual int GetActiveBoostEffectNumber() const = 0;
    /// The active boost's factor.
    virtual float GetActiveBoostValue() const = 0;

    /// Moves on whenever a boost's answers may change other than through a save record's report
    /// (its table read again): what was worked out from the answers holds while this and the
    /// records' reports stand still.
    static std::uint64_t AnswersVersion() { return s_answersVersion; }

protected:
    static void AnswersMayHaveChanged() { ++s_answersVersion; }

private:
    static inline std::uint64_t s_answersVersion = 0;
};
