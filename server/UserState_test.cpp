/*
 * Drives the user state and blob routes through a ServerRig and checks each outcome twice over: by
 * the reply, and by what a later load, fetch or listing gives back. In the private state tests,
 * the version an accepted write returns becomes the base of the next write, so the order of the
 * writes decides which are accepted and which meet a conflict. Refused calls are followed by
 * another read, because an error code alone does not show that the stored data stayed as it was.
 * The session given with a call, not an id inside its message, picks the account.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "server/UserState.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

// For texts that hold a JSON object: the result is taken as a dictionary with no check of its
// kind.
JsonDictionary Parse(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

// Builds the shape WriteState reads, with both members in place. Messages that lack a member or
// give it the wrong type are parsed from literals instead.
JsonDictionary StateMessage(const std::string& version, JsonDictionary data)
{
    JsonDictionary state;
    state.Set("version", version);
    state.Set("data", std::move(data));
    JsonDictionary message;
    message.Set("state", std::move(state));
    return message;
}

// GoogleTest builds a new fixture object for each test, so each has its own rig and makes its own
// guests.
class UserStateTest : public ::testing::Test
{
protected:
    /// The account's document as a load answers it.
    JsonDictionary Load(const ServerRig::Player& player)
    {
        // LoadState takes the account from the session and reads nothing of the message, so this
        // member does not affect the answer.
        JsonDictionary message;
        message.Set("state", "");
        const ServerRig::Answer answer = m_rig.Call("/user/state/load", message, player.m_session);
        const JsonDictionary* state = Field::Object(answer.m_json, "state");
        // A refused load gives a dictionary without members. That differs from a new account's
        // document, which has an empty version and empty data, so a failed load cannot pass for an
        // empty document.
        return state != nullptr ? *state : JsonDictionary();
    }

    // The base is the version the write claims to start from. Update and resolve share one
    // handler, so the path is the sole difference between the two kinds of write.
    ServerRig::Answer Write(const ServerRig::Player& player, const std::string& base, JsonDictionary data,
                            const char* path = "/user/state/update")
    {
        return m_rig.Call(path, StateMessage(base, std::move(data)), player.m_session);
    }

    /// The new version of an accepted write; empty when it was not accepted.
    static std::string Accepted(const ServerRig::Answer& answer)
    {
        // A conflict comes without an error code but also without "state", so both are looked at.
        // An accepted version is not empty, which lets callers test the result with empty() alone.
        const JsonDictionary* state = Field::Object(answer.m_json, "state");
        return state != nullptr && !answer.ErrorCode() ? Field::Text(*state, "version") : std::string();
    }

    ServerRig m_rig;
};

TEST_F(UserStateTest, WritesBasedOnTheCurrentVersionAreKeptAndOthersAnswerTheConflictAndChangeNothing)
{
    const ServerRig::Player player = m_rig.NewGuest();
    // The version before the first write is the empty text, which is why the first write below is
    // based on "".
    EXPECT_EQ(Load(player), Parse(R"({"version":"","data":{}})")) << "a new account's document is empty";

    const std::string first = Accepted(Write(player, "", Parse(R"({"DWK:us":"one"})")));
    ASSERT_FALSE(first.empty());
    // The base must be the version just returned; with "" again this write would be a conflict,
    // since its data differs from the stored data.
    const std::string second = Accepted(Write(player, first, Parse(R"({"DWK:us":"two"})")));
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);

    // Another device still based on the first version.
    const ServerRig::Answer conflicted = Write(player, first, Parse(R"({"DWK:us":"stale"})"));
    EXPECT_FALSE(conflicted.ErrorCode()) << "the client reads the conflict only from a reply without an error";
    EXPECT_FALSE(conflicted.m_json.ContainsKey("state"));
    // One expected value serves both checks: the conflict carries the server's current copy, and
    // the load shows that the refused write left it in place.
    JsonDictionary expected;
    expected.Set("version", second);
    expected.Set("data", Parse(R"({"DWK:us":"two"})"));
    EXPECT_EQ(*Field::Object(conflicted.m_json, "conflict"), expected);
    EXPECT_EQ(Load(player), expected);

    // A resolve wins only on the copy it saw.
    EXPECT_TRUE(Field::Object(Write(player, first, Parse(R"({"a":1})"), "/user/state/resolve").m_json, "conflict"));
    // The version the conflict reported is now the base, as for a client that has seen the
    // server's copy and chosen its own.
    const std::string resolved = Accepted(Write(player, second, Parse(R"({"DWK:us":"mine"})"), "/user/state/resolve"));
    ASSERT_FALSE(resolved.empty());
    EXPECT_EQ(*Field::Object(Load(player), "data"), Parse(R"({"DWK:us":"mine"})"));
}

TEST_F(UserStateTest, AWriteSentAgainAfterItsReplyWasLostIsHarmless)
{
    const ServerRig::Player player = m_rig.NewGuest();
    const std::string first = Accepted(Write(player, "", Parse(R"({"DWK:us":"one"})")));
    const std::string second = Accepted(Write(player, first, Parse(R"({"DWK:us":"two","DWK:up":"p"})")));
    // The reply of the second write was lost: the client sends it again on its old base.
    const ServerRig::Answer resent = Write(player, first, Parse(R"({"DWK:us":"two","DWK:up":"p"})"));
    // WriteState compares the data before the base. The base is out of date here, but the data
    // equals the stored document, so the answer is the current version; with the comparisons the
    // other way round this would be a conflict.
    EXPECT_EQ(Accepted(resent), second);
    // The repeated write also made no new version, so a device that already holds the second
    // version can go on from it.
    EXPECT_EQ(Field::Text(Load(player), "version"), second);
}

TEST_F(UserStateTest, EachAccountHasItsOwnDocumentWhateverTheMessageNames)
{
    const ServerRig::Player owner = m_rig.NewGuest();
    const ServerRig::Player other = m_rig.NewGuest();
    // Both accounts write from the empty version, yet each gets a random version of its own.
    const std::string ownerVersion = Accepted(Write(owner, "", Parse(R"({"DWK:us":"owner"})")));
    const std::string otherVersion = Accepted(Write(other, "", Parse(R"({"DWK:us":"other"})")));
    EXPECT_NE(ownerVersion, otherVersion) << "versions never match across accounts";

    // An id in the message names nobody: the session decides whose document it is.
    JsonDictionary message = StateMessage(ownerVersion, Parse(R"({"DWK:us":"overwritten"})"));
    message.Set("user_id", owner.m_account);
    message.Set("id", owner.m_account);
    const ServerRig::Answer answer = m_rig.Call("/user/state/update", message, other.m_session);
    EXPECT_TRUE(Field::Object(answer.m_json, "conflict")) << answer.m_body;
    EXPECT_EQ(Field::Text(*Field::Object(Load(owner), "data"), "DWK:us"), "owner");
    EXPECT_EQ(Field::Text(*Field::Object(Load(other), "data"), "DWK:us"), "other");
}

TEST_F(UserStateTest, MalformedOversizedAndSessionlessWritesAreRefusedAndChangeNothing)
{
    const ServerRig::Player player = m_rig.NewGuest();
    const std::string version = Accepted(Write(player, "", Parse(R"({"DWK:us":"kept"})")));
    JsonDictionary huge;
    // The text alone fills the limit; the key, quotes, colon and braces around it add 13 bytes, so
    // the compact document is just too large.
    huge.Set("DWK:us", std::string(UserState::MAX_DOCUMENT_BYTES, 'x'));

    struct Case
    {
        const char* m_name;
        JsonDictionary m_message;
        // Without a value the call is made with no session at all, which is a different case from
        // an unknown one.
        std::optional<std::string> m_session;
        // 1000 is the answer to a message the handler refuses, 1100 the answer to a missing or
        // unknown session.
        std::int64_t m_code;
    };
    // Each row has one reason to fail: the oversized write carries the current version, and the
    // rows with a bad session carry a well-formed message.
    const Case cases[] = {
        {"no state", {}, player.m_session, 1000},
        {"state is text", Parse(R"({"state":"x"})"), player.m_session, 1000},
        {"version not text", Parse(R"({"state":{"version":5,"data":{}}})"), player.m_session, 1000},
        {"no version", Parse(R"({"state":{"data":{}}})"), player.m_session, 1000},
        {"data not an object", Parse(R"({"state":{"version":"","data":[1]}})"), player.m_session, 1000},
        {"oversized", StateMessage(version, huge), player.m_session, 1000},
        {"unknown session", StateMessage(version, {}), std::string("not-a-session"), 1100},
        {"no session", StateMessage(version, {}), std::nullopt, 1100},
    };
    for (const Case& c : cases)
        for (const char* path : {"/user/state/update", "/user/state/resolve"})
            EXPECT_EQ(m_rig.Call(path, c.m_message, c.m_session).ErrorCode(), c.m_code) << c.m_name << " " << path;
    EXPECT_EQ(m_rig.Call("/user/state/load", {}, std::string("not-a-session")).ErrorCode(), 1100);

    // After the refusals on both paths, the version too must be the old one, not only the data.
    JsonDictionary expected;
    expected.Set("version", version);
    expected.Set("data", Parse(R"({"DWK:us":"kept"})"));
    EXPECT_EQ(Load(player), expected);
}

TEST_F(UserStateTest, APublicStateIsWrittenByItsOwnerAndReadByAnyoneById)
{
    const ServerRig::Player owner = m_rig.NewGuest();
    const ServerRig::Player reader = m_rig.NewGuest();
    JsonDictionary publish;
    publish.Set("state", "deck-text");
    // Names the reader as a decoy. If it were honoured, the text would be stored for the reader
    // and the fetch below would return the wrong id.
    publish.Set("user_id", reader.m_account);
    ASSERT_FALSE(m_rig.Call("/public/user/state/update", publish, owner.m_session).ErrorCode());

    JsonDictionary fetch;
    // None of these gives an entry: 0 and -3 are not positive, "7" and 1.5 are not integers and
    // count as 0, and 99999999 has no published text. They are skipped, and the fetch as a whole
    // still succeeds.
    fetch.Set("users", Parse(R"({"u":[0,-3,"7",1.5,99999999]})").At("u"));
    fetch.Find("users")->AsList().emplace_back(owner.m_account);
    // The reader has published nothing, so it is left out too: seven ids asked for, one state
    // returned.
    fetch.Find("users")->AsList().emplace_back(reader.m_account);
    // Without a session too: matchups read opponents' decks by id.
    for (const std::optional<std::string>& session : {std::optional<std::string>(reader.m_session), std::optional<std::string>()})
    {
        const ServerRig::Answer answer = m_rig.Call("/public/user/state/get", fetch, session);
        const JsonList& states = *Field::List(answer.m_json, "states");
        ASSERT_EQ(states.size(), 1u) << answer.m_body;
        EXPECT_EQ(Field::Integer(states[0].AsDictionary(), "id"), owner.m_account);
        EXPECT_EQ(Field::Text(states[0].AsDictionary(), "state"), "deck-text");
    }

    JsonDictionary tooLarge;
    // One byte past the limit, so the exact boundary is tested.
    tooLarge.Set("state", std::string(UserState::MAX_PUBLIC_STATE_BYTES + 1, 'x'));
    JsonDictionary tooMany;
    // 501 copies of one valid id. The length of the list is checked before any lookup, so repeats
    // count towards the limit.
    tooMany.Set("users", JsonList(UserState::MAX_FETCHED_STATES + 1, JsonValue(owner.m_account)));
    struct Case
    {
        const char* m_path;
        JsonDictionary m_message;
        std::optional<std::string> m_session;
        std::int64_t m_code;
    };
    // A public state must be text, so an object is refused here. The bad fetches have no session
    // yet expect 1000, which shows that they got as far as the handler.
    const Case refused[] = {
        {"/public/user/state/update", tooLarge, owner.m_session, 1000},
        {"/public/user/state/update", Parse(R"({"state":{}})"), owner.m_session, 1000},
        {"/public/user/state/update", publish, std::nullopt, 1100},
        {"/public/user/state/get", Parse(R"({"users":"1001"})"), std::nullopt, 1000},
        {"/public/user/state/get", tooMany, std::nullopt, 1000},
    };
    for (const Case& c : refused)
        EXPECT_EQ(m_rig.Call(c.m_path, c.m_message, c.m_session).ErrorCode(), c.m_code) << c.m_path;
    // The refused updates came from the owner's session as well, so the first text must still be
    // there.
    const ServerRig::Answer after = m_rig.Call("/public/user/state/get", fetch);
    EXPECT_EQ(Field::Text(Field::List(after.m_json, "states")->at(0).AsDictionary(), "state"), "deck-text");
}

TEST_F(UserStateTest, BlobsAreMadeListedAndDeletedForTheSessionsAccountOnly)
{
    const ServerRig::Player owner = m_rig.NewGuest();
    const ServerRig::Player other = m_rig.NewGuest();
    auto newBlob = [&](const char* type, const ServerRig::Player& player) {
        JsonDictionary message;
        message.Set("type", type);
        message.Set("aws_identity", "eu-west-1:0f3a");
        return m_rig.Call("/blob/get_new", message, player.m_session);
    };
    // Keeps the order of the reply, so the comparisons below check the order of the blobs as well
    // as their ids.
    auto ids = [&](const ServerRig::Player& player, const char* listed) {
        const ServerRig::Answer answer = m_rig.Call("/blob/get", Parse(listed), player.m_session);
        std::vector<std::int64_t> found;
        for (const JsonValue& blob : *Field::List(answer.m_json, "blobs"))
            found.push_back(*Field::Integer(blob.AsDictionary(), "id"));
        return found;
    };
    const ServerRig::Answer made = newBlob("shot", owner);
    ASSERT_FALSE(made.ErrorCode()) << made.m_body;
    const std::int64_t shot = *Field::Integer(made.m_json, "id");
    // The path is the identity, the type and the new id, joined by slashes.
    EXPECT_EQ(Field::Text(made.m_json, "path"), "eu-west-1:0f3a/shot/" + std::to_string(shot));
    const std::int64_t replay = *Field::Integer(newBlob("replay", owner).m_json, "id");
    const std::int64_t secondShot = *Field::Integer(newBlob("shot", owner).m_json, "id");
    const std::int64_t othersShot = *Field::Integer(newBlob("shot", other).m_json, "id");

    // Without a type the blobs of both types are listed, in the order they were made.
    EXPECT_EQ(ids(owner, "{}"), (std::vector<std::int64_t>{shot, replay, secondShot}));
    EXPECT_EQ(ids(owner, R"({"type":"shot"})"), (std::vector<std::int64_t>{shot, secondShot}));
    EXPECT_EQ(ids(other, "{}"), (std::vector<std::int64_t>{othersShot}));

    // Another account's ids are not the caller's to delete.
    JsonDictionary othersDelete = Parse(R"({"type":""})");
    othersDelete.Set("ids", JsonList{JsonValue(shot)});
    EXPECT_FALSE(m_rig.Call("/blob/delete", othersDelete, other.m_session).ErrorCode());
    EXPECT_EQ(ids(owner, "{}").size(), 3u);
    EXPECT_EQ(ids(other, "{}").size(), 1u);

    JsonDictionary keepOne = Parse(R"({"type":"shot"})");
    // Excluded ids are kept out of the deletion. Of the three blobs, the first shot goes, the
    // second is excluded and the replay is of another type.
    keepOne.Set("excluded_ids", JsonList{JsonValue(secondShot)});
    EXPECT_FALSE(m_rig.Call("/blob/delete", keepOne, owner.m_session).ErrorCode());
    EXPECT_EQ(ids(owner, "{}"), (std::vector<std::int64_t>{replay, secondShot}));
    EXPECT_FALSE(m_rig.Call("/blob/delete", Parse(R"({"type":""})"), owner.m_session).ErrorCode());
    EXPECT_TRUE(ids(owner, "{}").empty());

    // The type becomes a part of the path, so an empty one, dots, slashes and a text of 65
    // characters are refused.
    for (const std::string& bad : {std::string(), std::string(".."), std::string("a/b"), std::string("../up"),
                                   std::string(65, 'a')})
        EXPECT_EQ(newBlob(bad.c_str(), owner).ErrorCode(), 1000) << bad;
    JsonDictionary badIdentity = Parse(R"({"type":"shot","aws_identity":"x/../y"})");
    EXPECT_EQ(m_rig.Call("/blob/get_new", badIdentity, owner.m_session).ErrorCode(), 1000);
    // A delete must name its type, even if only as the empty text, while a listing may leave it
    // out.
    EXPECT_EQ(m_rig.Call("/blob/delete", Parse(R"({})"), owner.m_session).ErrorCode(), 1000);
    EXPECT_EQ(m_rig.Call("/blob/delete", Parse(R"({"type":"","ids":5})"), owner.m_session).ErrorCode(), 1000);
    EXPECT_EQ(m_rig.Call("/blob/get", Parse(R"({"type":3})"), owner.m_session).ErrorCode(), 1000);
    EXPECT_EQ(m_rig.Call("/blob/get", {}, std::string("not-a-session")).ErrorCode(), 1100);
}

}  // namespace
}  // namespace Tarnby::Server
