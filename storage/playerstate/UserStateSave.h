#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/SaveRecord.h"
#include "storage/playerstate/UserStateTypes.h"

/// The saved player state's fields, in declaration order: a plain copy of them is the record's
/// whole state.
struct UserStateValues
{
    static constexpr std::int32_t NUM_NUF_PATHS = 10;
    static constexpr std::int32_t NUM_DRAFT_TOKEN_SLOTS = 16;

    bool Initialised = false;
    std::int32_t Version = 0;
    std::int32_t MaxDeckSize = 0;
    std::int32_t RankCategory = 0;
    std::int32_t Purchases = 0;
    std::int32_t Ranking = 0;
    std::int32_t VictoryPoints = 0;
    std::int32_t MaxVictoryPoints = 0;
    std::int32_t Cash = 0;
    std::int32_t FriendshipPoints = 0;
    std::int32_t Fame = 0;
    std::int32_t PremiumCurrency = 0;
    std::int32_t Energy = 0;
    std::int32_t MaxEnergy = 0;
    std::int32_t FameLevel = 0;
    std::int32_t ChampionRings = 0;
    std::int32_t MaxTeamValue = 0;
    std::int64_t TimeLastEnergy = 0;
    std::string PvpLeaderboardName;
    std::int64_t PvpExpiryTime = 0;
    std::string PvpEventGuid;
    std::int32_t PvpEventPartition = 0;
    std::int32_t PreviousPvpEventPartition = 0;
    std::int32_t TeamMatchesPlayed = 0;
    std::int32_t TeamMinutesPlayed = 0;
    std::int32_t PowerPlaysWon = 0;
    std::int32_t PowerPlaysLost = 0;
    std::int32_t SpMatchesWon = 0;
    std::int32_t SpMatchesLost = 0;
    std::int32_t MpMatchesWon = 0;
    std::int32_t MpMatchesLost = 0;
    std::vector<std::int32_t> UnlockedStrips;
    std::int32_t MpMatchesThisTournament = 0;
    std::int32_t MpNumTournamentsEntered = 0;
    std::int32_t SocialUpsellCounter = 0;
    std::int32_t NextSocialUpsellSequenceTracker = 0;
    std::int64_t DailyDraftCooldownExpiry = 0;
    SaleType CurrentSaleType = SaleType::SALE_NONE;
    std::int64_t SaleExpiry = 0;
    bool HasHadNufSale = false;
    bool HasBoughtIap = false;
    bool KiipEnabled = false;
    std::int32_t GoldEarnedInitialValue = 0;
    std::int32_t GoldEarned = 0;
    std::int32_t GoldBought = 0;
    std::int32_t GoldEarnedIngame = 0;
    std::int32_t GoldSpent = 0;
    double RealCurrency = 0;
    bool HasBoughtSuperDraft = false;
    bool IsVipPlayer = false;
    bool IsSociallyAuthenticated = false;
    std::int32_t IapPoints = 0;
    std::int32_t SinglePlayerNextMatchIndex = 0;
    /// `MatchComplete` values; an elite match index minus 125 is the position.
    std::vector<std::int32_t> EliteMatchesCompleted;
    std::int32_t EliteNextMatchIndex = 0;
    /// One count per inventory item id.
    std::vector<std::int32_t> InventoryItems;
    std::vector<std::int32_t> DraftTokens = std::vector<std::int32_t>(NUM_DRAFT_TOKEN_SLOTS, 0);
    std::vector<std::int32_t> DraftTokensEarned = std::vector<std::int32_t>(NUM_DRAFT_TOKEN_SLOTS, 0);
    std::vector<std::int32_t> DraftTokensSpent = std::vector<std::int32_t>(NUM_DRAFT_TOKEN_SLOTS, 0);
    std::vector<std::int32_t> VariableXpCardValues;
    std::array<std::int32_t, NUM_NUF_PATHS> NUFPathProgress{};
    bool GuidCloudSavesEnabled = false;
    std::int32_t RedeemStage = 0;
    std::int32_t TimesYourCodeUsed = 0;
    std::int32_t TimesMessageReceived = 0;
    bool HasSeenPremiumStrips = false;
    bool HasCompletedNUF = false;
    bool AutoRecordEnabled = false;
    std::int32_t NotificationUpsellState = 0;
};

/// The saved player state ("DWK:us"): currencies, energy, fame, progress, season standing,
/// sales, counters and flags. Only UserState, the save manager and the cloud conflict code touch
/// it; one instance lives as long as the app.
///
/// Read and ReadOld first reset every field to its default and then read each member on its own:
/// a member that is missing or unreadable keeps the default and is logged by key. A text that is
/// no JSON object throws before anything changes.
class UserStateSave : public SaveRecord, public UserStateValues
{
public:
    static constexpr const char* GOLD_EARNED_INITIAL_VALUE = "geiv";
    static constexpr const char* GOLD_EARNED_ID = "eago";
    static constexpr const char* GOLD_BOUGHT_ID = "bgt";
    static constexpr const char* GOLD_EARNED_INGAME_ID = "eaig";
    static constexpr const char* GOLD_SPENT_ID = "spn";
    static constexpr const char* IAP_POINTS_ID = "iappts";
    static constexpr const char* VARIABLE_XP_CARD_VALUES = "vxpv";
    static constexpr const char* NUF_PATH_PROGRESS = "nuf_path_progress_{0:000}";

    /// A new player's salary cap; each fame level adds one.
    static constexpr std::int32_t BASE_MAX_TEAM_VALUE = 15;
    static constexpr std::int32_t NUM_ELITE_MATCHES = 124;
    /// Draft tokens of the earlier text form, ids 000 to 010.
    static constexpr std::int32_t NUM_OLD_DRAFT_TOKEN_SLOTS = 11;
    /// Digits of the earlier form's packed elite code, in place of "0".."9", "A".."R".
    static constexpr std::string_view ELITE_CODE_ALPHABET = "KX7MQ2BWZ5RTJ9HVC4NDL8GFP3YS";

    std::string PrintState() override;
    std::string Save() override;
    void Read(std::string_view content) override;
    void ReadOld(std::string_view content) override;
    void Reset() override;
    /// UserState reports every change it makes; so must any other code that writes a field.
    bool ReportsChanges() const override { return true; }
    /// A copy of the fields, which are the record's whole state (a read's closing step, keeping
    /// the variable XP cards in step, changes only them).
    std::unique_ptr<KeptState> KeepState() override;
    bool RestoreState(const KeptState& kept) override;

    /// Adds to Cash without a clamp; the game goes through UserState, which clamps.
    void AddCash(std::int32_t val);

    // The earlier form's packed elite code.
    /// Two-bit medals of every comma piece, in order, stopping at 124 values.
    static std::vector<std::int32_t> GetMatchCompleteFromString(std::string_view eliteString);
    static std::uint32_t DecodeInt(std::string_view encoded);
    /// Sixteen two-bit fields, lowest bits first.
    static std::array<std::int32_t, 16> UnpackLowerTwoBitsFromInt(std::uint32_t inValue);
    /// Each character through the code alphabet onto "0".."9", "A".."R"; others become '?'.
    static std::string Substitute(std::string_view src);
    /// Base-28 digits, most significant first, modulo 2^32; a non-digit adds 0 in its place.
    static std::uint32_t Base28To10(std::string_view str);

    /// Slot key of a new-user-flow path: "nuf_path_progress_" and the slot in three digits.
    static std::string NufPathProgressKey(std::int32_t slot);

private:
    // Members both text forms read the same way.
    void ReadCommonMembers(MemberReader& reader);
    void FitInventoryToTable(const std::vector<std::int32_t>& stored);
    void DeriveEliteNextMatchIndex();
};
