/*
 * Tests the newer leaderboard service in three layers: the sorting helper, the records built from
 * JSON trees, and the service itself in a signed-in rig with fake endpoints. The first two need no
 * backend and call the code directly. Service tests set a reply or error, start a call, pump until
 * its operation completes, then compare what was sent, what the callback got and what the
 * operation holds. Refused input yields an empty value and a logged error, so console captures
 * stand beside many of the checks and are cleared where a message must belong to one case.
 */
#include "backend/LeaderboardService.h"

#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "backend/testing/FakeLeaderboardEndpoints.h"
#include "backend/testing/SignedInBackendRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services::Leaderboard {
namespace {

using Testing::FakeLeaderboardEndpoints;
using Testing::SignedInBackendRig;
using Type = LeaderboardService::ScoreRequestType;

// The text has to hold a JSON object at the top, since the records are built from a dictionary.
JsonDictionary Parse(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

/// The call's own arguments, without what the transport adds.
std::string Arguments(JsonDictionary message)
{
    // The message was passed by value, so removing keys here leaves the caller's copy whole and
    // its session id can still be checked afterwards.
    for (const char* key : {"session_id", "app_version", "nonce"})
        message.Remove(key);
    return JSON::Serialise(JsonValue(std::move(message)), false, false);
}

// Fields not set here keep their defaults: user id 0, and no rank, partition, state or metadata.
UserScore Row(std::string alias, std::int32_t score)
{
    UserScore row;
    row.UserAlias = std::move(alias);
    row.Score = score;
    return row;
}

// Reduces rows to their names, so one comparison covers which rows are there and in what order.
std::vector<std::string> Aliases(const std::vector<UserScore>& rows)
{
    std::vector<std::string> aliases;
    for (const UserScore& row : rows)
        aliases.push_back(row.UserAlias);
    return aliases;
}

TEST(ScoreUtilityTest, SortReturnsASortedCopyAndKeepsEqualScoresInOrder)
{
    const std::vector<UserScore> input{Row("a", 5), Row("b", 9), Row("c", 7)};
    // True sorts the highest score first, false the lowest first.
    EXPECT_EQ(Aliases(ScoreUtility::Sort(input, true)), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(Aliases(ScoreUtility::Sort(input, false)), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(Aliases(input), (std::vector<std::string>{"a", "b", "c"}));

    // Equal scores keep their input order in both directions. The descending result is therefore
    // not the ascending one reversed, which would give d, b, e, c, a instead of b, d, a, c, e.
    const std::vector<UserScore> ties{Row("a", 5), Row("b", 9), Row("c", 5), Row("d", 9), Row("e", 5)};
    EXPECT_EQ(Aliases(ScoreUtility::Sort(ties, true)), (std::vector<std::string>{"b", "d", "a", "c", "e"}));
    EXPECT_EQ(Aliases(ScoreUtility::Sort(ties, false)), (std::vector<std::string>{"a", "c", "e", "b", "d"}));
}

TEST(LeaderboardModelsTest, RecordsConvertValuesByTheGeneralRules)
{
    engine::testing::ConsoleCapture console;
    // Values of another type are converted where a rule exists: the number 12 becomes text, spaces
    // around "7" are ignored and "true" is read as a boolean. Halves go to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4. A null partition counts as 0, though the key itself must be
    // present.
    const auto submission = SubmissionResult::Create(
        Parse(R"({"name":12,"rank":"  7 ","highscore":"true","score":2.5,"partition":null,"sub_partition":3.5})"));
    ASSERT_TRUE(submission.has_value());
    EXPECT_EQ(submission->ToString(),
              "Tarnby.Orvane.Services.Leaderboard.SubmissionResult: LeaderboardName=12, Rank=7, IsHighScore=True, "
              "Score=2, Partition=0, SubPartition=4");

    // Rank, partitions and metadata may be missing from a score row and then print as nothing. A
    // boolean state becomes the text "False".
    const auto score = UserScore::Create(Parse(R"({"user_id":3,"alias":"Ann","score":1,"public_state":false})"));
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->ToString(),
              "Tarnby.Orvane.Services.Leaderboard.UserScore: UserId=3, UserAlias=Ann, Score=1, Rank=, Partition=, "
              "SubPartition=, PublicUserState=False, ScoreMetadata=");

    // Each tree departs from a readable submission in one field: a missing partition, text that is
    // no number, a word that is no boolean, 3e10, which is beyond 2147483647, and a list in place
    // of a number. The second member is a piece of the error expected in the log.
    const struct
    {
        const char* m_tree;
        const char* m_logged;
    } refused[] = {
        {R"({"name":"a","rank":1,"highscore":true,"score":1})", "The given key 'partition' was not present"},
        {R"({"name":"a","rank":"1x","highscore":true,"score":1,"partition":0})", "Input string was not in a correct"},
        {R"({"name":"a","rank":1,"highscore":"yes","score":1,"partition":0})", "not recognized as a valid Boolean"},
        {R"({"name":"a","rank":1,"highscore":true,"score":3e10,"partition":0})", "too large or too small for an Int32"},
        {R"({"name":"a","rank":[1],"highscore":true,"score":1,"partition":0})", "Unable to convert a list"},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.m_tree);
        // Without clearing, a message logged by an earlier case could satisfy the check for this
        // one.
        console.Clear();
        EXPECT_EQ(SubmissionResult::Create(Parse(c.m_tree)), std::nullopt);
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, c.m_logged));
    }
}

TEST(LeaderboardModelsTest, InfoReadsTheResetTimeCultureInvariantAndRefusesBadText)
{
    engine::testing::ConsoleCapture console;
    const DateTime utc(2024, 3, 15, 12, 0, 0, 0, DateTimeKind::Utc);
    // Four spellings of one instant: 14:00 at +02:00 is 12:00 UTC, and the two texts without a
    // zone are taken as UTC. The month comes first in the slash form.
    for (const char* text : {"2024-03-15T12:00:00Z", "2024-03-15T14:00:00+02:00", "2024-03-15 12:00:00",
                             "03/15/2024 12:00:00"})
    {
        SCOPED_TRACE(text);
        const auto info = LeaderboardInfo::Create(
            Parse(std::string(R"({"reset_seconds":60,"num_partition":4,"reset_time":")") + text + "\"}"));
        ASSERT_TRUE(info.has_value());
        // The record keeps the same instant twice, as UTC and as local time. Deriving the expected
        // local value from the UTC one keeps the test independent of the machine's time zone.
        EXPECT_EQ(info->ResetUtcTime, utc);
        EXPECT_EQ(info->ResetUtcTime.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(info->ResetLocalTime, utc.ToLocalTime());
        EXPECT_EQ(info->ResetSeconds, 60);
        EXPECT_EQ(info->NumPartition, 4);
    }
    // An empty object is accepted, because none of the info fields is required. A reset time that
    // is present but unreadable refuses the whole record, as the next checks show.
    const auto none = LeaderboardInfo::Create(Parse("{}"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->ResetSeconds, std::nullopt);
    EXPECT_EQ(none->NumPartition, std::nullopt);

    // A day-first text is not the invariant form: 15 is no month.
    EXPECT_EQ(LeaderboardInfo::Create(Parse(R"({"reset_time":"15/03/2024 12:00:00"})")), std::nullopt);
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "not recognized as a valid DateTime"));
    // A number is not turned into a date, although numbers and texts convert into each other in
    // other fields.
    EXPECT_EQ(LeaderboardInfo::Create(Parse(R"({"reset_time":1710504000})")), std::nullopt);
}

TEST(LeaderboardModelsTest, TextFormsListScoresAndInfo)
{
    // Only the alias, score and rank are set, so the expected text also shows the defaults: id 0,
    // and nothing after the equals sign for the empty fields.
    GetScoresResult result;
    result.Scores = {Row("a", 5)};
    result.Scores[0].Rank = 1;
    EXPECT_EQ(result.ToString(),
              "Tarnby.Orvane.Services.Leaderboard.GetScoresResult:\n\tScores[0]: "
              "Tarnby.Orvane.Services.Leaderboard.UserScore: UserId=0, UserAlias=a, Score=5, Rank=1, Partition=, "
              "SubPartition=, PublicUserState=, ScoreMetadata=");
    // The info gets a line of its own after the scores. The two searches check its beginning and
    // its end and leave the date texts between them out of the comparison.
    result.LeaderboardInfo = LeaderboardInfo{};
    result.LeaderboardInfo->NumPartition = 2;
    EXPECT_NE(result.ToString().find("\n\tTarnby.Orvane.Services.Leaderboard.LeaderboardInfo: ResetSeconds=, "),
              std::string::npos);
    EXPECT_NE(result.ToString().find(", NumPartition=2"), std::string::npos);

    // The text form prints the fields as they are, even a success that carries an error code.
    EXPECT_EQ((GenericResult{true, 3, "fine"}).ToString(),
              "Tarnby.Orvane.Services.Leaderboard.GenericResult: IsSuccessful=True, ErrorCode=3, ErrorMessage=fine");
}

class LeaderboardServiceTest : public ::testing::Test
{
protected:
    // If this fails, the test body does not run, so the tests may use m_service without a null
    // check.
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Ready());
        m_service = m_rig.Service<LeaderboardService>();
        ASSERT_NE(m_service, nullptr);
    }

    // Gives false for a refused call, whose operation is null. Callbacks in these tests write to
    // local variables by reference, so a call that was started is finished before those variables
    // go out of scope.
    template <class Op>
    bool Finish(const std::shared_ptr<Op>& operation)
    {
        return operation != nullptr && m_rig.PumpUntil([&] { return operation->IsComplete(); });
    }

    // Declared first, so it already captures while the rig is being built and is destroyed after
    // it. The endpoints come after the rig because they are built from its backend.
    engine::testing::ConsoleCapture m_console;
    SignedInBackendRig m_rig;
    FakeLeaderboardEndpoints m_endpoints{m_rig.Backend()};
    LeaderboardService* m_service = nullptr;
};

TEST_F(LeaderboardServiceTest, SubmissionsSendTheGivenArgumentsInOrder)
{
    using Call = std::function<std::shared_ptr<LeaderboardService::SubmitOperation>(LeaderboardService&)>;
    // Holding the call as a function lets one loop cover both submit methods. An empty name, a
    // missing event id, empty metadata and a missing partition must leave their keys out
    // altogether. A static submission puts the partition last in the message, although the method
    // takes it before the metadata.
    const struct
    {
        Call m_call;
        const char* m_path;
        const char* m_arguments;
    } cases[] = {
        {[](auto& s) { return s.Submit(10, "board", std::nullopt, ""); }, FakeLeaderboardEndpoints::SUBMIT,
         R"({"score":10,"lb_name":"board"})"},
        {[](auto& s) { return s.Submit(10, "", 42, "m"); }, FakeLeaderboardEndpoints::SUBMIT,
         R"({"score":10,"event_id":42,"score_metadata":"m"})"},
        {[](auto& s) { return s.Submit(-3, "board", 42, "m"); }, FakeLeaderboardEndpoints::SUBMIT,
         R"({"score":-3,"lb_name":"board","event_id":42,"score_metadata":"m"})"},
        {[](auto& s) { return s.SubmitStatic(7, "board", 3, "m"); }, FakeLeaderboardEndpoints::STATIC_SUBMIT,
         R"({"score":7,"lb_name":"board","score_metadata":"m","partition":3})"},
        {[](auto& s) { return s.SubmitStatic(7, "board", std::nullopt, ""); }, FakeLeaderboardEndpoints::STATIC_SUBMIT,
         R"({"score":7,"lb_name":"board"})"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_arguments);
        ASSERT_TRUE(Finish(c.m_call(*m_service)));
        const JsonDictionary message = m_rig.LastMessage(c.m_path);
        EXPECT_EQ(Arguments(message), c.m_arguments);
        // The session id was stripped for the comparison above, so its presence is checked on the
        // full message.
        EXPECT_TRUE(message.ContainsKey("session_id"));
    }
}

TEST_F(LeaderboardServiceTest, ReadsSendTheirTypeAndFlagsAndStaticReadsNoEvent)
{
    using Call = std::function<std::shared_ptr<LeaderboardService::GetScoresOperation>(LeaderboardService&)>;
    // The request types map to their texts as follows: AroundMe to "all", Leaders to "all_top",
    // TopRanks to "ranks", UserAndFriend to "user_and_friends" and User to "user". An absent name,
    // event or partition is left out, whereas the three flags and the limit are sent even when
    // false or 0. Static reads take no event id and have a path of their own.
    const struct
    {
        Call m_call;
        const char* m_path;
        const char* m_arguments;
    } cases[] = {
        {[](auto& s) { return s.GetScores(Type::AroundMe, "board", std::nullopt, std::nullopt, false, false, false, 10); },
         FakeLeaderboardEndpoints::GET,
         R"({"lb_type":"all","lb_name":"board","with_public_user_state":false,"score_metadata":false,)"
         R"("force_get_partition_data":false,"limit_results":10})"},
        {[](auto& s) { return s.GetScores(Type::Leaders, "", 5, 2, true, true, true, 3); },
         FakeLeaderboardEndpoints::GET,
         R"({"lb_type":"all_top","event_id":5,"ranks_partition":2,"with_public_user_state":true,)"
         R"("score_metadata":true,"force_get_partition_data":true,"limit_results":3})"},
        {[](auto& s) { return s.GetScores(Type::TopRanks, "board", 5, std::nullopt, false, true, false, 1); },
         FakeLeaderboardEndpoints::GET,
         R"({"lb_type":"ranks","lb_name":"board","event_id":5,"with_public_user_state":false,)"
         R"("score_metadata":true,"force_get_partition_data":false,"limit_results":1})"},
        {[](auto& s) { return s.GetScoresStatic(Type::UserAndFriend, "board", 1, false, false, true, 50); },
         FakeLeaderboardEndpoints::STATIC_GET,
         R"({"lb_type":"user_and_friends","lb_name":"board","ranks_partition":1,"with_public_user_state":false,)"
         R"("score_metadata":false,"force_get_partition_data":true,"limit_results":50})"},
        {[](auto& s) { return s.GetScoresStatic(Type::User, "board", std::nullopt, true, false, false, 0); },
         FakeLeaderboardEndpoints::STATIC_GET,
         R"({"lb_type":"user","lb_name":"board","with_public_user_state":true,)"
         R"("score_metadata":false,"force_get_partition_data":false,"limit_results":0})"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_arguments);
        ASSERT_TRUE(Finish(c.m_call(*m_service)));
        EXPECT_EQ(Arguments(m_rig.LastMessage(c.m_path)), c.m_arguments);
    }
}

TEST_F(LeaderboardServiceTest, RefusedChecksLogTheirTextAndSendNothing)
{
    auto* users = m_rig.Service<UserService>();
    // Has an id and an alias but is not authenticated. Both values appear in the expected message,
    // so the log tells which user was refused.
    auto guest = std::make_shared<User>();
    guest->SetOrvaneID(77);
    guest->SetAlias("Zed");
    // The first case has a signed-in user but neither a name nor an event id; the other two have a
    // name and fail on the user.
    const struct
    {
        std::shared_ptr<User> m_user;
        std::string m_name;
        const char* m_logged;
    } cases[] = {
        {m_rig.CurrentUser(), "", "Learderboard name nor event ID given."},
        {guest, "board", "User not authenticated. Orvane ID=77, alias=Zed."},
        {nullptr, "board", "User not authenticated. No current user."},
    };
    bool called = false;
    // The two callback shapes differ: a submission reports success and a result, a read reports
    // success, rows and info.
    auto submitted = [&](bool, const auto&) { called = true; };
    auto read = [&](bool, const auto&, const auto&) { called = true; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_logged);
        users->SetCurrentUser(c.m_user);
        m_console.Clear();
        EXPECT_EQ(m_service->Submit(1, c.m_name, std::nullopt, "", submitted), nullptr);
        EXPECT_EQ(m_service->SubmitStatic(1, c.m_name, 2, "", submitted), nullptr);
        EXPECT_EQ(m_service->GetScores(Type::AroundMe, c.m_name, std::nullopt, 1, false, false, false, 5, read), nullptr);
        EXPECT_EQ(m_service->GetScoresStatic(Type::AroundMe, c.m_name, 1, false, false, false, 5, read), nullptr);
        // Lets a callback that was queued by mistake run before the final check on it.
        m_rig.Frame(0.0f);
        // Four calls, four errors: one refusal logs one message and stops there.
        EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 4);
        EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, c.m_logged));
    }
    EXPECT_FALSE(called);
    // Counted before the accepted submission further down, which does start a request.
    for (const char* path : {FakeLeaderboardEndpoints::SUBMIT, FakeLeaderboardEndpoints::STATIC_SUBMIT,
                             FakeLeaderboardEndpoints::GET, FakeLeaderboardEndpoints::STATIC_GET})
        EXPECT_EQ(m_rig.Backend().CallCount(path), 0u) << path;

    // The static calls pass no event id, so an empty name is refused even with one at hand.
    users->SetCurrentUser(m_rig.CurrentUser());
    // An event id alone is enough for the normal submission. Here a non-null operation is proof of
    // acceptance, so the request is not pumped to its end.
    EXPECT_NE(m_service->Submit(1, "", 9, ""), nullptr);
    EXPECT_EQ(m_service->SubmitStatic(1, "", std::nullopt, ""), nullptr);

    // A service built directly, not taken from the rig, has no user service to ask, so it refuses
    // the call even though name and score are fine.
    LeaderboardService unstarted;
    m_console.Clear();
    EXPECT_EQ(unstarted.Submit(1, "board", std::nullopt, ""), nullptr);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "User Service not found."));
}

TEST_F(LeaderboardServiceTest, ASubmissionIsReadFromTheFirstEntryOnly)
{
    // Success tells how the request went, not whether a submission could be read. The first entry
    // alone decides: a better second entry is ignored, and it does not stand in for an unreadable
    // first one either. The third reply fails because its entry lacks "partition", which is
    // required.
    const struct
    {
        const char* m_reply;
        std::optional<std::string> m_name;
    } cases[] = {
        {R"({"submissions":[{"name":"first","rank":2,"highscore":false,"score":40,"partition":1},)"
         R"({"name":"second","rank":1,"highscore":true,"score":90,"partition":1}]})",
         "first"},
        {R"({"submissions":[7,{"name":"second","rank":1,"highscore":true,"score":90,"partition":1}]})", std::nullopt},
        {R"({"submissions":[{"name":"first","rank":2,"highscore":false,"score":40}]})", std::nullopt},
        {R"({"submissions":[]})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_reply);
        m_endpoints.SetReply(FakeLeaderboardEndpoints::SUBMIT, c.m_reply);
        // Starts empty, so the comparison with true below also fails when the callback did not run
        // at all.
        std::optional<bool> success;
        std::optional<SubmissionResult> called;
        auto operation = m_service->Submit(5, "board", std::nullopt, "", [&](bool s, const auto& result) {
            success = s;
            called = result;
        });
        ASSERT_TRUE(Finish(operation));
        EXPECT_EQ(success, true);
        EXPECT_EQ(called.has_value(), c.m_name.has_value());
        EXPECT_EQ(operation->Data().has_value(), c.m_name.has_value());
        // Both must be present before they are dereferenced; a mismatch has already been reported
        // above.
        if (called && c.m_name)
        {
            EXPECT_EQ(called->LeaderboardName, *c.m_name);
            EXPECT_EQ(called->Rank, 2);
            EXPECT_EQ(called->Partition, 1);
            EXPECT_EQ(called->SubPartition, std::nullopt);
        }
    }

    // A refused request differs from an unreadable reply: here success is false as well, and the
    // operation counts as failed.
    m_endpoints.SetError(FakeLeaderboardEndpoints::SUBMIT, 100001, "Not a number");
    std::optional<bool> success;
    auto failed = m_service->Submit(5, "board", std::nullopt, "", [&](bool s, const auto&) { success = s; });
    ASSERT_TRUE(Finish(failed));
    EXPECT_EQ(success, false);
    EXPECT_FALSE(failed->IsSuccessful());
    EXPECT_EQ(failed->Data(), std::nullopt);
}

TEST_F(LeaderboardServiceTest, RowsReadAsGivenAndUnreadableRowsAreLeftOut)
{
    // Three rows remain. "NoScore" lacks a required field, 5000000123 does not fit the 32-bit user
    // id, and [1,2] is no object. "NoRank" stays because the rank is optional, and "Text" stays
    // because its numbers in quotes are converted. One unreadable row does not affect those after
    // it.
    m_endpoints.SetReply(FakeLeaderboardEndpoints::GET, R"({"scores":[
        {"user_id":11,"alias":"Ann","score":900,"rank":1,"partition":2,"sub_partition":3,"public_state":"st","score_metadata":"m"},
        {"user_id":12,"alias":"NoScore","rank":2},
        {"user_id":13,"alias":"NoRank","score":700},
        {"user_id":5000000123,"alias":"TooWide","score":600,"rank":4},
        [1,2],
        {"user_id":"14","alias":"Text","score":"500","rank":5}
    ],"meta":{"reset_seconds":120,"num_partition":6}})");
    std::optional<bool> success;
    std::vector<UserScore> rows;
    std::optional<LeaderboardInfo> info;
    auto operation = m_service->GetScores(Type::AroundMe, "board", std::nullopt, std::nullopt, true, true, false, 10,
                                          [&](bool s, const auto& r, const auto& i) {
                                              success = s;
                                              rows = r;
                                              info = i;
                                          });
    ASSERT_TRUE(Finish(operation));
    EXPECT_EQ(success, true);
    EXPECT_EQ(Aliases(rows), (std::vector<std::string>{"Ann", "NoRank", "Text"}));
    // The callback and the operation must report the same rows, since callers may use either.
    EXPECT_EQ(Aliases(operation->Data().Scores), Aliases(rows));
    EXPECT_EQ(rows[0].ToString(),
              "Tarnby.Orvane.Services.Leaderboard.UserScore: UserId=11, UserAlias=Ann, Score=900, Rank=1, "
              "Partition=2, SubPartition=3, PublicUserState=st, ScoreMetadata=m");
    EXPECT_EQ(rows[1].Rank, std::nullopt);
    EXPECT_EQ(rows[2].UserId, 14);
    EXPECT_EQ(rows[2].Score, 500);
    EXPECT_EQ(rows[2].Rank, 5);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->ResetSeconds, 120);
    EXPECT_EQ(info->NumPartition, 6);
    EXPECT_TRUE(operation->Data().LeaderboardInfo.has_value());
    // A dropped row leaves its reason in the log, which is the one trace of it: the result only
    // has fewer rows.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "The given key 'score' was not present"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "too large or too small for an Int32"));
}

TEST_F(LeaderboardServiceTest, AFailedReadGivesNoRowsAndNoInfo)
{
    m_endpoints.SetError(FakeLeaderboardEndpoints::STATIC_GET, 100002, "No such board");
    std::optional<bool> success;
    // Starts from values a failed read must not give, 99 rows and a present info, so the checks
    // pass only if the callback really overwrote them.
    std::size_t rowCount = 99;
    std::optional<LeaderboardInfo> info = LeaderboardInfo{};
    auto operation = m_service->GetScoresStatic(Type::Leaders, "board", std::nullopt, false, false, false, 10,
                                                [&](bool s, const auto& r, const auto& i) {
                                                    success = s;
                                                    rowCount = r.size();
                                                    info = i;
                                                });
    ASSERT_TRUE(Finish(operation));
    EXPECT_EQ(success, false);
    EXPECT_EQ(rowCount, 0u);
    EXPECT_EQ(info, std::nullopt);
    EXPECT_FALSE(operation->IsSuccessful());

    // No "meta" object: rows without info.
    m_endpoints.SetReply(FakeLeaderboardEndpoints::GET, R"({"scores":[{"user_id":1,"alias":"A","score":1}],"meta":3})");
    auto noMeta = m_service->GetScores(Type::Leaders, "board", std::nullopt, std::nullopt, false, false, false, 10);
    ASSERT_TRUE(Finish(noMeta));
    EXPECT_EQ(noMeta->Data().Scores.size(), 1u);
    EXPECT_EQ(noMeta->Data().LeaderboardInfo, std::nullopt);
}

TEST_F(LeaderboardServiceTest, AReadKeepsOnlyTheRowsAskedForAndAReplyFarLongerFails)
{
    // Builds a reply with ranks from 1 upwards, so that the rank of a kept row shows its place in
    // what was sent.
    const auto reply = [](int rows) {
        std::string body = R"({"scores":[)";
        for (int rank = 1; rank <= rows; ++rank)
            body += (rank > 1 ? "," : "") + std::string(R"({"user_id":)") + std::to_string(rank) + R"(,"alias":"P)" +
                    std::to_string(rank) + R"(","score":)" + std::to_string(100000 - rank) + R"(,"rank":)" +
                    std::to_string(rank) + "}";
        return body + R"(],"meta":{"reset_seconds":120}})";
    };
    // Five rows are asked for in each case. Three sent are kept as they are, seven are trimmed to
    // the first five, and 100000 make the reply too long to be taken, which turns the call into a
    // failure.
    const struct
    {
        int m_sent;
        bool m_taken;
        std::size_t m_kept;
    } cases[] = {{3, true, 3}, {7, true, 5}, {100000, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_sent) + " sent");
        m_endpoints.SetReply(FakeLeaderboardEndpoints::GET, reply(c.m_sent));
        std::optional<bool> success;
        std::vector<UserScore> rows;
        std::optional<LeaderboardInfo> info;
        auto operation = m_service->GetScores(Type::Leaders, "board", std::nullopt, std::nullopt, false, false, false, 5,
                                              [&](bool s, const auto& r, const auto& i) {
                                                  success = s;
                                                  rows = r;
                                                  info = i;
                                              });
        ASSERT_TRUE(Finish(operation));
        EXPECT_EQ(success, c.m_taken);
        // Fatal, because the loop below indexes up to the expected count.
        ASSERT_EQ(rows.size(), c.m_kept);
        for (std::size_t row = 0; row < c.m_kept; ++row)
            EXPECT_EQ(rows[row].Rank, static_cast<std::int32_t>(row + 1));
        // Trimming the rows does not cost the info; it is missing only when the whole reply was
        // refused.
        EXPECT_EQ(info.has_value(), c.m_taken);
    }
    // The console is not cleared between cases, so the warning from the seven-row reply is still
    // there after the loop. A trimmed read succeeds, and this warning is how the surplus becomes
    // visible.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Leaderboard reply lists 7 rows for 5 asked; the first 5 are read"));
}

}  // namespace
}  // namespace Tarnby::Orvane::Services::Leaderboard
