/*
 * Holds the player state as plain values and turns them into JSON text and back. Read takes the
 * text Save writes; ReadOld takes an earlier layout with one key per list element and a packed
 * code for elite progress. Both parse the text, call Reset, lay the stored values over those
 * defaults and then work out the values that are not stored, so the order of these steps matters.
 * The helpers at the end decode the packed code: characters become base 28 digits, digits a 32-bit
 * number, and the number sixteen 2-bit values. KeepState and RestoreState hand the values out and
 * put them back, and PrintState lists them as text.
 */
#include "storage/playerstate/UserStateSave.h"

#include <algorithm>
#include <array>

#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// A digit's value is its position here: '9' is 9, 'A' is 10 and 'R' is 27. Substitute indexes this
// string with positions found in ELITE_CODE_ALPHABET, so that alphabet must not have more than 28
// characters.
constexpr std::string_view BASE28_DIGITS = "0123456789ABCDEFGHIJKLMNOPQR";
// Must stay outside BASE28_DIGITS: Base28To10 then fails to find it and counts it as 0, while it
// still takes up a place in the number.
constexpr char NOT_A_DIGIT = '?';

// Gives -1 when no element is 0, which includes an empty list. For {1, 2, 0, 0} the result is 2.
std::int32_t FirstZeroIndex(const std::vector<std::int32_t>& values)
{
    const auto found = std::find(values.begin(), values.end(), 0);
    return found == values.end() ? -1 : static_cast<std::int32_t>(found - values.begin());
}

std::vector<std::int32_t> Zeros(std::int32_t count)
{
    // A negative count is raised to 0 first; cast straight to size_t it would become a huge
    // length.
    return std::vector<std::int32_t>(static_cast<std::size_t>(std::max(count, 0)), 0);
}

}  // namespace

// Wraps the UserStateValues part of the record. RestoreState asks for the same type, so the two
// must change together.
std::unique_ptr<SaveRecord::KeptState> UserStateSave::KeepState()
{
    return std::make_unique<KeptCopy<UserStateValues>>(*this);
}

bool UserStateSave::RestoreState(const KeptState& kept)
{
    const UserStateValues* values = KeptValue<UserStateValues>(kept);
    // Without a UserStateValues inside the kept state there is nothing to put back; the caller
    // gets false and the record is unchanged.
    if (values == nullptr)
        return false;
    // Assigning through the UserStateValues reference replaces that part of the object alone;
    // whatever the record holds outside it stays as it is.
    static_cast<UserStateValues&>(*this) = *values;
    return true;
}

// Shared by Save and both readers, so the keys written and the keys looked up cannot drift apart.
// The invariant culture keeps the number's form independent of the device's language settings.
std::string UserStateSave::NufPathProgressKey(std::int32_t slot)
{
    return StringUtils::Format(CultureInfo::InvariantCulture(), NUF_PATH_PROGRESS, slot);
}

void UserStateSave::AddCash(std::int32_t val)
{
    // Added as unsigned because signed overflow is undefined in C++. The sum wraps instead:
    // 2,147,483,647 plus 1 becomes -2,147,483,648. Neither zero nor UserState::MAX_CASH bounds the
    // result here, so a caller that needs those limits has to apply them.
    Cash = static_cast<std::int32_t>(static_cast<std::uint32_t>(Cash) + static_cast<std::uint32_t>(val));
    // This change does not pass through UserState, whose non-const Record() reports changes, so it
    // has to be reported here.
    MarkChanged();
}

// Gives the values a new player starts with. Both readers also call it before reading, which makes
// these values the fallback for whatever a reader does not overwrite; changing one here therefore
// affects loaded players as well as new ones.
void UserStateSave::Reset()
{
    Initialised = false;
    MaxDeckSize = 25;
    RankCategory = 0;
    Purchases = 0;
    Ranking = 50001;
    VictoryPoints = 0;
    MaxVictoryPoints = 100;
    Cash = 10000;
    FriendshipPoints = 0;
    Fame = 0;
    PremiumCurrency = 10;
    Energy = 14;
    MaxEnergy = 14;
    FameLevel = 0;
    ChampionRings = 0;
    MaxTeamValue = BASE_MAX_TEAM_VALUE;
    // Taken from the server clock at the moment of the call, so unlike the constants around it
    // this value differs from one reset to the next.
    TimeLastEnergy = PlayerStateServices::ServerTime();
    PvpLeaderboardName = DWKConstants::DEFAULT_LEADERBOARD_NAME;
    PvpExpiryTime = 0;
    PvpEventGuid = "-1";
    PvpEventPartition = -1;
    PreviousPvpEventPartition = 0;
    TeamMatchesPlayed = 0;
    TeamMinutesPlayed = 0;
    PowerPlaysWon = 0;
    PowerPlaysLost = 0;
    SpMatchesWon = 0;
    SpMatchesLost = 0;
    MpMatchesWon = 0;
    MpMatchesLost = 0;
    UnlockedStrips.clear();
    MpMatchesThisTournament = 0;
    MpNumTournamentsEntered = 0;
    SocialUpsellCounter = 0;
    NextSocialUpsellSequenceTracker = 0;
    CurrentSaleType = SaleType::SALE_NONE;
    HasHadNufSale = false;
    HasBoughtIap = false;
    KiipEnabled = true;
    GoldEarnedInitialValue = -1;
    GoldEarned = 0;
    GoldBought = 0;
    GoldEarnedIngame = 0;
    GoldSpent = 0;
    RealCurrency = 0;
    HasBoughtSuperDraft = false;
    IsVipPlayer = false;
    IsSociallyAuthenticated = false;
    IapPoints = 0;
    SinglePlayerNextMatchIndex = 0;
    // With every match at 0 the first open one is at index 0, which is the value set below and the
    // one DeriveEliteNextMatchIndex would find.
    EliteMatchesCompleted = Zeros(NUM_ELITE_MATCHES);
    EliteNextMatchIndex = 0;
    // Rows the table has are zeroed or added; entries past its end are left alone.
    const std::int32_t rows = PlayerStateServices::NumInventoryItems();
    // With a table of 3 rows, a list of 2 entries becomes three zeros, while a list of 5 has its
    // first three zeroed and keeps the last two.
    for (std::int32_t i = 0; i < rows; ++i)
    {
        if (static_cast<std::size_t>(i) < InventoryItems.size())
            InventoryItems[static_cast<std::size_t>(i)] = 0;
        else
            InventoryItems.push_back(0);
    }
    // The three lists run in parallel: index i is the same token id in each, so they are given the
    // same length.
    DraftTokens = Zeros(NUM_DRAFT_TOKEN_SLOTS);
    DraftTokensEarned = Zeros(NUM_DRAFT_TOKEN_SLOTS);
    DraftTokensSpent = Zeros(NUM_DRAFT_TOKEN_SLOTS);
    VariableXpCardValues = {};
    NUFPathProgress.fill(0);
    GuidCloudSavesEnabled = false;
    RedeemStage = 0;
    TimesYourCodeUsed = 0;
    TimesMessageReceived = 0;
    HasSeenPremiumStrips = false;
    AutoRecordEnabled = false;
    NotificationUpsellState = 0;
}

// The keys are the stored format: ReadCommonMembers and Read look for the same names, so a key
// renamed here must be renamed there, and texts already saved would still carry the old one.
// EliteNextMatchIndex and HasCompletedNUF are not written because the readers work them out from
// the elite list and from path slot 0.
std::string UserStateSave::Save()
{
    // Booleans are stored as the numbers 1 and 0, not as JSON true and false.
    const auto flag = [](bool value) { return value ? 1 : 0; };
    // Written straight to text: every key below is distinct.
    JsonObjectWriter members;
    members.Member("initialised", flag(Initialised));
    members.Member("version", Version);
    members.Member("max_deck_size", MaxDeckSize);
    members.Member("rank_category", RankCategory);
    members.Member("ranking", Ranking);
    members.Member("victory_points", VictoryPoints);
    members.Member("max_victory_points", MaxVictoryPoints);
    members.Member("is_vip_player", flag(IsVipPlayer));
    members.Member("cash", Cash);
    members.Member("friendship_points", FriendshipPoints);
    members.Member("fame", Fame);
    members.Member("premium_currency", PremiumCurrency);
    members.Member("energy", Energy);
    members.Member("max_energy", MaxEnergy);
    members.Member("fame_level", FameLevel);
    members.Member("champion_rings", ChampionRings);
    members.Member("max_team_value", MaxTeamValue);
    members.Member("time_last_energy", TimeLastEnergy);
    members.Member("sp_next_match", SinglePlayerNextMatchIndex);
    members.Member("pvp_leaderboard", PvpLeaderboardName);
    members.Member("pvp_expiry_time", PvpExpiryTime);
    members.Member("pvp_guid", PvpEventGuid);
    members.Member("pvp_part", PvpEventPartition);
    members.Member("prev_pvp_part", PreviousPvpEventPartition);
    members.Member("team_matches_played", TeamMatchesPlayed);
    members.Member("team_minutes_played", TeamMinutesPlayed);
    members.Member("power_plays_won", PowerPlaysWon);
    members.Member("power_plays_lost", PowerPlaysLost);
    members.Member("sp_matches_won", SpMatchesWon);
    members.Member("sp_matches_lost", SpMatchesLost);
    members.Member("mp_matches_won", MpMatchesWon);
    members.Member("mp_matches_lost", MpMatchesLost);
    members.Member("matches_this_tournament", MpMatchesThisTournament);
    members.Member("num_tournaments_entered", MpNumTournamentsEntered);
    members.Member("fb_upsell_counter", SocialUpsellCounter);
    members.Member("fb_upsell_sequence_tracker", NextSocialUpsellSequenceTracker);
    members.Member("daily_draft_expiry", DailyDraftCooldownExpiry);
    members.Member("had_nuf_sale", flag(HasHadNufSale));
    // Stored by number, so giving the SaleType values other numbers would change what existing
    // saves mean.
    members.Member("sale_type", static_cast<std::int32_t>(CurrentSaleType));
    members.Member("has_bought_iap", flag(HasBoughtIap));
    members.Member(GOLD_EARNED_INITIAL_VALUE, GoldEarnedInitialValue);
    members.Member(GOLD_BOUGHT_ID, GoldBought);
    members.Member(GOLD_EARNED_ID, GoldEarned);
    members.Member(GOLD_EARNED_INGAME_ID, GoldEarnedIngame);
    members.Member(GOLD_SPENT_ID, GoldSpent);
    members.Member(IAP_POINTS_ID, IapPoints);
    members.Member("inventory_items", IntArrayText(InventoryItems));
    members.Member("set_kiip_enabled", flag(KiipEnabled));
    members.Member("has_bought_super_draft", flag(HasBoughtSuperDraft));
    members.Member("is_socially_authenticated", flag(IsSociallyAuthenticated));
    members.Member("sale_expiry", SaleExpiry);
    members.Member("guid_cloud_save_enabled", flag(GuidCloudSavesEnabled));
    members.Member("redeem_stage", RedeemStage);
    members.Member("times_your_code_used", TimesYourCodeUsed);
    members.Member("times_message_received", TimesMessageReceived);
    // Written as a list of values, one per match; the packed code that ReadOld decodes is not
    // produced here.
    members.Member("elite_match_complete", IntArrayText(EliteMatchesCompleted));
    members.Member("unlocked_strips", IntArrayText(UnlockedStrips));
    members.Member("seen_strips", flag(HasSeenPremiumStrips));
    members.Member("auto_record_enabled", flag(AutoRecordEnabled));
    members.Member("notification_upsell_state", NotificationUpsellState);
    members.Member("purchases", Purchases);
    members.Member("real_currency", RealCurrency);
    members.Member(VARIABLE_XP_CARD_VALUES, IntArrayText(VariableXpCardValues));
    members.Member("ndt", IntArrayText(DraftTokens));
    members.Member("ndte", IntArrayText(DraftTokensEarned));
    members.Member("ndts", IntArrayText(DraftTokensSpent));
    // Built once, on the first save, since a key depends on nothing but its slot number; later
    // saves reuse the strings without formatting them again.
    static const std::array<std::string, NUM_NUF_PATHS> nufPathKeys = [] {
        std::array<std::string, NUM_NUF_PATHS> keys;
        for (std::int32_t slot = 0; slot < NUM_NUF_PATHS; ++slot)
            keys[static_cast<std::size_t>(slot)] = NufPathProgressKey(slot);
        return keys;
    }();
    for (std::size_t slot = 0; slot < nufPathKeys.size(); ++slot)
        members.Member(nufPathKeys[slot], NUFPathProgress[slot]);
    return members.Text();
}

// Holds the members that both layouts store under the same key and in the same form. Inventory,
// card values, elite progress, path progress and draft tokens are read differently by Read and
// ReadOld, so they stay out of here. A new member with a single form belongs in this list and in
// Save.
void UserStateSave::ReadCommonMembers(MemberReader& reader)
{
    reader.Read("initialised", Initialised);
    reader.Read("version", Version);
    reader.Read("max_deck_size", MaxDeckSize);
    reader.Read("rank_category", RankCategory);
    reader.Read("ranking", Ranking);
    reader.Read("victory_points", VictoryPoints);
    reader.Read("max_victory_points", MaxVictoryPoints);
    reader.Read("is_vip_player", IsVipPlayer);
    reader.Read("cash", Cash);
    reader.Read("friendship_points", FriendshipPoints);
    reader.Read("fame", Fame);
    reader.Read("premium_currency", PremiumCurrency);
    reader.Read("energy", Energy);
    reader.Read("max_energy", MaxEnergy);
    reader.Read("fame_level", FameLevel);
    reader.Read("champion_rings", ChampionRings);
    reader.Read("max_team_value", MaxTeamValue);
    reader.Read("time_last_energy", TimeLastEnergy);
    reader.Read("sp_next_match", SinglePlayerNextMatchIndex);
    reader.Read("pvp_leaderboard", PvpLeaderboardName);
    reader.Read("pvp_expiry_time", PvpExpiryTime);
    reader.Read("pvp_guid", PvpEventGuid);
    reader.Read("pvp_part", PvpEventPartition);
    reader.Read("prev_pvp_part", PreviousPvpEventPartition);
    reader.Read("team_matches_played", TeamMatchesPlayed);
    reader.Read("team_minutes_played", TeamMinutesPlayed);
    reader.Read("power_plays_won", PowerPlaysWon);
    reader.Read("power_plays_lost", PowerPlaysLost);
    reader.Read("sp_matches_won", SpMatchesWon);
    reader.Read("sp_matches_lost", SpMatchesLost);
    reader.Read("mp_matches_won", MpMatchesWon);
    reader.Read("mp_matches_lost", MpMatchesLost);
    reader.Read("matches_this_tournament", MpMatchesThisTournament);
    reader.Read("num_tournaments_entered", MpNumTournamentsEntered);
    reader.Read("fb_upsell_counter", SocialUpsellCounter);
    reader.Read("fb_upsell_sequence_tracker", NextSocialUpsellSequenceTracker);
    reader.Read("daily_draft_expiry", DailyDraftCooldownExpiry);
    reader.Read("had_nuf_sale", HasHadNufSale);
    reader.Read("sale_type", CurrentSaleType);
    reader.Read("has_bought_iap", HasBoughtIap);
    reader.Read(GOLD_EARNED_INITIAL_VALUE, GoldEarnedInitialValue);
    reader.Read(GOLD_BOUGHT_ID, GoldBought);
    reader.Read(GOLD_EARNED_ID, GoldEarned);
    reader.Read(GOLD_EARNED_INGAME_ID, GoldEarnedIngame);
    reader.Read(GOLD_SPENT_ID, GoldSpent);
    reader.Read(IAP_POINTS_ID, IapPoints);
    reader.Read("set_kiip_enabled", KiipEnabled);
    reader.Read("has_bought_super_draft", HasBoughtSuperDraft);
    reader.Read("is_socially_authenticated", IsSociallyAuthenticated);
    reader.Read("sale_expiry", SaleExpiry);
    reader.Read("guid_cloud_save_enabled", GuidCloudSavesEnabled);
    reader.Read("redeem_stage", RedeemStage);
    reader.Read("times_your_code_used", TimesYourCodeUsed);
    reader.Read("times_message_received", TimesMessageReceived);
    reader.Read("unlocked_strips", UnlockedStrips, &SaveRecord::ParseCommaSeparatedInt);
    reader.Read("seen_strips", HasSeenPremiumStrips);
    reader.Read("auto_record_enabled", AutoRecordEnabled);
    reader.Read("notification_upsell_state", NotificationUpsellState);
    reader.Read("purchases", Purchases);
    // Written from a double, so a fraction must read too.
    reader.Read("real_currency", RealCurrency);
}

// Makes the list exactly as long as the inventory table, whatever length was stored. With 4 rows,
// a stored {5, 2} becomes {5, 2, 0, 0}; with 2 rows, a stored {5, 2, 7} becomes {5, 2} and the 7
// is dropped.
void UserStateSave::FitInventoryToTable(const std::vector<std::int32_t>& stored)
{
    const std::int32_t rows = PlayerStateServices::NumInventoryItems();
    // Also removes entries past the table's end, which Reset leaves in place.
    InventoryItems.clear();
    for (std::int32_t i = 0; i < rows; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        InventoryItems.push_back(index < stored.size() ? stored[index] : 0);
    }
}

// Has to run after EliteMatchesCompleted is filled, as the result is the position of its first 0.
// When no match is at 0 the index is -1, so code using it as a position must check for that.
void UserStateSave::DeriveEliteNextMatchIndex()
{
    EliteNextMatchIndex = FirstZeroIndex(EliteMatchesCompleted);
}

void UserStateSave::Read(std::string_view content)
{
    // Parsing comes before Reset, so the record's values are not touched until the text has been
    // taken apart.
    const JsonDictionary members = ParseMembers(content);
    Reset();
    MemberReader reader(members, "UserStateSave");
    ReadCommonMembers(reader);
    reader.Read("ndt", DraftTokens, &SaveRecord::ParseIntArray);
    reader.Read("ndte", DraftTokensEarned, &SaveRecord::ParseIntArray);
    reader.Read("ndts", DraftTokensSpent, &SaveRecord::ParseIntArray);

    std::vector<std::int32_t> storedInventory;
    // The stored list goes through a local so it can be fitted to the table. When Read returns
    // false, the list Reset prepared stays in use.
    if (reader.Read("inventory_items", storedInventory, &SaveRecord::ParseIntArray))
        FitInventoryToTable(storedInventory);

    reader.Read(VARIABLE_XP_CARD_VALUES, VariableXpCardValues, &SaveRecord::ParseIntArray);

    std::vector<std::int32_t> elite;
    if (reader.Read("elite_match_complete", elite, &SaveRecord::ParseIntArray))
    {
        // A short list is filled up with 0, meaning matches not yet played through; a longer one
        // is kept whole. The padding must come before the next index is derived: a stored {1, 1}
        // has no 0 of its own and would give -1, but once padded beyond two entries it gives 2.
        if (elite.size() < static_cast<std::size_t>(NUM_ELITE_MATCHES))
            elite.resize(static_cast<std::size_t>(NUM_ELITE_MATCHES), 0);
        EliteMatchesCompleted = std::move(elite);
    }
    DeriveEliteNextMatchIndex();

    // Texts written before the new-user flow existed lack these; they stay 0.
    for (std::int32_t slot = 0; slot < NUM_NUF_PATHS; ++slot)
        reader.ReadOptional(NufPathProgressKey(slot), NUFPathProgress[static_cast<std::size_t>(slot)], &SaveRecord::ParseInt);
    // Derived from the slots just read: progress 4 in slot 0 is not complete yet, 5 is.
    HasCompletedNUF = NUFPathProgress[0] > 4;

    // Comes last because the check brings the card count in the inventory and the list of card
    // values into step, and both have to be read by then. If no UserState is found the step is
    // skipped.
    if (UserState* userState = PlayerStateServices::FindUserState())
        userState->ValidateVariableXPCards();
}

// Reads the earlier layout into the same fields. It differs from Read in its list forms, in the
// number of draft token slots and in the step at which the new-user flow counts as complete.
void UserStateSave::ReadOld(std::string_view content)
{
    const JsonDictionary members = ParseMembers(content);
    Reset();
    MemberReader reader(members, "UserStateSave");
    ReadCommonMembers(reader);

    const std::vector<std::string> inventoryKeys = GetKeyArray("num_inventory_item_", PlayerStateServices::NumInventoryItems());
    // The list is sized up front so that element i exists before the reader writes to it, and
    // assign also discards anything Reset left past the table's end.
    InventoryItems.assign(inventoryKeys.size(), 0);
    for (std::size_t i = 0; i < inventoryKeys.size(); ++i)
        reader.Read(inventoryKeys[i], InventoryItems[i]);

    reader.Read(VARIABLE_XP_CARD_VALUES, VariableXpCardValues, &SaveRecord::ParseCommaSeparatedInt);

    // The packed code keeps the length it decodes to; it is not padded.
    reader.Read("elite_match_complete", EliteMatchesCompleted,
                [](const JsonValue& value) { return GetMatchCompleteFromString(ValueText(value)); });
    DeriveEliteNextMatchIndex();

    for (std::int32_t slot = 0; slot < NUM_NUF_PATHS; ++slot)
        reader.Read(NufPathProgressKey(slot), NUFPathProgress[static_cast<std::size_t>(slot)]);

    // Each of the three lists gets one entry per key in the earlier layout, replacing the
    // NUM_DRAFT_TOKEN_SLOTS entries from Reset. After this call their length follows
    // NUM_OLD_DRAFT_TOKEN_SLOTS, so code that indexes them by token id has to check the size.
    const auto readTokens = [&reader](std::string_view prefix, std::vector<std::int32_t>& tokens) {
        const std::vector<std::string> keys = GetKeyArray(prefix, NUM_OLD_DRAFT_TOKEN_SLOTS);
        tokens.assign(keys.size(), 0);
        for (std::size_t i = 0; i < keys.size(); ++i)
            reader.Read(keys[i], tokens[i]);
    };
    readTokens("ndt_", DraftTokens);
    readTokens("ndte_", DraftTokensEarned);
    readTokens("ndts_", DraftTokensSpent);

    // The earlier flow had one more step before it counted as complete.
    HasCompletedNUF = NUFPathProgress[0] > 5;
}

// Builds a listing with one "label,value" line per field. The labels are names for a reader, not
// the JSON keys, and neither Read nor ReadOld takes this text. It includes the derived values that
// Save leaves out.
std::string UserStateSave::PrintState()
{
    std::string out = "\nx,x,x,x,x,x,x,x,x,x,USERSTATE,x,x,x,x,x,x,x,x,x,x\n\nInitialised,";
    out += ElementText(Initialised);
    // Puts the line break in front of each entry. That is why the first label, Initialised, is
    // part of the opening text, and why one more break is added at the very end.
    const auto line = [&out](std::string_view label, const std::string& value) {
        out += '\n';
        out += label;
        out += ',';
        out += value;
    };
    line("Version", ElementText(Version));
    line("MaxDeckSize", ElementText(MaxDeckSize));
    line("RankCategory", ElementText(RankCategory));
    line("Purchases", ElementText(Purchases));
    line("Ranking", ElementText(Ranking));
    line("VictoryPoints", ElementText(VictoryPoints));
    line("MaxVictoryPoints", ElementText(MaxVictoryPoints));
    line("Cash", ElementText(Cash));
    line("FriendshipPoints", ElementText(FriendshipPoints));
    line("Fame", ElementText(Fame));
    line("PremiumCurrency", ElementText(PremiumCurrency));
    line("Energy", ElementText(Energy));
    line("MaxEnergy", ElementText(MaxEnergy));
    line("FameLevel", ElementText(FameLevel));
    line("ChampionRings", ElementText(ChampionRings));
    line("MaxTeamValue", ElementText(MaxTeamValue));
    line("TimeLastEnergy", ElementText(TimeLastEnergy));
    line("PvpLeaderboardName", PvpLeaderboardName);
    line("PvpExpiryTime", ElementText(PvpExpiryTime));
    line("PvpEventGuid", PvpEventGuid);
    line("PvpEventPartition", ElementText(PvpEventPartition));
    line("PreviousPvpEventPartition", ElementText(PreviousPvpEventPartition));
    line("TeamMatchesPlayed", ElementText(TeamMatchesPlayed));
    line("TeamMinutesPlayed", ElementText(TeamMinutesPlayed));
    line("PowerPlaysWon", ElementText(PowerPlaysWon));
    line("PowerPlaysLost", ElementText(PowerPlaysLost));
    line("SpMatchesWon", ElementText(SpMatchesWon));
    line("SpMatchesLost", ElementText(SpMatchesLost));
    line("MpMatchesWon", ElementText(MpMatchesWon));
    line("MpMatchesLost", ElementText(MpMatchesLost));
    line("UnlockedStrips", PrintList(UnlockedStrips));
    line("MpMatchesThisTournament", ElementText(MpMatchesThisTournament));
    line("MpNumTournamentsEntered", ElementText(MpNumTournamentsEntered));
    line("SocialUpsellCounter", ElementText(SocialUpsellCounter));
    line("NextSocialUpsellSequenceTracker", ElementText(NextSocialUpsellSequenceTracker));
    line("DailyDraftCooldownExpiry", ElementText(DailyDraftCooldownExpiry));
    line("CurrentSaleType", ElementText(CurrentSaleType));
    line("SaleExpiry", ElementText(SaleExpiry));
    line("HasHadNufSale", ElementText(HasHadNufSale));
    line("HasBoughtIap", ElementText(HasBoughtIap));
    line("KiipEnabled", ElementText(KiipEnabled));
    line("GoldEarnedInitialValue", ElementText(GoldEarnedInitialValue));
    line("GoldEarned", ElementText(GoldEarned));
    line("GoldBought", ElementText(GoldBought));
    line("GoldEarnedIngame", ElementText(GoldEarnedIngame));
    line("GoldSpent", ElementText(GoldSpent));
    line("RealCurrency", ElementText(RealCurrency));
    line("HasBoughtSuperDraft", ElementText(HasBoughtSuperDraft));
    line("IsVipPlayer", ElementText(IsVipPlayer));
    line("IsSociallyAuthenticated", ElementText(IsSociallyAuthenticated));
    line("IapPoints", ElementText(IapPoints));
    line("SinglePlayerNextMatchIndex", ElementText(SinglePlayerNextMatchIndex));
    line("EliteMatchesCompleted[]", PrintIntArray(EliteMatchesCompleted));
    line("EliteNextMatchIndex", ElementText(EliteNextMatchIndex));
    line("InventoryItems<List>", PrintIntArray(InventoryItems));
    line("DraftTokens[]", PrintIntArray(DraftTokens));
    line("DraftTokensEarned[]", PrintIntArray(DraftTokensEarned));
    line("DraftTokensSpent[]", PrintIntArray(DraftTokensSpent));
    line("VariableXpCardValues<List>", PrintIntArray(VariableXpCardValues));
    line("NUFPathProgress[]", PrintIntArray(NUFPathProgress));
    line("GuidCloudSavesEnabled", ElementText(GuidCloudSavesEnabled));
    line("RedeemStage", ElementText(RedeemStage));
    line("TimesYourCodeUsed", ElementText(TimesYourCodeUsed));
    line("TimesMessageReceived", ElementText(TimesMessageReceived));
    line("HasSeenPremiumStrips", ElementText(HasSeenPremiumStrips));
    line("AutoRecordEnabled", ElementText(AutoRecordEnabled));
    line("NotificationUpsellState", ElementText(NotificationUpsellState));
    out += '\n';
    return out;
}

// First step of decoding: each character is replaced by the base 28 digit at the same position, so
// the character at index 12 of ELITE_CODE_ALPHABET becomes 'C'. The result is as long as the
// input, because a character outside the alphabet still yields a placeholder and the other digits
// keep their places.
std::string UserStateSave::Substitute(std::string_view src)
{
    std::string dst;
    dst.reserve(src.size());
    for (const char ch : src)
    {
        const std::size_t position = ELITE_CODE_ALPHABET.find(ch);
        dst.push_back(position == std::string_view::npos ? NOT_A_DIGIT : BASE28_DIGITS[position]);
    }
    return dst;
}

// Reads the most significant digit first: "1A" is 1 * 28 + 10 = 38. An unknown character counts as
// 0 but still shifts the rest, so "1?" is 28. Empty text gives 0. Up to six digits fit in 32 bits;
// seven can exceed them, and the unsigned value then wraps.
std::uint32_t UserStateSave::Base28To10(std::string_view str)
{
    std::uint32_t value = 0;
    for (const char ch : str)
    {
        const std::size_t digit = BASE28_DIGITS.find(ch);
        value = value * 28u + (digit == std::string_view::npos ? 0u : static_cast<std::uint32_t>(digit));
    }
    return value;
}

std::uint32_t UserStateSave::DecodeInt(std::string_view encoded)
{
    return Base28To10(Substitute(encoded));
}

// Splits the whole 32-bit number into sixteen values of 0 to 3, lowest bits first. For 38, binary
// 100110, the fields are 2, 1, 2 and then thirteen zeros.
std::array<std::int32_t, 16> UserStateSave::UnpackLowerTwoBitsFromInt(std::uint32_t inValue)
{
    std::array<std::int32_t, 16> fields{};
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k] = static_cast<std::int32_t>((inValue >> (2 * k)) & 3u);
    return fields;
}

// Decodes a comma-separated list of codes, each giving sixteen match values in order, and stops at
// NUM_ELITE_MATCHES. The result can be shorter than that when there are too few codes, and is
// empty for an empty string.
std::vector<std::int32_t> UserStateSave::GetMatchCompleteFromString(std::string_view eliteString)
{
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    // A start equal to the size is allowed: it occurs for empty text or after a trailing comma,
    // and substr then returns an empty piece instead of throwing.
    while (start <= eliteString.size() && values.size() < static_cast<std::size_t>(NUM_ELITE_MATCHES))
    {
        std::size_t comma = eliteString.find(',', start);
        if (comma == std::string_view::npos)
            comma = eliteString.size();
        const std::string_view piece = eliteString.substr(start, comma - start);
        // An empty piece adds nothing rather than sixteen zeros, so the values of the next code
        // follow directly on those of the one before.
        if (!piece.empty())
        {
            for (const std::int32_t field : UnpackLowerTwoBitsFromInt(DecodeInt(piece)))
            {
                // The last code may hold more fields than there are matches left; the surplus is
                // dropped, and the outer condition then ends the loop.
                if (values.size() == static_cast<std::size_t>(NUM_ELITE_MATCHES))
                    break;
                values.push_back(field);
            }
        }
        // After the last piece, comma equals the size, so this moves start one past it and the
        // loop ends.
        start = comma + 1;
    }
    return values;
}
