/*
 * Exercises the saved player state record against a fake set of services: its save text, both read
 * paths, the reset, the debug print and the earlier form's packed elite code. Most read tests fill
 * or reset a record, turn its text into a dictionary, change a few members and serialise it again
 * for Read or ReadOld. Small helpers build those texts, and the fixture supplies the engine, the
 * services the record asks for its inventory table size and live user state, and a console capture
 * that counts warnings. Two tests go through an in-memory save manager to cover what it does with
 * empty or unreadable text.
 */
#include "storage/playerstate/UserStateSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "storage/playerstate/UserState.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/testing/InMemorySaveManager.h"

namespace {

using Ints = std::vector<std::int32_t>;
using engine::LogSeverity;

// List members are saved as strings holding JSON text, so the expected values are built as text: a
// count of 3 gives "[0,0,0]" and a count of 0 gives "[]".
std::string ZeroArray(int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "0" : ",0";
    return text + "]";
}

// Packs medals into one piece of the earlier form's elite code, through the code alphabet.
std::string EncodeElitePiece(const Ints& medals)
{
    // Medal k takes bits 2k and 2k+1, so one piece holds at most sixteen medals; a longer list
    // would shift past the 32-bit value. {3, 2, 1} packs as 3 + 8 + 16 = 27.
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < medals.size(); ++k)
        value |= static_cast<std::uint32_t>(medals[k] & 3) << (2 * k);
    std::string digits;
    // The body runs once even for zero, so an empty medal list becomes "K", a piece that decodes
    // to sixteen zeros. An empty string would be a piece that decodes to nothing.
    do
    {
        // Remainders come out lowest digit first, while Base28To10 reads the highest first, so
        // each digit goes in front. The value 27 needs one digit, the last of the alphabet: "S".
        digits.insert(digits.begin(), UserStateSave::ELITE_CODE_ALPHABET[value % 28]);
        value /= 28;
    } while (value != 0);
    return digits;
}

// Gives the list as JSON text, to be stored as a string member in the way Save stores its lists.
std::string IntText(const Ints& values)
{
    JsonList list;
    for (const std::int32_t v : values)
        list.emplace_back(v);
    return JSON::Serialise(JsonValue(std::move(list)), false, false);
}

// Opens a saved text as a dictionary so that a test can remove or replace single members and leave
// the others as Save wrote them.
JsonDictionary Members(const std::string& text)
{
    return JSON::Deserialise(text).AsDictionary();
}

// Takes the dictionary by value: a test that is done with it moves it in, and one that passes it
// plainly keeps its own copy to change and read again.
std::string Serialise(JsonDictionary members)
{
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

// The test framework builds a new fixture for each test, so a warning count covers one test alone.
// Members are constructed in declaration order and destroyed in reverse, which puts the engine up
// before the services and takes it down after them.
class UserStateSaveTest : public ::testing::Test
{
protected:
    // The data controller's user state over `record`, found by the record's read.
    UserState* LiveUserStateOver(std::shared_ptr<UserStateSave> record)
    {
        auto* userState = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
        userState->SetUserStateSave(std::move(record));
        // The record's read reaches the user state through the services, so attaching the record
        // to the component is not enough; the fake must also point at the component.
        m_services.m_userState = userState;
        return userState;
    }

    engine::Engine m_engine;
    storage::testing::FakePlayerStateServices m_services;
    engine::testing::ConsoleCapture m_console;
};

// The text is compared byte for byte, so adding, renaming or moving a member in Save breaks this
// test. Flags are written as 0 or 1 and lists as strings of JSON text. Reset's values are not the
// struct's initialisers: Cash becomes 10000 rather than 0, for instance. HasCompletedNUF and
// EliteNextMatchIndex have no member here because a read derives them.
TEST_F(UserStateSaveTest, ResetThenSaveGivesTheDocumentedText)
{
    UserStateSave record;
    record.Reset();
    std::string expected =
        R"({"initialised":0,"version":0,"max_deck_size":25,"rank_category":0,"ranking":50001,"victory_points":0,)"
        R"("max_victory_points":100,"is_vip_player":0,"cash":10000,"friendship_points":0,"fame":0,"premium_currency":10,)"
        R"("energy":14,"max_energy":14,"fame_level":0,"champion_rings":0,"max_team_value":15,"time_last_energy":1700000000,)"
        R"("sp_next_match":0,"pvp_leaderboard":"DWK_MatchUps","pvp_expiry_time":0,"pvp_guid":"-1","pvp_part":-1,)"
        R"("prev_pvp_part":0,"team_matches_played":0,"team_minutes_played":0,"power_plays_won":0,"power_plays_lost":0,)"
        R"("sp_matches_won":0,"sp_matches_lost":0,"mp_matches_won":0,"mp_matches_lost":0,"matches_this_tournament":0,)"
        R"("num_tournaments_entered":0,"fb_upsell_counter":0,"fb_upsell_sequence_tracker":0,"daily_draft_expiry":0,)"
        R"("had_nuf_sale":0,"sale_type":0,"has_bought_iap":0,"geiv":-1,"bgt":0,"eago":0,"eaig":0,"spn":0,"iappts":0,)"
        R"("inventory_items":")" + ZeroArray(40) +
        R"(","set_kiip_enabled":1,"has_bought_super_draft":0,"is_socially_authenticated":0,"sale_expiry":0,)"
        R"("guid_cloud_save_enabled":0,"redeem_stage":0,"times_your_code_used":0,"times_message_received":0,)"
        R"("elite_match_complete":")" + ZeroArray(124) +
        R"(","unlocked_strips":"[]","seen_strips":0,"auto_record_enabled":0,"notification_upsell_state":0,)"
        R"("purchases":0,"real_currency":0,"vxpv":"[]","ndt":")" + ZeroArray(16) + R"(","ndte":")" + ZeroArray(16) +
        R"(","ndts":")" + ZeroArray(16) +
        R"(","nuf_path_progress_000":0,"nuf_path_progress_001":0,"nuf_path_progress_002":0,)"
        R"("nuf_path_progress_003":0,"nuf_path_progress_004":0,"nuf_path_progress_005":0,"nuf_path_progress_006":0,)"
        R"("nuf_path_progress_007":0,"nuf_path_progress_008":0,"nuf_path_progress_009":0})";
    EXPECT_EQ(record.Save(), expected);
}

// Reset leaves the version and the two expiries alone and zeroes the inventory only as far as the
// item table reaches. With 40 items in the table and 42 entries of 5, entries 0 to 39 become 0,
// while 40 and 41 stay and the list keeps its length.
TEST_F(UserStateSaveTest, ResetKeepsVersionExpiriesAndInventoryPastTheTable)
{
    UserStateSave record;
    record.Version = 7;
    record.DailyDraftCooldownExpiry = 99;
    record.SaleExpiry = 55;
    record.InventoryItems.assign(42, 5);
    record.Reset();
    EXPECT_EQ(record.Version, 7);
    EXPECT_EQ(record.DailyDraftCooldownExpiry, 99);
    EXPECT_EQ(record.SaleExpiry, 55);
    ASSERT_EQ(record.InventoryItems.size(), 42u);
    EXPECT_EQ(record.InventoryItems[39], 0);
    EXPECT_EQ(record.InventoryItems[40], 5);
    EXPECT_EQ(record.InventoryItems[41], 5);
}

// Every field away from its default, shaped as a read would leave it.
void Fill(UserStateSave& r)
{
    // Has to come first: it gives InventoryItems its 40 entries, which the loop and the write to
    // entry 34 below rely on. In a new record that list is empty.
    r.Reset();
    r.Initialised = true;
    r.Version = 3;
    r.MaxDeckSize = 31;
    r.RankCategory = 2;
    r.Purchases = 4;
    r.Ranking = 1234;
    r.VictoryPoints = 17;
    r.MaxVictoryPoints = 250;
    r.Cash = 98765;
    r.FriendshipPoints = 321;
    r.Fame = 77;
    r.PremiumCurrency = 555;
    r.Energy = 9;
    r.MaxEnergy = 20;
    r.FameLevel = 6;
    r.ChampionRings = 13;
    r.MaxTeamValue = 21;
    r.TimeLastEnergy = 1'650'000'123;
    r.PvpLeaderboardName = "Season \"7\" \xC3\xA9";
    // Does not fit in 32 bits, as with the draft cooldown and sale expiries below, so a narrowing
    // anywhere in the save or the read would show.
    r.PvpExpiryTime = 9'000'000'000;
    r.PvpEventGuid = "abc-123";
    r.PvpEventPartition = 4;
    r.PreviousPvpEventPartition = 3;
    r.TeamMatchesPlayed = 40;
    r.TeamMinutesPlayed = 480;
    r.PowerPlaysWon = 11;
    r.PowerPlaysLost = 12;
    r.SpMatchesWon = 21;
    r.SpMatchesLost = 22;
    r.MpMatchesWon = 31;
    r.MpMatchesLost = 32;
    r.UnlockedStrips = {3, 8, 8};
    r.MpMatchesThisTournament = 5;
    r.MpNumTournamentsEntered = 6;
    r.SocialUpsellCounter = 2;
    r.NextSocialUpsellSequenceTracker = 3;
    r.DailyDraftCooldownExpiry = 5'000'000'000;
    r.CurrentSaleType = SaleType::SALE_BONUS;
    r.SaleExpiry = 6'000'000'000;
    r.HasHadNufSale = true;
    r.HasBoughtIap = true;
    r.KiipEnabled = false;
    r.GoldEarnedInitialValue = 10;
    r.GoldEarned = 600;
    r.GoldBought = 200;
    r.GoldEarnedIngame = 400;
    r.GoldSpent = 45;
    r.RealCurrency = 4.99;
    r.HasBoughtSuperDraft = true;
    r.IsVipPlayer = true;
    r.IsSociallyAuthenticated = true;
    r.IapPoints = 88;
    r.SinglePlayerNextMatchIndex = 19;
    r.EliteMatchesCompleted.assign(124, 1);
    r.EliteMatchesCompleted[2] = 0;
    // Set by hand to the position of the first zero, the value a read derives from the list.
    r.EliteNextMatchIndex = 2;
    for (std::size_t i = 0; i < r.InventoryItems.size(); ++i)
        r.InventoryItems[i] = static_cast<std::int32_t>(i) % 7;
    // Overrides the 6 that the loop gave (34 % 7) so that the count matches the two variable XP
    // cards below. A read with a live user state brings the cards in step with this count, and a
    // mismatch would change them in the round trip.
    r.InventoryItems[34] = 2;
    // Seventeen entries, one more than NUM_DRAFT_TOKEN_SLOTS, to show that a read keeps a longer
    // list whole.
    r.DraftTokens = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    r.DraftTokensEarned.assign(16, 9);
    r.DraftTokensSpent.assign(16, 8);
    r.VariableXpCardValues = {150, 250};
    // Path zero stands at 6, which counts as completed in both text forms: the current one needs 5
    // and the earlier one 6.
    r.NUFPathProgress = {6, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    r.GuidCloudSavesEnabled = true;
    r.RedeemStage = 2;
    r.TimesYourCodeUsed = 3;
    r.TimesMessageReceived = 4;
    r.HasSeenPremiumStrips = true;
    r.HasCompletedNUF = true;
    r.AutoRecordEnabled = true;
    r.NotificationUpsellState = 5;
}

// A full text for tests to edit. A member that differs from its default here shows, after a read,
// whether it was read or left at the default.
std::string FilledText()
{
    UserStateSave record;
    Fill(record);
    return record.Save();
}

// Comparing the two saved texts covers the stored members. The derived values are not part of that
// text, so HasCompletedNUF and EliteNextMatchIndex are checked on their own.
TEST_F(UserStateSaveTest, SaveThenReadRoundTripsEveryField)
{
    UserStateSave original;
    Fill(original);
    const std::string text = original.Save();

    auto record = std::make_shared<UserStateSave>();
    LiveUserStateOver(record);
    UserStateSave& copy = *record;
    copy.Read(text);

    EXPECT_EQ(copy.Save(), text);
    // Each member once, each written as the codec writes it.
    EXPECT_EQ(JSON::Serialise(JSON::Deserialise(text), false, false), text);
    EXPECT_EQ(copy.PrintState(), original.PrintState());
    EXPECT_TRUE(copy.HasCompletedNUF);
    EXPECT_DOUBLE_EQ(copy.RealCurrency, 4.99);
    EXPECT_EQ(copy.PvpLeaderboardName, original.PvpLeaderboardName);
    EXPECT_EQ(copy.DraftTokens.size(), 17u);
    EXPECT_EQ(copy.EliteNextMatchIndex, 2);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

// The completed flag is not saved; Read works it out from the progress of path 0, and these two
// values sit on either side of the threshold of 5.
TEST_F(UserStateSaveTest, CompletedNewUserFlowIsDerivedFromPathZero)
{
    for (const auto& [progress, completed] : {std::pair{4, false}, std::pair{5, true}})
    {
        UserStateSave record;
        record.Reset();
        record.NUFPathProgress[0] = progress;
        const std::string text = record.Save();
        UserStateSave copy;
        copy.Read(text);
        EXPECT_EQ(copy.HasCompletedNUF, completed) << "progress " << progress;
    }
}

// Path members are the exception to the logging of missing members: in the current form their
// absence gives zero without a warning.
TEST_F(UserStateSaveTest, TextWithoutPathMembersReadsAllSlotsAsZeroQuietly)
{
    JsonDictionary members = Members(FilledText());
    for (int slot = 0; slot < UserStateSave::NUM_NUF_PATHS; ++slot)
        members.Remove(UserStateSave::NufPathProgressKey(slot));
    UserStateSave record;
    // Non-zero beforehand, so the zeros checked below must come from the read and not from a new
    // record.
    record.NUFPathProgress.fill(9);
    record.Read(Serialise(std::move(members)));
    for (const std::int32_t slot : record.NUFPathProgress)
        EXPECT_EQ(slot, 0);
    EXPECT_FALSE(record.HasCompletedNUF);
    EXPECT_EQ(record.Cash, 98765);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_F(UserStateSaveTest, MissingMemberKeepsItsDefaultAndTheRestStillReads)
{
    JsonDictionary members = Members(FilledText());
    members.Remove("purchases");
    UserStateSave record;
    // A stale value that the read must replace with the default 0; leaving the field untouched
    // would keep 99.
    record.Purchases = 99;
    record.Read(Serialise(std::move(members)));

    EXPECT_EQ(record.Purchases, 0);
    // In Save's order real_currency, vxpv and ndt come after purchases, so these checks show that
    // a failed member does not end the read.
    EXPECT_DOUBLE_EQ(record.RealCurrency, 4.99);
    EXPECT_EQ(record.DraftTokens[0], 1);
    EXPECT_EQ(record.InventoryItems[34], 2);
    EXPECT_EQ(record.VariableXpCardValues, (Ints{150, 250}));
    EXPECT_EQ(record.EliteMatchesCompleted[0], 1);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "UserStateSave: member \"purchases\" is missing"));
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 1);
}

// A value of the wrong kind is treated like a missing one. Cash falls back to Reset's 10000, not
// to the struct's 0, and the draft tokens to sixteen zeros, while ndte, the member after ndt, is
// still read.
TEST_F(UserStateSaveTest, MemberOfTheWrongKindKeepsItsDefaultAndIsLoggedByKey)
{
    JsonDictionary members = Members(FilledText());
    members.Set("cash", JsonValue("lots"));
    members.Set("ndt", JsonValue(JsonDictionary()));
    UserStateSave record;
    record.Read(Serialise(std::move(members)));

    EXPECT_EQ(record.Cash, 10000);
    EXPECT_EQ(record.DraftTokens, Ints(16, 0));
    EXPECT_EQ(record.PremiumCurrency, 555);
    EXPECT_EQ(record.DraftTokensEarned, Ints(16, 9));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "member \"cash\" cannot be read"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "member \"ndt\" cannot be read"));
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 2);
}

// Save writes flags as 0 or 1, but a read also takes a JSON true, the text "Yes" as true and the
// text "0" as false. The text "0" matters because a plain test for a non-empty string would call
// it true.
TEST_F(UserStateSaveTest, RealCurrencyAndFlagsReadWhateverKindOfValueHoldsThem)
{
    UserStateSave record;
    record.Reset();
    JsonDictionary members = Members(record.Save());
    members.Set("real_currency", JsonValue(12.75));
    members.Set("is_vip_player", JsonValue(true));
    members.Set("seen_strips", JsonValue("Yes"));
    members.Set("auto_record_enabled", JsonValue("0"));
    record.Read(Serialise(std::move(members)));
    EXPECT_DOUBLE_EQ(record.RealCurrency, 12.75);
    EXPECT_TRUE(record.IsVipPlayer);
    EXPECT_TRUE(record.HasSeenPremiumStrips);
    EXPECT_FALSE(record.AutoRecordEnabled);
}

TEST_F(UserStateSaveTest, InventoryIsFittedToTheTable)
{
    UserStateSave record;
    record.Reset();
    JsonDictionary members = Members(record.Save());
    members.Set("inventory_items", JsonValue(R"([1,2,3])"));
    // Passed as a copy, because the same dictionary is changed and read a second time below.
    record.Read(Serialise(members));
    ASSERT_EQ(record.InventoryItems.size(), 40u);
    EXPECT_EQ(record.InventoryItems[2], 3);
    EXPECT_EQ(record.InventoryItems[3], 0);

    // Character 1 is the first digit after the bracket, so this is a list of 45 entries that
    // begins with 7.
    members.Set("inventory_items", JsonValue(std::string(ZeroArray(45)).replace(1, 1, "7")));
    // The table size is taken at the time of the read, so shrinking it now cuts the 45 stored
    // entries to 5. The first read padded 3 entries to 40.
    m_services.m_numInventoryItems = 5;
    record.Read(Serialise(members));
    EXPECT_EQ(record.InventoryItems, (Ints{7, 0, 0, 0, 0}));
}

// Short lists are padded with zeros to 124 and longer ones are not cut. The next index is the
// position of the first zero: ten medals give 10, an empty season of zeros gives 0, and 130
// entries without a zero give -1.
TEST_F(UserStateSaveTest, EliteProgressIsPaddedAndItsNextIndexDerived)
{
    UserStateSave record;
    record.Reset();
    JsonDictionary members = Members(record.Save());

    members.Set("elite_match_complete", JsonValue("[3,2,1,1,1,1,1,1,1,1]"));
    record.Read(Serialise(members));
    ASSERT_EQ(record.EliteMatchesCompleted.size(), 124u);
    EXPECT_EQ(record.EliteMatchesCompleted[9], 1);
    EXPECT_EQ(record.EliteMatchesCompleted[10], 0);
    EXPECT_EQ(record.EliteNextMatchIndex, 10);

    members.Set("elite_match_complete", JsonValue(ZeroArray(124)));
    record.Read(Serialise(members));
    EXPECT_EQ(record.EliteNextMatchIndex, 0);

    members.Set("elite_match_complete", JsonValue(IntText(Ints(130, 2))));
    record.Read(Serialise(members));
    EXPECT_EQ(record.EliteMatchesCompleted.size(), 130u);
    EXPECT_EQ(record.EliteNextMatchIndex, -1);
}

// Entry 34 of the inventory sets how many variable XP cards there must be. The text holds a count
// of 3 and an empty card list, so the read's closing step adds three cards of value 10.
TEST_F(UserStateSaveTest, ReadValidatesTheVariableXpCardsOfTheLiveUserState)
{
    auto shared = std::make_shared<UserStateSave>();
    LiveUserStateOver(shared);
    UserStateSave& record = *shared;
    record.Reset();
    JsonDictionary members = Members(record.Save());
    members.Set("inventory_items", JsonValue(IntText([] {
                    Ints items(40, 0);
                    items[34] = 3;
                    return items;
                }())));
    record.Read(Serialise(std::move(members)));
    EXPECT_EQ(record.VariableXpCardValues, (Ints{10, 10, 10}));
}

// Covers text that is not JSON, JSON that is an array, and empty text. The throw must come before
// the read's reset; otherwise the record would hold defaults and the saved text would differ.
TEST_F(UserStateSaveTest, TextThatIsNoObjectThrowsAndChangesNothing)
{
    UserStateSave record;
    Fill(record);
    const std::string before = record.Save();
    EXPECT_ANY_THROW(record.Read("not json"));
    EXPECT_ANY_THROW(record.Read("[1,2]"));
    EXPECT_ANY_THROW(record.ReadOld(""));
    EXPECT_EQ(record.Save(), before);
}

// On a normal load a record with no stored text is reset, but one whose text cannot be read keeps
// what it held and only an info line is logged. That is why the second record is filled
// beforehand: Cash stays 98765 instead of becoming 10000.
TEST_F(UserStateSaveTest, SaveManagerResetsOnEmptyTextAndLogsATextItCannotRead)
{
    auto fresh = std::make_shared<UserStateSave>();
    auto broken = std::make_shared<UserStateSave>();
    Fill(*broken);
    storage::testing::InMemorySaveManager manager;
    manager.Bind("DWK:us", fresh);
    manager.Bind("DWK:us2", broken);
    manager.SetStoredText("DWK:us2", "{oops");
    manager.LoadSaveRecords();

    EXPECT_EQ(fresh->Cash, 10000);
    EXPECT_EQ(broken->Cash, 98765);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "fail to read DWK:us2 - The text is not a JSON object. - Data: {oops"));

    // Passes the stored text on to a second manager, which shows that what the first one writes
    // can be loaded again with the same result.
    manager.SaveDataTree();
    auto reloaded = std::make_shared<UserStateSave>();
    storage::testing::InMemorySaveManager second;
    second.Bind("DWK:us", reloaded);
    second.SetStoredText("DWK:us", manager.StoredText("DWK:us"));
    second.LoadSaveRecords();
    EXPECT_EQ(reloaded->Save(), fresh->Save());
}

// ---- The earlier text form ----

JsonDictionary OldFormMembers(std::int32_t pathZeroProgress)
{
    JsonDictionary members = Members(FilledText());
    // These members have another shape in the earlier form. The inventory and draft tokens move to
    // one numbered key per entry, while vxpv and elite_match_complete come back below under the
    // same keys with different content.
    for (const char* key : {"inventory_items", "ndt", "ndte", "ndts", "vxpv", "elite_match_complete"})
        members.Remove(key);
    for (std::int32_t i = 0; i < 40; ++i)
        members.Set(SaveRecord::GetKeyArray("num_inventory_item_", 40)[static_cast<std::size_t>(i)], JsonValue(i == 34 ? 5 : i));
    for (std::int32_t i = 0; i < 11; ++i)
    {
        // With an empty prefix the key array yields the bare three-digit index, such as "004",
        // which the three draft token prefixes then share.
        const std::string index = SaveRecord::GetKeyArray("", 11)[static_cast<std::size_t>(i)];
        members.Set("ndt_" + index, JsonValue(i + 1));
        members.Set("ndte_" + index, JsonValue(10 + i));
        members.Set("ndts_" + index, JsonValue(20 + i));
    }
    // A space before a number is accepted and the piece "x" is dropped, so this reads as {300,
    // 400}.
    members.Set("vxpv", JsonValue("[300, 400,x]"));
    // Gives "S,K": the first piece holds medals 3, 2, 1 and thirteen zeros, the second sixteen
    // zeros, 32 in all.
    members.Set("elite_match_complete", JsonValue(EncodeElitePiece({3, 2, 1}) + "," + EncodeElitePiece({})));
    members.Set("nuf_path_progress_000", JsonValue(pathZeroProgress));
    return members;
}

// The earlier form keeps lists at the length it finds: 11 draft tokens are not padded to 16, nor
// 32 medals to 124. The next elite index is still derived, here 3, the first zero after medals 3,
// 2, 1.
TEST_F(UserStateSaveTest, EarlierFormReadsNumberedKeysAndThePackedEliteCode)
{
    auto shared = std::make_shared<UserStateSave>();
    LiveUserStateOver(shared);
    UserStateSave& record = *shared;
    record.ReadOld(Serialise(OldFormMembers(5)));

    EXPECT_EQ(record.Cash, 98765);
    EXPECT_EQ(record.PvpLeaderboardName, "Season \"7\" \xC3\xA9");
    ASSERT_EQ(record.InventoryItems.size(), 40u);
    EXPECT_EQ(record.InventoryItems[33], 33);
    EXPECT_EQ(record.InventoryItems[34], 5);
    EXPECT_EQ(record.DraftTokens, (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(record.DraftTokensEarned.size(), 11u);
    EXPECT_EQ(record.DraftTokensSpent[10], 30);
    EXPECT_EQ(record.VariableXpCardValues, (Ints{300, 400}));  // not brought in step with the count of 5
    ASSERT_EQ(record.EliteMatchesCompleted.size(), 32u);
    EXPECT_EQ(record.EliteMatchesCompleted[0], 3);
    EXPECT_EQ(record.EliteMatchesCompleted[1], 2);
    EXPECT_EQ(record.EliteMatchesCompleted[2], 1);
    EXPECT_EQ(record.EliteMatchesCompleted[3], 0);
    EXPECT_EQ(record.EliteNextMatchIndex, 3);
    EXPECT_EQ(record.NUFPathProgress[0], 5);
    EXPECT_FALSE(record.HasCompletedNUF);  // the current form would say true
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);

    // Path 0 must pass 5 here, where the current form is content with 5 itself. Reading into the
    // same record also shows that a second read starts afresh.
    record.ReadOld(Serialise(OldFormMembers(6)));
    EXPECT_TRUE(record.HasCompletedNUF);
}

// Each numbered key is read on its own, so a gap zeroes one entry and does not shift the later
// ones: token 4 becomes 0 and token 5 is still 6. Unlike in the current form, a missing path
// member is logged.
TEST_F(UserStateSaveTest, EarlierFormMissingANumberedKeyKeepsThatEntryAtZero)
{
    JsonDictionary members = OldFormMembers(6);
    members.Remove("ndt_004");
    members.Remove("nuf_path_progress_003");
    UserStateSave record;
    record.ReadOld(Serialise(std::move(members)));
    EXPECT_EQ(record.DraftTokens[4], 0);
    EXPECT_EQ(record.DraftTokens[5], 6);
    EXPECT_EQ(record.NUFPathProgress[3], 0);
    EXPECT_EQ(record.NUFPathProgress[4], 4);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"ndt_004\" is missing"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"nuf_path_progress_003\" is missing"));
}

// With the import flag set, a failed read ends in a reset, where a normal load would keep the old
// values: Cash goes from 98765 to 10000. The stored "[]" is valid JSON but not an object.
TEST_F(UserStateSaveTest, SaveManagerImportResetsARecordWhoseEarlierTextFails)
{
    auto record = std::make_shared<UserStateSave>();
    Fill(*record);
    storage::testing::InMemorySaveManager manager;
    manager.Bind("DWK:us", record);
    manager.SetStoredText("DWK:us", "[]");
    manager.LoadSaveRecords(true);
    EXPECT_EQ(record->Cash, 10000);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "fail to read DWK:us - "));
}

// A piece always yields sixteen medals, even when its digits are few, while empty pieces between
// commas yield none. Eight pieces make 128 medals, so the limit of 124 falls inside the eighth and
// the 3 in the ninth is not reached.
TEST(UserStateSaveEliteCodeTest, PiecesDecodeToSixteenMedalsEachUpTo124)
{
    EXPECT_EQ(UserStateSave::GetMatchCompleteFromString(EncodeElitePiece({})), Ints(16, 0));
    EXPECT_EQ(UserStateSave::GetMatchCompleteFromString(",,"), Ints{});

    std::string eight;
    for (int piece = 0; piece < 8; ++piece)
        eight += (piece == 0 ? "" : ",") + EncodeElitePiece(Ints(16, 1));
    const Ints medals = UserStateSave::GetMatchCompleteFromString(eight + "," + EncodeElitePiece({3}));
    EXPECT_EQ(medals, Ints(124, 1));
}

// Base28To10 works on digits that Substitute has already mapped, not on the code alphabet. In
// "1?1" the middle character adds nothing but still counts as a place: 1 * 784 + 0 + 1 = 785.
// Character 10 of the alphabet maps to "A", the digit for ten.
TEST(UserStateSaveEliteCodeTest, DigitsOutsideTheAlphabetAddNothingButKeepTheirPlace)
{
    EXPECT_EQ(UserStateSave::Base28To10("1?1"), 28u * 28u + 1u);
    EXPECT_EQ(UserStateSave::Base28To10("R"), 27u);
    EXPECT_EQ(UserStateSave::Substitute(std::string(1, UserStateSave::ELITE_CODE_ALPHABET[10]) + "!"), "A?");
    // Seven digits R exceed 32 bits and wrap.
    EXPECT_EQ(UserStateSave::Base28To10("RRRRRRR"), static_cast<std::uint32_t>(13492928511ull));
    // The lowest two bits, 01, land in field 0 and the highest two, 11, in field 15, which fixes
    // the order in which medals are unpacked.
    const auto fields = UserStateSave::UnpackLowerTwoBitsFromInt(0xC0000001u);
    EXPECT_EQ(fields[0], 1);
    EXPECT_EQ(fields[1], 0);
    EXPECT_EQ(fields[15], 3);
}

// The printed layout is fixed text: flags appear as True or False, and list entries carry a
// three-digit index, as in "000= 5,". The "<List>" and "[]" labels do not follow the C++ types,
// since EliteMatchesCompleted is a vector but prints with "[]". HasCompletedNUF is left out of the
// print.
TEST_F(UserStateSaveTest, PrintStateStartsWithTheBannerAndLabelsEveryField)
{
    UserStateSave record;
    record.Reset();
    record.VariableXpCardValues = {5, 12};
    const std::string printed = record.PrintState();
    // A reverse search limited to position 0 can only match at the start, so this checks a prefix
    // without scanning the rest.
    EXPECT_EQ(printed.rfind("\nx,x,x,x,x,x,x,x,x,x,USERSTATE,x,x,x,x,x,x,x,x,x,x\n\nInitialised,False\nVersion,0\nMaxDeckSize,25\n", 0), 0u);
    EXPECT_NE(printed.find("\nKiipEnabled,True\n"), std::string::npos);
    EXPECT_NE(printed.find("\nPvpLeaderboardName,DWK_MatchUps\n"), std::string::npos);
    EXPECT_NE(printed.find("\nRealCurrency,0\n"), std::string::npos);
    EXPECT_NE(printed.find("\nVariableXpCardValues<List>,000= 5,001= 12,\n\nNUFPathProgress[],000= 0,"), std::string::npos);
    EXPECT_NE(printed.find("\nEliteMatchesCompleted[],000= 0,"), std::string::npos);
    EXPECT_NE(printed.find("\nInventoryItems<List>,"), std::string::npos);
    EXPECT_NE(printed.find("\nDraftTokensSpent[],"), std::string::npos);
    EXPECT_EQ(printed.find("HasCompletedNUF"), std::string::npos);
    EXPECT_TRUE(printed.ends_with("\nAutoRecordEnabled,False\nNotificationUpsellState,0\n"));
}

}  // namespace
