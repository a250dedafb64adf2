/*
 * Writes single values of the player's state and runs the after-effects that belong to each one.
 * The methods share a shape: look up the user state, call its setter if there is one, then save,
 * raise an event or run the caller's action, and report whether a user state was there to change.
 * Where a method both saves and takes an action, the save comes first, so the action runs after
 * the new value has been handed to the save manager. Actions run even when nothing was changed,
 * whereas events are raised only after a change.
 */
#include "services/transactions/PlayerStateSettings.h"

#include <limits>

#include "services/DWKServerManager.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

}  // namespace

// Keeps the nine additions in the object and lets OnRequestChangeStat apply them. The callback
// runs after a refusal too, so it signals that the request has ended, not that it succeeded; the
// return value tells the two apart.
bool ChangeStatService::ChangeStat(int teamMatchesPlayed, int teamMinutesPlayed, int powerPlaysWon, int powerPlaysLost,
                                   int spMatchesWon, int spMatchesLost, int mpMatchesWon, int mpMatchesLost,
                                   int mpMatchesThisTournament, Action callback)
{
    // The position in this array is the counter's identity from here on: the list of current
    // values and the setter calls in OnRequestChangeStat must keep the same order.
    const int values[9] = {teamMatchesPlayed, teamMinutesPlayed, powerPlaysWon, powerPlaysLost, spMatchesWon,
                           spMatchesLost, mpMatchesWon, mpMatchesLost, mpMatchesThisTournament};
    std::copy(std::begin(values), std::end(values), m_values);
    m_callback = std::move(callback);
    const bool changed = OnRequestChangeStat();
    Invoke(m_callback);
    return changed;
}

// Works in two passes, first computing all nine sums and then writing them, so a refusal leaves
// the counters as they were. Calling it directly adds the stored values once more, without the
// callback.
bool ChangeStatService::OnRequestChangeStat()
{
    UserState* user = User();
    if (!user)
        return false;
    const std::int32_t current[9] = {
        user->GetTeamMatchesPlayed(),      user->GetTeamMinutesPlayed(),      user->GetTeamPowerPlaysWon(),
        user->GetTeamPowerPlaysLost(),     user->GetSinglePlayerMatchesWon(), user->GetSinglePlayerMatchesLost(),
        user->GetMultiPlayerMatchesWon(),  user->GetMultiPlayerMatchesLost(), user->GetMultiplayerMatchesThisTournament(),
    };
    // A counter past its range would wrap: nothing is added then.
    std::int32_t next[9];
    for (int i = 0; i < 9; ++i) {
        // The sum is taken in 64 bits so that it cannot wrap before the check. For example,
        // 2147483637 + 11 gives 2147483648, one past the 32-bit maximum, and the whole request is
        // refused.
        const std::int64_t sum = static_cast<std::int64_t>(current[i]) + m_values[i];
        if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
            return false;
        next[i] = static_cast<std::int32_t>(sum);
    }
    // A zero addition skips its setter, so counters that do not change are not written.
    const auto set = [&](int i, void (UserState::*setter)(std::int32_t)) {
        if (m_values[i] != 0)
            (user->*setter)(next[i]);
    };
    set(0, &UserState::SetTeamMatchesPlayed);
    set(1, &UserState::SetTeamMinutesPlayed);
    set(2, &UserState::SetTeamPowerPlaysWon);
    set(3, &UserState::SetTeamPowerPlaysLost);
    set(4, &UserState::SetSinglePlayerMatchesWon);
    set(5, &UserState::SetSinglePlayerMatchesLost);
    set(6, &UserState::SetMultiPlayerMatchesWon);
    set(7, &UserState::SetMultiPlayerMatchesLost);
    set(8, &UserState::SetMultiplayerMatchesThisTournament);
    return true;
}

bool ResetDailyDraftCooldownService::ResetDailyDraftCooldown()
{
    UserState* user = User();
    const DWKServerManager* server = Server();
    if (!user || !server)
        return false;
    // Integer division drops the time of day, and one day is then added. A server time of 100000
    // gives 100000 / 86400 = 1, so 86400 + 86400 = 172800. A time exactly on midnight moves a full
    // day ahead, never to itself.
    const std::int64_t next = server->GetServerTime() / SECONDS_PER_DAY * SECONDS_PER_DAY + SECONDS_PER_DAY;
    // The expiry is stored in 32 bits, so a later midnight is refused rather than cut short by the
    // cast.
    if (next > std::numeric_limits<std::int32_t>::max())
        return false;
    user->SetDailyDraftCooldownExpiry(static_cast<std::int32_t>(next));
    return true;
}

bool ResetEnergyTimerService::ResetEnergyTime(std::int64_t time)
{
    m_energyTime = time;
    return ProccessRequest();
}

// The time is written before the energy manager is told, so the manager finds the new value when
// it reacts. A missing energy manager does not make the request fail.
bool ResetEnergyTimerService::ProccessRequest()
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetTimeSinceLastEnergy(m_energyTime);
    if (auto* energy = FindManager<ITransactionEnergy>())
        energy->ResetReadyForTimeReset();
    return true;
}

bool IncentivisedInvitesService::IncentivisedInvites(const Friends& friendsUser, bool dataChanged)
{
    m_friends = friendsUser;
    m_dataChanged = dataChanged;
    return true;
}

// Saves and runs the callback whether or not a sale started; only the return value tells the
// caller which it was.
bool StartNewSaleService::StartNewSale(SaleType saleType, int expiryTime, bool forceSale, Action callback)
{
    m_saleType = saleType;
    m_expiryTime = expiryTime;
    m_forceSale = forceSale;
    m_callback = std::move(callback);
    UserState* user = User();
    bool started = false;
    // One reason is enough: the first-time offer has already been had, this sale is that offer, or
    // the caller forces it. A standard sale for a player who has not had the offer is therefore
    // turned down unless forced.
    if (user && (user->HasHadFirstTimeOfferSale() || m_saleType == SaleType::SALE_FIRST_TIME_OFFER || m_forceSale)) {
        user->StartNewSale(m_saleType, m_expiryTime);
        started = true;
    }
    Save();
    Invoke(m_callback);
    return started;
}

// Uses Wallet::Apply, not Commit, so the points are added without a save here. A missing user
// state comes back as a refusal and gives false, while a balance already at its cap still gives
// true, because the wallet clamps a grant instead of refusing it.
bool SupportAllyService::SupportAlly()
{
    return Wallet::Apply(User(), WalletChange().Grant("FRIENDSHIP_POINTS", FRIENDSHIP_POINTS), "SupportAlly") ==
           EWalletRefusal::NONE;
}

bool SetAutoRecordEnabledService::SetAutoRecordEnabled(bool enabled, Action callback)
{
    UserState* user = User();
    if (user)
        user->SetAutoRecordEnabled(enabled);
    Invoke(callback);
    return user != nullptr;
}

bool SetChampionRingsService::SetChampionRings(int championsRings)
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetChampionshipRings(championsRings);
    ChampionRingsModified.Raise();
    return true;
}

bool SetEliteMatchCompleteService::SetEliteMatchComplete(int eliteMatchIndex, MatchComplete matchCompleteStatus,
                                                         Action callback)
{
    UserState* user = User();
    if (user)
        user->SetEliteMatchComplete(eliteMatchIndex, matchCompleteStatus);
    Invoke(callback);
    return user != nullptr;
}

bool SetHasSeenPremiumStripService::SetHasSeenPremiumStrip(Action callback)
{
    UserState* user = User();
    if (user)
        user->SetPremiumStripsSeen();
    Invoke(callback);
    return user != nullptr;
}

bool SetKiipEnabledService::SetKiipEnabled(bool enabled, Action callback)
{
    UserState* user = User();
    if (user)
        user->SetKiipEnabled(enabled);
    Invoke(callback);
    return user != nullptr;
}

// Listeners are told before the save, so whatever they change in the player's state can still be
// part of it. The event is static and therefore shared by all instances of the service.
bool SetMaxDeckSizeService::SetMaxDeckSize(int deckSize)
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetMaxDeckSize(deckSize);
    MaxDeckSizeChanged.Raise();
    Save();
    return true;
}

bool SetMaxTeamValueService::SetMaxTeamValue(int maxTeamValue)
{
    UserState* user = User();
    if (user)
        user->SetMaxTeamValue(maxTeamValue);
    return user != nullptr;
}

bool SetNotificationUpsellStateService::SetNotificationUpsellState(int notifState)
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetNotificationUpsellState(notifState);
    UpsellStateSet.Raise();
    return true;
}

bool SetNUFPathProgressService::SetNUFPathProgress(int pathIndex, int progress, Action callback)
{
    UserState* user = User();
    if (user)
        user->SetNUFPathProgress(pathIndex, progress);
    Invoke(callback);
    return user != nullptr;
}

bool SetPVPEventPartitionService::SetPVPEventPartition(int partition, Action callback)
{
    UserState* user = User();
    if (user)
        user->SetPVPEventPartition(partition);
    Save();
    Invoke(callback);
    return user != nullptr;
}

bool SetSinglePlayerMatchIndexService::SetSinglePlayerMatchIndex(int matchIndex)
{
    UserState* user = User();
    if (user)
        user->SetSinglePlayerNextMatchIndex(matchIndex);
    return user != nullptr;
}

bool SetSociallyAuthenticatedFlagService::SetSociallyAuthenticatedFlag(Action callback)
{
    UserState* user = User();
    if (user)
        user->SetSociallyAuthenticatedFlag();
    Save();
    Invoke(callback);
    return user != nullptr;
}

// The save is requested even without a user state, when the result is false.
bool ToggleGUIDCloudSavesService::ToggleGUIDCloud(bool enabled)
{
    UserState* user = User();
    if (user)
        user->SetGUIDCloudSavesEnabled(enabled);
    Save();
    return user != nullptr;
}
