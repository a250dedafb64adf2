#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "storage/playerstate/UserStateTypes.h"

class UserStateSave;

/// The rules over the player state record: every read and change of currencies, energy, fame,
/// draft tokens, inventory, progress, season standing, sales, counters and flags goes through
/// here. It never saves; a caller that changes the state asks the save manager to save.
///
/// A component on the data controller's object. Every operation needs the record set first;
/// without one it throws std::logic_error. Indexed operations outside their limits (paths 0-9,
/// an inventory id inside the list, an index inside the lists) read 0 and change nothing.
class UserState : public engine::Behaviour
{
public:
    UserState() = default;

    /// The player state record, shared with the save manager that binds it to "DWK:us".
    const std::shared_ptr<UserStateSave>& GetUserStateSave() const { return m_userStateSave; }
    void SetUserStateSave(std::shared_ptr<UserStateSave> record)
    {
        m_userStateSave = std::move(record);
        ++s_recordBindings;
    }
    /// Moves on whenever any player state is given another record: with AllReports, what was
    /// read from player states still holds while both stand still.
    static std::uint64_t RecordBindings() { return s_recordBindings; }

    /// The fame level, counted from 1, at which multiplayer opens.
    std::int32_t multiplayerFameLevelUnlocked = 4;
    /// The cap of the social upsell spacing.
    std::int32_t m_SocialUpsellFibonacciCap = 12;

    static constexpr std::int32_t MAX_CASH = 999'999'999;
    static constexpr std::int32_t MAX_FRIENDSHIP_POINTS = 99'999;
    static constexpr std::int32_t MAX_PREMIUM_CURRENCY = 99'999'999;
    static constexpr std::int32_t MAX_VARIABLE_XP_CARD_VALUE = 100'000;
    /// Most variable XP card values kept in step with the inventory count; a damaged count
    /// above it is lowered to it rather than filling memory.
    static constexpr std::int32_t MAX_VARIABLE_XP_CARDS = 100'000;
    /// An elite match index minus this is its position in the elite progress.
    static constexpr std::int32_t ELITE_MATCH_INDEX_OFFSET = 125;

    /// Brings the list to exactly `size` elements: default values appended, or the end removed.
    template <class T>
    static void listResize(std::vector<T>& list, std::int32_t size)
    {
        list.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
    }

    // Plain reads.
    std::int32_t GetCash() const;
    std::int32_t GetPremiumCurrency() const;
    std::int32_t GetFriendshipPoints() const;
    std::int32_t GetEnergy() const;
    std::int32_t GetMaxEnergy() const;
    std::int32_t GetFame() const;
    std::int32_t GetFameLevel() const;
    std::int32_t GetMaxTeamValue() const;
    std::int32_t GetMaxDeckSize() const;
    std::int32_t GetRank() const;
    std::int32_t GetPoints() const;
    std::int32_t GetNumVIPPoints() const;
    std::int32_t GetNumPurchases() const;
    double GetRealCurrency() const;
    std::int64_t GetTimeSinceLastEnergy() const;
    /// The low 32 bits of the stored expiry.
    std::int32_t GetDailyDraftCooldownExpiry() const;
    SaleType GetSaleType() const;
    std::int64_t GetSaleExpiryTime() const;
    bool HasBoughtIAP() const;
    std::string GetLeaderboardName() const;
    std::string GetPVPEventGUID() const;
    std::int64_t GetPVPEventExpiryTime() const;
    std::int32_t GetPVPEventPartition() const;
    std::int32_t GetPreviousPVPEventPartition() const;
    std::int32_t GetMultiplayerMatchesThisTournament() const;
    std::int32_t GetNumTournamentsEntered() const;
    std::int32_t GetTeamMatchesPlayed() const;
    std::int32_t GetTeamMinutesPlayed() const;
    std::int32_t GetTeamPowerPlaysWon() const;
    std::int32_t GetTeamPowerPlaysLost() const;
    std::int32_t GetSinglePlayerMatchesWon() const;
    std::int32_t GetSinglePlayerMatchesLost() const;
    std::int32_t GetMultiPlayerMatchesWon() const;
    std::int32_t GetMultiPlayerMatchesLost() const;
    std::int32_t GetSinglePlayerNextMatchIndex() const;
    std::int32_t GetChampionshipRings() const;
    std::int32_t GetTimesYourCodeUsed() const;
    std::int32_t GetNotificationUpsellState() const;
    bool IsSociallyAuthenticated() const;
    bool GetHasCompletedNUF() const;
    bool IsAutoRecordMatchesEnabled() const;
    bool HasSeenPremiumStrips() const;
    bool GUIDCloudSavesEnabled() const;
    std::int32_t GetNUFPathProgress(std::int32_t path) const;
    std::int32_t GetNumInventoryItem(std::int32_t itemId) const;
    std::int32_t GetNumVariableXPCards() const;
    /// The record's own list; valid as long as the record.
    const std::vector<std::int32_t>& GetVariableXPCards() const;
    bool IsStripUnlocked(std::int32_t stripID) const;
    std::vector<std::int32_t> GetEliteMatchCompleteStatuses() const;
    /// Rows of the single-player matches table.
    std::int32_t GetSinglePlayerCampaingMatches() const;

    // Plain writes.
    void SetFame(std::int32_t fame);
    void SetMaxTeamValue(std::int32_t value);
    void SetMaxDeckSize(std::int32_t size);
    void SetRanking(std::int32_t ranking);
    void SetIAPPoints(std::int32_t points);
    void SetChampionshipRings(std::int32_t rings);
    void SetSinglePlayerNextMatchIndex(std::int32_t index);
    void SetEliteNextMatchIndex(std::int32_t index);
    void SetTimeSinceLastEnergy(std::int64_t time);
    void SetDailyDraftCooldownExpiry(std::int32_t expiry);
    void SetTeamMatchesPlayed(std::int32_t value);
    void SetTeamMinutesPlayed(std::int32_t value);
    void SetTeamPowerPlaysWon(std::int32_t value);
    void SetTeamPowerPlaysLost(std::int32_t value);
    void SetSinglePlayerMatchesWon(std::int32_t value);
    void SetSinglePlayerMatchesLost(std::int32_t value);
    void SetMultiPlayerMatchesWon(std::int32_t value);
    void SetMultiPlayerMatchesLost(std::int32_t value);
    void SetMultiplayerMatchesThisTournament(std::int32_t value);
    void SetNumTournamentsEntered(std::int32_t value);
    void SetPVPLeaderboardName(std::string name);
    void SetPVPEventGuid(std::string guid);
    void SetPVPEventExpiryTime(std::int64_t time);
    void SetPVPEventPartition(std::int32_t partition);
    void SetPreviousPVPEventPartition(std::int32_t partition);
    void SetNotificationUpsellState(std::int32_t state);
    void SetGUIDCloudSavesEnabled(bool enabled);
    void SetAutoRecordEnabled(bool enabled);
    void SetKiipEnabled(bool enabled);
    void SetNUFPathProgress(std::int32_t pathIndex, std::int32_t progress);
    void SetSociallyAuthenticatedFlag();
    void SetPremiumStripsSeen();
    void OnBoughtSuperDraft();
    void IncrementPurchases();
    /// Appends without checking for a duplicate.
    void SetStripUnlocked(std::int32_t stripId);
    void AddVariableXPCard(std::int32_t xpValue);
    void RemoveVariableXPCard(std::int32_t xpCardIndex);

    // Currencies.
    void SetCash(std::int32_t cash);
    void SetFriendshipPoints(std::int32_t fp);
    void SetEnergy(std::int32_t energy);
    /// Clamps, and books the requested difference as gold earned (in game too) or spent.
    void SetPremiumCurrency(std::int32_t currency);
    /// Moves gold between the bought and the earned-in-game counts; their sum stays.
    void SetGoldBought(std::int32_t amount);

    // Stats by exact, case-sensitive name: "FAME_POINTS", "CASH", "FRIENDSHIP_POINTS", "ENERGY",
    // "PREMIUM_CURRENCY", "PREMIUM_CURRENCY_BOUGHT", "IAP_POINTS".
    /// -1 for any other name.
    std::int32_t GetStat(std::string_view stat) const;
    /// With the clamps of the setters; any other name changes nothing.
    void SetStat(std::string_view stat, std::int32_t value);
    void AddStat(std::string_view stat, std::int32_t value);

    // Fame.
    /// Raising the level spends the fame of each level passed; lowering it (or 0) clears fame.
    /// Either way energy refills to the new maximum.
    void SetFameLevel(std::int32_t newLevel);
    void OnFameLevelUp();
    bool IsMulitplayerUnlocked() const;
    bool ShowSocialUpsell() const;

    // Draft tokens; token id i is row i of the draft tokens table.
    std::int32_t GetNumDraftTokens(DraftType draft_type) const;
    std::int32_t GetNumFriendDraftTokens() const;
    std::int32_t GetNumPremiumDraftTokens() const;
    std::int32_t GetNumSuperDraftTokens() const;
    std::int32_t GetNumChampionDraftTokens() const;
    std::int32_t GetNumFriendFiveDraftTokens() const;
    std::int32_t GetNumAllGoldDraftTokens() const;
    /// The id of the first held token of that type (look its row up in the draft tokens table),
    /// or none.
    std::optional<std::int32_t> GetFirstDraftTokenOfType(DraftType draft_type) const;
    /// A change that would carry the held count, or the earned or spent tally, past the int
    /// range is refused: false, nothing changed. Ids below 0 or beyond the arrays change nothing.
    bool AddDraftToken(std::int32_t token_id, std::int32_t num_added);
    /// Whether every change, applied in order, stays within the int range (see AddDraftToken).
    bool CanAddDraftTokens(const std::vector<std::pair<std::int32_t, std::int32_t>>& changes) const;
    std::int32_t GetNumDraftTokensSpent(std::int32_t draftTokenId) const;

    // Inventory and variable XP cards.
    void AddInventoryItem(std::int32_t itemId, std::int32_t numAdded);
    /// 1 outside the list; otherwise the value clamped to 1..100,000.
    std::int32_t GetVariableXPCardValue(std::int32_t xp_card_index) const;
    /// Keeps the variable XP card inventory count and the list of their values in step.
    void ValidateVariableXPCards();

    // Campaign and elite progress.
    void SetEliteMatchComplete(std::int32_t index, MatchComplete complete_state);
    MatchComplete GetEliteMatchCompleteStatus(std::int32_t index) const;

    // Sales and the first purchase.
    void StartNewSale(SaleType sale_type, std::int64_t expiry);
    /// Closes an expired first-time offer on the way.
    bool HasHadFirstTimeOfferSale();
    void OnFirstIAPPurchase();
    bool ShowFirstTimeOffer() const;

private:
    const UserStateSave& Record() const;
    /// The record for a change: reports it, so every non-const member reports what it may change.
    UserStateSave& Record();

    std::shared_ptr<UserStateSave> m_userStateSave;
    static inline std::uint64_t s_recordBindings = 0;
};
