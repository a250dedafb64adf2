/*
 * Drives the inbox, reward, consent and poll paths through ServerRig as a client would, and checks
 * error codes and reply members. Each test builds its own rig, so no test depends on another's
 * accounts. Time is the rig's m_now, which the tests move by hand to reach the exact ends of
 * cooldown, start and expiry; Restart shows what must outlast the running server. Messages with a
 * chosen start and rewards are put into storage directly through GetStorage().Transact.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Inbox.h"
#include "server/InboxRoutes.h"
#include "server/Rewards.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

// Builds a gift that passes the checks on its content with the default amount, so a test can spoil
// one member and see that check refuse it. The function shares its name with the namespace Gift,
// but name lookup before :: ignores functions, so the default amount is still the constant.
JsonDictionary Gift(std::int64_t to, std::int64_t amount = Gift::ENERGY_AMOUNT)
{
    JsonDictionary content;
    content.Set("version", "1");
    content.Set("title", "[ID_SEND_ENERGY_MESSAGE_TITLE]");
    content.Set("text", "[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]");
    content.Set("body_param_0", "Someone Famous");
    content.Set("body_param_1", "3");
    content.Set("effect", "4");
    content.Set("param_0", amount);
    JsonDictionary message;
    message.Set("content", content);
    message.Set("type", 1);
    message.Set("user_id", to);
    // Minutes, as the v1.1 path reads them; /inbox/user_send_user_message reads "expiry_days"
    // instead.
    message.Set("expiry_mins", 1440);
    return message;
}

// The reference points into `answer`, which must outlive it. A reply without a "user" list, such
// as an error, gives the static empty list, so callers need no null check.
const JsonList& UserList(const ServerRig::Answer& answer)
{
    static const JsonList s_none;
    const JsonList* list = Field::List(answer.m_json, "user");
    return list ? *list : s_none;
}

// Returns a copy, because the answer is a temporary that is gone once the return statement ends.
JsonList Inbox(ServerRig& rig, const ServerRig::Player& player)
{
    return UserList(rig.Call("/inbox/v1.2/get", {}, player.m_session));
}

TEST(InboxTest, EveryPathRefusesACallWithoutAKnownSession)
{
    ServerRig rig;
    // The bodies are empty, so a handler that ran would answer differently, for example 110002
    // from set_read without an id. Getting 1100 shows that the session is checked first.
    for (const char* path : {"/inbox/v1.2/get", "/inbox/v1.1/get", "/inbox/v1.1/set_read/user", "/inbox/v1.1/send_message/user",
                             "/inbox/get", "/inbox/set_message_read", "/inbox/user_send_user_message", "/reward/award",
                             "/consent/v1/check", "/consent/v1/update", "/poll/v1.2/all", "/poll/v1.2/user/vote"})
    {
        EXPECT_EQ(rig.Call(path, {}).ErrorCode(), 1100) << path;
        EXPECT_EQ(rig.Call(path, {}, "not-a-session").ErrorCode(), 1100) << path;
    }
}

TEST(InboxTest, AGiftReachesTheRecipientOnceInTheServersOwnWordsAndLeavesWhenRead)
{
    ServerRig rig;
    const ServerRig::Player a = rig.NewGuest();
    const ServerRig::Player b = rig.NewGuest();
    JsonDictionary smuggling = Gift(b.m_account);
    // Two members a real gift does not have. GiftData builds the delivered data from nothing, so
    // neither may reach b's inbox.
    smuggling["content"].AsDictionary().Set("Reward", "someone-elses-reward");
    smuggling["content"].AsDictionary().Set("LeaderboardName", "DWK_MatchUps");
    ASSERT_FALSE(rig.Call("/inbox/v1.1/send_message/user", smuggling, a.m_session).ErrorCode());
    // The reply was lost: the client sends the same gift again under a new nonce.
    ASSERT_FALSE(rig.Call("/inbox/v1.1/send_message/user", Gift(b.m_account), a.m_session).ErrorCode());
    // The cooldown row has to be found again after the restart. All three sends happen at the same
    // m_now, so the second and third are answered as successes but deliver nothing.
    rig.Restart();
    ASSERT_FALSE(rig.Call("/inbox/v1.1/send_message/user", Gift(b.m_account), a.m_session).ErrorCode());

    EXPECT_TRUE(Inbox(rig, a).empty());
    const ServerRig::Answer answer = rig.Call("/inbox/v1.2/get", {}, b.m_session);
    ASSERT_EQ(UserList(answer).size(), 1u) << answer.m_body;
    EXPECT_EQ(Field::List(answer.m_json, "app")->size(), 0u);
    EXPECT_EQ(Field::List(answer.m_json, "alliance")->size(), 0u);
    const JsonDictionary& message = UserList(answer)[0].AsDictionary();
    EXPECT_EQ(Field::Text(message, "guid").size(), 32u);
    EXPECT_EQ(Field::Integer(message, "type"), 1);
    // 1440 minutes times 60 puts the expiry 86400 seconds after the send; the clock has not moved
    // since.
    EXPECT_EQ(Field::Integer(message, "expires"), rig.m_now + 1440 * 60);
    ASSERT_NE(message.Find("localisation"), nullptr);
    EXPECT_TRUE(message.Find("localisation")->IsNull());
    EXPECT_FALSE(message.ContainsKey("read"));
    const JsonDictionary* data = Field::Object(message, "data");
    ASSERT_NE(data, nullptr);
    // The sender is named by its account, whatever name its client wrote.
    EXPECT_EQ(Field::Text(*data, "body_param_0"), "Player " + std::to_string(a.m_account));
    EXPECT_EQ(Field::Text(*data, "effect"), "4");
    EXPECT_EQ(Field::Integer(*data, "param_0"), 3);
    EXPECT_FALSE(data->ContainsKey("Reward"));
    EXPECT_FALSE(data->ContainsKey("LeaderboardName"));

    // The other versions list the same message.
    EXPECT_EQ(UserList(rig.Call("/inbox/v1.1/get", {}, b.m_session)).size(), 1u);
    const ServerRig::Answer v1 = rig.Call("/inbox/get", {}, b.m_session);
    ASSERT_EQ(Field::List(v1.m_json, "messages")->size(), 1u);
    // The older listing calls the message number "msg_id", and it must be the same number that
    // marks the message read.
    EXPECT_EQ(Field::Integer(Field::List(v1.m_json, "messages")->at(0).AsDictionary(), "msg_id"),
              Field::Integer(message, "id"));

    JsonDictionary read;
    // The right number as text, a null, and a number that no message has: each is refused, with no
    // conversion from text.
    for (JsonValue id : {JsonValue(std::to_string(*Field::Integer(message, "id"))), JsonValue(), JsonValue(-1)})
    {
        read.Set("id", id);
        EXPECT_EQ(rig.Call("/inbox/v1.1/set_read/user", read, b.m_session).ErrorCode(), 110002);
    }
    read.Set("id", *Field::Integer(message, "id"));
    // The alliance path refuses whatever it is sent, even a number that is valid for the user
    // path.
    EXPECT_EQ(rig.Call("/inbox/v1.1/set_read/alliance", read, b.m_session).ErrorCode(), 110002);
    // Another player can neither mark it nor see it.
    EXPECT_EQ(rig.Call("/inbox/v1.1/set_read/user", read, a.m_session).ErrorCode(), 110002);
    EXPECT_EQ(rig.Call("/inbox/set_message_read", read, a.m_session).ErrorCode(), 110002);
    EXPECT_EQ(Inbox(rig, b).size(), 1u);
    EXPECT_FALSE(rig.Call("/inbox/v1.1/set_read/user", read, b.m_session).ErrorCode());
    // Marking twice succeeds twice, so a client that lost the first reply can send it again.
    EXPECT_FALSE(rig.Call("/inbox/v1.1/set_read/user", read, b.m_session).ErrorCode());
    EXPECT_TRUE(Inbox(rig, b).empty());

    // A day later the friend may be gifted again.
    rig.m_now += Gift::COOLDOWN_SECONDS;
    // The clock is now exactly at sent + 86400. The cooldown holds only while now is less than
    // that, so this gift is delivered, and it alone is listed because the first was read.
    ASSERT_FALSE(rig.Call("/inbox/v1.1/send_message/user", Gift(b.m_account), a.m_session).ErrorCode());
    EXPECT_EQ(Inbox(rig, b).size(), 1u);
}

// Each case spoils a gift in one way. SendUserMessage checks members, type and effect, amount and
// lifetime before it looks at the recipient, so those cases give 1000, and only a gift that passes
// them can reach 110003 or 110001.
TEST(InboxTest, RefusesGiftsThatAreNotTheGamesEnergyGift)
{
    ServerRig rig;
    const ServerRig::Player a = rig.NewGuest();
    const ServerRig::Player b = rig.NewGuest();
    struct Case
    {
        const char* m_name;
        JsonDictionary m_message;
        std::int64_t m_code;
    };
    std::vector<Case> cases;
    cases.push_back({"negative amount", Gift(b.m_account, -3), 1000});
    cases.push_back({"absurd amount", Gift(b.m_account, 1'000'000), 1000});
    cases.push_back({"no amount", Gift(b.m_account), 1000});
    cases.back().m_message["content"].AsDictionary().Remove("param_0");
    cases.push_back({"premium currency", Gift(b.m_account), 1000});
    // Only "4", the effect's name or the integer 4 counts as energy.
    cases.back().m_message["content"].AsDictionary().Set("effect", "2");
    cases.push_back({"applied on receipt", Gift(b.m_account), 1000});
    cases.back().m_message.Set("type", 0);
    cases.push_back({"no content", Gift(b.m_account), 1000});
    cases.back().m_message.Remove("content");
    cases.push_back({"recipient as text", Gift(b.m_account), 1000});
    // A number sent as text counts as a missing member, hence 1000 and not 110001, although the
    // account exists.
    cases.back().m_message.Set("user_id", std::to_string(b.m_account));
    cases.push_back({"no lifetime", Gift(b.m_account), 1000});
    cases.back().m_message.Set("expiry_mins", 0);
    cases.push_back({"endless lifetime", Gift(b.m_account), 1000});
    // For minutes the limit is 43200 * 60 / 60 = 43200. The lifetime is compared with it before
    // being multiplied by 60, which for this value would overflow 64 bits.
    cases.back().m_message.Set("expiry_mins", std::numeric_limits<std::int64_t>::max());
    cases.push_back({"nobody", Gift(999'999), 110001});
    // Refused by the range check, before any account is loaded.
    cases.push_back({"negative recipient", Gift(-5), 110001});
    cases.push_back({"oneself", Gift(a.m_account), 110003});
    for (const Case& c : cases)
        EXPECT_EQ(rig.Call("/inbox/v1.1/send_message/user", c.m_message, a.m_session).ErrorCode(), c.m_code) << c.m_name;
    EXPECT_TRUE(Inbox(rig, b).empty());
    EXPECT_TRUE(Inbox(rig, a).empty());
    // None of them started the cooldown.
    EXPECT_FALSE(rig.Call("/inbox/v1.1/send_message/user", Gift(b.m_account), a.m_session).ErrorCode());
    // The cooldown row is written only after a delivery, so the first valid gift still goes
    // through.
    EXPECT_EQ(Inbox(rig, b).size(), 1u);
}

// With T as the delivery time, one message starts at T+100 and the other expires at T+50. The
// counts are 1 at T (the brief one), 0 at T+50 and 1 at T+100 (the later one). Both moments are
// hit exactly: a message is gone at its expiry second and listed from its start second.
TEST(InboxTest, ListsOnlyMessagesThatHaveStartedAndNotExpired)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    // Delivered directly, since the send paths set no start of their own.
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        JsonDictionary later;
        later.Set("type", 1);
        later.Set("starts", rig.m_now + 100);
        Inbox::Deliver(store, player.m_account, later, rig.m_now);
        JsonDictionary brief;
        brief.Set("type", 1);
        brief.Set("expires", rig.m_now + 50);
        Inbox::Deliver(store, player.m_account, brief, rig.m_now);
    });
    EXPECT_EQ(Inbox(rig, player).size(), 1u);
    rig.m_now += 50;
    EXPECT_EQ(Inbox(rig, player).size(), 0u);
    rig.m_now += 50;
    EXPECT_EQ(Inbox(rig, player).size(), 1u);
}

TEST(RewardTest, AGuidIsReleasedOnceAndOnlyToItsOwner)
{
    ServerRig rig;
    const ServerRig::Player owner = rig.NewGuest();
    const ServerRig::Player other = rig.NewGuest();
    std::string guid;
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        JsonDictionary item;
        item.Set("type", 1);
        item.Set("amount", 1);
        item.Set("data", R"({"PremiumCurrency":100})");
        JsonList items;
        items.emplace_back(item);
        JsonDictionary extra;
        extra.Set("lb_min_rank", 1);
        guid = Rewards::Create(store, owner.m_account, items, extra);
    });
    // Takes a JsonValue so that a claim can also carry a guid of the wrong type, such as 42.
    auto claim = [&](const ServerRig::Player& player, JsonValue id) {
        JsonDictionary message;
        message.Set("guid", std::move(id));
        return rig.Call("/reward/award", message, player.m_session);
    };
    // These refused claims run before the owner's, so the success that follows also shows that
    // they did not use up the reward.
    EXPECT_EQ(claim(other, guid).ErrorCode(), 30010);
    EXPECT_EQ(claim(owner, "no-such-reward").ErrorCode(), 30010);
    EXPECT_EQ(claim(owner, 42).ErrorCode(), 30010);
    EXPECT_EQ(claim(owner, "").ErrorCode(), 30010);

    const ServerRig::Answer released = claim(owner, guid);
    ASSERT_FALSE(released.ErrorCode()) << released.m_body;
    EXPECT_EQ(Field::Text(released.m_json, "guid"), guid);
    // The members of `extra` come back at the top level of the reply, beside "guid" and "items".
    EXPECT_EQ(Field::Integer(released.m_json, "lb_min_rank"), 1);
    ASSERT_EQ(Field::List(released.m_json, "items")->size(), 1u);
    // "data" is JSON held as text, and must return as the same string and not as a nested object.
    EXPECT_EQ(Field::Text(Field::List(released.m_json, "items")->at(0).AsDictionary(), "data"), R"({"PremiumCurrency":100})");

    // A claim sent again after its answer was lost gets the same reward, also after a restart.
    EXPECT_EQ(claim(owner, guid).m_json, released.m_json);
    rig.Restart();
    EXPECT_EQ(claim(owner, guid).m_json, released.m_json);
    EXPECT_EQ(claim(other, guid).ErrorCode(), 30010);
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        // Reads the row itself, because the replies do not tell a first claim from a repeated one.
        // The row is still there under its guid after the claim.
        const JsonValue row = JSON::Deserialise(std::string_view(*store.Get("reward", guid)));
        EXPECT_TRUE(row.AsDictionary().ContainsKey("claimed"));
    });
}

TEST(ConsentTest, AnAnswerIsKeptForItsAccountOnly)
{
    ServerRig rig;
    const ServerRig::Player a = rig.NewGuest();
    const ServerRig::Player b = rig.NewGuest();
    JsonDictionary platform;
    platform.Set("platform", "android");
    // Before an answer is given, the reply carries the consent scheme to show and leaves "action"
    // out altogether.
    const ServerRig::Answer first = rig.Call("/consent/v1/check", platform, a.m_session);
    EXPECT_EQ(Field::Text(first.m_json, "status"), "needed");
    EXPECT_FALSE(first.m_json.ContainsKey("action"));
    const JsonDictionary* consent = Field::Object(first.m_json, "consent");
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(Field::Text(*Field::Object(*Field::Object(*consent, "consent_scheme"), "opt"), "scheme_id"), "GDPR");

    // The action must match an accepted word; an empty text and an upper-case spelling are refused
    // like any unknown word.
    for (const char* bad : {"", "none", "OPT_IN", "yes"})
    {
        JsonDictionary update = platform;
        update.Set("action", bad);
        EXPECT_EQ(rig.Call("/consent/v1/update", update, a.m_session).ErrorCode(), 1000) << bad;
    }
    JsonDictionary update = platform;
    update.Set("action", "opt_out");
    EXPECT_FALSE(rig.Call("/consent/v1/update", update, a.m_session).ErrorCode());
    const ServerRig::Answer answered = rig.Call("/consent/v1/check", platform, a.m_session);
    EXPECT_EQ(Field::Text(answered.m_json, "status"), "completed");
    EXPECT_EQ(Field::Text(answered.m_json, "action"), "opt_out");
    // Player b asks with the same platform, so only the account separates the two results.
    EXPECT_EQ(Field::Text(rig.Call("/consent/v1/check", platform, b.m_session).m_json, "status"), "needed");
}

TEST(PollTest, NoPollsRunAndEveryEventIsUnknown)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    const ServerRig::Answer all = rig.Call("/poll/v1.2/all", {}, player.m_session);
    // The list must be present even when empty. ASSERT ends the test here if it is not, before the
    // next line would follow a null pointer.
    ASSERT_NE(Field::List(all.m_json, "polls"), nullptr);
    EXPECT_TRUE(Field::List(all.m_json, "polls")->empty());
    JsonDictionary vote;
    vote.Set("event_id", 1);
    for (const char* path : {"/poll/v1.2/user/vote", "/poll/v1.2/results", "/poll/v1.2/user/status"})
        EXPECT_EQ(rig.Call(path, vote, player.m_session).ErrorCode(), 130001) << path;
}

}  // namespace
}  // namespace Tarnby::Server
