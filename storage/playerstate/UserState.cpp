/*
 * Reads and changes the player's progress, all of which lives in one UserStateSave record reached
 * through Record(). Const methods get the plain overload, while the others get the one that marks
 * the record changed. Many setters store their value as given, but the currency and energy setters
 * clamp it, and the stat methods pick one of these by name. Other methods keep related fields in
 * step: fame level with energy and team value, draft tokens held with those earned and spent, card
 * values with the inventory count. Table sizes, token types and the server time come from
 * PlayerStateServices, which has fallbacks when no provider is set.
 */
#include "storage/playerstate/UserState.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "core/game/DWKConstants.h"
#include "engine/Console.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// The counters wrap on overflow as they always have, instead of being undefined.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    // Unsigned addition wraps by definition where signed overflow is undefined: 2147483647 + 1
    // gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

// Callers test an index here before casting it to an unsigned type; a negative index and one equal
// to the size both fail.
template <class T>
bool InRange(const T& list, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

constexpr std::int32_t NUM_DRAFT_TOKEN_SLOTS = UserStateSave::NUM_DRAFT_TOKEN_SLOTS;

}  // namespace

// The overload that const methods get. It leaves the record unmarked, so reading causes no change
// to be noted, and it throws when no record is attached.
const UserStateSave& UserState::Record() const
{
    if (!m_userStateSave)
        throw std::logic_error("UserState has no UserStateSave record");
    return *m_userStateSave;
}

// The overload that non-const methods get. It marks the record before the caller writes, and does
// so even if the caller then changes nothing. Fetch the record again for a later change: writing
// through a reference kept from earlier does not mark it a second time.
UserStateSave& UserState::Record()
{
    if (!m_userStateSave)
        throw std::logic_error("UserState has no UserStateSave record");
    m_userStateSave->MarkChanged();
    return *m_userStateSave;
}

std::int32_t UserState::GetCash() const { return Record().Cash; }
std::int32_t UserState::GetPremiumCurrency() const { return Record().PremiumCurrency; }
std::int32_t UserState::GetFriendshipPoints() const { return Record().FriendshipPoints; }
std::int32_t UserState::GetEnergy() const { return Record().Energy; }
std::int32_t UserState::GetMaxEnergy() const { return Record().MaxEnergy; }
std::int32_t UserState::GetFame() const { return Record().Fame; }
std::int32_t UserState::GetFameLevel() const { return Record().FameLevel; }
std::int32_t UserState::GetMaxTeamValue() const { return Record().MaxTeamValue; }
std::int32_t UserState::GetMaxDeckSize() const { return Record().MaxDeckSize; }
std::int32_t UserState::GetRank() const { return Record().Ranking; }
std::int32_t UserState::GetPoints() const { return Record().MaxVictoryPoints; }
std::int32_t UserState::GetNumVIPPoints() const { return Record().IapPoints; }
std::int32_t UserState::GetNumPurchases() const { return Record().Purchases; }
double UserState::GetRealCurrency() const { return Record().RealCurrency; }
std::int64_t UserState::GetTimeSinceLastEnergy() const { return Record().TimeLastEnergy; }
std::int32_t UserState::GetDailyDraftCooldownExpiry() const
{
    return static_cast<std::int32_t>(Record().DailyDraftCooldownExpiry);
}
SaleType UserState::GetSaleType() const { return Record().CurrentSaleType; }
std::int64_t UserState::GetSaleExpiryTime() const { return Record().SaleExpiry; }
bool UserState::HasBoughtIAP() const { return Record().HasBoughtIap; }
std::string UserState::GetLeaderboardName() const { return Record().PvpLeaderboardName; }
std::string UserState::GetPVPEventGUID() const { return Record().PvpEventGuid; }
std::int64_t UserState::GetPVPEventExpiryTime() const { return Record().PvpExpiryTime; }
std::int32_t UserState::GetPVPEventPartition() const { return Record().PvpEventPartition; }
std::int32_t UserState::GetPreviousPVPEventPartition() const { return Record().PreviousPvpEventPartition; }
std::int32_t UserState::GetMultiplayerMatchesThisTournament() const { return Record().MpMatchesThisTournament; }
std::int32_t UserState::GetNumTournamentsEntered() const { return Record().MpNumTournamentsEntered; }
std::int32_t UserState::GetTeamMatchesPlayed() const { return Record().TeamMatchesPlayed; }
std::int32_t UserState::GetTeamMinutesPlayed() const { return Record().TeamMinutesPlayed; }
std::int32_t UserState::GetTeamPowerPlaysWon() const { return Record().PowerPlaysWon; }
std::int32_t UserState::GetTeamPowerPlaysLost() const { return Record().PowerPlaysLost; }
std::int32_t UserState::GetSinglePlayerMatchesWon() const { return Record().SpMatchesWon; }
std::int32_t UserState::GetSinglePlayerMatchesLost() const { return Record().SpMatchesLost; }
std::int32_t UserState::GetMultiPlayerMatchesWon() const { return Record().MpMatchesWon; }
std::int32_t UserState::GetMultiPlayerMatchesLost() const { return Record().MpMatchesLost; }
std::int32_t UserState::GetSinglePlayerNextMatchIndex() const { return Record().SinglePlayerNextMatchIndex; }
std::int32_t UserState::GetChampionshipRings() const { return Record().ChampionRings; }
std::int32_t UserState::GetTimesYourCodeUsed() const { return Record().TimesYourCodeUsed; }
std::int32_t UserState::GetNotificationUpsellState() const { return Record().NotificationUpsellState; }
bool UserState::IsSociallyAuthenticated() const { return Record().IsSociallyAuthenticated; }
bool UserState::GetHasCompletedNUF() const { return Record().HasCompletedNUF; }
bool UserState::IsAutoRecordMatchesEnabled() const { return Record().AutoRecordEnabled; }
bool UserState::HasSeenPremiumStrips() const { return Record().HasSeenPremiumStrips; }
bool UserState::GUIDCloudSavesEnabled() const { return Record().GuidCloudSavesEnabled; }

std::int32_t UserState::GetNUFPathProgress(std::int32_t path) const
{
    // A path outside the stored list reads as 0, the same as a path without progress.
    return InRange(Record().NUFPathProgress, path) ? Record().NUFPathProgress[static_cast<std::size_t>(path)] : 0;
}

std::int32_t UserState::GetNumInventoryItem(std::int32_t itemId) const
{
    return InRange(Record().InventoryItems, itemId) ? Record().InventoryItems[static_cast<std::size_t>(itemId)] : 0;
}

// Counts the stored card values, not the inventory count of the card. The two can differ until
// ValidateVariableXPCards brings them together.
std::int32_t UserState::GetNumVariableXPCards() const
{
    return static_cast<std::int32_t>(Record().VariableXpCardValues.size());
}

// Hands out the record's own vector, not a copy, so adding or removing a card can invalidate
// elements and iterators taken from it.
const std::vector<std::int32_t>& UserState::GetVariableXPCards() const { return Record().VariableXpCardValues; }

bool UserState::IsStripUnlocked(std::int32_t stripID) const
{
    const std::vector<std::int32_t>& strips = Record().UnlockedStrips;
    return std::find(strips.begin(), strips.end(), stripID) != strips.end();
}

std::vector<std::int32_t> UserState::GetEliteMatchCompleteStatuses() const { return Record().EliteMatchesCompleted; }

// Comes from the game tables and not from the record, so it needs no record and gives 0 while no
// tables are set.
std::int32_t UserState::GetSinglePlayerCampaingMatches() const { return PlayerStateServices::NumSinglePlayerMatches(); }

// The plain setters from here to SetKiipEnabled store what they are given, without a range check
// and without touching related fields. SetFame, for one, leaves FameLevel alone even if the new
// fame would pay for another level.
void UserState::SetFame(std::int32_t fame) { Record().Fame = fame; }
void UserState::SetMaxTeamValue(std::int32_t value) { Record().MaxTeamValue = value; }
void UserState::SetMaxDeckSize(std::int32_t size) { Record().MaxDeckSize = size; }
void UserState::SetRanking(std::int32_t ranking) { Record().Ranking = ranking; }
void UserState::SetIAPPoints(std::int32_t points) { Record().IapPoints = points; }
void UserState::SetChampionshipRings(std::int32_t rings) { Record().ChampionRings = rings; }
void UserState::SetSinglePlayerNextMatchIndex(std::int32_t index) { Record().SinglePlayerNextMatchIndex = index; }
void UserState::SetEliteNextMatchIndex(std::int32_t index) { Record().EliteNextMatchIndex = index; }
void UserState::SetTimeSinceLastEnergy(std::int64_t time) { Record().TimeLastEnergy = time; }
void UserState::SetDailyDraftCooldownExpiry(std::int32_t expiry) { Record().DailyDraftCooldownExpiry = expiry; }
void UserState::SetTeamMatchesPlayed(std::int32_t value) { Record().TeamMatchesPlayed = value; }
void UserState::SetTeamMinutesPlayed(std::int32_t value) { Record().TeamMinutesPlayed = value; }
void UserState::SetTeamPowerPlaysWon(std::int32_t value) { Record().PowerPlaysWon = value; }
void UserState::SetTeamPowerPlaysLost(std::int32_t value) { Record().PowerPlaysLost = value; }
void UserState::SetSinglePlayerMatchesWon(std::int32_t value) { Record().SpMatchesWon = value; }
void UserState::SetSinglePlayerMatchesLost(std::int32_t value) { Record().SpMatchesLost = value; }
void UserState::SetMultiPlayerMatchesWon(std::int32_t value) { Record().MpMatchesWon = value; }
void UserState::SetMultiPlayerMatchesLost(std::int32_t value) { Record().MpMatchesLost = value; }
void UserState::SetMultiplayerMatchesThisTournament(std::int32_t value) { Record().MpMatchesThisTournament = value; }
void UserState::SetNumTournamentsEntered(std::int32_t value) { Record().MpNumTournamentsEntered = value; }
void UserState::SetPVPLeaderboardName(std::string name) { Record().PvpLeaderboardName = std::move(name); }
void UserState::SetPVPEventGuid(std::string guid) { Record().PvpEventGuid = std::move(guid); }
void UserState::SetPVPEventExpiryTime(std::int64_t time) { Record().PvpExpiryTime = time; }
void UserState::SetPVPEventPartition(std::int32_t partition) { Record().PvpEventPartition = partition; }
void UserState::SetPreviousPVPEventPartition(std::int32_t partition) { Record().PreviousPvpEventPartition = partition; }
void UserState::SetNotificationUpsellState(std::int32_t state) { Record().NotificationUpsellState = state; }
void UserState::SetGUIDCloudSavesEnabled(bool enabled) { Record().GuidCloudSavesEnabled = enabled; }
void UserState::SetAutoRecordEnabled(bool enabled) { Record().AutoRecordEnabled = enabled; }
void UserState::SetKiipEnabled(bool enabled) { Record().KiipEnabled = enabled; }

void UserState::SetNUFPathProgress(std::int32_t pathIndex, std::int32_t progress)
{
    // An unknown path is ignored and does not grow the list.
    if (InRange(Record().NUFPathProgress, pathIndex))
        Record().NUFPathProgress[static_cast<std::size_t>(pathIndex)] = progress;
}

void UserState::SetSociallyAuthenticatedFlag() { Record().IsSociallyAuthenticated = true; }
void UserState::SetPremiumStripsSeen() { Record().HasSeenPremiumStrips = true; }
void UserState::OnBoughtSuperDraft() { Record().HasBoughtSuperDraft = true; }
void UserState::IncrementPurchases() { Record().Purchases = WrapAdd(Record().Purchases, 1); }
// Adds the id without looking for an earlier one; IsStripUnlocked only asks whether the id is
// present, so a repeat does not change its answer.
void UserState::SetStripUnlocked(std::int32_t stripId) { Record().UnlockedStrips.push_back(stripId); }
void UserState::AddVariableXPCard(std::int32_t xpValue) { Record().VariableXpCardValues.push_back(xpValue); }

// Later cards move down one place, so indexes held by the caller shift: removing index 1 of {10,
// 20, 30} puts 30 at index 1. The inventory count is not touched. Lower it as well before calling
// ValidateVariableXPCards, or that method fills the list up again to the old count.
void UserState::RemoveVariableXPCard(std::int32_t xpCardIndex)
{
    std::vector<std::int32_t>& values = Record().VariableXpCardValues;
    if (InRange(values, xpCardIndex))
        values.erase(values.begin() + xpCardIndex);
}

void UserState::SetCash(std::int32_t cash) { Record().Cash = Clamp(cash, 0, MAX_CASH); }

void UserState::SetFriendshipPoints(std::int32_t fp)
{
    Record().FriendshipPoints = Clamp(fp, 0, MAX_FRIENDSHIP_POINTS);
}

void UserState::SetEnergy(std::int32_t energy)
{
    // The upper bound is the stored MaxEnergy, so when both change, the maximum has to be set
    // first.
    Record().Energy = Clamp(energy, 0, Record().MaxEnergy);
}

void UserState::SetPremiumCurrency(std::int32_t currency)
{
    UserStateSave& save = Record();
    // The difference is taken from the request, before the clamp.
    const std::int32_t difference = WrapSub(currency, save.PremiumCurrency);
    save.PremiumCurrency = Clamp(currency, 0, MAX_PREMIUM_CURRENCY);
    // From a balance of 100, a request for 130 adds 30 to both earned counters, and a request for
    // 40 gives a difference of -60, which the subtraction below turns into 60 more spent. An
    // unchanged balance takes the second branch and adds 0.
    if (difference >= 1)
    {
        save.GoldEarned = WrapAdd(save.GoldEarned, difference);
        save.GoldEarnedIngame = WrapAdd(save.GoldEarnedIngame, difference);
    }
    else
    {
        save.GoldSpent = WrapSub(save.GoldSpent, difference);
    }
}

void UserState::SetGoldBought(std::int32_t amount)
{
    UserStateSave& save = Record();
    // Moves gold between the bought and in-game counters while their sum stays the same. With 100
    // in-game and 20 bought, setting 50 bought gives 100 + 20 - 50 = 70 in-game, still 120
    // together. The old GoldBought is needed here, so it may be overwritten only afterwards.
    save.GoldEarnedIngame = WrapSub(WrapAdd(save.GoldEarnedIngame, save.GoldBought), amount);
    save.GoldBought = amount;
}

std::int32_t UserState::GetStat(std::string_view stat) const
{
    const UserStateSave& save = Record();
    if (stat == "FAME_POINTS")
        return save.Fame;
    if (stat == "CASH")
        return save.Cash;
    if (stat == "FRIENDSHIP_POINTS")
        return save.FriendshipPoints;
    if (stat == "ENERGY")
        return save.Energy;
    if (stat == "PREMIUM_CURRENCY")
        return save.PremiumCurrency;
    if (stat == "PREMIUM_CURRENCY_BOUGHT")
        return save.GoldBought;
    if (stat == "IAP_POINTS")
        return save.IapPoints;
    // An unknown name reads as -1. SetStat knows the same names and ignores others, so AddStat
    // with an unknown name writes nothing.
    return -1;
}

// Goes through the individual setters where they do more than store: cash, friendship points,
// energy and premium currency are clamped, and the gold counters follow. Fame and IAP points are
// stored as given. A stat added here needs its counterpart in GetStat, since AddStat uses both.
void UserState::SetStat(std::string_view stat, std::int32_t value)
{
    if (stat == "FAME_POINTS")
        Record().Fame = value;
    else if (stat == "CASH")
        SetCash(value);
    else if (stat == "FRIENDSHIP_POINTS")
        SetFriendshipPoints(value);
    else if (stat == "ENERGY")
        SetEnergy(value);
    else if (stat == "PREMIUM_CURRENCY")
        SetPremiumCurrency(value);
    else if (stat == "PREMIUM_CURRENCY_BOUGHT")
        SetGoldBought(value);
    else if (stat == "IAP_POINTS")
        Record().IapPoints = value;
}

void UserState::AddStat(std::string_view stat, std::int32_t value)
{
    // Saturates: a sum that wrapped would turn a full balance negative, and the clamp then into 0.
    const std::int64_t sum = std::int64_t{GetStat(stat)} + value;
    // The sum is held to the int range before SetStat applies the stat's own limits. Fame of
    // 2,000,000,000 plus 1,000,000,000 is stored as 2147483647.
    SetStat(stat, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max())));
}

// Moves the player to a level and refills energy. Going down, or to level 0, drops all fame; going
// up pays for each level passed out of the fame held; staying on the same level above 0 keeps it.
// From level 0 with 40 fame, going to level 2 costs 6 and then 29, which leaves 5.
void UserState::SetFameLevel(std::int32_t newLevel)
{
    UserStateSave& save = Record();
    if (newLevel == 0 || newLevel < save.FameLevel)
    {
        save.FameLevel = newLevel;
        save.Fame = 0;
    }
    else
    {
        // Counting up reaches newLevel because the branch above has taken the lower levels;
        // without that branch the loop would have to wrap around the int range.
        while (save.FameLevel != newLevel)
        {
            save.Fame = WrapSub(save.Fame, ProgressionCurves::GetRequiredFameForNextLevel(WrapAdd(save.FameLevel, 1)));
            save.FameLevel = WrapAdd(save.FameLevel, 1);
        }
        // The loop does not stop when the fame runs out: with 20 fame, going from level 0 to 2
        // gives 20 - 6 - 29 = -15, which becomes 0.
        if (save.Fame < 0)
            save.Fame = 0;
    }
    // The limits are worked out from the level, so level 10 gives a maximum energy of 24.
    // OnFameLevelUp repeats these three steps, so a changed formula has to be changed in both
    // places.
    save.MaxEnergy = WrapAdd(newLevel, 14);
    save.Energy = save.MaxEnergy;
    save.MaxTeamValue = WrapAdd(newLevel, UserStateSave::BASE_MAX_TEAM_VALUE);
}

// Refreshes what depends on the level, using the FameLevel already stored. It neither raises the
// level nor takes fame, so the new level has to be in the record before the call.
void UserState::OnFameLevelUp()
{
    UserStateSave& save = Record();
    save.MaxEnergy = WrapAdd(save.FameLevel, 14);
    save.Energy = save.MaxEnergy;
    save.MaxTeamValue = WrapAdd(save.FameLevel, UserStateSave::BASE_MAX_TEAM_VALUE);
}

bool UserState::IsMulitplayerUnlocked() const
{
    const UserStateSave& save = Record();
    // The stored level counts from 0 and the threshold from 1: a threshold of 5 would be met at
    // stored level 4. A single multiplayer match, won or lost, unlocks it at any level.
    return WrapAdd(save.FameLevel, 1) >= multiplayerFameLevelUnlocked || WrapAdd(save.MpMatchesWon, save.MpMatchesLost) > 0;
}

bool UserState::ShowSocialUpsell() const
{
    const UserStateSave& save = Record();
    // The tracker picks a Fibonacci number as the spacing, up to the cap: a tracker of 4 gives 5,
    // or 3 if the cap were 3. The counter has to equal the spacing exactly, so a counter already
    // past it does not show the upsell.
    const std::int32_t spacing =
        std::min(ProgressionCurves::ComputeFibonacciForNthTerm(save.NextSocialUpsellSequenceTracker), m_SocialUpsellFibonacciCap);
    return save.SocialUpsellCounter == spacing;
}

std::int32_t UserState::GetNumDraftTokens(DraftType draft_type) const
{
    const std::vector<std::int32_t>& tokens = Record().DraftTokens;
    const std::int32_t rows = PlayerStateServices::NumDraftTokens();
    std::int32_t total = 0;
    // The token id is the index both in the table and in the held counts, so the walk ends with
    // the shorter of the two. Without tables there are no rows and the total is 0.
    for (std::int32_t i = 0; i < rows && InRange(tokens, i); ++i)
    {
        // A row without a type never equals draft_type, so it is passed over. With rows of type
        // Friend, Super, Friend and counts 2, 5, 1, the total for Friend is 3.
        if (PlayerStateServices::DraftTokenType(i) == draft_type)
            total = WrapAdd(total, tokens[static_cast<std::size_t>(i)]);
    }
    return total;
}

std::int32_t UserState::GetNumFriendDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypeFriend); }
std::int32_t UserState::GetNumPremiumDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypePremium); }
std::int32_t UserState::GetNumSuperDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypeSuper); }
std::int32_t UserState::GetNumChampionDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypeChampion); }
std::int32_t UserState::GetNumFriendFiveDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypeFriend5); }
std::int32_t UserState::GetNumAllGoldDraftTokens() const { return GetNumDraftTokens(DraftType::DraftTypeAllGold); }

std::optional<std::int32_t> UserState::GetFirstDraftTokenOfType(DraftType draft_type) const
{
    const std::vector<std::int32_t>& tokens = Record().DraftTokens;
    const std::int32_t rows = PlayerStateServices::NumDraftTokens();
    for (std::int32_t i = 0; i < rows && InRange(tokens, i); ++i)
    {
        const std::optional<DraftType> type = PlayerStateServices::DraftTokenType(i);
        // A row without a type ends this search, while GetNumDraftTokens carries on past it.
        if (!type)
            return std::nullopt;
        // Gives the lowest id of the type with at least one token held. Id 0 is a valid result, so
        // callers should test the optional and not the number.
        if (*type == draft_type && tokens[static_cast<std::size_t>(i)] > 0)
            return i;
    }
    return std::nullopt;
}

// Tries a batch of changes on copies of the counts and leaves the record alone. Changes are taken
// in the given order, as if AddDraftToken were called for each one.
bool UserState::CanAddDraftTokens(const std::vector<std::pair<std::int32_t, std::int32_t>>& changes) const
{
    const UserStateSave& save = Record();
    // The arrays grow to the slot count on the first change, so those ids are in range.
    const std::size_t slots = std::max(save.DraftTokens.size(), static_cast<std::size_t>(NUM_DRAFT_TOKEN_SLOTS));
    // The three arrays can differ in length; an id past the end of one counts as 0 there.
    const auto at = [](const std::vector<std::int32_t>& list, std::size_t id) -> long long {
        return id < list.size() ? list[id] : 0;
    };
    // Held, earned and spent per id, as the changes leave them.
    std::map<std::int32_t, std::array<long long, 3>> counts;
    constexpr long long LARGEST = std::numeric_limits<std::int32_t>::max();
    for (const auto& [tokenId, change] : changes) {
        // These are the ids that AddDraftToken ignores, so they cannot make the batch fail.
        if (tokenId < 0 || static_cast<std::size_t>(tokenId) >= slots)
            continue;
        const auto id = static_cast<std::size_t>(tokenId);
        // The stored counts are read only when an id first appears, and later changes to it
        // continue from the running totals. With 2147483640 earned, two changes of +5 to one id
        // fail together though either would fit alone.
        auto [it, added] = counts.try_emplace(
            tokenId, std::array<long long, 3>{at(save.DraftTokens, id), at(save.DraftTokensEarned, id), at(save.DraftTokensSpent, id)});
        auto& [held, earned, spent] = it->second;
        // Held tokens stop at 0 after each change, so order matters: 2 held with -5 and then +3
        // ends at 3, not 0.
        held = std::max(0LL, held + change);
        if (change > 0)
            earned += change;
        else
            spent -= change;
        // Checked after each change, so a batch that passes the limit midway fails even if a later
        // change would bring the count back.
        if (held > LARGEST || earned > LARGEST || spent > LARGEST)
            return false;
    }
    return true;
}

// Adds tokens, or spends them when num_added is negative. False means a count would pass the int
// range and nothing was changed. True can also mean the id was ignored, so it does not prove that
// a token was added.
bool UserState::AddDraftToken(std::int32_t token_id, std::int32_t num_added)
{
    if (token_id < 0)
        return true;
    if (!CanAddDraftTokens({{token_id, num_added}}))
        return false;
    // Taken only after the checks, so a refused change leaves the record unmarked.
    UserStateSave& save = Record();
    for (std::vector<std::int32_t>* tokens : {&save.DraftTokens, &save.DraftTokensEarned, &save.DraftTokensSpent})
    {
        // Only arrays shorter than the slot count are resized; a longer one keeps its length and
        // its extra ids stay usable.
        if (tokens->size() <= static_cast<std::size_t>(NUM_DRAFT_TOKEN_SLOTS - 1))
            listResize(*tokens, NUM_DRAFT_TOKEN_SLOTS);
    }
    if (!InRange(save.DraftTokens, token_id))
        return true;
    const auto id = static_cast<std::size_t>(token_id);
    // Checked above: none of these passes the int range.
    save.DraftTokens[id] = static_cast<std::int32_t>(std::max(0LL, static_cast<long long>(save.DraftTokens[id]) + num_added));
    // A stored text may hold shorter count arrays than held tokens; grow them so the count lands.
    std::vector<std::int32_t>& counter = num_added > 0 ? save.DraftTokensEarned : save.DraftTokensSpent;
    if (counter.size() <= id)
        counter.resize(id + 1, 0);
    // A negative num_added is subtracted, so the spent count goes up: adding 2 and then -1 to an
    // id raises earned by 2 and spent by 1.
    counter[id] = static_cast<std::int32_t>(num_added > 0 ? static_cast<long long>(counter[id]) + num_added
                                                          : static_cast<long long>(counter[id]) - num_added);
    return true;
}

std::int32_t UserState::GetNumDraftTokensSpent(std::int32_t draftTokenId) const
{
    const std::vector<std::int32_t>& spent = Record().DraftTokensSpent;
    return InRange(spent, draftTokenId) ? spent[static_cast<std::size_t>(draftTokenId)] : 0;
}

void UserState::AddInventoryItem(std::int32_t itemId, std::int32_t numAdded)
{
    std::vector<std::int32_t>& items = Record().InventoryItems;
    // The list is not grown for an unknown id; the change is dropped.
    if (!InRange(items, itemId))
        return;
    std::int32_t& count = items[static_cast<std::size_t>(itemId)];
    // A removal larger than the stock leaves 0: 3 held with -5 added gives 0, not -2.
    count = std::max(0, WrapAdd(count, numAdded));
}

std::int32_t UserState::GetVariableXPCardValue(std::int32_t xp_card_index) const
{
    const std::vector<std::int32_t>& values = Record().VariableXpCardValues;
    // A missing card is worth 1, the same as the lowest value a stored card can read as. The clamp
    // applies to the result only, so a stored 0 reads as 1 and stays 0 in the record.
    if (!InRange(values, xp_card_index))
        return 1;
    return Clamp(values[static_cast<std::size_t>(xp_card_index)], 1, MAX_VARIABLE_XP_CARD_VALUE);
}

// Brings the inventory count of the variable XP card and the list of card values to the same
// number. The larger side wins, within the card limit, so no stored value is thrown away: 3 values
// with a count of 2 raise the count to 3.
void UserState::ValidateVariableXPCards()
{
    UserStateSave& save = Record();
    // Without the variable XP card's row there is no count to keep in step.
    if (!InRange(save.InventoryItems, DWKConstants::VARIABLE_XP_CARD_INV_ID))
        return;
    std::int32_t& count = save.InventoryItems[static_cast<std::size_t>(DWKConstants::VARIABLE_XP_CARD_INV_ID)];
    std::vector<std::int32_t>& values = save.VariableXpCardValues;
    const auto held = static_cast<std::int32_t>(values.size());
    if (count < held)
    {
        count = held;
        return;
    }
    if (count == held)
        return;
    if (count > MAX_VARIABLE_XP_CARDS)
    {
        engine::Console::Warning("UserState: variable XP card count " + std::to_string(count) + " is above " +
                                 std::to_string(MAX_VARIABLE_XP_CARDS) + "; lowering it");
        // Taking at least `held` keeps the resize below from cutting off values when the list
        // itself is already longer than the limit.
        count = std::max(held, MAX_VARIABLE_XP_CARDS);
    }
    // New cards copy the first card's value, or 10 when there is none: a count of 5 with values
    // {20, 30} becomes {20, 30, 20, 20, 20}.
    const std::int32_t fill = values.empty() ? 10 : values.front();
    values.resize(static_cast<std::size_t>(count), fill);
}

void UserState::SetEliteMatchComplete(std::int32_t index, MatchComplete complete_state)
{
    UserStateSave& save = Record();
    std::vector<std::int32_t>& elite = save.EliteMatchesCompleted;
    // Sized before the index is tested, so that a match the list did not reach yet can have a
    // place. The size asked for is 0 while no tables are set, so they need to be set before this
    // call.
    listResize(elite, PlayerStateServices::NumSinglePlayerMatches());
    // The index passed in includes the offset: ELITE_MATCH_INDEX_OFFSET + 3 means list position 3.
    // GetEliteMatchCompleteStatus takes the list position itself.
    const std::int32_t position = WrapSub(index, ELITE_MATCH_INDEX_OFFSET);
    if (InRange(elite, position))
        elite[static_cast<std::size_t>(position)] = static_cast<std::int32_t>(complete_state);
    // The next match is the first entry that is 0 or less, worked out afresh on each call, even
    // when the index was out of range. {1, 1, 0, 1} gives 2; with no open entry the result is the
    // list's size, one past the last match.
    const auto firstOpen = std::find_if(elite.begin(), elite.end(), [](std::int32_t entry) { return entry <= 0; });
    save.EliteNextMatchIndex = static_cast<std::int32_t>(firstOpen - elite.begin());
}

MatchComplete UserState::GetEliteMatchCompleteStatus(std::int32_t index) const
{
    const std::vector<std::int32_t>& elite = Record().EliteMatchesCompleted;
    return InRange(elite, index) ? static_cast<MatchComplete>(elite[static_cast<std::size_t>(index)]) : MatchComplete::MatchNotComplete;
}

void UserState::StartNewSale(SaleType sale_type, std::int64_t expiry)
{
    UserStateSave& save = Record();
    save.CurrentSaleType = sale_type;
    save.SaleExpiry = expiry;
    // Starting any other sale type, SALE_NONE included, uses up the first-time offer, so
    // ShowFirstTimeOffer turns false.
    if (sale_type != SaleType::SALE_FIRST_TIME_OFFER)
        save.HasHadNufSale = true;
}

// Answers whether the first-time offer is over, and closes it if its time has run out. That makes
// it more than a query: it can reset the current sale, and it marks the record changed on each
// call.
bool UserState::HasHadFirstTimeOfferSale()
{
    UserStateSave& save = Record();
    if (save.HasHadNufSale)
        return true;
    // The offer still runs in the second of its expiry: with an expiry of 100 it ends once the
    // server time reads 101.
    if (save.CurrentSaleType == SaleType::SALE_FIRST_TIME_OFFER && save.SaleExpiry < PlayerStateServices::ServerTime())
    {
        save.CurrentSaleType = SaleType::SALE_NONE;
        save.HasHadNufSale = true;
        save.SaleExpiry = 0;
        return true;
    }
    return false;
}

void UserState::OnFirstIAPPurchase()
{
    UserStateSave& save = Record();
    save.HasHadNufSale = true;
    save.HasBoughtIap = true;
    // Only the first-time offer ends with the purchase; another running sale keeps its type and
    // expiry.
    if (save.CurrentSaleType == SaleType::SALE_FIRST_TIME_OFFER)
    {
        save.CurrentSaleType = SaleType::SALE_NONE;
        save.SaleExpiry = 0;
    }
}

// True until the offer has been used up, and after that only while it is the current sale and
// nothing has been bought. No clock is read here: an expired offer still shows until
// HasHadFirstTimeOfferSale has closed it.
bool UserState::ShowFirstTimeOffer() const
{
    const UserStateSave& save = Record();
    return !save.HasHadNufSale || (!save.HasBoughtIap && save.CurrentSaleType == SaleType::SALE_FIRST_TIME_OFFER);
}
