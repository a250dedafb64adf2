/*
 * Posts scores and reads leaderboards with 64-bit scores and 16-bit partitions, packing the
 * parameters of each call into one "leaderboards" dictionary. A call first asks AuthenticatedUser
 * for the user and returns null, sending nothing, when there is none. Replies are read by the
 * ReadReply of a fresh result object, which holds both the data and the error, so callbacks get
 * one object for success and failure alike. The two readers differ in strictness: a read skips
 * rows it cannot use, while a submission reply is marked as bad data at the first such entry.
 */
#include "backend/LeaderboardServiceV1.h"

#include <algorithm>
#include <cmath>

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LeaderboardModels.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"
#include "core/types/DateTimeConversions.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::Deprecated::V1 {

namespace {

// The backend's partition numbers travel as wider integers; the client keeps their low 16 bits.
std::int16_t LowBits16(std::int64_t value)
{
    // Going through unsigned types makes the cut a plain bit mask for negative input too. 70000
    // becomes 4464, 40000 becomes -25536 because bit 15 is then the sign, and -1 stays -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

std::optional<std::string> OptionalText(const JsonDictionary& tree, std::string_view key)
{
    std::string text;
    // A key that is missing or does not convert gives no value, which callers can tell apart from
    // a text that is present but empty.
    if (Helpers::TryGetTypedValue(tree, key, text))
        return text;
    return std::nullopt;
}

// For ToString only: an absent value prints as nothing, so there it looks the same as an empty
// text.
std::string TextOf(const std::optional<std::string>& text) { return text ? *text : std::string(); }
std::string TextOf(const std::optional<std::int16_t>& number) { return number ? std::to_string(*number) : std::string(); }

// Culture-invariant; a text without a zone is UTC. Held as local time.
std::optional<DateTime> ParseResetTime(const std::string& text)
{
    const std::optional<DateTime> parsed = DateTimeConversions::ParseInvariant(text);
    if (!parsed)
        return std::nullopt;
    // The time conversion may throw; here that counts as an unreadable time, so one bad
    // "reset_time" does not end the reading of the whole reply.
    try
    {
        // A time that is already local must not be stamped as UTC, or the zone offset would be
        // applied twice.
        if (parsed->Kind() == DateTimeKind::Local)
            return parsed;
        // The ticks are kept and only the kind is set to UTC before converting. On a machine at
        // UTC+2, a text saying 12:00 without a zone becomes 14:00 local.
        return DateTime(parsed->Ticks(), DateTimeKind::Utc).ToLocalTime();
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::int64_t TruncateToInt64(double seconds)
{
    // 2^63 exactly; anything at or beyond it (or below its negative) is clamped.
    constexpr double LIMIT = 9223372036854775808.0;
    // Must come before the cast: NaN makes both comparisons below false, and converting it to an
    // integer is undefined.
    if (std::isnan(seconds))
        return 0;
    if (seconds >= LIMIT)
        return INT64_MAX;
    if (seconds <= -LIMIT)
        return INT64_MIN;
    // Truncation is toward zero: 90.9 gives 90 and -0.5 gives 0. The clamps above keep the value
    // in range, which this cast needs.
    return static_cast<std::int64_t>(std::trunc(seconds));
}

}  // namespace

LeaderboardScore::LeaderboardScore(std::int64_t userId, std::int64_t score, std::int64_t rank, std::string alias,
                                   std::optional<std::string> publicUserState, std::optional<std::int16_t> partition,
                                   std::optional<std::string> scoreMetaData)
    : m_userId(userId),
      m_score(score),
      m_rank(rank),
      m_alias(std::move(alias)),
      m_publicUserState(std::move(publicUserState)),
      m_partition(partition),
      m_scoreMetaData(std::move(scoreMetaData))
{
}

std::string LeaderboardScore::ToString() const
{
    return StringUtils::Format(
        "[LeaderboardScore: UserID={0}, Score={1}, Rank={2}, Alias={3}, PublicUserState={4}, Partition={5}, Meta={6}]",
        m_userId, m_score, m_rank, m_alias, TextOf(m_publicUserState), TextOf(m_partition), TextOf(m_scoreMetaData));
}

// Appends one row, or returns false and leaves m_scores unchanged when the element is no
// dictionary or one of the four required keys cannot be read. Partition, public state and metadata
// are optional and never cause a row to be rejected.
bool LeaderboardReadResult::AddScore(const JsonValue& element)
{
    if (!element.IsDictionary())
        return false;
    const JsonDictionary& tree = element.AsDictionary();
    std::int64_t userId = 0;
    std::int64_t score = 0;
    std::int64_t rank = 0;
    std::string alias;
    if (!Helpers::TryGetTypedValue(tree, "user_id", userId) || !Helpers::TryGetTypedValue(tree, "score", score) ||
        !Helpers::TryGetTypedValue(tree, "rank", rank) || !Helpers::TryGetTypedValue(tree, "alias", alias))
        return false;
    std::optional<std::int16_t> partition;
    // Whole numbers only: a fraction is not a partition.
    if (const JsonValue* value = tree.Find("partition"); value != nullptr && value->IsInteger())
        partition = LowBits16(value->AsInt64());
    m_scores.emplace_back(userId, score, rank, std::move(alias), OptionalText(tree, "public_state"), partition,
                          OptionalText(tree, "score_metadata"));
    return true;
}

// Meant for a fresh result, as SendRead uses it: rows are appended to m_scores, and its size is
// what the row limit is compared with.
void LeaderboardReadResult::ReadReply(const Request& request, std::size_t maxRows)
{
    // Taken whatever the outcome, so a failed request leaves its status here and no rows.
    m_error = request.Status();
    if (!request.IsSuccessful() || !request.ResponseData())
        return;
    const JsonDictionary& reply = *request.ResponseData();

    // Read in place: the list can be long, and rows past those asked for are never read.
    if (const JsonValue* rows = reply.Find("leaderboard"); rows != nullptr && rows->IsList())
    {
        if (rows->AsList().size() > maxRows)
            Log::Warning(LogID::ORVANE, "Leaderboard reply lists {0} rows for {1} asked; the first {1} are read",
                         rows->AsList().size(), maxRows);
        // Takes the smaller of the two counts, so asking for 1000 rows and getting 3 reserves
        // space for 3.
        m_scores.reserve(std::min(maxRows, rows->AsList().size()));
        for (const JsonValue& row : rows->AsList())
        {
            if (m_scores.size() >= maxRows)
                break;
            // The return value is dropped on purpose of the limit above: a rejected row takes no
            // place, so with 2 asked and a bad first row, the second and third are kept.
            AddScore(row);
        }
    }

    JsonDictionary meta;
    if (Helpers::TryGetTypedValue(reply, "meta", meta))
    {
        std::string resetTime;
        double resetSeconds = 0.0;
        // Both keys are needed. Time, seconds and the expired flag are set together or not at all,
        // so a reset time that cannot be parsed also leaves the seconds unset.
        if (Helpers::TryGetTypedValue(meta, "reset_time", resetTime) &&
            Helpers::TryGetTypedValue(meta, "reset_seconds", resetSeconds))
        {
            if (const std::optional<DateTime> parsed = ParseResetTime(resetTime))
            {
                m_resetTime = *parsed;
                m_resetSeconds = TruncateToInt64(resetSeconds);
                // Judged on the truncated value, so 0.9 seconds left becomes 0 and already counts
                // as expired, while 1.2 becomes 1 and does not.
                m_isExpired = m_resetSeconds <= 0;
            }
        }
        std::int64_t partitions = 0;
        // Does not depend on the reset fields, so the partition count is kept even when the reset
        // time is unusable.
        if (Helpers::TryGetTypedValue(meta, "num_partition", partitions))
            m_numPartitions = LowBits16(partitions);
    }

    std::int16_t userPartition = 0;
    // Converted straight to 16 bits by the helper, without LowBits16. When the conversion fails,
    // m_userPartition keeps the value it had.
    if (Helpers::TryGetTypedValue(reply, "user_partition", userPartition))
        m_userPartition = userPartition;
}

bool LeaderboardSubmitResult::AddSubmission(const JsonValue& element)
{
    if (!element.IsDictionary())
        return false;
    const JsonDictionary& tree = element.AsDictionary();
    // Filled as a local and appended only once the four required keys are read, so a half-read
    // entry never reaches m_submissions.
    Submission submission;
    if (!Helpers::TryGetTypedValue(tree, "name", submission.Name) ||
        !Helpers::TryGetTypedValue(tree, "rank", submission.Rank) ||
        !Helpers::TryGetTypedValue(tree, "highscore", submission.IsHighScore) ||
        !Helpers::TryGetTypedValue(tree, "score", submission.HighestScore))
        return false;
    std::int64_t partition = 0;
    // Optional: without a usable partition the entry is still accepted and keeps the field's
    // default.
    if (Helpers::TryGetTypedValue(tree, "partition", partition))
        submission.Partition = LowBits16(partition);
    m_submissions.push_back(std::move(submission));
    return true;
}

RequestStatus LeaderboardSubmitResult::BadDataStatus()
{
    return RequestStatus(Orvane::Error::Unknown, BAD_DATA_DESCRIPTION, -1);
}

void LeaderboardSubmitResult::ReadReply(const Request& request)
{
    JsonList submissions;
    if (request.IsSuccessful() && request.ResponseData() &&
        Helpers::TryGetTypedValue(*request.ResponseData(), "submissions", submissions))
    {
        // Stops at the first bad entry, but those before it stay: with three entries and a bad
        // second one, m_submissions holds one and m_error is set. An empty list passes as a
        // success with no submissions.
        for (const JsonValue& element : submissions)
            if (!AddSubmission(element))
            {
                m_error = BadDataStatus();
                return;
            }
        return;
    }
    // Reached when the request failed or had no usable list. A failed request keeps its own error;
    // only a status that reports none is replaced by the bad data status.
    m_error = request.Status();
    // A success without a usable list must not read as a success.
    if (!m_error || m_error->OrvaneError() == Orvane::Error::None)
        m_error = BadDataStatus();
}

const std::map<LeaderboardService::ScoreRequestType, std::string>& LeaderboardService::ScoreRequestMapping()
{
    // Holds the types a caller can choose for RequestLeaderboard. The "ranks" type is not among
    // them, because RequestLeaderboardRanks writes it directly.
    static const std::map<ScoreRequestType, std::string> s_scoreRequestMapping{
        {ScoreRequestType::All, "all"},
        {ScoreRequestType::UserAndFriends, "user_and_friends"},
        {ScoreRequestType::TopScores, "all_top"},
    };
    return s_scoreRequestMapping;
}

void LeaderboardService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<User> LeaderboardService::AuthenticatedUser() const
{
    // A missing service and an unauthenticated user look the same to callers: both give null,
    // without a log entry, and the calling method then returns null and drops its callback.
    if (m_userService == nullptr || !m_userService->IsCurrentUserAuthenticated())
        return nullptr;
    return m_userService->CurrentUser();
}

std::shared_ptr<LeaderboardService::SubmitOperation> LeaderboardService::PostScore(std::int64_t score,
                                                                                   const std::string& leaderboardName,
                                                                                   SubmitCallback callback)
{
    // The empty metadata makes the full overload leave "score_metadata" out of the request.
    return PostScore(score, leaderboardName, std::string(), std::move(callback));
}

std::shared_ptr<LeaderboardService::SubmitOperation> LeaderboardService::PostScore(std::int64_t score,
                                                                                   const std::string& leaderboardName,
                                                                                   const std::string& scoreMetaData,
                                                                                   SubmitCallback callback)
{
    std::shared_ptr<User> user = AuthenticatedUser();
    if (user == nullptr)
        return nullptr;
    auto request = std::make_shared<Request>(PostURL, std::move(user));
    JsonDictionary leaderboards;
    leaderboards.Set("name", leaderboardName);
    leaderboards.Set("score", score);
    if (!scoreMetaData.empty())
        leaderboards.Set("score_metadata", scoreMetaData);
    request->SetArgument("leaderboards", std::move(leaderboards));

    return SendOperation<SubmitOperation>(request, [](Request& r) {
        // Created for a failed reply too, so the callback's result object carries the error
        // instead of being null.
        auto result = std::make_shared<LeaderboardSubmitResult>();
        result->ReadReply(r);
        return result;
    }, std::move(callback));
}

std::shared_ptr<LeaderboardService::ReadOperation> LeaderboardService::RequestLeaderboard(
    ScoreRequestType type, const std::string& leaderboardName, std::int32_t maxResults, ReadCallback callback)
{
    return RequestLeaderboard(type, leaderboardName, maxResults, false, false, false, std::move(callback));
}

std::shared_ptr<LeaderboardService::ReadOperation> LeaderboardService::RequestLeaderboard(
    ScoreRequestType type, const std::string& leaderboardName, std::int32_t maxResults, bool withPublicUserState,
    bool withScoreMetadata, bool forceRetreiveUserPartition, ReadCallback callback)
{
    std::shared_ptr<User> user = AuthenticatedUser();
    if (user == nullptr)
        return nullptr;
    auto request = std::make_shared<Request>(GetURL, std::move(user));
    JsonDictionary leaderboards;
    leaderboards.Set("name", leaderboardName);
    const auto& mapping = ScoreRequestMapping();
    const auto found = mapping.find(type);
    // A type without an entry in the mapping is sent as an empty text; the request still goes out.
    leaderboards.Set("type", found != mapping.end() ? found->second : std::string());
    leaderboards.Set("max_results", maxResults);
    leaderboards.Set("with_states", withPublicUserState);
    leaderboards.Set("force_get_partition", forceRetreiveUserPartition);
    leaderboards.Set("score_metadata", withScoreMetadata);
    request->SetArgument("leaderboards", std::move(leaderboards));
    // maxResults is sent unchanged above, while Rows turns a value below 1 into 0, so a negative
    // count keeps no rows.
    return SendRead(std::move(request), Leaderboard::LeaderboardReadLimit::Rows(maxResults), std::move(callback));
}

std::shared_ptr<LeaderboardService::ReadOperation> LeaderboardService::RequestLeaderboardRanks(
    const std::vector<std::int32_t>& ranksToRequest, const std::string& leaderboardName, bool withPublicUserState,
    bool withScoreMetaData, ReadCallback callback)
{
    std::shared_ptr<User> user = AuthenticatedUser();
    if (user == nullptr)
        return nullptr;
    auto request = std::make_shared<Request>(GetURL, std::move(user));
    JsonDictionary leaderboards;
    leaderboards.Set("name", leaderboardName);
    leaderboards.Set("type", "ranks");
    leaderboards.Set("with_states", withPublicUserState);
    leaderboards.Set("score_metadata", withScoreMetaData);
    JsonList ranks;
    ranks.reserve(ranksToRequest.size());
    for (std::int32_t rank : ranksToRequest)
        ranks.emplace_back(rank);
    leaderboards.Set("ranks", std::move(ranks));
    request->SetArgument("leaderboards", std::move(leaderboards));
    // One row is allowed for each rank listed, duplicates included. Ranks 1, 5 and 9 allow 3 rows
    // and a reply of 65536 + 3 * 4096 = 77824 bytes. An empty list is still sent, but no rows are
    // kept.
    return SendRead(std::move(request), ranksToRequest.size(), std::move(callback));
}

std::shared_ptr<LeaderboardService::ReadOperation> LeaderboardService::SendRead(std::shared_ptr<Request> request,
                                                                                std::size_t rows, ReadCallback callback)
{
    // The same count sets the reply's size limit here and the row limit in ReadReply. Keep the two
    // together: a larger row count alone could make valid replies too long for the transport.
    request->SetMaxReplyBytes(Leaderboard::LeaderboardReadLimit::ReplyBytes(rows));
    return SendOperation<ReadOperation>(request, [rows](Request& r) {
        auto result = std::make_shared<LeaderboardReadResult>();
        result->ReadReply(r, rows);
        return result;
    }, std::move(callback));
}

}  // namespace Tarnby::Orvane::Services::Deprecated::V1
