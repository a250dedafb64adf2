#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "services/transactions/LocalTransactionService.h"
#include "storage/playerstate/UserStateTypes.h"

namespace Tarnby::Orvane {
class User;
}

// The transactions that set or add to one value of the player's state. Each returns whether the
// change was made; without a user state nothing changes.

/// Adds match results to the team's counters.
class ChangeStatService : public LocalTransactionService
{
public:
    /// False, with no counter changed, when an addition would take a counter past its range.
    bool ChangeStat(int teamMatchesPlayed, int teamMinutesPlayed, int powerPlaysWon, int powerPlaysLost, int spMatchesWon,
                    int spMatchesLost, int mpMatchesWon, int mpMatchesLost, int mpMatchesThisTournament, Action callback = {});
    bool OnRequestChangeStat();

private:
    int m_values[9] = {};
    Action m_callback;
};

/// Moves the daily friend-draft cooldown to the next midnight of server time.
class ResetDailyDraftCooldownService : public LocalTransactionService
{
public:
    bool ResetDailyDraftCooldown();
};

/// Sets when the last energy point came, so the energy timer starts again from there.
class ResetEnergyTimerService : public LocalTransactionService
{
public:
    bool ResetEnergyTime(std::int64_t time);
    bool ProccessRequest();

private:
    std::int64_t m_energyTime = 0;
};

/// Holds the friends of an incentivised invite; nothing of the player's state changes.
class IncentivisedInvitesService : public LocalTransactionService
{
public:
    using Friends = std::vector<std::shared_ptr<Tarnby::Orvane::User>>;
    bool IncentivisedInvites(const Friends& friendsUser, bool dataChanged);
    const Friends& FriendsUser() const { return m_friends; }
    bool DataChanged() const { return m_dataChanged; }
    int NumFpToAward() const { return m_numFpToAward; }

private:
    Friends m_friends;
    bool m_dataChanged = false;
    int m_numFpToAward = 50;
};

/// Starts a sale when the player may have one.
class StartNewSaleService : public LocalTransactionService
{
public:
    bool StartNewSale(SaleType saleType, int expiryTime, bool forceSale, Action callback = {});

private:
    SaleType m_saleType{};
    int m_expiryTime = 0;
    bool m_forceSale = false;
    Action m_callback;
};

/// Two friendship points for supporting an ally.
class SupportAllyService : public LocalTransactionService
{
public:
    static constexpr int FRIENDSHIP_POINTS = 2;
    bool SupportAlly();
};

class SetAutoRecordEnabledService : public LocalTransactionService
{
public:
    bool SetAutoRecordEnabled(bool enabled, Action callback = {});
};

class SetChampionRingsService : public LocalTransactionService
{
public:
    bool SetChampionRings(int championsRings);
    engine::Event<> ChampionRingsModified;
};

class SetEliteMatchCompleteService : public LocalTransactionService
{
public:
    bool SetEliteMatchComplete(int eliteMatchIndex, MatchComplete matchCompleteStatus, Action callback = {});
};

class SetHasSeenPremiumStripService : public LocalTransactionService
{
public:
    bool SetHasSeenPremiumStrip(Action callback = {});
};

class SetKiipEnabledService : public LocalTransactionService
{
public:
    bool SetKiipEnabled(bool enabled, Action callback = {});
};

class SetMaxDeckSizeService : public LocalTransactionService
{
public:
    static inline engine::Event<> MaxDeckSizeChanged;
    bool SetMaxDeckSize(int deckSize);
};

class SetMaxTeamValueService : public LocalTransactionService
{
public:
    bool SetMaxTeamValue(int maxTeamValue);
};

class SetNotificationUpsellStateService : public LocalTransactionService
{
public:
    bool SetNotificationUpsellState(int notifState);
    engine::Event<> UpsellStateSet;
};

class SetNUFPathProgressService : public LocalTransactionService
{
public:
    bool SetNUFPathProgress(int pathIndex, int progress, Action callback = {});
};

class SetPVPEventPartitionService : public LocalTransactionService
{
public:
    bool SetPVPEventPartition(int partition, Action callback = {});
};

class SetSinglePlayerMatchIndexService : public LocalTransactionService
{
public:
    bool SetSinglePlayerMatchIndex(int matchIndex);
};

class SetSociallyAuthenticatedFlagService : public LocalTransactionService
{
public:
    bool SetSociallyAuthenticatedFlag(Action callback = {});
};

class ToggleGUIDCloudSavesService : public LocalTransactionService
{
public:
    bool ToggleGUIDCloud(bool enabled);
};

/// Keeps the invited friend's id; nothing else changes.
class InviteFriendService : public LocalTransactionService
{
public:
    bool InviteFriend(int friendId)
    {
        m_friendId = friendId;
        return true;
    }
    int FriendId() const { return m_friendId; }

private:
    int m_friendId = 0;
};
