// Every record of this folder against the same table: its saved text, reading it back, its
// earlier form, its reset, and the member-by-member reading of damaged texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"
#include "storage/records/ActivatedNotifications.h"
#include "economy/BannerManagerData.h"
#include "match/CardGameSpeedSave.h"
#include "model/DailyBoostData.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "multiplayer/EventRewards.h"
#include "storage/records/EventsPlayStats.h"
#include "storage/records/FriendInvitations.h"
#include "economy/drafts/FriendStoreSave.h"
#include "storage/records/InEliteModeSave.h"
#include "model/MatchUpManagerSave.h"
#include "economy/sales/NewUserSaleSave.h"
#include "multiplayer/PVPManagerSave.h"
#include "storage/records/PayloadUploader.h"
#include "storage/records/RareCardProptSave.h"
#include "storage/records/SaleConfirmPromptSave.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "economy/subscription/SubscriptionManagement.h"

namespace {

using engine::LogSeverity;

// Server times kept in 32 bits by the stored forms are 64 bits wide in memory.
static_assert(std::is_same_v<decltype(FriendStoreSave::SaleExpiryTime), std::int64_t>);
static_assert(std::is_same_v<decltype(NewUserSaleSave::Time), std::int64_t>);
static_assert(std::is_same_v<decltype(DailyCupManagerSave::CupExpiry), std::int64_t>);
static_assert(std::is_same_v<decltype(Banner::m_endTime), std::int64_t>);
static_assert(std::is_same_v<decltype(DailyBoostData::ExpiryTime), std::int64_t>);

// 1 January 2100: past the 32-bit range, so only a 64-bit field keeps it.
constexpr std::int64_t LATE = 4102444800;

// The JSON string literal holding `text`, as records nest their texts.
std::string Str(const std::string& text)
{
    // Serialising a bare string adds the outer quotes and escapes the inner ones: `{}` becomes
    // `"{}"` and `["13"]` becomes `"[\"13\"]"`.
    return JSON::Serialise(JsonValue(text), false, false);
}

// Opens the outer object only. Records nested as texts stay single string values, so a test can
// remove or replace one member as a whole.
JsonDictionary Members(const std::string& text)
{
    return JSON::Deserialise(text).AsDictionary();
}

// Uses the same two flags as Str. The result is compared with Save character by character, so both
// have to be written in the same compact style.
std::string Serialise(JsonDictionary members)
{
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

// The three lists come before the three amounts here, while the saved text puts the amounts first.
// Mind the order when copying numbers from one to the other.
EventRewardTier Tier(std::int32_t minRank, std::int32_t maxRank, std::vector<std::int32_t> cards,
                     std::vector<std::int32_t> inventory, std::vector<std::int32_t> tokens, std::int32_t premium,
                     std::int32_t friendPoints, std::int32_t partition)
{
    EventRewardTier tier;
    tier.MinRank = minRank;
    tier.MaxRank = maxRank;
    tier.CardIds = std::move(cards);
    tier.InventoryIds = std::move(inventory);
    tier.DraftTokenIds = std::move(tokens);
    tier.PremiumCurrency = premium;
    tier.FriendPoints = friendPoints;
    tier.Partition = partition;
    return tier;
}

// A state of nullopt is written as JSON null, which is not the same as an empty text.
MatchUp Match(std::string playerId, std::int32_t matchId, std::optional<std::string> state, std::int32_t rank,
              std::int32_t stolen)
{
    MatchUp match;
    match.m_playerId = std::move(playerId);
    match.m_matchId = matchId;
    match.m_publicUserState = std::move(state);
    match.m_rank = rank;
    match.m_pointsStolen = stolen;
    return match;
}

// One row of the table: how to make and fill one type of record, the texts it has to give, and the
// members that behave differently when damaged. The tests see the record only through SaveRecord,
// so a new type needs a new row and no new test.
struct RecordCase
{
    // Also the suffix of the test names, and two tests compare it with "PayloadUploader" to treat
    // that row differently.
    std::string m_name;
    std::function<std::shared_ptr<SaveRecord>()> m_make;
    /// Sets every field away from its default.
    std::function<void(SaveRecord&)> m_fill;
    /// Save of the filled record.
    std::string m_filledText;
    /// Save of a new record after Reset.
    std::string m_resetText;
    /// The filled record in the earlier form; empty when ReadOld ignores its text.
    std::string m_oldText;
    /// Members read with a presence test: missing is not logged.
    std::vector<std::string> m_quietKeys = {};
    /// Members whose absence changes others on purpose (tested on their own).
    std::vector<std::string> m_skipKeys = {};
    /// Members that reject the text "x".
    std::vector<std::string> m_unreadableKeys = {};
};

// Found by GoogleTest through the argument's namespace. Without it a failing test would print the
// row as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// The caller names T, since it cannot be deduced from a lambda. The key lists are not parameters:
// they stay empty unless the caller sets them on the finished row.
template <class T>
RecordCase Case(std::string name, std::function<void(T&)> fill, std::string filled, std::string reset, std::string old)
{
    RecordCase c;
    c.m_name = std::move(name);
    c.m_make = [] { return std::make_shared<T>(); };
    // The downcast holds because m_make of the same row creates a T. Filling a record made by
    // another row would be undefined behaviour.
    c.m_fill = [fill](SaveRecord& record) { fill(static_cast<T&>(record)); };
    c.m_filledText = std::move(filled);
    c.m_resetText = std::move(reset);
    c.m_oldText = std::move(old);
    return c;
}

// The three lists are texts inside the tier's text. EventRewards nests the tier as a text in a
// list and that list as a text again, so the quotes around `card_0` end up escaped three times.
const std::string TIER_1 = R"({"min_rank":1,"max_rank":10,"premium_currency":50,"friend_points":5,"partition":1,"cards":)" +
                           Str(R"({"card_0":2736,"card_1":2737})") + R"(,"inventory_items":)" + Str(R"({"inventory_0":4})") +
                           R"(,"draft_tokens":)" + Str("{}") + "}";
// Token 3 appears twice on purpose: the numbered members must keep duplicates, as the list is not
// a set.
const std::string TIER_2 = R"({"min_rank":11,"max_rank":500,"premium_currency":10,"friend_points":1,"partition":2,"cards":)" +
                           Str("{}") + R"(,"inventory_items":)" + Str("{}") + R"(,"draft_tokens":)" +
                           Str(R"({"draft_token_0":3,"draft_token_1":3})") + "}";

// All five token slots are written even though the banner has one token; the other four hold empty
// texts.
const std::string BANNER_TEXT =
    R"({"title":"[ID_T]","body":"[ID_B]","link":"com.tarnby.dwk/inbox","background":"ChampionPack","end":4102444800,)"
    R"("card":2736,"card_source":2,"token_0":"CARD_NAME","token_value_0":"Vorlins","token_1":"","token_value_1":"",)"
    R"("token_2":"","token_value_2":"","token_3":"","token_value_3":"","token_4":"","token_value_4":""})";
// The banner of a reset record. It has no token, so none of the token members is written, unlike
// the banner above where one token brings all five slots.
const std::string FIRST_OFFER_TEXT =
    R"({"title":"[ID_FirstTimeBuyerBannerTitle]","body":"[ID_FirstTimeBuyerBannerBody]","link":"com.tarnby.dwk/store",)"
    R"("background":"Cheerleader","end":0,"card":-1,"card_source":0})";

const std::string MATCH_1 = R"({"player_id":"1001","match_id":501,"user_state":"S1","rank":3,"points_stolen":0})";
// The null state must come back as null and not as an empty text.
const std::string MATCH_2 = R"({"player_id":"1002","match_id":502,"user_state":null,"rank":5,"points_stolen":0})";
const std::string GRUDGE = R"({"player_id":"2001","match_id":77,"user_state":"G","rank":0,"points_stolen":15})";
const std::string CUP_1 = R"({"player_id":"1001","match_id":0,"user_state":"S1","rank":12,"points_stolen":0})";
const std::string CUP_2 = R"({"player_id":"1002","match_id":0,"user_state":"S2","rank":14,"points_stolen":3})";
// Scores are numbers in memory but decimal texts in the saved form.
const std::string PVP_1 = R"({"my_score":"30","opp_score":"20","user_state":"S1"})";
const std::string PVP_2 = R"({"my_score":"20","opp_score":"30","user_state":"S2"})";

// Builds one row per record type. The key lists are set through `cases.back()`, so they have to
// follow their own row before the next one is pushed.
std::vector<RecordCase> Cases()
{
    std::vector<RecordCase> cases;

    // The current form nests each list as a text, the earlier one as real JSON arrays. In the
    // earlier form the cards sit in one object each and the two tokens share one object, and the
    // member names differ from the current ones. The values 2736, 2737 and 3, 3 must come out the
    // same either way.
    cases.push_back(Case<EventRewards>(
        "EventRewards",
        [](EventRewards& r) {
            r.Rewards = {Tier(1, 10, {2736, 2737}, {4}, {}, 50, 5, 1)};
            r.Previous_tounament_rewards = {Tier(11, 500, {}, {}, {3, 3}, 10, 1, 2)};
        },
        R"({"rewards":)" + Str("[" + Str(TIER_1) + "]") + R"(,"prev_rewards":)" + Str("[" + Str(TIER_2) + "]") + "}",
        R"({"rewards":"[]","prev_rewards":"[]"})",
        R"({"rewards":[{"min_rank":1,"max_rank":10,"premium_currency":50,"friend_points":5,"partition":1,)"
        R"("cards":[{"a":2736},{"b":2737}],"inventory_items":[{"x":4}],"draft_tokens":[]}],)"
        R"("prev_rewards":[{"min_rank":11,"max_rank":500,"premium_currency":10,"friend_points":1,"partition":2,)"
        R"("cards":[],"inventory_items":[],"draft_tokens":[{"d0":3,"d1":3}]}]})"));
    cases.back().m_unreadableKeys = {"rewards", "prev_rewards"};

    // The play time of 123456789012 does not fit in 32 bits. One text serves as both forms,
    // because this record did not change between them.
    const std::string playStats = R"({"ptms":123456789012,"vdc":3,"ses":40,"days":12,"isd":1600000000,"lda":1700000000})";
    cases.push_back(Case<EventsPlayStats>(
        "EventsPlayStats",
        [](EventsPlayStats& r) {
            r.PlayTimeMicroseconds = 123456789012;
            r.VideoCount = 3;
            r.Sessions = 40;
            r.ActiveDays = 12;
            r.InstallTime = 1600000000;
            r.LastDayActiveEpochTime = 1700000000;
        },
        playStats, R"({"ptms":0,"vdc":0,"ses":0,"days":0,"isd":0,"lda":0})", playStats));
    cases.back().m_unreadableKeys = {"ptms", "vdc", "ses", "days", "isd", "lda"};

    // The friend ids are texts inside a nested list, so `["11","12"]` is escaped once more when it
    // becomes a member.
    const std::string invitations =
        R"({"completed_friends":)" + Str(R"(["11","12"])") + R"(,"invited_friends":)" + Str(R"(["13"])") + "}";
    cases.push_back(Case<FriendInvitations>(
        "FriendInvitations",
        [](FriendInvitations& r) {
            r.CompletedFriends = {"11", "12"};
            r.InvitedFriends = {"13"};
        },
        invitations, R"({"completed_friends":"[]","invited_friends":"[]"})", invitations));
    cases.back().m_unreadableKeys = {"completed_friends", "invited_friends"};

    // The reset values are not all zero: new deals are shown and the sale has a fixed expiry, so
    // the filled record turns the flag off and uses another time. The claimed list is a nested
    // text now and was an object with one member per slot before. It is empty after a reset, while
    // the filled one has six entries.
    cases.push_back(Case<FriendStoreSave>(
        "FriendStoreSave",
        [](FriendStoreSave& r) {
            r.SaleId = 4;
            r.ShowNewDeals = false;
            r.SaleExpiryTime = LATE;
            r.SaleMessageGuid = "msg-7";
            r.ClaimedList = {0, 1, 0, 0, 0, 0};
        },
        R"({"sale_id":4,"show_new_deals":0,"expiry_time":4102444800,"guid":"msg-7","claimed_list":"[0,1,0,0,0,0]"})",
        R"({"sale_id":0,"show_new_deals":1,"expiry_time":1599091200,"guid":"","claimed_list":"[]"})",
        R"({"sale_id":4,"show_new_deals":0,"expiry_time":4102444800,"guid":"msg-7",)"
        R"("claimed_list":{"c0":0,"c1":1,"c2":0,"c3":0,"c4":0,"c5":0}})"));
    // The guid cannot be listed, because "x" is a valid value for a text.
    cases.back().m_unreadableKeys = {"sale_id", "expiry_time"};

    // The whole list is one text of `id:time` pairs joined by commas. The second time is past the
    // 32-bit range, so both halves of the pair have to be parsed at full width.
    const std::string friends = R"({"friends":"a:1700000100,b:4102444800"})";
    cases.push_back(Case<SocialGiftingManagerSave>(
        "SocialGiftingManagerSave",
        [](SocialGiftingManagerSave& r) { r.FriendCoolDownList = {{"a", 1700000100}, {"b", LATE}}; }, friends,
        R"({"friends":""})", friends));
    cases.back().m_quietKeys = {"friends"};

    cases.push_back(Case<BannerManagerData>(
        "BannerManagerData",
        [](BannerManagerData& r) {
            // The setter takes milliseconds and the text holds seconds, so LATE * 1000 is saved as
            // 4102444800. The campaign banner's field below is set directly and is already in
            // seconds.
            r.SaleBanner.SetExpiryTime(LATE * 1000);
            r.AdCampaignBanner.Expiry_time = 1700500000;
            r.AdCampaignBanner.Deeplink = "com.tarnby.dwk/draft";
            // The source constant is saved as `"card_source":2`. The `false` before it has no
            // member in the text.
            r.CurrentBanner = Banner("[ID_T]", "[ID_B]", Banner::TokenMap{{"CARD_NAME", "Vorlins"}}, "com.tarnby.dwk/inbox",
                                     "ChampionPack", LATE, 2736, false, BANNER_CARD_SOURCE::BANNER_CARD_TOURNAMENT);
        },
        R"({"sale_banner":)" + Str(R"({"expiry":4102444800})") + R"(,"ad_campaign_banner":)" +
            Str(R"({"expiry":1700500000,"deeplink":"com.tarnby.dwk/draft"})") + R"(,"banner":)" + Str(BANNER_TEXT) + "}",
        R"({"sale_banner":)" + Str(R"({"expiry":0})") + R"(,"ad_campaign_banner":)" + Str(R"({"expiry":0,"deeplink":""})") +
            R"(,"banner":)" + Str(FIRST_OFFER_TEXT) + "}",
        R"({"sale_banner":{"expiry":4102444800},"ad_campaign_banner":{"expiry":1700500000,"deeplink":"com.tarnby.dwk/draft"},)"
        R"("banner":)" + BANNER_TEXT + "}"));
    // The banner is in both lists: leaving it out is silent, but a banner that cannot be read is
    // logged. Either way the first offer banner stays.
    cases.back().m_quietKeys = {"banner"};
    cases.back().m_unreadableKeys = {"sale_banner", "ad_campaign_banner", "banner"};

    const std::string boost = R"({"effect":5,"expiry":1700003600})";
    cases.push_back(Case<DailyBoostData>(
        "DailyBoostData",
        [](DailyBoostData& r) {
            r.CurrentEffect = DailyBoostEffect::BOOST_EFFECT_XP;
            r.ExpiryTime = 1700003600;
        },
        boost, R"({"effect":0,"expiry":0})", boost));
    cases.back().m_unreadableKeys = {"effect", "expiry"};

    // `show` is a number and is filled with 2, so reading it as a flag would not give the same
    // text back. `init` is a flag, kept as 0 or 1.
    const std::string newUserSale = R"({"show":2,"init":1,"time":4102444800})";
    cases.push_back(Case<NewUserSaleSave>(
        "NewUserSaleSave",
        [](NewUserSaleSave& r) {
            r.Show = 2;
            r.Init = true;
            r.Time = LATE;
        },
        newUserSale, R"({"show":0,"init":0,"time":0})", newUserSale));
    cases.back().m_unreadableKeys = {"show", "time"};

    const std::string subscription = R"({"start_time":1700000000,"end_time":1702592000,"last_msg_sent":1700086400,)"
                                     R"("daily_gold":25,"had_sub_enabled_msg":1,"has_purchased_sub_once":1,"final_message_issued":0})";
    cases.push_back(Case<SubscriptionManagement>(
        "SubscriptionManagement",
        [](SubscriptionManagement& r) {
            r.StartTime = 1700000000;
            r.ExpiryTime = 1702592000;
            r.LastMessageIssuedTime = 1700086400;
            r.DailyGoldReward = 25;
            r.HasHadSubscriptionUnlockedMessage = true;
            r.HasPurchasedSubscriptionOnce = true;
            // A reset sets this flag to true, so false is the value that differs from the default.
            r.FinalMessageIssued = false;
        },
        subscription,
        R"({"start_time":0,"end_time":0,"last_msg_sent":0,"daily_gold":0,"had_sub_enabled_msg":0,)"
        R"("has_purchased_sub_once":0,"final_message_issued":1})",
        subscription));
    cases.back().m_quietKeys = {"has_purchased_sub_once"};
    // The absence of either time changes other members as well, so the expectation of one member
    // at its default would not hold for them.
    cases.back().m_skipKeys = {"start_time", "end_time"};
    cases.back().m_unreadableKeys = {"last_msg_sent", "daily_gold"};

    // Confirmation is on after a reset, so the filled record turns it off.
    cases.push_back(Case<SaleConfirmPromptSave>(
        "SaleConfirmPromptSave", [](SaleConfirmPromptSave& r) { r.Confirm = false; }, R"({"confirm_sale_popup":0})",
        R"({"confirm_sale_popup":1})", R"({"confirm_sale_popup":0})"));

    cases.push_back(Case<CardGameSpeedSave>("CardGameSpeedSave", [](CardGameSpeedSave& r) { r.Speed = 2; },
                                            R"({"speed":2})", R"({"speed":0})", R"({"speed":2})"));
    cases.back().m_unreadableKeys = {"speed"};

    cases.push_back(Case<RareCardProptSave>("RareCardProptSave", [](RareCardProptSave& r) { r.Rare = true; },
                                            R"({"rare":1})", R"({"rare":0})", R"({"rare":1})"));

    cases.push_back(Case<InEliteModeSave>("InEliteModeSave", [](InEliteModeSave& r) { r.Elite = true; },
                                          R"({"elite":1})", R"({"elite":0})", R"({"elite":1})"));

    // The empty last argument says that the earlier form is ignored: ReadOld must leave the reset
    // values alone even when it is given a good text.
    cases.push_back(Case<ActivatedNotifications>("ActivatedNotifications",
                                                 [](ActivatedNotifications& r) { r.EnabledNotifications = 1; },
                                                 R"({"enable_Notification":1})", R"({"enable_Notification":0})", ""));
    cases.back().m_unreadableKeys = {"enable_Notification"};

    // Retry is set, yet the saved text stays `{}`. With no members in the text, the test that
    // removes members has nothing to loop over in this row.
    cases.push_back(Case<PayloadUploader>(
        "PayloadUploader", [](PayloadUploader& r) { r.Retry = true; }, "{}", "{}", ""));

    // Matches are now a list of nested texts and were an object with members m0 and m1. The
    // rewards 5 and 10 are now a list of decimal texts and were the single text `5,10`. The two
    // flags that stay 0 are not touched by the fill and come from the reset.
    cases.push_back(Case<DailyCupManagerSave>(
        "DailyCupManagerSave",
        [](DailyCupManagerSave& r) {
            r.CurrentDailyCupMatches = {Match("1001", 0, "S1", 12, 0), Match("1002", 0, "S2", 14, 3)};
            r.PremiumCurrencyRewards = {5, 10};
            r.CupInitialised = true;
            r.CupExpiry = LATE;
            r.NextDailyCupMatchIndex = 1;
        },
        R"({"dc_m":[)" + Str(CUP_1) + "," + Str(CUP_2) +
            R"(],"dc_r":["5","10"],"dc_i":1,"dc_c":0,"dc_e":0,"dc_ex":4102444800,"dc_n":1})",
        R"({"dc_m":[],"dc_r":[],"dc_i":0,"dc_c":0,"dc_e":0,"dc_ex":0,"dc_n":0})",
        R"({"dc_m":{"m0":)" + CUP_1 + R"(,"m1":)" + CUP_2 +
            R"(},"dc_r":"5,10","dc_i":1,"dc_c":0,"dc_e":0,"dc_ex":4102444800,"dc_n":1})"));
    cases.back().m_unreadableKeys = {"dc_m", "dc_r", "dc_ex", "dc_n"};

    // The earlier form kept both lists as objects keyed by position, "0" and "1", with the matches
    // as real objects. The grudge match carries the stolen points and the second current match the
    // null state, so both have to survive in either form.
    cases.push_back(Case<MatchUpManagerSave>(
        "MatchUpManagerSave",
        [](MatchUpManagerSave& r) {
            r.GrudgeMatches = {Match("2001", 77, "G", 0, 15)};
            r.CurrentMatches = {Match("1001", 501, "S1", 3, 0), Match("1002", 502, std::nullopt, 5, 0)};
            r.NewMatchesAllowed = false;
        },
        R"({"grudges":[)" + Str(GRUDGE) + R"(],"current":[)" + Str(MATCH_1) + "," + Str(MATCH_2) + R"(],"allow_new":0})",
        R"({"grudges":[],"current":[],"allow_new":1})",
        R"({"grudges":{"0":)" + GRUDGE + R"(},"current":{"0":)" + MATCH_1 + R"(,"1":)" + MATCH_2 + R"(},"allow_new":0})"));
    cases.back().m_unreadableKeys = {"grudges", "current"};

    const std::string pvp = R"({"Records":[)" + Str(PVP_1) + "," + Str(PVP_2) + "]}";
    cases.push_back(Case<PVPManagerSave>(
        "PVPManagerSave",
        [](PVPManagerSave& r) {
            // The lambda runs only when a test fills the record, by which time the fixture's fake
            // deck loader exists for the decks these records build.
            PVPRecord first;
            first.AddRecordDebug(30, 20, "S1");
            PVPRecord second;
            second.AddRecordDebug(20, 30, "S2");
            r.Records = {first, second};
        },
        pvp, R"({"Records":[]})", pvp));
    cases.back().m_unreadableKeys = {"Records"};

    return cases;
}

// Runs every test below once per row. Each run has its own deck loader and console capture, so
// neither decks nor warnings carry over from another row.
class RecordFormsTest : public ::testing::TestWithParam<RecordCase>
{
protected:
    std::shared_ptr<SaveRecord> Filled() const
    {
        auto record = GetParam().m_make();
        // The reset comes before the fill, so fields a row leaves alone hold the new player's
        // values and not whatever the constructor gave them.
        record->Reset();
        GetParam().m_fill(*record);
        return record;
    }

    // The starting point for the reading tests. A member that is not read keeps the value of a
    // reset record, which is what m_resetText describes.
    std::shared_ptr<SaveRecord> ResetRecord() const
    {
        auto record = GetParam().m_make();
        record->Reset();
        return record;
    }

    static bool Contains(const std::vector<std::string>& keys, const std::string& key)
    {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    // The filled text with `key` back at the reset record's value.
    static std::string WithDefault(const std::string& key)
    {
        JsonDictionary expected = Members(GetParam().m_filledText);
        const JsonDictionary defaults = Members(GetParam().m_resetText);
        // For NewUserSaleSave and the key `show` this gives
        // `{"show":0,"init":1,"time":4102444800}`. The comparison relies on the dictionary keeping
        // a member's place when its value is set again.
        expected.Set(key, defaults.At(key));
        return Serialise(std::move(expected));
    }

    multiplayer::testing::FakePublicTeamDeckLoader m_decks;
    engine::testing::ConsoleCapture m_console;
};

TEST_P(RecordFormsTest, SaveWritesTheMembersInOrderWithTheirTextsNested)
{
    // The comparison is on the exact text, so a change in member order, nesting or number style
    // fails here even if the record could still be read back.
    EXPECT_EQ(Filled()->Save(), GetParam().m_filledText);
}

TEST_P(RecordFormsTest, ReadGivesBackTheSavedRecordWithoutWarnings)
{
    auto record = ResetRecord();
    // The target was only reset, not filled, so a member that Read drops shows up in the next Save
    // with its default.
    record->Read(GetParam().m_filledText);
    // The uploader's flags are run-time only: its text never carries them.
    if (GetParam().m_name != "PayloadUploader")
    {
        EXPECT_EQ(record->Save(), GetParam().m_filledText);
    }
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_P(RecordFormsTest, ReadOldGivesTheSameRecordFromTheEarlierForm)
{
    auto record = ResetRecord();
    if (GetParam().m_oldText.empty())
    {
        // With no earlier text to offer, the current one is passed in, and the record must still
        // come out as if nothing had been read.
        record->ReadOld(GetParam().m_filledText);
        EXPECT_EQ(record->Save(), GetParam().m_resetText) << "the earlier form is ignored";
        return;
    }
    record->ReadOld(GetParam().m_oldText);
    // Saving after ReadOld gives the current form, so this one line checks both the old reader and
    // the conversion.
    EXPECT_EQ(record->Save(), GetParam().m_filledText);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_P(RecordFormsTest, ResetGivesTheNewPlayerValues)
{
    EXPECT_EQ(ResetRecord()->Save(), GetParam().m_resetText);
}

TEST_P(RecordFormsTest, MissingMemberKeepsItsDefaultIsLoggedAndTheRestReads)
{
    // Every member of the filled text is removed in turn, so a member added to a row is covered
    // without further work.
    for (const auto& [key, value] : Members(GetParam().m_filledText))
    {
        if (Contains(GetParam().m_skipKeys, key))
            continue;
        SCOPED_TRACE(key);
        // Parsed afresh for each key: removing from the dictionary being looped over would break
        // the loop, and each pass must lack exactly one member.
        JsonDictionary damaged = Members(GetParam().m_filledText);
        damaged.Remove(key);
        // Clearing the console keeps a warning from an earlier key from satisfying the check for
        // this one.
        m_console.Clear();

        auto record = ResetRecord();
        EXPECT_NO_THROW(record->Read(Serialise(std::move(damaged))));
        EXPECT_EQ(record->Save(), WithDefault(key));
        const bool logged = m_console.Contains(LogSeverity::Warning, "\"" + key + "\" is missing");
        // Works in both directions: an ordinary member must be logged, and a quiet one must not
        // be.
        EXPECT_EQ(logged, !Contains(GetParam().m_quietKeys, key));
    }
}

TEST_P(RecordFormsTest, UnreadableMemberKeepsItsDefaultIsLoggedAndTheRestReads)
{
    for (const std::string& key : GetParam().m_unreadableKeys)
    {
        SCOPED_TRACE(key);
        JsonDictionary damaged = Members(GetParam().m_filledText);
        // The damaged text is still valid JSON. Only this member's value is of no use, so the read
        // has to recover member by member instead of failing as a whole.
        damaged.Set(key, JsonValue("x"));
        m_console.Clear();

        auto record = ResetRecord();
        EXPECT_NO_THROW(record->Read(Serialise(std::move(damaged))));
        EXPECT_EQ(record->Save(), WithDefault(key));
        // The wording differs from that for a missing member, so the log tells the two kinds of
        // damage apart.
        EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "\"" + key + "\" cannot be read"));
    }
}

// `[1,2]` is valid JSON but has no members to fall back on one by one, so the whole read throws
// instead of keeping defaults. The uploader is the exception and accepts the text without
// throwing.
TEST_P(RecordFormsTest, TextThatIsNoObjectFailsTheRead)
{
    auto record = ResetRecord();
    if (GetParam().m_name == "PayloadUploader")
        EXPECT_NO_THROW(record->Read("[1,2]"));
    else
        EXPECT_THROW(record->Read("[1,2]"), SaveRecordValueError);
}

// The row's name becomes the end of each test name. GoogleTest requires these to be unique and
// made of letters, digits and underscores only, so a new row's name must follow that.
INSTANTIATE_TEST_SUITE_P(Records, RecordFormsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.m_name; });

}  // namespace
