/*
 * Sends score submissions and score reads to the backend and turns the replies into the records of
 * LeaderboardModels.h. Both kinds of call start from MakeVerifiedRequest, which gives a null
 * request when VerifyRequest throws, and arguments are added only to a request that exists. The
 * submits meet in SendSubmit and the reads in SendGetScores. Each of these hands SendOperation a
 * reader that builds the record from the reply and an adapter that spreads it over the callback's
 * parameters. Start must run first, because the check refuses every call while m_userService is
 * null.
 */
#include "backend/LeaderboardService.h"

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::Leaderboard {

const std::map<LeaderboardService::ScoreRequestType, std::string>& LeaderboardService::TypeMapper()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. SendGetScores sends an empty text for a type with no entry, so a new enum value
    // needs an entry here as well.
    static const std::map<ScoreRequestType, std::string> s_typeMapper{
        {ScoreRequestType::AroundMe, "all"},
        {ScoreRequestType::Leaders, "all_top"},
        {ScoreRequestType::TopRanks, "ranks"},
        {ScoreRequestType::User, "user"},
        {ScoreRequestType::UserAndFriend, "user_and_friends"},
    };
    return s_typeMapper;
}

void LeaderboardService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    // VerifyRequest and MakeVerifiedRequest both reach the current user through this pointer. If
    // the service is not found and the pointer is null, later calls are refused with a logged
    // error.
    m_userService = serviceManager.GetServiceShared<UserService>();
}

void LeaderboardService::VerifyRequest(const std::string& leaderboardName, std::optional<std::int32_t> eventId) const
{
    // The order of the checks matters: the service is tested before CurrentUser is called on it,
    // and the user before IsAuthenticated, so no step dereferences a null pointer.
    if (m_userService == nullptr)
        throw RequestNotVerified("User Service not found.");
    const std::shared_ptr<User>& user = m_userService->CurrentUser();
    if (user == nullptr)
        throw RequestNotVerified("User not authenticated. No current user.");
    if (!user->IsAuthenticated())
        throw RequestNotVerified(StringUtils::Format("User not authenticated. Orvane ID={0}, alias={1}.",
                                                     user->OrvaneID(), user->Alias()));
    // Either one is enough: an empty name with event 7 passes, and so does a name without an
    // event. An event id of 0 counts as given, because the test is for presence.
    if (leaderboardName.empty() && !eventId)
        throw RequestNotVerified("Learderboard name nor event ID given.");
}

std::shared_ptr<Request> LeaderboardService::MakeVerifiedRequest(const char* subPart,
                                                                 const std::string& leaderboardName,
                                                                 std::optional<std::int32_t> eventId) const
{
    try
    {
        VerifyRequest(leaderboardName, eventId);
    }
    catch (const RequestNotVerified& refusal)
    {
        // The text goes in as an argument and not as the format, so braces in a user's alias are
        // not taken for placeholders. Only RequestNotVerified ends here; an exception of another
        // type goes on to the caller.
        Log::Error(LogID::ORVANE, "{0}", refusal.what());
        return nullptr;
    }
    // The check above has just found the service and its current user non-null, so neither is
    // tested again. Keep this line after the try block.
    return std::make_shared<Request>(GetServiceURL(subPart), m_userService->CurrentUser());
}

std::shared_ptr<LeaderboardService::SubmitOperation> LeaderboardService::Submit(std::int32_t score,
                                                                               const std::string& leaderboardName,
                                                                               std::optional<std::int32_t> eventId,
                                                                               const std::string& scoreMeta,
                                                                               SubmitCallback onServiceCompleted)
{
    std::shared_ptr<Request> request = MakeVerifiedRequest("score/submit", leaderboardName, eventId);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("score", score);
    // Name and event id are independent: when both are given, both are sent, and nothing here
    // prefers one.
    if (!leaderboardName.empty())
        request->SetArgument("lb_name", leaderboardName);
    if (eventId)
        request->SetArgument("event_id", *eventId);
    if (!scoreMeta.empty())
        request->SetArgument("score_metadata", scoreMeta);
    return SendSubmit(std::move(request), std::move(onServiceCompleted));
}

std::shared_ptr<LeaderboardService::SubmitOperation> LeaderboardService::SubmitStatic(
    std::int32_t score, const std::string& leaderboardName, std::optional<std::int32_t> partition,
    const std::string& scoreMeta, SubmitCallback onServiceCompleted)
{
    // Passing no event id leaves the name as the only thing that can satisfy VerifyRequest.
    std::shared_ptr<Request> request = MakeVerifiedRequest("static/score/submit", leaderboardName, std::nullopt);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("score", score);
    if (!leaderboardName.empty())
        request->SetArgument("lb_name", leaderboardName);
    if (!scoreMeta.empty())
        request->SetArgument("score_metadata", scoreMeta);
    // Tests for presence and not for a nonzero value, so partition 0 is sent.
    if (partition)
        request->SetArgument("partition", *partition);
    return SendSubmit(std::move(request), std::move(onServiceCompleted));
}

std::shared_ptr<LeaderboardService::SubmitOperation> LeaderboardService::SendSubmit(std::shared_ptr<Request> request,
                                                                                   SubmitCallback callback)
{
    return SendOperation<SubmitOperation>(request, [](Request& r) {
        std::optional<SubmissionResult> result;
        JsonList submissions;
        // Each test guards the next: the data before it is dereferenced, a non-empty list before
        // front(), a dictionary before AsDictionary. If one fails, the result stays empty. Entries
        // after the first are ignored.
        if (r.IsSuccessful() && r.ResponseData() &&
            Helpers::TryGetTypedValue(*r.ResponseData(), "submissions", submissions) && !submissions.empty() &&
            submissions.front().IsDictionary())
            result = SubmissionResult::Create(submissions.front().AsDictionary());
        return result;
    }, std::move(callback), [](const auto& callback, const auto& result, Request& r) {
        // Success is the outcome of the request, not proof of a record. A successful reply with an
        // empty "submissions" calls back with true and no result, so a callback must test both.
        callback(r.IsSuccessful(), result);
    });
}

std::shared_ptr<LeaderboardService::GetScoresOperation> LeaderboardService::GetScores(
    ScoreRequestType requestType, const std::string& leaderboardName, std::optional<std::int32_t> eventId,
    std::optional<std::int32_t> rankPartition, bool withPublicState, bool withScoreMeta, bool withUserPartition,
    std::int32_t numResults, GetScoresCallback onServiceCompleted)
{
    return SendGetScores("score/get", requestType, leaderboardName, eventId, rankPartition, withPublicState,
                         withScoreMeta, withUserPartition, numResults, std::move(onServiceCompleted));
}

std::shared_ptr<LeaderboardService::GetScoresOperation> LeaderboardService::GetScoresStatic(
    ScoreRequestType requestType, const std::string& leaderboardName, std::optional<std::int32_t> rankPartition,
    bool withPublicState, bool withScoreMeta, bool withUserPartition, std::int32_t numResults,
    GetScoresCallback onServiceCompleted)
{
    // Differs from GetScores only in the path and in having no event id; arguments, limits and
    // reading are shared.
    return SendGetScores("static/score/get", requestType, leaderboardName, std::nullopt, rankPartition,
                         withPublicState, withScoreMeta, withUserPartition, numResults, std::move(onServiceCompleted));
}

std::shared_ptr<LeaderboardService::GetScoresOperation> LeaderboardService::SendGetScores(
    const char* subPart, ScoreRequestType requestType, const std::string& leaderboardName,
    std::optional<std::int32_t> eventId, std::optional<std::int32_t> rankPartition, bool withPublicState,
    bool withScoreMeta, bool withUserPartition, std::int32_t numResults, GetScoresCallback callback)
{
    std::shared_ptr<Request> request = MakeVerifiedRequest(subPart, leaderboardName, eventId);
    if (request == nullptr)
        return nullptr;
    const auto& mapper = TypeMapper();
    const auto type = mapper.find(requestType);
    request->SetArgument("lb_type", type != mapper.end() ? type->second : std::string());
    if (!leaderboardName.empty())
        request->SetArgument("lb_name", leaderboardName);
    if (eventId)
        request->SetArgument("event_id", *eventId);
    if (rankPartition)
        request->SetArgument("ranks_partition", *rankPartition);
    request->SetArgument("with_public_user_state", withPublicState);
    request->SetArgument("score_metadata", withScoreMeta);
    request->SetArgument("force_get_partition_data", withUserPartition);
    // The count goes out as given, even when negative; only the limits on the reply treat a value
    // below 1 as no rows.
    request->SetArgument("limit_results", numResults);
    const std::size_t maxRows = LeaderboardReadLimit::Rows(numResults);
    // For 10 results this allows 65536 + 10 * 4096 = 106496 bytes. For -5 results maxRows is 0 and
    // the limit is 65536 bytes.
    request->SetMaxReplyBytes(LeaderboardReadLimit::ReplyBytes(maxRows));

    // maxRows is captured by value, so the reader keeps its own copy and does not depend on this
    // call's locals.
    return SendOperation<GetScoresOperation>(request, [maxRows](Request& r) {
        GetScoresResult result;
        if (r.IsSuccessful() && r.ResponseData())
        {
            const JsonDictionary& reply = *r.ResponseData();
            JsonDictionary meta;
            // Read apart from the rows: a reply without a usable "scores" list can still give its
            // info, and rows are kept when "meta" is missing.
            if (Helpers::TryGetTypedValue(reply, "meta", meta))
                result.LeaderboardInfo = LeaderboardInfo::Create(meta);
            // Read in place, and no further than the rows asked for.
            if (const JsonValue* rows = reply.Find("scores"); rows != nullptr && rows->IsList())
            {
                if (rows->AsList().size() > maxRows)
                    Log::Warning(LogID::ORVANE, "Leaderboard reply lists {0} rows for {1} asked; the first {1} are read",
                                 rows->AsList().size(), maxRows);
                for (const JsonValue& row : rows->AsList())
                {
                    // The limit counts the records kept, not the rows visited. With 3 asked and a
                    // second row that gives no record, the fourth row fills the third place. With
                    // maxRows 0 the loop ends before reading a row.
                    if (result.Scores.size() >= maxRows)
                        break;
                    // A row that is no dictionary or gives no record is left out without failing
                    // the read, so the list can be shorter than the reply's.
                    if (row.IsDictionary())
                        if (std::optional<UserScore> score = UserScore::Create(row.AsDictionary()))
                            result.Scores.push_back(std::move(*score));
                }
            }
        }
        return result;
    }, std::move(callback), [](const auto& callback, const GetScoresResult& result, Request& r) {
        callback(r.IsSuccessful(), result.Scores, result.LeaderboardInfo);
    });
}

}  // namespace Tarnby::Orvane::Services::Leaderboard
